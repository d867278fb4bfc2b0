#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroGruposProdutosCorpo;
}

// The tree of product groups; a group without a parent is a first-level
// one.
class TfrmCadastroGruposProdutos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroGruposProdutos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroGruposProdutos)
    ~TfrmCadastroGruposProdutos() override;

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::unique_ptr<Ui::TfrmCadastroGruposProdutosCorpo> ui;
    ListaConsulta *m_grupos = nullptr;
};

// The library entry.
void CadastroGruposProdutos();
