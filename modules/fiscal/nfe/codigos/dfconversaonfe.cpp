/*
 * Translates between the enumerations of the invoice layout and their code texts, and builds the
 * texts that the DANFE prints for vehicles and weapons. Constant {value, text} tables in the
 * anonymous namespace feed the lookups of dfconversaotabela.h, and most public functions only bind
 * a value to its table. Tables with bare codes serve the layout conversions; tables whose text
 * also carries a description serve printing. Layouts reach their schema through a table of
 * enumerator pairs, and schema names are trimmed before they are looked up. Nothing is kept
 * between calls, so they can run in any order.
 */
#include "dfconversaonfe.h"

#include "dfconversaotabela.h"

#include <QStringView>

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Here the code equals the ordinal, but that does not hold for every table below, so conversions
// go through the rows and not through a cast.
constexpr auto tpNF = std::to_array<LinhaCodigo<TdfTipoNFe>>({
    {tnEntrada, u"0"},
    {tnSaida, u"1"},
});

// Codes start at 1 while ordinals start at 0: fnDevolucao is 3 and writes "4". A text such as "5"
// reads as fnNormal with `ok` false.
constexpr auto finNFe = std::to_array<LinhaCodigo<TdfFinalidadeNFe>>({
    {fnNormal, u"1"},
    {fnComplementar, u"2"},
    {fnAjuste, u"3"},
    {fnDevolucao, u"4"},
});

constexpr auto modeloDF = std::to_array<LinhaCodigo<TdfModeloDF>>({
    {moNFe, u"55"},
    {moNFCe, u"65"},
});

// toOutros stands last with code "0", so "0" is found by its row and not as the default. An
// unlisted "4" reads as toVendaConcessionaria with `ok` false.
constexpr auto tpOP = std::to_array<LinhaCodigo<TdfTipoOperacao>>({
    {toVendaConcessionaria, u"1"},
    {toFaturamentoDireto, u"2"},
    {toVendaDireta, u"3"},
    {toOutros, u"0"},
});

constexpr auto condVeic = std::to_array<LinhaCodigo<TdfCondicaoVeiculo>>({
    {cvAcabado, u"1"},
    {cvInacabado, u"2"},
    {cvSemiAcabado, u"3"},
});

constexpr auto tpArma = std::to_array<LinhaCodigo<TdfTipoArma>>({
    {taUsoPermitido, u"0"},
    {taUsoRestrito, u"1"},
});

// The empty text is a listed code here: it reads as ieNenhum with `ok` true, while an unlisted "X"
// reads as ieRelevante with `ok` false. Without the last row a blank field would take that second
// path.
constexpr auto indEscala = std::to_array<LinhaCodigo<TdfIndEscala>>({
    {ieRelevante, u"S"},
    {ieNaoRelevante, u"N"},
    {ieNenhum, u""},
});

constexpr auto indicadorNFe = std::to_array<LinhaCodigo<TdfIndicadorNFe>>({
    {inTodas, u"0"},
    {inSemManifestacaoComCiencia, u"1"},
    {inSemManifestacaoSemCiencia, u"2"},
});

// Three rows hold "RecepcaoEvento" and the lookup keeps the last match, so the place of
// LayNFeEventoAN after the other two decides what that name reads as. Reordering them changes the
// result of ServicoToLayOut.
constexpr auto servico = std::to_array<LinhaCodigo<TLayOut>>({
    {LayNfeRecepcao, u"NfeRecepcao"},
    {LayNfeRetRecepcao, u"NfeRetRecepcao"},
    {LayNfeCancelamento, u"NfeCancelamento"},
    {LayNfeInutilizacao, u"NfeInutilizacao"},
    {LayNfeConsulta, u"NfeConsultaProtocolo"},
    {LayNfeStatusServico, u"NfeStatusServico"},
    {LayNfeCadastro, u"NfeConsultaCadastro"},
    {LayNFeCCe, u"RecepcaoEvento"},
    {LayNFeEvento, u"RecepcaoEvento"},
    {LayNFeEventoAN, u"RecepcaoEvento"},
    {LayNFeConsNFeDest, u"NfeConsultaDest"},
    {LayNFeDownloadNFe, u"NfeDownloadNF"},
    {LayNfeAutorizacao, u"NfeAutorizacao"},
    {LayNfeRetAutorizacao, u"NfeRetAutorizacao"},
    {LayAdministrarCSCNFCe, u"AdministrarCSCNFCe"},
    {LayDistDFeInt, u"NFeDistribuicaoDFe"},
    {LayNFCeEPEC, u"EventoEPEC"},
});

// The identifiers' names less their "sch" prefix; the error value leads, so
// a name that matches no row reads as schErro.
constexpr auto schemaNome = std::to_array<LinhaCodigo<TSchemaNFe>>({
    {schErro, u"Erro"},
    {schNfe, u"Nfe"},
    {schcancNFe, u"cancNFe"},
    {schInutNFe, u"InutNFe"},
    {schEnvCCe, u"EnvCCe"},
    {schEnvEventoCancNFe, u"EnvEventoCancNFe"},
    {schEnvConfRecebto, u"EnvConfRecebto"},
    {schEnvEPEC, u"EnvEPEC"},
    {schresNFe, u"resNFe"},
    {schresEvento, u"resEvento"},
    {schprocNFe, u"procNFe"},
    {schprocEventoNFe, u"procEventoNFe"},
    {schconsReciNFe, u"consReciNFe"},
    {schconsSitNFe, u"consSitNFe"},
    {schconsStatServ, u"consStatServ"},
    {schconsCad, u"consCad"},
    {schenvEvento, u"envEvento"},
    {schconsNFeDest, u"consNFeDest"},
    {schdownloadNFe, u"downloadNFe"},
    {schretEnviNFe, u"retEnviNFe"},
    {schadmCscNFCe, u"admCscNFCe"},
    {schdistDFeInt, u"distDFeInt"},
    {scheventoEPEC, u"eventoEPEC"},
});

// Several layouts share a schema: LayNfeRecepcao and LayNfeAutorizacao both give schNfe, so the
// mapping cannot be reversed. A layout added to TLayOut needs a row here and in servico, or it
// yields schErro and an empty service name.
constexpr auto layOutSchema = std::to_array<std::pair<TLayOut, TSchemaNFe>>({
    {LayNfeRecepcao, schNfe},
    {LayNfeRetRecepcao, schconsReciNFe},
    {LayNfeCancelamento, schcancNFe},
    {LayNfeInutilizacao, schInutNFe},
    {LayNfeConsulta, schconsSitNFe},
    {LayNfeStatusServico, schconsStatServ},
    {LayNfeCadastro, schconsCad},
    {LayNFeCCe, schenvEvento},
    {LayNFeEvento, schenvEvento},
    {LayNFeEventoAN, schenvEvento},
    {LayNFeConsNFeDest, schconsNFeDest},
    {LayNFeDownloadNFe, schdownloadNFe},
    {LayNfeAutorizacao, schNfe},
    {LayNfeRetAutorizacao, schretEnviNFe},
    {LayAdministrarCSCNFCe, schadmCscNFCe},
    {LayDistDFeInt, schdistDFeInt},
    {LayNFCeEPEC, scheventoEPEC},
});

// The codes jump from 4 to 9, and 0 is a real row here, unlike in the other tables keyed by int.
constexpr auto restricao = std::to_array<LinhaCodigo<int>>({
    {0, u"0-NÃO HÁ"},
    {1, u"1-ALIENAÇÃO FIDUCIÁRIA"},
    {2, u"2-RESERVA DE DOMICÍLIO"},
    {3, u"3-RESERVA DE DOMÍNIO"},
    {4, u"4-PENHOR DE VEÍCULOS"},
    {9, u"9-OUTRAS"},
});

// The lookup uses the number, and the text repeats it with two digits, so both parts of a row must
// change together.
constexpr auto corDenatran = std::to_array<LinhaCodigo<int>>({
    {1, u"01-AMARELO"},
    {2, u"02-AZUL"},
    {3, u"03-BEGE"},
    {4, u"04-BRANCA"},
    {5, u"05-CINZA"},
    {6, u"06-DOURADA"},
    {7, u"07-GRENÁ"},
    {8, u"08-LARANJA"},
    {9, u"09-MARROM"},
    {10, u"10-PRATA"},
    {11, u"11-PRETA"},
    {12, u"12-ROSA"},
    {13, u"13-ROXA"},
    {14, u"14-VERDE"},
    {15, u"15-VERMELHA"},
    {16, u"16-FANTASIA"},
});

// Printed texts for the values whose bare codes are in condVeic. This table cannot serve for
// reading: whole texts are compared, so "1" would match no row.
constexpr auto condicaoVeiculo = std::to_array<LinhaCodigo<TdfCondicaoVeiculo>>({
    {cvAcabado, u"1-ACABADO"},
    {cvInacabado, u"2-INACABADO"},
    {cvSemiAcabado, u"3-SEMI-ACABADO"},
});

constexpr auto especie = std::to_array<LinhaCodigo<int>>({
    {1, u"01-PASSAGEIRO"},
    {2, u"02-CARGA"},
    {3, u"03-MISTO"},
    {4, u"04-CORRIDA"},
    {5, u"05-TRAÇÃO"},
    {6, u"06-ESPECIAL"},
    {7, u"07-COLEÇÃO"},
});

constexpr auto tipoVeiculo = std::to_array<LinhaCodigo<int>>({
    {1, u"01-BICICLETA"},
    {2, u"02-CICLOMOTOR"},
    {3, u"03-MOTONETA"},
    {4, u"04-MOTOCICLETA"},
    {5, u"05-TRICICLO"},
    {6, u"06-AUTOMÓVEL"},
    {7, u"07-MICROONIBUS"},
    {8, u"08-ONIBUS"},
    {9, u"09-BONDE"},
    {10, u"10-REBOQUE"},
    {11, u"11-SEMI-REBOQUE"},
    {12, u"12-CHARRETE"},
    {13, u"13-CAMIONETA"},
    {14, u"14-CAMINHÃO"},
    {15, u"15-CARROÇA"},
    {16, u"16-CARRO DE MÃO"},
    {17, u"17-CAMINHÃO TRATOR"},
    {18, u"18-TRATOR DE RODAS"},
    {19, u"19-TRATOR DE ESTEIRAS"},
    {20, u"20-TRATOR MISTO"},
    {21, u"21-QUADRICICLO"},
    {22, u"22-CHASSI/PLATAFORMA"},
    {23, u"23-CAMINHONETE"},
    {24, u"24-SIDE-CAR"},
    {25, u"25-UTILITÁRIO"},
    {26, u"26-MOTOR-CASA"},
});

// Searched by number after VeiculosCombustivelStr has parsed its text, so "2" and "02" both find
// "02-GASOLINA".
constexpr auto combustivel = std::to_array<LinhaCodigo<int>>({
    {1, u"01-ÁLCOOL"},
    {2, u"02-GASOLINA"},
    {3, u"03-DIESEL"},
    {4, u"04-GASOGÊNIO"},
    {5, u"05-GÁS METANO"},
    {6, u"06-ELETRICO/F INTERNA"},
    {7, u"07-ELETRICO/F EXTERNA"},
    {8, u"08-GASOLINA/GNC"},
    {9, u"09-ÁLCOOL/GNC"},
    {10, u"10-DIESEL / GNC"},
    {11, u"11-VIDE CAMPO OBSERVAÇÃO"},
    {12, u"12-ÁLCOOL/GNV"},
    {13, u"13-GASOLINA/GNV"},
    {14, u"14-DIESEL/GNV"},
    {15, u"15-GÁS NATURAL VEICULAR"},
    {16, u"16-ÁLCOOL/GASOLINA"},
    {17, u"17-GASOLINA/ÁLCOOL/GNV"},
    {18, u"18-GASOLINA/ELÉTRICO"},
});

// The leading digit comes from the text and not from the ordinal: toOutros has ordinal 3 but
// prints "0-OUTROS".
constexpr auto tipoOperacao = std::to_array<LinhaCodigo<TdfTipoOperacao>>({
    {toVendaConcessionaria, u"1-VENDA CONCESSIONÁRIA"},
    {toFaturamentoDireto, u"2-FAT. DIRETO CONS. FINAL"},
    {toVendaDireta, u"3-VENDA DIRETA"},
    {toOutros, u"0-OUTROS"},
});

// A value added to TdfTipoArma needs a row here and in tpArma, or one of its two texts comes out
// empty.
constexpr auto tipoArma = std::to_array<LinhaCodigo<TdfTipoArma>>({
    {taUsoPermitido, u"0-USO PERMITIDO"},
    {taUsoRestrito, u"1-USO RESTRITO"},
});

// An unknown code is still printed, followed by the "not defined" mark.
template <std::size_t N>
QString descricaoOuCodigo(int codigo, const std::array<LinhaCodigo<int>, N> &tabela,
                          const QString &codigoImpresso, const QString &naoDefinido)
{
    const QString descricao = EnumeradoToStr(codigo, tabela);
    // The empty text can stand for "no row" because every row of the int tables has a text. The
    // mark follows without a separator: colour 17 gives "17NÃO DEFINIDA".
    return descricao.isEmpty() ? codigoImpresso + naoDefinido : descricao;
}

} // namespace

QString tpNFToStr(TdfTipoNFe t) { return EnumeradoToStr(t, tpNF); }
// Both "0" and an unlisted text give tnEntrada, so only `ok` tells them apart.
TdfTipoNFe StrToTpNF(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpNF); }

QString FinNFeToStr(TdfFinalidadeNFe t) { return EnumeradoToStr(t, finNFe); }
TdfFinalidadeNFe StrToFinNFe(bool &ok, const QString &s) { return StrToEnumerado(ok, s, finNFe); }

QString ModeloDFToStr(TdfModeloDF t) { return EnumeradoToStr(t, modeloDF); }
TdfModeloDF StrToModeloDF(bool &ok, const QString &s) { return StrToEnumerado(ok, s, modeloDF); }

QString ModeloDFToPrefixo(TdfModeloDF t)
{
    return t == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

double VersaoDFToDbl(TdfVersaoDF t)
{
    switch (t) {
    case ve200:
        return 2.00;
    case ve300:
        return 3.00;
    case ve310:
        return 3.10;
    case ve400:
        return 4.00;
    }
    // Reached only by a value outside the four enumerators. The 0 does not survive a round trip,
    // since DblToVersaoDF reads it as ve200.
    return 0;
}

TdfVersaoDF DblToVersaoDF(bool &ok, double d)
{
    ok = true;
    // The bounds rise, and each test relies on the earlier ones having failed: 3.05 is not below
    // 3.00 but is below 3.10, so it gives ve300. There is no lower limit, so 0 gives ve200, and
    // 4.50 falls through to ve400.
    if (d < 3.00)
        return ve200;
    if (d < 3.10)
        return ve300;
    // VersaoDFToDbl returns the same double literals as these bounds, so its 3.10 is not below
    // 3.10 and comes back as ve310. A 3.10 that passed through a float is slightly smaller and
    // gives ve300.
    if (d < 4.00)
        return ve310;
    return ve400;
}

QString tpOPToStr(TdfTipoOperacao t) { return EnumeradoToStr(t, tpOP); }
TdfTipoOperacao StrTotpOP(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpOP); }

QString condVeicToStr(TdfCondicaoVeiculo t) { return EnumeradoToStr(t, condVeic); }
TdfCondicaoVeiculo StrTocondVeic(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, condVeic);
}

QString tpArmaToStr(TdfTipoArma t) { return EnumeradoToStr(t, tpArma); }
TdfTipoArma StrTotpArma(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpArma); }

QString IndEscalaToStr(TdfIndEscala t) { return EnumeradoToStr(t, indEscala); }
TdfIndEscala StrToIndEscala(bool &ok, const QString &s) { return StrToEnumerado(ok, s, indEscala); }

QString IndicadorNFeToStr(TdfIndicadorNFe t) { return EnumeradoToStr(t, indicadorNFe); }

QString LayOutToServico(TLayOut t) { return EnumeradoToStr(t, servico); }
TLayOut ServicoToLayOut(bool &ok, const QString &s) { return StrToEnumerado(ok, s, servico); }

TSchemaNFe LayOutToSchema(TLayOut t)
{
    for (const auto &[layOut, schema] : layOutSchema) {
        if (layOut == t)
            return schema;
    }
    // Every enumerator of TLayOut has a row, so this answers only for a value outside the
    // enumeration.
    return schErro;
}

QString SchemaNFeToStr(TSchemaNFe t) { return EnumeradoToStr(t, schemaNome); }

TSchemaNFe StrToSchemaNFe(bool &ok, const QString &s)
{
    // A view into `s` that is narrowed without copying; it must not outlive this call.
    QStringView nome(s);
    const qsizetype sublinhado = nome.indexOf(u'_');
    // indexOf answers -1 when there is no underscore, and the whole name then stays.
    // "consSitNFe_v4.00" is cut to "consSitNFe"; a leading underscore leaves an empty name, which
    // matches no row.
    if (sublinhado >= 0)
        nome = nome.left(sublinhado);
    // The prefix is optional; its test is case-sensitive, the name's is not.
    if (nome.startsWith(u"sch", Qt::CaseSensitive))
        nome = nome.mid(3);
    // "schNfe" arrives here as "Nfe" and finds its row, while "SCHNfe" still has its prefix and
    // reads as schErro.
    const TSchemaNFe schema = StrToEnumerado(ok, nome, schemaNome);
    // The error value names no schema, even when spelled out as "schErro".
    ok = ok && schema != schErro;
    return schema;
}

QString VeiculosRestricaoStr(int codigo)
{
    // Code 9 gives "9-OUTRAS"; code 5 has no row and gives "5NÃO DEFINIDO".
    return descricaoOuCodigo(codigo, restricao, QString::number(codigo),
                             QStringLiteral("NÃO DEFINIDO"));
}

// A code text that is no number reads as 0, which no row lists, and is
// printed as it came.
QString VeiculosCorDENATRANStr(const QString &codigo)
{
    // toInt drops leading zeros, so "8" and "08" both find "08-LARANJA". The text received is
    // passed along for the unknown case, so "020" prints as "020NÃO DEFINIDA" with its zero kept.
    return descricaoOuCodigo(codigo.toInt(), corDenatran, codigo, QStringLiteral("NÃO DEFINIDA"));
}

QString VeiculosCondicaoStr(TdfCondicaoVeiculo condicao)
{
    // The value is an enumerator with no number to fall back on, so one without a row prints as
    // the empty text, without a mark.
    return EnumeradoToStr(condicao, condicaoVeiculo);
}

QString VeiculosVinStr(const QString &condicao)
{
    // Exact: the VIN condition is always written in capitals.
    if (condicao == u"R")
        return QStringLiteral("R-REMARCADO");
    if (condicao == u"N")
        return QStringLiteral("N-NORMAL");
    // Also answers for the empty text and for lower-case "r" or "n". Unlike the numeric codes, the
    // text received is not printed.
    return QStringLiteral("NÃO DEFINIDA");
}

QString VeiculosEspecieStr(int codigo)
{
    // An unknown number is printed without padding, although the rows show two digits: 8 gives
    // "8NÃO DEFINIDA".
    return descricaoOuCodigo(codigo, especie, QString::number(codigo),
                             QStringLiteral("NÃO DEFINIDA"));
}

QString VeiculosTipoStr(int codigo)
{
    return descricaoOuCodigo(codigo, tipoVeiculo, QString::number(codigo),
                             QStringLiteral("NÃO DEFINIDO"));
}

QString VeiculosCombustivelStr(const QString &codigo)
{
    // The empty text parses as 0, finds no row and prints the mark alone.
    return descricaoOuCodigo(codigo.toInt(), combustivel, codigo, QStringLiteral("NÃO DEFINIDO"));
}

QString VeiculosTipoOperStr(TdfTipoOperacao tipo) { return EnumeradoToStr(tipo, tipoOperacao); }

QString ArmaTipoStr(TdfTipoArma tipo) { return EnumeradoToStr(tipo, tipoArma); }
