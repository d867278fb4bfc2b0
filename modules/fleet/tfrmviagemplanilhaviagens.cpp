/*
 * Edits a trip of a sheet and follows it from dispatch to payment and posting. On a new trip the
 * driver comes from the queue, and field changes cascade from driver to car and from car to
 * starting KM, and from state to city and toll. The start and end times live in unbound pickers,
 * loaded when the row changes and written just before the post. Payment and posting work on a
 * saved trip through the finance library and the server, after which the window reads the result
 * back. Once a trip is checked, its flag closes editing and opens the actions on its posting.
 */
#include "tfrmviagemplanilhaviagens.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmviagemplanilhaviagens.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "apoioplanilha.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "jsonbruto.h"
#include "listaconsulta.h"
#include "permissoesfrota.h"
#include "respostapagamento.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjenderecos.h"
#include "uobjfrota.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QContextMenuEvent>
#include <QLabel>

namespace {
const QString campoHoraInicial = QStringLiteral("NHORA_INICIAL");
const QString campoHoraFinal = QStringLiteral("NHORA_FINAL");
const QString campoTerminou = QStringLiteral("LTERMINOU_VIAGEM");
const QString campoKmInicial = QStringLiteral("NKM_INICIAL");
const QString campoKmFinal = QStringLiteral("NKM_FINAL");
const QString campoEstado = QStringLiteral("NCHESTADO_DESTINO");
const QString campoCidade = QStringLiteral("NCHCIDADE_DESTINO");
const QString campoPedagio = QStringLiteral("NVALOR_PEDAGIO");
const QString campoValor = QStringLiteral("NVALOR");
const QString campoCaptador = QStringLiteral("NCHFUNCIONARIO_CAPTACAO");
const QString campoCaptacaoExterna = QStringLiteral("LCAPTACAO_EXTERNA");
const QString campoPerdida = QStringLiteral("LVIAGEM_PERDIDA");
const QString campoConferida = QStringLiteral("LCONFERIDA");
const QString campoLancamentoFrota = QStringLiteral("NCHLANCAMENTO_FROTA");
// The document type that, together with the trip's key, identifies the trip in the payment queries
// and in the payment entry.
constexpr int origemViagem = tdViagemPlanilha;

TParam Documento(int viagem)
{
    return AddParamInt(QStringLiteral("DOCUMENTO"), viagem);
}

// How the payment entry recorded the trip's payment, in the words of a
// bound condition ("<condition> - <n>x"): a trip is bound to its condition
// only by its check, and the dispatcher sees the payment before that. Empty
// when nothing was recorded.
QString DescricaoPagamentoRegistrado(int viagem)
{
    const QByteArray texto = TMetodosRest::RestToTexto(QStringLiteral("TdmServerFinanceiro/GetDadosCondPagamentoDoc"),
                                                       {AddParamInt(origemViagem), AddParamInt(viagem)});
    const std::optional<RespostaPagamento> pagamento = RespostaPagamento::ler(JsonBruto::elementos(texto).value(0), nullptr);
    // An answer that cannot be read and one without a condition row both count as nothing
    // recorded.
    if (!pagamento || pagamento->condicao.linhas.isEmpty())
        return {};
    int chaveCondicao = 0;
    // The answer keeps column descriptions and row values in separate lists, so the column is
    // found by name and its position is then used in the first row. If the column is absent the
    // key stays 0 and the fallback name below applies.
    for (int i = 0; i < pagamento->condicao.campos.size(); ++i) {
        if (pagamento->condicao.campos[i].nome.compare(QStringLiteral("NCHCONDICAO_PAGAMENTO"), Qt::CaseInsensitive) == 0)
            chaveCondicao = pagamento->condicao.linhas.first().value(i).toInt();
    }
    const qsizetype parcelas = pagamento->parcelas.linhas.size();
    QString nome = chaveCondicao == 0 ? QString()
                                      : MetodoToStr(QStringLiteral("TBD_CondicoesPagamento.SQLDescricaoCondicaoPagamento"),
                                                    {AddParamInt(QStringLiteral("COND_PAGAMENTO"), chaveCondicao)});
    // Without a registered name, the number of instalments decides: one gives "À vista - 1x",
    // three give "A prazo - 3x".
    if (nome.isEmpty())
        nome = parcelas == 1 ? QStringLiteral("À vista") : QStringLiteral("A prazo");
    return QStringLiteral("%1 - %2x").arg(nome).arg(parcelas);
}
} // namespace

TfrmViagemPlanilhaViagens::TfrmViagemPlanilhaViagens(QWidget *aOwner, int AChavePLanilha, int aChaveRegistro,
                                                     bool aNovoRegistro)
    : TfrmCadastroPadrao(aOwner, aChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmViagemPlanilhaViagensCorpo>()), m_chavePlanilha(AChavePLanilha)
{
    const TParam planilha = AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha);
    // Read once, when the window opens; closing or reopening the cash later does not change this
    // window's rules.
    m_caixaFechado = MetodoToBol(QStringLiteral("TBD_PlanilhasViagens.SQLCaixaFechado"), {planilha});
    // The permission is asked only when the cash is closed, so a true value here already implies a
    // closed cash.
    m_usuarioPodeConferir = m_caixaFechado && PossuiPermissaoFrota(QStringLiteral("LCONFERIR_VIAGEM_LANCAR"));

    setWindowTitle(QStringLiteral("Viagem"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->setText(QStringLiteral("Destino"));
    AdicionarAosBotoes(this, ui->btnConferirLancar);
    AdicionarAoMenu(this, ui->mnuExibirLancamentoViagem);
    AdicionarAoMenu(this, ui->mnuDesfazerLancamentoViagem);
    // The box is an exception for trips of more than 1,000 KM and stays hidden until KmFinalSaiu
    // meets one.
    ui->chkViagemLonga->setVisible(false);

    Vincular(edtDescricao, QStringLiteral("TDESTINO"));
    Vincular(ui->chkTerminouViagem, campoTerminou);
    Vincular(ui->cboMotorista, FrotaIds::CampoFuncionario);
    Vincular(ui->cboCarro, FrotaIds::CampoVeiculo);
    Vincular(ui->edtKmInicial, campoKmInicial);
    Vincular(ui->edtKmFinal, campoKmFinal);
    Vincular(ui->cboEstado, campoEstado);
    Vincular(ui->cboCidade, campoCidade);
    Vincular(ui->edtValorPedagio, campoPedagio);
    Vincular(ui->edtValor, campoValor);
    Vincular(ui->cboTipoApuracao, QStringLiteral("NCHTIPO_APURACAO_VIAGEM"));
    Vincular(ui->cboCaptador, campoCaptador);
    Vincular(ui->chkCaptacaoExterna, campoCaptacaoExterna);
    Vincular(ui->chkPossuiComprovante, QStringLiteral("LPOSSUI_COMPROVANTE"));
    Vincular(ui->chkViagemPerdida, campoPerdida);
    Vincular(ui->mmoObservacoes, QStringLiteral("MOBSERVACOES"));
    FiltroNumeros::instalar(ui->edtKmInicial, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtKmFinal, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtValor, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(ui->edtValorPedagio, FiltroNumeros::Tipo::Decimal);

    auto *carros = new ListaConsulta(ui->cboCarro, cdsCadastro, FrotaIds::CampoVeiculo, FrotaIds::PesquisaVeiculos);
    auto *motoristas = new ListaConsulta(ui->cboMotorista, cdsCadastro, FrotaIds::CampoFuncionario,
                                         FrotaIds::ListaFuncionarios, FrotaIds::NomeFuncionarioLista);
    auto *captadores = new ListaConsulta(ui->cboCaptador, cdsCadastro, campoCaptador,
                                         QStringLiteral("TBD_PlanilhasViagens.SQLListaFuncionariosPlanilha"));
    auto *estados = new ListaConsulta(ui->cboEstado, cdsCadastro, campoEstado, QStringLiteral("TBD_Estados.SQLListaEstados"),
                                      QStringLiteral("TSIGLA"));
    // Kept as a member, unlike the other lists, because its content depends on the state: it is
    // reopened whenever the row or the state changes, not once at the end of this constructor.
    m_cidades = new ListaConsulta(ui->cboCidade, cdsCadastro, campoCidade, QStringLiteral("TBD_Cidades.SQLListaCidades"));
    auto *tipos = new ListaConsulta(ui->cboTipoApuracao, cdsCadastro, QStringLiteral("NCHTIPO_APURACAO_VIAGEM"),
                                    QStringLiteral("TBD_TiposApuracaoViagem.SQLListaTiposApuracaoViagem"),
                                    QStringLiteral("TSIGLA"));

    AdicionarPelaEntrada(ui->btnCadastroEstados, &DllCadastros, &TMetodosCadastros::CadastroEstados, estados);
    AdicionarPelaEntrada(ui->btnCadastroCidades, &DllCadastros, &TMetodosCadastros::CadastroCidades, m_cidades);
    connect(ui->chkTerminouViagem, &QCheckBox::clicked, this, [this] { executar([this] { TerminouClicado(); }); });
    connect(ui->chkCaptacaoExterna, &QCheckBox::clicked, this, [this] { executar([this] { CaptacaoExternaClicada(); }); });
    connect(ui->edtKmFinal, &QLineEdit::editingFinished, this, [this] { executar([this] { KmFinalSaiu(); }); });
    connect(ui->btnCondicaoPagamento, &QToolButton::clicked, this,
            [this] { executar([this] { btnCondicaoPagamentoClick(); }); });
    connect(ui->btnConferirLancar, &QPushButton::clicked, this, [this] { executar([this] { btnConferirLancarClick(); }); });
    connect(ui->mnuExibirLancamentoViagem, &QAction::triggered, this,
            [this] { executar([this] { mnuExibirLancamentoViagemClick(); }); });
    connect(ui->mnuDesfazerLancamentoViagem, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerLancamentoViagemClick(); }); });
    // The cascade runs only for changes made in insert or edit. The name is passed on in capitals
    // because CampoAlterado compares it exactly, and as a copy so that the handler does not hold
    // the field itself.
    connect(cdsCadastro, &TClientDataSet::campoAlterado, this, [this](TField *campo) {
        if (Editando())
            executar([this, nome = campo->FieldName().toUpper()] { CampoAlterado(nome); });
    });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { AoMudarRegistro(); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { AoMudarRegistro(); });
    // The cancel is queued so that it runs from the event loop, after the dataset has finished the
    // state change that raised this signal, and not in the middle of it.
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, [this](TDataSetState estado) {
        // A checked trip is the posting's document: an edit that starts
        // anyway is dropped at once.
        if (estado == dsEdit && Conferida())
            QMetaObject::invokeMethod(this, [this] { executar([this] { btnCancelarClick(); }); }, Qt::QueuedConnection);
        AoMudarRegistro();
    });

    Cadastro().ConectarTabela(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLCadastro"), {planilha}, false, false,
                              cdsCadastro);
    // The formats are applied now and again after each reload, and the fields are looked up by
    // name each time instead of being kept as pointers.
    const auto formatar = [this] {
        FormatarCampos({cdsCadastro->FieldByName(campoValor), cdsCadastro->FieldByName(campoPedagio)}, cfDinheiro);
        ExibirComoHora(*cdsCadastro->FieldByName(campoHoraInicial));
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    // With the cash open the dispatcher records the trip loosely.
    QList<QWidget *> livres{ui->edtValorPedagio, ui->mmoObservacoes};
    // These widgets are excused from the base form's fill check, but cdsCadastroBeforePost has its
    // own rules in both cases: a blank car is still refused unless the trip is marked as lost.
    if (!m_caixaFechado)
        livres += {ui->edtKmInicial, ui->cboCarro,     ui->cboMotorista, ui->cboEstado,  ui->cboCidade,
                   ui->edtValor,     ui->cboCaptador,  ui->cboTipoApuracao, ui->edtKmFinal};
    ObterCamposSemValidarPreenchimento(livres);
    carros->abrir({AddParamStr(FrotaIds::ParametroSituacao, FrotaIds::SituacaoNormal)});
    motoristas->abrir({AddParamInt(FrotaIds::ParametroTodos, 0)});
    captadores->abrir({planilha});
    estados->abrir({AddParamInt(QStringLiteral("PAIS"), dm->Instancia()->InformacoesEmpresa.ChavePais)});
    tipos->abrir();
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoHoraInicial, QStringLiteral("Hora inicial"), 0},
                  {QStringLiteral("TDESTINO"), QStringLiteral("Destino"), 260},
                  {campoValor, QStringLiteral("Valor"), 0}});
    // One answer feeds all three arguments, so the rights are given together or not at all.
    const bool cadastrar = PossuiPermissaoFrota(QStringLiteral("LTIPOS_APURACAO_VIAGEM_CAD"));
    AplicarPermissoes(cadastrar, cadastrar, cadastrar);
    // The first fill is explicit, so the pickers, the city list, the payment texts and the buttons
    // match the row without waiting for a further signal.
    AoMudarRegistro();
}

TfrmViagemPlanilhaViagens::~TfrmViagemPlanilhaViagens() = default;

bool TfrmViagemPlanilhaViagens::Editando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// False when there is no row, so callers can test it before reading other fields of the trip.
bool TfrmViagemPlanilhaViagens::Conferida() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->FieldByName(campoConferida)->AsBoolean();
}

int TfrmViagemPlanilhaViagens::Inteiro(const QString &campo) const
{
    return cdsCadastro->FieldByName(campo)->AsInteger();
}

// Brings what is not bound to a field into line with the current row: times, cities, payment texts
// and enabled controls. It runs on row, reload and state signals and after Reler, so it has to
// bear being called several times for one user action.
void TfrmViagemPlanilhaViagens::AoMudarRegistro()
{
    if (!ui)
        return;
    const bool inserindo = cdsCadastro->State() == dsInsert;
    // While an existing trip is being edited the pickers are left alone, since they may hold times
    // not yet in the record. On insertion just the final time is reset; the initial one is stamped
    // by cdsCadastroAfterInsert and must survive this call.
    if (!Editando()) {
        const bool atual = cdsCadastro->Active() && !cdsCadastro->IsEmpty();
        ui->dtpHoraInicial->setTime(atual ? HoraDaFracao(*cdsCadastro->FieldByName(campoHoraInicial)) : QTime(0, 0));
        ui->dtpHoraFinal->setTime(atual ? HoraDaFracao(*cdsCadastro->FieldByName(campoHoraFinal)) : QTime(0, 0));
    } else if (inserindo) {
        ui->dtpHoraFinal->setTime(QTime(0, 0));
    }
    // The cities offered are those of the row's state, so the list is reopened when moving to a
    // trip in another state.
    if (cdsCadastro->Active())
        m_cidades->abrirPara(QStringLiteral("ESTADO"), cdsCadastro->FieldByName(campoEstado)->Value());
    CarregarPagamento();
    ControlarEdicao();
}

void TfrmViagemPlanilhaViagens::CarregarPagamento()
{
    // A trip being inserted has no saved document, so it counts as 0: no payment query is sent,
    // the condition is blank and the fees are zero.
    const int viagem = cdsCadastro->State() == dsInsert ? 0 : ChaveCadastro();
    const TParam origem = AddParamInt(QStringLiteral("TIPODOC"), origemViagem);
    const int condicao =
        viagem == 0 ? 0
                    : MetodoToInt(QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc.SQLCondicaoPagamentoDocumento"),
                                  {origem, Documento(viagem)});
    // The condition bound to the trip comes first; failing that, the payment recorded before the
    // check is described; an unsaved trip shows nothing.
    ui->edtCondicaoPagamento->setText(
        condicao != 0 ? MetodoToStr(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLDescricaoCondicaoPagamentoDoc2"),
                                    {AddParamInt(QStringLiteral("COND_PAGAMENTO_DOC"), condicao)})
        : viagem != 0 ? DescricaoPagamentoRegistrado(viagem)
                      : QString());
    const Dinheiro taxas = viagem == 0 ? Dinheiro()
                                       : Dinheiro::deDouble(MetodoToExt(
                                             QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLValorTotalTaxas"),
                                             {origem, Documento(viagem)}));
    const Dinheiro valor = cdsCadastro->Active() && !cdsCadastro->IsEmpty()
                               ? cdsCadastro->FieldByName(campoValor)->AsDinheiro()
                               : Dinheiro();
    // The net value is the trip's value less the total fees: 200.00 with 7.50 of fees shows
    // 192.50. It is for display and is not stored in the record.
    ui->edtValorLiquido->setText(FormatarCampoMonetario((valor - taxas).paraDouble(), true));
}

void TfrmViagemPlanilhaViagens::ControlarEdicao()
{
    if (!ui)
        return;
    const bool editando = Editando();
    // An insertion counts as a current row even if the dataset still reports itself empty.
    const bool atual = cdsCadastro->Active() && (!cdsCadastro->IsEmpty() || editando);
    const bool conferida = Conferida();
    const bool salva = ChaveCadastro() > 0 && cdsCadastro->State() != dsInsert;
    // The long-trip exception is withdrawn on each call, so a tick given for one trip does not
    // carry over to the next.
    ui->chkViagemLonga->setChecked(false);
    ui->chkViagemLonga->setVisible(false);
    // The buttons are only switched off here; this method does not switch them on again.
    if (conferida && !editando) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    ui->btnConferirLancar->setVisible(salva && !conferida && !editando && m_caixaFechado && m_usuarioPodeConferir);
    ui->dtpHoraInicial->setEnabled(editando);
    // The final time belongs to a finished trip. The field is read only while editing, when a row
    // is sure to exist.
    ui->dtpHoraFinal->setEnabled(editando && cdsCadastro->FieldByName(campoTerminou)->AsBoolean());
    // Left open during an edit because btnCondicaoPagamentoClick saves the trip before going on.
    ui->btnCondicaoPagamento->setEnabled(atual && !conferida);
    ui->cboCaptador->setEnabled(editando && !cdsCadastro->FieldByName(campoCaptacaoExterna)->AsBoolean());
}

void TfrmViagemPlanilhaViagens::LerFila()
{
    // This is a snapshot. It is taken again at each insertion, and CampoAlterado takes one only if
    // there is none, so later driver changes in the same window search the same rows.
    m_fila = MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetFila"),
                            {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)});
}

void TfrmViagemPlanilhaViagens::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // The queue must be read before the driver is set below: that change makes CampoAlterado look
    // up the driver's car in it.
    LerFila();
    const auto &empresa = dm->Instancia()->InformacoesEmpresa;
    cdsCadastro->FieldByName(FrotaIds::CampoPlanilha)->SetAsInteger(m_chavePlanilha);
    // The state goes before the city, because a change of state clears the city; in the opposite
    // order the company's city would be lost.
    if (empresa.ChaveUF != 0)
        cdsCadastro->FieldByName(campoEstado)->SetAsInteger(empresa.ChaveUF);
    if (empresa.ChaveCidade != 0)
        cdsCadastro->FieldByName(campoCidade)->SetAsInteger(empresa.ChaveCidade);
    for (const QString &campo : {QStringLiteral("LPOSSUI_COMPROVANTE"), campoPerdida, campoTerminou})
        cdsCadastro->FieldByName(campo)->SetAsBoolean(false);
    const QTime agora = Agora(m_relogio).time();
    ui->dtpHoraInicial->setTime(QTime(agora.hour(), agora.minute()));
    ui->dtpHoraFinal->setTime(QTime(0, 0));
    TOrvikClientDataSet *fila = m_fila->CDS();
    // Takes the first driver, in the order the server returned, who is neither on a break nor on a
    // trip. If there is none, the driver stays blank for the user to choose.
    for (fila->First(); !fila->Eof(); fila->Next()) {
        if (fila->GetInt(QStringLiteral("EM_INTERVALO")) == 0 && fila->GetInt(QStringLiteral("EM_VIAGEM")) == 0) {
            // The field's change fills the car and its KM.
            cdsCadastro->FieldByName(FrotaIds::CampoFuncionario)->SetAsInteger(fila->GetInt(FrotaIds::CampoFuncionario));
            // The loop has to stop here: the driver's change handler uses Locate on this same
            // dataset, so the cursor may no longer be where the loop left it.
            break;
        }
    }
}

// Fills the fields that follow from the one just changed. The assignments made here are field
// changes too, so one step leads to the next: a driver found in the queue sets the car, and the
// car sets the starting KM.
void TfrmViagemPlanilhaViagens::CampoAlterado(const QString &campo)
{
    if (campo == campoEstado) {
        // The old city belongs to the previous state. Clearing it is itself a change of city,
        // which takes the toll back to zero through the last branch.
        cdsCadastro->FieldByName(campoCidade)->Clear();
        m_cidades->abrirPara(QStringLiteral("ESTADO"), cdsCadastro->FieldByName(campoEstado)->Value());
    } else if (campo == FrotaIds::CampoVeiculo) {
        const int carro = Inteiro(FrotaIds::CampoVeiculo);
        int km = carro == 0 ? 0
                            : MetodoToInt(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetMaxKMPlanilha"),
                                          {AddParamInt(QStringLiteral("CARRO"), carro)});
        // The highest KM found by the sheet query is preferred, and the car's own record is used
        // when that gives 0. If the query returns 0 and the car's record says 45,300, the trip
        // starts at 45,300; with no car it starts at 0.
        if (km == 0 && carro != 0)
            km = TFrota(carro).KM();
        cdsCadastro->FieldByName(campoKmInicial)->SetAsInteger(km);
    } else if (campo == FrotaIds::CampoFuncionario) {
        if (!m_fila)
            LerFila();
        TOrvikClientDataSet *fila = m_fila->CDS();
        const int motorista = Inteiro(FrotaIds::CampoFuncionario);
        // A driver who is not in the queue, or whose queue row has no car, leaves the car already
        // chosen as it is.
        if (motorista != 0 && fila->Locate(FrotaIds::CampoFuncionario, motorista)) {
            const int carro = fila->GetInt(FrotaIds::CampoVeiculo);
            if (carro != 0)
                cdsCadastro->FieldByName(FrotaIds::CampoVeiculo)->SetAsInteger(carro);
        }
    } else if (campo == campoCidade) {
        const int cidade = Inteiro(campoCidade);
        // A new city replaces the toll, including one typed by hand, so a corrected toll has to be
        // entered after the city.
        cdsCadastro->FieldByName(campoPedagio)
            ->SetAsDinheiro(cidade == 0 ? Dinheiro() : Dinheiro::deDouble(TCidades(cidade).ValorPedagio()));
    }
}

void TfrmViagemPlanilhaViagens::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The checks below follow one another with no return between them, so they count on Abortar to
    // stop the post. Focus moves first, leaving the user on the field to correct.
    const auto falha = [](QWidget *controle, const QString &mensagem) {
        Foco(controle);
        TMensagens::Abortar(mensagem);
    };
    // This applies to lost trips as well: a captor is required unless the trip was captured
    // externally.
    if (!cdsCadastro->FieldByName(campoCaptacaoExterna)->AsBoolean() && Inteiro(campoCaptador) == 0)
        falha(ui->cboCaptador, QStringLiteral("Favor informar o captador da viagem."));
    // A lost trip may be saved without car, driver or value. For the others, the value has to be
    // positive only once the trip is finished, so a trip under way can be saved with zero.
    if (!cdsCadastro->FieldByName(campoPerdida)->AsBoolean()) {
        if (Inteiro(FrotaIds::CampoVeiculo) == 0)
            falha(ui->cboCarro, QStringLiteral("Favor informar o carro."));
        if (Inteiro(FrotaIds::CampoFuncionario) == 0)
            falha(ui->cboMotorista, QStringLiteral("Favor informar o motorista."));
        if (cdsCadastro->FieldByName(campoTerminou)->AsBoolean()
            && cdsCadastro->FieldByName(campoValor)->AsDinheiro() <= Dinheiro())
            falha(ui->edtValor, QStringLiteral("O valor não pode ser menor ou igual a zero."));
    }
    if (cdsCadastro->FieldByName(campoPedagio)->AsDinheiro() < Dinheiro())
        falha(ui->edtValorPedagio, QStringLiteral("O valor do pedágio não pode ser menor que zero."));
    const TField *kmFinal = cdsCadastro->FieldByName(campoKmFinal);
    // A blank final KM is accepted, as for a trip still under way, and so is an equal one: 1,200
    // to 1,200 passes, 1,200 to 1,199 is refused.
    if (!kmFinal->IsNull() && Inteiro(campoKmInicial) > kmFinal->AsInteger())
        falha(ui->edtKmFinal, QStringLiteral("O KM final não pode ser menor que o KM inicial."));
    // The pickers are not bound, so their times are copied to the record here, once the checks
    // have passed.
    GravarHora(*cdsCadastro->FieldByName(campoHoraInicial), ui->dtpHoraInicial->time());
    GravarHora(*cdsCadastro->FieldByName(campoHoraFinal), ui->dtpHoraFinal->time());
}

// Catches a mistyped final KM when the user leaves the box. Ticking the long-trip box skips the
// check.
void TfrmViagemPlanilhaViagens::KmFinalSaiu()
{
    if (!Editando() || ui->chkViagemLonga->isChecked())
        return;
    // The typed text has to reach the field first, because the difference is computed from the
    // record.
    EscreverEdicoes();
    TField *kmFinal = cdsCadastro->FieldByName(campoKmFinal);
    // A difference of exactly 1,000 is accepted: from 50,000, a final KM of 51,000 passes and
    // 51,001 does not.
    if (kmFinal->IsNull() || kmFinal->AsInteger() - Inteiro(campoKmInicial) <= 1000)
        return;
    TMensagens::Erro(QStringLiteral("A diferença entre o KM inicial e final é maior que 1.000 KM."));
    // The value is dropped, so after ticking the box that now appears the user has to type the
    // final KM again.
    kmFinal->Clear();
    ui->chkViagemLonga->setVisible(true);
    Foco(ui->edtKmFinal);
}

void TfrmViagemPlanilhaViagens::TerminouClicado()
{
    if (!Editando())
        return;
    EscreverEdicoes();
    const bool terminou = cdsCadastro->FieldByName(campoTerminou)->AsBoolean();
    const QTime agora = Agora(m_relogio).time();
    // Ticking stamps the current minute and unticking returns the time to midnight, so an
    // unfinished trip does not keep an old end time.
    ui->dtpHoraFinal->setTime(terminou ? QTime(agora.hour(), agora.minute()) : QTime(0, 0));
    // Set directly and not through ControlarEdicao, which would also withdraw the long-trip box in
    // the middle of the edit.
    ui->dtpHoraFinal->setEnabled(terminou);
}

void TfrmViagemPlanilhaViagens::CaptacaoExternaClicada()
{
    if (!Editando())
        return;
    EscreverEdicoes();
    // An external capture has no captor among the staff, so the one chosen is removed before
    // ControlarEdicao closes the list. The post check makes the same exception.
    if (cdsCadastro->FieldByName(campoCaptacaoExterna)->AsBoolean())
        cdsCadastro->FieldByName(campoCaptador)->Clear();
    ControlarEdicao();
}

void TfrmViagemPlanilhaViagens::Reler()
{
    RelerRegistro();
    // The texts follow the refreshed trip (a check binds its posted
    // condition), not the one shown before.
    AoMudarRegistro();
}

void TfrmViagemPlanilhaViagens::btnCondicaoPagamentoClick()
{
    if (Editando()) {
        // The payment is tied to the trip's key and reads its saved value, so pending edits are
        // saved first. Still being in edit afterwards means the save did not go through, and the
        // payment is not opened.
        btnGravarClick();
        if (Editando())
            return;
    }
    // Read after the save, since a new trip has no key before it.
    const int viagem = ChaveCadastro();
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // A checked trip no longer accepts a payment from here. Without the finance library, or if it
    // lacks this entry, the button does nothing.
    if (viagem == 0 || Conferida() || !financeiro || !financeiro->LancarPagamentoEx2)
        return;
    // The due date offered is the date of the sheet, not today's, so a sheet paid late keeps its
    // own day.
    const QDate vencimento = MetodoToDat(QStringLiteral("TBD_PlanilhasViagens.SQLGetDataPlanilha"),
                                         {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)});
    if (financeiro->LancarPagamentoEx2(origemViagem, viagem, cdsCadastro->FieldByName(campoValor)->AsFloat(),
                                       DataParaSerial(vencimento)))
        CarregarPagamento();
}

void TfrmViagemPlanilhaViagens::btnConferirLancarClick()
{
    const int viagem = ChaveCadastro();
    // Repeats the conditions that make the button visible, so the action does not depend on the
    // button's state being up to date.
    if (viagem == 0 || Editando() || Conferida() || !m_usuarioPodeConferir)
        return;
    if (TMensagens::Questionar(QStringLiteral("Confirma a conferência e o lançamento no financeiro?"))) {
        // The check and the posting are one request to the server; this window does not set the
        // flag itself but learns of it from the reload.
        if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\ConferirLancarViagemPlanilha"), {AddParamInt(viagem)}))
            TMensagens::Avisar(QStringLiteral("Viagem lançada com sucesso."));
        else
            TMensagens::Erro(QStringLiteral("Não foi possível lançar a viagem."));
    }
    // Runs after success, failure and a declined question alike, so the window ends up showing the
    // trip as the server has it.
    Reler();
}

void TfrmViagemPlanilhaViagens::contextMenuEvent(QContextMenuEvent *event)
{
    // Both menu items need a checked trip that has a fleet entry. Conferida comes first because it
    // makes sure there is a row before the entry's key is read.
    const bool lancada = Conferida() && !Editando() && Inteiro(campoLancamentoFrota) != 0;
    ui->mnuExibirLancamentoViagem->setEnabled(lancada);
    ui->mnuDesfazerLancamentoViagem->setEnabled(lancada);
    TfrmCadastroPadrao::contextMenuEvent(event);
}

void TfrmViagemPlanilhaViagens::mnuExibirLancamentoViagemClick()
{
    if (!Conferida() || Inteiro(campoLancamentoFrota) == 0)
        return;
    // The entry is optional in the library; when it is absent, nothing opens.
    if (const auto lancamentos = DllFrota()->LancamentosFrota)
        lancamentos(Inteiro(FrotaIds::CampoVeiculo), Inteiro(campoLancamentoFrota));
}

void TfrmViagemPlanilhaViagens::mnuDesfazerLancamentoViagemClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    const int entrada = Inteiro(campoLancamentoFrota);
    if (!Conferida() || entrada == 0 || !financeiro || !financeiro->DesfazerLancamentoFinanceiro)
        return;
    // What is undone is the fleet entry created for the trip, so its own document type and key are
    // passed, not the trip's type and key used for payments.
    if (financeiro->DesfazerLancamentoFinanceiro(tdUtilizacaoFrota, entrada, true))
        TMensagens::Avisar(QStringLiteral("Lançamento desfeito com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("O lançamento não foi desfeito."));
    // The trip is read again whether or not the undo worked, because its flag and entry key, which
    // decide what can be done next, come from the server.
    Reler();
}

void ViagensPlanilhaViagem(std::int32_t AChavePlanilha, std::int32_t AChaveViagemPlanilha, bool ANovaViagem)
{
    AbrirFormulario<TfrmViagemPlanilhaViagens>(int(AChavePlanilha), int(AChaveViagemPlanilha), ANovaViagem);
}
