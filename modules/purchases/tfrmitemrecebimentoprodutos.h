#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

class QComboBox;
class ListaConsulta;

// One item of a goods receipt: the product (by barcode, by search or from
// its registry), unit price, quantity, unit and the item's discount, with
// the total and the discount percentage shown as they are typed. The
// server keeps the amounts again, in cents, once the item is saved.
class TfrmItemRecebimentoProdutos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmItemRecebimentoProdutos(QWidget *AOwner, int AChaveRecebimento, int AChaveItem);
    ORVIK_ARGUMENTOS_EXATOS(TfrmItemRecebimentoProdutos)

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool editando() const;
    void localizarPorCodigoBarras();
    void pesquisarProduto();
    void escolherProduto(int produto);
    void calcularTotais();

    int m_chaveRecebimento = 0;
    QLineEdit *edtCodigoProduto = nullptr;
    QLineEdit *edtValorUnitario = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QComboBox *cboUnidade = nullptr;
    QLineEdit *edtDesconto = nullptr;
    QLineEdit *edtPercDesconto = nullptr;
    QLineEdit *edtDescontoRecebimento = nullptr;
    QLineEdit *edtValorTotal = nullptr;
    ListaConsulta *m_unidades = nullptr;
};
