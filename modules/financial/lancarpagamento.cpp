/*
 * Opens the payment entry form modally and hands back what the user confirmed. The two text entry
 * points return the answer as JSON text, while the third reads its starting answer from the server
 * and records the new one there. All three run their work inside ExecutarEntrada and turn the raw
 * amount and date into Dinheiro and QDate before the form sees them. They differ in what a cancel
 * gives: null, the earlier text, or false.
 */
#include "lancarpagamento.h"

#include "parcelaspagamento.h"
#include "tfrmlancarpagamento.h"
#include "tfrmrecebimentocartao.h"

#include "entradasegura.h"
#include "jsonbruto.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "untmetodosglobais.h"

#include <optional>

namespace {

using LancamentoPagamento::DataInformada;

// The form's answer when confirmed.
std::optional<RespostaPagamento> executar(TfrmLancarPagamento &formulario)
{
    if (formulario.exec() != QDialog::Accepted)
        return std::nullopt;
    return formulario.Resposta();
}

TTexto textoDaResposta(const RespostaPagamento &resposta)
{
    return TextoRetornado(QString::fromUtf8(resposta.escrever()));
}

} // namespace

TTexto LancarPagamento(std::int32_t ATipoCondicao, Extended AValorTotal, double ADataVencimento)
{
    return ExecutarEntrada([=]() -> TTexto {
        // Only tcContaPagar opens a payable; every other number is taken as a receivable.
        TfrmLancarPagamento formulario(nullptr, ATipoCondicao == tcContaPagar ? tcContaPagar : tcContaReceber,
                                       Dinheiro::deDouble(AValorTotal), DataInformada(ADataVencimento),
                                       EditarRecebimentoCartao);
        const auto resposta = executar(formulario);
        return resposta ? textoDaResposta(*resposta) : nullptr;
    });
}

TTexto LancarPagamentoEx(TTexto ADados, Extended AValorTotal, double ADataVencimento)
{
    // The text and whether it was null are taken before the lambda, which captures both by value.
    // The flag is kept apart so that a cancel can give null back for null.
    const QString anterior = TextoRecebido(ADados);
    const bool nulo = ADados == nullptr;
    return ExecutarEntrada([=]() -> TTexto {
        // An earlier answer that cannot be read is no earlier answer.
        const std::optional<RespostaPagamento> dados = RespostaPagamento::ler(anterior.toUtf8(), nullptr);
        TfrmLancarPagamento formulario(nullptr, dados.value_or(RespostaPagamento()), Dinheiro::deDouble(AValorTotal),
                                       DataInformada(ADataVencimento), EditarRecebimentoCartao);
        if (const auto resposta = executar(formulario))
            return textoDaResposta(*resposta);
        // Cancelled, the caller gets its own text again, even when it could not be read as an
        // answer.
        return nulo ? nullptr : TextoRetornado(anterior);
    });
}

bool LancarPagamentoEx2(std::int32_t AOrigem, std::int32_t ADocumento, Extended AValorTotal, double ADataVencimento)
{
    return ExecutarEntrada([=] {
        const QByteArray texto = TMetodosRest::RestToTexto(QStringLiteral("TdmServerFinanceiro/GetDadosCondPagamentoDoc"),
                                                           {AddParamInt(AOrigem), AddParamInt(ADocumento)});
        // [{}] when the server holds nothing for the document.
        const std::optional<RespostaPagamento> guardada =
            RespostaPagamento::ler(JsonBruto::elementos(texto).value(0), nullptr);
        const Dinheiro total = Dinheiro::deDouble(AValorTotal);
        const QDate vencimento = DataInformada(ADataVencimento);
        // The two cases use different constructors, so the form is built on the heap: one
        // continues the stored answer, the other starts an empty entry.
        std::unique_ptr<TfrmLancarPagamento> formulario =
            guardada ? std::make_unique<TfrmLancarPagamento>(nullptr, *guardada, total, vencimento, EditarRecebimentoCartao)
                     : std::make_unique<TfrmLancarPagamento>(nullptr, tcContaReceber, total, vencimento,
                                                             EditarRecebimentoCartao);
        const auto resposta = executar(*formulario);
        // A cancel leaves the server untouched and gives false, the same value as a false answer
        // from the recording call.
        if (!resposta)
            return false;
        return TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro/LancarCondicaoPagtoDocPre"),
                                       {AddParamInt(AOrigem), AddParamInt(ADocumento), AddParamJSon(resposta->escrever())},
                                       true);
    });
}
