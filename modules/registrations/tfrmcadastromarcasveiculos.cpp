/*
 * Sets up the vehicle brands form, which adds a body, a search and its permissions to the shared
 * registry form and leaves the editing and saving to it.
 */
#include "tfrmcadastromarcasveiculos.h"
#include "ui_tfrmcadastromarcasveiculos.h"

#include "abrirformulario.h"
#include "cadastrosconstantes.h"
#include "permissoescadastros.h"

#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"

#include <QPushButton>

TfrmCadastroMarcasVeiculos::TfrmCadastroMarcasVeiculos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroMarcasVeiculosCorpo>())
{
    setWindowTitle(QStringLiteral("Marcas de Veículos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    DefinirPesquisa([this] { TPesquisa::PesquisarMarcasVeiculos(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_MarcasVeiculos.SQLCadastro"), {}, false, false, cdsCadastro);
    // New, change and delete, in this order, each have a right of their own here, unlike the
    // registries where one right covers several of them.
    AplicarPermissoes(PossuiPermissaoCadastros(CadastrosIds::MarcasCadastrar),
                      PossuiPermissaoCadastros(CadastrosIds::MarcasAlterar),
                      PossuiPermissaoCadastros(CadastrosIds::MarcasExcluir));
}

TfrmCadastroMarcasVeiculos::~TfrmCadastroMarcasVeiculos() = default;

void CadastroMarcasVeiculos(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    // The key and the new-record flag go straight through to the form's constructor.
    AbrirFormulario<TfrmCadastroMarcasVeiculos>(AChaveRegistro, ANovoRegistro);
}
