/*
 * Registers the trips of a fleet vehicle and connects them to the financial module.
 * GerarLancamento opens the form either on an existing entry or on a new one filled from given
 * data. Dataset signals lead to AoMudarRegistro, which refreshes what is not bound to a field and
 * then has ControlarEdicao enable the widgets by state. Posting copies the date pickers into the
 * record and checks it. Launching to finance, undoing it and deleting go through the functions of
 * the financial library, and the record is read again after they change it.
 */
#include "tfrmlancamentofrota.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmlancamentofrota.h"

#include "acoescadastro.h"
#include "dmbelvane.h"
#include "apoioplanilha.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "pedagiodestino.h"
#include "permissoesfrota.h"
#include "udmrelatorios.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "unttiposfinanceiro.h"
#include "uobjconexaobanco.h"
#include "uobjfrota.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QScopeGuard>

namespace {
const QString campoInicio = QStringLiteral("DDATA_INICIAL");
const QString campoFim = QStringLiteral("DDATA_FINAL");
const QString campoLancado = QStringLiteral("LLANCADO_FINANCEIRO");
const QString campoTipo = QStringLiteral("NTIPO_LANCAMENTO");
const QString campoValor = QStringLiteral("NVALOR");
const QString campoPedagio = QStringLiteral("NVALOR_PEDAGIO");
const QString campoCliente = QStringLiteral("NCHCLIENTE");
const QString campoCaptador = QStringLiteral("NCHFUNCIONARIO_CAPTACAO");
const QString campoCaptacaoExterna = QStringLiteral("LCAPTACAO_EXTERNA");
const QString campoKmInicial = QStringLiteral("NKM_INICIAL");
const QString campoKmFinal = QStringLiteral("NKM_FINAL");
const QString campoOrigem = QStringLiteral("TORIGEM");
const QString campoMotivo = QStringLiteral("NCHMOTIVO_FROTA");
// The constructor and PodeAcessarViagensFrota test the same permission, so entry to the form and
// its editing rights go together.
const QString permissaoViagem = QStringLiteral("LFROTA_ACESSAR_VIAGEM");

// Drops seconds so that times compare as the pickers show them: 14:35:50 becomes 14:35:00, and a
// start and end in the same minute count as equal.
QDateTime SemSegundos(const QDate &data, const QTime &hora)
{
    return QDateTime(data, QTime(hora.hour(), hora.minute()));
}

QString EnderecoEmpresa()
{
    return dm->Instancia()->InformacoesEmpresa.EnderecoGoogleMaps;
}
} // namespace

// The base receives 0 as the key; the entry's key goes to ConectarTabela as a query parameter
// instead. The vehicle is loaded up front because a new entry takes its defaults from it.
TfrmLancamentoFrota::TfrmLancamentoFrota(QWidget *AOwner, int aChaveVeiculo, int aChaveLancamento, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, 0, aNovoRegistro), ui(std::make_unique<Ui::TfrmLancamentoFrotaCorpo>()),
      m_veiculo(std::make_unique<TFrota>(aChaveVeiculo))
{
    setWindowTitle(QStringLiteral("Lançamentos referentes a utilização da frota"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The captions of the base form are found by object name and used without a null check, so
    // labels with these names must exist there.
    findChild<QLabel *>(QStringLiteral("lblCodigoEntidade"))->setText(QStringLiteral("Cód. lançamento"));
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->setText(QStringLiteral("Motorista"));
    ManterSomenteLeitura(edtDescricao, cdsCadastro);
    AdicionarAosBotoes(this, ui->btnLancarFinanceiro);
    AdicionarAosBotoes(this, ui->btnImprimir);
    AdicionarAoMenu(this, ui->mnuExibirLancamentoFinanceiro);
    AdicionarAoMenu(this, ui->mnuDesfazerLancamentoFinanceiro);

    // The second list holds the stored values: 1 for credit and 2 for debit.
    // btnLancarFinanceiroClick relies on them when it casts the type and picks the account group.
    ui->rgpTipoLancamento->definirOpcoes({QStringLiteral("Crédito"), QStringLiteral("Débito")},
                                         {QStringLiteral("1"), QStringLiteral("2")});
    Vincular(ui->edtCodMotorista, FrotaIds::CampoFuncionario);
    Vincular(ui->edtCodCliente, campoCliente);
    Vincular(ui->edtOrigem, campoOrigem);
    Vincular(ui->edtDestino, QStringLiteral("TDESTINO"));
    Vincular(ui->cboMotivo, campoMotivo);
    Vincular(ui->cboCaptador, campoCaptador);
    Vincular(ui->chkCaptacaoExterna, campoCaptacaoExterna);
    Vincular(ui->edtKmInicial, campoKmInicial);
    Vincular(ui->edtKmFinal, campoKmFinal);
    Vincular(ui->rgpTipoLancamento, campoTipo);
    Vincular(ui->edtValor, campoValor);
    Vincular(ui->edtValorPedagio, campoPedagio);
    Vincular(ui->chkPossuiComprovante, QStringLiteral("LPOSSUI_COMPROVANTE"));
    Vincular(ui->mmoObservacoes, QStringLiteral("MOBSERVACOES"));
    FiltroNumeros::instalar(ui->edtKmInicial, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtKmFinal, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(ui->edtValor, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(ui->edtValorPedagio, FiltroNumeros::Tipo::Decimal);
    new EscolhaFuncionario(ui->edtCodMotorista, ui->btnPesquisarMotorista, cdsCadastro, FrotaIds::CampoFuncionario);
    new EscolhaFuncionario(ui->edtCodCliente, ui->btnPesquisarCliente, cdsCadastro, campoCliente,
                           TTiposEntidades{teCliente}, QString());
    // Both lists must exist before the add buttons below are wired, since they are passed along to
    // them.
    m_motivos = new ListaConsulta(ui->cboMotivo, cdsCadastro, campoMotivo,
                                  QStringLiteral("TBD_MotivosFrota.SQLListaMotivosFrota"));
    m_captadores = new ListaConsulta(ui->cboCaptador, cdsCadastro, campoCaptador, FrotaIds::ListaFuncionarios,
                                     FrotaIds::NomeFuncionarioLista);

    AdicionarPelaEntrada(ui->btnCadastroClientes, &DllCadastros, &TMetodosCadastros::CadastroClientes, nullptr);
    AdicionarPelaEntrada(ui->btnAdicionarMotivo, &DllFrota, &TMetodosFrota::CadastroMotivoFrota, m_motivos);
    AdicionarPelaEntrada(ui->btnAdicionarCaptador, &DllCadastros, &TMetodosCadastros::CadastroFuncionarios, m_captadores);
    connect(ui->chkCaptacaoExterna, &QCheckBox::clicked, this, [this] { executar([this] { CaptacaoExternaClicada(); }); });
    connect(ui->edtDestino, &QLineEdit::editingFinished, this, [this] { executar([this] { DestinoSaiu(); }); });
    connect(ui->edtKmFinal, &QLineEdit::editingFinished, this, [this] { executar([this] { KmFinalSaiu(); }); });
    connect(ui->btnLancarFinanceiro, &QPushButton::clicked, this, [this] { executar([this] { btnLancarFinanceiroClick(); }); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { executar([this] { btnImprimirClick(); }); });
    connect(ui->mnuExibirLancamentoFinanceiro, &QAction::triggered, this,
            [this] { executar([this] { mnuExibirLancamentoFinanceiroClick(); }); });
    connect(ui->mnuDesfazerLancamentoFinanceiro, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerLancamentoFinanceiroClick(); }); });
    // The client's name is not bound to a field, so it is looked up whenever the client's key
    // changes, whether by the search or by Preencher. Field names are compared without regard to
    // case.
    connect(cdsCadastro, &TClientDataSet::campoAlterado, this, [this](TField *campo) {
        if (campo->FieldName().compare(campoCliente, Qt::CaseInsensitive) == 0)
            MostrarCliente();
    });

    Cadastro().ConectarTabela(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"),
                              {AddParamInt(Wire::CampoChave, aChaveLancamento)}, false, false, cdsCadastro);
    const auto formatar = [this] {
        FormatarCampos({cdsCadastro->FieldByName(campoValor), cdsCadastro->FieldByName(campoPedagio)}, cfReal);
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    // Moving to another record, reloading and changing state all end in the same refresh. These
    // connections are made after the table is first loaded, which is why the constructor calls
    // AoMudarRegistro itself at the end.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { AoMudarRegistro(); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { AoMudarRegistro(); });
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, [this] { AoMudarRegistro(); });
    m_motivos->abrir();
    m_captadores->abrir({AddParamInt(FrotaIds::ParametroTodos, 0)});

    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoInicio, QStringLiteral("Data inicial"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Motorista"), 200},
                  {QStringLiteral("TDESTINO"), QStringLiteral("Destino"), 200},
                  {campoValor, QStringLiteral("Valor"), 0}});
    // The recruiter is exempt here because it is required only when the recruiting is not
    // external, a rule that cdsCadastroBeforePost checks.
    ObterCamposSemValidarPreenchimento(
        {ui->edtCodCliente, ui->edtNomeCliente, ui->edtValorPedagio, ui->cboCaptador});
    // A single permission decides all three rights at once.
    const bool acessar = PossuiPermissaoFrota(permissaoViagem);
    AplicarPermissoes(acessar, acessar, acessar);
    AoMudarRegistro();
}

TfrmLancamentoFrota::~TfrmLancamentoFrota() = default;

// With a key, the form opens on that entry, or reports an error and returns 0 if it is not there.
// With key 0 it starts a new entry and fills it. The entry's key is returned only if the dialog
// was accepted and a scheduling is attached; otherwise the result is 0, even when a plain entry
// was saved.
int TfrmLancamentoFrota::GerarLancamento(QWidget *aOwner, int aChaveVeiculo, int aChaveLancamento,
                                         const DadosNovoLancamentoFrota &dados)
{
    TfrmLancamentoFrota form(aOwner, aChaveVeiculo, aChaveLancamento, aChaveLancamento == 0 && dados.agendamento != 0);
    if (aChaveLancamento != 0) {
        if (!form.cdsCadastro->Locate(Wire::CampoChave, aChaveLancamento)) {
            TMensagens::Erro(QStringLiteral("Lançamento não localizado."));
            return 0;
        }
    } else {
        // The scheduling is stored before the insert starts, and Preencher comes after it because
        // it writes over the defaults that cdsCadastroAfterInsert sets.
        form.m_chaveAgendamento = dados.agendamento;
        form.btnNovoClick();
        form.Preencher(dados);
    }
    const int resultado = form.exec();
    return resultado == QDialog::Accepted && form.m_chaveAgendamento != 0 ? form.ChaveCadastro() : 0;
}

// Expects a record already being inserted. A driver, client, value, start date or note that is
// zero, invalid or blank leaves the default as it is, while the destination is written even when
// blank.
void TfrmLancamentoFrota::Preencher(const DadosNovoLancamentoFrota &dados)
{
    const auto campo = [this](const QString &nome) { return cdsCadastro->FieldByName(nome); };
    const QString origem = dados.origem.trimmed();
    // A blank origin falls back to the company's address.
    campo(campoOrigem)->SetAsString(origem.isEmpty() ? EnderecoEmpresa() : origem);
    campo(QStringLiteral("TDESTINO"))->SetAsString(dados.destino.trimmed());
    if (dados.funcionario != 0) {
        campo(FrotaIds::CampoFuncionario)->SetAsInteger(dados.funcionario);
        campo(Ids::CampoDescricao)->SetAsString(NomeEntidade(dados.funcionario));
    }
    if (dados.cliente != 0)
        campo(campoCliente)->SetAsInteger(dados.cliente);
    // A recruiter and external recruiting exclude each other, so the flag is derived from whether
    // a recruiter was given.
    if (dados.captador != 0) {
        campo(campoCaptacaoExterna)->SetAsBoolean(false);
        campo(campoCaptador)->SetAsInteger(dados.captador);
    } else {
        campo(campoCaptacaoExterna)->SetAsBoolean(true);
    }
    if (dados.valor > 0)
        campo(campoValor)->SetAsFloat(dados.valor);
    if (dados.dataInicial.isValid()) {
        // The pickers suggest a trip of one hour: a start of 14:35:50 shows 14:35 to 15:35. What
        // they show is what gets saved, since posting writes the pickers over both date fields.
        const QDateTime inicio = SemSegundos(dados.dataInicial.date(), dados.dataInicial.time());
        campo(campoInicio)->SetAsDateTime(dados.dataInicial);
        MostrarPeriodo(inicio, inicio.addSecs(3600));
    }
    if (!dados.observacoes.trimmed().isEmpty())
        campo(QStringLiteral("MOBSERVACOES"))->SetAsString(dados.observacoes);
    ControlarEdicao();
}

bool TfrmLancamentoFrota::Editando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// A record still being inserted counts as not launched, whatever its flag holds.
bool TfrmLancamentoFrota::Lancado() const
{
    return ChaveCadastro() > 0 && cdsCadastro->State() != dsInsert
           && cdsCadastro->FieldByName(campoLancado)->AsBoolean();
}

void TfrmLancamentoFrota::AoMudarRegistro()
{
    if (!ui)
        return;
    // The period and the client's name are reloaded only outside editing; otherwise a state change
    // would put the stored dates back over those being chosen.
    if (!Editando()) {
        const int chave = ChaveCadastro();
        TMetodosFinanceiro *financeiro = DllFinanceiro();
        // The library and its function pointer are both tested before the call, and without them
        // the commission counts as open.
        m_comissaoFechada = chave > 0 && financeiro && financeiro->ComissaoLancadaDocumento
                            && financeiro->ComissaoLancadaDocumento(tdUtilizacaoFrota, chave);
        if (chave > 0)
            MostrarPeriodo(cdsCadastro->FieldByName(campoInicio)->AsDateTime(),
                           cdsCadastro->FieldByName(campoFim)->AsDateTime());
        MostrarCliente();
    }
    ControlarEdicao();
}

// The pickers are not bound to the dataset. This method is their way in, and cdsCadastroBeforePost
// is their way out to the fields.
void TfrmLancamentoFrota::MostrarPeriodo(const QDateTime &inicio, const QDateTime &fim)
{
    ui->dtpDataInicial->setDate(inicio.date());
    ui->dtpHoraInicial->setTime(inicio.time());
    ui->dtpDataFinal->setDate(fim.date());
    ui->dtpHoraFinal->setTime(fim.time());
}

void TfrmLancamentoFrota::MostrarCliente()
{
    // An empty table shows no name, but during an insert the table may still count as empty, so
    // the editing state is tested too.
    ui->edtNomeCliente->setText(cdsCadastro->IsEmpty() && !Editando()
                                    ? QString()
                                    : NomeEntidade(cdsCadastro->FieldByName(campoCliente)->AsInteger()));
}

void TfrmLancamentoFrota::ControlarEdicao()
{
    if (!ui)
        return;
    const bool editando = Editando();
    const bool salvo = ChaveCadastro() > 0 && cdsCadastro->State() != dsInsert;
    const bool lancado = Lancado();
    // The fields can be read only while the dataset is open, hence the test of Active first.
    const bool externa = cdsCadastro->Active() && cdsCadastro->FieldByName(campoCaptacaoExterna)->AsBoolean();
    // Launching requires a saved entry at rest that has not been launched. Take a saved entry not
    // yet launched: the button is on while browsing, goes off during an edit and comes back after
    // saving.
    ui->btnLancarFinanceiro->setEnabled(salvo && !editando && !lancado);
    // Once launched, the type, value and period stay locked even in edit mode, because the account
    // was created from them. The client's search button follows the same rule.
    for (QWidget *w : {static_cast<QWidget *>(ui->rgpTipoLancamento), static_cast<QWidget *>(ui->edtValor),
                       static_cast<QWidget *>(ui->dtpDataInicial), static_cast<QWidget *>(ui->dtpHoraInicial),
                       static_cast<QWidget *>(ui->dtpDataFinal), static_cast<QWidget *>(ui->dtpHoraFinal)})
        w->setEnabled(editando && !lancado);
    // The recruiter has its own rule: it is locked once the commission is closed or when the
    // recruiting is external, and does not depend on the launch.
    ui->cboCaptador->setEnabled(editando && !m_comissaoFechada && !externa);
    ui->btnPesquisarCliente->setEnabled(editando && !lancado);
    ui->btnImprimir->setEnabled(salvo && !editando);
}

// Runs the base step first and then sets the defaults: credit as type, the vehicle's current
// odometer as the initial KM and the company's address as origin. A motive or vehicle key of 0 is
// not written, so the field stays empty.
void TfrmLancamentoFrota::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    const QDateTime agora = DataHoraServidor();
    const auto campo = [this](const QString &nome) { return cdsCadastro->FieldByName(nome); };
    campo(QStringLiteral("DDATAHORA_LANCAMENTO"))->SetAsDateTime(agora);
    if (m_veiculo->MotivoUtilizacaoPadrao() != 0)
        campo(campoMotivo)->SetAsInteger(m_veiculo->MotivoUtilizacaoPadrao());
    campo(campoTipo)->SetAsInteger(1);
    campo(campoKmInicial)->SetAsInteger(m_veiculo->KM());
    if (m_veiculo->chave() != 0)
        campo(FrotaIds::CampoVeiculo)->SetAsInteger(m_veiculo->chave());
    campo(QStringLiteral("LPOSSUI_COMPROVANTE"))->SetAsBoolean(false);
    campo(campoOrigem)->SetAsString(EnderecoEmpresa());
    // Start and end both show the server's current time, which is a valid period because equal
    // times are accepted on posting.
    MostrarPeriodo(agora, agora);
}

// The dates are written to the fields first, then the rules are checked one by one. Each failure
// moves the focus to the widget concerned before calling Abortar, which has to leave the method
// for the post to be stopped.
void TfrmLancamentoFrota::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    const auto campo = [this](const QString &nome) { return cdsCadastro->FieldByName(nome); };
    const QDateTime inicio = SemSegundos(ui->dtpDataInicial->date(), ui->dtpHoraInicial->time());
    const QDateTime fim = SemSegundos(ui->dtpDataFinal->date(), ui->dtpHoraFinal->time());
    campo(campoInicio)->SetAsDateTime(inicio);
    campo(campoFim)->SetAsDateTime(fim);
    if (!campo(campoCaptacaoExterna)->AsBoolean() && campo(campoCaptador)->AsInteger() == 0) {
        Foco(ui->cboCaptador);
        TMensagens::Abortar(QStringLiteral("Favor informar o captador da viagem."));
    }
    // Only an end before the start is refused: 14:35 to 14:35 passes, 14:35 to 14:34 does not.
    if (inicio > fim) {
        Foco(ui->dtpDataFinal);
        TMensagens::Abortar(QStringLiteral("A data e hora final não pode ser menor que a data e hora inicial."));
    }
    if (campo(campoValor)->AsDinheiro() <= Dinheiro()) {
        Foco(ui->edtValor);
        TMensagens::Abortar(QStringLiteral("O valor não pode ser menor ou igual a zero."));
    }
    // Equal readings are accepted: 52000 to 52000 passes, 52000 to 51999 is refused.
    if (campo(campoKmFinal)->AsInteger() < campo(campoKmInicial)->AsInteger()) {
        Foco(ui->edtKmFinal);
        TMensagens::Abortar(QStringLiteral("O KM final não pode ser menor que o KM inicial."));
    }
}

// Suggests the toll for the typed destination only while the toll is zero, so a value already
// present is kept even if the destination changes later.
void TfrmLancamentoFrota::DestinoSaiu()
{
    if (!Editando() || cdsCadastro->FieldByName(campoPedagio)->AsDinheiro() != Dinheiro())
        return;
    EscreverEdicoes();
    // The toll table is built on first need and kept for the life of the form, so later
    // destinations reuse it.
    if (!m_pedagios)
        m_pedagios = std::make_unique<PedagioDestino>(PedagioDestino::DoServidor());
    cdsCadastro->FieldByName(campoPedagio)
        ->SetAsDinheiro(m_pedagios->pedagio(cdsCadastro->FieldByName(QStringLiteral("TDESTINO"))->AsString()));
}

void TfrmLancamentoFrota::KmFinalSaiu()
{
    if (!Editando())
        return;
    EscreverEdicoes();
    TField *final = cdsCadastro->FieldByName(campoKmFinal);
    // A difference of exactly 1000 passes without a question, and 1001 asks. Answering no clears
    // the final KM and returns the focus to it.
    if (final->AsInteger() - cdsCadastro->FieldByName(campoKmInicial)->AsInteger() <= 1000)
        return;
    if (!TMensagens::Questionar(
            QStringLiteral("A diferença entre o KM inicial e final é maior que 1.000 KM. Você tem certeza disso?"))) {
        final->Clear();
        Foco(ui->edtKmFinal);
    }
}

void TfrmLancamentoFrota::CaptacaoExternaClicada()
{
    if (!Editando())
        return;
    // The click must reach the field before it is read below, or the old value of the flag would
    // decide.
    EscreverEdicoes();
    if (cdsCadastro->FieldByName(campoCaptacaoExterna)->AsBoolean())
        cdsCadastro->FieldByName(campoCaptador)->Clear();
    // Called directly because the dataset is already in edit mode, and the recruiter's list has to
    // follow the new flag.
    ControlarEdicao();
}

void TfrmLancamentoFrota::Reler()
{
    RelerRegistro();
    AoMudarRegistro();
}

void TfrmLancamentoFrota::btnExcluirClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    const int chave = ChaveCadastro();
    // The ordinary deletion of the base form runs when no financial launch is reported, and also
    // when the library or its query function is not available.
    if (chave == 0 || !financeiro || !financeiro->DocumentoLancadoFinanceiro
        || !financeiro->DocumentoLancadoFinanceiro(tdUtilizacaoFrota, chave)) {
        TfrmCadastroPadrao::btnExcluirClick();
        return;
    }
    if (!TMensagens::Questionar(QStringLiteral(
            "Existem lançamentos no financeiro relacionados a este lançamento. Deseja excluí-los também?"))) {
        TMensagens::Avisar(QStringLiteral("O registro não foi excluído."));
        return;
    }
    if (financeiro->DesfazerLancamentoFinanceiro
        && financeiro->DesfazerLancamentoFinanceiro(tdUtilizacaoFrota, chave,
                                                    cdsCadastro->FieldByName(campoTipo)->AsInteger()))
        Reler();
}

void TfrmLancamentoFrota::btnLancarFinanceiroClick()
{
    const int chave = ChaveCadastro();
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // Repeats the conditions that enable the button, and adds the presence of the library
    // function, so the launch does not depend on the button's state alone.
    if (chave == 0 || Editando() || Lancado() || !financeiro || !financeiro->LancarNovaConta)
        return;
    const auto campo = [this](const QString &nome) { return cdsCadastro->FieldByName(nome); };
    const int tipo = campo(campoTipo)->AsInteger();
    // A setting decides whom the account is for: the driver when it is on, the client when it is
    // off.
    const bool doMotorista =
        dm->Instancia()->Configuracoes().Frota().AsBoolean(QStringLiteral("LLANCAR_FINANCEIRO_MOTORISTA"));
    const int entidade = campo(doMotorista ? FrotaIds::CampoFuncionario : campoCliente)->AsInteger();
    const TFrota veiculo(campo(FrotaIds::CampoVeiculo)->AsInteger());
    // Type 1 takes the vehicle's default revenue group and any other value its expense group, in
    // line with the credit and debit options.
    const int grupo = tipo == 1 ? veiculo.GrupoContaPadraoReceitas() : veiculo.GrupoContaPadraoDespesa();
    const int conta = financeiro->LancarNovaConta(
        static_cast<TTipoConta>(tipo), tdUtilizacaoFrota, chave, campo(campoValor)->AsFloat(), entidade, grupo, 0, 0,
        DataParaSerial(campo(campoFim)->AsDateTime().date()), true);
    // The record is read again at the end whether or not an account was created, after the message
    // is closed, so the launched flag and the buttons match what is stored.
    const auto reler = qScopeGuard([this] { Reler(); });
    if (conta != 0)
        TMensagens::Avisar(QStringLiteral("Lançamento efetuado com sucesso."));
}

// Prints the saved entry, so it does nothing while a change is still pending. The rows come from a
// local dataset made for this one print.
void TfrmLancamentoFrota::btnImprimirClick()
{
    const int chave = ChaveCadastro();
    if (chave == 0 || Editando())
        return;
    TOrvikClientDataSet dados;
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(QStringLiteral("TBD_Frota.SQLImpressaoLancamentoFrota"));
    dados.Parametros().Add(AddParamInt(QStringLiteral("LANCAMENTO_FROTA"), chave));
    dados.Open();
    DMRelatorios->frxDBRelatorio.DataSet = &dados;
    // Declared after the dataset, the guard runs before the dataset is destroyed, so the shared
    // report object never keeps a pointer to a dead local.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptLancamentoFrota.fr3"),
                                    QStringLiteral("Lançamento da viagem"), QStringLiteral("Cód. viagem: %d"), {chave},
                                    nullptr, true);
}

// The two financial actions are set just before the base handles the event, so the menu reflects
// the record as it is at that moment.
void TfrmLancamentoFrota::contextMenuEvent(QContextMenuEvent *event)
{
    const bool lancadoSalvo = ChaveCadastro() > 0 && !Editando() && Lancado();
    ui->mnuExibirLancamentoFinanceiro->setEnabled(lancadoSalvo);
    ui->mnuDesfazerLancamentoFinanceiro->setEnabled(lancadoSalvo);
    TfrmCadastroPadrao::contextMenuEvent(event);
}

void TfrmLancamentoFrota::mnuExibirLancamentoFinanceiroClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // The launch is checked again here because the action can be triggered with a state older than
    // the record.
    if (financeiro && financeiro->ListaContasDocumento && Lancado())
        financeiro->ListaContasDocumento(tdUtilizacaoFrota, ChaveCadastro());
}

void TfrmLancamentoFrota::mnuDesfazerLancamentoFinanceiroClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro || !financeiro->DesfazerLancamentoFinanceiro || !Lancado())
        return;
    // The type is passed with the document and its key, as in btnExcluirClick, and the record is
    // read again whatever the call returns.
    financeiro->DesfazerLancamentoFinanceiro(tdUtilizacaoFrota, ChaveCadastro(),
                                             cdsCadastro->FieldByName(campoTipo)->AsInteger());
    Reler();
}

// Returns the permission and also shows the refusal, so callers need no message of their own.
bool PodeAcessarViagensFrota()
{
    if (PossuiPermissaoFrota(permissaoViagem))
        return true;
    TMensagens::Erro(QStringLiteral("Você não possui permissão para acessar o cadastro de viagens da frota."));
    return false;
}

void LancamentosFrota(std::int32_t aChaveVeiculo, std::int32_t aChaveLancamento)
{
    // Both keys are captured by value. The permission is tested before the form is built, and the
    // returned key is ignored. An entry key of 0 opens a new entry for the vehicle.
    ExecutarEntrada([=] {
        if (PodeAcessarViagensFrota())
            TfrmLancamentoFrota::GerarLancamento(QApplication::activeWindow(), aChaveVeiculo, aChaveLancamento);
    });
}
