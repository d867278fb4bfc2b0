/*
 * Builds the districts registry entirely in its constructor, on top of the base form. The fields
 * are bound to their columns first, then the table is connected and the rights applied, and the
 * place lists are opened last, once the dataset they work on is connected.
 */
#include "tfrmcadastrobairros.h"
#include "ui_tfrmcadastrobairros.h"

#include "abrirformulario.h"
#include "cadastrosconstantes.h"
#include "listaslugares.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

TfrmCadastroBairros::TfrmCadastroBairros(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroBairrosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de bairros"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->cboPais, CadastrosIds::CampoPais);
    Vincular(ui->cboEstado, CadastrosIds::CampoEstado);
    Vincular(ui->cboCidade, CadastrosIds::CampoCidade);
    // The order of the combos matters: the numbers given to ligarCadastro below are positions in
    // this list, 0 for the country, 1 for the state and 2 for the city.
    auto *lugares =
        new ListasLugares(cdsCadastro, {ui->cboPais, ui->cboEstado, ui->cboCidade}, true, CadastrosIds::CampoSigla);
    lugares->ligarCadastro(ui->btnCadastrarPais, 0);
    lugares->ligarCadastro(ui->btnCadastrarEstado, 1);
    lugares->ligarCadastro(ui->btnCadastrarCidade, 2);
    DefinirPesquisa([this] { TPesquisa::PesquisarBairros(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Bairros.SQLCadastro"), {}, false, false, cdsCadastro);
    // As from its tile, also when another form's "+" opens it.
    const bool registro = PossuiPermissaoCadastros(QStringLiteral("LBAIRROS_CADASTRO"));
    // Adding has its own test, while changing and deleting share the plain registry right.
    AplicarPermissoes(PossuiPermissaoNovoLugar(QStringLiteral("LBAIRROS_CADASTRO")), registro, registro);
    lugares->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260}});
}

TfrmCadastroBairros::~TfrmCadastroBairros() = default;

void CadastroBairros()
{
    AbrirFormulario<TfrmCadastroBairros>();
}
