#pragma once

// Document-level codes of the electronic-invoice layout and the enumerations
// shared by the whole NF-e model. Ordinals follow declaration order and are
// stored and compared as such: append, never reorder.
//
// Every "...ToStr" never fails and writes the empty text for a value that has
// no code. Every "StrTo..." compares ignoring letter case, lets the last
// matching row win and reads an unlisted text as the first row's value with
// `ok` false, so an unknown code never stops a reading.

#include <QString>

#include <cstdint>

enum TdfIndicadorPagamento : std::uint8_t { ipVista, ipPrazo, ipOutras };

enum TdfTipoImpressao : std::uint8_t {
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};

enum TdfTipoEmissao : std::uint8_t {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};

enum TdfTipoAmbiente : std::uint8_t { taProducao, taHomologacao };

enum TdfProcessoEmissao : std::uint8_t {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco
};

enum TdfIndicadorProcesso : std::uint8_t {
    ipSEFAZ,
    ipJusticaFederal,
    ipJusticaEstadual,
    ipSecexRFB,
    ipOutros
};

enum TdfCRT : std::uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };

enum TdfIndicadorTotal : std::uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };

enum TdfECFModRef : std::uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };

enum TdfDestinoOperacao : std::uint8_t { doInterna, doInterestadual, doExterior };

enum TdfConsumidorFinal : std::uint8_t { cfNao, cfConsumidorFinal };

enum TdfPresencaComprador : std::uint8_t {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};

enum TdfindIEDest : std::uint8_t { inContribuinte, inIsento, inNaoContribuinte };

// Kinds without a code of their own: the tag reader, the settings and the
// DANFE use them, and some are kept for the sibling document kinds.

// Field kind of the tag reader.
enum TdfTipoCampo : std::uint8_t {
    tcStr,
    tcInt,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe10,
    tcHor,
    tcDe6,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBoolStr,
    tcStrOrig
};

enum TDetFormato : std::uint8_t { tdetInteger, tdetMascara };

enum TdfFormatoGravacao : std::uint8_t { fgXML, fgTXT };

enum TdfTagAssinatura : std::uint8_t {
    taSempre,
    taNunca,
    taSomenteSeAssinada,
    taSomenteParaNaoAssinada
};

enum TdfPercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };

enum TdfSituacaoEmissor : std::uint8_t { seHomologacao, seProducao };

enum TcteTipoRodado : std::uint8_t {
    trNaoAplicavel,
    trTruck,
    trToco,
    trCavaloMecanico,
    trVAN,
    trUtilitario,
    trOutros
};

enum TcteTipoCarroceria : std::uint8_t {
    tcNaoAplicavel,
    tcAberta,
    tcFechada,
    tcGraneleira,
    tcPortaContainer,
    tcSider
};

enum TPosRecibo : std::uint8_t { prCabecalho, prRodape };

enum TcteModeloNF : std::uint8_t { moNF011AAvulsa, moNFProdutor };

enum TdfTamanhoPapel : std::uint8_t { tpA4, tpA4_2vias, tpA5 };

enum TdfRegTrib : std::uint8_t { RTSimplesNacional, RTRegimeNormal };

enum TdfindRatISSQN : std::uint8_t { irSim, irNao };

enum TdfindRegra : std::uint8_t { irArredondamento, irTruncamento };

// Scoped: cash, cheque and "others" share their names with the payment
// modalities of the financial module, and both headers meet in the fiscal
// library.
enum class TdfCodigoMP : std::uint8_t {
    mpDinheiro,
    mpCheque,
    mpCartaodeCredito,
    mpCartaodeDebito,
    mpCreditoLoja,
    mpValeAlimentacao,
    mpValeRefeicao,
    mpValePresente,
    mpValeCombustivel,
    mpOutros
};

enum TdfUnidTransp : std::uint8_t {
    utRodoTracao,
    utRodoReboque,
    utNavio,
    utBalsa,
    utAeronave,
    utVagao,
    utOutros
};

enum TdfUnidCarga : std::uint8_t { ucContainer, ucULD, ucPallet, ucOutros };

enum TdfindISSRet : std::uint8_t { iirSim, iirNao };

enum TcteProp : std::uint8_t { tpTACAgregado, tpTACIndependente, tpOutros };

enum TUnidMed : std::uint8_t { uM3, uKG, uTON, uUNIDADE, uLITROS, uMMBTU };

enum TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };

enum TTipoNavegacao : std::uint8_t { tnInterior, tnCabotagem };

enum TIndicador : std::uint8_t { tiSim, tiNao };

QString IndpagToStr(TdfIndicadorPagamento t);
TdfIndicadorPagamento StrToIndpag(bool &ok, const QString &s);

QString TpImpToStr(TdfTipoImpressao t);
TdfTipoImpressao StrToTpImp(bool &ok, const QString &s);

QString TpEmisToStr(TdfTipoEmissao t);
TdfTipoEmissao StrToTpEmis(bool &ok, const QString &s);

QString TpAmbToStr(TdfTipoAmbiente t);
TdfTipoAmbiente StrToTpAmb(bool &ok, const QString &s);

QString procEmiToStr(TdfProcessoEmissao t);
TdfProcessoEmissao StrToprocEmi(bool &ok, const QString &s);

// The empty text reads as the normal regime, which also writes "3".
QString CRTToStr(TdfCRT t);
TdfCRT StrToCRT(bool &ok, const QString &s);

QString DestinoOperacaoToStr(TdfDestinoOperacao t);
TdfDestinoOperacao StrToDestinoOperacao(bool &ok, const QString &s);

QString ConsumidorFinalToStr(TdfConsumidorFinal t);
TdfConsumidorFinal StrToConsumidorFinal(bool &ok, const QString &s);

QString PresencaCompradorToStr(TdfPresencaComprador t);
TdfPresencaComprador StrToPresencaComprador(bool &ok, const QString &s);

QString indIEDestToStr(TdfindIEDest t);
TdfindIEDest StrToindIEDest(bool &ok, const QString &s);

QString indTotToStr(TdfIndicadorTotal t);
TdfIndicadorTotal StrToindTot(bool &ok, const QString &s);

// Model of a referenced fiscal coupon; the empty text is the "no model" row.
QString ECFModRefToStr(TdfECFModRef t);
TdfECFModRef StrToECFModRef(bool &ok, const QString &s);

QString indProcToStr(TdfIndicadorProcesso t);
TdfIndicadorProcesso StrToindProc(bool &ok, const QString &s);

// The origin of a referenced process as the DANFE prints it.
QString indProcToDescrStr(TdfIndicadorProcesso t);

// The state abbreviation of an IBGE state code; empty for an unknown code.
QString CUFtoUF(int codigo);
