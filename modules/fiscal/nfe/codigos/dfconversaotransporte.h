#pragma once

// Freight, import transport, payment and card codes of an invoice, the
// fiscal-document event types and authors, and the codes of the document
// query and security-code services. Conversions follow the rules of
// dfconversao.h, except the event types, which are indexed by ordinal.

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

enum TdfModalidadeFrete : std::uint8_t {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    mfSemFrete
};

enum TdfTipoViaTransp : std::uint8_t {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvHandcarry
};

enum TdfTipoIntermedio : std::uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };

enum TdfFormaPagamento : std::uint8_t {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpSemPagamento,
    fpOutro
};

enum TdfBandeiraCartao : std::uint8_t {
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcOutros
};

enum TtpIntegra : std::uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };

enum TdfTpEvento : std::uint8_t {
    teCCe,
    teCancelamento,
    teManifDestConfirmacao,
    teManifDestCiencia,
    teManifDestDesconhecimento,
    teManifDestOperNaoRealizada,
    teEncerramento,
    teEPEC,
    teInclusaoCondutor,
    teMultiModal,
    teRegistroPassagem,
    teRegistroPassagemBRId,
    teEPECNFe,
    teRegistroCTe,
    teRegistroPassagemNFeCancelado,
    teRegistroPassagemNFeRFID,
    teCTeCancelado,
    teMDFeCancelado,
    teVistoriaSuframa,
    tePedProrrog1,
    tePedProrrog2,
    teCanPedProrrog1,
    teCanPedProrrog2,
    teEventoFiscoPP1,
    teEventoFiscoPP2,
    teEventoFiscoCPP1,
    teEventoFiscoCPP2,
    teRegistroPassagemNFe,
    teConfInternalizacao,
    teCTeAutorizado,
    teMDFeAutorizado,
    tePrestDesacordo,
    teGTV,
    teMDFeAutorizado2,
    teNaoEmbarque,
    teMDFeCancelado2
};

enum TdfTipoAutor : std::uint8_t {
    taEmpresaEmitente,
    taEmpresaDestinataria,
    taEmpresa,
    taFisco,
    taRFB,
    taOutros
};

enum TdfIndOperacao : std::uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };

enum TdfIndicadorEmissor : std::uint8_t { ieTodos, ieRaizCNPJDiferente };

enum TdfIndicadorContinuacao : std::uint8_t { icNaoPossuiMaisDocumentos, icPossuiMaisDocumentos };

enum TdfSituacaoManifDest : std::uint8_t {
    smdSemManifestacao,
    smdConfirmada,
    smdDesconhecida,
    smdOperacaoNaoRealizada,
    smdCiencia
};

enum TSituacaoDFe : std::uint8_t { snAutorizado, snDenegado, snCancelado, snEncerrado };

enum TcteModal : std::uint8_t {
    mdRodoviario,
    mdAereo,
    mdAquaviario,
    mdFerroviario,
    mdDutoviario,
    mdMultimodal
};

// The six-digit code of each event type, indexed by its ordinal.
inline constexpr std::array<QStringView, 36> TdfTpEventoString = {
    u"110110", u"110111", u"210200", u"210210", u"210220", u"210240", u"110112", u"110113",
    u"110114", u"110160", u"310620", u"510620", u"110140", u"610600", u"610501", u"610550",
    u"610601", u"610611", u"990900", u"111500", u"111501", u"111502", u"111503", u"411500",
    u"411501", u"411502", u"411503", u"610500", u"990910", u"000000", u"610610", u"610110",
    u"110170", u"310610", u"110115", u"310611"};

QString modFreteToStr(TdfModalidadeFrete t);
TdfModalidadeFrete StrTomodFrete(bool &ok, const QString &s);

// The freight modality as the DANFE prints it ("9 - SEM FRETE").
QString modFreteToDesStr(TdfModalidadeFrete t);

QString TipoViaTranspToStr(TdfTipoViaTransp t);
TdfTipoViaTransp StrToTipoViaTransp(bool &ok, const QString &s);

QString TipoIntermedioToStr(TdfTipoIntermedio t);
TdfTipoIntermedio StrToTipoIntermedio(bool &ok, const QString &s);

QString FormaPagamentoToStr(TdfFormaPagamento t);
TdfFormaPagamento StrToFormaPagamento(bool &ok, const QString &s);

// The payment form as printed ("Cartão de Crédito").
QString FormaPagamentoToDescricao(TdfFormaPagamento t);

QString BandeiraCartaoToStr(TdfBandeiraCartao t);
TdfBandeiraCartao StrToBandeiraCartao(bool &ok, const QString &s);

QString tpIntegraToStr(TtpIntegra t);
TtpIntegra StrTotpIntegra(bool &ok, const QString &s);

QString TipoAutorToStr(TdfTipoAutor t);
TdfTipoAutor StrToTipoAutor(bool &ok, const QString &s);

QString IndOperacaoToStr(TdfIndOperacao t);
TdfIndOperacao StrToIndOperacao(bool &ok, const QString &s);

QString IndicadorContinuacaoToStr(TdfIndicadorContinuacao t);
TdfIndicadorContinuacao StrToIndicadorContinuacao(bool &ok, const QString &s);

QString IndicadorEmissorToStr(TdfIndicadorEmissor t);

TdfSituacaoManifDest StrToSituacaoManifDest(bool &ok, const QString &s);

TSituacaoDFe StrToSituacaoDFe(bool &ok, const QString &s);

TcteModal StrToTpModal(bool &ok, const QString &s);

// The first matching code wins; an unknown code reads as teCCe with ok false.
TdfTpEvento StrToTpEvento(bool &ok, const QString &s);

// Throws std::out_of_range for a value outside the 36 event types.
QString TpEventoToStr(TdfTpEvento t);

// The short name of the event type, also the folder name of its files.
QString TpEventoToDescStr(TdfTpEvento t);
