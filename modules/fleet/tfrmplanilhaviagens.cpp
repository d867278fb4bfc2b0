/*
 * Shows one trip sheet in a window: its header, its assistants, its trips and its vehicles with
 * drivers, each read by a query of its own. Most buttons run through Acao, which acts only when
 * the header was found and afterwards calls ControlarEdicao. That method rereads the header and
 * derives the state of the buttons from it: an open cash allows changes, a closed one offers
 * checking instead. The grids are reformatted on reloads, because the hour display and hidden
 * columns have to be applied again.
 */
#include "tfrmplanilhaviagens.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmplanilhaviagens.h"

#include "apoioplanilha.h"
#include "colunasgrade.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "gradefrota.h"
#include "horasplanilha.h"
#include "modeloconjuntodados.h"
#include "permissoesfrota.h"
#include "tfrmlistaperiodosemcarroplanilha.h"
#include "untdll.h"
#include "unttiposfrota.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString campoTipo = QStringLiteral("TIPO");
const QString campoConferida = QStringLiteral("LCONFERIDA");
const QString campoPerdida = QStringLiteral("LVIAGEM_PERDIDA");
// The column shown in the grid; the flag that the code tests is campoConferida, a different field.
const QString colunaConferida = QStringLiteral("CONFERIDA");
// Rows of the trips grid with this type are trips. Any other type is handled as a period without
// car when it is changed or deleted.
constexpr int tipoViagem = 1;
constexpr int corTitulos = 14717791;

// The thirteen columns of times and returns that a list of self-employed
// drivers does without.
const QStringList colunasDeHorario{
    QStringLiteral("NHORA_ENTRADA_TABELA"),  QStringLiteral("NHORA_ENTRADA_REAL"),
    QStringLiteral("NHORA_SAIDA_INTERVALO"), QStringLiteral("NHORA_VOLTA_INTERVALO"),
    QStringLiteral("LINTERVALO_FORA"),       QStringLiteral("LDEVOLVEU_RECIBO"),
    QStringLiteral("LDEVOLVEU_MAQ_CARTAO"),  QStringLiteral("LDEVOLVEU_RADIO"),
    QStringLiteral("LDEVOLVEU_TROCO"),       QStringLiteral("LDEVOLVEU_CHAVE"),
    QStringLiteral("LDUCHA"),                QStringLiteral("NHORA_SAIDA_TABELA"),
    QStringLiteral("NHORA_SAIDA_REAL")};

// Tests Active first, so that a closed dataset counts as empty and is not asked for its rows.
bool temLinhas(const TOrvikClientDataSet *dados)
{
    return dados->Active() && !dados->IsEmpty();
}

void formatarTitulos(QTableView *grade)
{
    // QColor::name gives the colour as #rrggbb, the form a style sheet understands.
    grade->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; font-weight: bold; }")
            .arg(CorBGR(corTitulos).name()));
}

void horas(TOrvikClientDataSet *dados, const QStringList &campos)
{
    for (const QString &campo : campos) {
        // Columns missing from the result are skipped, so a query may return fewer hours than are
        // listed.
        if (TField *f = dados->FindField(campo))
            ExibirComoHora(*f);
    }
}
} // namespace

// Picks the text colour of a trip row by precedence: type 2 first, then lost, then checked. A row
// of type 1 that is both lost and checked is red, not green.
QColor TfrmPlanilhaViagens::CorTextoViagem(int tipo, bool perdida, bool conferida)
{
    if (tipo == 2)
        return QColor(128, 0, 128);
    if (perdida)
        return QColor(Qt::red);
    if (conferida)
        return QColor(0, 128, 0);
    // An invalid colour, not black: it tells the caller that the row has no colour of its own.
    return QColor();
}

// Creates datasets and models, connects the signals and buttons, and reads the data only at the
// end, in AbrirDados.
TfrmPlanilhaViagens::TfrmPlanilhaViagens(QWidget *AOwner, int AChavePlanilha)
    : QWidget(AOwner, Qt::Window), ui(std::make_unique<Ui::TfrmPlanilhaViagens>()),
      m_cabecalho(std::make_unique<TConsulta>()), m_auxiliares(std::make_unique<TConsulta>()),
      m_viagens(std::make_unique<TConsulta>()), m_veiculos(std::make_unique<TConsulta>()),
      m_chavePlanilha(AChavePlanilha)
{
    ui->setupUi(this);
    ui->dtpData->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The datasets are children of the window, while the queries that fill them are members; the
    // destructor depends on this difference.
    cdsCabecalho = new TOrvikClientDataSet(this);
    cdsAuxiliares = new TOrvikClientDataSet(this);
    cdsViagens = new TOrvikClientDataSet(this);
    cdsVeiculos = new TOrvikClientDataSet(this);
    // Gives a grid its model, keeps the selection and the dataset's current record together, and
    // returns the model for later column lookups.
    const auto grade = [this](QTableView *g, TOrvikClientDataSet *dados) {
        auto *modelo = new ModeloConjuntoDados(dados, this);
        g->setModel(modelo);
        modelo->sincronizarSelecao(g->selectionModel());
        formatarTitulos(g);
        return modelo;
    };
    grade(ui->grdAuxiliares, cdsAuxiliares);
    m_modeloViagens = grade(ui->grdViagens, cdsViagens);
    m_modeloVeiculos = grade(ui->grdVeiculos, cdsVeiculos);
    new PinturaGradeFrota(ui->grdAuxiliares);
    new PinturaGradeFrota(ui->grdVeiculos);
    (new PinturaGradeFrota(ui->grdViagens))->colorirTexto([this](int linha) {
        // Reads the values of the row being painted, not of the current record, so painting does
        // not move the dataset.
        return CorTextoViagem(cdsViagens->ValorNoRegistro(linha, cdsViagens->FieldByName(campoTipo)).toInt(),
                              cdsViagens->ValorNoRegistro(linha, cdsViagens->FieldByName(campoPerdida)).toBool(),
                              cdsViagens->ValorNoRegistro(linha, cdsViagens->FieldByName(campoConferida)).toBool());
    });
    // This handler and the two after it are connected before AbrirDados, so a reload signalled by
    // the first reading is formatted too.
    connect(cdsAuxiliares, &TClientDataSet::dadosRecarregados, this, [this] {
        horas(cdsAuxiliares, {QStringLiteral("NHORA_ENTRADA"), QStringLiteral("NHORA_SAIDA_INTERVALO"),
                              QStringLiteral("NHORA_RETORNO_INTERVALO"), QStringLiteral("NHORA_SAIDA")});
    });
    connect(cdsViagens, &TClientDataSet::dadosRecarregados, this, [this] {
        horas(cdsViagens, {QStringLiteral("NHORA_INICIAL"), QStringLiteral("NHORA_FINAL")});
    });
    connect(cdsVeiculos, &TClientDataSet::dadosRecarregados, this, [this] {
        horas(cdsVeiculos, {QStringLiteral("NHORA_ENTRADA_TABELA"), QStringLiteral("NHORA_ENTRADA_REAL"),
                            QStringLiteral("NHORA_SAIDA_INTERVALO"), QStringLiteral("NHORA_VOLTA_INTERVALO"),
                            QStringLiteral("NHORA_SAIDA_TABELA"), QStringLiteral("NHORA_SAIDA_REAL")});
    });
    // The header dataset is left out on purpose: ControlarEdicao refreshes it, and a connection
    // here could lead back into the same method.
    for (TOrvikClientDataSet *d : {cdsAuxiliares, cdsViagens, cdsVeiculos})
        connect(d, &TClientDataSet::registroAtualMudou, this, [this] { ControlarEdicao(); });

    // The handlers below copy this pointer and use it on later clicks, so the method table must
    // stay valid for as long as the window.
    TMetodosFrota *frota = DllFrota();
    // Connects a button so that its action runs inside Acao. The action is copied into the slot,
    // because this lambda's parameter is gone by the time of the click.
    const auto ligar = [this](QPushButton *botao, std::function<void()> acao) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { ExecutarEntrada([&] { Acao(acao); }); });
    };
    const auto chave = [](TOrvikClientDataSet *d) { return d->GetInt(Wire::CampoChave); };
    // Key 0 with true asks the DLL for a new record. The list is reread afterwards whether or not
    // something was saved.
    ligar(ui->btnAdicionarAuxiliar, [=, this] {
        frota->AuxiliaresPlanilhaViagem(m_chavePlanilha, 0, true);
        cdsAuxiliares->Refresh();
    });
    ligar(ui->btnAlterarAuxiliar, [=, this] {
        if (temLinhas(cdsAuxiliares))
            frota->AuxiliaresPlanilhaViagem(m_chavePlanilha, chave(cdsAuxiliares), false);
        // Outside the condition, so a click on an empty list still rereads it.
        cdsAuxiliares->Refresh();
    });
    // The row is deleted through the dataset that shows it, so no Refresh is called here.
    ligar(ui->btnExcluirAuxiliar, [this] {
        if (temLinhas(cdsAuxiliares)
            && TMensagens::Questionar(QStringLiteral("Você deseja excluir o registro de auxiliar selecionado?")))
            cdsAuxiliares->Delete();
    });
    ligar(ui->btnAdicionarVeiculo, [=, this] {
        frota->VeiculosMotoristasPlanilhaViagem(m_chavePlanilha, 0, true);
        cdsVeiculos->Refresh();
    });
    ligar(ui->btnAlterarVeiculo, [=, this] {
        if (temLinhas(cdsVeiculos))
            frota->VeiculosMotoristasPlanilhaViagem(m_chavePlanilha, chave(cdsVeiculos), false);
        cdsVeiculos->Refresh();
    });
    ligar(ui->btnExcluirVeiculo, [this] {
        if (temLinhas(cdsVeiculos)
            && TMensagens::Questionar(QStringLiteral("Você deseja excluir o registro de veícullo/motorista selecionado?")))
            cdsVeiculos->Delete();
    });
    // Opens the check of all trips of the selected vehicle on this sheet.
    ligar(ui->btnConferirVeiculo, [=, this] {
        if (!temLinhas(cdsVeiculos))
            return;
        // The entry may be null, in which case only the rereading is done. It takes the vehicle's
        // key, not the key of the selected row.
        if (const auto conferir = frota->ConferenciaViagensVeiculoMotorista)
            conferir(m_chavePlanilha, cdsVeiculos->GetInt(FrotaIds::CampoVeiculo));
        // Both lists are reread, as a check started from a vehicle works on its trips.
        cdsViagens->Refresh();
        cdsVeiculos->Refresh();
    });
    ligar(ui->btnAdicionarViagem, [=, this] {
        if (const auto viagem = frota->ViagensPlanilhaViagem)
            viagem(m_chavePlanilha, 0, true);
        cdsViagens->Refresh();
    });
    ligar(ui->btnAlterarViagem, [this] { AlterarViagem(); });
    ligar(ui->btnExcluirViagem, [this] { ExcluirViagem(); });
    // Opens the same entry as changing a trip. Periods without car share the grid but have nothing
    // to check, so for them only the list is reread.
    ligar(ui->btnConferirViagem, [=, this] {
        if (temLinhas(cdsViagens) && cdsViagens->GetInt(campoTipo) == tipoViagem) {
            if (const auto viagem = frota->ViagensPlanilhaViagem)
                viagem(m_chavePlanilha, chave(cdsViagens), false);
        }
        cdsViagens->Refresh();
    });
    // A double click presses the grid's own change button, so it gets the same checks as a real
    // click. With the cash closed the button is disabled and the double click is ignored.
    for (QTableView *g : {ui->grdAuxiliares, ui->grdViagens, ui->grdVeiculos}) {
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            QPushButton *alterar = g == ui->grdAuxiliares ? ui->btnAlterarAuxiliar
                                   : g == ui->grdViagens  ? ui->btnAlterarViagem
                                                          : ui->btnAlterarVeiculo;
            if (alterar->isEnabled())
                alterar->click();
        });
    }
    // Connected without Acao, so ControlarEdicao is called by hand; it rereads the header and
    // switches the window to the closed state if the cash was closed.
    connect(ui->btnFecharCaixa, &QPushButton::clicked, this, [=, this] {
        ExecutarEntrada([&] {
            frota->CadastrarPlanilha(m_chavePlanilha, false);
            ControlarEdicao();
        });
    });
    connect(ui->btnFilaMotoristas, &QPushButton::clicked, this,
            [=, this] { ExecutarEntrada([&] { frota->FilaMotoristas(m_chavePlanilha); }); });
    // Periods without car also appear as rows among the trips, so the trips are reread once the
    // modal list is closed.
    connect(ui->btnPeriodoSemCarro, &QPushButton::clicked, this, [this] {
        ExecutarEntrada([this] {
            TfrmListaPeriodoSemCarroPlanilha lista(this, m_chavePlanilha);
            lista.exec();
            cdsViagens->Refresh();
        });
    });
    // Like the closing, the undoing has to be followed by ControlarEdicao, which finds the cash
    // open again and restores the editing buttons.
    connect(ui->mnuDesfazerFechamentoCaixa, &QAction::triggered, this, [this] {
        ExecutarEntrada([this] {
            DesfazerFechamentoCaixaPlanilha(m_chavePlanilha);
            ControlarEdicao();
        });
    });
    // Stays last: the reload handlers and the models must exist before the first rows arrive.
    AbrirDados();
}

// Releases the queries while their datasets still exist. The datasets are children of the window
// and are deleted only afterwards, by the base destructor.
TfrmPlanilhaViagens::~TfrmPlanilhaViagens()
{
    m_viagens.reset();
    m_veiculos.reset();
    m_auxiliares.reset();
    m_cabecalho.reset();
}

// Runs the four queries for the sheet, lays out the grids, reads the settings and sets the first
// state of the window.
void TfrmPlanilhaViagens::AbrirDados()
{
    // The four queries share this parameter, so they all describe the same sheet.
    const QList<TParam> planilha{AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)};
    m_cabecalho->ConectarTabela(QStringLiteral("TBD_PlanilhasViagens.SQLGetDadosPlanilha"), planilha, false, false,
                                cdsCabecalho);
    m_auxiliares->ConectarTabela(QStringLiteral("TBD_AuxiliaresPlanilhaViagem.SQLGetAuxiliaresPLanilha"), planilha, false,
                                 false, cdsAuxiliares);
    m_viagens->ConectarTabela(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetViagensPlanilha"), planilha, false, false,
                              cdsViagens);
    m_veiculos->ConectarTabela(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLGetVeiculosMotoristasPlanilha"),
                               planilha, false, false, cdsVeiculos);
    // No pointer to the model of this grid was kept, so it is taken back from the view.
    DefinirColunasGrade(ui->grdAuxiliares, qobject_cast<ModeloConjuntoDados *>(ui->grdAuxiliares->model()),
                        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Auxiliar"), 200},
                         {QStringLiteral("NHORA_ENTRADA"), QStringLiteral("Entrada"), 70},
                         {QStringLiteral("NHORA_SAIDA_INTERVALO"), QStringLiteral("Saída para o intervalo"), 140},
                         {QStringLiteral("NHORA_RETORNO_INTERVALO"), QStringLiteral("Retorno do intervalo"), 130},
                         {QStringLiteral("FUNCIONARIO_INERVALOR"), QStringLiteral("Cobriu o Intervalo"), 180},
                         {QStringLiteral("NHORA_SAIDA"), QStringLiteral("Saída"), 0}});
    DefinirColunasGrade(ui->grdViagens, m_modeloViagens,
                        {{QStringLiteral("NHORA_INICIAL"), QStringLiteral("Partida"), 60},
                         {QStringLiteral("VEICULO"), QStringLiteral("Carro"), 120},
                         {QStringLiteral("NKM_INICIAL"), QStringLiteral("KM Inicial"), 70},
                         {QStringLiteral("MOTORISTA"), QStringLiteral("Motorista"), 120},
                         {QStringLiteral("TDESTINO"), QStringLiteral("Destino"), 130},
                         {QStringLiteral("TIPO_APURACAO"), QStringLiteral("Tipo de Apuração"), 90},
                         {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 70},
                         {QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Valor Líquido"), 80},
                         {QStringLiteral("COND_PAGAMENTO"), QStringLiteral("Cond. Pagamento"), 100},
                         {QStringLiteral("NHORA_FINAL"), QStringLiteral("Chegada"), 60},
                         {QStringLiteral("NKM_FINAL"), QStringLiteral("KM Final"), 70},
                         {QStringLiteral("CAPTADOR"), QStringLiteral("Captador"), 110},
                         {QStringLiteral("MOBSERVACOES"), QStringLiteral("Observações"), 120},
                         {colunaConferida, QStringLiteral("Conferida?"), 0}});
    DefinirColunasGrade(ui->grdVeiculos, m_modeloVeiculos,
                        {{QStringLiteral("NHORA_ENTRADA_TABELA"), QStringLiteral("Entrada (Tabela)"), 100},
                         {QStringLiteral("NHORA_ENTRADA_REAL"), QStringLiteral("Entrada (Real)"), 90},
                         {QStringLiteral("VEICULO"), QStringLiteral("Carro"), 120},
                         {QStringLiteral("MOTORISTA"), QStringLiteral("Motorista"), 130},
                         {QStringLiteral("NHORA_SAIDA_INTERVALO"), QStringLiteral("Saída Intervalo"), 90},
                         {QStringLiteral("NHORA_VOLTA_INTERVALO"), QStringLiteral("Retorno Intervalo"), 100},
                         {QStringLiteral("LINTERVALO_FORA"), QStringLiteral("Intervalo Fora?"), 90},
                         {QStringLiteral("LDEVOLVEU_RECIBO"), QStringLiteral("Devolveu Recibo?"), 100},
                         {QStringLiteral("LDEVOLVEU_MAQ_CARTAO"), QStringLiteral("Devolveu Maq. Cartão?"), 120},
                         {QStringLiteral("LDEVOLVEU_RADIO"), QStringLiteral("Devolveu Rádio?"), 90},
                         {QStringLiteral("LDEVOLVEU_TROCO"), QStringLiteral("Devolveu Troco?"), 95},
                         {QStringLiteral("LDEVOLVEU_CHAVE"), QStringLiteral("Devolveu Chave?"), 95},
                         {QStringLiteral("LDUCHA"), QStringLiteral("Ducha?"), 55},
                         {QStringLiteral("NHORA_SAIDA_TABELA"), QStringLiteral("Saída (Tabela)"), 90},
                         {QStringLiteral("NHORA_SAIDA_REAL"), QStringLiteral("Saída (Real)"), 0}});
    // Read here once and kept: MostrarColunasViagens uses it on each reload to choose between
    // gross and net value.
    m_valorLiquido = dm->Instancia()->Configuracoes().Frota().AsBoolean(FrotaIds::ValorLiquidoPlanilha);
    // After the columns are laid out again on every reading.
    connect(cdsViagens, &TClientDataSet::dadosRecarregados, this, [this] { MostrarColunasViagens(); });
    connect(cdsVeiculos, &TClientDataSet::dadosRecarregados, this, [this] { OcultarColunasAutonomos(); });
    // The period belongs to the header, but its label and field are shown only when the setting
    // asks for periods.
    const bool comPeriodo = dm->Instancia()->Configuracoes().Frota().AsBoolean(FrotaIds::ControlarPeriodoPlanilha);
    ui->lblPeriodo->setVisible(comPeriodo);
    ui->edtPeriodo->setVisible(comPeriodo);
    // The vehicles were read before the connection above was made, so their columns are hidden by
    // hand this first time. Those of the trips are handled inside ControlarEdicao.
    OcultarColunasAutonomos();
    ControlarEdicao();
}

bool TfrmPlanilhaViagens::ComCabecalho() const
{
    return temLinhas(cdsCabecalho);
}

// Also false when the header was not found, so a closed cash must be tested as ComCabecalho() &&
// !CaixaAberto(), never as !CaixaAberto() alone.
bool TfrmPlanilhaViagens::CaixaAberto() const
{
    return ComCabecalho() && !cdsCabecalho->GetBln(QStringLiteral("LCAIXA_FECHADO"));
}

// Fills the header fields from the dataset. Without a header row the texts that come from it are
// emptied, so that no values of an earlier reading remain.
void TfrmPlanilhaViagens::MostrarCabecalho()
{
    const bool com = ComCabecalho();
    ui->dtpData->setDate(com ? cdsCabecalho->GetData(QStringLiteral("DDATA_PLANILHA")) : QDate());
    const int periodo = com ? cdsCabecalho->GetInt(QStringLiteral("NTIPO_PERIODO_VIAGEM")) : ppSemPeriodo;
    // The stored number indexes an array, so it is checked first: 0 up to and including
    // ppSemPeriodo gives a description, and -1 or a higher number gives an empty text.
    ui->edtPeriodo->setText(periodo >= 0 && periodo <= ppSemPeriodo
                                ? QString::fromUtf8(DescricaoPeridosPlanilhaFrota[periodo])
                                : QString());
    // Formats a money column of the header, or gives an empty text when there is no header.
    const auto dinheiro = [&](const char *campo) {
        return com ? FormatarCampoMonetario(cdsCabecalho->GetExt(QLatin1String(campo)), true) : QString();
    };
    ui->lblQtdCarros->setText(com ? QString::number(cdsCabecalho->GetInt(QStringLiteral("QTD_CARROS"))) : QString());
    ui->lblValorTotal->setText(dinheiro("VALOR_TOTAL"));
    ui->lblMediaCarro->setText(dinheiro("MEDIA_VALOR_CARRO"));
    ui->lblCaixaInicial->setText(dinheiro("NVALOR_CAIXA_INICIAL"));
    ui->lblCaixaFinal->setText(dinheiro("NVALOR_CAIXA_FINAL"));
    // Empty names are left out, so two checkers read as "A / B", a single one as "A", and none as
    // an empty text without a stray separator.
    QStringList conferentes;
    if (com) {
        for (const char *campo : {"FUNCIONARIO_CONF_INICIAL", "FUNCIONARIO_CONF_FINAL"}) {
            if (const QString nome = cdsCabecalho->GetStr(QLatin1String(campo)); !nome.isEmpty())
                conferentes.append(nome);
        }
    }
    ui->lblConferidoPor->setText(conferentes.join(QStringLiteral(" / ")));
}

void TfrmPlanilhaViagens::MostrarColunasViagens()
{
    const auto mostrar = [this](const QString &campo, bool visivel) {
        // A negative index means that the model has no such column, and the grid is then left
        // alone.
        const int coluna = m_modeloViagens->colunaDoCampo(campo);
        if (coluna >= 0)
            ui->grdViagens->setColumnHidden(coluna, !visivel);
    };
    // These two calls take opposite conditions, so the grid shows either the gross or the net
    // value, not both.
    mostrar(QStringLiteral("NVALOR"), !m_valorLiquido);
    mostrar(QStringLiteral("VALOR_LIQUIDO"), m_valorLiquido);
    // Whether a trip was checked matters only after the cash is closed, so the column appears only
    // then.
    mostrar(colunaConferida, ComCabecalho() && !CaixaAberto());
}

// Hides the time and return columns when the drivers listed are all self-employed, and shows them
// again otherwise.
void TfrmPlanilhaViagens::OcultarColunasAutonomos()
{
    // Starts as false for an empty list, so the columns stay visible when there are no vehicles.
    bool todosAutonomos = temLinhas(cdsVeiculos);
    const TField *autonomo = cdsVeiculos->Active() ? cdsVeiculos->FindField(QStringLiteral("EAUTONOMO")) : nullptr;
    // The loop ends at the first driver who is not self-employed. With the values true, false,
    // true it stops after the second row and the columns stay visible.
    for (int i = 0; todosAutonomos && autonomo && i < cdsVeiculos->RecordCount(); ++i)
        todosAutonomos = cdsVeiculos->ValorNoRegistro(i, autonomo).toBool();
    for (const QString &campo : colunasDeHorario) {
        const int coluna = m_modeloVeiculos->colunaDoCampo(campo);
        // Set in both directions, so that columns hidden earlier come back when a later reading
        // brings an employed driver.
        if (coluna >= 0)
            ui->grdVeiculos->setColumnHidden(coluna, todosAutonomos);
    }
}

// Applies the rules of the window for three cases: cash open, cash closed, and no header. With no
// header neither aberto nor fechado is true, so editing is disabled and the check buttons stay
// hidden.
void TfrmPlanilhaViagens::ControlarEdicao()
{
    // The header is reread before anything is decided, since the closing and its undoing happen
    // outside this window's datasets. The totals shown are renewed by the same reading.
    RefreshDataSet(cdsCabecalho, true);
    MostrarCabecalho();
    const bool aberto = CaixaAberto();
    const bool fechado = ComCabecalho() && !aberto;
    ui->btnFecharCaixa->setEnabled(aberto);
    // The visibility of the checked column depends on the cash state, so it is set again here and
    // not only when the trips are reloaded.
    MostrarColunasViagens();
    // Looks at the current row only, which is why a move to another row also runs this method.
    const bool viagemConferida = temLinhas(cdsViagens) && cdsViagens->GetBln(campoConferida);
    ui->btnAdicionarAuxiliar->setEnabled(aberto);
    ui->btnAlterarAuxiliar->setEnabled(aberto && temLinhas(cdsAuxiliares));
    ui->btnExcluirAuxiliar->setEnabled(aberto && temLinhas(cdsAuxiliares));
    ui->btnAdicionarViagem->setEnabled(aberto);
    ui->btnAlterarViagem->setEnabled(aberto && temLinhas(cdsViagens));
    // A checked trip stays until its posting is undone.
    ui->btnExcluirViagem->setEnabled(aberto && temLinhas(cdsViagens) && !viagemConferida);
    ui->btnAdicionarVeiculo->setEnabled(aberto);
    ui->btnAlterarVeiculo->setEnabled(aberto && temLinhas(cdsVeiculos));
    ui->btnExcluirVeiculo->setEnabled(aberto && temLinhas(cdsVeiculos));
    // The check buttons take the place of the delete buttons.
    const bool conferirViagens = fechado && temLinhas(cdsViagens);
    const bool conferirVeiculos = fechado && temLinhas(cdsVeiculos);
    // Each grid swaps on its own. With the cash closed, trips listed and no vehicles, the trips
    // get their check button while the vehicles keep a delete button that is disabled.
    ui->btnConferirViagem->setVisible(conferirViagens);
    ui->btnExcluirViagem->setVisible(!conferirViagens);
    ui->btnConferirVeiculo->setVisible(conferirVeiculos);
    ui->btnExcluirVeiculo->setVisible(!conferirVeiculos);
}

// Wraps the button actions. The guard runs the rules on every way out, including an exception or
// an early return inside the action.
void TfrmPlanilhaViagens::Acao(const std::function<void()> &acao)
{
    const auto regras = qScopeGuard([this] { ControlarEdicao(); });
    // Without a header row there is no sheet to work on: the action is skipped and only the rules
    // run.
    if (ComCabecalho())
        acao();
}

// Opens the editor that suits the selected row: the trip entry for type 1, the period entry for
// the rest.
void TfrmPlanilhaViagens::AlterarViagem()
{
    if (!temLinhas(cdsViagens))
        return;
    TMetodosFrota *frota = DllFrota();
    // The key comes from the same column for both kinds of row, so it means nothing without the
    // type tested next.
    const int chave = cdsViagens->GetInt(Wire::CampoChave);
    if (cdsViagens->GetInt(campoTipo) == tipoViagem) {
        if (const auto viagem = frota->ViagensPlanilhaViagem)
            viagem(m_chavePlanilha, chave, false);
    } else {
        frota->CadastroPeriodoSemCarro(m_chavePlanilha, chave, false);
    }
    // Rereads the list in both cases, as trips and periods are shown together in it.
    cdsViagens->Refresh();
}

// Deletes the selected row after a question. Trips and periods without car take different paths,
// because only a trip is deleted through the grid's own dataset.
void TfrmPlanilhaViagens::ExcluirViagem()
{
    if (!temLinhas(cdsViagens))
        return;
    if (cdsViagens->GetInt(campoTipo) != tipoViagem) {
        if (!TMensagens::Questionar(QStringLiteral("Você deseja excluir o período sem carro selecionado?")))
            return;
        // Reads the single period by its key with the query of the period's own form, so that the
        // deletion acts on the period and not on the trips list.
        const auto periodo = MetodoConsulta(QStringLiteral("TBD_PeriodoSemCarro.SQLCadastro"),
                                            {AddParamInt(Wire::CampoChave, cdsViagens->GetInt(Wire::CampoChave))});
        // The period may already be gone when this query runs; nothing is deleted then, and the
        // reread removes it from the grid.
        if (!periodo->CDS()->IsEmpty())
            periodo->CDS()->Delete();
        // The deletion went through another dataset, so cdsViagens does not know of it until it is
        // reread.
        cdsViagens->Refresh();
        return;
    }
    // The delete button is already disabled for a checked trip; this repeats the rule at the point
    // of deletion. As no return follows, it relies on Abortar to leave the method.
    if (cdsViagens->GetBln(campoConferida))
        TMensagens::Abortar(QStringLiteral("Esta viagem já foi conferida e lançada. Desfaça o lançamento da viagem antes "
                                           "de excluí-la."));
    if (TMensagens::Questionar(QStringLiteral("Você deseja excluir o registro de viagem selecionado?")))
        cdsViagens->Delete();
}

void TfrmPlanilhaViagens::contextMenuEvent(QContextMenuEvent *event)
{
    // Undoing the closing needs three things: a header, a closed cash and the user's permission.
    // The cash state is the one from the last reading by ControlarEdicao.
    ui->mnuDesfazerFechamentoCaixa->setEnabled(ComCabecalho() && !CaixaAberto()
                                              && PossuiPermissaoFrota(FrotaIds::DesfazerFechamentoCaixa));
    // The menu lives on the stack because exec returns only after it is closed. The action belongs
    // to the ui and outlives it.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuPlanilha"));
    menu.addAction(ui->mnuDesfazerFechamentoCaixa);
    menu.exec(event->globalPos());
}

// Opens the sheet's window from outside the form and returns without waiting for it to be closed.
void VisualizarPlanilhaCaixa(std::int32_t AChavePlanilha)
{
    ExecutarEntrada([=] {
        // Created without a parent, so no other widget will delete it; the attribute set below
        // takes care of that when the window closes.
        auto *formulario = new TfrmPlanilhaViagens(nullptr, int(AChavePlanilha));
        // Modeless: it lives until the user closes it.
        formulario->setAttribute(Qt::WA_DeleteOnClose);
        formulario->showMaximized();
    });
}
