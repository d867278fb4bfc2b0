/*
 * Two registries that bind no editors of their own beyond TfrmCadastroPadrao: each constructor
 * sets the title, the search by description and the table, and leaves the rest to the base. The
 * two free functions open the forms, GradeProdutos on a key given by the caller.
 */
#include "tfrmcadastrossimples.h"

#include "uobjestoque.h"

#include "abrirformulario.h"
#include "uobjconexaobanco.h"

#include <QPushButton>

TfrmCadastroMarcas::TfrmCadastroMarcas(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Cadastro de Marcas"));
    DefinirPesquisa([this] { PesquisarPorDescricao(cdsCadastro, QStringLiteral("TBD_Marcas.SQLPesquisa")); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Marcas.SQLCadastro"), {}, false, false, cdsCadastro);
}

TfrmCadastroGradeProdutos::TfrmCadastroGradeProdutos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Grade de Produtos"));
    DefinirPesquisa([this] { PesquisarPorDescricao(cdsCadastro, QStringLiteral("TBD_GradeProdutos.SQLPesquisa")); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_GradeProdutos.SQLCadastro"), {}, false, false, cdsCadastro);
}

void CadastroMarcas()
{
    AbrirFormulario<TfrmCadastroMarcas>(0, false);
}

void GradeProdutos(std::int32_t AChaveGradeProdutos)
{
    // A key of 0 equals the constructor's default and opens the form just as CadastroMarcas opens
    // its own.
    AbrirFormulario<TfrmCadastroGradeProdutos>(int(AChaveGradeProdutos), false);
}
