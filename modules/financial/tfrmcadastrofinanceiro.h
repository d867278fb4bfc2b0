#pragma once

#include "unttiposfinanceiro.h"

#include <cstdint>
#include <functional>

#include <QDialog>

#include <memory>

class ListaConsulta;
class ModeloConjuntoDados;
class QLineEdit;
class QMenu;
class TConsulta;
class TField;
class TOrvikClientDataSet;
class VinculoEditores;

namespace Ui {
class TfrmCadastroFinanceiro;
}

// One account receivable or payable at a time: its values and dates, its
// person, payment condition, payment type, bank account and group; a new
// account of two or more installments is split by the installments form.
// Every enabled, read-only and visible state follows the dataset's state,
// the account's status and the user's permissions (AtualizarTela).
class TfrmCadastroFinanceiro : public QDialog
{
    Q_OBJECT

public:
    ~TfrmCadastroFinanceiro() override;

    // Opened by a posting entry: a save closes the form, a cancel clears
    // the flag and closes it.
    bool FAcessoExterno = false;
    // The key of the account saved last; for a split account, the first
    // installment's.
    int FChaveContaGravada = 0;
    // The installments are already defined: saving never splits.
    bool FParcelasJaDefinidas = false;

    TTipoConta tipo() const { return m_tipo; }
    TOrvikClientDataSet *DataSet() const { return cdsFinanceiro; }
    // Shows the account of that key; false when there is none.
    bool AbrirConta(int chave);
    // A new account started for a posting entry: the form's own new-account
    // defaults, then the fields given (in order, so that a payment condition
    // fills what it fills first), the competence date (when valid) and the
    // due date shown and stored; the value is locked unless aValorEditavel.
    void NovaContaExterna(const QList<QPair<QString, QVariant>> &aCampos, const QDate &aCompetencia,
                          const QDate &aVencimento, bool aValorEditavel);
    void AtualizarTela();

    // Closing is refused while an account is inserted or edited.
    void done(int r) override;

protected:
    TfrmCadastroFinanceiro(QWidget *AOwner, TTipoConta ATipo, const QString &ATitulo);
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    QMenu *mnuMenuContas = nullptr;

private:
    bool editando() const;
    bool temConta() const;
    void executar(const std::function<void()> &acao);
    void reabrir(int chave);
    void formatarValores();
    void CalcularTotal();
    void campoAlterado(TField *campo);
    void condicaoMudou();
    void abrirTiposCobranca();
    int linhaPadraoCondicao(int condicao) const;
    void abrirCentroCusto();

    void btnNovaContaClick();
    void btnAlterarClick();
    void btnCancelarClick();
    void btnGravarClick();
    void gravarConta();
    void btnExcluirClick();
    void btnPagarClick();
    void btnDesfazerPagamentoClick();
    void btnPesquisaContaClick();
    void btnLocalizarClick();
    void btnEscolherEntidadeClick();
    void exigirObservacaoDoGrupo();
    void mnuAlterarDataCompetenciaClick();
    void mnuContasAgrupadasClick();
    void mnuRateioCentroCustoClick();
    void mnuAuditoriaClick();

    std::unique_ptr<Ui::TfrmCadastroFinanceiro> ui;
    TTipoConta m_tipo;
    TOrvikClientDataSet *cdsFinanceiro = nullptr;
    TOrvikClientDataSet *cdsCentroCusto = nullptr;
    std::unique_ptr<TConsulta> ConexaoFinanceiro;
    VinculoEditores *m_vinculo = nullptr;
    ModeloConjuntoDados *m_modeloCentroCusto = nullptr;
    ListaConsulta *m_grupos = nullptr;
    ListaConsulta *m_tiposCobranca = nullptr;
    ListaConsulta *m_contasBancarias = nullptr;
    ListaConsulta *m_condicoes = nullptr;
    bool m_permAlterar = false;
    bool m_permExcluir = false;
    bool m_permQuitar = false;
    bool m_permDesfazer = false;
    bool m_permNova = false;
    bool m_permVencimento = false;
    bool m_reagindo = false;
    bool m_valorBloqueado = false;
};

class TfrmContasReceber final : public TfrmCadastroFinanceiro
{
    Q_OBJECT

public:
    explicit TfrmContasReceber(QWidget *AOwner);
};

class TfrmContasPagar final : public TfrmCadastroFinanceiro
{
    Q_OBJECT

public:
    explicit TfrmContasPagar(QWidget *AOwner);
};

// The form of the kind (payables for any kind but receivables).
std::unique_ptr<TfrmCadastroFinanceiro> FormularioContas(TTipoConta ATipo, QWidget *AOwner);

// The library's entries: the form of the kind on no account, or on one.
void AbrirContasReceber();
void AbrirContasPagar();
void AbrirConta(TTipoConta ATipoConta, std::int32_t AChaveConta);
