#pragma once

#include "untmetodosglobais.h"

#include <QDialog>

class ModeloConjuntoDados;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TOrvikClientDataSet;

// The card entries of receivables and payables: posted to their bank
// accounts or reversed, a row's account shown, and a company card's entries
// gathered into its invoice, a new payable.
class TfrmPagamentosCartao final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPagamentosCartao(QWidget *AOwner);

    TOrvikClientDataSet *Dados() const { return cdsPagamentosCartao; }

private:
    void Atualizar();
    // Rows chosen in the grid, in the order they were chosen.
    QList<int> LinhasSelecionadas() const;
    QVariant Valor(int linha, const QString &campo) const;
    int TipoEscolhido() const;
    void btnEfetivarClick();
    void btnEstornarClick();
    void btnVisualizarContaClick();
    void btnMontarFaturaClick();
    // Runs `acao`, then reloads the list whatever happened.
    void AtualizarDepois(const std::function<void()> &acao);

    TMatrizInteiro contasBancarias;
    TMatrizInteiro operacoes;
    bool PodeConsultar = false;

    QRadioButton *rdbReceber = nullptr;
    QRadioButton *rdbPagar = nullptr;
    QCheckBox *chkFiltrarData = nullptr;
    QRadioButton *rdbDataVencimento = nullptr;
    QRadioButton *rdbDataDeposito = nullptr;
    QRadioButton *rdbDataLancamento = nullptr;
    QDateEdit *dtpDatainicial = nullptr;
    QDateEdit *dtpDataFinal = nullptr;
    QComboBox *cbxContaBancaria = nullptr;
    QComboBox *cbxOperacao = nullptr;
    QCheckBox *chkSomenteLancamentosNaoEfetivados = nullptr;
    QCheckBox *chkSomenteCredito = nullptr;
    QPushButton *btnMontarFatura = nullptr;
    QTableView *grdPagamentosCartao = nullptr;
    TOrvikClientDataSet *cdsPagamentosCartao = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
};

// The library entry: the card entries control over the backdrop form.
void AbrirPagamentosCartao();
