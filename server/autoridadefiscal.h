#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The stand-in's simulated tax authority. The stand-in never contacts the
// real one (SEFAZ): it has no client for its web services and holds no
// certificate. It decides every outcome from the invoice's own data, by the
// rules below, and answers the documents the real authority would, in the
// homologation environment (tpAmb 2, "SEM VALOR FISCAL"), layout 4.00.
namespace AutoridadeFiscal {

// An invoice as the authority reads it: the columns of TNOTAS_FISCAIS by
// name, and the names the codes stand for (EMIT_XMUN, EMIT_UF, EMIT_XBAIRRO,
// EMIT_XPAIS and the same for DEST_); each item, the columns of
// TITENS_NOTA_FISCAL with NCM, CFOP and UNIDADE.
struct Documento
{
    QVariantMap nota;
    QList<QVariantMap> itens;
};

// Why the authority rejects the invoice, nothing when it authorises it: no
// item, a recipient without a CPF or CNPJ or with a wrong check digit, an
// issuer's CNPJ with a wrong check digit, an invoice state (or issuer's
// state) that is not one of the country's. Whether the number is already
// authorised is the caller's to ask.
std::optional<QString> recusa(const Documento &documento);

// The state's code of the access key (35 for SP); 0 when unknown.
int codigoUF(const Documento &documento);

// The 44-digit access key of the invoice emitted at that moment, by the
// NF-e model's rules (the numeric code derived from the number).
QString chaveAcesso(const Documento &documento, const QDateTime &emissao);

// A protocol number: "1", the state's code, the year's last two digits and
// the counter in ten digits.
QString protocolo(int codigoUF, const QDate &data, qint64 sequencia);

// "2024-03-12T10:00:00-03:00": the moment in its own offset from UTC.
QString dataHoraXml(const QDateTime &momento);

// The authorised invoice (nfeProc 4.00 with protNFe, cStat 100).
QString procNFe(const Documento &documento, const QString &chave, const QDateTime &emissao, const QString &protocolo,
                const QDateTime &recebimento);

// An event registered on the invoice (procEventoNFe 1.00, cStat 135):
// correction letter (110110, `texto` the correction) or cancellation
// (110111, `texto` the justification, `protocoloNFe` the authorisation's).
struct Evento
{
    enum class Tipo { CartaCorrecao, Cancelamento };
    Tipo tipo = Tipo::CartaCorrecao;
    QString chave;
    int codigoUF = 0;
    QString cnpjEmitente;
    QString documentoDestinatario;
    QString emailDestinatario;
    int sequencia = 1;
    QString texto;
    QString protocoloNFe;
    QDateTime momento;
    QString protocolo;
};
QString procEvento(const Evento &evento);

} // namespace AutoridadeFiscal
