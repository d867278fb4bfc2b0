/*
 * Edits work schedules as three linked levels: a schedule has cycles, and a cycle has entry and
 * exit events. Moving or reloading one level opens the next through signals, from AbrirCiclos to
 * AbrirEventos to MostrarCargaHoraria, and each of these ends by updating the buttons. The keys
 * last opened are remembered, so a signal that leaves the parent unchanged does not run the child
 * query again. Cycles and events are not saved with the schedule: their buttons write at once
 * through their own objects or server methods and then refresh the list concerned. They therefore
 * need a schedule that is already saved.
 */
#include "tfrmcadastrohorariostrabalho.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastrohorariostrabalho.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "filtronumeros.h"
#include "funcionariosconstantes.h"
#include "modeloconjuntodados.h"
#include "permissoesfuncionarios.h"
#include "tfrmentradasaidaciclo.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjfuncionarios.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {

const QString campoSequencia = QStringLiteral("NSEQUENCIA");
const QString campoDiaInicio = QStringLiteral("NDIASEMANA_INICIO");

// A grid over a dataset, showing only the listed columns.
void ligarGrade(QTableView *grade, TClientDataSet *dados, const QList<ColunaGrade> &colunas)
{
    auto *modelo = new ModeloConjuntoDados(dados, grade);
    grade->setModel(modelo);
    modelo->sincronizarSelecao(grade->selectionModel());
    grade->setWordWrap(false);
    DefinirColunasGrade(grade, modelo, colunas);
}

// The dataset is closed before its parameter changes and opened afterwards, so the query runs with
// the new key. Callers pass 0 when there is no parent row.
void abrirCom(TOrvikClientDataSet *dados, const QString &parametro, int chave)
{
    dados->Close();
    dados->Parametros().ParamByName(parametro) = AddParamInt(parametro, chave);
    dados->Open();
}

// Gives 0 for a closed or empty dataset, which the callers read as no current row. The tests come
// first so that the field is not read without a row.
int chaveAtual(const TClientDataSet *dados)
{
    return dados->Active() && !dados->IsEmpty() ? dados->FieldByName(Wire::CampoChave)->AsInteger() : 0;
}

} // namespace

TfrmCadastroHorariosTrabalho::TfrmCadastroHorariosTrabalho(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroHorariosTrabalhoCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de horários de trabalho"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->edtTolerancia, QStringLiteral("NMINUTOS_TOLERANCIA"));
    FiltroNumeros::instalar(ui->edtTolerancia, FiltroNumeros::Tipo::Inteiro);

    cdsCicloHorario = new TOrvikClientDataSet(this);
    cdsCicloHorario->setObjectName(QStringLiteral("cdsCicloHorario"));
    TConexaoBanco::CriarConexaoDinamica(cdsCicloHorario);
    cdsCicloHorario->SetClasseMetodoServidor(QStringLiteral("TBD_CiclosHorarios.SQLListaCiclosHorarios"));
    CriarCampoCalculado(cdsCicloHorario, QStringLiteral("CLC_LATUAL"), ftString, 3);
    // A value of 1 shows as "Sim" and anything else as "Não".
    cdsCicloHorario->OnCalcFields = [](TClientDataSet &dados) {
        const bool atual = dados.FieldByName(QStringLiteral("LATUAL"))->AsInteger() == 1;
        dados.FieldByName(QStringLiteral("CLC_LATUAL"))->SetAsString(atual ? QStringLiteral("Sim") : QStringLiteral("Não"));
    };

    cdsEventosCilcosHorarios = new TOrvikClientDataSet(this);
    cdsEventosCilcosHorarios->setObjectName(QStringLiteral("cdsEventosCilcosHorarios"));
    TConexaoBanco::CriarConexaoDinamica(cdsEventosCilcosHorarios);
    cdsEventosCilcosHorarios->SetClasseMetodoServidor(
        QStringLiteral("TBD_EventosCiclosHorarios.SQLListaEventosCiclosHorarios"));
    CriarCampoCalculado(cdsEventosCilcosHorarios, QStringLiteral("clc_INICIA"), ftString, 20);
    CriarCampoCalculado(cdsEventosCilcosHorarios, QStringLiteral("clc_TERMINA"), ftString, 20);
    // The weekday numbers stay in the data, and these two calculated columns hold their names for
    // the grid.
    cdsEventosCilcosHorarios->OnCalcFields = [](TClientDataSet &dados) {
        dados.FieldByName(QStringLiteral("clc_INICIA"))
            ->SetAsString(DescricaoDoOrdinal(dados.FieldByName(campoDiaInicio)->AsInteger(), DescricaoDiaSemana));
        dados.FieldByName(QStringLiteral("clc_TERMINA"))
            ->SetAsString(DescricaoDoOrdinal(dados.FieldByName(QStringLiteral("NDIASEMANA_TERMINO"))->AsInteger(),
                                             DescricaoDiaSemana));
    };
    // Times of day kept as fractions of a day show as HH:mm.
    connect(cdsEventosCilcosHorarios, &TClientDataSet::dadosRecarregados, this, [this] {
        // The display hooks are set again after each reload, on the fields present at that time. A
        // null time shows as blank text, and 0.5, half a day, stands for 12:00.
        for (const char *nome : {"NHORARIO_INICIO", "NHORARIO_TERMINO"}) {
            if (TField *campo = cdsEventosCilcosHorarios->FindField(QLatin1String(nome)))
                campo->OnGetText = [](const TField &c) { return c.IsNull() ? QString() : ObterQtdHoras(false, c.AsFloat()); };
        }
    });

    ligarGrade(ui->grdCiclos, cdsCicloHorario,
               {{Ids::CampoDescricao, QStringLiteral("Descrição do ciclo"), 260}, {QStringLiteral("CLC_LATUAL"), QStringLiteral("Atual"), 50}});
    ligarGrade(ui->grdEventosCiclo, cdsEventosCilcosHorarios,
               {{campoSequencia, QStringLiteral("Seq."), 40},
                {QStringLiteral("clc_INICIA"), QStringLiteral("Inicia"), 100},
                {QStringLiteral("NHORARIO_INICIO"), QStringLiteral("Hora de início"), 85},
                {QStringLiteral("clc_TERMINA"), QStringLiteral("Termina"), 100},
                {QStringLiteral("NHORARIO_TERMINO"), QStringLiteral("Hora do termíno"), 85}});

    // Connects a button to a member function without arguments. The two move buttons pass a
    // direction, so they are connected separately below.
    const auto ligar = [this](QPushButton *botao, void (TfrmCadastroHorariosTrabalho::*acao)()) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    ligar(ui->btnAdicionarCiclo, &TfrmCadastroHorariosTrabalho::btnAdicionarCicloClick);
    ligar(ui->btnAlterarCiclo, &TfrmCadastroHorariosTrabalho::btnAlterarCicloClick);
    ligar(ui->btnExcluirCiclo, &TfrmCadastroHorariosTrabalho::btnExcluirCicloClick);
    ligar(ui->btnCicloAtual, &TfrmCadastroHorariosTrabalho::btnCicloAtualClick);
    ligar(ui->btnAdicionarEvento, &TfrmCadastroHorariosTrabalho::btnAdicionarEventoClick);
    ligar(ui->btnAlterarEvento, &TfrmCadastroHorariosTrabalho::btnAlterarEventoClick);
    ligar(ui->btnExcluirEvento, &TfrmCadastroHorariosTrabalho::btnExcluirEventoClick);
    connect(ui->btnSubirEvento, &QPushButton::clicked, this, [this] { executar([this] { MoverEvento(true); }); });
    connect(ui->btnDescerEvento, &QPushButton::clicked, this, [this] { executar([this] { MoverEvento(false); }); });

    // Both signals are needed at each level: one reports a move to another row, the other a reload
    // that may replace the row under the cursor. The handlers compare keys, so receiving both
    // costs no second query.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { AbrirCiclos(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { AbrirCiclos(); }); });
    connect(cdsCicloHorario, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { AbrirEventos(); }); });
    connect(cdsCicloHorario, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { AbrirEventos(); }); });
    connect(cdsEventosCilcosHorarios, &TClientDataSet::registroAtualMudou, this,
            [this] { executar([this] { MostrarCargaHoraria(); }); });
    connect(cdsEventosCilcosHorarios, &TClientDataSet::dadosRecarregados, this,
            [this] { executar([this] { MostrarCargaHoraria(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_HorariosTrabalho.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 300},
                  {QStringLiteral("NMINUTOS_TOLERANCIA"), QStringLiteral("Tolerância em minutos"), 0}});
    AplicarPermissoesFuncionarios(this, "LHORARIOSTRABALHO_ACESSAR", "LHORARIOSTRABALHO_ACESSAR",
                                  "LHORARIOSTRABALHO_ACESSAR");
    // Fills the lower levels and sets the buttons for the record the form starts on.
    AbrirCiclos();
}

TfrmCadastroHorariosTrabalho::~TfrmCadastroHorariosTrabalho() = default;

int TfrmCadastroHorariosTrabalho::ChaveCiclo() const
{
    return chaveAtual(cdsCicloHorario);
}

int TfrmCadastroHorariosTrabalho::ChaveEvento() const
{
    return chaveAtual(cdsEventosCilcosHorarios);
}

// A schedule being inserted counts as key 0. Going from schedule 7 to a new one reopens the cycles
// with 0, and cancelling back to 7 reopens them with 7. ControlarEdicao runs even when the key is
// the same, because the edit state may have changed.
void TfrmCadastroHorariosTrabalho::AbrirCiclos()
{
    const int horario = cdsCadastro->State() == dsInsert ? 0 : ChaveCadastro();
    if (horario != m_horarioAberto) {
        m_horarioAberto = horario;
        abrirCom(cdsCicloHorario, QString(FuncionariosIds::ParametroHorario), horario);
    }
    ControlarEdicao();
}

// Reopens the events only when the current cycle differs from the one already open. Refreshing the
// cycles while cycle 4 stays current therefore leaves its events as they are.
void TfrmCadastroHorariosTrabalho::AbrirEventos()
{
    const int ciclo = ChaveCiclo();
    if (ciclo != m_cicloAberto) {
        m_cicloAberto = ciclo;
        abrirCom(cdsEventosCilcosHorarios, QString(FuncionariosIds::ParametroCiclo), ciclo);
    }
    MostrarCargaHoraria();
}

// The workload is asked for the schedule and the starting weekday of the current event, so the
// label can change while moving through the events. With no event it stays at zero.
void TfrmCadastroHorariosTrabalho::MostrarCargaHoraria()
{
    double horas = 0;
    if (ChaveEvento() != 0)
        horas = THorariosTrabalho::ObterCargaHoraria(ChaveCadastro(),
                                                     cdsEventosCilcosHorarios->FieldByName(campoDiaInicio)->AsInteger());
    // The workload is in hours, while ObterQtdHoras takes a fraction of a day, hence the division:
    // 8 hours become 8 / 24, about 0.333.
    ui->lblCargaHoraria->setText(QStringLiteral("Carga horária: %1 horas").arg(ObterQtdHoras(true, horas / 24)));
    ControlarEdicao();
}

void TfrmCadastroHorariosTrabalho::ControlarEdicao()
{
    // The constructor creates the body and then the cycle dataset, and the rules below read both.
    // A call that comes before them does nothing.
    if (!ui || !cdsCicloHorario)
        return;
    // Cycles and events store the key of their parent, so both groups stay disabled until the
    // schedule has one.
    const bool salvo = ChaveCadastro() != 0 && cdsCadastro->State() != dsInsert;
    ui->grpCiclos->setEnabled(salvo);
    ui->grpEventosCiclo->setEnabled(salvo);
    // Each flag includes the one before it. A saved schedule with a cycle but no events enables
    // the cycle buttons and the adding of events, while changing, deleting and moving events stay
    // disabled.
    const bool ciclo = salvo && ChaveCiclo() != 0;
    const bool evento = ciclo && ChaveEvento() != 0;
    ui->btnAlterarCiclo->setEnabled(ciclo);
    ui->btnExcluirCiclo->setEnabled(ciclo);
    ui->btnCicloAtual->setEnabled(ciclo);
    ui->btnAdicionarEvento->setEnabled(ciclo);
    ui->btnAlterarEvento->setEnabled(evento);
    ui->btnExcluirEvento->setEnabled(evento);
    // Up depends on the stored sequence number and down on the row's position in the list. On the
    // last of three events, with sequence 3, up is enabled and down is not. Testing evento first
    // avoids reading the field without a row.
    ui->btnSubirEvento->setEnabled(evento && cdsEventosCilcosHorarios->FieldByName(campoSequencia)->AsInteger() > 1);
    ui->btnDescerEvento->setEnabled(evento
                                    && cdsEventosCilcosHorarios->RecNo() < cdsEventosCilcosHorarios->RecordCount());
}

// ADescricao brings in the text to start from and carries the answer back. The callers stop
// without saving when the result is false.
bool TfrmCadastroHorariosTrabalho::PerguntarDescricaoCiclo(QString &ADescricao)
{
    // One limit, the column's, whether the cycle is added or changed.
    const TField *campo = cdsCicloHorario->FindField(Ids::CampoDescricao);
    // Uses 250 when the column is not found or reports no size.
    const int limite = campo && campo->Size() > 0 ? campo->Size() : 250;
    return BoxTexto(QStringLiteral("Ciclo"), QStringLiteral("Descrição do ciclo"), ADescricao, limite);
}

void TfrmCadastroHorariosTrabalho::btnAdicionarCicloClick()
{
    QString descricao;
    if (!PerguntarDescricaoCiclo(descricao))
        return;
    // Key 0 starts a new cycle, which is tied to the current schedule before it is saved.
    TCiclosHorarios ciclo(0);
    ciclo.setChHorario(ChaveCadastro());
    ciclo.setDescricao(descricao);
    if (!ciclo.Gravar())
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao gravar o ciclo."));
    RefreshDataSet(cdsCicloHorario, true);
    // Makes the new cycle current, and the cycle signals then lead to its events.
    cdsCicloHorario->Locate(Wire::CampoChave, ciclo.chave());
}

void TfrmCadastroHorariosTrabalho::btnAlterarCicloClick()
{
    QString descricao = cdsCicloHorario->GetStr(Ids::CampoDescricao);
    if (!PerguntarDescricaoCiclo(descricao))
        return;
    // The cycle is loaded again by its key, and nothing is written if no record comes back for it.
    // Only the description is changed.
    TCiclosHorarios ciclo(ChaveCiclo());
    if (ciclo.GetVazio())
        return;
    ciclo.setDescricao(descricao);
    if (!ciclo.Gravar())
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao gravar o ciclo."));
    RefreshDataSet(cdsCicloHorario, true);
}

void TfrmCadastroHorariosTrabalho::btnExcluirCicloClick()
{
    TCiclosHorarios ciclo(ChaveCiclo());
    if (ciclo.GetVazio())
        return;
    ciclo.Cancelar();
    ciclo.Excluir(false, true);
    // When the refresh leaves another cycle current, or none, AbrirEventos sees a different key
    // and reopens the events.
    RefreshDataSet(cdsCicloHorario, true);
}

void TfrmCadastroHorariosTrabalho::btnCicloAtualClick()
{
    // The server receives both the cycle and its schedule. The whole list is reread afterwards,
    // because the "Atual" column is calculated from the LATUAL value of each row.
    MetodoAtualizar(QStringLiteral("TBD_CiclosHorarios.SQLUpdateCicloAtual"),
                    {AddParamInt(QString(FuncionariosIds::ParametroCiclo), ChaveCiclo()),
                     AddParamInt(QString(FuncionariosIds::ParametroHorario), ChaveCadastro())});
    RefreshDataSet(cdsCicloHorario, true);
}

void TfrmCadastroHorariosTrabalho::btnAdicionarEventoClick()
{
    // Event key 0 opens the dialog for a new event in the current cycle. The result of exec is not
    // consulted: the list is reread and the cursor goes to the last row after a cancel too.
    TfrmEntradaSaidaCiclo dialogo(this, ChaveCiclo(), 0);
    dialogo.exec();
    RefreshDataSet(cdsEventosCilcosHorarios, true);
    cdsEventosCilcosHorarios->Last();
}

void TfrmCadastroHorariosTrabalho::btnAlterarEventoClick()
{
    // Passing the current event's key makes the dialog work on that event instead of a new one.
    TfrmEntradaSaidaCiclo dialogo(this, ChaveCiclo(), ChaveEvento());
    dialogo.exec();
    RefreshDataSet(cdsEventosCilcosHorarios, true);
}

void TfrmCadastroHorariosTrabalho::btnExcluirEventoClick()
{
    // With no current event the key is 0, and an object that comes back empty ends the method
    // before anything is deleted.
    TEventosCiclosHorarios evento(ChaveEvento());
    if (evento.GetVazio())
        return;
    evento.Cancelar();
    evento.Excluir(false, true);
    RefreshDataSet(cdsEventosCilcosHorarios, true);
}

// Moves an event by exchanging sequence numbers with the neighbour the server finds. Moving
// sequence 3 up, with a neighbour at 2, gives the neighbour 3 and the moved event 2. If no
// neighbour is found, nothing changes.
void TfrmCadastroHorariosTrabalho::MoverEvento(bool ASubir)
{
    // The key is kept because the refresh at the end may leave the cursor on another row.
    const int movido = ChaveEvento();
    if (movido == 0)
        return;
    const int sequencia = cdsEventosCilcosHorarios->FieldByName(campoSequencia)->AsInteger();
    // OPERADOR is sent as it always was; the server reads the direction
    // from SUBIR alone.
    const auto vizinho = MetodoConsulta(QStringLiteral("TBD_EventosCiclosHorarios.SQLTrocarSequencia"),
                                        {AddParamInt(QStringLiteral("CICLO_HORARIO"), ChaveCiclo()),
                                         AddParamStr(QStringLiteral("OPERADOR"), ASubir ? QStringLiteral("<") : QStringLiteral(">")),
                                         AddParamInt(QStringLiteral("SEQUENCIA"), sequencia),
                                         AddParamBln(QStringLiteral("SUBIR"), ASubir)});
    if (vizinho->GetVazio())
        return;
    TEventosCiclosHorarios outro(vizinho->CDS()->GetInt(Wire::CampoChave));
    // The neighbour's number must be read before the next line overwrites it, or both events would
    // end with the same sequence.
    const int sequenciaOutro = outro.sequencia();
    outro.setSequencia(sequencia);
    outro.Gravar();
    TEventosCiclosHorarios evento(movido);
    evento.setSequencia(sequenciaOutro);
    evento.Gravar();
    RefreshDataSet(cdsEventosCilcosHorarios, true);
    // Returns to the moved event, so pressing the button again moves the same one further.
    cdsEventosCilcosHorarios->Locate(Wire::CampoChave, movido);
}

void CadastroHorariosTrabalho()
{
    AbrirFormulario<TfrmCadastroHorariosTrabalho>();
}
