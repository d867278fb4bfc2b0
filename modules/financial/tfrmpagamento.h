#pragma once

#include "dinheiro.h"
#include "uobjfinanceiro.h"

#include <QDialog>
#include <QList>

#include <memory>

class ModeloConjuntoDados;
class QComboBox;
class QLineEdit;
class QTableView;
class TOrvikClientDataSet;

namespace Ui {
class TfrmPagamento;
}

// Settles an account, alone or with other payables and receivables in one
// group, by one or more payment lines (a type and an amount each), with
// other charges and tax withholding as percentages; a difference left may
// be renegotiated into a new account. Nothing is written until the
// settlement is confirmed: the lines, their cheques and card entries and the
// settlement of every account of the group then go to the server at once.
class TfrmPagamento final : public QDialog
{
    Q_OBJECT

public:
    // aQuitarDireto: pays the whole open value with the account's own
    // payment type at once, without showing the form; the caller then
    // re-reads the account.
    TfrmPagamento(QWidget *aOwner, TFinanceiro *aFinanceiro, bool aQuitarDireto);
    ~TfrmPagamento() override;

    TFinanceiro::NTDPagamento &Pagamento() { return *m_pagamento; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Linha
    {
        int id = 0;
        QWidget *painel = nullptr;
        QComboBox *tipo = nullptr;
        QLineEdit *valor = nullptr;
    };

    void executar(const std::function<void()> &acao);
    TTipoConta tipoConta() const;
    TTipoConta tipoDaAba() const;
    void carregarLista(TTipoConta aTipo, bool aNovasLinhas);
    Linha &adicionarLinha(int aTipoPagamento, const Dinheiro &aValor);
    void sairDoTipo(Linha &linha);
    void sairDoValor(Linha &linha);
    void sairDeOutros(bool aPercentual);
    void sairDaRetencao(bool aPercentual);
    void calcularTotais();
    void adicionarConta();
    void excluirConta();
    void abrirContaDaGrade(TTipoConta aTipo);
    void excluirLinha();
    // Runs the settlement; true when the server settled the group.
    bool efetuarPagamento(bool aRenegociar);
    void renegociar();
    int contaBancariaDoGrupo(TTipoConta aTipo);

    std::unique_ptr<Ui::TfrmPagamento> ui;
    TFinanceiro *DadosConta = nullptr;
    std::unique_ptr<TFinanceiro::NTDPagamento> m_pagamento;
    bool FQuitarDireto = false;
    bool FCarregando = true;
    std::unique_ptr<TOrvikClientDataSet> m_listas[2];
    ModeloConjuntoDados *m_modelos[2] = {};
    QList<Linha> m_linhas;
    // The line marked for removal (its id; 0: none).
    int PainelExcluir = 0;
    QList<QPair<int, QString>> m_tiposPagamento;
};

// The account form's "Pagar": settles the account of that kind and key.
void PagarConta(QWidget *aOwner, TTipoConta aTipo, int aChaveConta);
// Settles the account at once with its own payment type and full value;
// true when it is settled or renegotiated afterwards.
bool QuitarContaDireto(TTipoConta aTipo, int aChaveConta);
