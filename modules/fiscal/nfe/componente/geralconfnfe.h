#pragma once

#include "codigos/dfconversaonfe.h"
#include "geralconf.h"

#include <QString>

// General options of the NF-e and NFC-e. The CSC token is a secret of the
// issuer: it lives in memory only and nothing here writes or logs it.
class TGeralConfNFe final : public TGeralConf
{
public:
    // Takes every value of `origem`, the general ones included.
    void Assign(const TGeralConfNFe &origem) { *this = origem; }

    TdfModeloDF ModeloDF() const { return m_modeloDF; }
    void SetModeloDF(TdfModeloDF value) { m_modeloDF = value; }
    // The model's layout code as a number (55 or 65).
    int ModeloDFCodigo() const;

    TdfVersaoDF VersaoDF() const { return m_versaoDF; }
    void SetVersaoDF(TdfVersaoDF value) { m_versaoDF = value; }

    bool AtualizarXMLCancelado() const { return m_atualizarXMLCancelado; }
    void SetAtualizarXMLCancelado(bool value) { m_atualizarXMLCancelado = value; }

    // Stored as six digits, zero-padded; a text that is no number stores
    // six zeros.
    QString IdCSC() const { return m_idCSC; }
    void SetIdCSC(const QString &value);

    // Stored trimmed.
    QString CSC() const { return m_csc; }
    void SetCSC(const QString &value) { m_csc = value.trimmed(); }

    bool IncluirQRCodeXMLNFCe() const { return m_incluirQRCodeXMLNFCe; }
    void SetIncluirQRCodeXMLNFCe(bool value) { m_incluirQRCodeXMLNFCe = value; }

private:
    TdfModeloDF m_modeloDF = moNFe;
    TdfVersaoDF m_versaoDF = ve310;
    bool m_atualizarXMLCancelado = false;
    QString m_idCSC;
    QString m_csc;
    bool m_incluirQRCodeXMLNFCe = true;
};
