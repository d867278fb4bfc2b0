#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroSubestoqueCorpo;
}

// The tree of sub-stocks of one stock: opened from a stock, it shows and
// makes that stock's sub-stocks only. A sub-stock without a parent is a
// first-level one.
class TfrmCadastroSubestoque final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // AChaveEstoque 0: every stock's sub-stocks, the stock chosen on each.
    TfrmCadastroSubestoque(QWidget *AOwner, int AChaveEstoque, int AChaveSubEstoque);
    template <typename... Outros>
    explicit TfrmCadastroSubestoque(QWidget *, Outros...) = delete;
    ~TfrmCadastroSubestoque() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cadastrarUnidade();

    std::unique_ptr<Ui::TfrmCadastroSubestoqueCorpo> ui;
    int FChaveEstoque = 0;
    ListaConsulta *m_unidades = nullptr;
};
