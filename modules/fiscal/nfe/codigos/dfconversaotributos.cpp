/*
 * Converts the tax codes of an invoice item between enumerators and layout text, using constant
 * tables of value and text pairs. Each public function hands one table to EnumeradoToStr or
 * StrToEnumerado, so adding a code means adding a row. A value without a row writes empty text,
 * and an unknown text reads as the first row's value with ok false, which makes the first row of a
 * reading table its default. Most codes share one table for both directions; the ICMS situation
 * and the CSOSN have separate tables for writing and reading, plus write-only tables for their
 * layout groups.
 */
#include "dfconversaotributos.h"

#include "dfconversaotabela.h"

#include <array>

namespace {

// Here the digit equals the ordinal. An unlisted text such as "9" reads as oeNacional, a valid
// origin, so only ok shows the failure.
constexpr auto orig = std::to_array<LinhaCodigo<TdfOrigemMercadoria>>({
    {oeNacional, u"0"},
    {oeEstrangeiraImportacaoDireta, u"1"},
    {oeEstrangeiraAdquiridaBrasil, u"2"},
    {oeNacionalConteudoImportacaoSuperior40, u"3"},
    {oeNacionalProcessosBasicos, u"4"},
    {oeNacionalConteudoImportacaoInferiorIgual40, u"5"},
    {oeEstrangeiraImportacaoDiretaSemSimilar, u"6"},
    {oeEstrangeiraAdquiridaBrasilSemSimilar, u"7"},
    {oeNacionalConteudoImportacaoSuperior70, u"8"},
});

// The digits do not mean the same as in modBCST: the added-value margin is "0" here and "4" there.
constexpr auto modBC = std::to_array<LinhaCodigo<TdfDeterminacaoBaseIcms>>({
    {dbiMargemValorAgregado, u"0"},
    {dbiPauta, u"1"},
    {dbiPrecoTabelado, u"2"},
    {dbiValorOperacao, u"3"},
});

constexpr auto modBCST = std::to_array<LinhaCodigo<TdfDeterminacaoBaseIcmsST>>({
    {dbisPrecoTabelado, u"0"},
    {dbisListaNegativa, u"1"},
    {dbisListaPositiva, u"2"},
    {dbisListaNeutra, u"3"},
    {dbisMargemValorAgregado, u"4"},
    {dbisPauta, u"5"},
});

// Code and ordinal part ways after "12": mdiOlimpiadaRio2016 has ordinal 12 but writes "16". The
// texts "13" to "15" have no row and read as mdiTaxi with ok false.
constexpr auto motDesICMS = std::to_array<LinhaCodigo<TdfMotivoDesoneracaoICMS>>({
    {mdiTaxi, u"1"},
    {mdiDeficienteFisico, u"2"},
    {mdiProdutorAgropecuario, u"3"},
    {mdiFrotistaLocadora, u"4"},
    {mdiDiplomaticoConsular, u"5"},
    {mdiAmazoniaLivreComercio, u"6"},
    {mdiSuframa, u"7"},
    {mdiVendaOrgaosPublicos, u"8"},
    {mdiOutros, u"9"},
    {mdiDeficienteCondutor, u"10"},
    {mdiDeficienteNaoCondutor, u"11"},
    {mdiOrgaoFomento, u"12"},
    {mdiOlimpiadaRio2016, u"16"},
});

// The rows follow the enum's order, not the code's, so a cast cannot replace the lookup: ordinal 1
// is ipi49, not ipi01. No value or text repeats, so only the first row's place affects a result.
constexpr auto cstIpi = std::to_array<LinhaCodigo<TdfCstIpi>>({
    {ipi00, u"00"},
    {ipi49, u"49"},
    {ipi50, u"50"},
    {ipi99, u"99"},
    {ipi01, u"01"},
    {ipi02, u"02"},
    {ipi03, u"03"},
    {ipi04, u"04"},
    {ipi05, u"05"},
    {ipi51, u"51"},
    {ipi52, u"52"},
    {ipi53, u"53"},
    {ipi54, u"54"},
    {ipi55, u"55"},
});

// Codes are compared as text, so the leading zero counts: "01" reads as pis01, while "1" is
// unknown. So are the gaps between the blocks, such as "10" or "57".
constexpr auto cstPis = std::to_array<LinhaCodigo<TdfCstPis>>({
    {pis01, u"01"}, {pis02, u"02"}, {pis03, u"03"}, {pis04, u"04"}, {pis05, u"05"},
    {pis06, u"06"}, {pis07, u"07"}, {pis08, u"08"}, {pis09, u"09"},
    {pis49, u"49"}, {pis50, u"50"}, {pis51, u"51"}, {pis52, u"52"}, {pis53, u"53"},
    {pis54, u"54"}, {pis55, u"55"}, {pis56, u"56"},
    {pis60, u"60"}, {pis61, u"61"}, {pis62, u"62"}, {pis63, u"63"}, {pis64, u"64"},
    {pis65, u"65"}, {pis66, u"66"}, {pis67, u"67"},
    {pis70, u"70"}, {pis71, u"71"}, {pis72, u"72"}, {pis73, u"73"}, {pis74, u"74"},
    {pis75, u"75"},
    {pis98, u"98"}, {pis99, u"99"},
});

// Holds the same codes as cstPis in the same order, but for a separate enum type, so neither table
// can serve the other's conversions.
constexpr auto cstCofins = std::to_array<LinhaCodigo<TdfCstCofins>>({
    {cof01, u"01"}, {cof02, u"02"}, {cof03, u"03"}, {cof04, u"04"}, {cof05, u"05"},
    {cof06, u"06"}, {cof07, u"07"}, {cof08, u"08"}, {cof09, u"09"},
    {cof49, u"49"}, {cof50, u"50"}, {cof51, u"51"}, {cof52, u"52"}, {cof53, u"53"},
    {cof54, u"54"}, {cof55, u"55"}, {cof56, u"56"},
    {cof60, u"60"}, {cof61, u"61"}, {cof62, u"62"}, {cof63, u"63"}, {cof64, u"64"},
    {cof65, u"65"}, {cof66, u"66"}, {cof67, u"67"},
    {cof70, u"70"}, {cof71, u"71"}, {cof72, u"72"}, {cof73, u"73"}, {cof74, u"74"},
    {cof75, u"75"},
    {cof98, u"98"}, {cof99, u"99"},
});

// The empty text has its own row, so an absent value reads as ISSQNcSitTribVazio with ok true. An
// unknown letter such as "X" gives the same value with ok false.
constexpr auto issqnSitTrib = std::to_array<LinhaCodigo<TdfISSQNcSitTrib>>({
    {ISSQNcSitTribVazio, u""},
    {ISSQNcSitTribNORMAL, u"N"},
    {ISSQNcSitTribRETIDA, u"R"},
    {ISSQNcSitTribSUBSTITUTA, u"S"},
    {ISSQNcSitTribISENTA, u"I"},
});

// Codes start at "1", one above the ordinal, so "0" is unknown and reads as iiExigivel with ok
// false.
constexpr auto indISS = std::to_array<LinhaCodigo<TdfindISS>>({
    {iiExigivel, u"1"},
    {iiNaoIncidencia, u"2"},
    {iiIsencao, u"3"},
    {iiExportacao, u"4"},
    {iiImunidade, u"5"},
    {iiExigSuspDecisaoJudicial, u"6"},
    {iiExigSuspProcessoAdm, u"7"},
});

// This is not a 0/1 flag: "no" is "2". A "0" is unknown and falls back to the first row, iiSim,
// with ok false.
constexpr auto indIncentivo = std::to_array<LinhaCodigo<TdfindIncentivo>>({
    {iiSim, u"1"},
    {iiNao, u"2"},
});

// "No special regime" leads, so it is also the default.
constexpr auto regTribISSQN = std::to_array<LinhaCodigo<TdfRegTribISSQN>>({
    {RTISSNenhum, u"0"},
    {RTISSMicroempresaMunicipal, u"1"},
    {RTISSEstimativa, u"2"},
    {RTISSSociedadeProfissionais, u"3"},
    {RTISSCooperativa, u"4"},
    {RTISSMEI, u"5"},
    {RTISSMEEPP, u"6"},
});

// cst45 and cstVazio have no code to write.
constexpr auto cstIcmsEscrita = std::to_array<LinhaCodigo<TdfCSTIcms>>({
    {cst00, u"00"},
    {cst10, u"10"},
    {cst20, u"20"},
    {cst30, u"30"},
    {cst40, u"40"},
    {cst41, u"41"},
    {cst50, u"50"},
    {cst51, u"51"},
    {cst60, u"60"},
    {cst70, u"70"},
    {cst80, u"80"},
    {cst81, u"81"},
    {cst90, u"90"},
    {cstPart10, u"10"},
    {cstPart90, u"90"},
    {cstRep41, u"41"},
    {cstICMSOutraUF, u"90"},
    {cstICMSSN, u"SN"},
    {cstRep60, u"60"},
});

// Partition and replacement variants are never read from the code alone.
constexpr auto cstIcmsLeitura = std::to_array<LinhaCodigo<TdfCSTIcms>>({
    {cst00, u"00"},
    {cst10, u"10"},
    {cst20, u"20"},
    {cst30, u"30"},
    {cst40, u"40"},
    {cst41, u"41"},
    {cst50, u"50"},
    {cst51, u"51"},
    {cst60, u"60"},
    {cst70, u"70"},
    {cst80, u"80"},
    {cst81, u"81"},
    {cst90, u"90"},
    {cstICMSOutraUF, u"91"},
    {cstICMSSN, u"SN"},
});

// Used for writing only, since several values share a group: cst40, cst41 and cst50 all give "06".
// The numbers are not situation codes; "10" here belongs to cst80, not cst10. cst45, cstVazio,
// cstICMSOutraUF and cstICMSSN have no row and give empty text.
constexpr auto cstIcmsTagPos = std::to_array<LinhaCodigo<TdfCSTIcms>>({
    {cst00, u"02"},
    {cst10, u"03"},
    {cst20, u"04"},
    {cst30, u"05"},
    {cst40, u"06"},
    {cst41, u"06"},
    {cst50, u"06"},
    {cst51, u"07"},
    {cst60, u"08"},
    {cst70, u"09"},
    {cst80, u"10"},
    {cst81, u"11"},
    {cst90, u"12"},
    {cstPart10, u"10a"},
    {cstPart90, u"10a"},
    {cstRep41, u"10b"},
    {cstRep60, u"10b"},
});

// Differs from csosnLeitura in the first row only. The "0" written for csosnVazio is unknown to
// the reader, which still returns csosnVazio, as its first row, but with ok false.
constexpr auto csosnEscrita = std::to_array<LinhaCodigo<TdfCSOSNIcms>>({
    {csosnVazio, u"0"},
    {csosn101, u"101"},
    {csosn102, u"102"},
    {csosn103, u"103"},
    {csosn201, u"201"},
    {csosn202, u"202"},
    {csosn203, u"203"},
    {csosn300, u"300"},
    {csosn400, u"400"},
    {csosn500, u"500"},
    {csosn900, u"900"},
});

constexpr auto csosnLeitura = std::to_array<LinhaCodigo<TdfCSOSNIcms>>({
    {csosnVazio, u""},
    {csosn101, u"101"},
    {csosn102, u"102"},
    {csosn103, u"103"},
    {csosn201, u"201"},
    {csosn202, u"202"},
    {csosn203, u"203"},
    {csosn300, u"300"},
    {csosn400, u"400"},
    {csosn500, u"500"},
    {csosn900, u"900"},
});

// Rows are ordered by group: 103, 300 and 400 share the group of 102, and 203 that of 202.
// csosnVazio has no group and gives empty text.
constexpr auto csosnTagPos = std::to_array<LinhaCodigo<TdfCSOSNIcms>>({
    {csosn101, u"101"},
    {csosn102, u"102"},
    {csosn103, u"102"},
    {csosn300, u"102"},
    {csosn400, u"102"},
    {csosn201, u"201"},
    {csosn202, u"202"},
    {csosn203, u"202"},
    {csosn500, u"500"},
    {csosn900, u"900"},
});

// Groups the values exactly as csosnTagPos does, "10d" matching "102" and "10f" matching "202". A
// value moved to another group has to move in both tables.
constexpr auto csosnId = std::to_array<LinhaCodigo<TdfCSOSNIcms>>({
    {csosn101, u"10c"},
    {csosn102, u"10d"},
    {csosn103, u"10d"},
    {csosn300, u"10d"},
    {csosn400, u"10d"},
    {csosn201, u"10e"},
    {csosn202, u"10f"},
    {csosn203, u"10f"},
    {csosn500, u"10g"},
    {csosn900, u"10h"},
});

} // namespace

QString OrigToStr(TdfOrigemMercadoria t) { return EnumeradoToStr(t, orig); }
TdfOrigemMercadoria StrToOrig(bool &ok, const QString &s) { return StrToEnumerado(ok, s, orig); }

QString modBCToStr(TdfDeterminacaoBaseIcms t) { return EnumeradoToStr(t, modBC); }
TdfDeterminacaoBaseIcms StrTomodBC(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, modBC);
}

QString modBCSTToStr(TdfDeterminacaoBaseIcmsST t) { return EnumeradoToStr(t, modBCST); }
TdfDeterminacaoBaseIcmsST StrTomodBCST(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, modBCST);
}

QString motDesICMSToStr(TdfMotivoDesoneracaoICMS t) { return EnumeradoToStr(t, motDesICMS); }
TdfMotivoDesoneracaoICMS StrTomotDesICMS(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, motDesICMS);
}

QString CSTIPIToStr(TdfCstIpi t) { return EnumeradoToStr(t, cstIpi); }
TdfCstIpi StrToCSTIPI(bool &ok, const QString &s) { return StrToEnumerado(ok, s, cstIpi); }

QString CSTPISToStr(TdfCstPis t) { return EnumeradoToStr(t, cstPis); }
TdfCstPis StrToCSTPIS(bool &ok, const QString &s) { return StrToEnumerado(ok, s, cstPis); }

QString CSTCOFINSToStr(TdfCstCofins t) { return EnumeradoToStr(t, cstCofins); }
TdfCstCofins StrToCSTCOFINS(bool &ok, const QString &s) { return StrToEnumerado(ok, s, cstCofins); }

QString ISSQNcSitTribToStr(TdfISSQNcSitTrib t) { return EnumeradoToStr(t, issqnSitTrib); }
TdfISSQNcSitTrib StrToISSQNcSitTrib(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, issqnSitTrib);
}

QString indISSToStr(TdfindISS t) { return EnumeradoToStr(t, indISS); }
TdfindISS StrToindISS(bool &ok, const QString &s) { return StrToEnumerado(ok, s, indISS); }

QString indIncentivoToStr(TdfindIncentivo t) { return EnumeradoToStr(t, indIncentivo); }
TdfindIncentivo StrToindIncentivo(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, indIncentivo);
}

QString RegTribISSQNToStr(TdfRegTribISSQN t) { return EnumeradoToStr(t, regTribISSQN); }
// RTISSNenhum is the last enumerator but the first row, so an unknown text such as "7" reads as no
// special regime, not as ordinal 0, RTISSMicroempresaMunicipal.
TdfRegTribISSQN StrToRegTribISSQN(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, regTribISSQN);
}

// Several values share a text, so writing and reading back can change the value: cstPart10 writes
// "10", which reads as cst10, and cstICMSOutraUF writes "90", which reads as cst90.
QString CSTICMSToStr(TdfCSTIcms t) { return EnumeradoToStr(t, cstIcmsEscrita); }
// An empty or unknown text, "45" included, returns cst00 with ok false. As cst00 is also a real
// situation, the caller has to test ok before using the result.
TdfCSTIcms StrToCSTICMS(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, cstIcmsLeitura);
}

// Separates variants that CSTICMSToStr merges: cst10 gives "03" and cstPart10 "10a", though both
// write the code "10".
QString CSTICMSToStrTagPos(TdfCSTIcms t) { return EnumeradoToStr(t, cstIcmsTagPos); }

QString CSOSNIcmsToStr(TdfCSOSNIcms t) { return EnumeradoToStr(t, csosnEscrita); }
TdfCSOSNIcms StrToCSOSNIcms(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, csosnLeitura);
}

QString CSOSNToStrTagPos(TdfCSOSNIcms t) { return EnumeradoToStr(t, csosnTagPos); }

QString CSOSNToStrID(TdfCSOSNIcms t) { return EnumeradoToStr(t, csosnId); }
