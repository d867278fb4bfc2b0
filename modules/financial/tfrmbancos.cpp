/*
 * Builds the bank registry by placing its own body widget inside the panel of the common registry
 * form. The constructor binds the code editor, sets the search, connects the dataset to its query
 * and lays out the grid columns.
 */
#include "tfrmbancos.h"
#include "ui_tfrmbancos.h"

#include "uobjbancos.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"

#include <QPushButton>

TfrmBancos::TfrmBancos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmBancosCorpo>())
{
    setWindowTitle(QStringLiteral("Bancos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtCodigoBanco, QStringLiteral("TCODIGOBANCO"));
    DefinirPesquisa([this] { TBancos::PesquisarBanco(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Bancos.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TCODIGOBANCO"), QStringLiteral("Código do banco"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Nome do banco"), 260}});
}

// Defined here, where the generated Ui class is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
TfrmBancos::~TfrmBancos() = default;

void AbrirBancos()
{
    AbrirFormulario<TfrmBancos>();
}
