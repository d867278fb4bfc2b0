/*
 * Turns an origin, a destination and stops into alternative routes and prices the chosen one as a
 * taxi trip. RequisitarRota is the centre: it asks m_servico for directions, lets m_controle list
 * them, looks up the city rules and then selects a line. That selection reaches SelecionarLinha,
 * which draws the route, and AnalisarValores, which works out the fare into m_valores and the
 * labels. A change of date, time or stopped hours enters at AnalisarValores alone, without a new
 * request. The discount, the fixed destination and the city rules are shared state that the fare,
 * the printing and the saving read, so they have to be set or cleared before these run.
 */
#include "tfrmrota.h"
#include "ui_tfrmrota.h"

#include "dmbelvane.h"
#include "conexaocompartilhada.h"
#include "entradasegura.h"
#include "map/leitordirecoes.h"
#include "map/servicodirecoeshttp.h"
#include "permissoesfrota.h"
#include "comprovanteviagem.h"
#include "tdestinosvalorfixo.h"
#include "tfrmaplicardesconto.h"
#include "tfrmcadastrodestinosvalorfixos.h"
#include "tfrmdadosviagem.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjenderecos.h"
#include "uobjferiados.h"
#include "uobjimpressorasnf.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QDateTime>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTreeWidgetItem>
#include <QtConcurrent>

namespace {

const QString metodoSugestoes = QStringLiteral("TdmServerFrota\\AutoCompletarPesquisaLugar");
const QString avisoUFCidade =
    QStringLiteral("Lembre-se: Para efetivar a viagem, é necessário informar a UF e a cidade.\n"
                   "Observação: Caso tenha informado a UF e a cidade, verifique se os mesmos estão cadastrados no sistema.");
const QString rotaGravada = QStringLiteral("Rota gravada com sucesso.");
const QString rotaNaoGravada = QStringLiteral("A rota modificada não foi gravada.");

// The settings hang on the global dm, which has to exist before a TfrmRota is built, because the
// constructor already reads the tariff through here.
TConfiguracoes &frota()
{
    return dm->Instancia()->Configuracoes().Frota();
}

Dinheiro dinheiro(const char *campo)
{
    return Dinheiro::deDouble(frota().AsExtended(QLatin1String(campo)));
}

double horas(const char *campo)
{
    return frota().AsExtended(QLatin1String(campo));
}

// The constructor takes this copy once, so a tariff setting changed while the window is open does
// not alter its fares; a window opened later is the first that can see it.
TarifaTaxi lerTarifa()
{
    TarifaTaxi t;
    t.bandeirada = dinheiro("NTAXI_VALOR_BANDEIRADA");
    t.horaParada = dinheiro("NTAXI_VALOR_HORAPADA");
    t.valorBandeiraI = dinheiro("NTAXI_BI_VALOR");
    t.valorBandeiraII = dinheiro("NTAXI_BII_VALOR");
    t.bandeiraISemanaDas = horas("NTAXI_BI_SEGASEX_DAS");
    t.bandeiraISemanaAte = horas("NTAXI_BI_SEGASEX_ATE");
    t.bandeiraIISemanaDas = horas("NTAXI_BII_SEGASEX_DAS");
    t.bandeiraIISemanaAte = horas("NTAXI_BII_SEGASEX_ATE");
    t.bandeiraISabadoDas = horas("NTAXI_BI_SABADO_DAS");
    t.bandeiraISabadoAte = horas("NTAXI_BI_SABADO_ATE");
    t.bandeiraIISabadoDas = horas("NTAXI_BII_SABADO_DAS");
    t.bandeiraIISabadoAte = horas("NTAXI_BII_SABADO_ATE");
    t.entidadeTabelado = frota().AsString(QStringLiteral("TENTIDADE_PRECOS_TABELADO"));
    return t;
}

// The cities and states of the server, read once per window.
QList<CidadeRota> lerCidades()
{
    TOrvikClientDataSet cds;
    cds.SetData(TCidades::CriarListaCidadeTemp());
    QList<CidadeRota> r;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const auto texto = [&](const char *c) { return cds.FieldByName(QLatin1String(c))->AsString(); };
        const auto real = [&](const char *c) { return cds.FieldByName(QLatin1String(c))->AsFloat(); };
        const auto logico = [&](const char *c) { return cds.FieldByName(QLatin1String(c))->AsBoolean(); };
        // The values fill CidadeRota by position, so their order has to follow its members.
        // Several neighbours share a type, and two swapped booleans would compile and quietly
        // change the rules of a city.
        r.append({texto("TDESCRICAO"), texto("TCODIGOIBGE"), real("NVALOR_PEDAGIO"),
                  logico("LVIAGENS_APENAS_VALOR_FIXO"), logico("LVIAGENS_CONS_VALOR_PEDAGIO"),
                  logico("LTAXI_ACEITA_BANDEIRAI"), logico("LVIAGENS_IMPEDIR_DESCONTO"),
                  real("NVALOR_MINIMO_CONCESSAO_DESC")});
    }
    return r;
}

// Name first, then the short code: both are strings, so a swap would compile and be noticed only
// when a state is no longer found.
QList<EstadoRota> lerEstados()
{
    TOrvikClientDataSet cds;
    cds.SetData(TEstados::CriarListaUFTemp());
    QList<EstadoRota> r;
    for (cds.First(); !cds.Eof(); cds.Next())
        r.append({cds.FieldByName(QStringLiteral("TDESCRICAO"))->AsString(),
                  cds.FieldByName(QStringLiteral("TSIGLA"))->AsString()});
    return r;
}

} // namespace

// A caller may hand over its own directions service, and the window then owns it. The starting
// values are not set here but in Exibir, on the first show.
TfrmRota::TfrmRota(QWidget *AOwner, std::unique_ptr<DirectionsService> servico)
    : QWidget(AOwner), ui(std::make_unique<Ui::TfrmRota>()), m_servico(std::move(servico))
{
    ui->setupUi(this);
    // From here on m_servico is not null, and RequisitarRota relies on that when it calls it
    // without a test.
    if (!m_servico)
        m_servico = std::make_unique<ServicoDirecoesHttp>();
    // m_controle and m_tarifa must be ready before Exibir sets the date and time, since those
    // setters fire AnalisarValores, which uses both.
    m_controle = std::make_unique<ControleRota>(lerCidades(), lerEstados());
    m_tarifa = lerTarifa();
    addAction(ui->actAplicarDesconto);
    addAction(ui->actImprimirCupomDesconto);
    ui->btnGravarRotaModificada->setVisible(false);
    ui->lstRotasAlternativas->header()->setStretchLastSection(true);
    ui->cboDestino->setEditable(false);
    // The typed text lives in this separate field and the combo box serves as its list of
    // suggestions, so the window has to watch the field's keys itself.
    ui->edtDestino->installEventFilter(this);

    // A route asked for by hand starts from the two addresses alone. Stops, stored via points,
    // discount and fixed destination go first, otherwise they would still shape the request or the
    // fare.
    connect(ui->btnExibirRota, &QPushButton::clicked, this, [this] {
        LimparDesconto();
        LimparDestinoFixo();
        m_pontos.clear();
        ui->lstParadas->clear();
        RequisitarRota();
    });
    // Enter goes through the button's click, which does nothing while the button is disabled, so
    // the fixed destination mode blocks this way in too.
    connect(ui->edtOrigem, &QLineEdit::returnPressed, ui->btnExibirRota, &QPushButton::click);
    connect(ui->edtDestino, &QLineEdit::returnPressed, ui->btnExibirRota, &QPushButton::click);
    // The activated signal comes from the operator's choice, not from code that refills the list,
    // so new suggestions cannot overwrite the text being typed.
    connect(ui->cboDestino, &QComboBox::activated, this, [this](int i) {
        ui->edtDestino->setText(ui->cboDestino->itemText(i));
        ui->edtDestino->setFocus();
    });
    connect(ui->btnAdicionarParada, &QPushButton::clicked, this, &TfrmRota::AdicionarParada);
    connect(ui->btnExcluirParadas, &QPushButton::clicked, this, &TfrmRota::ExcluirParada);
    connect(ui->btnEnderecoCliente, &QPushButton::clicked, this, &TfrmRota::EnderecoCliente);
    connect(ui->btnAdicionarDestinoFixo, &QToolButton::clicked, this, [] { CadastroDestinoValorFixo(); });
    connect(ui->btnDestinoFixo, &QPushButton::clicked, this, &TfrmRota::EscolherDestinosFixos);
    connect(ui->lstRotasAlternativas, &QTreeWidget::currentItemChanged, this, &TfrmRota::SelecionarLinha);
    // These three change the price but not the road, so they work out the fare again without
    // asking for directions.
    connect(ui->dtpData, &QDateEdit::dateChanged, this, &TfrmRota::AnalisarValores);
    connect(ui->dtpHora, &QTimeEdit::timeChanged, this, &TfrmRota::AnalisarValores);
    connect(ui->spnHorasParadas, &QSpinBox::valueChanged, this, &TfrmRota::AnalisarValores);
    connect(ui->btnGravarRotaModificada, &QPushButton::clicked, this, &TfrmRota::GravarRotaModificada);
    connect(ui->actAplicarDesconto, &QAction::triggered, this, &TfrmRota::AplicarDesconto);
    connect(ui->actImprimirCupomDesconto, &QAction::triggered, this, &TfrmRota::ImprimirCupomDesconto);
    connect(ui->btnImprimirComprovante, &QPushButton::clicked, this, &TfrmRota::ImprimirComprovante);
    connect(ui->mapa, &MapView::rotaArrastada, this, &TfrmRota::ArrastarRota);
}

TfrmRota::~TfrmRota() = default;

// A window can be shown more than once, for instance after being minimised. m_exibida lets the
// starting values in the first time only; a second run would wipe what the operator has entered.
void TfrmRota::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_exibida) {
        m_exibida = true;
        Exibir();
    }
}

// Must run once per window: the check boxes are connected in here, and a second run would make one
// click request the route twice.
void TfrmRota::Exibir()
{
    ui->edtDestino->setFocus();
    ui->edtOrigem->setText(dm->Instancia()->InformacoesEmpresa.EnderecoGoogleMaps);
    const QDateTime agora = QDateTime::currentDateTime();
    ui->dtpData->setDate(agora.date());
    ui->dtpHora->setTime(agora.time());
    m_controle->LimparLista();
    LimparRegrasCidade();
    ui->btnAdicionarDestinoFixo->setEnabled(PossuiPermissaoFrota(QStringLiteral("LDESTINO_ACESSAR")));
    // The three preferences start from the fleet settings. What the operator ticks afterwards
    // counts for this window and is not written back.
    ui->chkEvitarRodovias->setChecked(frota().AsBoolean(QStringLiteral("LROTA_EVITAR_RODOVIAS")));
    ui->chkEvitarPedagios->setChecked(frota().AsBoolean(QStringLiteral("LROTA_EVITAR_PEDAGIOS")));
    ui->chkMenorDistancia->setChecked(frota().AsBoolean(QStringLiteral("LROTA_MENOR_DISTANCIA")));
    // Only now, so that taking the settings requests nothing.
    for (QCheckBox *c : {ui->chkEvitarRodovias, ui->chkEvitarPedagios, ui->chkMenorDistancia})
        connect(c, &QCheckBox::clicked, this, [this] { RequisitarRota(); });
    AlternarDestinoFixo(false);
    LimparDesconto();
    LimparDestinoFixo();
    AnalisarValores();
    ui->pnlPreferencias->setRecolhido(true);
}

// The key release is used because the field's text already holds the new character by then. The
// event is passed on to the base class, so the field still handles it as usual.
bool TfrmRota::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == ui->edtDestino && evento->type() == QEvent::KeyRelease)
        PesquisarLugares();
    return QWidget::eventFilter(objeto, evento);
}

// Asked on a worker, so that typing never waits for the server; an answer
// that comes after the text changed again, or after the window closed, is
// dropped.
void TfrmRota::PesquisarLugares()
{
    const QString texto = ui->edtDestino->text();
    // Releasing an arrow or Shift key leaves the text as it was, so nothing is asked again; blank
    // text is not sent either.
    if (texto != FTextoPesquisaEndereco && !texto.trimmed().isEmpty()) {
        // The session's client is read here, on this thread; the worker
        // only sends its own copy.
        auto cliente = std::make_shared<THTTPCliente>();
        cliente->CopiarAutenticacao(ClienteHTTPDaSessao());
        const QString url = TMetodosRest::MontarUrl(metodoSugestoes, {AddParamStr(texto)}, false);
        QtConcurrent::run([cliente, url] {
            QStringList lugares;
            try {
                for (const QJsonValue &lugar : QJsonDocument::fromJson(cliente->Get(url)).array())
                    lugares.append(lugar.toString());
            } catch (...) {
                // A failed suggestion is no reason to bother the operator.
            }
            // A failed or unreadable answer arrives as an empty list, which clears the old
            // suggestions and opens no popup. The continuation is bound to this window and runs in
            // its thread, so it may touch the widgets.
            return lugares;
        }).then(this, [guarda = QPointer<TfrmRota>(this), texto](const QStringList &lugares) {
            if (guarda)
                guarda->AplicarSugestoes(texto, lugares);
        });
    }
    // Stored for blank text as well, so that an answer still on its way for the earlier text no
    // longer matches and is dropped.
    FTextoPesquisaEndereco = texto;
}

void TfrmRota::AplicarSugestoes(const QString &texto, const QStringList &lugares)
{
    // If "Rua" was sent and the field has since become "Rua A", the answer for "Rua" finds "Rua A"
    // here and is left out, whichever of the two answers comes first.
    if (texto != FTextoPesquisaEndereco)
        return;
    ui->cboDestino->clear();
    ui->cboDestino->addItems(lugares);
    if (!lugares.isEmpty() && isVisible())
        ui->cboDestino->showPopup();
}

// While the mode is on, the addresses and stops come from the chosen fixed destinations, so the
// widgets for entering them by hand are locked. btnDestinoFixo stays enabled, as it is the way out
// of the mode.
void TfrmRota::AlternarDestinoFixo(bool ativo)
{
    m_modoDestinoFixo = ativo;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->edtOrigem, ui->edtDestino, ui->btnAdicionarParada,
                                                        ui->btnExcluirParadas, ui->btnExibirRota,
                                                        ui->btnEnderecoCliente})
        w->setEnabled(!ativo);
    ui->btnDestinoFixo->setDown(ativo);
}

// The rest of the window takes a chave other than 0 as the sign that a fixed destination is in
// force.
void TfrmRota::LimparDestinoFixo()
{
    FValorFixo = DestinoFixoViagem{};
}

// This drops the stored discount only; the labels and m_valores follow at the next
// AnalisarValores.
void TfrmRota::LimparDesconto()
{
    FDadosDesconto = DescontoViagem{};
}

void TfrmRota::LimparRegrasCidade()
{
    m_regras = RegrasCidade{};
}

// The destination comes from FDestinoDigitado, not from the field, so RequisitarRota has to set
// that first. The shortest distance option is not part of the request; it goes to m_controle when
// the answer is listed.
PedidoDirecoes TfrmRota::Pedido() const
{
    PedidoDirecoes p;
    p.origem = ui->edtOrigem->text();
    p.destino = FDestinoDigitado;
    p.pontos = m_pontos;
    p.evitarRodovias = ui->chkEvitarRodovias->isChecked();
    p.evitarPedagios = ui->chkEvitarPedagios->isChecked();
    return p;
}

// This is the row on the screen, or -1 when none is selected. The rows may be in another order
// than the answer, so m_controle->IndiceRota has to translate it before it is used on m_resultado.
int TfrmRota::LinhaSelecionada() const
{
    QTreeWidgetItem *item = ui->lstRotasAlternativas->currentItem();
    return item ? ui->lstRotasAlternativas->indexOfTopLevelItem(item) : -1;
}

void TfrmRota::AdicionarParada()
{
    QString parada;
    if (!BoxTexto(QStringLiteral("Parada"), QStringLiteral("Local da parada:"), parada, 250))
        return;
    // A stop goes into m_pontos and lstParadas together. The entries of m_pontos that are not via
    // points must keep the order of the list, since ExcluirParada finds them by counting.
    m_pontos.append(PontoPassagem{parada, std::nullopt, false});
    ui->lstParadas->addItem(parada);
    ui->lstParadas->setCurrentRow(ui->lstParadas->count() - 1);
    // With another stop the trip is no longer the one the fixed price was set for, so the fare
    // goes back to the tariff.
    LimparDestinoFixo();
    RequisitarRota();
}

void TfrmRota::ExcluirParada()
{
    const int linha = ui->lstParadas->currentRow();
    if (linha < 0)
        return;
    // The list shows the stops only: the stored via points stay.
    int parada = -1;
    // Via points are skipped without being counted. With a stop, a via point and a second stop in
    // m_pontos, row 1 of the list passes the first stop as 0, ignores the via point and removes
    // index 2.
    for (int i = 0; i < m_pontos.size(); ++i) {
        if (!m_pontos[i].via && ++parada == linha) {
            m_pontos.removeAt(i);
            break;
        }
    }
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ui->lstParadas->takeItem(linha);
    LimparDestinoFixo();
    RequisitarRota();
}

void TfrmRota::EnderecoCliente()
{
    const TMatrizInteiro pessoas = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teCliente, teSocio});
    if (pessoas.isEmpty())
        return;
    const TMatrizInteiro enderecos = TPesquisa::PesquisarEnderecos(nullptr, pessoas.first());
    if (enderecos.isEmpty())
        return;
    const auto consulta = MetodoConsulta(QStringLiteral("TBD_EnderecosEntidades.SQLPesquisa"),
                                         {AddParamInt(QStringLiteral("ENTIDADE"), pessoas.first()),
                                          AddParamInt(QStringLiteral("CHAVE"), enderecos.first())});
    TOrvikClientDataSet *cds = consulta->CDS();
    if (!cds->Locate(QStringLiteral("CHAVE"), enderecos.first()))
        return;
    const auto campo = [cds](const char *nome) { return cds->FieldByName(QLatin1String(nome))->AsString(); };
    // An address written for the map wins over the one put together from the record. City and
    // state belong in the latter because PedagioCidade later looks for both in the destination
    // text.
    const QString mapa = campo("TENDERECO_MAPA").trimmed();
    ui->edtDestino->setText(!mapa.isEmpty() ? mapa
                                            : QStringList{campo("LOGRADOURO"), campo("TNUMERO"), campo("BAIRRO"),
                                                          campo("CIDADE"), campo("ESTADO")}
                                                  .join(QStringLiteral(", ")));
    // Going through the button clears stops, discount and fixed destination, just as for an
    // address typed by hand.
    ui->btnExibirRota->click();
}

void TfrmRota::EscolherDestinosFixos()
{
    // The button works as a switch. Pressing it again unlocks the fields and leaves the route and
    // its fixed price standing until something else clears them.
    if (m_modoDestinoFixo) {
        AlternarDestinoFixo(false);
        return;
    }
    // The clearing comes before the search, so closing the search without a choice still leaves
    // the stops, the discount and the fixed destination empty.
    LimparDesconto();
    LimparDestinoFixo();
    m_pontos.clear();
    ui->lstParadas->clear();
    const TMatrizInteiro escolhidos = TDestinosValorFixo::PesquisarDestinoValorFixo();
    if (escolhidos.isEmpty())
        return;
    AlternarDestinoFixo(true);
    for (int i = 0; i < escolhidos.size(); ++i) {
        TDestinosValorFixo destino(escolhidos[i]);
        // The first choice is the destination and alone gives the price; the others become stops.
        // With three chosen, the second and third go into m_pontos and lstParadas, and comParadas
        // becomes true.
        if (i == 0) {
            ui->edtDestino->setText(destino.EnderecoMapa());
            FValorFixo.chave = destino.Chave();
            FValorFixo.descricao = destino.Descricao();
            FValorFixo.distancia = destino.Distancia();
            FValorFixo.valorBandeiraI = destino.ValorBandeiraI();
            FValorFixo.valorBandeiraII = destino.ValorBandeiraII();
            FValorFixo.valorFixo = destino.ValorFixo();
            FValorFixo.tabelado = destino.DestinoComValorTabelado();
            FValorFixo.tipoValor = destino.GetTipoValor();
        } else {
            m_pontos.append(PontoPassagem{destino.EnderecoMapa(), std::nullopt, false});
            ui->lstParadas->addItem(destino.EnderecoMapa());
        }
    }
    FValorFixo.comParadas = escolhidos.size() > 1;
    RequisitarRota();
}

// The fixed destination's stored route bends the legs through its via
// points.
void TfrmRota::CarregarRotaGravada()
{
    const QString xml = MetodoToStr(QStringLiteral("TBD_DestinosValorFixo.GetXMLDestinoFixo"),
                                    {AddParamInt(QStringLiteral("CHAVE_DESTINO"), FValorFixo.chave)});
    if (xml.trimmed().isEmpty())
        return;
    // A via point has a coordinate and no text, while a stop has text and no coordinate. The via
    // mark keeps it out of the count in ExcluirParada, as it has no row in lstParadas.
    for (const CoordenadaMapa &c : LeitorDirecoes::PontosVia(xml))
        m_pontos.append(PontoPassagem{QString(), c, true});
}

void TfrmRota::RequisitarRota(bool ARedirecionar, bool ACarregarRotaGravada)
{
    // The function has several early returns; the guard resets the flag on each of them and also
    // when an exception passes through.
    const auto fim = qScopeGuard([this] { FRedirecionar = false; });
    // Keeps the text this route was asked with. City rules, receipt and saved route use it, so
    // editing the field afterwards does not attach another place to the route shown.
    FDestinoDigitado = ui->edtDestino->text();
    ui->btnGravarRotaModificada->setVisible(false);
    FXMLRotaRedirecionada.clear();
    FRedirecionar = ARedirecionar;
    const QDateTime agora = QDateTime::currentDateTime();
    // The date is corrected first because the time test below uses it. At 14:30, yesterday 23:00
    // becomes today 23:00 and keeps its hour, today 14:10 becomes 14:30, and tomorrow 08:00 stays.
    if (agora.date() > ui->dtpData->date())
        ui->dtpData->setDate(agora.date());
    if (QDateTime(ui->dtpData->date(), ui->dtpHora->time()) < agora)
        ui->dtpHora->setTime(agora.time());

    // Index of the dragged route in the answer, not its row. It has to be taken before the list
    // and m_controle are cleared further down, as the translation is lost then.
    int rotaArrastada = -1;
    if (ARedirecionar) {
        // The route of the selected line, through the dragged point, in
        // this window's own answer.
        rotaArrastada = m_controle->IndiceRota(LinhaSelecionada());
        if (rotaArrastada < 0 || !m_pontoArrastado)
            return;
        // The dragged point goes into this one request and not into m_pontos, so a second drag
        // replaces the first instead of adding to it, and the next ordinary request is free of it.
        PedidoDirecoes pedido = Pedido();
        pedido.pontos.append(PontoPassagem{QString(), m_pontoArrastado, true});
        m_resultado = m_servico->Executar(pedido);
        // The same index is taken from the new answer. The save button appears only when a route
        // was found there.
        FXMLRotaRedirecionada = LeitorDirecoes::XmlDaRota(m_resultado.xml, rotaArrastada);
        ui->btnGravarRotaModificada->setVisible(!FXMLRotaRedirecionada.isEmpty());
    } else {
        m_resultado = {};
        ui->mapa->Limpar();
        // A true ACarregarRotaGravada means that the stored points are already in m_pontos. For a
        // fixed destination the first pass loads them and calls again with true; the inner call
        // makes the request, and the outer one ends.
        if (!ACarregarRotaGravada && FValorFixo.chave != 0) {
            CarregarRotaGravada();
            RequisitarRota(false, true);
            return;
        }
        m_resultado = m_servico->Executar(Pedido());
    }

    ui->lstRotasAlternativas->clear();
    m_controle->LimparLista();
    LimparRegrasCidade();

    // The test comes after the list is emptied, so a city restricted to fixed values shows no
    // routes next to the error.
    if (!FValorFixo.comDistancia()) {
        const QString cidade = m_controle->CidadeApenasValorFixo(FDestinoDigitado);
        if (!cidade.isEmpty()) {
            TMensagens::Erro(QStringLiteral("As viagens para a cidade \"%1\" só podem ser feitas através de valores fixos.")
                                 .arg(cidade));
            return;
        }
    }

    m_controle->Listar(m_resultado, FValorFixo.chave != 0 ? FValorFixo.distancia : 0,
                       ui->chkMenorDistancia->isChecked());
    {
        // Signals wait while the rows go in, so that no fare is worked out on a half-filled list.
        const QSignalBlocker bloqueio(ui->lstRotasAlternativas);
        for (const QString &linha : m_controle->Linhas)
            new QTreeWidgetItem(ui->lstRotasAlternativas, {linha});
    }
    // Without routes no row gets selected, so the fare has to be refreshed here or the labels
    // would keep the previous trip.
    if (m_controle->Linhas.isEmpty()) {
        AnalisarValores();
        return;
    }
    // Must be set before a row is selected below, because the selection works out the fare with
    // the toll and the tariff rules held in m_regras.
    m_regras = m_controle->PedagioCidade(FDestinoDigitado, frota().AsBoolean(QStringLiteral("LCONSIDERAR_PEDAGIO_VIAGEM")));
    if (frota().AsBoolean(QStringLiteral("LINFORMAR_UF_CID_VIAGEM")) && !(m_regras.cidadeEncontrada && m_regras.ufEncontrada))
        TMensagens::Alertar(avisoUFCidade);
    // An ordinary request searches for -1, finds nothing and takes row 0. After a drag of route 0
    // with FIndicesOrdenados at 2, 0, 1 the result is row 1, so the operator stays on the route
    // being changed.
    const int linha = std::max<int>(0, m_controle->FIndicesOrdenados.indexOf(rotaArrastada));
    ui->lstRotasAlternativas->setCurrentItem(ui->lstRotasAlternativas->topLevelItem(linha));
    // The new answer may hold fewer routes than the old one; value() then gives an empty route
    // instead of reading past the end.
    if (ARedirecionar)
        ui->mapa->MostrarRota(m_resultado.rotas.value(rotaArrastada));
}

void TfrmRota::ArrastarRota(const CoordenadaMapa &ponto)
{
    // The point is held just for the length of the request; without one, a redirect returns before
    // asking the service.
    m_pontoArrastado = ponto;
    RequisitarRota(true);
    m_pontoArrastado.reset();
}

void TfrmRota::SelecionarLinha()
{
    const int rota = m_controle->IndiceRota(LinhaSelecionada());
    // The bounds are tested because RequisitarRota replaces m_resultado before it clears
    // m_controle, so for a moment an index may belong to the earlier answer.
    if (rota >= 0 && rota < m_resultado.rotas.size() && !FRedirecionar)
        ui->mapa->MostrarRota(m_resultado.rotas[rota]);
    AnalisarValores();
}

// Works the whole fare out again from the widgets and the stored state, so it can be called after
// a change to either of them.
void TfrmRota::AnalisarValores()
{
    FRedirecionar = false;
    EntradaTarifa e;
    e.distancia = m_controle->Distancia(LinhaSelecionada());
    e.data = ui->dtpData->date();
    e.hora = ui->dtpHora->time();
    QString feriado;
    e.feriado = TFeriados::DataEFeriado(e.data, feriado);
    e.horasParadas = ui->spnHorasParadas->value();
    e.pedagio = Dinheiro::deDouble(m_regras.pedagio);
    e.aceitaBandeiraI = m_regras.aceitaBandeiraI;
    e.fixo = FValorFixo;
    // The discount follows the fare it was given on: a percentage is
    // worked out again, and one the fare no longer allows goes.
    ValoresViagem v = ::AnalisarValores(e, m_tarifa, DescontoViagem{});
    // The first pass gives the fare without discount, which is what the discount is checked
    // against; the second gives the total with it. When a fare rises from 50 to 80, a discount of
    // 10 percent has to go from 5 to 8 before the total is taken.
    ConferirDesconto(FDadosDesconto, v.original, m_regras);
    v = ::AnalisarValores(e, m_tarifa, FDadosDesconto);
    // The alert does not end the calculation: the values are stored and shown as they came out.
    if (v.bandeira == BandeiraTarifa::Nenhuma)
        TMensagens::Alertar(
            QStringLiteral("O horário informado não foi enquadrado em nenhuma faixa de horário das bandeiras configuradas."));
    // The discount dialog and the receipt read this copy, so they work with the same figures as
    // the labels.
    m_valores = v;
    ui->lblBandeirada->setText(v.textoBandeirada);
    ui->lblBandeira->setText(v.textoBandeira);
    ui->lblDistancia->setText(v.textoDistancia);
    ui->lblPedagio->setText(v.textoPedagio);
    ui->lblHorasParadas->setText(v.textoHorasParadas);
    ui->lblDesconto->setText(FDadosDesconto.valor.ehZero() ? QString()
                                                           : QStringLiteral("Desconto: ") + FDadosDesconto.valor.formatado());
    ui->lblValorTotal->setText(v.textoTotal);
}

void TfrmRota::AplicarDesconto()
{
    if (m_regras.naoPermitirDesconto) {
        TMensagens::Erro(QStringLiteral("Desconto não permitido para a cidade de destino."));
        return;
    }
    // A refused discount brings the dialog back. The loop ends when the operator cancels or a
    // discount passes the check.
    for (;;) {
        // The starting number depends on the type: a percentage discount opens with its
        // percentage, the others with their amount.
        TfrmAplicarDesconto dialogo(this, FDadosDesconto.tipo, m_valores.original.paraDouble(),
                                    FDadosDesconto.tipo == tdescPercentualSobrePreco ? FDadosDesconto.percentual
                                                                                     : FDadosDesconto.valor.paraDouble());
        if (dialogo.exec() != QDialog::Accepted)
            return;
        DescontoViagem novo{dialogo.TipoDesconto(), dialogo.FPercentualDesconto,
                            Dinheiro::deDouble(dialogo.FValorDesconto)};
        // The check works on novo, so the discount in force stays untouched until the new one is
        // accepted.
        const SituacaoDesconto s = ConferirDesconto(novo, m_valores.original, m_regras);
        if (s == SituacaoDesconto::AcimaDaViagem) {
            TMensagens::Erro(QStringLiteral("O valor do desconto não pode ser maior que o valor da viagem."));
            continue;
        }
        if (s == SituacaoDesconto::AbaixoDoMinimo) {
            TMensagens::Erro(QStringLiteral("O valor mínimo da viagem para a cidade de destino não pode ser menor que %1.")
                                 .arg(Dinheiro::deDouble(m_regras.minimoDesconto).formatado()));
            // Unlike a discount above the fare, one that breaks the city's minimum also removes
            // the discount already in force. The labels are refreshed, and the dialog opens again
            // without it.
            LimparDesconto();
            AnalisarValores();
            continue;
        }
        FDadosDesconto = novo;
        AnalisarValores();
        return;
    }
}

void TfrmRota::GravarRotaModificada()
{
    if (FXMLRotaRedirecionada.trimmed().isEmpty())
        return;
    const QJsonObject rota{{QStringLiteral("XML"), FXMLRotaRedirecionada}};
    bool gravada = false;
    // With a fixed destination the route is stored under its existing key. Otherwise a new record
    // is inserted under a description the operator types, and a result other than 0 counts as
    // saved; cancelling that question ends in the same alert as a failure.
    if (FValorFixo.chave != 0) {
        gravada = TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\AlterarRotaModificada"),
                                          {AddParamInt(FValorFixo.chave), AddParamJSon(rota)}, true);
    } else {
        QString descricao;
        if (BoxTexto(QStringLiteral("Destino"), QStringLiteral("Descrição"), descricao, 250))
            gravada = TMetodosRest::RestToInt(QStringLiteral("TdmServerFrota\\InserirRotaModificada"),
                                              {AddParamStr(descricao), AddParamStr(FDestinoDigitado), AddParamJSon(rota)},
                                              true)
                      != 0;
    }
    if (gravada)
        TMensagens::Avisar(rotaGravada);
    else
        TMensagens::Alertar(rotaNaoGravada);
}

namespace {

// The profile of a printer setting prints the variables; a setting without
// a profile is said, never skipped in silence.
void imprimirNoPerfil(const char *configuracao, const QString &semImpressora,
                      const TVariaveisImpressaoComprovanteViagem &variaveis)
{
    const int chave = dm->Instancia()->Configuracoes().Impressoras().AsInteger(QLatin1String(configuracao));
    if (chave == 0) {
        TMensagens::Erro(semImpressora);
        return;
    }
    TImpressorasNF impressora(chave);
    impressora.Imprimir(variaveis);
}

} // namespace

void TfrmRota::ImprimirComprovante()
{
    // The rules date from the last route request and are reset at each new one, so a receipt needs
    // a listed route whose city and state were both found.
    if (!(m_regras.cidadeEncontrada && m_regras.ufEncontrada)) {
        TMensagens::Erro(QStringLiteral("Para imprimir o comprovante, é necessário informar a UF e a cidade de destino.\n"
                                        "Observação: Caso tenha informado a UF e a cidade, verifique se os mesmos estão "
                                        "cadastrados no sistema."));
        return;
    }
    TfrmDadosViagem dados(this);
    if (dados.exec() != QDialog::Accepted)
        return;
    DadosComprovante c;
    c.motorista = dados.Motorista();
    c.cliente = dados.Cliente();
    c.telefone = dados.TelefoneCliente();
    c.veiculo = dados.Veiculo();
    c.paga = dados.ViagemPaga();
    c.data = ui->dtpData->date();
    c.hora = ui->dtpHora->time();
    c.valores = m_valores;
    c.desconto = FDadosDesconto;
    c.origem = ui->edtOrigem->text();
    c.destino = FDestinoDigitado;
    c.descricaoDestinoFixo = FValorFixo.descricao;
    // The stops are taken from the list on the screen, which holds no via points, so these do not
    // reach the receipt.
    for (int i = 0; i < ui->lstParadas->count(); ++i)
        c.paradas.append(ui->lstParadas->item(i)->text());
    const TVariaveisImpressaoComprovanteViagem variaveis = VariaveisComprovante(c);
    // A paid trip prints on the receipt profile and an unpaid one on the estimate profile, both
    // with the same variables.
    imprimirNoPerfil(c.paga ? "NCHIMP_COMPROVANTE_VIAGEM" : "NCHIMP_ORCAMENTO_VIAGEM",
                     QStringLiteral("Impressora para impressão de comprovantes de viagens não configurada."), variaveis);
    // The gift coupon is a print of its own and is tried even when the first one had no printer
    // configured.
    if (dados.ImprimirCupomBrinde())
        imprimirNoPerfil("NCHIMP_CUPOM_BRINDES", QStringLiteral("Impressora para impressão de cupons de brinde não configurada."),
                         variaveis);
}

void TfrmRota::ImprimirCupomDesconto()
{
    // The dialog opens with a fare and a discount of 0, as the coupon is not tied to the trip on
    // the screen. Its result goes to the printer and leaves FDadosDesconto and the fare alone.
    TfrmAplicarDesconto dialogo(this, tdescPercentualSobrePreco, 0, 0);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    imprimirNoPerfil("NCHIMP_CUPOM_DESCONTO", QStringLiteral("Impressora para impressão de cupons de desconto não configurada."),
                     VariaveisCupomDesconto(dialogo.FPercentualDesconto, dialogo.FValorDesconto));
}

void VisualizarMapa()
{
    ExecutarEntrada([] {
        // Each call opens one more window with its own route, discount and copy of the tariff.
        auto *formulario = new TfrmRota(nullptr);
        // Modeless: it lives until the operator closes it.
        formulario->setAttribute(Qt::WA_DeleteOnClose);
        formulario->showMaximized();
    });
}
