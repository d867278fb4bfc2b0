/*
 * Lists the periods without car of one trip sheet in a dialog and offers to add, change or delete
 * them. The constructor wires dataset, model and grid, then opens the query with the sheet's key.
 * Adding and changing are handed to CadastroPeriodoSemCarro in the fleet DLL, while deleting acts
 * on the dataset itself. Once past its early checks, each of the three actions ends in Reler,
 * which rereads the rows and sets the buttons to match.
 */
#include "tfrmlistaperiodosemcarroplanilha.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmlistaperiodosemcarroplanilha.h"

#include "colunasgrade.h"
#include "entradasegura.h"
#include "gradefrota.h"
#include "horasplanilha.h"
#include "modeloconjuntodados.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString campoInicio = QStringLiteral("NHORA_INICIO");
const QString campoFim = QStringLiteral("NHORA_FIM");
constexpr int corSelecao = 15268332;
} // namespace

TfrmListaPeriodoSemCarroPlanilha::TfrmListaPeriodoSemCarroPlanilha(QWidget *AOwner, int AChavePlanilha)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmListaPeriodoSemCarroPlanilha>()),
      m_lista(std::make_unique<TConsulta>()), m_chavePlanilha(AChavePlanilha)
{
    ui->setupUi(this);
    cdsPeriodos = new TOrvikClientDataSet(this);
    auto *modelo = new ModeloConjuntoDados(cdsPeriodos, this);
    ui->grdPeriodos->setModel(modelo);
    modelo->sincronizarSelecao(ui->grdPeriodos->selectionModel());
    (new PinturaGradeFrota(ui->grdPeriodos, corSelecao))->centralizar(campoInicio);
    // Connected before ConectarTabela below, so that a reload signalled while the query opens also
    // gets its hours formatted.
    connect(cdsPeriodos, &TClientDataSet::dadosRecarregados, this, [this] {
        ExibirComoHora(*cdsPeriodos->FieldByName(campoInicio));
        ExibirComoHora(*cdsPeriodos->FieldByName(campoFim));
    });
    connect(ui->btnAdicionar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnAdicionarClick(); }); });
    connect(ui->btnAlterar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnAlterarClick(); }); });
    connect(ui->btnExcluir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnExcluirClick(); }); });
    // The double click obeys the button's state, so on an empty list it does nothing.
    connect(ui->grdPeriodos, &QAbstractItemView::doubleClicked, this, [this] {
        if (ui->btnAlterar->isEnabled())
            ExecutarEntrada([this] { btnAlterarClick(); });
    });

    m_lista->ConectarTabela(QStringLiteral("TBD_PeriodoSemCarro.SQLGetListaPeriodoSemCarro"),
                            {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)}, false, false, cdsPeriodos);
    DefinirColunasGrade(ui->grdPeriodos, modelo,
                        {{campoInicio, QStringLiteral("Início"), 70},
                         {campoFim, QStringLiteral("Fim"), 70},
                         {Ids::CampoDescricao, QStringLiteral("Observação"), 0}});
    ControlarBotoes();
}

TfrmListaPeriodoSemCarroPlanilha::~TfrmListaPeriodoSemCarroPlanilha()
{
    // Releases the query while cdsPeriodos still exists: the dataset is a child of the dialog and
    // is deleted later, by the base destructor.
    m_lista.reset();
}

void TfrmListaPeriodoSemCarroPlanilha::Reler()
{
    cdsPeriodos->Refresh();
    ControlarBotoes();
}

void TfrmListaPeriodoSemCarroPlanilha::ControlarBotoes()
{
    const bool comLinhas = cdsPeriodos->Active() && !cdsPeriodos->IsEmpty();
    ui->btnAlterar->setEnabled(comLinhas);
    ui->btnExcluir->setEnabled(comLinhas);
}

void TfrmListaPeriodoSemCarroPlanilha::btnAdicionarClick()
{
    // The guard rereads the list on leaving the method, also when the call throws. Key 0 together
    // with true asks for a new period.
    const auto reler = qScopeGuard([this] { Reler(); });
    DllFrota()->CadastroPeriodoSemCarro(m_chavePlanilha, 0, true);
}

void TfrmListaPeriodoSemCarroPlanilha::btnAlterarClick()
{
    // Leaves before the guard exists, so an empty list is not reread.
    if (cdsPeriodos->IsEmpty())
        return;
    const auto reler = qScopeGuard([this] { Reler(); });
    DllFrota()->CadastroPeriodoSemCarro(m_chavePlanilha, cdsPeriodos->FieldByName(Wire::CampoChave)->AsInteger(), false);
}

void TfrmListaPeriodoSemCarroPlanilha::btnExcluirClick()
{
    // Here the guard comes first, so even a declined question rereads the list.
    const auto reler = qScopeGuard([this] { Reler(); });
    if (cdsPeriodos->IsEmpty() || !TMensagens::Questionar(QStringLiteral("Você realmente deseja excluir esse período sem carro?")))
        return;
    cdsPeriodos->Delete();
}
