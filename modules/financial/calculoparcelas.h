#pragma once

#include "dinheiro.h"
#include "unttipos.h"
#include "unttiposfinanceiro.h"
#include "uobjparametros.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// One installment of the installments form. Amounts are Dinheiro;
// percentages are numbers with four decimals (12,5 is 12,5 %).
struct Parcela
{
    int Chave = 0;
    // The payment condition's line it came from (0 for none).
    int ChaveParcelaCondicao = 0;
    int Numero = 0;
    Dinheiro Valor;
    Dinheiro Juros;
    Dinheiro PercentualJuros;
    Dinheiro Desconto;
    Dinheiro PercentualDesconto;
    Dinheiro Acrescimos;
    Dinheiro PercentualAcrescimos;
    Dinheiro RetencaoImpostos;
    Dinheiro Total;
    QDate Vencimento;
    // The payment type's key (0 for none) and description.
    int TipoPagamento = 0;
    QString DescricaoTipoPagamento;
};

// The amounts a set of installments splits or adds up to.
struct ValoresParcelamento
{
    Dinheiro Valor;
    Dinheiro Juros;
    Dinheiro Desconto;
    Dinheiro Acrescimos;
    Dinheiro RetencaoImpostos;
    // Valor + Juros - Desconto + Acrescimos - RetencaoImpostos.
    Dinheiro Total() const { return Valor + Juros - Desconto + Acrescimos - RetencaoImpostos; }
};

// One line of a payment condition, in the condition's order: its due rule
// and its default payment type (0 for none).
struct LinhaCondicao
{
    int Chave = 0;
    TTiposVencimento Regra = tvDiaDetermido;
    int Numero = 0;
    int TipoPadrao = 0;
};

// A new account split into installments: what every installment shares,
// and the amounts of one installment as the account form holds them.
struct ContaParcelada
{
    TTipoConta Tipo = tcContaReceber;
    int Empresa = 0;
    int Origem = 0;
    int Documento = 0;
    int Entidade = 0;
    QString Descricao;
    QDate Competencia;
    QDate Vencimento;
    bool BoletoEmMaos = false;
    int Grupo = 0;
    int ContaBancaria = 0;
    int Condicao = 0;
    int TipoCobranca = 0;
    int Quantidade = 1;
    QString Observacao;
    ValoresParcelamento PorParcela;
};

// The payment-condition document of a document of another module.
struct CondicaoDocumento
{
    int Chave = 0;
    int Origem = 0;
    int Documento = 0;
    int Condicao = 0;
    bool AVista = false;
    int Tipo = tcContaReceber;
    ValoresParcelamento Valores;
};

// The rules of the installments form that need no screen: how a total is
// split, how a row follows the edit that was left, what blocks a save.
namespace CalculoParcelas {

// The edits of a row, in their tab order.
enum class Edicao {
    Valor = 1, Juros, PercentualJuros, Desconto, PercentualDesconto, Acrescimos, PercentualAcrescimos, Total
};

// How the due dates of generated installments are found.
struct Vencimentos
{
    // The first due date (the server's date when the caller had none).
    QDate Base;
    // The server's date: every installment of a cash condition falls on it.
    QDate Hoje;
    // The condition's lines; empty: monthly from the base date.
    QList<LinhaCondicao> Linhas;
    bool ComCondicao = false;
    bool AVista = false;
    // Monthly steps keep this day of the month (0: the previous date's).
    int DiaMensal = 0;
    // Without a condition, the payment type of each row in order.
    QList<int> TiposSemCondicao;
};

// `quantidade` installments of `total`: each amount split into shares cut
// to `casas` decimals, the last taking what is left, so the rows add up to
// the whole exactly; due dates and payment types by `vencimentos`.
QList<Parcela> Gerar(const ValoresParcelamento &total, int quantidade, int casas, const Vencimentos &vencimentos);

// A percentage of `valor` (0 when either is 0) and back.
Dinheiro Percentual(const Dinheiro &quantia, const Dinheiro &valor);
Dinheiro QuantiaDoPercentual(const Dinheiro &percentual, const Dinheiro &valor);

// The row after the edit `edicao` was left: the value moves the amounts by
// their percentages, an amount moves its percentage, a percentage its
// amount; then the total.
void Recalcular(Parcela &parcela, Edicao edicao);

ValoresParcelamento Somar(const QList<Parcela> &parcelas);

// The first fault of the rows, in their order ("" when none): an invalid
// due date, a value not above 0, no payment type.
QString Validar(const QList<Parcela> &parcelas);

// Whether the installments' sum may stand for the document's value: a gap
// of up to one cent is accepted.
bool ConfereComDocumento(const Dinheiro &soma, const Dinheiro &documento);
// The refusal when it may not.
QString MensagemDiferencaDocumento(const Dinheiro &soma, const Dinheiro &documento);

// The rows as the JSON dataset the server methods take.
QByteArray ConjuntoParcelas(const QList<Parcela> &parcelas);

// The arguments of "TdmServerFinanceiro/LancarNovaContaComParcelas": one
// account per row, with its competence a month before its due date when
// asked.
QList<TParam> ParametrosContaComParcelas(const ContaParcelada &conta, bool competenciaMesAnterior, int condicao,
                                         const QList<Parcela> &parcelas);
// The arguments of "TdmServerFinanceiro/LancarCondicaoPagtoDocumento":
// rows generated anew (any of key 0) replace the stored ones.
QList<TParam> ParametrosCondicaoDocumento(const CondicaoDocumento &condicao, const QList<Parcela> &parcelas);

} // namespace CalculoParcelas
