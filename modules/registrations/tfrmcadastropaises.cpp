/*
 * Registry form for countries, built on the common registry form: the constructor adds a body with
 * one extra edit, binds it to the BACEN code, connects the dataset to its server query and sets
 * permissions and grid columns. Loading, editing and saving are left to the base class, and
 * CadastroPaises opens the form.
 */
#include "tfrmcadastropaises.h"
#include "ui_tfrmcadastropaises.h"

#include "abrirformulario.h"
#include "permissoescadastros.h"

#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

TfrmCadastroPaises::TfrmCadastroPaises(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroPaisesCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de países"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtCodigoBACEN, QStringLiteral("TCODIGOBACEN"));
    Cadastro().ConectarTabela(QStringLiteral("TBD_Paises.SQLCadastro"), {}, false, false, cdsCadastro);
    // As from its tile, also when another form's "+" opens it.
    const bool registro = PossuiPermissaoCadastros(QStringLiteral("LPAISES_CADASTRO"));
    // The right to add comes from a separate check, so it can differ from the other two rights,
    // which share one flag.
    AplicarPermissoes(PossuiPermissaoNovoLugar(QStringLiteral("LPAISES_CADASTRO")), registro, registro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {QStringLiteral("TCODIGOBACEN"), QStringLiteral("Código BACEN"), 0}});
}

TfrmCadastroPaises::~TfrmCadastroPaises() = default;

void CadastroPaises()
{
    AbrirFormulario<TfrmCadastroPaises>();
}
