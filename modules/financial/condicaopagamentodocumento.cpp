/*
 * Opens the installments form in document mode and turns its outcome into the key of a condition
 * document, 0 standing for cancelled or refused. A stored document goes through revisar, while a
 * new one is built by the Ex2 entry, to which the shorter Ex entry forwards. Amounts arrive as
 * Extended and become Dinheiro before the form receives them.
 */
#include "condicaopagamentodocumento.h"

#include "parcelaspagamento.h"
#include "tfrmparcelas.h"

#include "entradasegura.h"
#include "uobjmensagens.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

namespace {

// Any value other than tcContaPagar, 0 included, becomes tcContaReceber, so the form gets one of
// these two kinds.
TTipoConta tipoConta(std::int32_t tipo)
{
    return tipo == tcContaPagar ? tcContaPagar : tcContaReceber;
}

// The key of the stored condition document once the user confirmed it, 0
// when cancelled.
int revisar(int chave, std::int32_t ATipoConta, Extended AValor)
{
    TfrmParcelas parcelas(nullptr, chave, tipoConta(ATipoConta), Dinheiro::deDouble(AValor));
    return parcelas.exec() == QDialog::Accepted ? parcelas.ChaveCondicaoDocumento() : 0;
}

} // namespace

void CondicaoPagamentoDocumento(std::int32_t AChaveCondicaoDocumento, std::int32_t ATipoConta, Extended AValor)
{
    ExecutarEntrada([=] { revisar(AChaveCondicaoDocumento, ATipoConta, AValor); });
}

std::int32_t CondicaoPagamentoDocumentoEx(Extended AValor, double ADataVencimento, std::int32_t ATipoConta)
{
    // The zeros stand for no origin, no document and no proposed condition.
    return CondicaoPagamentoDocumentoEx2(0, 0, AValor, ADataVencimento, ATipoConta, 0, false);
}

std::int32_t CondicaoPagamentoDocumentoEx2(std::int32_t AOrigem, std::int32_t ADocumento, Extended AValor,
                                           double ADataVencimento, std::int32_t ATipoConta,
                                           std::int32_t ACondicaoProposta, bool ARevisar)
{
    return ExecutarEntrada([=]() -> std::int32_t {
        const int vinculada = MetodoToInt(QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc.SQLCondicaoPagamentoDocumento"),
                                          {AddParamInt(QStringLiteral("TIPODOC"), AOrigem),
                                           AddParamInt(QStringLiteral("DOCUMENTO"), ADocumento)});
        // A bound document ends here, before the value check, so an AValor of 0 is refused just
        // for new ones. Without ARevisar no form opens.
        if (vinculada != 0)
            return ARevisar ? revisar(vinculada, ATipoConta, AValor) : vinculada;
        const Dinheiro valor = Dinheiro::deDouble(AValor);
        if (valor <= Dinheiro()) {
            TMensagens::Erro(QStringLiteral("O valor deve ser maior que zero."));
            return 0;
        }
        TfrmParcelas parcelas(nullptr, valor, LancamentoPagamento::DataInformada(ADataVencimento), tipoConta(ATipoConta),
                              ACondicaoProposta, static_cast<TOrigemDocumento>(AOrigem), ADocumento);
        return parcelas.exec() == QDialog::Accepted ? parcelas.ChaveCondicaoDocumento() : 0;
    });
}
