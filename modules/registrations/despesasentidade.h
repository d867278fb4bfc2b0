#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QTableView;
class TOrvikClientDataSet;

// The expenses panel of an employee or self-employed worker in the people
// form: the person's payables due in a period (only the open ones when
// asked), their totals paid and open, rows coloured by status, and the
// financial actions on them: post an expense, verify the commission, open
// an account, undo a posting, print a commission closing and post the
// salary over the commission rows selected. The financial module's entries
// that are missing leave their actions off.
class DespesasEntidade final : public QObject
{
    Q_OBJECT

public:
    struct Controles
    {
        QDateEdit *dtpDespesasDe = nullptr;
        QDateEdit *dtpDespesasAte = nullptr;
        QCheckBox *chkSomenteAbertas = nullptr;
        QTableView *grdDespesas = nullptr;
        QLineEdit *edtTotalPago = nullptr;
        QLineEdit *edtTotalEmAberto = nullptr;
        QAbstractButton *btnLancarDespesas = nullptr;
        QAbstractButton *btnVerificarComissao = nullptr;
        QAbstractButton *btnImprimirComissao = nullptr;
        QAction *mnuAbrirConta = nullptr;
        QAction *mnuDesfazerLancamento = nullptr;
        QAction *mnuLancarSalarioSobreComissao = nullptr;
    };

    // `pessoa` answers the person's key (0 for none), `nome` its name and
    // `cargo` the key of its job position.
    DespesasEntidade(QObject *dono, const Controles &controles, std::function<int()> pessoa,
                     std::function<QString()> nome, std::function<int()> cargo);
    ~DespesasEntidade() override;

    // Reads the expenses of the period again from the server.
    void Recarregar();
    // Both dates of the period become the day.
    void DefinirPeriodo(const QDate &dia);
    // The commission actions follow the permission to verify commissions.
    void HabilitarComissao(bool permitido);

    double TotalPago() const { return m_totalPago; }
    double TotalEmAberto() const { return m_totalEmAberto; }
    TOrvikClientDataSet *Dados() const { return m_dados; }

    void btnLancarDespesasClick();
    void btnVerificarComissaoClick();
    void btnImprimirComissaoClick();
    void mnuAbrirContaClick();
    void mnuDesfazerLancamentoClick();
    void mnuLancarSalarioSobreComissaoClick();

private:
    void Totalizar();
    void AoMoverLinha();
    bool LinhaDeComissao() const;

    Controles ui;
    std::function<int()> m_pessoa;
    std::function<QString()> m_nome;
    std::function<int()> m_cargo;
    TOrvikClientDataSet *m_dados = nullptr;
    double m_totalPago = 0;
    double m_totalEmAberto = 0;
    bool m_comissaoPermitida = false;
    bool m_verificarDisponivel = false;
};
