/*
 * Builds the states form on top of the shared registry form: its own body goes into the base's
 * panel, the abbreviation and the country are bound to the dataset, and the table is then
 * connected. The country list is prepared before that and opened near the end, once the
 * permissions are applied. On each post the abbreviation is rewritten in upper case.
 */
#include "tfrmcadastroestados.h"
#include "ui_tfrmcadastroestados.h"

#include "abrirformulario.h"
#include "cadastrosconstantes.h"
#include "listaslugares.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

TfrmCadastroEstados::TfrmCadastroEstados(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroEstadosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de estados"));
    // The panel owns the body and the widgets in it; ui only holds pointers to them, which are
    // valid from setupUi on, so the bindings must come after it.
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtSigla, CadastrosIds::CampoSigla);
    Vincular(ui->cboPais, CadastrosIds::CampoPais);
    auto *lugares = new ListasLugares(cdsCadastro, {ui->cboPais}, false);
    lugares->ligarCadastro(ui->btnCadastrarPais, 0);
    Cadastro().ConectarTabela(QStringLiteral("TBD_Estados.SQLCadastro"), {}, false, false, cdsCadastro);
    // As from its tile, also when another form's "+" opens it.
    const bool registro = PossuiPermissaoCadastros(QStringLiteral("LESTADOS_CADASTRO"));
    AplicarPermissoes(PossuiPermissaoNovoLugar(QStringLiteral("LESTADOS_CADASTRO")), registro, registro);
    lugares->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {CadastrosIds::CampoSigla, QStringLiteral("Sigla"), 0}});
}

TfrmCadastroEstados::~TfrmCadastroEstados() = default;

void TfrmCadastroEstados::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Runs after the base's own step, so "sp" typed by the user is posted as "SP".
    TField *sigla = cdsCadastro->FieldByName(CadastrosIds::CampoSigla);
    sigla->SetAsString(sigla->AsString().toUpper());
}

void CadastroEstados()
{
    AbrirFormulario<TfrmCadastroEstados>();
}
