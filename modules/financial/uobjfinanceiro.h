#pragma once

#include "dinheiro.h"
#include "respostapagamento.h"
#include "uobjconexaobanco.h"
#include "unttipos.h"
#include "unttiposfinanceiro.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <memory>

class TOrvikClientDataSet;

// One payment line of a payment in progress: its server key (0 until the
// line is created there), its payment type and its amount.
struct TResumoPagamento
{
    int ChavePagamento = 0;
    int TipoPagamento = 0;
    Dinheiro Valor;
};

// An account receivable or payable (one row of TCONTASRECEBER or
// TCONTASPAGAR) and the rules of accounts that need no instance: which
// server class serves a kind, the status text, the next due date, the
// account search and the JSON form of a payment. Amounts are Dinheiro.
class TFinanceiro : public TTransacaoBanco
{
public:
    // The field indexes every caller of the typed accessors uses.
    enum Campo {
        NumeroConta = 0, NomeConta, ValorConta, Juros, Desconto, Acrescimos, Total, Status, DataCadastro,
        DataVencimento, DataQuitacao, Parcela, Parcelas, GrupoConta, TipoCobranca, ContaBancaria, contaPagamento,
        ValorPago, TipoContaPagamento, Observacoes, DocumentoOrigem, BoletoEmMaos, ChaveEntidade, TipoDocumentoOrigem,
        empresa, DataCompetencia, CondicaoPagamento, RetencaoImpostos,
    };

    class NTDPagamento;

    TTipoConta TipoConta() const { return getTipoConta; }

    // NVALORTOTAL = NVALOR + NJUROS - NDESCONTO + NACRESCIMOS -
    // NRETENCAO_IMPOSTOS, written and answered.
    Dinheiro CalcularTotal();

    // Kept in the object: writing an amount stores it as a percentage of
    // NVALOR (0 when NVALOR is not above 0).
    Dinheiro PercentualJuros() const { return m_percentualJuros; }
    void SetPercentualJuros(const Dinheiro &valor) { m_percentualJuros = percentualDoValor(valor); }
    Dinheiro PercentualDesconto() const { return m_percentualDesconto; }
    void SetPercentualDesconto(const Dinheiro &valor) { m_percentualDesconto = percentualDoValor(valor); }
    Dinheiro PercentualAcrescimos() const { return m_percentualAcrescimos; }
    void SetPercentualAcrescimos(const Dinheiro &valor) { m_percentualAcrescimos = percentualDoValor(valor); }
    Dinheiro PercentualRetencaoImpostos() const { return m_percentualRetencao; }
    void SetPercentualRetencaoImpostos(const Dinheiro &valor) { m_percentualRetencao = percentualDoValor(valor); }

    // Deletes the account (asking first when Questionar). An account that a
    // document of another module created (origin other than none and
    // one-off) is deleted only with aIgnorarOrigem; otherwise the action is
    // aborted with a message naming the origin.
    bool Excluir(bool Questionar, bool aIgnorarOrigem);
    // Asks, then has the server undo the payment that settled this account.
    void DesfazerPagamento();

    // "TBD_ContaReceber" (kind 1) or "TBD_ContaPagar" (2), with "." and the
    // query when one is given; empty for another kind.
    static QString ClasseConta(int aTipoConta, const QString &aConsulta = QString());
    // The account of that kind and key (0: a new one); null for another kind.
    static std::unique_ptr<TFinanceiro> ClasseConta(int aTipoConta, int aChaveConta);

    // The status text: 1 "A vencer" (due today or later) or "Vencida", 2
    // "Quitada", 3 "Renegociada"; any other status leaves the text alone.
    static void AtualizarStatus(int aStatus, QString &aTexto, const QDate &aVencimento,
                                const QDate &aHoje = QDate::currentDate());

    // The next due date after `aData`: by interval (a day of 0 keeps the
    // date's own day, and a daily step of 0 is one day), by a count of days
    // (7, 15, 30 or 31, 365 or 366 stand for their intervals), or by the
    // rule of a payment condition's line.
    static QDate ProximoVencimento(TIntervaloVencimento aIntervalo, int aDia, const QDate &aData);
    static QDate ProximoVencimento(int aQuantidadeDias, const QDate &aData);
    static QDate ProximoVencimento(TTiposVencimento aRegra, int aNumero, const QDate &aData);

    // The account search of a kind: only open accounts when aStatus, never
    // the exceptions; answers the chosen keys.
    static TMatrizInteiro PesquisarContas(TOrvikClientDataSet *aDataSet, TTipoConta aTipoConta,
                                          const TMatrizInteiro &aExcecoes, bool aStatus);

    // The JSON payment parameter the server takes (see RespostaPagamento).
    static QJsonObject CriarParametroJSonPagamento(const RespostaPagamento &aDados);

protected:
    TFinanceiro(const QString &aTabela, TTipoConta aTipoConta, int aChaveConta);

private:
    Dinheiro percentualDoValor(const Dinheiro &valor) const;

    TTipoConta getTipoConta;
    Dinheiro m_percentualJuros;
    Dinheiro m_percentualDesconto;
    Dinheiro m_percentualAcrescimos;
    Dinheiro m_percentualRetencao;
};

class TContaReceber final : public TFinanceiro
{
public:
    explicit TContaReceber(int aChaveConta);
    QString ClassName() const override { return QStringLiteral("TContaReceber"); }
};

class TContaPagar final : public TFinanceiro
{
public:
    explicit TContaPagar(int aChaveConta);
    QString ClassName() const override { return QStringLiteral("TContaPagar"); }
};

// The payment data of one payment in progress: the accounts paid together
// (payables and receivables), their totals and the payment lines entered.
// Percentages have four decimals; every amount is Dinheiro.
class TFinanceiro::NTDPagamento final
{
public:
    // The account the payment started from; not owned.
    explicit NTDPagamento(TFinanceiro *aFinanceiro);

    TMatrizInteiro contasPagar;
    TMatrizInteiro contasReceber;
    Dinheiro totalValor;
    Dinheiro totalJuros;
    Dinheiro totalJurosPercentual;
    Dinheiro totalMulta;
    Dinheiro totalMultaPercentual;
    Dinheiro totalOutros;
    Dinheiro totalOutrosPercentual;
    Dinheiro totalDesconto;
    Dinheiro totalDescontoPercentual;
    Dinheiro totalRetencaoImpostos;
    Dinheiro totalRetencaoImpostosPercentual;
    Dinheiro totalGeral;
    Dinheiro totalPago;
    Dinheiro diferenca;
    TFinanceiro *dadosConta = nullptr;
    int chavePagamento = 0;

    // A new payment line id (1, 2, 3...).
    int NovoPagamento();
    QMap<int, TResumoPagamento> &PagamentosEfetuados() { return FPagamentosEfetuados; }

    // Recomputes the totals from the server's totals of the accounts.
    // aApenasCarregar: the withholding's percentage follows the accounts'
    // withholding (the first computation); otherwise its amount follows the
    // percentage. With no value every percentage is 0.
    void CalcularTotais(bool aApenasCarregar);
    // Lets the user pick more open accounts of the kind into the payment.
    TMatrizInteiro InserirNaLista(TTipoConta aTipoConta);
    TMatrizInteiro ExcluirDaLista(TTipoConta aTipoConta, const TMatrizInteiro &aChaves);
    // Gives each payment line without one a new key of the payment table of
    // the account's kind (nothing is written).
    void ObterChavesPagamento();
    // The payment lines as the server takes them, in the dataset format:
    // CHAVE_PAGAMENTO, TIPO_PAGAMENTO, VALOR.
    QJsonArray LinhasPagamento() const;
    // Creates the payment lines on the server, each with a new key of the
    // payment table of the account's kind; answers the server's answer.
    bool CriarParcelasPagamento();

private:
    TMatrizInteiro &lista(TTipoConta aTipoConta) { return aTipoConta == tcContaPagar ? contasPagar : contasReceber; }

    int FIDPagamento = 0;
    QMap<int, TResumoPagamento> FPagamentosEfetuados;
};

// The small records of the financial area.
class TTiposPagamento final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, Descricao, Tipo, Modalidade, OperacaoBancaria, OperacaoBancariaEstorno, ContaBancaria };
    explicit TTiposPagamento(int aChaveTipoPagamento);
    QString ClassName() const override { return QStringLiteral("TTiposPagamento"); }
    static TMatrizInteiro PesquisarTiposPagamento(TOrvikClientDataSet *aDataSet);
};

class TCentroCusto final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, Descricao, Codigo, Tipo, Ativo };
    explicit TCentroCusto(int aChaveCentroCusto);
    QString ClassName() const override { return QStringLiteral("TCentroCusto"); }
    static TMatrizInteiro PesquisarCentroCusto(TOrvikClientDataSet *aDataSet);
};

class TRateioCentroCustoConta final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, CentroCusto, TipoConta, Conta, PercentualRateio };
    explicit TRateioCentroCustoConta(int aChaveRateio);
    QString ClassName() const override { return QStringLiteral("TRateioCentroCustoConta"); }
};

class TCondicoesPagamento final : public TTransacaoBanco
{
public:
    enum Campo { Chave = 0, Descricao, AVista, TipoPagamentoAVista, TipoCondicao };
    explicit TCondicoesPagamento(int aChaveCondicao);
    QString ClassName() const override { return QStringLiteral("TCondicoesPagamento"); }
    // The number of installments of the condition (1 for a cash one).
    int QtdParcelas() const;
};
