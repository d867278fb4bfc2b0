/*
 * Records the sale of a travel package to a client, with its receivables and its extra items on
 * two tabs. The main row lives in cdsCadastro, and the sublists m_financeiro and m_itens follow
 * its current record. Moving to a sale or reloading it leads to aoMudarVenda, which loads the date
 * pickers and ends in ControlarEdicao, where buttons, totals and item details are brought up to
 * date. Reloading a sublist also ends there. Receivables are created, opened and undone through
 * the financial module, and the list is read again afterwards. Sublist rows hang on the sale's
 * key, so chaveVenda, which gives 0 for an unsaved sale, guards the work on them.
 */
#include "tfrmvendapacotesviagem.h"

#include "apoioviagens.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constantes.h"
#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "sublistaregistro.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "unttiposfinanceiro.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString campoCliente = QStringLiteral("NCHCLIENTE");
const QString campoNomeCliente = QStringLiteral("TNOME_CLIENTE");
const QString campoPacote = QStringLiteral("NCHPACOTE_VIAGEM");
// The three date columns have no bound editor: aoMudarVenda loads the pickers from them and
// cdsCadastroBeforePost writes them back.
const QString campoDataVenda = QStringLiteral("DDATA_VENDA");
const QString campoDataInicio = QStringLiteral("DDATA_INICIO");
const QString campoDataFim = QStringLiteral("DDATA_FIM");

// A row of buttons over a list.
QHBoxLayout *linhaBotoes(std::initializer_list<QPushButton *> botoes)
{
    // The layout is created without a parent; the addLayout call of the page that asked for it
    // takes ownership. The stretch at the end keeps the buttons to the left.
    auto *linha = new QHBoxLayout;
    for (QPushButton *botao : botoes)
        linha->addWidget(botao);
    linha->addStretch(1);
    return linha;
}

} // namespace

// The order matters here. The body is built first because it creates the pickers and both
// sublists, which the later steps and the connected handlers use without a null check. The
// sublists start following the sale only after their own handlers are connected.
TfrmVendaPacotesViagem::TfrmVendaPacotesViagem(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Venda de Pacotes de Viagem"));
    resize(1000, 700);
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Pacote"));

    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(montarDados());
    pgcVenda = new QTabWidget(corpo);
    pgcVenda->setObjectName(QStringLiteral("pgcVenda"));
    pgcVenda->addTab(montarFinanceiro(), QStringLiteral("Financeiro"));
    pgcVenda->addTab(montarSuplementos(), QStringLiteral("Suplementos"));
    pgcVenda->setCurrentIndex(0);
    layout->addWidget(pgcVenda, 1);
    pnlCadastro->layout()->addWidget(corpo);

    Cadastro().ConectarTabela(QStringLiteral("TBD_VendasPacotesViagens.SQLCadastro"), {}, false, false, cdsCadastro);
    const auto formatar = [this] { FormatarCampos(CamposDe(cdsCadastro, {"NVALOR_PACOTE"}), cfReal); };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    AplicarPermissoes(ApoioViagens::Permissao("LVENDA_PACOTES_CADASTRAR"), ApoioViagens::Permissao("LVENDA_PACOTES_ALTERAR"),
                      ApoioViagens::Permissao("LVENDA_PACOTES_EXCLUIR"));
    // These permissions are read once, and ControlarEdicao works from the stored values, so a
    // permission changed meanwhile shows only when the form is opened again.
    m_permissaoNovaConta = ApoioViagens::Permissao("LFIN_PACOTES_CADASTRAR");
    m_permissaoAlterarConta = ApoioViagens::Permissao("LFIN_PACOTES_ALTERAR");
    m_permissaoExcluirConta = ApoioViagens::Permissao("LFIN_PACOTES_EXCLUIR");
    ApoioViagens::AbrirMoedas(findChild<QComboBox *>(QStringLiteral("cboMoeda")), cdsCadastro);
    // The pickers and the two search buttons are not bound to a column, so they are handed over by
    // name to be switched together with the editing state.
    ObterComponentesControleEdicao({dtpDataVenda, dtpDataInicio, dtpDataFim,
                                    findChild<QWidget *>(QStringLiteral("btnCliente")),
                                    findChild<QWidget *>(QStringLiteral("btnPacote"))});
    ObterCamposSemValidarPreenchimento({findChild<QWidget *>(QStringLiteral("mmoDetalhes"))});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Pacote"), 240},
                  {campoNomeCliente, QStringLiteral("Nome do Cliente"), 240},
                  {campoDataVenda, QStringLiteral("Data da venda"), 0},
                  {QStringLiteral("NVALOR_PACOTE"), QStringLiteral("Valor"), 0}});
    // Only the first key found is shown. An empty result leaves the form on the sale it had.
    DefinirPesquisa([this] {
        const TMatrizInteiro escolhidos = TPesquisa::PesquisarVendasPacotesViagens(cdsCadastro);
        if (!escolhidos.isEmpty())
            MostrarRegistro(escolhidos.constFirst());
    });

    // The reload may have brought the first receivable or taken away the last, so the buttons and
    // totals are worked out again. The amount taken off the package gets the plain number format,
    // not the money format, which matches its total in mostrarTotais.
    connect(m_financeiro->Dados(), &TClientDataSet::dadosRecarregados, this, [this] {
        FormatarDinheiro(CamposDe(m_financeiro->Dados(), {"NVALOR", "NVALORPAGO"}));
        FormatarCampos(CamposDe(m_financeiro->Dados(), {"VALOR_ABATIDO_PACOTE"}), cfReal);
        ControlarEdicao();
    });
    // Here NVALOR is in the item's own currency column and gets the plain format, while
    // VALOR_ATUAL is shown as money.
    connect(m_itens->Dados(), &TClientDataSet::dadosRecarregados, this, [this] {
        FormatarCampos(CamposDe(m_itens->Dados(), {"NVALOR"}), cfReal);
        FormatarDinheiro(CamposDe(m_itens->Dados(), {"VALOR_ATUAL"}));
        ControlarEdicao();
    });
    // Moving between items changes only the details text. The buttons depend on whether there is a
    // row, not on which one it is, so ControlarEdicao is not needed.
    connect(m_itens->Dados(), &TClientDataSet::registroAtualMudou, this, [this] { mostrarDetalhesItem(); });
    // Following starts after the reload handlers are in place, so a load that it triggers is
    // already formatted and reflected in the buttons.
    m_financeiro->Seguir(cdsCadastro, QStringLiteral("PACOTE_VIAGEM"));
    m_itens->Seguir(cdsCadastro, QStringLiteral("VENDA_PACOTE"));
    // Both signals are needed: one covers moving to another sale, the other a reload that may
    // leave the position unchanged.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { aoMudarVenda(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { aoMudarVenda(); }); });
    // The connections just above miss whatever was loaded earlier in the constructor, so the first
    // synchronisation is done by hand.
    aoMudarVenda();
}

// Builds the upper panel. Client and package editors are read-only, so their keys enter the sale
// only through the search buttons. The object names matter: the constructor finds btnCliente,
// btnPacote, cboMoeda and mmoDetalhes by them, and renaming one here would make that lookup return
// null.
QWidget *TfrmVendaPacotesViagem::montarDados()
{
    auto *dados = new QWidget(this);
    auto *grade = new QGridLayout(dados);
    grade->setContentsMargins(0, 0, 0, 0);

    auto *edtCodCliente = NovaEdicao(dados, "edtCodCliente");
    edtCodCliente->setReadOnly(true);
    edtCodCliente->setMaximumWidth(90);
    auto *btnCliente = NovoBotao(dados, "btnCliente", QStringLiteral("..."));
    btnCliente->setMaximumWidth(32);
    auto *btnCadastroClientes = NovoBotao(dados, "btnCadastroClientes", QStringLiteral("Clientes"));
    auto *edtNomeCliente = NovaEdicao(dados, "edtNomeCliente");
    edtNomeCliente->setReadOnly(true);
    dtpDataVenda = ApoioViagens::NovaData(dados, "dtpDataVenda");

    auto *edtCodPacote = NovaEdicao(dados, "edtCodPacote");
    edtCodPacote->setReadOnly(true);
    edtCodPacote->setMaximumWidth(90);
    auto *btnPacote = NovoBotao(dados, "btnPacote", QStringLiteral("..."));
    btnPacote->setMaximumWidth(32);
    auto *cboMoeda = new QComboBox(dados);
    cboMoeda->setObjectName(QStringLiteral("cboMoeda"));
    auto *edtValor = NovaEdicao(dados, "edtValor");
    FiltroNumeros::instalar(edtValor, FiltroNumeros::Tipo::Decimal);
    dtpDataInicio = ApoioViagens::NovaData(dados, "dtpDataInicio");
    dtpDataFim = ApoioViagens::NovaData(dados, "dtpDataFim");
    auto *mmoDetalhes = new QPlainTextEdit(dados);
    mmoDetalhes->setObjectName(QStringLiteral("mmoDetalhes"));
    mmoDetalhes->setMaximumHeight(70);

    auto *linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(edtCodCliente);
    linhaCliente->addWidget(btnCliente);
    linhaCliente->addWidget(btnCadastroClientes);
    linhaCliente->addWidget(new QLabel(QStringLiteral("Nome do Cliente"), dados));
    linhaCliente->addWidget(edtNomeCliente, 1);
    linhaCliente->addWidget(new QLabel(QStringLiteral("Data da venda"), dados));
    linhaCliente->addWidget(dtpDataVenda);
    auto *linhaPacote = new QHBoxLayout;
    linhaPacote->addWidget(edtCodPacote);
    linhaPacote->addWidget(btnPacote);
    linhaPacote->addWidget(new QLabel(QStringLiteral("Moeda"), dados));
    linhaPacote->addWidget(cboMoeda);
    linhaPacote->addWidget(new QLabel(QStringLiteral("Valor"), dados));
    linhaPacote->addWidget(edtValor);
    linhaPacote->addWidget(new QLabel(QStringLiteral("Viagem começa em"), dados));
    linhaPacote->addWidget(dtpDataInicio);
    linhaPacote->addWidget(new QLabel(QStringLiteral("e termina em"), dados));
    linhaPacote->addWidget(dtpDataFim);
    linhaPacote->addStretch(1);
    grade->addWidget(new QLabel(QStringLiteral("Cód. Cliente"), dados), 0, 0);
    grade->addLayout(linhaCliente, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Cód. Pacote"), dados), 1, 0);
    grade->addLayout(linhaPacote, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Detalhes"), dados), 2, 0, Qt::AlignTop);
    grade->addWidget(mmoDetalhes, 2, 1);

    // The date pickers are left out of these bindings on purpose of the explicit load and store
    // done elsewhere in the form.
    Vincular(edtCodCliente, campoCliente);
    Vincular(edtNomeCliente, campoNomeCliente);
    Vincular(edtCodPacote, campoPacote);
    Vincular(cboMoeda, QStringLiteral("NCHMOEDA"));
    Vincular(edtValor, QStringLiteral("NVALOR_PACOTE"));
    Vincular(mmoDetalhes, QStringLiteral("MDETALHES"));

    connect(btnCliente, &QPushButton::clicked, this, [this] { executar([this] { escolherCliente(); }); });
    connect(btnCadastroClientes, &QPushButton::clicked, this, [this] {
        // Opens the client registry on its own. The sale is not touched, and the click does
        // nothing if the module or its function is absent.
        executar([] {
            if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroClientes)
                cadastros->CadastroClientes();
        });
    });
    connect(btnPacote, &QPushButton::clicked, this, [this] { executar([this] { escolherPacote(); }); });
    return dados;
}

// Builds the receivables page and creates m_financeiro, which must exist before ControlarEdicao
// can do its work. The buttons and total labels are kept in fields because they are updated after
// every change of sale or list.
QWidget *TfrmVendaPacotesViagem::montarFinanceiro()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    btnAdicionarConta = NovoBotao(pagina, "btnAdicionarConta", QStringLiteral("Adicionar"));
    btnAlterarConta = NovoBotao(pagina, "btnAlterarConta", QStringLiteral("Alterar"));
    btnExcluirConta = NovoBotao(pagina, "btnExcluirConta", QStringLiteral("Excluir"));
    auto *grdFinanceiro = new QTableView(pagina);
    grdFinanceiro->setObjectName(QStringLiteral("grdFinanceiro"));
    m_financeiro = new SubListaRegistro(this, QStringLiteral("TBD_VendasPacotesViagens.SQLFinanceiroCliente"), grdFinanceiro,
                                        {{QStringLiteral("NVALOR"), QStringLiteral("Valor da Parcela"), 0},
                                         {QStringLiteral("VALOR_ABATIDO_PACOTE"), QStringLiteral("Valor Abatido no Pacote"), 0},
                                         {QStringLiteral("DTCOMPETENCIA"), QStringLiteral("Data da cotação da moeda"), 0},
                                         {QStringLiteral("DTQUITACAO"), QStringLiteral("Data do Pagamento"), 0},
                                         {QStringLiteral("NVALORPAGO"), QStringLiteral("Valor Pago"), 0}});
    m_financeiro->Dados()->setObjectName(QStringLiteral("cdsFinanceiro"));
    lblTotalAbatido = new QLabel(pagina);
    lblTotalAbatido->setObjectName(QStringLiteral("lblTotalAbatido"));
    lblTotalPago = new QLabel(pagina);
    lblTotalPago->setObjectName(QStringLiteral("lblTotalPago"));
    auto *totais = new QHBoxLayout;
    totais->addStretch(1);
    totais->addWidget(lblTotalAbatido);
    totais->addSpacing(24);
    totais->addWidget(lblTotalPago);
    layout->addLayout(linhaBotoes({btnAdicionarConta, btnAlterarConta, btnExcluirConta}));
    layout->addWidget(grdFinanceiro, 1);
    layout->addLayout(totais);
    connect(btnAdicionarConta, &QPushButton::clicked, this, [this] { executar([this] { adicionarConta(); }); });
    connect(btnAlterarConta, &QPushButton::clicked, this, [this] { executar([this] { alterarConta(); }); });
    connect(btnExcluirConta, &QPushButton::clicked, this, [this] { executar([this] { excluirConta(); }); });
    return pagina;
}

// Builds the page of extra items and creates m_itens. The memo under the list is read-only, as it
// only mirrors the details of the current item.
QWidget *TfrmVendaPacotesViagem::montarSuplementos()
{
    auto *pagina = new QWidget(this);
    auto *layout = new QVBoxLayout(pagina);
    btnAdicionarItem = NovoBotao(pagina, "btnAdicionarItem", QStringLiteral("Adicionar"));
    btnAlterarItem = NovoBotao(pagina, "btnAlterarItem", QStringLiteral("Alterar valor"));
    btnExcluirItem = NovoBotao(pagina, "btnExcluirItem", QStringLiteral("Remover"));
    auto *grdItens = new QTableView(pagina);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    m_itens = new SubListaRegistro(this, QStringLiteral("TBD_ItensVendasPacotesViagens.SQLItensVendaPacote"), grdItens,
                                   {{Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                                    {QStringLiteral("MOEDA"), QStringLiteral("Moeda"), 0},
                                    {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0},
                                    {QStringLiteral("VALOR_ATUAL"), QStringLiteral("Valor Atual"), 0}});
    m_itens->Dados()->setObjectName(QStringLiteral("cdsItens"));
    mmoDetalhesItem = new QPlainTextEdit(pagina);
    mmoDetalhesItem->setObjectName(QStringLiteral("mmoDetalhesItem"));
    mmoDetalhesItem->setReadOnly(true);
    mmoDetalhesItem->setMaximumHeight(80);
    layout->addLayout(linhaBotoes({btnAdicionarItem, btnAlterarItem, btnExcluirItem}));
    layout->addWidget(grdItens, 1);
    layout->addWidget(new QLabel(QStringLiteral("Detalhes do Item"), pagina));
    layout->addWidget(mmoDetalhesItem);
    connect(btnAdicionarItem, &QPushButton::clicked, this, [this] { executar([this] { adicionarItens(); }); });
    connect(btnAlterarItem, &QPushButton::clicked, this, [this] {
        // The support unit does the change on the current row of the list; the string names the
        // server method for a sale's item. The button is enabled only for a saved sale with an
        // item in the list.
        executar([this] { ApoioViagens::AlterarValorItem(m_itens, "AlterarItemVendaPacoteItem"); });
    });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        executar([this] { ApoioViagens::RemoverItem(m_itens, "RemoverItemVendaPacoteItem"); });
    });
    return pagina;
}

bool TfrmVendaPacotesViagem::comVenda() const
{
    // Active is tested first, so IsEmpty is asked only of an open dataset. The state is not looked
    // at, which is why chaveVenda also tests inserindo.
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty();
}

bool TfrmVendaPacotesViagem::inserindo() const
{
    return cdsCadastro->State() == dsInsert;
}

bool TfrmVendaPacotesViagem::emEdicao() const
{
    // Inserting counts as editing. The client and package searches use this as their gate, since
    // they write into the row.
    return inserindo() || cdsCadastro->State() == dsEdit;
}

int TfrmVendaPacotesViagem::chaveVenda() const
{
    // A sale being inserted gives 0, because it has no saved key to hang rows on. Sale 12 gives 12
    // both while browsed and while edited.
    return comVenda() && !inserindo() ? ChaveCadastro() : 0;
}

void TfrmVendaPacotesViagem::ControlarEdicao()
{
    // The standard form calls it while it is built, before the body exists.
    if (!m_financeiro || !m_itens)
        return;
    // The two flags differ only during an insert: venda accepts an unsaved sale, salva does not.
    const bool venda = comVenda();
    const bool salva = chaveVenda() != 0;
    // Deleting the sale would leave its receivables without their document;
    // the rule is set here too, as the list changes without a change of state.
    btnExcluir->setEnabled(salva && !emEdicao() && permissaoExcluir && !m_financeiro->TemLinha());
    // The package's name comes from the package chosen.
    edtDescricao->setReadOnly(true);
    // A new receivable is allowed on an unsaved sale because adicionarConta saves it first. The
    // other actions need a saved sale: with one on screen, the permission granted and an empty
    // list, Adicionar is enabled while Alterar and Excluir are not.
    btnAdicionarConta->setEnabled(venda && m_permissaoNovaConta);
    btnAlterarConta->setEnabled(salva && m_financeiro->TemLinha() && m_permissaoAlterarConta);
    btnExcluirConta->setEnabled(salva && m_financeiro->TemLinha() && m_permissaoExcluirConta);
    btnAdicionarItem->setEnabled(salva);
    btnAlterarItem->setEnabled(salva && m_itens->TemLinha());
    btnExcluirItem->setEnabled(btnAlterarItem->isEnabled());
    // Totals and details depend on the same lists as the buttons, so they are refreshed here and
    // callers need only this one method.
    mostrarTotais();
    mostrarDetalhesItem();
}

void TfrmVendaPacotesViagem::mostrarTotais()
{
    // The totals are summed from the list each time rather than kept, so they cannot drift from
    // the rows. The amount taken off the package is shown without a currency symbol, the amount
    // paid with one.
    lblTotalAbatido->setText(
        QStringLiteral("Valor Total Abatido: ")
        + ApoioViagens::Somar(m_financeiro->Dados(), QStringLiteral("VALOR_ABATIDO_PACOTE")).formatadoSemSimbolo());
    lblTotalPago->setText(QStringLiteral("Valor Total Pago: ")
                          + ApoioViagens::Somar(m_financeiro->Dados(), QStringLiteral("NVALORPAGO")).formatado());
}

void TfrmVendaPacotesViagem::mostrarDetalhesItem()
{
    // With no item the memo is emptied; otherwise it would go on showing the details of an item of
    // the previous sale.
    mmoDetalhesItem->setPlainText(m_itens->TemLinha()
                                      ? m_itens->Dados()->FieldByName(QStringLiteral("MDETALHES"))->AsString()
                                      : QString());
}

void TfrmVendaPacotesViagem::aoMudarVenda()
{
    // The standard form moves to a record while it is built.
    if (!m_financeiro || !m_itens)
        return;
    // During an insert the pickers are left alone, because they hold the defaults from
    // cdsCadastroAfterInsert or the dates of the package chosen, which are not in the row until it
    // is posted.
    if (comVenda() && !inserindo()) {
        const auto mostrar = [this](QDateEdit *seletor, const QString &campo) {
            if (!cdsCadastro->FieldByName(campo)->IsNull())
                seletor->setDate(cdsCadastro->FieldByName(campo)->AsDateTime().date());
        };
        mostrar(dtpDataVenda, campoDataVenda);
        mostrar(dtpDataInicio, campoDataInicio);
        mostrar(dtpDataFim, campoDataFim);
    }
    // This runs even when there is no sale, so that the buttons are switched off for an empty
    // dataset.
    ControlarEdicao();
}

void TfrmVendaPacotesViagem::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // All three pickers start at the workstation's current date, replacing the dates of the sale
    // shown before. Choosing a package may then replace the trip dates; the sale date stays until
    // the user changes it.
    const QDate hoje = QDate::currentDate();
    for (QDateEdit *seletor : {dtpDataVenda, dtpDataInicio, dtpDataFim})
        seletor->setDate(hoje);
}

void TfrmVendaPacotesViagem::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The pickers are the source of the dates at this point, so a value put straight into these
    // columns earlier is overwritten. A date picker holds a date at all times, so each post fills
    // all three columns.
    cdsCadastro->FieldByName(campoDataVenda)->SetValue(dtpDataVenda->date());
    cdsCadastro->FieldByName(campoDataInicio)->SetValue(dtpDataInicio->date());
    cdsCadastro->FieldByName(campoDataFim)->SetValue(dtpDataFim->date());
}

void TfrmVendaPacotesViagem::escolherCliente()
{
    if (!emEdicao())
        return;
    QString nome;
    // The search returns the key and fills nome; 0 means that nobody was chosen, and the sale
    // keeps its client.
    const int cliente = ApoioViagens::EscolherPessoa(TTiposEntidades{teCliente}, nome);
    if (cliente == 0)
        return;
    // Pending edits go first, so that they cannot replace the client written next. Key and name
    // are then set together to keep them describing the same person.
    EscreverEdicoes();
    cdsCadastro->FieldByName(campoCliente)->SetAsInteger(cliente);
    cdsCadastro->FieldByName(campoNomeCliente)->SetAsString(nome);
}

// The package's price, currency and trip dates as they are now: changing
// them on the package later does not change the sale.
void TfrmVendaPacotesViagem::escolherPacote()
{
    if (!emEdicao())
        return;
    const TMatrizInteiro escolhidos = TPesquisa::PesquisarPacotesViagens(nullptr);
    if (escolhidos.isEmpty() || escolhidos.constFirst() == 0)
        return;
    // The search gives only keys, so the package's full record is read here to copy its values.
    const auto pacote = MetodoConsulta(QStringLiteral("TBD_PacotesViagens.SQLCadastro"),
                                       {AddParamInt(Wire::CampoChave, escolhidos.constFirst())});
    auto *dados = pacote->CDS();
    // The package may be gone by the time it is read. Nothing has been written yet, so the sale
    // keeps its former package.
    if (dados->IsEmpty())
        return;
    EscreverEdicoes();
    cdsCadastro->FieldByName(campoPacote)->SetAsInteger(dados->GetInt(Wire::CampoChave));
    // The columns have the same names in both datasets, so one loop copies them. A package priced
    // at 1500 leaves 1500 in the sale, even if the package later goes up to 1800.
    for (const char *campo : {"TDESCRICAO", "NCHMOEDA", "NVALOR_PACOTE"})
        cdsCadastro->FieldByName(QLatin1String(campo))->SetValue(dados->FieldByName(QLatin1String(campo))->Value());
    // The dates go to the pickers and not to the row, because cdsCadastroBeforePost overwrites the
    // row's dates from the pickers. A trip date missing on the package leaves its picker as it
    // was.
    const auto copiarData = [dados](QDateEdit *seletor, const QString &campo) {
        if (!dados->FieldByName(campo)->IsNull())
            seletor->setDate(dados->FieldByName(campo)->AsDateTime().date());
    };
    copiarData(dtpDataInicio, campoDataInicio);
    copiarData(dtpDataFim, campoDataFim);
}

// A receivable needs the sale's key: a sale still being inserted is saved
// first, and a refused save stops here with what was typed kept.
void TfrmVendaPacotesViagem::adicionarConta()
{
    if (!comVenda())
        return;
    if (inserindo()) {
        // The outcome is judged by the state: a dataset still inserting or editing after the save
        // was not posted.
        btnGravarClick();
        if (emEdicao())
            return;
    }
    // The key is read only now, since before the save it would have been 0.
    const int venda = chaveVenda();
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (venda == 0 || !financeiro || !financeiro->LancarNovaConta)
        return;
    // The receivable is tied to the sale by document type and key, and to its client. Its date
    // comes from the server, so a wrong clock on the workstation does not affect it. A result of 0
    // means no account was created, and the list is not read again.
    const int conta = financeiro->LancarNovaConta(tcContaReceber, tdVendaPacoteViagem, venda, 0,
                                                  cdsCadastro->FieldByName(campoCliente)->AsInteger(), 0, 0, 0,
                                                  DataParaSerial(DataHoraServidor().date()), false);
    if (conta != 0)
        m_financeiro->Atualizar();
    ControlarEdicao();
}

void TfrmVendaPacotesViagem::alterarConta()
{
    if (!m_financeiro->TemLinha())
        return;
    // The guard runs on every way out from here, an exception included, since the account may have
    // been changed or removed in the window opened below. The list and what depends on it are then
    // current again.
    const auto reler = qScopeGuard([this] {
        m_financeiro->Atualizar();
        ControlarEdicao();
    });
    if (TMetodosFinanceiro *financeiro = DllFinanceiro(); financeiro && financeiro->AbrirConta)
        financeiro->AbrirConta(tcContaReceber, m_financeiro->Chave());
}

void TfrmVendaPacotesViagem::excluirConta()
{
    // The order of the tests matters: the question is asked only when there is a receivable to
    // delete.
    if (!m_financeiro->TemLinha()
        || !TMensagens::Questionar(QStringLiteral("Você deseja excluir esse lançamento no financeiro?")))
        return;
    const auto reler = qScopeGuard([this] {
        m_financeiro->Atualizar();
        ControlarEdicao();
    });
    // The key passed is that of the current receivable, not that of the sale, so the other
    // receivables are not named in the call.
    if (TMetodosFinanceiro *financeiro = DllFinanceiro(); financeiro && financeiro->DesfazerLancamentoFinanceiro)
        financeiro->DesfazerLancamentoFinanceiro(tdVendaPacoteViagem, m_financeiro->Chave(), 1);
}

void TfrmVendaPacotesViagem::adicionarItens()
{
    // Unlike adicionarConta, this does not save a sale being inserted; with no saved key it simply
    // returns.
    const int venda = chaveVenda();
    if (venda == 0)
        return;
    // Set before the search and the additions, so if one addition throws, the items already added
    // still appear in the list.
    const auto reler = qScopeGuard([this] {
        m_itens->Atualizar();
        ControlarEdicao();
    });
    // The search receives the sale's package, so the choice is made among that package's items.
    const TMatrizInteiro escolhidos =
        TPesquisa::PesquisarPacotesViagensItens(nullptr, cdsCadastro->FieldByName(campoPacote)->AsInteger());
    // Each item is added by its own call, and a key of 0 is skipped: a result of 5, 0 and 9 adds
    // items 5 and 9.
    for (const int item : escolhidos) {
        if (item != 0)
            ApoioViagens::Metodo("AdicionarItemVendaPacoteViagem", {AddParamInt(venda), AddParamInt(item)});
    }
}

void VendaPacotes(std::int32_t AChaveRegistro, bool ANovoRegistro)
{
    // The conversions give the form the exact integer types its constructor declares.
    AbrirFormulario<TfrmVendaPacotesViagem>(int(AChaveRegistro), ANovoRegistro);
}
