#pragma once

#include "conjuntodados.h"
#include "dinheiro.h"
#include "respostapagamento.h"
#include "unttiposfinanceiro.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The payment type of an installment of a payment entry: its key (0 for
// none), how it is paid, and the shortest voucher number it takes.
struct TDadosTipoPagamento
{
    int ID = 0;
    TModalidadesPagamento Modalidade = mpDinheiro;
    int QtdCaracteresVoucher = 0;
};

// One installment of a payment entry.
struct TParcelaPagamento
{
    // The payment condition's line it came from; 0 for a free installment.
    int ChaveParcelaCondicao = 0;
    Dinheiro Valor;
    Dinheiro ValorDesconto;
    TDadosTipoPagamento TipoPagamento;
    QDate DataVencimento;
    std::optional<ConjuntoDados> DadosCartao;
    std::optional<ConjuntoDados> DadosCheque;
    QString NumeroVoucher;
};

class TParcelasPagamento final : public QList<TParcelaPagamento>
{
public:
    // The sum of Valor - ValorDesconto.
    Dinheiro GetSomaParcelas() const;
    Dinheiro GetSomaDesconto() const;
};

// The payment-condition document of a payment entry, as part 0 of its
// answer holds it.
struct CondicaoPagamentoEntrada
{
    int Chave = 0;
    int Condicao = 0;
    bool AVista = false;
    int TipoCondicao = 1;
    int QuantidadeParcelas = 0;
    Dinheiro Valor;
};

// The rules of the payment entry that need no screen.
namespace LancamentoPagamento {

// What is left of `total` after line `linha` shared over every other line
// in exact shares cut to `casas` decimals, the last taking the rest, so
// that the lines add up to the total to the cent. Nothing changes when
// nothing is left or there is no other line.
void Recalcular(TParcelasPagamento &parcelas, int linha, const Dinheiro &total, int casas);

// "Troco R$ 20,00" when more was paid, "Falta -R$ 1,00" when less, with
// `casas` decimals; "" when the difference shows as nothing at them.
QString TextoDiferenca(const Dinheiro &pago, const Dinheiro &total, int casas = 2);

// Whether an earlier answer for `anterior` still stands for `novo`: within
// 0,009 either way.
bool MesmoTotal(const Dinheiro &anterior, const Dinheiro &novo);

// The first reason the entry cannot be finished, "" when it can: a paid sum
// short of the total (more is change and is accepted), then per line a value
// not above 0, no payment type, a card or cheque without its data, a blank
// voucher.
QString Validar(const TParcelasPagamento &parcelas, const Dinheiro &total);

// The four-part answer: the condition document, one installment row per
// line in order (NPARCELA from 1) and each line's card and cheque data
// where its payment type takes them.
RespostaPagamento Resposta(const CondicaoPagamentoEntrada &condicao, const TParcelasPagamento &parcelas);

// Part 0 of an answer read back; nothing when it has no row.
std::optional<CondicaoPagamentoEntrada> LerCondicao(const RespostaPagamento &resposta);

// A date handed to an entry: 0 stands for none (the server's today is then
// taken where a date is needed).
QDate DataInformada(double serial);

// A field of a row by name (null when it has none).
QVariant Valor(const ConjuntoDados &dados, int linha, QLatin1StringView campo);

} // namespace LancamentoPagamento
