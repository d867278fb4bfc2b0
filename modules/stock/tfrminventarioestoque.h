#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;
class SubListaRegistro;
class TConsulta;

namespace Ui {
class TfrmInventarioEstoqueCorpo;
}

// The inventories of a stock: a user starts one, counts its products one by
// one (a scanned barcode counts one unit in the default sub-stock at once;
// a product searched for is counted in the quantity typed) and finishes it,
// after which the server has set the stock to the counts. A finished
// inventory is neither changed nor counted again.
class TfrmInventarioEstoque final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmInventarioEstoque(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmInventarioEstoque)
    ~TfrmInventarioEstoque() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool aberto() const;
    int estoque() const;
    int subestoquePadrao() const;
    void lerSubestoques();
    void definirSubestoque(int chave);
    int subestoqueEscolhido() const;
    void codigoDigitado();
    void pesquisarProduto();
    void contarProduto();
    void finalizarInventario();

    std::unique_ptr<Ui::TfrmInventarioEstoqueCorpo> ui;
    SubListaRegistro *m_contados = nullptr;
    std::unique_ptr<TConsulta> m_subestoques;
    // The stock whose sub-stocks the box holds.
    int m_estoqueDosSubestoques = -1;
    // The product on the counting line; 0 when none.
    int m_produto = 0;
};

// The library entry.
void InventariarEstoque();
