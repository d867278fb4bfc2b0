#pragma once

// Tax codes of an invoice item: ICMS (normal and simplified regime), IPI,
// PIS, COFINS and ISSQN. Conversions follow the rules of dfconversao.h.

#include <QString>

#include <cstdint>

enum TdfOrigemMercadoria : std::uint8_t {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70
};

enum TdfCSOSNIcms : std::uint8_t {
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};

enum TdfCSTIcms : std::uint8_t {
    cst00,
    cst10,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst60,
    cst70,
    cst80,
    cst81,
    cst90,
    cstPart10,
    cstPart90,
    cstRep41,
    cstVazio,
    cstICMSOutraUF,
    cstICMSSN,
    cstRep60
};

enum TdfDeterminacaoBaseIcms : std::uint8_t {
    dbiMargemValorAgregado,
    dbiPauta,
    dbiPrecoTabelado,
    dbiValorOperacao
};

enum TdfDeterminacaoBaseIcmsST : std::uint8_t {
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta
};

enum TdfMotivoDesoneracaoICMS : std::uint8_t {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    mdiOlimpiadaRio2016
};

// Not in code order: the ordinals are stored, so the order stays.
enum TdfCstIpi : std::uint8_t {
    ipi00, ipi49, ipi50, ipi99,
    ipi01, ipi02, ipi03, ipi04, ipi05,
    ipi51, ipi52, ipi53, ipi54, ipi55
};

enum TdfCstPis : std::uint8_t {
    pis01, pis02, pis03, pis04, pis05, pis06, pis07, pis08, pis09,
    pis49, pis50, pis51, pis52, pis53, pis54, pis55, pis56,
    pis60, pis61, pis62, pis63, pis64, pis65, pis66, pis67,
    pis70, pis71, pis72, pis73, pis74, pis75,
    pis98, pis99
};

enum TdfCstCofins : std::uint8_t {
    cof01, cof02, cof03, cof04, cof05, cof06, cof07, cof08, cof09,
    cof49, cof50, cof51, cof52, cof53, cof54, cof55, cof56,
    cof60, cof61, cof62, cof63, cof64, cof65, cof66, cof67,
    cof70, cof71, cof72, cof73, cof74, cof75,
    cof98, cof99
};

enum TdfISSQNcSitTrib : std::uint8_t {
    ISSQNcSitTribVazio,
    ISSQNcSitTribNORMAL,
    ISSQNcSitTribRETIDA,
    ISSQNcSitTribSUBSTITUTA,
    ISSQNcSitTribISENTA
};

enum TdfindISS : std::uint8_t {
    iiExigivel,
    iiNaoIncidencia,
    iiIsencao,
    iiExportacao,
    iiImunidade,
    iiExigSuspDecisaoJudicial,
    iiExigSuspProcessoAdm
};

enum TdfindIncentivo : std::uint8_t { iiSim, iiNao };

enum TdfRegTribISSQN : std::uint8_t {
    RTISSMicroempresaMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP,
    RTISSNenhum
};

QString OrigToStr(TdfOrigemMercadoria t);
TdfOrigemMercadoria StrToOrig(bool &ok, const QString &s);

QString modBCToStr(TdfDeterminacaoBaseIcms t);
TdfDeterminacaoBaseIcms StrTomodBC(bool &ok, const QString &s);

QString modBCSTToStr(TdfDeterminacaoBaseIcmsST t);
TdfDeterminacaoBaseIcmsST StrTomodBCST(bool &ok, const QString &s);

QString motDesICMSToStr(TdfMotivoDesoneracaoICMS t);
TdfMotivoDesoneracaoICMS StrTomotDesICMS(bool &ok, const QString &s);

QString CSTIPIToStr(TdfCstIpi t);
TdfCstIpi StrToCSTIPI(bool &ok, const QString &s);

QString CSTPISToStr(TdfCstPis t);
TdfCstPis StrToCSTPIS(bool &ok, const QString &s);

QString CSTCOFINSToStr(TdfCstCofins t);
TdfCstCofins StrToCSTCOFINS(bool &ok, const QString &s);

QString ISSQNcSitTribToStr(TdfISSQNcSitTrib t);
TdfISSQNcSitTrib StrToISSQNcSitTrib(bool &ok, const QString &s);

QString indISSToStr(TdfindISS t);
TdfindISS StrToindISS(bool &ok, const QString &s);

QString indIncentivoToStr(TdfindIncentivo t);
TdfindIncentivo StrToindIncentivo(bool &ok, const QString &s);

QString RegTribISSQNToStr(TdfRegTribISSQN t);
TdfRegTribISSQN StrToRegTribISSQN(bool &ok, const QString &s);

// The two directions of the ICMS situation differ: the partition and
// replacement variants write the code they share with the plain situation,
// and only the reader's look at the item's other fields tells them apart.
QString CSTICMSToStr(TdfCSTIcms t);
TdfCSTIcms StrToCSTICMS(bool &ok, const QString &s);

// The item number of the value's ICMS group in the layout ("02" to "10b").
QString CSTICMSToStrTagPos(TdfCSTIcms t);

// csosnVazio writes "0" but reads from the empty text only.
QString CSOSNIcmsToStr(TdfCSOSNIcms t);
TdfCSOSNIcms StrToCSOSNIcms(bool &ok, const QString &s);

// The suffix of the simplified-regime ICMS group name ("ICMSSN102").
QString CSOSNToStrTagPos(TdfCSOSNIcms t);

// The item number of that group in the layout ("10c" to "10h").
QString CSOSNToStrID(TdfCSOSNIcms t);
