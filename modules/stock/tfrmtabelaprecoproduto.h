#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

namespace Ui {
class TfrmTabelaPrecoProdutoCorpo;
}

// How one product is priced in one price table: the kind and amount of
// profit and of discount, the purchase, cost and manual sale values. The
// server computes the sale price from them. The form edits exactly the
// record it was opened on and closes when it is saved.
class TfrmTabelaPrecoProduto final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmTabelaPrecoProduto(QWidget *AOwner, int aChaveTabelaPrecoProduto);
    template <typename... Outros>
    explicit TfrmTabelaPrecoProduto(QWidget *, Outros...) = delete;
    ~TfrmTabelaPrecoProduto() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void btnGravarClick() override;
    void btnCancelarClick() override;

private:
    void mostrarValorManual();

    std::unique_ptr<Ui::TfrmTabelaPrecoProdutoCorpo> ui;
};

// The library entry.
void TabelaPrecoProduto(std::int32_t AChaveTabelaPrecoProduto);
