/*
 * Runs the absence form: one record is edited in the main editors, and extra date ranges can be
 * queued beside it while the record is new. Record, reload and state signals of cdsCadastro lead
 * to one lambda that redraws the period and then reapplies the enabling rules. Posting goes
 * through the before-post hook, which gathers the employee and period, and then the after-post
 * hook, which saves the queued ranges as separate absences and refreshes the list. The queue
 * m_adicionais is shared by the add, remove, cancel and save paths, and it is emptied before its
 * contents are written.
 */
#include "tfrmcadastrofaltasfuncionarios.h"
#include "constanteswire.h"
#include "ui_tfrmcadastrofaltasfuncionarios.h"

#include "abrirformulario.h"
#include "funcionarioregistro.h"
#include "funcionariosconstantes.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "periodoregistro.h"
#include "permissoesfuncionarios.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "uobjfuncionarios.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
const QString campoPorHoras = QStringLiteral("LPOR_PERIDO_HORAS");
} // namespace

// One further date range: its dates, its reason and its remove button.
class TfrmCadastroFaltasFuncionarios::IntervaloAdicional final : public QWidget
{
public:
    // The child widgets declared below have member initialisers, so they already exist when this
    // body runs. The main editors in modelo supply the starting values.
    IntervaloAdicional(QWidget *parent, const Ui::TfrmCadastroFaltasFuncionariosCorpo &modelo, TClientDataSet &motivos)
        : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Both dates start at the main start date. With a main range from the 10th to the 12th,
        // the new range opens as the 10th to the 10th.
        for (QDateEdit *campoData : {dataInicial, dataFinal}) {
            campoData->setDisplayFormat(modelo.dtpDataInicial->displayFormat());
            campoData->setCalendarPopup(true);
            campoData->setDate(modelo.dtpDataInicial->date());
            campoData->setMinimumWidth(modelo.dtpDataInicial->minimumSizeHint().width());
        }
        PreencherComboLista(motivo, motivos, QString(Wire::CampoChave), QStringLiteral("TDESCRICAO"));
        // findData gives -1 when the main reason is missing from this list, and the combo then
        // starts with nothing selected.
        motivo->setCurrentIndex(motivo->findData(modelo.cboMotivoFalta->currentData()));
        remover->setText(QStringLiteral("Remover"));
        layout->addWidget(dataInicial);
        layout->addWidget(dataFinal);
        layout->addWidget(motivo, 1);
        layout->addWidget(remover);
    }

    QDateEdit *dataInicial = new QDateEdit(this);
    QDateEdit *dataFinal = new QDateEdit(this);
    QComboBox *motivo = new QComboBox(this);
    QPushButton *remover = new QPushButton(this);
};

TfrmCadastroFaltasFuncionarios::TfrmCadastroFaltasFuncionarios(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroFaltasFuncionariosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de faltas dos funcionários"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // An absence has no description of its own: the employee names it.
    edtDescricao->hide();
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->hide();

    const QString campoMotivo = QStringLiteral("NCHMOTIVO_FALTA");
    Vincular(ui->cboMotivoFalta, campoMotivo);
    Vincular(ui->chkPorPeriodoHoras, campoPorHoras);
    m_motivos = new ListaConsulta(ui->cboMotivoFalta, cdsCadastro, campoMotivo, QString(FuncionariosIds::ListaMotivosFalta));
    m_motivos->abrir();
    m_funcionario = new FuncionarioRegistro(cdsCadastro, ui->edtCodigoFuncionario, ui->edtNomeFuncionario,
                                            ui->btnPesquisarFuncionario);
    m_periodo = std::make_unique<PeriodoRegistro>(
        cdsCadastro,
        PeriodoRegistro::Campos{QStringLiteral("DDATAFALTA_INICIAL"), QStringLiteral("NHORA_INICIAL"),
                                QStringLiteral("DDATAFALTA_FINAL"), QStringLiteral("NHORA_FINAL")},
        ui->dtpDataInicial, ui->dtpHoraInicial, ui->dtpDataFinal, ui->dtpHoraFinal,
        QStringLiteral("A hora final da falta só pode ser menor que a hora inicial quando a data final for maior que "
                       "a data inicial."));
    // The period has editors of its own rather than Vincular links, so it must be shown again
    // whenever the record, the data or the state changes.
    const auto mostrar = [this] {
        m_periodo->mostrar();
        ControlarEdicao();
    };
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, mostrar);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, mostrar);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, mostrar);
    // Ticking the box changes no dataset state, so the time editors need this separate trigger.
    connect(ui->chkPorPeriodoHoras, &QCheckBox::toggled, this, [this] { ControlarEdicao(); });
    connect(ui->btnInserirMais, &QPushButton::clicked, this, [this] { executar([this] { btnInserirMaisClick(); }); });
    connect(ui->btnAdicionarMotivo, &QToolButton::clicked, this,
            [this] { executar([this] { btnAdicionarMotivoClick(); }); });
    DefinirPesquisa([this] { TFaltasFuncionarios::PesquisarFaltasFuncionarios(cdsCadastro); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_FaltasFuncionarios.SQLCadastro"), {}, false, false, cdsCadastro);
    ObterComponentesControleEdicao({ui->dtpDataInicial, ui->dtpDataFinal, ui->chkPorPeriodoHoras});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QString(FuncionariosIds::CampoFuncionario), QStringLiteral("Cód. funcionário"), 0},
                  {QStringLiteral("DDATAFALTA_INICIAL"), QStringLiteral("Data inicial"), 0},
                  {QStringLiteral("DDATAFALTA_FINAL"), QStringLiteral("Data final"), 0}});
    AplicarPermissoesFuncionarios(this, "LFALTAS_CADASTRAR", "LFALTAS_ALTERAR", "LFALTAS_EXCLUIR");
    // Brings the editors and buttons into line once by hand, without waiting for a dataset signal.
    mostrar();
}

TfrmCadastroFaltasFuncionarios::~TfrmCadastroFaltasFuncionarios() = default;

// The times can be edited only while the record is being inserted or edited and the hours box is
// ticked. In browse state a ticked box still leaves them disabled. The button for more ranges
// shows during insertion alone, so in dsEdit with the box ticked the times are enabled and the
// button is hidden.
void TfrmCadastroFaltasFuncionarios::ControlarEdicao()
{
    if (!ui)
        return;
    const TDataSetState estado = cdsCadastro->State();
    const bool editando = estado == dsInsert || estado == dsEdit;
    const bool porHoras = editando && ui->chkPorPeriodoHoras->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(ui->dtpHoraInicial), static_cast<QWidget *>(ui->dtpHoraFinal),
                       static_cast<QWidget *>(ui->lblHoraInicial), static_cast<QWidget *>(ui->lblHoraFinal)})
        w->setEnabled(porHoras);
    ui->btnInserirMais->setVisible(estado == dsInsert);
}

// The order matters if a step throws: the base hook runs first, then the employee requirement, and
// the period is copied into the record last.
void TfrmCadastroFaltasFuncionarios::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    m_funcionario->exigir();
    m_periodo->copiar();
}

// The ranges wait until the main record is posted, because they take their employee and company
// from it.
void TfrmCadastroFaltasFuncionarios::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    gravarIntervalos();
}

// Drops the queued ranges before the base cancels, so they cannot be saved by a later post.
void TfrmCadastroFaltasFuncionarios::btnCancelarClick()
{
    removerIntervalos();
    TfrmCadastroPadrao::btnCancelarClick();
}

void TfrmCadastroFaltasFuncionarios::btnInserirMaisClick()
{
    // The reason list is fetched on the first use and shared by later ranges, until
    // btnAdicionarMotivoClick discards it.
    if (!m_listaMotivos)
        m_listaMotivos = MetodoConsulta(QString(FuncionariosIds::ListaMotivosFalta));
    // Only the last range shows its remove button, so ranges are taken away from the end
    // backwards.
    if (!m_adicionais.isEmpty())
        m_adicionais.constLast()->remover->hide();
    auto *intervalo = new IntervaloAdicional(ui->pnlIntervalosAdicionais, *ui, *m_listaMotivos->CDS());
    ui->pnlIntervalosAdicionais->layout()->addWidget(intervalo);
    intervalo->show();
    // The sender is a child of the range it captures, so the connection ends together with that
    // widget.
    connect(intervalo->remover, &QPushButton::clicked, this,
            [this, intervalo] { executar([this, intervalo] { removerIntervalo(intervalo); }); });
    m_adicionais.append(intervalo);
}

// Removal leaves the list first, then the widget is deleted later because this runs inside a click
// of its own button. With ranges A, B and C, removing C gives the button back to B.
void TfrmCadastroFaltasFuncionarios::removerIntervalo(IntervaloAdicional *intervalo)
{
    m_adicionais.removeOne(intervalo);
    intervalo->deleteLater();
    if (!m_adicionais.isEmpty())
        m_adicionais.constLast()->remover->show();
}

void TfrmCadastroFaltasFuncionarios::removerIntervalos()
{
    for (IntervaloAdicional *intervalo : std::as_const(m_adicionais))
        intervalo->deleteLater();
    m_adicionais.clear();
}

void TfrmCadastroFaltasFuncionarios::gravarIntervalos()
{
    // Employee and company are read once, before the final Refresh can move or reload the current
    // row.
    const int funcionario = cdsCadastro->FieldByName(QString(FuncionariosIds::CampoFuncionario))->AsInteger();
    const int empresa = cdsCadastro->FieldByName(QStringLiteral("NCHEMPRESA"))->AsInteger();
    // This copy keeps the pointers after removerIntervalos clears the member list. The widgets
    // remain readable in the loop, since deleteLater waits until control returns to the event
    // loop.
    const QList<IntervaloAdicional *> intervalos = m_adicionais;
    removerIntervalos();
    for (const IntervaloAdicional *intervalo : intervalos) {
        const QDate inicio = intervalo->dataInicial->date();
        const QDate fim = intervalo->dataFinal->date();
        try {
            // Each range gets a new object built with key 0, and carries dates and a reason but no
            // times of day.
            TFaltasFuncionarios falta(0);
            falta.setFuncionario(funcionario);
            falta.setEmpresa(empresa);
            falta.setMotivo(intervalo->motivo->currentData().toInt());
            falta.setDataInicioFalta(inicio);
            falta.setDataFinalFalta(fim);
            // Success skips the message. A false result or a caught exception falls through to it,
            // and the loop goes on with the next range, so one failure does not stop the others.
            if (falta.Gravar())
                continue;
        } catch (const EAbort &) {
        } catch (const std::exception &) {
        }
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao inserir a falta do dia %1 até %2.")
                             .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy"))));
    }
    // Rereads the list so that the absences written outside this dataset can appear.
    cdsCadastro->Refresh();
}

void TfrmCadastroFaltasFuncionarios::btnAdicionarMotivoClick()
{
    // The entry is a function pointer that may be null, so it is tested before the call.
    if (TMetodosFuncionarios *funcionarios = DllFuncionarios(); funcionarios->CadastroMotivosFalta)
        funcionarios->CadastroMotivosFalta();
    m_motivos->reler();
    // Forces the next added range to fetch the reasons again, including any just registered.
    m_listaMotivos.reset();
}

void CadastroFaltasFuncionarios()
{
    AbrirFormulario<TfrmCadastroFaltasFuncionarios>();
}
