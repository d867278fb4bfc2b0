#pragma once

#include "conjuntodados.h"
#include "uobjconexaobanco.h"

// A card operator: the supplier it is, the days it takes to pay, whether it
// is a debit operator, and its installment options (its own registry).
class TOperadorasCartao final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, Descricao, Fornecedor, DiaPagamento, Debito, Ativo, TipoPagamento };
    explicit TOperadorasCartao(int aChaveOperadora);
    QString ClassName() const override { return QStringLiteral("TOperadorasCartao"); }
};

// The fields of a card entry row (TPAGAMENTOSCARTAO) that the card dialogs
// hand to the settlement, in this order: NCHEMPRESA, NCONTABANCARIA,
// NPARCELAS, NPARCELA, LDEBITO, NVALORPARCELA, DTLANCAMENTO,
// DTPREVISTADEBITO, LEFETIVADO, NCHPAGAMENTO, NTIPO, NOPERACAOBANCARIA,
// NOPERACAOBANCARIA_ESTORNO.
QList<CampoConjuntoDados> CamposLancamentoCartao();
