#pragma once

#include "tfrmcadastropadrao.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// One row of a sales return: the product (by its barcode or picked from the
// products), the unit price it was sold for, the quantity and unit; the
// total is price times quantity. Its goods go back to the default
// sub-stock.
class TfrmItemDevolucaoVenda final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // `item` 0 opens on a new row of the return.
    TfrmItemDevolucaoVenda(QWidget *AOwner, int devolucao, int item);

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;

private:
    void localizarPorCodigo();
    void escolherProduto();
    void calcularTotal();

    int m_devolucao = 0;
    QLineEdit *edtCodigoProduto = nullptr;
    QPushButton *btnProduto = nullptr;
    QPushButton *btnCadastroProduto = nullptr;
    QLineEdit *edtValorUnitario = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QComboBox *cboUnidade = nullptr;
    QLineEdit *edtValorTotal = nullptr;
};
