#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class SubListaRegistro;

// The sale of one travel package to one customer: the package's price,
// currency and trip dates copied when it is chosen, the supplementary items
// sold with it and the sale's receivables, kept in the financial module.
// A sale with receivables cannot be deleted.
class TfrmVendaPacotesViagem final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmVendaPacotesViagem(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmVendaPacotesViagem)

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    QWidget *montarDados();
    QWidget *montarFinanceiro();
    QWidget *montarSuplementos();

    bool comVenda() const;
    bool inserindo() const;
    bool emEdicao() const;
    // The key of the saved sale on screen; 0 while none is.
    int chaveVenda() const;

    void aoMudarVenda();
    void mostrarTotais();
    void mostrarDetalhesItem();

    void escolherCliente();
    void escolherPacote();
    void adicionarConta();
    void alterarConta();
    void excluirConta();
    void adicionarItens();

    QDateEdit *dtpDataVenda = nullptr;
    QDateEdit *dtpDataInicio = nullptr;
    QDateEdit *dtpDataFim = nullptr;
    QTabWidget *pgcVenda = nullptr;
    SubListaRegistro *m_financeiro = nullptr;
    SubListaRegistro *m_itens = nullptr;
    QLabel *lblTotalAbatido = nullptr;
    QLabel *lblTotalPago = nullptr;
    QPlainTextEdit *mmoDetalhesItem = nullptr;
    QPushButton *btnAdicionarConta = nullptr;
    QPushButton *btnAlterarConta = nullptr;
    QPushButton *btnExcluirConta = nullptr;
    QPushButton *btnAdicionarItem = nullptr;
    QPushButton *btnAlterarItem = nullptr;
    QPushButton *btnExcluirItem = nullptr;
    bool m_permissaoNovaConta = false;
    bool m_permissaoAlterarConta = false;
    bool m_permissaoExcluirConta = false;
};

// The library entry.
void VendaPacotes(std::int32_t AChaveRegistro, bool ANovoRegistro);
