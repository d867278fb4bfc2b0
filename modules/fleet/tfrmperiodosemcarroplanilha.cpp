/*
 * Edits one period without car, or a new one, for a given trip sheet. The two time pickers are not
 * bound like ordinary fields: m_horas shows the stored hours in them and writes them back before
 * the post. The sheet's key filters the query and is also written into each new record, so the
 * form stays within one sheet.
 */
#include "tfrmperiodosemcarroplanilha.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmperiodosemcarroplanilha.h"

#include "abrirformulario.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QString campoInicio = QStringLiteral("NHORA_INICIO");
const QString campoFim = QStringLiteral("NHORA_FIM");
} // namespace

// The base class is constructed first, so cdsCadastro already exists when m_horas takes it in the
// initialiser list.
TfrmPeriodoSemCarroPlanilha::TfrmPeriodoSemCarroPlanilha(QWidget *AOwner, int AChavePLanilha, int aChaveRegistro,
                                                         bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmPeriodoSemCarroPlanilhaCorpo>()), m_chavePlanilha(AChavePLanilha),
      m_horas(cdsCadastro)
{
    setWindowTitle(QStringLiteral("Período sem carro"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->setText(QStringLiteral("Observações"));
    m_horas.adicionar(ui->dtpInicio, campoInicio);
    m_horas.adicionar(ui->dtpFim, campoFim);
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmPeriodoSemCarroPlanilha::MostrarHoras);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmPeriodoSemCarroPlanilha::MostrarHoras);
    // The change of state is followed too, so that the start of an insert reaches MostrarHoras.
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmPeriodoSemCarroPlanilha::MostrarHoras);

    Cadastro().ConectarTabela(QStringLiteral("TBD_PeriodoSemCarro.SQLCadastro"),
                              {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)}, false, false, cdsCadastro);
    // The pickers are not bound to columns, so they are named here to follow the form's edit
    // state.
    ObterComponentesControleEdicao({ui->dtpInicio, ui->dtpFim});
    const auto horasNaGrade = [this] {
        ExibirComoHora(*cdsCadastro->FieldByName(campoInicio));
        ExibirComoHora(*cdsCadastro->FieldByName(campoFim));
    };
    // The table was connected above, before the signal below, so the first formatting is done by
    // hand.
    horasNaGrade();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, horasNaGrade);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoInicio, QStringLiteral("Início"), 0},
                  {campoFim, QStringLiteral("Fim"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Observações"), 260}});
    MostrarHoras();
}

TfrmPeriodoSemCarroPlanilha::~TfrmPeriodoSemCarroPlanilha() = default;

void TfrmPeriodoSemCarroPlanilha::MostrarHoras()
{
    m_horas.mostrar();
    // For a new period the start shown by m_horas is replaced with the clock's hour and minute. At
    // 14:37:52 the picker gets 14:37:00; the end is left as m_horas shows it.
    if (cdsCadastro->State() == dsInsert) {
        const QTime agora = Agora(m_relogio).time();
        ui->dtpInicio->setTime(QTime(agora.hour(), agora.minute()));
    }
}

void TfrmPeriodoSemCarroPlanilha::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Ties the new period to the sheet; without the key it would not come back in the query
    // filtered by that sheet.
    cdsCadastro->FieldByName(FrotaIds::CampoPlanilha)->SetAsInteger(m_chavePlanilha);
}

void TfrmPeriodoSemCarroPlanilha::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Copies the pickers into the record, which has to happen before the post or the hours chosen
    // would be lost.
    m_horas.gravar();
}

// Callers pass key 0 with true for a new period, or the period's key with false to change it.
void CadastroPeriodoSemCarro(std::int32_t AChavePLanilha, std::int32_t aChaveRegistro, bool aNovoRegistro)
{
    AbrirFormulario<TfrmPeriodoSemCarroPlanilha>(int(AChavePLanilha), int(aChaveRegistro), aNovoRegistro);
}
