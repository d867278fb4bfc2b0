/*
 * Lets a user book, edit and follow a passenger's ride. The booking is one record of cdsCadastro:
 * most widgets are bound to its fields, while the date, time and street type are loaded in
 * ControlarEdicao and written back in cdsCadastroBeforePost. The two addresses share one set of
 * routines, told apart by an EnderecoAgendamento. A saved open booking can be posted as a fleet
 * entry, cancelled, cloned, printed or mailed as a quote, and these actions end by rereading the
 * record through Reler when it may have changed. The constructor must build the widgets before
 * binding them and connect the dataset before opening the lists.
 */
#include "tfrmagendamentopassageiro.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "apoioplanilha.h"
#include "dmbelvane.h"
#include "exportacaorelatorio.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "listaslugares.h"
#include "permissoesfrota.h"
#include "tdestinosvalorfixo.h"
#include "tfrmlancamentofrota.h"
#include "udmrelatorios.h"
#include "ufrmatualizacao.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjfrota.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString campoCliente = QStringLiteral("NCHENTIDADE");
const QString campoDataHora = QStringLiteral("DDATA_HORA");
const QString campoStatus = QStringLiteral("NSTATUS");
const QString campoValor = QStringLiteral("NVALOR");
const QString campoTaximetro = QStringLiteral("LTAXIMETRO");
const QString campoValorFixo = QStringLiteral("LVALOR_FIXO");
const QString campoMarcador = QStringLiteral("LMARCADOR_MANUAL");
const QString campoTextoMarcador = QStringLiteral("TTEXTO_MARCADOR_MANUAL");
const QString campoLancamento = QStringLiteral("NCHLANCAMENTO_FROTA");
const QString campoMotorista = QStringLiteral("NCHMOTORISTA");
const QString campoCaptador = QStringLiteral("NCHFUNCIONARIO_CAPTACAO");
const QString campoEmail = QStringLiteral("TEMAIL");
// Name of a fleet setting, not of a record field: the constructor reads it into FMarcadorManual.
const QString marcadorManual = QStringLiteral("LAGENDAMENTO_MARCADOR_MANUAL");
const QString dadosImpressao = QStringLiteral("frxDBAgendamentoPassageiro");
const QString modeloImpressao = QStringLiteral("rptAgendamentoPassageiro.fr3");
// Limit of the cancellation reason in characters, used both for the input box and for the cut
// before the text is sent.
constexpr int tamanhoMotivo = 100;

// The place levels' captions, country to district.
const char *const legendasLugares[] = {"País", "Estado", "Cidade", "Bairro"};
// Parts of widget object names, hence without accents. The index is the place level, 0 for country
// to 3 for district, and must stay in step with legendasLugares and camposLugares.
const char *const nomesLugares[] = {"Pais", "Estado", "Cidade", "Bairro"};
// Field name bases in level order; EnderecoAgendamento::campo adds the suffix of the address.
// CopiarEnderecoCliente walks this array to write the places from country down, so the order
// matters.
const char *const camposLugares[] = {"NCHPAIS", "NCHESTADO", "NCHCIDADE", "NCHBAIRRO"};

QToolButton *NovoBotaoFerramenta(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    return b;
}

// Returns the pointer it was given, with its own type, so that a widget or action can be created,
// named and stored in one expression.
template <typename T>
T *Nomeado(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

// Adds the separator only after a part that has text, so a missing part leaves no stray comma or
// dash of its own.
QString TextoSe(const QString &parte, const QString &seguinte)
{
    return parte.isEmpty() ? QString() : parte + seguinte;
}

// The colours of the situations: open, posted, cancelled.
const QColor coresStatus[] = {Qt::darkGreen, QColor(0, 0, 128), Qt::red};
} // namespace

// Both addresses live in the same record and differ by suffix: the base TCEP becomes TCEP_DESTINO
// for the destination and TCEP_BUSCAR for the pickup.
QString EnderecoAgendamento::campo(const char *base) const
{
    return QLatin1String(base) + (destino ? QStringLiteral("_DESTINO") : QStringLiteral("_BUSCAR"));
}

// The two flags that tell where an address came from follow another naming rule: the pickup has no
// suffix. LENDERECO_EMPRESA is the pickup's flag and LENDERECO_EMPRESA_DESTINO the destination's.
QString EnderecoAgendamento::campoOrigem(const char *base) const
{
    return QLatin1String(base) + (destino ? QStringLiteral("_DESTINO") : QString());
}

// Joins the parts into one line for the fleet entry. With Rua, A, 10, Centro, Santos, SP, Brasil
// and the complement ap 2, the result is "Rua A, nº 10, Centro, Santos - SP, Brasil (ap 2)".
QString TextoEnderecoViagem(const QString &tipo, const QString &logradouro, const QString &numero,
                            const QString &bairro, const QString &cidade, const QString &estado, const QString &pais,
                            const QString &complemento)
{
    QString texto;
    // The street type and the number mean nothing without the street, so an empty street drops the
    // three together.
    if (!logradouro.isEmpty())
        texto += tipo + u' ' + logradouro + QStringLiteral(", nº ") + numero + QStringLiteral(", ");
    texto += TextoSe(bairro, QStringLiteral(", ")) + TextoSe(cidade, QStringLiteral(" - "))
             + TextoSe(estado, QStringLiteral(", ")) + pais;
    // A complement of blanks counts as none and adds no brackets.
    if (!complemento.trimmed().isEmpty())
        texto += QStringLiteral(" (") + complemento + u')';
    return texto;
}

// The parameters carry no names, so their position is what tells them apart: booking key, first
// date, last date, seven weekday flags and the holiday flag, eleven in all. Changing the order
// here changes what the server receives.
QList<TParam> ParametrosClonagem(int agendamento, const ClonagemAgendamento &c)
{
    QList<TParam> p{AddParamInt(agendamento), AddParamDt(c.DataInicial), AddParamDt(c.DataFinal)};
    // One flag for each day, Sunday first, sent whether or not the day was chosen, so the holiday
    // flag keeps its place at the end.
    for (TDiasSemana dia : {dsDomingo, dsSegunda, dsTerca, dsQuarta, dsQuinta, dsSexta, dsSabado})
        p.append(AddParamBln(c.DiasSemana.contem(dia)));
    p.append(AddParamBln(c.ExcetoFeriado));
    return p;
}

// Builds the line printed on the quote. The validity counts from today and not from the ride: with
// 5 days and today the 10th, the quote is valid until the 15th. Zero or a negative number of days
// leaves the validity text out.
QString FiltroOrcamento(const QDateTime &dataHora, const QDate &hoje, int diasValidade)
{
    // In Qt's format MM is the month and mm the minutes, so the case of these letters matters.
    QString filtro = QStringLiteral("Data e hora prevista: %1 (Dependemos de disponibilidade).")
                         .arg(dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    if (diasValidade > 0)
        filtro += QStringLiteral(" *** Orçamento válido até ")
                  + hoje.addDays(diasValidade).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(". ***");
    return filtro;
}

// Prepares the form in a fixed order: widgets, bindings, lists, signal connections, dataset, list
// contents, permissions. ControlarEdicao returns at once while m_pronto is false, so signals that
// arrive in between do not touch a half-built form.
TfrmAgendamentoPassageiro::TfrmAgendamentoPassageiro(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), cdsImpressao(std::make_unique<TOrvikClientDataSet>())
{
    setWindowTitle(QStringLiteral("Agendamento de passageiro"));
    // Kept as the opposite of the permission. It decides what ControlarEdicao shows, what
    // btnImprimirClick prints and whether the quote's message names the e-mail.
    FOcultarContatos = !PossuiPermissaoFrota(QStringLiteral("LVER_CONTATOS_AGENDAMENTO"));
    // Read once for each form, so a change of the setting is seen by the next form opened and not
    // by this one.
    FMarcadorManual = dm->Instancia()->Configuracoes().Frota().AsBoolean(marcadorManual);
    // Must come before the bindings: MontarCorpo creates the widgets and marks m_destino as the
    // destination, and the field names used by LigarEndereco depend on that mark.
    pnlCadastro->layout()->addWidget(MontarCorpo());
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->setText(QStringLiteral("Nome do cliente"));
    // The name is filled by EscolherCliente together with the code, so typing it by hand would let
    // the two disagree.
    ManterSomenteLeitura(edtDescricao, cdsCadastro);

    btnLancarViagem = NovoBotao(this, "btnLancarViagem", QStringLiteral("&Lançar viagem"));
    btnImprimir = NovoBotao(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnClonarAgendamento = NovoBotao(this, "btnClonarAgendamento", QStringLiteral("Clonar &agendamento"));
    for (QPushButton *b : {btnLancarViagem, btnImprimir, btnClonarAgendamento})
        AdicionarAosBotoes(this, b);
    mnuDesfazerLancamento = Nomeado(new QAction(QStringLiteral("Desfazer lançamento"), this),
                                    QStringLiteral("mnuDesfazerLancamento"));
    mnuExibirLancamento = Nomeado(new QAction(QStringLiteral("Exibir lançamento"), this),
                                  QStringLiteral("mnuExibirLancamento"));
    mnuExibirLancamento->setShortcut(Qt::Key_F2);
    mnuCancelarAgendamento = Nomeado(new QAction(QStringLiteral("Cancelar agendamento"), this),
                                     QStringLiteral("mnuCancelarAgendamento"));
    mnuEnviarOrcamento = Nomeado(new QAction(QStringLiteral("Enviar orçamento para o cliente por e-mail"), this),
                                 QStringLiteral("mnuEnviarOrcamento"));
    for (QAction *a : {mnuDesfazerLancamento, mnuExibirLancamento, mnuCancelarAgendamento, mnuEnviarOrcamento})
        AdicionarAoMenu(this, a);
    // A shortcut works for an action that belongs to a widget, so the action is added to the form
    // as well as to the menu. F2 can therefore arrive without the menu having been opened, and the
    // handler checks the booking's status for itself.
    addAction(mnuExibirLancamento);

    Vincular(edtCodCliente, campoCliente);
    // The client comes from the people search only, with its name.
    ManterSomenteLeitura(edtCodCliente, cdsCadastro);
    Vincular(edtTelefone, QStringLiteral("TTELEFONE"));
    Vincular(edtEmail, campoEmail);
    Vincular(cboCaptador, campoCaptador);
    Vincular(cboMotorista, campoMotorista);
    Vincular(cboCarro, FrotaIds::CampoVeiculo);
    Vincular(edtValor, campoValor);
    Vincular(chkTaximetro, campoTaximetro);
    Vincular(chkValorFixo, campoValorFixo);
    Vincular(chkPago, QStringLiteral("LPAGO"));
    Vincular(chkReceptivo, QStringLiteral("LRECEPTIVO"));
    Vincular(chkMarcador, campoMarcador);
    Vincular(edtMarcador, campoTextoMarcador);
    Vincular(mmoObservacoes, QStringLiteral("MOBSERVACOES"));
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);
    for (EnderecoAgendamento *e : {&m_buscar, &m_destino})
        LigarEndereco(*e);

    // The captador and the driver come from the same employee list but are stored in different
    // fields, so each combo has its own ListaConsulta.
    m_captadores = new ListaConsulta(cboCaptador, cdsCadastro, campoCaptador, FrotaIds::ListaFuncionarios,
                                     FrotaIds::NomeFuncionarioLista);
    m_motoristas = new ListaConsulta(cboMotorista, cdsCadastro, campoMotorista, FrotaIds::ListaFuncionarios,
                                     FrotaIds::NomeFuncionarioLista);
    m_carros = new ListaConsulta(cboCarro, cdsCadastro, FrotaIds::CampoVeiculo, FrotaIds::PesquisaVeiculos);
    for (QComboBox *c : {cboCaptador, cboMotorista, cboCarro})
        LimparComDelete(c);
    // No combo on this form lists the clients, so there is no list to pass here, while the next
    // button passes m_captadores.
    AdicionarPelaEntrada(btnCadastroClientes, &DllCadastros, &TMetodosCadastros::CadastroClientes, nullptr);
    AdicionarPelaEntrada(btnAdicionarCaptador, &DllCadastros, &TMetodosCadastros::CadastroFuncionarios, m_captadores);

    // The signal is clicked and not toggled because Qt emits clicked for the user's action and not
    // for setChecked. Loading a record into the boxes below therefore does not copy addresses,
    // open a search or clear a price.
    connect(btnPesquisarCliente, &QToolButton::clicked, this, [this] { executar([this] { EscolherCliente(); }); });
    connect(chkTaximetro, &QCheckBox::clicked, this, [this] { executar([this] { TaximetroClicado(); }); });
    connect(chkValorFixo, &QCheckBox::clicked, this, [this] { executar([this] { ValorFixoClicado(); }); });
    // Puts the address in lower case as it is typed. Qt does not emit textEdited for setText, so
    // the handler does not call itself.
    connect(edtEmail, &QLineEdit::textEdited, edtEmail, [this](const QString &texto) {
        if (texto != texto.toLower()) {
            // setText moves the cursor to the end, so its place is kept and restored; otherwise
            // typing a capital in the middle of the text would make the next letter land at the
            // end.
            const int cursor = edtEmail->cursorPosition();
            edtEmail->setText(texto.toLower());
            edtEmail->setCursorPosition(cursor);
        }
    });
    connect(btnLancarViagem, &QPushButton::clicked, this, [this] { executar([this] { btnLancarViagemClick(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { executar([this] { btnImprimirClick(); }); });
    connect(btnClonarAgendamento, &QPushButton::clicked, this,
            [this] { executar([this] { btnClonarAgendamentoClick(); }); });
    connect(mnuDesfazerLancamento, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerLancamentoClick(); }); });
    connect(mnuExibirLancamento, &QAction::triggered, this, [this] { executar([this] { mnuExibirLancamentoClick(); }); });
    connect(mnuCancelarAgendamento, &QAction::triggered, this,
            [this] { executar([this] { mnuCancelarAgendamentoClick(); }); });
    connect(mnuEnviarOrcamento, &QAction::triggered, this, [this] { executar([this] { mnuEnviarOrcamentoClick(); }); });
    DefinirPesquisa([this] { Pesquisar(); });

    // The street type combos are not bound through Vincular: ControlarEdicao loads them and
    // cdsCadastroBeforePost stores them. They are named here because no binding ties them to the
    // dataset.
    ObterComponentesControleEdicao({m_buscar.cboTipo, m_destino.cboTipo});
    // The vehicle is on this list of optional widgets; it is demanded later, by
    // btnLancarViagemClick, when the ride is posted.
    QList<QWidget *> semValidar{chkPago,       mmoObservacoes, edtTelefone, edtEmail, edtMarcador,
                                cboMotorista,  cboCarro,       edtCodCliente, dtpData, dtpHora};
    for (const EnderecoAgendamento *e : {&m_buscar, &m_destino}) {
        semValidar << e->edtLogradouro << e->edtNumero << e->edtComplemento << e->edtCEP << e->cboTipo;
        for (QComboBox *c : e->cboLugares)
            semValidar << c;
    }
    ObterCamposSemValidarPreenchimento(semValidar);

    // Key 0 stands for no booking throughout this form, so it starts without a record until a
    // search or an insert brings one.
    Cadastro().ConectarTabela(QStringLiteral("TBD_AgendamentoPassagerio.SQLCadastro"),
                              {AddParamInt(Wire::CampoChave, 0),
                               AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo)},
                              false, false, cdsCadastro);
    // The money and phone formats belong to the dataset's fields and are applied once now and
    // again after each reload, so that rereading the record does not lose them.
    const auto formatar = [this] {
        FormatarDinheiro({Campo(campoValor)});
        FormatarCampos({Campo(QStringLiteral("TTELEFONE"))}, cfTelefone);
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    // Two signals lead to ControlarEdicao: a move to another record and a reread of the current
    // one. The second is needed because the status can change on the server while the key stays
    // the same.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { ControlarEdicao(); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { ControlarEdicao(); });
    // The lists were created before the dataset was connected and are opened here, after it, since
    // they work on fields of cdsCadastro.
    m_buscar.lugares->abrir();
    m_destino.lugares->abrir();
    m_carros->abrir({AddParamStr(FrotaIds::ParametroSituacao, FrotaIds::SituacaoNormal)});
    m_motoristas->abrir({AddParamInt(FrotaIds::ParametroTodos, 0)});
    m_captadores->abrir({AddParamInt(FrotaIds::ParametroTodos, 0)});
    // A dataset apart from the form's own, so printing does not move or change the record being
    // shown. The parameter is added here once, and AbrirImpressao finds it by name to set the key.
    TConexaoBanco::CriarConexaoDinamica(cdsImpressao.get());
    cdsImpressao->SetClasseMetodoServidor(QStringLiteral("TBD_AgendamentoPassagerio.SQLImpressaoAgendamento"));
    cdsImpressao->Parametros().Add(AddParamInt(QStringLiteral("AGENDAMENTO"), 0));

    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoDataHora, QStringLiteral("Data e hora"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Cliente"), 240}});
    // A single permission stands for creating, altering and deleting, hence the same value three
    // times.
    const bool acessar = PossuiPermissaoFrota(QStringLiteral("LAGEND_PASSAGEIRO_ACESSAR"));
    AplicarPermissoes(acessar, acessar, acessar);
    // Has to be set before the call below, which would otherwise return without setting up the
    // controls.
    m_pronto = true;
    ControlarEdicao();
}

TfrmAgendamentoPassageiro::~TfrmAgendamentoPassageiro()
{
    // No handler may run on a form half destroyed.
    m_pronto = false;
}

// Creates the widgets and lays them out without reading the record. They are children of the body,
// directly or through the layouts, so Qt deletes them along with it.
QWidget *TfrmAgendamentoPassageiro::MontarCorpo()
{
    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Status:"), corpo));
    lblStatus = Nomeado(new QLabel(corpo), QStringLiteral("lblStatus"));
    QFont negrito = lblStatus->font();
    negrito.setBold(true);
    negrito.setPointSize(10);
    lblStatus->setFont(negrito);
    topo->addWidget(lblStatus);
    topo->addStretch();
    lblOrcamentoEnviado = Nomeado(new QLabel(corpo), QStringLiteral("lblOrcamentoEnviado"));
    topo->addWidget(lblOrcamentoEnviado);
    layout->addLayout(topo);

    auto *cliente = new QGridLayout;
    edtCodCliente = NovaEdicao(corpo, "edtCodCliente");
    edtCodCliente->setMaximumWidth(90);
    btnPesquisarCliente = NovoBotaoFerramenta(corpo, QStringLiteral("btnPesquisarCliente"), QStringLiteral("..."));
    btnCadastroClientes = NovoBotaoFerramenta(corpo, QStringLiteral("btnCadastroClientes"), QStringLiteral("+"));
    edtTelefone = NovaEdicao(corpo, "edtTelefone");
    edtEmail = NovaEdicao(corpo, "edtEmail");
    dtpData = Nomeado(new QDateEdit(corpo), QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpHora = Nomeado(new QTimeEdit(corpo), QStringLiteral("dtpHora"));
    dtpHora->setDisplayFormat(QStringLiteral("HH:mm"));
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(edtCodCliente);
    codigo->addWidget(btnPesquisarCliente);
    codigo->addWidget(btnCadastroClientes);
    cliente->addWidget(new QLabel(QStringLiteral("Cód. Cliente"), corpo), 0, 0);
    cliente->addLayout(codigo, 1, 0);
    lblTelefone = Nomeado(new QLabel(QStringLiteral("Telefone"), corpo), QStringLiteral("lblTelefone"));
    cliente->addWidget(lblTelefone, 0, 1);
    cliente->addWidget(edtTelefone, 1, 1);
    lblEmail = Nomeado(new QLabel(QStringLiteral("E-mail"), corpo), QStringLiteral("lblEmail"));
    cliente->addWidget(lblEmail, 0, 2);
    cliente->addWidget(edtEmail, 1, 2);
    cliente->addWidget(new QLabel(QStringLiteral("Data"), corpo), 0, 3);
    cliente->addWidget(dtpData, 1, 3);
    cliente->addWidget(new QLabel(QStringLiteral("Hora"), corpo), 0, 4);
    cliente->addWidget(dtpHora, 1, 4);
    // The spare width goes to the column of the e-mail, the longest text of the row.
    cliente->setColumnStretch(2, 1);
    layout->addLayout(cliente);

    auto *enderecos = new QHBoxLayout;
    // Must precede MontarEndereco, which takes the object names from this flag, and LigarEndereco,
    // which takes the field names from it. Without it both groups would edit the pickup's fields.
    m_destino.destino = true;
    enderecos->addWidget(MontarEndereco(m_buscar, QStringLiteral("Local para buscar")));
    enderecos->addWidget(MontarEndereco(m_destino, QStringLiteral("Destino")));
    layout->addLayout(enderecos);

    auto *viagem = new QGridLayout;
    cboCaptador = Nomeado(new QComboBox(corpo), QStringLiteral("cboCaptador"));
    btnAdicionarCaptador = NovoBotaoFerramenta(corpo, QStringLiteral("btnAdicionarCaptador"), QStringLiteral("+"));
    cboMotorista = Nomeado(new QComboBox(corpo), QStringLiteral("cboMotorista"));
    cboCarro = Nomeado(new QComboBox(corpo), QStringLiteral("cboCarro"));
    auto *captador = new QHBoxLayout;
    captador->addWidget(cboCaptador, 1);
    captador->addWidget(btnAdicionarCaptador);
    viagem->addWidget(new QLabel(QStringLiteral("Captador"), corpo), 0, 0);
    viagem->addLayout(captador, 1, 0);
    viagem->addWidget(new QLabel(QStringLiteral("Motorista"), corpo), 0, 1);
    viagem->addWidget(cboMotorista, 1, 1);
    viagem->addWidget(new QLabel(QStringLiteral("Carro"), corpo), 0, 2);
    viagem->addWidget(cboCarro, 1, 2);
    lblValor = Nomeado(new QLabel(QStringLiteral("Valor"), corpo), QStringLiteral("lblValor"));
    edtValor = NovaEdicao(corpo, "edtValor");
    edtValor->setMaximumWidth(120);
    viagem->addWidget(lblValor, 0, 3);
    viagem->addWidget(edtValor, 1, 3);
    layout->addLayout(viagem);

    auto *opcoes = new QHBoxLayout;
    chkTaximetro = Nomeado(new QCheckBox(QStringLiteral("Taxímetro"), corpo), QStringLiteral("chkTaximetro"));
    chkValorFixo = Nomeado(new QCheckBox(QStringLiteral("Valor fixado"), corpo), QStringLiteral("chkValorFixo"));
    chkPago = Nomeado(new QCheckBox(QStringLiteral("O cliente já pagou"), corpo), QStringLiteral("chkPago"));
    chkReceptivo = Nomeado(new QCheckBox(QStringLiteral("Com receptivo"), corpo), QStringLiteral("chkReceptivo"));
    lblMarcador = Nomeado(new QLabel(QStringLiteral("Informação adicional"), corpo), QStringLiteral("lblMarcador"));
    chkMarcador = Nomeado(new QCheckBox(corpo), QStringLiteral("chkMarcador"));
    edtMarcador = NovaEdicao(corpo, "edtMarcador");
    // The element type is written out because the widgets are of different classes, and a plain
    // braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{chkTaximetro, chkValorFixo, chkPago, chkReceptivo, lblMarcador,
                                                       chkMarcador, edtMarcador})
        opcoes->addWidget(w);
    opcoes->setStretchFactor(edtMarcador, 1);
    layout->addLayout(opcoes);
    // Filled with names of destinations that can be many, so the text wraps instead of widening
    // the form.
    lblDestinosFixos = Nomeado(new QLabel(corpo), QStringLiteral("lblDestinosFixos"));
    lblDestinosFixos->setWordWrap(true);
    layout->addWidget(lblDestinosFixos);

    layout->addWidget(new QLabel(QStringLiteral("Observações"), corpo));
    mmoObservacoes = Nomeado(new QPlainTextEdit(corpo), QStringLiteral("mmoObservacoes"));
    mmoObservacoes->setMaximumHeight(60);
    layout->addWidget(mmoObservacoes);
    return corpo;
}

// Builds one address group, called once for each address. The suffix keeps the object names apart,
// as in edtCEPBuscar and edtCEPDestino. The controls are made direct children of the group, and
// HabilitarEndereco relies on that to find them.
QGroupBox *TfrmAgendamentoPassageiro::MontarEndereco(EnderecoAgendamento &e, const QString &titulo)
{
    const QString lado = e.destino ? QStringLiteral("Destino") : QStringLiteral("Buscar");
    const auto nome = [&](const char *base) { return QLatin1String(base) + lado; };
    // Created without a parent; it gets one when MontarCorpo adds the group to the layout of the
    // body.
    e.grupo = Nomeado(new QGroupBox(titulo), QStringLiteral("grp") + lado);
    auto *g = new QGridLayout(e.grupo);
    e.chkCadastro = Nomeado(new QCheckBox(QStringLiteral("Endereço do cadastro do cliente"), e.grupo),
                            nome("chkEnderecoCadastro"));
    e.chkEmpresa = Nomeado(new QCheckBox(QStringLiteral("Endereço da empresa"), e.grupo), nome("chkEnderecoEmpresa"));
    g->addWidget(e.chkCadastro, 0, 0, 1, 2);
    g->addWidget(e.chkEmpresa, 0, 2, 1, 2);
    e.cboTipo = Nomeado(new QComboBox(e.grupo), nome("cboTipo"));
    e.edtLogradouro = Nomeado(new QLineEdit(e.grupo), nome("edtLogradouro"));
    e.edtNumero = Nomeado(new QLineEdit(e.grupo), nome("edtNumero"));
    e.edtNumero->setMaximumWidth(70);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), e.grupo), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Logradouro"), e.grupo), 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Nº"), e.grupo), 1, 3);
    g->addWidget(e.cboTipo, 2, 0);
    g->addWidget(e.edtLogradouro, 2, 1, 1, 2);
    g->addWidget(e.edtNumero, 2, 3);
    e.edtComplemento = Nomeado(new QLineEdit(e.grupo), nome("edtComplemento"));
    e.btnComplemento = NovoBotaoFerramenta(e.grupo, nome("btnComplemento"), QStringLiteral("..."));
    e.edtCEP = Nomeado(new QLineEdit(e.grupo), nome("edtCEP"));
    e.btnCEP = NovoBotaoFerramenta(e.grupo, nome("btnCEP"), QStringLiteral("..."));
    e.btnCEP->setToolTip(QStringLiteral("Consultar o CEP"));
    auto *complemento = new QHBoxLayout;
    complemento->addWidget(e.edtComplemento, 1);
    complemento->addWidget(e.btnComplemento);
    auto *cep = new QHBoxLayout;
    cep->addWidget(e.edtCEP, 1);
    cep->addWidget(e.btnCEP);
    g->addWidget(new QLabel(QStringLiteral("Complemento"), e.grupo), 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("CEP"), e.grupo), 3, 2, 1, 2);
    g->addLayout(complemento, 4, 0, 1, 2);
    g->addLayout(cep, 4, 2, 1, 2);
    for (int nivel = 0; nivel < 4; ++nivel) {
        const QString lugar = QLatin1String(nomesLugares[nivel]) + lado;
        e.cboLugares[nivel] = Nomeado(new QComboBox(e.grupo), QStringLiteral("cbo") + lugar);
        auto *mais = NovoBotaoFerramenta(e.grupo, QStringLiteral("btnCadastrar") + lugar, QStringLiteral("+"));
        auto *linha = new QHBoxLayout;
        linha->addWidget(e.cboLugares[nivel], 1);
        linha->addWidget(mais);
        // Lays the four levels out two by two, with the label above its combo. Level 1 gives
        // column 2 with rows 5 and 6; level 2 gives column 0 with rows 7 and 8.
        const int coluna = (nivel % 2) * 2;
        g->addWidget(new QLabel(QString::fromUtf8(legendasLugares[nivel]), e.grupo), 5 + (nivel / 2) * 2, coluna, 1, 2);
        g->addLayout(linha, 6 + (nivel / 2) * 2, coluna, 1, 2);
        // A place registered here may be either address's.
        connect(mais, &QToolButton::clicked, this, [this, nivel] {
            executar([this, nivel] {
                ListasLugares::Cadastrar(nivel);
                m_buscar.lugares->reler(nivel);
                m_destino.lugares->reler(nivel);
            });
        });
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    return e.grupo;
}

// Ties one address group to its fields. The street type is left out on purpose of the bindings
// below: its combo holds an index that the form loads and stores itself.
void TfrmAgendamentoPassageiro::LigarEndereco(EnderecoAgendamento &e)
{
    Vincular(e.chkCadastro, e.campoOrigem("LENDERECO_CADASTRO"));
    Vincular(e.chkEmpresa, e.campoOrigem("LENDERECO_EMPRESA"));
    Vincular(e.edtLogradouro, e.campo("TLOGRADOURO"));
    Vincular(e.edtNumero, e.campo("TNUMERO"));
    Vincular(e.edtComplemento, e.campo("TCOMPLEMENTO"));
    Vincular(e.edtCEP, e.campo("TCEP"));
    CamposLugares campos;
    // Pointers to the members of CamposLugares in level order, so that a single loop can fill them
    // from camposLugares and bind the matching combos.
    QString *alvos[] = {&campos.pais, &campos.estado, &campos.cidade, &campos.bairro};
    for (int nivel = 0; nivel < 4; ++nivel) {
        *alvos[nivel] = e.campo(camposLugares[nivel]);
        Vincular(e.cboLugares[nivel], *alvos[nivel]);
        LimparComDelete(e.cboLugares[nivel]);
    }
    e.lugares = new ListasLugares(cdsCadastro, {e.cboLugares[0], e.cboLugares[1], e.cboLugares[2], e.cboLugares[3]},
                                  true, QStringLiteral("TSIGLA"), campos);
    // The address is captured by reference. That holds because the constructor passes m_buscar and
    // m_destino, members that live as long as the form; a local copy would leave the handlers with
    // a dangling reference.
    connect(e.chkCadastro, &QCheckBox::clicked, this, [this, &e] { executar([this, &e] { OrigemEnderecoClicada(e, true); }); });
    connect(e.chkEmpresa, &QCheckBox::clicked, this, [this, &e] { executar([this, &e] { OrigemEnderecoClicada(e, false); }); });
    connect(e.btnComplemento, &QToolButton::clicked, this, [this, &e] { executar([this, &e] { EscolherComplemento(e); }); });
    connect(e.btnCEP, &QToolButton::clicked, this, [this, &e] { executar([this, &e] { ConsultarCEPEndereco(e); }); });
}

// Gathers what ConsultarCEP needs to fill one address. The result holds pointers to this form's
// dataset and widgets, so it must not outlive the form.
EnderecoRegistro TfrmAgendamentoPassageiro::Registro(const EnderecoAgendamento &e) const
{
    EnderecoRegistro r{cdsCadastro, e.lugares, e.cboTipo, e.campo("NTIPOENDERECO"), e.edtCEP, e.edtNumero};
    r.campoCEP = e.campo("TCEP");
    r.campoLogradouro = e.campo("TLOGRADOURO");
    return r;
}

TField *TfrmAgendamentoPassageiro::Campo(const QString &nome) const
{
    return cdsCadastro->FieldByName(nome);
}

// True for a new record as well as for one being altered. Handlers that write to fields test it
// first, and actions on a saved booking require it to be false.
bool TfrmAgendamentoPassageiro::Editando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// Keeps the low seven bits of the stored number, so 130 is read as 2 and the result lies between 0
// and 127. Without a saved record the status is open, so callers that need a saved booking must
// also test the key.
int TfrmAgendamentoPassageiro::Status() const
{
    return ChaveCadastro() > 0 ? Campo(campoStatus)->AsInteger() & 0x7F : sapAberto;
}

void TfrmAgendamentoPassageiro::showEvent(QShowEvent *event)
{
    TfrmCadastroPadrao::showEvent(event);
    MostrarMarcador();
}

// The two groups exclude each other: either the four ride options are shown or the additional
// information is. Hiding changes no value, and the hidden boxes stay bound to their fields.
void TfrmAgendamentoPassageiro::MostrarMarcador()
{
    for (QWidget *w : std::initializer_list<QWidget *>{chkTaximetro, chkValorFixo, chkPago, chkReceptivo})
        w->setVisible(!FMarcadorManual);
    for (QWidget *w : std::initializer_list<QWidget *>{lblMarcador, chkMarcador, edtMarcador})
        w->setVisible(FMarcadorManual);
}

// Brings the controls into line with the record's state. It runs after a record change, a reload
// and Reler, so it must give the same result when repeated. Here "atual" means a saved booking
// that is not being edited, the condition for printing and cloning.
void TfrmAgendamentoPassageiro::ControlarEdicao()
{
    if (!m_pronto)
        return;
    const bool editando = Editando();
    const bool atual = ChaveCadastro() > 0 && !editando;
    for (const EnderecoAgendamento *e : {&m_buscar, &m_destino}) {
        // The combo is filled again and then positioned, since filling it can lose the selection.
        // The stored number is the index in TiposLogradouro, and a null field or no record gives
        // -1, with nothing selected.
        CarregarCombo(e->cboTipo, TCadastroEntidade::TiposLogradouro());
        const TField *tipo = ChaveCadastro() > 0 || editando ? Campo(e->campo("NTIPOENDERECO")) : nullptr;
        e->cboTipo->setCurrentIndex(tipo && !tipo->IsNull() ? tipo->AsInteger() : -1);
        HabilitarEndereco(*e);
    }
    // With no booking on screen the pickers show the server's clock. While editing they are left
    // alone, because what the user typed there is not yet in the record and would be lost.
    if (cdsCadastro->State() == dsInsert || ChaveCadastro() == 0) {
        const QDateTime agora = DataHoraServidor();
        if (!editando) {
            dtpData->setDate(agora.date());
            dtpHora->setTime(agora.time());
        }
    } else if (!editando) {
        // One field holds the moment and two widgets show it; cdsCadastroBeforePost joins them
        // again.
        const QDateTime quando = Campo(campoDataHora)->AsDateTime();
        dtpData->setDate(quando.date());
        dtpHora->setTime(quando.time());
    }
    dtpData->setEnabled(editando);
    dtpHora->setEnabled(editando);

    const int status = Status();
    const bool aberto = atual && status == sapAberto;
    btnLancarViagem->setEnabled(aberto);
    // A booking already posted or cancelled can be neither altered nor deleted. The buttons are
    // only turned off here, so Reler applies the permissions before calling this method; the other
    // way round could turn them on again.
    if (!aberto && !editando) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    btnImprimir->setEnabled(atual);
    btnClonarAgendamento->setEnabled(atual);

    const bool comRegistro = ChaveCadastro() > 0 || editando;
    lblStatus->setText(comRegistro ? QString::fromUtf8(TextoStatusAgendamento(status))
                                   : QString::fromUtf8(DescricaoStatusAgendamentoPassageiro[sapAberto]));
    QPalette cores = lblStatus->palette();
    // The table has three colours, so the status is compared with 3 before it is used as an index.
    // Any other status takes the colour of an open booking.
    cores.setColor(QPalette::WindowText, comRegistro && status < 3 ? coresStatus[status] : coresStatus[sapAberto]);
    lblStatus->setPalette(cores);
    // With the taximeter there is no price agreed beforehand, so the value is locked while
    // editing.
    const bool semTaximetro = !Campo(campoTaximetro)->AsBoolean();
    edtValor->setEnabled(!editando || semTaximetro);
    lblValor->setEnabled(!editando || semTaximetro);

    const bool enviado = ChaveCadastro() > 0 && Campo(QStringLiteral("LEMAIL_ORCAMENTO_ENVIADO"))->AsBoolean();
    lblOrcamentoEnviado->setText(
        enviado ? QStringLiteral("Orçamento enviado por e-mail em ")
                      + Campo(QStringLiteral("DDT_HORA_ENVIO_EMAIL_ORCAMENTO"))
                            ->AsDateTime()
                            .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))
                      + u'.'
                : QString());
    // During editing the label belongs to ValorFixoClicado. A query at that moment would replace
    // the destinations just picked with those saved earlier.
    if (!editando)
        MostrarDestinosFixos();
    for (QWidget *w : std::initializer_list<QWidget *>{lblTelefone, edtTelefone, lblEmail, edtEmail})
        w->setVisible(!FOcultarContatos);
}

// Lists the destinations stored for a saved booking with a fixed value. The label is cleared
// first, so the early return leaves no names from the record shown before.
void TfrmAgendamentoPassageiro::MostrarDestinosFixos()
{
    lblDestinosFixos->clear();
    if (ChaveCadastro() == 0 || !Campo(campoValorFixo)->AsBoolean())
        return;
    // Held in a local until the loop ends, because the dataset read below is obtained from it.
    const auto destinos = MetodoConsulta(QStringLiteral("TBD_AgendamentoPassagerio.SQLDestinosValorFixo"),
                                         {AddParamInt(QStringLiteral("AGENDAMENTO"), ChaveCadastro())});
    QStringList nomes;
    TOrvikClientDataSet *d = destinos->CDS();
    for (d->First(); !d->Eof(); d->Next())
        nomes << d->FieldByName(QStringLiteral("TDESCRICAO_DESTINO"))->AsString();
    lblDestinosFixos->setText(nomes.join(QStringLiteral("; ")));
}

// An address can be typed only when it comes from neither the client's registration nor the
// company. The two boxes stay enabled, or the user could not untick them to free the address.
void TfrmAgendamentoPassageiro::HabilitarEndereco(const EnderecoAgendamento &e)
{
    const bool livre = !e.chkCadastro->isChecked() && !e.chkEmpresa->isChecked();
    for (QWidget *w : e.grupo->findChildren<QWidget *>()) {
        // findChildren also returns the inner parts of the combos, so the parent test limits the
        // change to the group's own controls. The street type also asks for editing, because it
        // has no binding to follow the dataset's state.
        if (w != e.chkCadastro && w != e.chkEmpresa && !qobject_cast<QLabel *>(w) && w->parentWidget() == e.grupo)
            w->setEnabled(livre && (w != e.cboTipo || Editando()));
    }
}

// Gives a new booking its starting values after the base class has done its part. The flags start
// at 0, so none is left without a value when the user does not touch its box.
void TfrmAgendamentoPassageiro::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    for (const QString &c : {QStringLiteral("LPAGO"), campoTaximetro, campoValorFixo, QStringLiteral("LRECEPTIVO"),
                             campoMarcador})
        Campo(c)->SetAsInteger(0);
    Campo(campoStatus)->SetAsInteger(sapAberto);
    const QDateTime agora = DataHoraServidor();
    // The time goes to the pickers and not to the field, which is written when the record is
    // posted.
    dtpData->setDate(agora.date());
    dtpHora->setTime(agora.time());
}

// Last step before the record is saved: moves to the fields what is held only by widgets, which
// are the two street types and the date and time. Without it changes to these would be shown and
// not stored.
void TfrmAgendamentoPassageiro::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    for (const EnderecoAgendamento *e : {&m_buscar, &m_destino}) {
        // With nothing selected the index is -1, which is no street type, so the field is left as
        // it is.
        if (e->cboTipo->currentIndex() >= 0)
            Campo(e->campo("NTIPOENDERECO"))->SetAsInteger(e->cboTipo->currentIndex());
    }
    // Asked only when the setting shows these widgets, since the user could not fill a hidden box.
    // Text made of blanks counts as missing.
    if (FMarcadorManual && Campo(campoMarcador)->AsBoolean() && Campo(campoTextoMarcador)->AsString().trimmed().isEmpty()) {
        Foco(edtMarcador);
        TMensagens::Abortar(QStringLiteral("Informe o texto da informação adicional."));
    }
    const QTime hora = dtpHora->time();
    // The picker shows hours and minutes but may hold the seconds of the server's clock. They are
    // dropped, so 14:35:27 is stored as 14:35:00, the time the user saw.
    Campo(campoDataHora)->SetAsDateTime(QDateTime(dtpData->date(), QTime(hora.hour(), hora.minute())));
}

// The search returns a list of keys, of which the form shows the first. An empty list leaves the
// current record on screen.
void TfrmAgendamentoPassageiro::Pesquisar()
{
    const TMatrizInteiro chaves = TAgendamentoPassageiro::PesquisaraAgendamentoPassageiro(nullptr);
    if (!chaves.isEmpty())
        MostrarRegistro(chaves.constFirst());
}

// Copies the chosen person's name, phone and e-mail into the booking's own fields, where phone and
// e-mail can then be changed for this ride alone. An empty choice changes nothing.
void TfrmAgendamentoPassageiro::EscolherCliente()
{
    if (!Editando())
        return;
    const TMatrizInteiro escolha = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teCliente, teSocio});
    if (escolha.isEmpty())
        return;
    const TCadastroEntidade pessoa(escolha.constFirst());
    Campo(campoCliente)->SetAsInteger(escolha.constFirst());
    Campo(Ids::CampoDescricao)->SetAsString(pessoa.descricao());
    // Copied also for a user who may not see them: the quote goes there.
    Campo(QStringLiteral("TTELEFONE"))->SetAsString(pessoa.telefone());
    // Lower case, to match what the e-mail box does with typed text; the typing handler does not
    // see a value set through the field.
    Campo(campoEmail)->SetAsString(pessoa.eMail().toLower());
}

// Handles a click on either origin box, with "cadastro" telling which. Ticking one clears the flag
// of the other, as an address has one origin. Unticking copies nothing: the address stays and
// becomes free for typing.
void TfrmAgendamentoPassageiro::OrigemEnderecoClicada(EnderecoAgendamento &e, bool cadastro)
{
    // Sends pending edits to the record first, so that a value still held by a widget does not
    // later overwrite the address copied below.
    EscreverEdicoes();
    if (Editando()) {
        if (cadastro && e.chkCadastro->isChecked()) {
            Campo(e.campoOrigem("LENDERECO_EMPRESA"))->SetAsInteger(0);
            CopiarEnderecoCliente(e);
        } else if (!cadastro && e.chkEmpresa->isChecked()) {
            Campo(e.campoOrigem("LENDERECO_CADASTRO"))->SetAsInteger(0);
            CopiarEnderecoEmpresa(e);
        }
    }
    // Comes last because it reads the boxes, which the steps above may have changed.
    HabilitarEndereco(e);
}

// Lets the user pick one of the client's addresses and copies it. Each early return happens before
// the first write, so without a client, a choice or a row the current address stays whole.
void TfrmAgendamentoPassageiro::CopiarEnderecoCliente(EnderecoAgendamento &e)
{
    const int cliente = Campo(campoCliente)->AsInteger();
    if (cliente == 0)
        return;
    const TMatrizInteiro escolha = TPesquisa::PesquisarEnderecos(nullptr, cliente);
    if (escolha.isEmpty())
        return;
    const auto endereco = MetodoConsulta(QStringLiteral("TBD_EnderecosEntidades.SQLCadastro"),
                                         {AddParamInt(Wire::CampoChave, escolha.constFirst()),
                                          AddParamInt(QStringLiteral("ENTIDADE"), cliente)});
    TOrvikClientDataSet *d = endereco->CDS();
    if (d->IsEmpty())
        return;
    // Moves each value as it is, with no conversion to text or number on the way.
    const auto copiar = [&](const char *origem, const QString &destino) {
        Campo(destino)->SetValue(d->FieldByName(QLatin1String(origem))->Value());
    };
    copiar("NTIPO_LOGRADOURO", e.campo("NTIPOENDERECO"));
    const TField *tipo = d->FieldByName(QStringLiteral("NTIPO_LOGRADOURO"));
    // The combo has to be set along with the field: cdsCadastroBeforePost writes its index back,
    // so an old selection would replace the type just copied.
    e.cboTipo->setCurrentIndex(tipo->IsNull() ? -1 : tipo->AsInteger());
    copiar("TLOGRADOURO", e.campo("TLOGRADOURO"));
    copiar("TNUMERO", e.campo("TNUMERO"));
    copiar("TCOMPLEMENTO", e.campo("TCOMPLEMENTO"));
    copiar("TCEP", e.campo("TCEP"));
    // Top-down, so that each level survives the emptying of the levels below
    // the one written before it.
    for (const char *lugar : camposLugares)
        copiar(lugar, e.campo(lugar));
}

// Copies the company's address from the data already held by the instance, so it needs no query.
// The street type is set in both the field and the combo, as in CopiarEnderecoCliente.
void TfrmAgendamentoPassageiro::CopiarEnderecoEmpresa(EnderecoAgendamento &e)
{
    const TInstancia::TInformacoesEmpresa &empresa = dm->Instancia()->InformacoesEmpresa;
    Campo(e.campo("NTIPOENDERECO"))->SetAsInteger(empresa.TipoEndereco);
    e.cboTipo->setCurrentIndex(empresa.TipoEndereco);
    Campo(e.campo("TLOGRADOURO"))->SetAsString(empresa.Logradouro);
    Campo(e.campo("TNUMERO"))->SetAsString(empresa.Numero);
    Campo(e.campo("TCOMPLEMENTO"))->SetAsString(empresa.Complemento);
    Campo(e.campo("TCEP"))->SetAsString(empresa.CEP);
    // A company without a country keeps the country already in the booking, unlike the lower
    // levels, which are cleared.
    if (empresa.ChavePais != 0)
        Campo(e.campo("NCHPAIS"))->SetAsInteger(empresa.ChavePais);
    // Starts at the state, one level below the country, hence the shift by one: level 1 reads
    // chaves[0] and level 3, the district, reads chaves[2].
    const int chaves[] = {empresa.ChaveUF, empresa.ChaveCidade, empresa.ChaveBairro};
    for (int nivel = 1; nivel < 4; ++nivel) {
        TField *f = Campo(e.campo(camposLugares[nivel]));
        // Key 0 means the company has no such place. The field becomes null, so that no place of
        // the former address stays beside the company's street.
        if (chaves[nivel - 1] == 0)
            f->Clear();
        else
            f->SetAsInteger(chaves[nivel - 1]);
    }
}

void TfrmAgendamentoPassageiro::EscolherComplemento(EnderecoAgendamento &e)
{
    if (!Editando())
        return;
    const TMatrizInteiro escolha = TPesquisa::PesquisarComplementosEnderecos(nullptr);
    if (escolha.isEmpty())
        return;
    const QString descricao = MetodoToStr(QStringLiteral("TBD_ComplementosEnderecos.SQLDescricaoComplemento"),
                                          {AddParamInt(QStringLiteral("COMPLEMENTO"), escolha.constFirst())});
    // Pending edits go first, so that text still in the complement box does not later replace the
    // chosen description.
    EscreverEdicoes();
    Campo(e.campo("TCOMPLEMENTO"))->SetAsString(descricao);
}

void TfrmAgendamentoPassageiro::ConsultarCEPEndereco(EnderecoAgendamento &e)
{
    if (!Editando() || (!e.destino && Campo(e.campoOrigem("LENDERECO_CADASTRO"))->AsBoolean()))
        return;
    // The CEP just typed may still be only in its box, so it is written to the record before the
    // lookup.
    EscreverEdicoes();
    ConsultarCEP(Registro(e));
}

// Taximeter and fixed value exclude each other. Ticking this box clears the other flag and sets
// the price to zero; unticking it unlocks the price and leaves its amount unchanged.
void TfrmAgendamentoPassageiro::TaximetroClicado()
{
    if (!Editando())
        return;
    EscreverEdicoes();
    lblDestinosFixos->clear();
    if (chkTaximetro->isChecked()) {
        Campo(campoValorFixo)->SetAsInteger(0);
        Campo(campoValor)->SetAsDinheiro(Dinheiro());
    }
    edtValor->setEnabled(!chkTaximetro->isChecked());
    lblValor->setEnabled(!chkTaximetro->isChecked());
}

// Ticking the box asks for the destinations and makes the price the sum of their fixed values.
// Picks of 50 and 30 with a fixed value, plus one of another kind, give 80 and two names.
void TfrmAgendamentoPassageiro::ValorFixoClicado()
{
    if (!Editando())
        return;
    EscreverEdicoes();
    lblDestinosFixos->clear();
    if (chkValorFixo->isChecked()) {
        Campo(campoTaximetro)->SetAsInteger(0);
        const TMatrizInteiro escolha = TDestinosValorFixo::PesquisarDestinoValorFixo();
        if (escolha.isEmpty()) {
            // Nothing was chosen, so the flag is taken back. The lines at the end read the box and
            // not the field, so they count on the bound box following this change.
            Campo(campoValorFixo)->SetAsInteger(0);
        } else {
            Dinheiro total;
            QStringList nomes;
            for (int chave : escolha) {
                const TDestinosValorFixo destino(chave);
                // A destination priced in another way has no fixed amount to add, so neither its
                // name nor its value is used.
                if (destino.GetTipoValor() != tvdValorFixo)
                    continue;
                nomes << destino.Descricao();
                total += destino.ValorFixo();
            }
            Campo(campoValor)->SetAsDinheiro(total);
            lblDestinosFixos->setText(u'(' + nomes.join(QStringLiteral("; ")) + u')');
        }
    }
    edtValor->setEnabled(!chkValorFixo->isChecked());
    lblValor->setEnabled(!chkValorFixo->isChecked());
}

// Turns one address of the record into the text sent with the fleet entry. The record holds keys
// for the places, so their names come from the lists, level 3 being the district and 0 the
// country.
QString TfrmAgendamentoPassageiro::TextoEndereco(const EnderecoAgendamento &e) const
{
    const auto texto = [&](const char *base) { return Campo(e.campo(base))->AsString(); };
    // A null type becomes -1, and QStringList::value gives an empty text for an index outside the
    // list, so no separate case is needed.
    const int tipo = Campo(e.campo("NTIPOENDERECO"))->IsNull() ? -1 : Campo(e.campo("NTIPOENDERECO"))->AsInteger();
    const QStringList tipos = TCadastroEntidade::TiposLogradouro();
    return TextoEnderecoViagem(tipos.value(tipo), texto("TLOGRADOURO"), texto("TNUMERO"), e.lugares->texto(3),
                               e.lugares->texto(2), e.lugares->texto(1), e.lugares->texto(0),
                               e.edtComplemento->text());
}

// Used after actions that change the booking on the server. The order matters: the record first,
// then the permissions, and last ControlarEdicao, which takes back the buttons that the new status
// does not allow.
void TfrmAgendamentoPassageiro::Reler()
{
    RefreshDataSet(cdsCadastro, false);
    AplicarPermissoes(permissaoNovo, permissaoAlterar, permissaoExcluir);
    ControlarEdicao();
}

// Creates a fleet entry from a saved open booking and then marks the booking as posted. The guard
// is set after the vehicle check, so a refusal up to that point causes no reread, while every
// later way out does.
void TfrmAgendamentoPassageiro::btnLancarViagemClick()
{
    if (ChaveCadastro() == 0 || Editando() || Status() != sapAberto)
        return;
    if (Campo(FrotaIds::CampoVeiculo)->AsInteger() == 0) {
        Foco(cboCarro);
        TMensagens::Abortar(QStringLiteral("Favor informar o veículo antes de lançar a viagem."));
    }
    // Whatever happens below, the scheduling shows what the server keeps.
    const auto reler = qScopeGuard([this] { ExecutarEntrada([this] { Reler(); }); });
    DadosNovoLancamentoFrota dados;
    dados.funcionario = Campo(campoMotorista)->AsInteger();
    dados.cliente = Campo(campoCliente)->AsInteger();
    dados.origem = TextoEndereco(m_buscar);
    dados.destino = TextoEndereco(m_destino);
    dados.valor = Campo(campoValor)->AsDinheiro().paraDouble();
    dados.dataInicial = Campo(campoDataHora)->AsDateTime();
    dados.agendamento = ChaveCadastro();
    dados.captador = Campo(campoCaptador)->AsInteger();
    dados.observacoes = Campo(QStringLiteral("MOBSERVACOES"))->AsString();
    const int lancamento =
        TfrmLancamentoFrota::GerarLancamento(this, Campo(FrotaIds::CampoVeiculo)->AsInteger(), 0, dados);
    // Zero means that no entry was generated, so the booking stays open.
    if (lancamento == 0)
        return;
    // The record must be in edit mode before its fields are written. The status and the entry's
    // key are saved together, because mnuExibirLancamentoClick uses that key whenever the status
    // is posted.
    Cadastro().Alterar();
    Campo(campoStatus)->SetAsInteger(sapLancado);
    Campo(campoLancamento)->SetAsInteger(lancamento);
    // When the save fails the edit is given up, so the form does not stay in edit mode with a
    // status that was not stored.
    if (!Cadastro().Gravar())
        Cadastro().Cancelar();
}

// Sets the items before the base class handles the event. A posted booking can be shown or undone,
// an open one cancelled or quoted; with no saved record, or while editing, none of the four is
// available.
void TfrmAgendamentoPassageiro::contextMenuEvent(QContextMenuEvent *event)
{
    const bool salvo = ChaveCadastro() > 0 && !Editando();
    mnuDesfazerLancamento->setEnabled(salvo && Status() == sapLancado);
    mnuExibirLancamento->setEnabled(salvo && Status() == sapLancado);
    mnuCancelarAgendamento->setEnabled(salvo && Status() == sapAberto);
    mnuEnviarOrcamento->setEnabled(salvo && Status() == sapAberto);
    TfrmCadastroPadrao::contextMenuEvent(event);
}

void TfrmAgendamentoPassageiro::mnuExibirLancamentoClick()
{
    if (ChaveCadastro() == 0 || Editando() || Status() != sapLancado)
        return;
    // Both the module's table and the entry in it may be null, and then nothing is opened.
    if (TMetodosFrota *frota = DllFrota(); frota && frota->LancamentosFrota)
        frota->LancamentosFrota(Campo(FrotaIds::CampoVeiculo)->AsInteger(), Campo(campoLancamento)->AsInteger());
}

// The server undoes the entry and updates the booking; the form writes no field. It rereads the
// record after a failure too, so the screen shows the real status.
void TfrmAgendamentoPassageiro::mnuDesfazerLancamentoClick()
{
    if (ChaveCadastro() == 0 || Editando() || Status() != sapLancado)
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja desfazer o lançamento da viagem?")))
        return;
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota/DesfazerLancamentoAgendamento"),
                                {AddParamInt(ChaveCadastro())}))
        TMensagens::Avisar(QStringLiteral("Lançamento desfeito com suscesso."));
    else
        TMensagens::Erro(QStringLiteral("Não foi possível desfazer o lançamento."));
    Reler();
}

// Cancels on the server, with a reason, a booking that is still open. Giving up at the question or
// at the reason box returns without a reread, since nothing has been sent.
void TfrmAgendamentoPassageiro::mnuCancelarAgendamentoClick()
{
    if (ChaveCadastro() == 0 || Editando() || Status() != sapAberto)
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja cancelar este agendamento?")))
        return;
    QString motivo;
    if (!BoxTexto(QStringLiteral("Cancelamento de agendamento"), QStringLiteral("Motivo do cancelamento"), motivo,
                  tamanhoMotivo)) {
        TMensagens::Alertar(QStringLiteral("Cancelamento não realizado."));
        return;
    }
    // The reason is cut again before sending: a text of 120 characters would go as its first 100,
    // whatever the box let through.
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota/CancelarAgendamentoViagem"),
                                {AddParamInt(ChaveCadastro()), AddParamStr(motivo.left(tamanhoMotivo))}))
        TMensagens::Avisar(QStringLiteral("Cancelamento realizado com suscesso."));
    else
        TMensagens::Erro(QStringLiteral("Não foi possível realizar o cancelamento."));
    Reler();
}

// Asks the server to repeat the booking over a period. The dialog starts with the seven weekdays
// ticked and one day, the day after the ride: a booking for a Friday proposes Saturday to
// Saturday.
void TfrmAgendamentoPassageiro::btnClonarAgendamentoClick()
{
    if (ChaveCadastro() == 0 || Editando())
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja clonar este agendamento?")))
        return;
    ClonagemAgendamento clonagem;
    clonagem.DiasSemana = {dsDomingo, dsSegunda, dsTerca, dsQuarta, dsQuinta, dsSexta, dsSabado};
    clonagem.DataInicial = Campo(campoDataHora)->AsDateTime().date().addDays(1);
    clonagem.DataFinal = clonagem.DataInicial;
    // Taken here so that the worker below gets a plain number and does not have to read the form's
    // dataset.
    const int chave = ChaveCadastro();
    if (!FiltroPeriodo(this, clonagem.DataInicial, clonagem.DataFinal, clonagem.DiasSemana, clonagem.ExcetoFeriado,
                       QStringLiteral("Período para clonar agendamento"))) {
        TMensagens::Alertar(QStringLiteral("O agendamento não foi clonado."));
        Reler();
        return;
    }
    // The worker touches only the request and the REST layer's own client.
    const bool clonou = IniciarBarraProgresso(0, QStringLiteral("clonando agendamento..."), [&clonagem, chave] {
        // The count is written through a reference to a local and read after the call, so this
        // relies on IniciarBarraProgresso returning only when the work is done. Zero clones count
        // as failure and lead to the message about holidays and weekdays.
        clonagem.QtdClonados = TMetodosRest::RestToInt(QStringLiteral("TdmServerFrota/ClonarAgendamento"),
                                                       ParametrosClonagem(chave, clonagem));
        return clonagem.QtdClonados > 0;
    });
    if (clonou)
        TMensagens::Avisar(QStringLiteral("%d agendamentos foram criados com sucesso."), {clonagem.QtdClonados});
    else
        TMensagens::Alertar(QStringLiteral("O agendamento não foi clonado, porque dentro do período que você escolheu, "
                                           "pode haver apenas feriados e/ou dias da semana que você não selecionou."));
    Reler();
}

// Loads the current booking for printing and tells whether there is a row. Shared by
// btnImprimirClick and mnuEnviarOrcamentoClick, and each closes the dataset afterwards, even when
// the answer is false.
bool TfrmAgendamentoPassageiro::AbrirImpressao()
{
    // Closed first so that the query runs again with the new key instead of keeping the rows of an
    // earlier booking.
    cdsImpressao->Close();
    cdsImpressao->Parametros().ParamByName(QStringLiteral("AGENDAMENTO")) =
        AddParamInt(QStringLiteral("AGENDAMENTO"), ChaveCadastro());
    cdsImpressao->Open();
    FormatarDinheiro({cdsImpressao->FieldByName(campoValor)});
    return !cdsImpressao->IsEmpty();
}

// Prints a saved booking in any status. A cancelled one is printed too, with a mark beside its
// date; for the others the second part of that line is empty.
void TfrmAgendamentoPassageiro::btnImprimirClick()
{
    if (ChaveCadastro() == 0 || Editando())
        return;
    if (AbrirImpressao()) {
        TParametros parametros;
        parametros.Add(AddParamBln(QStringLiteral("MARCADOR_MANUAL"), FMarcadorManual));
        // The status is read from the data being printed, with the same seven-bit mask as Status,
        // so the mark agrees with the printed row.
        const bool cancelado = (cdsImpressao->FieldByName(campoStatus)->AsInteger() & 0x7F) == sapCancelado;
        frxAgendamento.definirDados(dadosImpressao, *cdsImpressao);
        DMRelatorios->CarregarRelatorio(
            frxAgendamento, modeloImpressao, QStringLiteral("Agendamento do passageiro"),
            QStringLiteral("Data e hora agendada: %s %s"),
            {cdsImpressao->FieldByName(campoDataHora)->AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
             cancelado ? QStringLiteral("(CANCELADO)") : QString()},
            &parametros, true, [this](Relatorio &r) {
                // Who may not see the client's contacts does not print them.
                for (const char *nome : {"lblTelefone", "memTelefone", "lblEmail", "memEmail"})
                    r.definirVisivel(QLatin1String(nome), !FOcultarContatos);
            });
    }
    cdsImpressao->Close();
}

// Mails the printed page as a quote for an open booking. It uses the same dataset and report model
// as btnImprimirClick, with another title and the validity line.
void TfrmAgendamentoPassageiro::mnuEnviarOrcamentoClick()
{
    if (ChaveCadastro() == 0 || Editando() || Status() != sapAberto)
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja enviar o orçamento desta viagem por e-mail para o cliente?")))
        return;
    // Checked before the report is prepared. The address comes from the booking and not from the
    // client's registration, so a change made for this ride is respected.
    const QString email = Campo(campoEmail)->AsString().trimmed();
    if (email.isEmpty()) {
        TMensagens::Erro(QStringLiteral("O e-mail do cliente não foi informado."));
        return;
    }
    if (AbrirImpressao()) {
        const int dias = dm->Instancia()->Configuracoes().Frota().AsInteger(QStringLiteral("NQTD_DIAS_VALIDADE_ORC_VIAGEM"));
        const QString filtro =
            FiltroOrcamento(cdsImpressao->FieldByName(campoDataHora)->AsDateTime(), DataHoraServidor().date(), dias);
        frxAgendamento.definirDados(dadosImpressao, *cdsImpressao);
        // Called with false where btnImprimirClick passes true, because here the prepared report
        // itself is needed to make the page.
        const auto preparado = DMRelatorios->CarregarRelatorio(frxAgendamento, modeloImpressao,
                                                               QStringLiteral("Orçamento de Viagem"), filtro, {},
                                                               nullptr, false);
        // An empty result sends nothing. The page travels as a JSON object with the single key
        // html, and QJsonDocument escapes the quotes and line breaks of the markup.
        if (preparado) {
            // The page goes from memory to the server: no file of it is left
            // where other users could read it.
            TParam pagina(QString(), ftString,
                          QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("html"), TextoHtml(*preparado)}})
                                                .toJson(QJsonDocument::Compact)));
            // Has to be set before the call below, which receives the parameter in a list built
            // from it.
            pagina.NativeStr = Ids::TipoNativoJson;
            if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\EnviarEmailOrcamentoViagem"),
                                        {AddParamInt(ChaveCadastro()), pagina}, true)) {
                // Who may not see the client's contacts does not see where it went.
                if (FOcultarContatos)
                    TMensagens::Avisar(QStringLiteral("E-mail enviado com sucesso para o cliente."));
                else
                    TMensagens::Avisar(QStringLiteral("E-mail enviado com sucesso para %s."), {email});
            }
        }
        // Brings back the sent mark and its time from the server, which ControlarEdicao shows in
        // lblOrcamentoEnviado.
        Reler();
    }
    // Stands outside the condition because the dataset is open even when it has no rows.
    cdsImpressao->Close();
}

void AgendamentosPassageiros()
{
    AbrirFormulario<TfrmAgendamentoPassageiro>();
}
