/*
 * Builds the registry window for labour-code articles on the common registry form, adding only its
 * own editor, table, grid columns and permission.
 */
#include "tfrmcadastroartigosclt.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastroartigosclt.h"

#include "abrirformulario.h"
#include "permissoesfuncionarios.h"
#include "uobjconexaobanco.h"

TfrmCadastroArtigosCLT::TfrmCadastroArtigosCLT(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroArtigosCLTCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastros de artigos da CLT"));
    // The designed body is placed inside the base form's panel, so the base keeps its own buttons
    // and grid.
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->memDescricaoArtigo, QStringLiteral("TDESCRICAO_ARTIGO"));
    Cadastro().ConectarTabela(QStringLiteral("TBD_ArtigosCLT.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 400}});
    // The same permission is passed in all three places, whereas the positions registry passes
    // three different ones.
    AplicarPermissoesFuncionarios(this, "LART_CLT_CADASTRAR", "LART_CLT_CADASTRAR", "LART_CLT_CADASTRAR");
}

TfrmCadastroArtigosCLT::~TfrmCadastroArtigosCLT() = default;

void CadastroArtigosCLT()
{
    AbrirFormulario<TfrmCadastroArtigosCLT>();
}
