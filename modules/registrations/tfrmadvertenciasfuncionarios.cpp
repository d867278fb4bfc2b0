/*
 * Edits the warnings given to one employee and decides, from the reason chosen, whether a warning
 * becomes a suspension. Ordinary fields are bound to the dataset, but the dates and the time are
 * not: MostrarDatas carries them from the record to the pickers, and CopiarDatas writes them back
 * just before posting. Choosing a reason has the server count the earlier warnings, which sets the
 * number and the suspension flag; that flag then governs which controls are open, which checks
 * apply and which report is printed.
 */
#include "tfrmadvertenciasfuncionarios.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmadvertenciasfuncionarios.h"

#include "apoiocadastros.h"
#include "comboconsulta.h"
#include "dmbelvane.h"
#include "funcoesdados.h"
#include "uobjconexaobanco.h"
#include "udmrelatorios.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString campoGerouSuspensao = QStringLiteral("LGEROU_SUSPENSAO");
const QString campoNumero = QStringLiteral("NNUMERO_ADVERTENCIA");
const QString campoHora = QStringLiteral("NHORA_INFRACAO");
// The time is stored as a fraction of a day, so minutes are divided by 1440: 08:30 is 510 minutes,
// about 0.354. Being a double, it also keeps the division from truncating to zero.
constexpr double minutosDia = 24 * 60;
} // namespace

// A record key of 0 opens the form on a new warning, through the base class's last argument. The
// employee's key filters the records and is written into each new one.
TfrmAdvertenciasFuncionarios::TfrmAdvertenciasFuncionarios(QWidget *AOwner, int AChaveFuncionario, int AChaveRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, AChaveRegistro == 0)
    , ui(std::make_unique<Ui::TfrmAdvertenciasFuncionariosCorpo>())
    , m_chaveFuncionario(AChaveFuncionario)
{
    setWindowTitle(QStringLiteral("Cadastrar advertências do funcionário"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    AdicionarAosBotoes(this, ui->btnImprimir);
    // MostrarDatas and CopiarDatas both walk through this list, so a further date needs only its
    // pair here to be shown and saved.
    m_datas = {{ui->dtpDataAdvertencia, QStringLiteral("DDATA_ADVERTENCIA")},
               {ui->dtpDataInicioInfracao, QStringLiteral("DDATA_INICIO_INFRACAO")},
               {ui->dtpDataFimInfracao, QStringLiteral("DDATA_FIM_INFRACAO")},
               {ui->dtpDataInicioSuspensao, QStringLiteral("DDATA_INICIO_SUSPENSAO")},
               {ui->dtpDataFimSuspensao, QStringLiteral("DDATA_FIM_SUSPENSAO")},
               {ui->dtpDataRetornoSuspensao, QStringLiteral("DDATA_RETORNO_SUSPENSAO")}};

    m_funcionarios = std::make_unique<ComboConsulta>(ui->cboFuncionario,
                                                  QStringLiteral("TBD_CadastroEntidade.SQLListaFuncionarios"),
                                                  QStringLiteral("DESCRICAO"));
    m_motivos = std::make_unique<ComboConsulta>(ui->cboMotivoAdvertencia,
                                             QStringLiteral("TBD_MotivosAdvertencia.SQLListaMotivosAdvertencia"),
                                             Ids::CampoDescricao);
    // The lists are opened before the table is connected below, so the choices are already there
    // when the first record has to show its employee and reason.
    m_funcionarios->Abrir({AddParamInt(QStringLiteral("TODOS"), 0)});
    m_motivos->Abrir();
    Vincular(ui->cboFuncionario, QStringLiteral("NCHFUNCIONARIO"));
    Vincular(ui->cboMotivoAdvertencia, QStringLiteral("NCHMOTIVO_ADVERTENCIA"));
    Vincular(ui->chkGerouSuspensao, campoGerouSuspensao);
    // cdsCadastroBeforePost asks for this field with the same spelling; the two must stay equal.
    Vincular(ui->memDetalhesSuspensao, QStringLiteral("TDETAHLES_SUSPENSAO"));
    Vincular(ui->edtObservacoesDiasSuspensao, QStringLiteral("TOBSERVACOES_DIAS_SUSPENSAO"));
    // Available only when the employees module offers the entry that btnAdicionarMotivoClick
    // calls.
    ui->btnAdicionarMotivo->setEnabled(EntradaDisponivel(RegistroDoModulo<TMetodosFuncionarios>(),
                                                         &TMetodosFuncionarios::CadastroMotivosAdvertencia));

    connect(ui->cboMotivoAdvertencia, &QComboBox::currentIndexChanged, this,
            [this] { executar([this] { cboMotivoAdvertenciaChange(); }); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { executar([this] { btnImprimirClick(); }); });
    connect(ui->btnAdicionarMotivo, &QToolButton::clicked, this,
            [this] { executar([this] { btnAdicionarMotivoClick(); }); });
    // The pickers are not bound, so they must be refreshed when the record, the data or the state
    // changes; without this they would keep the dates of another record. The connections come
    // before ConectarTabela so that the first load is followed too.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmAdvertenciasFuncionarios::MostrarDatas);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmAdvertenciasFuncionarios::MostrarDatas);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmAdvertenciasFuncionarios::MostrarDatas);

    Cadastro().ConectarTabela(QStringLiteral("TBD_AdvertenciasFuncionarios.SQLCadastro"),
                              {AddParamInt(QStringLiteral("FUNCIONARIO"), m_chaveFuncionario)}, false, false, cdsCadastro);
    // The suspension pickers are left out of this list because ControlarEdicao enables them by a
    // stricter rule than editing alone.
    ObterComponentesControleEdicao(
        {ui->dtpDataAdvertencia, ui->dtpDataInicioInfracao, ui->dtpDataFimInfracao, ui->dtpHoraInfracao});
    // Their own checks apply, and only to a suspension.
    ObterCamposSemValidarPreenchimento({ui->memDetalhesSuspensao, ui->edtObservacoesDiasSuspensao});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 240},
                  {QStringLiteral("DDATA_ADVERTENCIA"), QStringLiteral("Data da advertência"), 0},
                  {campoNumero, QStringLiteral("Nº"), 0}});
    // Called once directly, so the pickers start with proper values even if connecting the table
    // emitted none of the signals above.
    MostrarDatas();
}

// Defined here because destroying the unique_ptr members needs their complete types, which this
// file includes.
TfrmAdvertenciasFuncionarios::~TfrmAdvertenciasFuncionarios() = default;

bool TfrmAdvertenciasFuncionarios::EditandoOuInserindo() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// False when the dataset is closed or empty, when the field is absent, and for any value but 1, so
// callers may ask at any moment.
bool TfrmAdvertenciasFuncionarios::GerouSuspensao() const
{
    const TField *campo = cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->FindField(campoGerouSuspensao)
                                                                            : nullptr;
    return campo && campo->AsInteger() == 1;
}

void TfrmAdvertenciasFuncionarios::ControlarEdicao()
{
    // Until the controls have been created there is nothing to enable, and ui must not be
    // followed.
    if (!ui)
        return;
    const bool editando = EditandoOuInserindo();
    // The report is fetched from the server by key, so it needs a saved record; changes still
    // being edited would be missing from the print.
    ui->btnImprimir->setEnabled(ChaveCadastro() > 0 && !editando);
    // These stay locked in every state: the employee comes from the constructor, and the
    // suspension flag is calculated in cboMotivoAdvertenciaChange.
    ui->cboFuncionario->setEnabled(false);
    ui->lblFuncionario->setEnabled(false);
    ui->chkGerouSuspensao->setEnabled(false);
    // The suspension's controls need both conditions: a record being edited and a flag already
    // set. A plain warning keeps them closed.
    const bool suspensao = editando && GerouSuspensao();
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpDataInicioSuspensao), static_cast<QWidget *>(ui->dtpDataFimSuspensao),
                       static_cast<QWidget *>(ui->dtpDataRetornoSuspensao), static_cast<QWidget *>(ui->memDetalhesSuspensao),
                       static_cast<QWidget *>(ui->edtObservacoesDiasSuspensao)})
        w->setEnabled(suspensao);
}

// Fills the pickers from the current record. A closed or empty dataset and a record being inserted
// count as new: their dates show today and their time shows 00:00. In other states only null
// fields fall back to these values.
void TfrmAdvertenciasFuncionarios::MostrarDatas()
{
    const bool novo = !cdsCadastro->Active() || cdsCadastro->IsEmpty() || cdsCadastro->State() == dsInsert;
    // The server's date stands for what is not recorded; asked at most once here.
    QDate servidor;
    // The first call asks the server and keeps the answer in servidor, whose default value is
    // invalid; later calls reuse it. When all dates are recorded, the server is not asked.
    const auto hoje = [&servidor] {
        if (!servidor.isValid())
            servidor = DataHoraServidor().date();
        return servidor;
    };
    for (const auto &[picker, nome] : std::as_const(m_datas)) {
        const TField *campo = novo ? nullptr : cdsCadastro->FindField(nome);
        picker->setDate(campo && !campo->IsNull() ? campo->AsDateTime().date() : hoje());
    }
    const TField *hora = novo ? nullptr : cdsCadastro->FindField(campoHora);
    // Rounding matters because a fraction of a day is rarely exact: 08:30 may come back as
    // 509.9999 minutes, and truncating would show 08:29.
    const int minutos = hora && !hora->IsNull() ? qRound(hora->AsFloat() * minutosDia) : 0;
    ui->dtpHoraInfracao->setTime(QTime(0, 0).addSecs(minutos * 60));
}

// The way back from MostrarDatas. A picker always holds a date, so every field in the list is
// written, whether there is a suspension or not.
void TfrmAdvertenciasFuncionarios::CopiarDatas()
{
    for (const auto &[picker, nome] : std::as_const(m_datas))
        cdsCadastro->FieldByName(nome)->SetValue(picker->date());
    const QTime hora = ui->dtpHoraInfracao->time();
    // Only hours and minutes are kept: 14:45 becomes 885 / 1440, about 0.6146, which MostrarDatas
    // turns back into 885 minutes.
    cdsCadastro->FieldByName(campoHora)->SetAsFloat((hora.hour() * 60 + hora.minute()) / minutosDia);
}

// The employee is set here because his list is locked and the user could not choose him. The date
// is the server's, not that of the local clock.
void TfrmAdvertenciasFuncionarios::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(m_chaveFuncionario);
    cdsCadastro->FieldByName(QStringLiteral("DDATA_ADVERTENCIA"))->SetValue(DataHoraServidor().date());
}

// Copies the pickers into the record before anything is checked, then refuses by the first rule
// broken. The order of the infraction and suspension dates is checked for all warnings; the return
// date and the two texts matter only when there is a suspension.
void TfrmAdvertenciasFuncionarios::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    CopiarDatas();
    // Focus moves first, so the user lands on the control at fault. No return follows the calls to
    // this lambda, so stopping the post relies on Abortar not coming back.
    const auto recusar = [](QWidget *controle, const QString &mensagem) {
        Foco(controle);
        TMensagens::Abortar(mensagem);
    };
    if (ui->dtpDataFimInfracao->date() < ui->dtpDataInicioInfracao->date())
        recusar(ui->dtpDataFimInfracao, QStringLiteral("A data final da infração não pode ser menor que a data inicial."));
    if (ui->dtpDataFimSuspensao->date() < ui->dtpDataInicioSuspensao->date())
        recusar(ui->dtpDataFimSuspensao, QStringLiteral("A data final da suspensão não pode ser menor que a data inicial."));
    if (!GerouSuspensao())
        return;
    // Equal dates pass: a suspension ending on the 10th accepts a return on the 10th and refuses
    // the 9th.
    if (ui->dtpDataRetornoSuspensao->date() < ui->dtpDataFimSuspensao->date())
        recusar(ui->dtpDataRetornoSuspensao,
                QStringLiteral("A data de retorno ao trabalho não pode ser menor que a data final da suspensão."));
    // The text is trimmed, so spaces alone count as not informed.
    if (cdsCadastro->FieldByName(QStringLiteral("TDETAHLES_SUSPENSAO"))->AsString().trimmed().isEmpty())
        recusar(ui->memDetalhesSuspensao, QStringLiteral("Favor informar os detalhes da suspensão."));
    if (cdsCadastro->FieldByName(QStringLiteral("TOBSERVACOES_DIAS_SUSPENSAO"))->AsString().trimmed().isEmpty())
        recusar(ui->edtObservacoesDiasSuspensao, QStringLiteral("Favor informar as observações dos dias da suspensão."));
}

// The list's index also changes when another record is shown, so outside editing the handler
// leaves before it writes anything. Otherwise it counts the earlier warnings for this reason and
// employee and derives the number and the flag from them.
void TfrmAdvertenciasFuncionarios::cboMotivoAdvertenciaChange()
{
    if (!EditandoOuInserindo())
        return;
    // The reason chosen goes into the record before it is counted.
    emit cdsCadastro->atualizarRegistro();
    const auto quantidade = MetodoConsulta(
        QStringLiteral("TBD_AdvertenciasFuncionarios.SQLQtdAdvertencias"),
        {AddParamInt(QStringLiteral("MOTIVO_ADVERTENCIA"), ui->cboMotivoAdvertencia->currentData().toInt()),
         AddParamInt(QStringLiteral("FUNCIONARIO"), m_chaveFuncionario),
         AddParamInt(QStringLiteral("ADVERTENCIA"), ChaveCadastro()),
         AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo)});
    const int anteriores = quantidade->CDS()->GetInt(QStringLiteral("QTD_ADVERTENCIAS"));
    const int suspenderApos = quantidade->CDS()->GetInt(QStringLiteral("NSUSPENDER_APOS_ADVERTENCIAS"));
    // A threshold of 0 makes every warning a suspension.
    cdsCadastro->FieldByName(campoGerouSuspensao)->SetAsInteger(anteriores + 1 < suspenderApos ? 0 : 1);
    cdsCadastro->FieldByName(campoNumero)->SetAsInteger(anteriores + 1);
    // The flag has just changed without a change of state, so the suspension's controls have to be
    // opened or closed here.
    ControlarEdicao();
}

// Prints the current record as a suspension or as a plain warning. The flag is read once, so the
// query, the report file and the title always agree.
void TfrmAdvertenciasFuncionarios::btnImprimirClick()
{
    const bool suspensao = GerouSuspensao();
    TOrvikClientDataSet dados;
    dados.SetClasseMetodoServidor(suspensao ? QStringLiteral("TBD_AdvertenciasFuncionarios.SQLRelatorioSuspensao")
                                            : QStringLiteral("TBD_AdvertenciasFuncionarios.SQLRelatorioAdvertencia"));
    dados.Parametros().Add(AddParamInt(QStringLiteral("ADVERTENCIA"), ChaveCadastro()));
    dados.Open();
    DMRelatorios->frxDBRelatorio.DataSet = &dados;
    // The report component is shared and points to a local dataset. The guard is declared after
    // dados and so runs before it is destroyed, also when loading the report throws, leaving no
    // dangling pointer.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    if (suspensao)
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptSuspensaoFuncionario.fr3"),
                                        QStringLiteral("Suspensão Disciplinar"), QString(), {}, nullptr, true);
    else
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptAdvertenciaFuncionario.fr3"),
                                        QStringLiteral("Advertência Disciplinar Nº")
                                            + cdsCadastro->FieldByName(campoNumero)->AsString(),
                                        QString(), {}, nullptr, true);
}

void TfrmAdvertenciasFuncionarios::btnAdicionarMotivoClick()
{
    if (TMetodosFuncionarios *funcionarios = DllFuncionarios(); funcionarios->CadastroMotivosAdvertencia)
        funcionarios->CadastroMotivosAdvertencia();
    // Read again after the reasons form returns, so that one just registered can be chosen at
    // once.
    m_motivos->Abrir();
}
