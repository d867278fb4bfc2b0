/*
 * Shows the trips of one vehicle in one sheet and lets the user check them. The query in m_viagens
 * fills cdsViagens, m_modelo presents it to the grid, and btnConferirClick takes its rows from
 * m_ordemSelecao. A single row opens the trip through a library entry, while several rows go to
 * the server as one batch after a confirmation. Either way the trips are read again at the end,
 * which also renews the colours and the state of the button.
 */
#include "tfrmconferenciaviagensveiculomotorista.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmconferenciaviagensveiculomotorista.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "gradefrota.h"
#include "horasplanilha.h"
#include "modeloconjuntodados.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString campoTipo = QStringLiteral("TIPO");
const QString campoValorLiquido = QStringLiteral("VALOR_LIQUIDO");
// Rows with another TIPO are listed too, but btnConferirClick leaves them out, both alone and in a
// batch.
constexpr int tipoViagem = 1;
}

TfrmConferenciaViagensVeiculoMotorista::TfrmConferenciaViagensVeiculoMotorista(QWidget *AOwner, int AChavePlanilha,
                                                                               int AChaveVeiculo)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmConferenciaViagensVeiculoMotorista>()),
      m_viagens(std::make_unique<TConsulta>()), m_chavePlanilha(AChavePlanilha), m_chaveVeiculo(AChaveVeiculo)
{
    ui->setupUi(this);
    cdsViagens = new TOrvikClientDataSet(this);
    m_modelo = new ModeloConjuntoDados(cdsViagens, this);
    ui->grdViagens->setModel(m_modelo);
    m_modelo->sincronizarSelecao(ui->grdViagens->selectionModel());
    auto *pintura = new PinturaGradeFrota(ui->grdViagens);
    // Red for a lost trip, else green for a checked one.
    pintura->colorirTexto([this](int linha) {
        if (cdsViagens->ValorNoRegistro(linha, cdsViagens->FieldByName(QStringLiteral("LVIAGEM_PERDIDA"))).toBool())
            return QColor(Qt::red);
        if (cdsViagens->ValorNoRegistro(linha, cdsViagens->FieldByName(QStringLiteral("LCONFERIDA"))).toBool())
            return QColor(0, 128, 0);
        // A default QColor is invalid, which marks a row that is neither lost nor checked as
        // having no colour of its own.
        return QColor();
    });
    ui->grdViagens->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_ordemSelecao = new OrdemSelecao(ui->grdViagens);
    connect(cdsViagens, &TClientDataSet::dadosRecarregados, this, [this] {
        // The remembered rows are positions, and after a reload the same position may hold another
        // trip, so the selection is dropped before anything can use it.
        m_ordemSelecao->esquecer();
        for (const char *campo : {"NHORA_INICIAL", "NHORA_FINAL"})
            ExibirComoHora(*cdsViagens->FieldByName(QLatin1String(campo)));
    });
    connect(ui->btnConferir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnConferirClick(); }); });

    // Comes after the reload handler is connected, so that a reading made here already gets the
    // hour display on its two time fields.
    m_viagens->ConectarTabela(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetViagensPlanilha"),
                              {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha),
                               AddParamInt(QStringLiteral("VEICULO"), m_chaveVeiculo)},
                              false, false, cdsViagens);
    DefinirColunasGrade(ui->grdViagens, m_modelo,
                        {{QStringLiteral("NHORA_INICIAL"), QStringLiteral("Partida"), 60},
                         {QStringLiteral("VEICULO"), QStringLiteral("Carro"), 130},
                         {QStringLiteral("NKM_INICIAL"), QStringLiteral("KM Inicial"), 75},
                         {QStringLiteral("MOTORISTA"), QStringLiteral("Motorista"), 130},
                         {QStringLiteral("TDESTINO"), QStringLiteral("Destino"), 130},
                         {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 110},
                         {QStringLiteral("TIPO_APURACAO"), QStringLiteral("Tipo de Apuração"), 90},
                         {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 75},
                         {campoValorLiquido, QStringLiteral("Valor Líquido"), 85},
                         {QStringLiteral("COND_PAGAMENTO"), QStringLiteral("Cond. Pagamento"), 110},
                         {QStringLiteral("NHORA_FINAL"), QStringLiteral("Chegada"), 60},
                         {QStringLiteral("NKM_FINAL"), QStringLiteral("KM Final"), 75},
                         {QStringLiteral("CAPTADOR"), QStringLiteral("Captador"), 110},
                         {QStringLiteral("MOBSERVACOES"), QStringLiteral("Observações"), 130},
                         {QStringLiteral("CONFERIDA"), QStringLiteral("Conferida?"), 0}});
    const bool liquido = dm->Instancia()->Configuracoes().Frota().AsBoolean(FrotaIds::ValorLiquidoPlanilha);
    // The net value column is defined in every case and merely hidden when the setting is off. Its
    // position is looked up by field name, so the columns above can be reordered without touching
    // this.
    const auto mostrarLiquido = [this, liquido] {
        ui->grdViagens->setColumnHidden(m_modelo->colunaDoCampo(campoValorLiquido), !liquido);
    };
    // Called once by hand, because a reading made before the connection below would not have
    // triggered it.
    mostrarLiquido();
    // After the columns are laid out again on every reading.
    connect(cdsViagens, &TClientDataSet::dadosRecarregados, this, mostrarLiquido);
    ControlarBotoes();
}

TfrmConferenciaViagensVeiculoMotorista::~TfrmConferenciaViagensVeiculoMotorista()
{
    // Released ahead of the other members and of cdsViagens, which is a child of the form and
    // lives until the QObject part is destroyed. The query thus goes while the dataset it fills
    // still exists.
    m_viagens.reset();
}

QList<int> TfrmConferenciaViagensVeiculoMotorista::LinhasSelecionadas() const
{
    return m_ordemSelecao->linhas();
}

void TfrmConferenciaViagensVeiculoMotorista::ControlarBotoes()
{
    ui->btnConferir->setEnabled(cdsViagens->Active() && !cdsViagens->IsEmpty());
}

void TfrmConferenciaViagensVeiculoMotorista::btnConferirClick()
{
    // Set up before the first return, so every exit reads the trips again, a refused question
    // included. Both the single trip's screen and the batch may change them outside this dataset.
    const auto reler = qScopeGuard([this] {
        cdsViagens->Refresh();
        ControlarBotoes();
    });
    if (!cdsViagens->Active() || cdsViagens->IsEmpty())
        return;
    // Without a selection the current row is selected in its place; the list is then fetched anew
    // below, because the first answer was empty.
    if (LinhasSelecionadas().isEmpty())
        ui->grdViagens->selectRow(cdsViagens->IndiceAtual());
    const QList<int> linhas = LinhasSelecionadas();
    const TField *chave = cdsViagens->FieldByName(Wire::CampoChave);
    const TField *tipo = cdsViagens->FieldByName(campoTipo);
    if (linhas.size() < 2) {
        // If selecting the row left the list empty all the same, the current row is used directly.
        // A row that is not a trip ends here without a message.
        const int linha = linhas.isEmpty() ? cdsViagens->IndiceAtual() : linhas.constFirst();
        if (cdsViagens->ValorNoRegistro(linha, tipo).toInt() != tipoViagem)
            return;
        // The entry may be null, in which case nothing opens and only the reading at the end takes
        // place.
        if (const auto viagem = DllFrota()->ViagensPlanilhaViagem)
            viagem(m_chavePlanilha, cdsViagens->ValorNoRegistro(linha, chave).toInt(), false);
        return;
    }
    if (!TMensagens::Questionar(
            QStringLiteral("Você selecionou mais de uma linha. Ao efetivar a conferência, não será exibida a tela "
                           "detalhando o lançamento de cada viagem. Todas as linhas selecionadas serão efetivadas "
                           "automaticamente. Deseja continuar?")))
        return;
    TMatrizInteiro viagens;
    for (int linha : linhas) {
        // Other kinds of row are skipped silently. With rows 2, 5 and 7 selected and TIPO 1, 3 and
        // 1, only the keys of rows 2 and 7 are sent, in the order of the list.
        if (cdsViagens->ValorNoRegistro(linha, tipo).toInt() == tipoViagem)
            viagens.append(cdsViagens->ValorNoRegistro(linha, chave).toInt());
    }
    // The whole batch goes in one call and comes back as one yes or no, so the message cannot tell
    // which trip was refused.
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\ConferirLancarViagensPlanilhaLote"),
                                {AddParamJSon(MatrizToJSON(viagens))}, true))
        TMensagens::Avisar(QStringLiteral("Viagens conferidas e lançadas com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("Não foi possível lançar as viagens."));
}

void ConferenciaViagensVeiculoMotorista(std::int32_t AChavePlanilha, std::int32_t AChaveVeiculo)
{
    // The casts give the arguments the plain int type that the constructor declares.
    AbrirFormulario<TfrmConferenciaViagensVeiculoMotorista>(int(AChavePlanilha), int(AChaveVeiculo));
}
