#include "reteventonfe.h"

#include <QLocale>

#include <exception>

namespace {

// Every reading ignores the conversions' success flag: an unknown code
// reads as the table's first value.
template <typename E>
E codigo(E (*conversao)(bool &, const QString &), const QString &texto)
{
    bool ok = false;
    return conversao(ok, texto);
}

} // namespace

bool TRetEventoNFe::LerXml()
{
    try {
        Leitor.SemPrefixos();
        lerEvento();
        return lerResposta();
    } catch (const std::exception &) {
        return false;
    }
}

void TRetEventoNFe::lerEvento()
{
    if (Leitor.rExtrai(1, QStringLiteral("evento")).isEmpty())
        return;

    if (!Leitor.rExtrai(2, QStringLiteral("infEvento")).isEmpty()) {
        InfEvento.id = Leitor.rAtributo(QStringLiteral("Id"));
        InfEvento.SetcOrgao(Leitor.rCampo(tcInt, QStringLiteral("cOrgao")).toInt());
        InfEvento.tpAmb =
            codigo(StrToTpAmb, Leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
        InfEvento.CNPJ = Leitor.rCampo(tcStr, QStringLiteral("CNPJ")).toString();
        InfEvento.chNFe = Leitor.rCampo(tcStr, QStringLiteral("chNFe")).toString();
        InfEvento.dhEvento = Leitor.rCampo(tcDatHor, QStringLiteral("dhEvento")).toDouble();
        InfEvento.tpEvento =
            codigo(StrToTpEvento, Leitor.rCampo(tcStr, QStringLiteral("tpEvento")).toString());
        InfEvento.nSeqEvento = Leitor.rCampo(tcInt, QStringLiteral("nSeqEvento")).toInt();
        // Written back as the shortest number: "1.00" becomes "1".
        InfEvento.versaoEvento =
            QLocale().toString(Leitor.rCampo(tcDe2, QStringLiteral("verEvento")).toDouble(), 'g',
                               QLocale::FloatingPointShortest);
        lerDetalhe();
    }
    lerAssinatura();
}

void TRetEventoNFe::lerDetalhe()
{
    if (Leitor.rExtrai(3, QStringLiteral("detEvento")).isEmpty())
        return;

    TDetEvento &det = InfEvento.detEvento;
    det.xCorrecao = Leitor.rCampo(tcStr, QStringLiteral("xCorrecao")).toString();
    det.SetxCondUso(Leitor.rCampo(tcStr, QStringLiteral("xCondUso")).toString());
    det.nProt = Leitor.rCampo(tcStr, QStringLiteral("nProt")).toString();
    det.xJust = Leitor.rCampo(tcStr, QStringLiteral("xJust")).toString();
    det.cOrgaoAutor = Leitor.rCampo(tcInt, QStringLiteral("cOrgaoAutor")).toInt();
    det.tpAutor =
        codigo(StrToTipoAutor, Leitor.rCampo(tcStr, QStringLiteral("tpAutor")).toString());
    det.verAplic = Leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    det.dhEmi = Leitor.rCampo(tcDatHor, QStringLiteral("dhEmi")).toDouble();
    det.tpNF = codigo(StrToTpNF, Leitor.rCampo(tcStr, QStringLiteral("tpNF")).toString());
    det.IE = Leitor.rCampo(tcStr, QStringLiteral("IE")).toString();
    // The values are read from the whole detail, so they are found whether
    // the layout writes them inside `dest` or beside it.
    det.vNF = Leitor.rCampo(tcDe2, QStringLiteral("vNF")).toDouble();
    det.vICMS = Leitor.rCampo(tcDe2, QStringLiteral("vICMS")).toDouble();
    det.vST = Leitor.rCampo(tcDe2, QStringLiteral("vST")).toDouble();

    if (!Leitor.rExtrai(4, QStringLiteral("dest")).isEmpty()) {
        det.dest.UF = Leitor.rCampo(tcStr, QStringLiteral("UF")).toString();
        det.dest.CNPJCPF = Leitor.rCampoCNPJCPF();
        det.dest.idEstrangeiro = Leitor.rCampo(tcStr, QStringLiteral("idEstrangeiro")).toString();
        det.dest.IE = Leitor.rCampo(tcStr, QStringLiteral("IE")).toString();
    }
}

void TRetEventoNFe::lerAssinatura()
{
    if (Leitor.rExtrai(2, QStringLiteral("Signature")).isEmpty())
        return;

    signature.URI = Leitor.rAtributo(QStringLiteral("Reference URI="));
    signature.DigestValue = Leitor.rCampo(tcStr, QStringLiteral("DigestValue")).toString();
    signature.SignatureValue = Leitor.rCampo(tcStr, QStringLiteral("SignatureValue")).toString();
    signature.X509Certificate = Leitor.rCampo(tcStr, QStringLiteral("X509Certificate")).toString();
}

bool TRetEventoNFe::lerResposta()
{
    if (Leitor.rExtrai(1, QStringLiteral("retEnvEvento")).isEmpty()
        && Leitor.rExtrai(1, QStringLiteral("retEvento")).isEmpty())
        return false;

    // The first occurrence of each: for a lone `retEvento` they come from
    // its `infEvento`.
    versao = Leitor.rAtributo(QStringLiteral("versao"));
    idLote = Leitor.rCampo(tcInt, QStringLiteral("idLote")).toInt();
    tpAmb = codigo(StrToTpAmb, Leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
    verAplic = Leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    cOrgao = Leitor.rCampo(tcInt, QStringLiteral("cOrgao")).toInt();
    cStat = Leitor.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    xMotivo = Leitor.rCampo(tcStr, QStringLiteral("xMotivo")).toString();

    for (int n = 1;; ++n) {
        const QString grupo = Leitor.rExtrai(2, QStringLiteral("infEvento"), QString(), n);
        if (grupo.isEmpty())
            break;
        lerItemResposta(retEvento.Add().RetInfEvento, grupo);
    }
    return true;
}

void TRetEventoNFe::lerItemResposta(TRetInfEvento &resposta, const QString &grupo)
{
    resposta.XML = grupo;
    resposta.Id = Leitor.rAtributo(QStringLiteral("Id"));
    resposta.tpAmb = codigo(StrToTpAmb, Leitor.rCampo(tcStr, QStringLiteral("tpAmb")).toString());
    resposta.verAplic = Leitor.rCampo(tcStr, QStringLiteral("verAplic")).toString();
    resposta.cOrgao = Leitor.rCampo(tcInt, QStringLiteral("cOrgao")).toInt();
    resposta.cStat = Leitor.rCampo(tcInt, QStringLiteral("cStat")).toInt();
    resposta.xMotivo = Leitor.rCampo(tcStr, QStringLiteral("xMotivo")).toString();
    resposta.chNFe = Leitor.rCampo(tcStr, QStringLiteral("chNFe")).toString();
    resposta.tpEvento =
        codigo(StrToTpEvento, Leitor.rCampo(tcStr, QStringLiteral("tpEvento")).toString());
    resposta.xEvento = Leitor.rCampo(tcStr, QStringLiteral("xEvento")).toString();
    resposta.nSeqEvento = Leitor.rCampo(tcInt, QStringLiteral("nSeqEvento")).toInt();
    resposta.CNPJDest = Leitor.rCampo(tcStr, QStringLiteral("CNPJDest")).toString();
    if (resposta.CNPJDest.isEmpty())
        resposta.CNPJDest = Leitor.rCampo(tcStr, QStringLiteral("CPFDest")).toString();
    resposta.emailDest = Leitor.rCampo(tcStr, QStringLiteral("emailDest")).toString();
    resposta.cOrgaoAutor = Leitor.rCampo(tcInt, QStringLiteral("cOrgaoAutor")).toInt();
    resposta.dhRegEvento = Leitor.rCampo(tcDatHor, QStringLiteral("dhRegEvento")).toDouble();
    resposta.nProt = Leitor.rCampo(tcStr, QStringLiteral("nProt")).toString();

    resposta.chNFePend.Clear();
    for (int m = 1; !Leitor.rExtrai(3, QStringLiteral("chNFePend"), QString(), m).isEmpty(); ++m)
        resposta.chNFePend.Add().ChavePend =
            Leitor.rCampo(tcStr, QStringLiteral("chNFePend")).toString();
}
