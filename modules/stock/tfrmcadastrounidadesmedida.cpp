/*
 * Edits units of measure, adding boxes for the abbreviation and the number of decimals to the base
 * form. The constructor does the whole set-up: it places the body, binds the boxes, gives the base
 * its search and opens the dataset before defining the grid's columns.
 */
#include "tfrmcadastrounidadesmedida.h"
#include "ui_tfrmcadastrounidadesmedida.h"

#include "uobjestoque.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "uobjconexaobanco.h"

#include <QPushButton>

TfrmCadastroUnidadesMedida::TfrmCadastroUnidadesMedida(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroUnidadesMedidaCorpo>())
{
    setWindowTitle(QStringLiteral("Unidades de medida"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtUnidade, QStringLiteral("TUNIDADE"));
    Vincular(ui->edtCasasDecimais, QStringLiteral("NQTD_CASAS_DECIMAIS"));
    // The column holds a count of decimals, so the box takes whole numbers.
    FiltroNumeros::instalar(ui->edtCasasDecimais, FiltroNumeros::Tipo::Inteiro);
    // The search gets the form's own dataset, the one the boxes are bound to.
    DefinirPesquisa([this] { TUnidadesMedida::PesquisarUnidadesMedida(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_UnidadesMedida.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TUNIDADE"), QStringLiteral("Unidade"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {QStringLiteral("NQTD_CASAS_DECIMAIS"), QStringLiteral("Qtd. casas decimais"), 0}});
}

// The Ui type is complete here, as the unique_ptr needs in order to delete it.
TfrmCadastroUnidadesMedida::~TfrmCadastroUnidadesMedida() = default;

void CadastroUnidadesMedida()
{
    // Opens with no given record and without starting a new one.
    AbrirFormulario<TfrmCadastroUnidadesMedida>(0, false);
}
