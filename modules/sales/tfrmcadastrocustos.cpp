/*
 * Edits the cost items through the base registration form, adding an active box to the header and
 * a search, and connecting the table before permissions and grid columns are set. New items start
 * active.
 */
#include "tfrmcadastrocustos.h"

#include "permissoesvendas.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>

TfrmCadastroCustos::TfrmCadastroCustos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Cadastro de Custos"));
    chkAtivo = CaixaNoCabecalho(QStringLiteral("Ativo"), QStringLiteral("LATIVO"));
    DefinirPesquisa([this] { TPesquisa::PesquisarCustos(cdsCadastro); });
    Cadastro().ConectarTabela(QStringLiteral("TBD_Custos.SQLCadastro"), {}, false, false, cdsCadastro);
    AplicarPermissoesVendas(this, "LCUSTOS_CADASTRAR", "LCUSTOS_ALTERAR", "LCUSTOS_EXCLUIR");
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 360}});
}

void TfrmCadastroCustos::cdsCadastroAfterInsert()
{
    // The base handler runs first, so the value set here is the one that stands. The bound header
    // box shows it, and the user can still clear it before saving.
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
}

void CadastroCustos(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroCustos>(AChaveRegistro, ANovoRegistro);
}
