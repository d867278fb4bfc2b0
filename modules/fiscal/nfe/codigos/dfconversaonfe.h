#pragma once

// Codes of the NF-e layout proper: direction and purpose of the invoice,
// document model and layout version, web-service layouts and schema names,
// new-vehicle and weapon codes of an item, and the texts the DANFE prints for
// a new vehicle and a weapon. Conversions follow the rules of dfconversao.h.

#include <QString>

#include <cstdint>

enum TdfTipoNFe : std::uint8_t { tnEntrada, tnSaida };

enum TdfFinalidadeNFe : std::uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao };

enum TdfIndicadorNFe : std::uint8_t {
    inTodas,
    inSemManifestacaoComCiencia,
    inSemManifestacaoSemCiencia
};

enum TdfModeloDF : std::uint8_t { moNFe, moNFCe };

enum TdfVersaoDF : std::uint8_t { ve200, ve300, ve310, ve400 };

enum TdfTipoOperacao : std::uint8_t {
    toVendaConcessionaria,
    toFaturamentoDireto,
    toVendaDireta,
    toOutros
};

enum TdfCondicaoVeiculo : std::uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };

enum TdfTipoArma : std::uint8_t { taUsoPermitido, taUsoRestrito };

enum TdfIndEscala : std::uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };

enum TLayOut : std::uint8_t {
    LayNfeRecepcao,
    LayNfeRetRecepcao,
    LayNfeCancelamento,
    LayNfeInutilizacao,
    LayNfeConsulta,
    LayNfeStatusServico,
    LayNfeCadastro,
    LayNFeCCe,
    LayNFeEvento,
    LayNFeEventoAN,
    LayNFeConsNFeDest,
    LayNFeDownloadNFe,
    LayNfeAutorizacao,
    LayNfeRetAutorizacao,
    LayAdministrarCSCNFCe,
    LayDistDFeInt,
    LayNFCeEPEC
};

enum TSchemaNFe : std::uint8_t {
    schErro,
    schNfe,
    schcancNFe,
    schInutNFe,
    schEnvCCe,
    schEnvEventoCancNFe,
    schEnvConfRecebto,
    schEnvEPEC,
    schresNFe,
    schresEvento,
    schprocNFe,
    schprocEventoNFe,
    schconsReciNFe,
    schconsSitNFe,
    schconsStatServ,
    schconsCad,
    schenvEvento,
    schconsNFeDest,
    schdownloadNFe,
    schretEnviNFe,
    schadmCscNFCe,
    schdistDFeInt,
    scheventoEPEC
};

// State of the NF-e component.
enum TStatusOrvikNFe : std::uint8_t {
    stIdle,
    stNFeStatusServico,
    stNFeRecepcao,
    stNFeRetRecepcao,
    stNFeConsulta,
    stNFeCancelamento,
    stNFeInutilizacao,
    stNFeRecibo,
    stNFeCadastro,
    stNFeEmail,
    stNFeCCe,
    stNFeEvento,
    stConsNFeDest,
    stDownloadNFe,
    stAdmCSCNFCe,
    stDistDFeInt,
    stEnvioWebService
};

QString tpNFToStr(TdfTipoNFe t);
TdfTipoNFe StrToTpNF(bool &ok, const QString &s);

QString FinNFeToStr(TdfFinalidadeNFe t);
TdfFinalidadeNFe StrToFinNFe(bool &ok, const QString &s);

QString ModeloDFToStr(TdfModeloDF t);
TdfModeloDF StrToModeloDF(bool &ok, const QString &s);

// "NFCe" for the consumer invoice, "NFe" for anything else.
QString ModeloDFToPrefixo(TdfModeloDF t);

// 2.00, 3.00, 3.10 or 4.00; 0 for an unknown value.
double VersaoDFToDbl(TdfVersaoDF t);

// Every number maps to the version whose range holds it, so `ok` is true.
TdfVersaoDF DblToVersaoDF(bool &ok, double d);

QString tpOPToStr(TdfTipoOperacao t);
TdfTipoOperacao StrTotpOP(bool &ok, const QString &s);

QString condVeicToStr(TdfCondicaoVeiculo t);
TdfCondicaoVeiculo StrTocondVeic(bool &ok, const QString &s);

QString tpArmaToStr(TdfTipoArma t);
TdfTipoArma StrTotpArma(bool &ok, const QString &s);

QString IndEscalaToStr(TdfIndEscala t);
TdfIndEscala StrToIndEscala(bool &ok, const QString &s);

QString IndicadorNFeToStr(TdfIndicadorNFe t);

// The three event layouts share one service; read back it is the last one.
QString LayOutToServico(TLayOut t);
TLayOut ServicoToLayOut(bool &ok, const QString &s);

TSchemaNFe LayOutToSchema(TLayOut t);

// The identifier's name without "sch" ("consSitNFe").
QString SchemaNFeToStr(TSchemaNFe t);

// Takes a schema name or file stem ("consSitNFe_v4.00", "schNfe"). A name
// that is no schema answers schErro with `ok` false.
TSchemaNFe StrToSchemaNFe(bool &ok, const QString &s);

QString VeiculosRestricaoStr(int codigo);
QString VeiculosCorDENATRANStr(const QString &codigo);
QString VeiculosCondicaoStr(TdfCondicaoVeiculo condicao);
QString VeiculosVinStr(const QString &condicao);
QString VeiculosEspecieStr(int codigo);
QString VeiculosTipoStr(int codigo);
QString VeiculosCombustivelStr(const QString &codigo);
QString VeiculosTipoOperStr(TdfTipoOperacao tipo);
QString ArmaTipoStr(TdfTipoArma tipo);
