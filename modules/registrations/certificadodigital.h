#pragma once

#include <QString>

// Reads the digital certificate of a PKCS#12 file (.pfx, .p12) with its PIN,
// in place of a certificate store: only its serial number is kept by the
// system. Nothing else of the file is held once the read is over.
struct TLeituraCertificado
{
    enum class Resultado { Lido, ArquivoIlegivel, ArquivoInvalido, PinIncorreto, SemCertificado };
    Resultado resultado = Resultado::ArquivoIlegivel;
    // The serial number in upper-case hexadecimal, when read.
    QString numeroSerie;

    static TLeituraCertificado Ler(const QString &arquivo, const QString &pin);
    // What the user is told when the read failed.
    QString MensagemErro() const;
};
