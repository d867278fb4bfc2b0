/*
 * Registers stocks on top of TfrmCadastroPadrao, which supplies the dataset cdsCadastro and the
 * editing cycle. The constructor places the form body, binds its editors to fields and connects
 * the table; the overridden hooks then fill defaults on insert and switch the sub-stock button.
 * CadastroEstoques opens the form with key 0 and no new record.
 */
#include "tfrmcadastroestoques.h"
#include "ui_tfrmcadastroestoques.h"

#include "estoqueconstantes.h"
#include "tfrmcadastrosubestoque.h"
#include "uobjestoque.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

TfrmCadastroEstoques::TfrmCadastroEstoques(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroEstoquesCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de Estoques"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // Both end constants are included. The code travels as item data beside its text, so each
    // value in the range must be a valid index into DescricaoTipoEstoque.
    for (int tipo = teProprioNaEmpresa; tipo <= teTerceirosNaEmpresa; ++tipo)
        ui->cboTipoEstoque->addItem(QString::fromUtf8(DescricaoTipoEstoque[tipo]), tipo);
    Vincular(ui->cboTipoEstoque, QStringLiteral("NTIPO_ESTOQUE"));
    Vincular(ui->chkAtivo, EstoqueIds::CampoAtivo);
    DefinirPesquisa([this] { TEstoques::PesquisarEstoques(cdsCadastro); });
    connect(ui->btnSubestoques, &QPushButton::clicked, this, [this] { executar([this] { visualizarSubestoques(); }); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Estoques.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 320}});
}

TfrmCadastroEstoques::~TfrmCadastroEstoques() = default;

void TfrmCadastroEstoques::ControlarEdicao()
{
    // Sub-stocks hang on the stock's key, so the button stays off with key 0 and while the record
    // is being inserted or edited.
    ui->btnSubestoques->setEnabled(ChaveCadastro() != 0 && cdsCadastro->State() == dsBrowse);
}

void TfrmCadastroEstoques::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(EstoqueIds::CampoAtivo)->SetAsInteger(1);
}

void TfrmCadastroEstoques::visualizarSubestoques()
{
    TfrmCadastroSubestoque subestoques(this, ChaveCadastro(), 0);
    subestoques.exec();
}

void CadastroEstoques()
{
    AbrirFormulario<TfrmCadastroEstoques>(0, false);
}
