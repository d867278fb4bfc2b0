#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

class QAction;
class QDateEdit;
class QLabel;
class QTimeEdit;
class SubListaRegistro;

// The receipt of goods from a supplier: its invoice's number, model and
// series, the items, a discount on the whole receipt, the payment condition
// and finalizing. Every amount is the server's; finalizing is one request
// that posts the payables, moves the goods into stock and closes the
// receipt, so a receipt is posted once or not at all.
class TFrmRecebimentoProdutos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TFrmRecebimentoProdutos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TFrmRecebimentoProdutos)

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void btnNovoClick() override;
    void btnGravarClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *montarCabecalho();
    QWidget *montarItens();
    QWidget *montarRodape();
    void montarMenu();

    bool comRecebimento() const;
    bool inserindo() const;
    bool editando() const;
    bool finalizado() const;
    int chaveRecebimento() const;

    void aoMudarRecebimento();
    void relerRecebimento();
    void mostrarTotais();
    void habilitarMenu();

    void escolherFornecedor();
    void limparFornecedor();
    void abrirItem(bool novo);
    void excluirItem();
    void aplicarDesconto();
    void condicaoPagamento();
    void finalizar();
    void importarXML();

    QLineEdit *edtCodFornecedor = nullptr;
    QPushButton *btnFornecedor = nullptr;
    QDateEdit *dtpData = nullptr;
    QTimeEdit *dtpHora = nullptr;
    QPushButton *btnInserirItem = nullptr;
    QPushButton *btnEditarItem = nullptr;
    QPushButton *btnXML = nullptr;
    SubListaRegistro *m_itens = nullptr;
    QLineEdit *edtCondicaoPagamento = nullptr;
    QPushButton *btnCondicaoPagamento = nullptr;
    QPushButton *btnFinalizar = nullptr;
    QLabel *lblSubtotal = nullptr;
    QLabel *lblDescontoItens = nullptr;
    QLabel *lblDesconto = nullptr;
    QLabel *lblValorTotal = nullptr;

    QAction *mnuVisualizarLancamento = nullptr;
    QAction *mnuDescontoRecebimento = nullptr;
    QAction *mnuExcluirItem = nullptr;
    QAction *mnuCadastroProduto = nullptr;
    QAction *mnuGradeItem = nullptr;
};

// The library entry.
void RecebimentoProdutos();
