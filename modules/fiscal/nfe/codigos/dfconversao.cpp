/*
 * Converts the fiscal document's enumerated values to and from the short code texts of its XML.
 * Each enum has a table of value and text rows, and the public functions only pair a table with
 * EnumeradoToStr or StrToEnumerado, so a new code is normally just a new row. Row order is part of
 * the data, since the crt and indTot tables depend on it, and the tables must not be sorted.
 * CUFtoUF stands apart and searches two parallel arrays of states.
 */
#include "dfconversao.h"

#include "dfconversaotabela.h"
#include "dfeuf.h"

#include <array>
#include <cstddef>

namespace {

constexpr auto indPag = std::to_array<LinhaCodigo<TdfIndicadorPagamento>>({
    {ipVista, u"0"},
    {ipPrazo, u"1"},
    {ipOutras, u"2"},
});

// ImprimirDANFENotaFiscal chooses tiRetrato, code "1" here.
constexpr auto tpImp = std::to_array<LinhaCodigo<TdfTipoImpressao>>({
    {tiSemGeracao, u"0"},
    {tiRetrato, u"1"},
    {tiPaisagem, u"2"},
    {tiSimplificado, u"3"},
    {tiNFCe, u"4"},
    {tiMsgEletronica, u"5"},
});

// These codes start at "1" while those of tpImp start at "0", so a code cannot be worked out by
// counting rows; the text beside each value is what counts.
constexpr auto tpEmis = std::to_array<LinhaCodigo<TdfTipoEmissao>>({
    {teNormal, u"1"},
    {teContingencia, u"2"},
    {teSCAN, u"3"},
    {teDPEC, u"4"},
    {teFSDA, u"5"},
    {teSVCAN, u"6"},
    {teSVCRS, u"7"},
    {teSVCSP, u"8"},
    {teOffLine, u"9"},
});

constexpr auto tpAmb = std::to_array<LinhaCodigo<TdfTipoAmbiente>>({
    {taProducao, u"1"},
    {taHomologacao, u"2"},
});

constexpr auto procEmi = std::to_array<LinhaCodigo<TdfProcessoEmissao>>({
    {peAplicativoContribuinte, u"0"},
    {peAvulsaFisco, u"1"},
    {peAvulsaContribuinte, u"2"},
    {peContribuinteAplicativoFisco, u"3"},
});

// Issuers of the normal regime may omit the code; written back it is "3".
constexpr auto crt = std::to_array<LinhaCodigo<TdfCRT>>({
    {crtRegimeNormal, u""},
    {crtSimplesNacional, u"1"},
    {crtSimplesExcessoReceita, u"2"},
    {crtRegimeNormal, u"3"},
});

constexpr auto destinoOperacao = std::to_array<LinhaCodigo<TdfDestinoOperacao>>({
    {doInterna, u"1"},
    {doInterestadual, u"2"},
    {doExterior, u"3"},
});

constexpr auto consumidorFinal = std::to_array<LinhaCodigo<TdfConsumidorFinal>>({
    {cfNao, u"0"},
    {cfConsumidorFinal, u"1"},
});

// The codes jump from "5" to "9", which is kept for the others.
constexpr auto presencaComprador = std::to_array<LinhaCodigo<TdfPresencaComprador>>({
    {pcNao, u"0"},
    {pcPresencial, u"1"},
    {pcInternet, u"2"},
    {pcTeleatendimento, u"3"},
    {pcEntregaDomicilio, u"4"},
    {pcPresencialForaEstabelecimento, u"5"},
    {pcOutros, u"9"},
});

// Here too the last code is "9", straight after "2".
constexpr auto indIEDest = std::to_array<LinhaCodigo<TdfindIEDest>>({
    {inContribuinte, u"1"},
    {inIsento, u"2"},
    {inNaoContribuinte, u"9"},
});

// "Does not add" comes first, so an unknown code never inflates the total.
constexpr auto indTot = std::to_array<LinhaCodigo<TdfIndicadorTotal>>({
    {itNaoSomaTotalNFe, u"0"},
    {itSomaTotalNFe, u"1"},
});

// The empty text has its own value, so a reference without a model converts both ways and is not
// taken for an unknown code.
constexpr auto ecfModRef = std::to_array<LinhaCodigo<TdfECFModRef>>({
    {ECFModRefVazio, u""},
    {ECFModRef2B, u"2B"},
    {ECFModRef2C, u"2C"},
    {ECFModRef2D, u"2D"},
});

// The same five values appear again in indProcDescricao with their display names; a new value
// needs a row in both tables.
constexpr auto indProc = std::to_array<LinhaCodigo<TdfIndicadorProcesso>>({
    {ipSEFAZ, u"0"},
    {ipJusticaFederal, u"1"},
    {ipJusticaEstadual, u"2"},
    {ipSecexRFB, u"3"},
    {ipOutros, u"9"},
});

constexpr auto indProcDescricao = std::to_array<LinhaCodigo<TdfIndicadorProcesso>>({
    {ipSEFAZ, u"SEFAZ"},
    {ipJusticaFederal, u"JUSTIÇA FEDERAL"},
    {ipJusticaEstadual, u"JUSTIÇA ESTADUAL"},
    {ipSecexRFB, u"SECEX / RFB"},
    {ipOutros, u"OUTROS"},
});

} // namespace

QString IndpagToStr(TdfIndicadorPagamento t) { return EnumeradoToStr(t, indPag); }
// As in the other functions that read a code, `ok` goes straight to StrToEnumerado. The caller
// should look at it, because the returned value alone does not tell an unknown code from a real
// one.
TdfIndicadorPagamento StrToIndpag(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, indPag);
}

QString TpImpToStr(TdfTipoImpressao t) { return EnumeradoToStr(t, tpImp); }
TdfTipoImpressao StrToTpImp(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpImp); }

QString TpEmisToStr(TdfTipoEmissao t) { return EnumeradoToStr(t, tpEmis); }
TdfTipoEmissao StrToTpEmis(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpEmis); }

QString TpAmbToStr(TdfTipoAmbiente t) { return EnumeradoToStr(t, tpAmb); }
TdfTipoAmbiente StrToTpAmb(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpAmb); }

QString procEmiToStr(TdfProcessoEmissao t) { return EnumeradoToStr(t, procEmi); }
TdfProcessoEmissao StrToprocEmi(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, procEmi);
}

QString CRTToStr(TdfCRT t) { return EnumeradoToStr(t, crt); }
TdfCRT StrToCRT(bool &ok, const QString &s) { return StrToEnumerado(ok, s, crt); }

QString DestinoOperacaoToStr(TdfDestinoOperacao t) { return EnumeradoToStr(t, destinoOperacao); }
TdfDestinoOperacao StrToDestinoOperacao(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, destinoOperacao);
}

QString ConsumidorFinalToStr(TdfConsumidorFinal t) { return EnumeradoToStr(t, consumidorFinal); }
TdfConsumidorFinal StrToConsumidorFinal(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, consumidorFinal);
}

QString PresencaCompradorToStr(TdfPresencaComprador t)
{
    return EnumeradoToStr(t, presencaComprador);
}
TdfPresencaComprador StrToPresencaComprador(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, presencaComprador);
}

QString indIEDestToStr(TdfindIEDest t) { return EnumeradoToStr(t, indIEDest); }
TdfindIEDest StrToindIEDest(bool &ok, const QString &s) { return StrToEnumerado(ok, s, indIEDest); }

QString indTotToStr(TdfIndicadorTotal t) { return EnumeradoToStr(t, indTot); }
TdfIndicadorTotal StrToindTot(bool &ok, const QString &s) { return StrToEnumerado(ok, s, indTot); }

QString ECFModRefToStr(TdfECFModRef t) { return EnumeradoToStr(t, ecfModRef); }
TdfECFModRef StrToECFModRef(bool &ok, const QString &s) { return StrToEnumerado(ok, s, ecfModRef); }

QString indProcToStr(TdfIndicadorProcesso t) { return EnumeradoToStr(t, indProc); }
TdfIndicadorProcesso StrToindProc(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, indProc);
}

// Gives the name to show, such as "SECEX / RFB", where indProcToStr gives the code "3". It has no
// counterpart that reads the name back.
QString indProcToDescrStr(TdfIndicadorProcesso t) { return EnumeradoToStr(t, indProcDescricao); }

// Turns a state's numeric code into its two letters: 35 gives SP. The match's position in
// DFeUFCodigo is used as the index into DFeUF, so the two arrays must keep the same order and
// DFeUF must be at least as long. An unknown code gives an empty string, with no error raised.
QString CUFtoUF(int codigo)
{
    for (std::size_t i = 0; i < DFeUFCodigo.size(); ++i) {
        if (DFeUFCodigo[i] == codigo)
            return QString::fromLatin1(DFeUF[i]);
    }
    return {};
}
