#pragma once

#include "dinheiro.h"
#include "untmetodosglobais.h"

#include <QColor>
#include <QDialog>

class ModeloConjuntoDados;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableView;
class TOrvikClientDataSet;

// The movements of the company's bank accounts in a period, by account and
// operation, with each row's balance before and after it, the period's
// totals, and the chosen account's balance and overdraft.
class TfrmMovimentacaoBancaria final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmMovimentacaoBancaria(QWidget *AOwner);

    // The key sent for the chosen accounts: 0 (all) when more than one is
    // chosen, else the only one, so "all" of a single account sends its key.
    static int ChaveEnviada(const TMatrizInteiro &chaves);
    // Balance plus overdraft, rounded to the money's decimals, halves to even.
    static Dinheiro TotalDisponivel(const Dinheiro &saldo, const Dinheiro &chequeEspecial, int casas);
    // Blue from zero up, red below.
    static QColor CorDoValor(double valor);
    // The kind of the accounts a movement settled: its own (1 receivable,
    // 2 payable), swapped for a reversal.
    static int TipoContaDaMovimentacao(int tipoMovimentacao, bool estorno);

    TOrvikClientDataSet *Dados() const { return cdsMovimentacoes; }
    void btnVisualizarClick();

private:
    void AtualizarConta();
    void mnuExibirContaMovimentacoesClick();
    QList<TParam> ParametrosMovimentacoes() const;

    TMatrizInteiro chavesContas;
    TMatrizInteiro chavesOperacoes;
    TMatrizInteiro ContaBancaria;
    TMatrizInteiro OperacaoBancaria;

    QDateEdit *dtpDataInicial = nullptr;
    QDateEdit *dtpDataFinal = nullptr;
    QComboBox *cbxContaBancaria = nullptr;
    QComboBox *cbxTipoOperacao = nullptr;
    QLabel *lblBanco = nullptr;
    QLabel *lblAgencia = nullptr;
    QLabel *lblContaCorrente = nullptr;
    QLabel *txtBanco = nullptr;
    QLabel *txtAgencia = nullptr;
    QLabel *txtContaCorrente = nullptr;
    QLabel *lblValorSaldo = nullptr;
    QLabel *lblValorChequeEspecial = nullptr;
    QLabel *lblValorTotal = nullptr;
    QLabel *lblValorTotalDebitos = nullptr;
    QLabel *lblValorTotalCreditos = nullptr;
    QLabel *lblValorSaldoTotal = nullptr;
    QTableView *grdMovimentacoesBancarias = nullptr;
    TOrvikClientDataSet *cdsContaBancaria = nullptr;
    TOrvikClientDataSet *cdsMovimentacoes = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
};

// The library entry: the viewer over the backdrop form.
void AbrirMovimentacaoBancaria();
