/*
 * Edits the catalogue of parts and services on top of the standard record form. The constructor
 * binds each input to its column, connects the table and applies the permissions; loading and
 * saving are left to the base class. The only event handled here is the insert, which gives a new
 * record its starting values.
 */
#include "tfrmpecasservicosfrota.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmpecasservicosfrota.h"

#include "abrirformulario.h"
#include "filtronumeros.h"
#include "opcoesfrota.h"
#include "permissoesfrota.h"
#include "unttiposfinanceiro.h"
#include "uobjconexaobanco.h"
#include "uobjfrota.h"
#include "uorvikclientdataset.h"

TfrmPecasServicosFrota::TfrmPecasServicosFrota(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmPecasServicosFrotaCorpo>())
{
    setWindowTitle(QStringLiteral("Peças e serviços de manutenção da frota"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // Both radio groups receive the same period options before they are bound to their columns.
    PreencherPeriodos(ui->rgpPeriodicidade);
    PreencherPeriodos(ui->rgpGarantia);
    Vincular(ui->edtKmPeriodoManutencao, QStringLiteral("NKM_PERIODO_MANUTENCAO"));
    Vincular(ui->edtAvisarKmAntes, QStringLiteral("NAVISAR_X_KM_ANTES"));
    Vincular(ui->rgpPeriodicidade, QStringLiteral("NTIPO_PERIODO_MANUTENCAO"));
    Vincular(ui->edtPeriodoManutencao, QStringLiteral("NPERIODO_MANUTENCAO"));
    Vincular(ui->rgpGarantia, QStringLiteral("NTIPO_PERIODO_GARANTIA"));
    Vincular(ui->edtPeriodoGarantia, QStringLiteral("NPERIODO_GARANTIA"));
    Vincular(ui->edtAvisarDiasAntes, QStringLiteral("NAVISAR_X_DIAS_ANTES"));
    Vincular(ui->chkNaoNotificar, QStringLiteral("LNAO_NOTIFICAR"));
    // Kept as plain widgets because the same list is used twice: for the digit filter below and
    // for the fields that may stay empty.
    const QList<QWidget *> numeros{ui->edtKmPeriodoManutencao, ui->edtAvisarKmAntes, ui->edtPeriodoManutencao,
                                   ui->edtPeriodoGarantia, ui->edtAvisarDiasAntes};
    // The cast to QLineEdit is not checked at run time, so a widget of another kind must not be
    // added to this list.
    for (QWidget *e : numeros)
        FiltroNumeros::instalar(static_cast<QLineEdit *>(e), FiltroNumeros::Tipo::Inteiro);
    DefinirPesquisa([this] { TPecasServicosFrota::PesquisarPecasServicosFrota(cdsCadastro); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_PecasServicosFrota.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 300},
                  {QStringLiteral("NKM_PERIODO_MANUTENCAO"), QStringLiteral("Km"), 0}});
    // A part may have no interval, no warranty and no notice.
    ObterCamposSemValidarPreenchimento(numeros + QList<QWidget *>{ui->chkNaoNotificar});
    // Adding, changing and deleting each have a permission of their own here.
    AplicarPermissoes(PossuiPermissaoFrota(QStringLiteral("LPECAS_SERV_CADASTRAR")),
                      PossuiPermissaoFrota(QStringLiteral("LPECAS_SERV_ALTERAR")),
                      PossuiPermissaoFrota(QStringLiteral("LPECAS_SERV_EXCLUIR")));
}

TfrmPecasServicosFrota::~TfrmPecasServicosFrota() = default;

// Runs the base handler first and then fills the columns behind the two radio groups and the check
// box, so that a new record does not start with them null. Both periods start as daily and notices
// start switched on, because the flag says not to notify.
void TfrmPecasServicosFrota::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NTIPO_PERIODO_MANUTENCAO"))->SetAsInteger(TDiario);
    cdsCadastro->FieldByName(QStringLiteral("NTIPO_PERIODO_GARANTIA"))->SetAsInteger(TDiario);
    cdsCadastro->FieldByName(QStringLiteral("LNAO_NOTIFICAR"))->SetAsBoolean(false);
}

void CadastroPecasServicosManutencaoFrota()
{
    AbrirFormulario<TfrmPecasServicosFrota>();
}
