/*
 * Currency registry built on the shared registry form. The constructor places its own symbol and
 * in-use editors in the inherited panel, binds them to their columns and connects the dataset to
 * its table query; search, permissions and grid columns are handed to the inherited form as
 * settings. CadastroMoedas opens it on a given key or on a new record.
 */
#include "tfrmcadastromoedas.h"
#include "ui_tfrmcadastromoedas.h"

#include "financeiroconstantes.h"
#include "permissoesfinanceiro.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

TfrmCadastroMoedas::TfrmCadastroMoedas(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroMoedasCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de Moedas"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtSimbolo, QStringLiteral("TSIMBOLO"));
    Vincular(ui->chkAtiva, QStringLiteral("LATIVA"));
    DefinirPesquisa([this] { TPesquisa::PesquisarMoedas(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Moedas.SQLCadastro"), {}, false, false, cdsCadastro);
    AplicarPermissoes(PossuiPermissaoFinanceiro(FinanceiroIds::MoedasCadastrar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::MoedasAlterar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::MoedasExcluir));
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 220},
                  {QStringLiteral("TSIMBOLO"), QStringLiteral("Símbolo"), 0}});
}

// Defined here because the unique_ptr can only delete the Ui class where its full type is known;
// the header just forward-declares it.
TfrmCadastroMoedas::~TfrmCadastroMoedas() = default;

// Runs the inherited defaults first, then starts the new currency as in use.
void TfrmCadastroMoedas::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("LATIVA"))->SetAsInteger(1);
}

void CadastroMoedas(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroMoedas>(AChaveRegistro, ANovoRegistro);
}
