/*
 * Converts freight, transport, payment, document-status and event enumerations to or from their
 * code texts, and gives freight, payment and event values a readable description. Most functions
 * bind one constant {value, text} table to the row lookups of dfconversaotabela.h. Event codes
 * take another path: TdfTpEventoString holds only texts, and a text's position is the enumerator's
 * ordinal. Compile-time checks tie the sizes of both event tables to the ordinal of
 * teMDFeCancelado2. No state is kept, so calls do not depend on each other.
 */
#include "dfconversaotransporte.h"

#include "dfconversaotabela.h"

#include <array>

namespace {

// Codes run from 0 to 4 and then 9, so "5" is unlisted and reads as mfContaEmitente with `ok`
// false. A new modality needs a row here and in modFreteDescricao, or one of its two texts comes
// out empty.
constexpr auto modFrete = std::to_array<LinhaCodigo<TdfModalidadeFrete>>({
    {mfContaEmitente, u"0"},
    {mfContaDestinatario, u"1"},
    {mfContaTerceiros, u"2"},
    {mfProprioRemetente, u"3"},
    {mfProprioDestinatario, u"4"},
    {mfSemFrete, u"9"},
});

// The leading digit repeats the code from modFrete by hand, so a changed code must be changed in
// both tables.
constexpr auto modFreteDescricao = std::to_array<LinhaCodigo<TdfModalidadeFrete>>({
    {mfContaEmitente, u"0 - EMITENTE"},
    {mfContaDestinatario, u"1 - DEST/REM"},
    {mfContaTerceiros, u"2 - TERCEIROS"},
    {mfProprioRemetente, u"3 - PROP/REMT"},
    {mfProprioDestinatario, u"4 - PROP/DEST"},
    {mfSemFrete, u"9 - SEM FRETE"},
});

// Codes have no leading zero and whole texts are compared: "1" matches tvMaritima and not "10",
// while "01" matches no row.
constexpr auto tipoViaTransp = std::to_array<LinhaCodigo<TdfTipoViaTransp>>({
    {tvMaritima, u"1"},
    {tvFluvial, u"2"},
    {tvLacustre, u"3"},
    {tvAerea, u"4"},
    {tvPostal, u"5"},
    {tvFerroviaria, u"6"},
    {tvRodoviaria, u"7"},
    {tvConduto, u"8"},
    {tvMeiosProprios, u"9"},
    {tvEntradaSaidaFicta, u"10"},
    {tvCourier, u"11"},
    {tvHandcarry, u"12"},
});

constexpr auto tipoIntermedio = std::to_array<LinhaCodigo<TdfTipoIntermedio>>({
    {tiContaPropria, u"1"},
    {tiContaOrdem, u"2"},
    {tiEncomenda, u"3"},
});

// Codes are compared as text, so the leading zero counts: "01" reads as fpDinheiro with `ok` true,
// and "1" gives the same value only as the default, with `ok` false.
constexpr auto formaPagamento = std::to_array<LinhaCodigo<TdfFormaPagamento>>({
    {fpDinheiro, u"01"},
    {fpCheque, u"02"},
    {fpCartaoCredito, u"03"},
    {fpCartaoDebito, u"04"},
    {fpCreditoLoja, u"05"},
    {fpValeAlimentacao, u"10"},
    {fpValeRefeicao, u"11"},
    {fpValePresente, u"12"},
    {fpValeCombustivel, u"13"},
    {fpDuplicataMercantil, u"14"},
    {fpBoletoBancario, u"15"},
    {fpSemPagamento, u"90"},
    {fpOutro, u"99"},
});

// Has a row for each value in formaPagamento; a value added only there would get an empty
// description.
constexpr auto formaPagamentoDescricao = std::to_array<LinhaCodigo<TdfFormaPagamento>>({
    {fpDinheiro, u"Dinheiro"},
    {fpCheque, u"Cheque"},
    {fpCartaoCredito, u"Cartão de Crédito"},
    {fpCartaoDebito, u"Cartão de Débito"},
    {fpCreditoLoja, u"Crédito Loja"},
    {fpValeAlimentacao, u"Vale Alimentação"},
    {fpValeRefeicao, u"Vale Refeição"},
    {fpValePresente, u"Vale Presente"},
    {fpValeCombustivel, u"Vale Combustível"},
    {fpDuplicataMercantil, u"Duplicata Mercantil"},
    {fpBoletoBancario, u"Boleto Bancário"},
    {fpSemPagamento, u"Sem Pagamento"},
    {fpOutro, u"Outro"},
});

// bcOutros has its own code and is not the fallback: an unlisted "10" reads as bcVisa, the first
// row, with `ok` false.
constexpr auto bandeiraCartao = std::to_array<LinhaCodigo<TdfBandeiraCartao>>({
    {bcVisa, u"01"},
    {bcMasterCard, u"02"},
    {bcAmericanExpress, u"03"},
    {bcSorocred, u"04"},
    {bcDinersClub, u"05"},
    {bcElo, u"06"},
    {bcHipercard, u"07"},
    {bcAura, u"08"},
    {bcCabal, u"09"},
    {bcOutros, u"99"},
});

// The empty text is a listed code and also the first row: a blank field reads as tiNaoInformado
// with `ok` true, and "3" gives the same value with `ok` false.
constexpr auto tpIntegra = std::to_array<LinhaCodigo<TtpIntegra>>({
    {tiNaoInformado, u""},
    {tiPagIntegrado, u"1"},
    {tiPagNaoIntegrado, u"2"},
});

// Codes skip 4, 7 and 8, so a row's position cannot stand in for its code: taFisco is the fourth
// row but writes "5".
constexpr auto tipoAutor = std::to_array<LinhaCodigo<TdfTipoAutor>>({
    {taEmpresaEmitente, u"1"},
    {taEmpresaDestinataria, u"2"},
    {taEmpresa, u"3"},
    {taFisco, u"5"},
    {taRFB, u"6"},
    {taOutros, u"9"},
});

constexpr auto indOperacao = std::to_array<LinhaCodigo<TdfIndOperacao>>({
    {ioConsultaCSC, u"1"},
    {ioNovoCSC, u"2"},
    {ioRevogaCSC, u"3"},
});

// An unlisted text also reads as icNaoPossuiMaisDocumentos, so a caller that must tell a real end
// from an unreadable answer has to test `ok`.
constexpr auto indicadorContinuacao = std::to_array<LinhaCodigo<TdfIndicadorContinuacao>>({
    {icNaoPossuiMaisDocumentos, u"0"},
    {icPossuiMaisDocumentos, u"1"},
});

constexpr auto indicadorEmissor = std::to_array<LinhaCodigo<TdfIndicadorEmissor>>({
    {ieTodos, u"0"},
    {ieRaizCNPJDiferente, u"1"},
});

constexpr auto situacaoManifDest = std::to_array<LinhaCodigo<TdfSituacaoManifDest>>({
    {smdSemManifestacao, u"0"},
    {smdConfirmada, u"1"},
    {smdDesconhecida, u"2"},
    {smdOperacaoNaoRealizada, u"3"},
    {smdCiencia, u"4"},
});

// Codes start at 1, so "0" is unlisted and reads as snAutorizado with `ok` false; test `ok` before
// relying on the state.
constexpr auto situacaoDFe = std::to_array<LinhaCodigo<TSituacaoDFe>>({
    {snAutorizado, u"1"},
    {snDenegado, u"2"},
    {snCancelado, u"3"},
    {snEncerrado, u"4"},
});

constexpr auto tpModal = std::to_array<LinhaCodigo<TcteModal>>({
    {mdRodoviario, u"01"},
    {mdAereo, u"02"},
    {mdAquaviario, u"03"},
    {mdFerroviario, u"04"},
    {mdDutoviario, u"05"},
    {mdMultimodal, u"06"},
});

// Both EPEC kinds share one name, so their files share one folder.
constexpr auto tpEventoDescricao = std::to_array<LinhaCodigo<TdfTpEvento>>({
    {teCCe, u"CCe"},
    {teCancelamento, u"Cancelamento"},
    {teManifDestConfirmacao, u"Confirmacao"},
    {teManifDestCiencia, u"Ciencia"},
    {teManifDestDesconhecimento, u"Desconhecimento"},
    {teManifDestOperNaoRealizada, u"NaoRealizada"},
    {teEncerramento, u"Encerramento"},
    {teEPEC, u"EPEC"},
    {teInclusaoCondutor, u"IncCondutor"},
    {teMultiModal, u"Multimodal"},
    {teRegistroPassagem, u"RegPassagem"},
    {teRegistroPassagemBRId, u"RegPassagemBRId"},
    {teEPECNFe, u"EPEC"},
    {teRegistroCTe, u"RegCTe"},
    {teRegistroPassagemNFeCancelado, u"RegPassagemNFeCancelado"},
    {teRegistroPassagemNFeRFID, u"RegPassagemNFeRFID"},
    {teCTeCancelado, u"CTeCancelado"},
    {teMDFeCancelado, u"MDFeCancelado"},
    {teVistoriaSuframa, u"VistoriaSuframa"},
    {tePedProrrog1, u"PedProrrog1"},
    {tePedProrrog2, u"PedProrrog2"},
    {teCanPedProrrog1, u"CanPedProrrog1"},
    {teCanPedProrrog2, u"CanPedProrrog2"},
    {teEventoFiscoPP1, u"EventoFiscoPP1"},
    {teEventoFiscoPP2, u"EventoFiscoPP2"},
    {teEventoFiscoCPP1, u"EventoFiscoCPP1"},
    {teEventoFiscoCPP2, u"EventoFiscoCPP2"},
    {teRegistroPassagemNFe, u"RegPassagemNFe"},
    {teConfInternalizacao, u"ConfInternalizacao"},
    {teCTeAutorizado, u"CTeAutorizado"},
    {teMDFeAutorizado, u"MDFeAutorizado"},
    {tePrestDesacordo, u"PrestDesacordo"},
    {teGTV, u"GTV"},
    {teMDFeAutorizado2, u"MDFeAutorizado2"},
    {teNaoEmbarque, u"NaoEmbarque"},
    {teMDFeCancelado2, u"MDFeCancelado2"},
});

// TdfTpEventoString is indexed by ordinal, so a missing or extra entry would shift codes against
// their events. The count must be the ordinal of teMDFeCancelado2 plus one, here 35 + 1 = 36. Two
// swapped entries would still pass, and an event appended after teMDFeCancelado2 must take its
// place in both checks.
static_assert(TdfTpEventoString.size() == teMDFeCancelado2 + 1);
// These rows are found by value, so their order is free. The check catches a forgotten row, which
// would give an empty description, but not one hidden by a duplicate.
static_assert(tpEventoDescricao.size() == teMDFeCancelado2 + 1);

} // namespace

QString modFreteToStr(TdfModalidadeFrete t) { return EnumeradoToStr(t, modFrete); }
TdfModalidadeFrete StrTomodFrete(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, modFrete);
}

QString modFreteToDesStr(TdfModalidadeFrete t) { return EnumeradoToStr(t, modFreteDescricao); }

QString TipoViaTranspToStr(TdfTipoViaTransp t) { return EnumeradoToStr(t, tipoViaTransp); }
TdfTipoViaTransp StrToTipoViaTransp(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, tipoViaTransp);
}

QString TipoIntermedioToStr(TdfTipoIntermedio t) { return EnumeradoToStr(t, tipoIntermedio); }
TdfTipoIntermedio StrToTipoIntermedio(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, tipoIntermedio);
}

QString FormaPagamentoToStr(TdfFormaPagamento t) { return EnumeradoToStr(t, formaPagamento); }
TdfFormaPagamento StrToFormaPagamento(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, formaPagamento);
}

QString FormaPagamentoToDescricao(TdfFormaPagamento t)
{
    return EnumeradoToStr(t, formaPagamentoDescricao);
}

QString BandeiraCartaoToStr(TdfBandeiraCartao t) { return EnumeradoToStr(t, bandeiraCartao); }
TdfBandeiraCartao StrToBandeiraCartao(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, bandeiraCartao);
}

QString tpIntegraToStr(TtpIntegra t) { return EnumeradoToStr(t, tpIntegra); }
TtpIntegra StrTotpIntegra(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpIntegra); }

QString TipoAutorToStr(TdfTipoAutor t) { return EnumeradoToStr(t, tipoAutor); }
TdfTipoAutor StrToTipoAutor(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tipoAutor); }

QString IndOperacaoToStr(TdfIndOperacao t) { return EnumeradoToStr(t, indOperacao); }
TdfIndOperacao StrToIndOperacao(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, indOperacao);
}

QString IndicadorContinuacaoToStr(TdfIndicadorContinuacao t)
{
    return EnumeradoToStr(t, indicadorContinuacao);
}
TdfIndicadorContinuacao StrToIndicadorContinuacao(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, indicadorContinuacao);
}

QString IndicadorEmissorToStr(TdfIndicadorEmissor t) { return EnumeradoToStr(t, indicadorEmissor); }

TdfSituacaoManifDest StrToSituacaoManifDest(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, situacaoManifDest);
}

TSituacaoDFe StrToSituacaoDFe(bool &ok, const QString &s)
{
    return StrToEnumerado(ok, s, situacaoDFe);
}

TcteModal StrToTpModal(bool &ok, const QString &s) { return StrToEnumerado(ok, s, tpModal); }

TdfTpEvento StrToTpEvento(bool &ok, const QString &s)
{
    // The position found becomes the enumerator, so the texts must follow the declaration order.
    // An unlisted code gives position 0, hence the event with ordinal 0, and only `ok` tells the
    // two apart.
    return static_cast<TdfTpEvento>(StrToEnumerado2(ok, s, TdfTpEventoString));
}

// The enumerator converts to an int index. A value outside the array throws std::out_of_range,
// where the row-table conversions give an empty text.
QString TpEventoToStr(TdfTpEvento t) { return EnumeradoToStr2(t, TdfTpEventoString); }

// Searches by value, so a value without a row gives the empty text and does not throw. teEPEC and
// teEPECNFe both give "EPEC", so this text cannot be mapped back to one event.
QString TpEventoToDescStr(TdfTpEvento t) { return EnumeradoToStr(t, tpEventoDescricao); }
