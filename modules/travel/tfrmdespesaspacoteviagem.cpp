/*
 * Edits one expense of a travel package, whose key arrives with the constructor and is stamped on
 * the record before each post. What is allowed depends on whether the expense is being edited,
 * stored and open, or posted to finance, which locks it. A change of record passes through
 * aoMudarDespesa, which fills the unbound controls and calls ControlarEdicao. The commands that
 * post, reverse or set the payment condition re-read the expense when they end, because the change
 * happens outside cdsCadastro.
 */
#include "tfrmdespesaspacoteviagem.h"

#include "apoioviagens.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constantes.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "unttiposfinanceiro.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimeEdit>

namespace {
const QString campoFornecedor = QStringLiteral("NCHFORNECEDOR");
const QString campoCotacao = QStringLiteral("DDATA_COTACAO");
const QString campoPrevisao = QStringLiteral("NCHPREV_CUSTOS_PACOTE_VIAGEM");
const QString campoValor = QStringLiteral("NVALOR");
} // namespace

TfrmDespesasPacoteViagem::TfrmDespesasPacoteViagem(QWidget *AOwner, int aChavePacoteViagem, int aChaveRegistro,
                                                   bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , m_pacote(aChavePacoteViagem)
{
    setWindowTitle(QStringLiteral("Despesas do Pacote de Viagem"));
    resize(760, 600);
    // The description box of the standard form carries the supplier's name here, hence the new
    // label. findChild gives null when no such object exists, so each of these three lookups is
    // tested.
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Fornecedor"));
    // Navigation is taken away because cdsCadastroBeforePost writes m_pacote to whatever record is
    // posted: moving to an expense of another package and saving it would reassign that expense.
    if (auto *navegador = findChild<QWidget *>(QStringLiteral("btnNavegador")))
        navegador->hide();
    if (auto *localizar = findChild<QAction *>(QStringLiteral("mnuLocalizar")))
        localizar->setEnabled(false);
    pnlCadastro->layout()->addWidget(montarCorpo());

    Cadastro().ConectarTabela(QStringLiteral("TBD_DespesasPacoteViagem.SQLCadastro"), {}, false, false, cdsCadastro);
    const auto formatar = [this] { FormatarCampos(CamposDe(cdsCadastro, {"NVALOR"}), cfReal); };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    AplicarPermissoes(ApoioViagens::Permissao("LDESPESAS_PACOTES_CADASTRAR"),
                      ApoioViagens::Permissao("LDESPESAS_PACOTES_ALTERAR"),
                      ApoioViagens::Permissao("LDESPESAS_PACOTES_EXCLUIR"));
    ApoioViagens::AbrirMoedas(findChild<QComboBox *>(QStringLiteral("cboMoeda")), cdsCadastro);
    // The query receives m_pacote, so the combo offers the forecasts of this package. One load is
    // enough for that, as the package stays the same while the dialog is open.
    m_previsoes = new ListaConsulta(cboPrevisao, cdsCadastro, campoPrevisao,
                                    QStringLiteral("TBD_PrevisaoCustosPacoteViagem.SQLListaPrevisaoCustos"));
    m_previsoes->abrir({AddParamInt(QStringLiteral("PACOTE"), m_pacote)});
    // None of these went through Vincular in montarCorpo, so they are registered here.
    // btnFornecedor is a local of that method and is found by its object name.
    ObterComponentesControleEdicao({dtpDataCotacao, dtpHoraCotacao, chkVinculada,
                                    findChild<QWidget *>(QStringLiteral("btnFornecedor"))});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Fornecedor"), 260},
                  {campoValor, QStringLiteral("Valor"), 0},
                  {campoCotacao, QStringLiteral("Data da cotação da moeda"), 0}});
    // Built after the table is connected, and needed before the last line: ControlarEdicao and
    // aoMudarDespesa do nothing until mnuEstornarLancamento is set. The closing call to
    // aoMudarDespesa then does the first fill that those guards held back.
    montarMenu();
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { aoMudarDespesa(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { aoMudarDespesa(); }); });
    aoMudarDespesa();
}

QWidget *TfrmDespesasPacoteViagem::montarCorpo()
{
    auto *corpo = new QWidget(pnlCadastro);
    auto *formulario = new QFormLayout(corpo);

    auto *linhaFornecedor = new QHBoxLayout;
    auto *edtCodFornecedor = NovaEdicao(corpo, "edtCodFornecedor");
    // Read-only because key and name must change together, which escolherFornecedor takes care of.
    edtCodFornecedor->setReadOnly(true);
    edtCodFornecedor->setMaximumWidth(90);
    auto *btnFornecedor = NovoBotao(corpo, "btnFornecedor", QStringLiteral("..."));
    btnFornecedor->setMaximumWidth(32);
    auto *btnCadastroFornecedor = NovoBotao(corpo, "btnCadastroFornecedor", QStringLiteral("Fornecedores"));
    linhaFornecedor->addWidget(edtCodFornecedor);
    linhaFornecedor->addWidget(btnFornecedor);
    linhaFornecedor->addWidget(btnCadastroFornecedor);
    linhaFornecedor->addStretch(1);

    auto *cboMoeda = new QComboBox(corpo);
    cboMoeda->setObjectName(QStringLiteral("cboMoeda"));
    auto *edtValor = NovaEdicao(corpo, "edtValor");
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);

    auto *linhaCotacao = new QHBoxLayout;
    dtpDataCotacao = ApoioViagens::NovaData(corpo, "dtpDataCotacao");
    dtpHoraCotacao = ApoioViagens::NovaHora(corpo, "dtpHoraCotacao");
    linhaCotacao->addWidget(dtpDataCotacao);
    linhaCotacao->addWidget(dtpHoraCotacao);
    linhaCotacao->addStretch(1);

    chkVinculada = new QCheckBox(QStringLiteral("Esta despesa está vinculada a uma previsão de custo"), corpo);
    chkVinculada->setObjectName(QStringLiteral("chkVinculada"));
    pnlPrevisao = new QWidget(corpo);
    auto *linhaPrevisao = new QHBoxLayout(pnlPrevisao);
    linhaPrevisao->setContentsMargins(0, 0, 0, 0);
    cboPrevisao = new QComboBox(pnlPrevisao);
    cboPrevisao->setObjectName(QStringLiteral("cboPrevisao"));
    linhaPrevisao->addWidget(new QLabel(QStringLiteral("Previsão de custo"), pnlPrevisao));
    linhaPrevisao->addWidget(cboPrevisao, 1);

    auto *linhaCondicao = new QHBoxLayout;
    edtCondicaoPagamento = NovaEdicao(corpo, "edtCondicaoPagamento");
    edtCondicaoPagamento->setReadOnly(true);
    btnCondicaoPagamento = NovoBotao(corpo, "btnCondicaoPagamento", QStringLiteral("..."));
    btnCondicaoPagamento->setMaximumWidth(32);
    btnLancarFinanceiro = NovoBotao(corpo, "btnLancarFinanceiro", QStringLiteral("&Lançar no Financeiro"));
    linhaCondicao->addWidget(edtCondicaoPagamento, 1);
    linhaCondicao->addWidget(btnCondicaoPagamento);
    linhaCondicao->addWidget(btnLancarFinanceiro);

    formulario->addRow(QStringLiteral("Cód. fornecedor"), linhaFornecedor);
    formulario->addRow(QStringLiteral("Moeda"), cboMoeda);
    formulario->addRow(QStringLiteral("Valor"), edtValor);
    formulario->addRow(QStringLiteral("Data e hora da cotação da moeda"), linhaCotacao);
    formulario->addRow(chkVinculada);
    formulario->addRow(pnlPrevisao);
    formulario->addRow(QStringLiteral("Condição de pagamento"), linhaCondicao);

    Vincular(edtCodFornecedor, campoFornecedor);
    Vincular(cboMoeda, QStringLiteral("NCHMOEDA"));
    Vincular(edtValor, campoValor);
    Vincular(cboPrevisao, campoPrevisao);

    connect(chkVinculada, &QCheckBox::toggled, pnlPrevisao, &QWidget::setVisible);
    connect(btnFornecedor, &QPushButton::clicked, this, [this] { executar([this] { escolherFornecedor(); }); });
    // Without the other module, or without this entry in it, the click does nothing.
    connect(btnCadastroFornecedor, &QPushButton::clicked, this, [this] {
        executar([] {
            if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroFornecedores)
                cadastros->CadastroFornecedores();
        });
    });
    connect(btnCondicaoPagamento, &QPushButton::clicked, this, [this] { executar([this] { condicaoPagamento(); }); });
    connect(btnLancarFinanceiro, &QPushButton::clicked, this, [this] { executar([this] { lancar(); }); });
    return corpo;
}

void TfrmDespesasPacoteViagem::montarMenu()
{
    const auto item = [this](const char *nome, const QString &texto, std::function<void()> acao) {
        QAction *acaoMenu = ItemMenu(nome, texto, std::move(acao), [this] { habilitarMenu(); });
        AdicionarAoMenu(this, acaoMenu);
        return acaoMenu;
    };
    mnuVisualizarLancamento = item("mnuVisualizarLancamento", QStringLiteral("Visualizar lançamento no financeiro"), [this] {
        if (TMetodosFinanceiro *financeiro = DllFinanceiro(); financeiro && financeiro->ListaContasDocumento)
            financeiro->ListaContasDocumento(tdDespesaPacoteViagem, chaveDespesa());
    });
    // Assigned last, so once mnuEstornarLancamento is set both actions exist and habilitarMenu can
    // use them.
    mnuEstornarLancamento =
        item("mnuEstornarLancamento", QStringLiteral("Estornar lançamento no financeiro"), [this] { estornar(); });
}

bool TfrmDespesasPacoteViagem::comDespesa() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty();
}

bool TfrmDespesasPacoteViagem::emEdicao() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// Without a record the answer is false and LLANCADA is not read at all.
bool TfrmDespesasPacoteViagem::lancada() const
{
    return comDespesa() && cdsCadastro->FieldByName(QStringLiteral("LLANCADA"))->AsBoolean();
}

// Gives 0 for no record and for one still being inserted, so zero means there is no stored expense
// that a finance document could refer to.
int TfrmDespesasPacoteViagem::chaveDespesa() const
{
    return comDespesa() && cdsCadastro->State() != dsInsert ? ChaveCadastro() : 0;
}

void TfrmDespesasPacoteViagem::ControlarEdicao()
{
    // The standard form calls it while it is built, before the body exists.
    if (!mnuEstornarLancamento)
        return;
    const bool posta = lancada();
    // These lines only switch off: an open expense keeps the state the two buttons already had,
    // and nothing here enables them again.
    if (posta) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    // The supplier's name comes from the registry.
    edtDescricao->setReadOnly(true);
    // Posting needs a stored key, no pending edit and no earlier posting; lancar tests the same
    // three conditions again.
    btnLancarFinanceiro->setEnabled(chaveDespesa() != 0 && !emEdicao() && !posta);
    btnCondicaoPagamento->setEnabled(chaveDespesa() != 0 && !emEdicao());
    // The checkbox has no field of its own. Its state is derived from the forecast key, where 0
    // means no link.
    const bool vinculada = comDespesa() && cdsCadastro->FieldByName(campoPrevisao)->AsInteger() != 0;
    chkVinculada->setChecked(vinculada);
    // Set directly as well, because setChecked emits toggled only on a change: a box that is
    // unticked at opening and stays so would leave the panel visible.
    pnlPrevisao->setVisible(vinculada);
    habilitarMenu();
}

void TfrmDespesasPacoteViagem::habilitarMenu()
{
    mnuVisualizarLancamento->setEnabled(lancada());
    mnuEstornarLancamento->setEnabled(lancada());
}

void TfrmDespesasPacoteViagem::contextMenuEvent(QContextMenuEvent *event)
{
    habilitarMenu();
    TfrmCadastroPadrao::contextMenuEvent(event);
}

void TfrmDespesasPacoteViagem::aoMudarDespesa()
{
    // The standard form moves to a record while it is built.
    if (!mnuEstornarLancamento)
        return;
    // An expense being inserted is skipped, so the current date and time set by
    // cdsCadastroAfterInsert are not replaced when a change signal arrives.
    if (comDespesa() && cdsCadastro->State() != dsInsert && !cdsCadastro->FieldByName(campoCotacao)->IsNull()) {
        const QDateTime cotacao = cdsCadastro->FieldByName(campoCotacao)->AsDateTime();
        dtpDataCotacao->setDate(cotacao.date());
        dtpHoraCotacao->setTime(cotacao.time());
    }
    // The payment condition is looked up by document type and expense key, not read from the
    // record. Condition 0 means none, and the box is emptied without running the description
    // query.
    const int condicao = GetCondicaoPagamentoDoc(tdDespesaPacoteViagem, chaveDespesa());
    edtCondicaoPagamento->setText(
        condicao == 0 ? QString()
                      : MetodoToStr(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLDescricaoCondicaoPagamentoDoc2"),
                                    {AddParamInt(QStringLiteral("COND_PAGAMENTO_DOC"), condicao)}));
    ControlarEdicao();
}

// aoMudarDespesa is called explicitly, so the payment text and the locks are refreshed even if the
// re-read raises no signal.
void TfrmDespesasPacoteViagem::relerDespesa()
{
    RelerRegistro();
    aoMudarDespesa();
}

void TfrmDespesasPacoteViagem::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    const QDateTime agora = QDateTime::currentDateTime();
    dtpDataCotacao->setDate(agora.date());
    dtpHoraCotacao->setTime(agora.time());
}

void TfrmDespesasPacoteViagem::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Two pickers share one field: 10 March and 14:30 are stored as a single moment, which
    // aoMudarDespesa splits again.
    cdsCadastro->FieldByName(campoCotacao)->SetValue(QDateTime(dtpDataCotacao->date(), dtpHoraCotacao->time()));
    cdsCadastro->FieldByName(QStringLiteral("NCHPACOTE_VIAGEM"))->SetAsInteger(m_pacote);
    // Unticking the box only hides the combo, whose choice would still be saved, so the link is
    // removed here. With forecast 7 chosen and the box unticked, the field is cleared before the
    // post.
    if (!chkVinculada->isChecked())
        cdsCadastro->FieldByName(campoPrevisao)->Clear();
}

// Opened for a record, the form starts editing it; a posted expense stays
// locked that way too.
void TfrmDespesasPacoteViagem::btnAlterarClick()
{
    // ControlarEdicao disables only the button; this test is what holds when the handler is called
    // without a click.
    if (!lancada())
        TfrmCadastroPadrao::btnAlterarClick();
}

void TfrmDespesasPacoteViagem::escolherFornecedor()
{
    if (!emEdicao())
        return;
    QString nome;
    // Fills nome along with the key. A result of 0 means nobody was chosen, and the record stays
    // as it was.
    const int fornecedor = ApoioViagens::EscolherPessoa(TTiposEntidades{teFornecedor, teFuncionario, teSocio}, nome);
    if (fornecedor == 0)
        return;
    EscreverEdicoes();
    cdsCadastro->FieldByName(campoFornecedor)->SetAsInteger(fornecedor);
    cdsCadastro->FieldByName(Ids::CampoDescricao)->SetAsString(nome);
}

// A posted expense keeps the condition it was posted with.
void TfrmDespesasPacoteViagem::condicaoPagamento()
{
    const int despesa = chaveDespesa();
    if (despesa == 0 || emEdicao() || lancada())
        return;
    // Created after the early return, so a refused command re-reads nothing. From here on it runs
    // at each way out, including the return inside the condition branch.
    const auto reler = qScopeGuard([this] { relerDespesa(); });
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro || !financeiro->CondicaoPagamentoDocumento || !financeiro->CondicaoPagamentoDocumentoEx2)
        TMensagens::Abortar(QStringLiteral("O módulo financeiro não está disponível."));
    const double valor = cdsCadastro->FieldByName(campoValor)->AsFloat();
    const int condicao = GetCondicaoPagamentoDoc(tdDespesaPacoteViagem, despesa);
    // A condition that already exists is opened by its own key. Otherwise the expense is
    // identified by document type and key, together with its value and the day of the quotation,
    // the time being dropped.
    if (condicao != 0) {
        financeiro->CondicaoPagamentoDocumento(condicao, tcContaPagar, valor);
        return;
    }
    financeiro->CondicaoPagamentoDocumentoEx2(tdDespesaPacoteViagem, despesa, valor,
                                              DataParaSerial(cdsCadastro->FieldByName(campoCotacao)->AsDateTime().date()),
                                              tcContaPagar, 1, false);
}

void TfrmDespesasPacoteViagem::lancar()
{
    const int despesa = chaveDespesa();
    if (despesa == 0 || emEdicao() || lancada())
        return;
    // The guard fires after the error message, at the end of the method, and on success too. The
    // screen thus shows the posted state as read back, not as assumed from the result of the call.
    const auto reler = qScopeGuard([this] { relerDespesa(); });
    if (!ApoioViagens::Metodo("LancarDespesaPacoteViagem", {AddParamInt(despesa)}))
        TMensagens::Erro(QStringLiteral("Não foi possível lançar a despesa no financeiro."));
}

// Read again afterwards, so that a reversed expense shows as open at once.
void TfrmDespesasPacoteViagem::estornar()
{
    // lancada is tested first, so an open expense returns without the question being asked.
    if (!lancada()
        || !TMensagens::Questionar(QStringLiteral("Deseja estonar o lançamento da despesa no financeiro?")))
        return;
    const auto reler = qScopeGuard([this] { relerDespesa(); });
    if (ApoioViagens::Metodo("EstornarLancamentoDespesaPacoteViagem", {AddParamInt(chaveDespesa())}))
        TMensagens::Avisar(QStringLiteral("Estorno realizado com sucesso."));
}

// Both keys are integers, so swapping them would still compile: the package key comes first, then
// the expense key, as in the constructor and in the call from the package form.
void DespesasPacotes(std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    AbrirFormulario<TfrmDespesasPacoteViagem>(int(AChavePacoteViagem), int(AChaveRegistro), ANovoRegistro);
}
