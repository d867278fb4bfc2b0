/*
 * Registration form for bank operations, each with a credit or debit type and a fee given as a
 * percentage or a value. The base form supplies the data set, the panel and the record handling;
 * the constructor adds the fields, binds them to columns, and sets up the search and the grid. New
 * records get their defaults in cdsCadastroAfterInsert.
 */
#include "tfrmoperacoesbancarias.h"
#include "ui_tfrmoperacoesbancarias.h"

#include "financeiroconstantes.h"
#include "uobjbancos.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

TfrmOperacoesBancarias::TfrmOperacoesBancarias(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmOperacoesBancariasCorpo>())
{
    setWindowTitle(QStringLiteral("Operações bancárias"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // Captions and stored values are paired by position: the credit caption writes 1 to NTIPO and
    // the debit caption writes 2. Reordering one list alone would change the meaning of saved
    // records.
    ui->grpTipo->definirOpcoes({QString::fromUtf8(DescricaoTipoOperacao[TCredito]),
                                QString::fromUtf8(DescricaoTipoOperacao[TDebito])},
                               {QStringLiteral("1"), QStringLiteral("2")});
    ui->grpTaxaOperacao->definirOpcoes({QStringLiteral("Percentual"), QStringLiteral("Valor")},
                                       {QStringLiteral("1"), QStringLiteral("2")});
    Vincular(ui->grpTipo, QStringLiteral("NTIPO"));
    Vincular(ui->grpTaxaOperacao, QStringLiteral("NTIPOTAXA"));
    Vincular(ui->edtTaxaOperacao, QStringLiteral("NTAXA"));
    FiltroNumeros::instalar(ui->edtTaxaOperacao, FiltroNumeros::Tipo::Decimal);
    // The lambda reads cdsCadastro when the search runs, not when it is registered here.
    DefinirPesquisa([this] { TOperacoesBancarias::PesquisarOperacoesBancarias(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_OperacoesBancarias.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Operação bancária"), 260}});
}

TfrmOperacoesBancarias::~TfrmOperacoesBancarias() = default;

void TfrmOperacoesBancarias::cdsCadastroAfterInsert()
{
    // The base class handles the insert first, and the defaults are then written to the new
    // record: a credit operation with a percentage fee of 0, so both option groups start with a
    // choice.
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NTIPO"))->SetAsInteger(TCredito);
    cdsCadastro->FieldByName(QStringLiteral("NTIPOTAXA"))->SetAsInteger(txPercentual);
    cdsCadastro->FieldByName(QStringLiteral("NTAXA"))->SetAsFloat(0);
}

void AbrirOperacoesBancarias()
{
    AbrirFormulario<TfrmOperacoesBancarias>();
}
