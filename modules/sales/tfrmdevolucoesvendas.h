#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class SubListaRegistro;

// "Devolução de venda": the goods a customer brings back, each at the price
// it was sold for. Finalizing it on the server puts the goods back into
// stock and turns its total into the customer's credit; it then prints on
// the receipt printer and is changed no more.
class TFrmDevolucoesVendas final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TFrmDevolucoesVendas(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TFrmDevolucoesVendas)

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void btnNovoClick() override;
    void btnGravarClick() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool comDevolucao() const;
    bool emEdicao() const;
    bool finalizada() const;
    int chaveDevolucao() const;
    void aoMudarDevolucao();
    void reler();
    void escolherCliente();
    void limparCliente();
    void abrirItem(int item);
    void excluirItem();
    void finalizar();
    void imprimir();

    QLineEdit *edtCodCliente = nullptr;
    QPushButton *btnCliente = nullptr;
    QPushButton *btnCadastroCliente = nullptr;
    QDateEdit *dtpData = nullptr;
    QTimeEdit *dtpHora = nullptr;
    QPushButton *btnInserirItem = nullptr;
    QPushButton *btnEditarItem = nullptr;
    QPushButton *btnFinalizar = nullptr;
    QPushButton *btnImprimir = nullptr;
    QLabel *lblValorTotal = nullptr;
    QAction *mnuExcluirItem = nullptr;
    SubListaRegistro *m_itens = nullptr;
};

// The library entry.
void DevolucoesVenda();
