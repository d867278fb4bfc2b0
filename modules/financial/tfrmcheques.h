#pragma once

#include "tfrmcadastropadrao.h"

#include "conjuntodados.h"

#include <array>

class ListaConsulta;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The company's own cheques ("Emitidos") or the ones it received
// ("Rcebidos"): their data, and their deposit, discount and return at the
// bank.
class TfrmCheques final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // Kind 1 shows the issued cheques, any other the received ones.
    TfrmCheques(QWidget *AOwner, int localizarCheque, bool anovoCheque, int tipoNovoCheque);

    // Which of "Depositar", "Descontar" and "Devolver" a cheque of this
    // status allows.
    static std::array<bool, 3> AcoesDoStatus(int status);

    // Paying mode (opened for a new cheque of a payment): set until a cheque
    // is saved; Cancelar tells the caller the form closed without one.
    bool PagandoConta = false;
    bool Cancelar = false;
    // The cheque saved in paying mode, as entered: it is written later,
    // with the settlement of its payment.
    const ConjuntoDados &DadosCheque() const { return m_dadosCheque; }

    // Closing in paying mode gives the cheque up.
    void done(int r) override;

protected:
    void ControlarEdicao() override;
    void btnGravarClick() override;

private:
    void Reabrir();
    void Acao(int acao);
    bool Emitidos() const;
    // Paying mode's save: the cheque handed back, the form closed.
    void EntregarCheque();

    bool NovoCheque = false;
    QRadioButton *rdbEmitidos = nullptr;
    QRadioButton *rdbRecebidos = nullptr;
    QGroupBox *grpTipo = nullptr;
    QWidget *pnlAcoes = nullptr;
    QLineEdit *edtValorCheque = nullptr;
    QLineEdit *edtStatus = nullptr;
    QLineEdit *edtContaCorrenteCheque = nullptr;
    QLineEdit *edtAgenciaCheque = nullptr;
    QDateEdit *dtpDataPrevistaDeposito = nullptr;
    QDateTimeEdit *dtpDataHoraDeposito = nullptr;
    QLineEdit *edtDataDevolucao = nullptr;
    QLabel *lblContaBancariaDeposito = nullptr;
    QLabel *lblDataHoraDeposito = nullptr;
    QLabel *lblDataDevolucao = nullptr;
    QComboBox *cbxBancoCheque = nullptr;
    QComboBox *cbxContaBancariaDeposito = nullptr;
    ListaConsulta *m_bancos = nullptr;
    ListaConsulta *m_contas = nullptr;
    std::array<QPushButton *, 3> m_acoes{};
    ConjuntoDados m_dadosCheque;
};

// The library entry: the own cheques.
void AbrirCheques();
