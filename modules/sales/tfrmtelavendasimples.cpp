/*
 * Runs the point-of-sale screen for one sales order, from choosing the customer to finalising,
 * reversing, printing and invoicing. The order is the current record of cdsCadastro, and the
 * product and service lists follow it, so a move or reload there refreshes the whole screen
 * through aoMudarPedido and ControlarEdicao. Rows, discounts and the final status are not changed
 * locally: a server method or another module does the work, and relerPedido then reads the result
 * back. Rows need the key of a saved order, so both insert methods first save a new order through
 * gravarNovoPedido.
 */
#include "tfrmtelavendasimples.h"

#include "impressaovenda.h"
#include "controlesvendas.h"
#include "permissoesvendas.h"
#include "tfrmabatimentodevolucao.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constantes.h"
#include "constanteswire.h"
#include "excecoes.h"
#include "dinheiro.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "sublistaregistro.h"
#include "tfrmaplicardesconto.h"
#include "ufrmfundo.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uobjprodutos.h"
#include "uorvikclientdataset.h"
#include "vinculoeditores.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Both the name of the key column read from query results and the name of the key parameter sent
// to the registration queries.
const QString campoChave = Wire::CampoChave;
// Prefix of the server methods called here; the method name is appended, so "FinalizarVenda" is
// called as "TdmServerPedidoVenda/FinalizarVenda".
const QString classe = QStringLiteral("TdmServerPedidoVenda/");

// The rows' amounts as the grids show them.
void formatarLinhas(TClientDataSet *linhas)
{
    // Item rows and service rows share these column names, so one routine serves both lists. It
    // has to run again after each reload, which the constructor arranges.
    FormatarDinheiro(CamposDe(linhas, {"NVALOR_UNITARIO", "NVALOR_DESCONTO", "DESCONTO_TOTAL", "NVALOR_TOTAL",
                                     "NVALOR_DESCONTO_PEDIDO", "SUBTOTAL"}));
    FormatarCampos(CamposDe(linhas, {"NPERC_DESCONTO"}), cfPercentual);
    FormatarCampos(CamposDe(linhas, {"NQUANTIDADE"}), cfReal);
}

// A quantity typed with a decimal comma; 0 when it is not a number.
double quantidadeDigitada(const QLineEdit *edicao)
{
    // The Brazilian locale takes the comma as decimal mark and the dot as thousands mark: "1,5"
    // gives 1.5 and "1.000" gives 1000. Empty or unreadable text fails the conversion and gives 0,
    // which both insert methods refuse.
    bool numero = false;
    const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edicao->text().trimmed(), &numero);
    return numero ? valor : 0.0;
}

// Keeps amounts in Dinheiro while they are added up in mostrarTotais; callers turn them into
// double only at the end, for display or for a call that takes one.
Dinheiro dinheiroDe(TClientDataSet *dados, const char *campo)
{
    return dados->FieldByName(QLatin1String(campo))->AsDinheiro();
}

} // namespace

// The order of the steps matters: the widgets are created first, then bound to fields, then the
// dataset is opened and its signals connected. The standard form's constructor runs before all
// this and may already call the overridden methods, which is why some of them test whether the
// body exists.
TfrmTelaVendaSimples::TfrmTelaVendaSimples(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("PDV"));
    resize(1280, 700);
    // The standard description field holds the customer's name on this screen, so its label is
    // renamed when it is found.
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Cliente"));
    // A walk-in customer may go without a name.
    validarPreenchimento = false;
    btnNovo->setText(QStringLiteral("&Nova venda"));

    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(montarCabecalho());
    layout->addWidget(montarPaginas(), 1);
    layout->addWidget(montarRodape());
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(edtCodCliente, QStringLiteral("NCHCLIENTE"));
    Vincular(edtCPFCNPJ, QStringLiteral("TCPF_CNPJ"));
    Cadastro().ConectarTabela(QStringLiteral("TBD_PedidosVenda.SQLCadastro"), {AddParamInt(campoChave, 0)}, false,
                              false, cdsCadastro);
    // Applied once for the dataset just opened and again after every reload. Qt runs slots in the
    // order they were connected, so on a reload the formats are set before aoMudarPedido,
    // connected further down, fills the screen.
    const auto formatar = [this] {
        FormatarDinheiro(CamposDe(cdsCadastro, {"NVALOR_VENDA", "NVALOR_DESCONTO_PRODUTOS", "NVALOR_DESCONTO_SERVICOS",
                                              "NVALOR_DESCONTO", "NVALOR_DEVOLUCAO_ABATIDO", "NVALOR_TOTAL"}));
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{campoChave, QStringLiteral("Nº Pedido"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Cliente"), 280},
                  {QStringLiteral("DDHPEDIDO_VENDA"), QStringLiteral("Data e hora"), 0},
                  {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    DefinirPesquisa([this] { localizar(); });
    AplicarPermissoesVendas(this, "LPEDIDOS_VENDA_ACESSAR", "LPEDIDOS_VENDA_ACESSAR", "LPEDIDOS_VENDA_ACESSAR");

    // Both lists take the key of the current order as the PEDIDO parameter of their query, so they
    // show the rows of whichever order cdsCadastro stands on.
    m_itens->Seguir(cdsCadastro, QStringLiteral("PEDIDO"));
    m_servicos->Seguir(cdsCadastro, QStringLiteral("PEDIDO"));
    for (TClientDataSet *linhas : {static_cast<TClientDataSet *>(m_itens->Dados()),
                                   static_cast<TClientDataSet *>(m_servicos->Dados())}) {
        // The number of rows decides whether the sale can be finalised, so the buttons are worked
        // out again each time a list is read, not only when the order changes.
        connect(linhas, &TClientDataSet::dadosRecarregados, this, [this, linhas] {
            formatarLinhas(linhas);
            ControlarEdicao();
        });
    }
    // Moving to another order and rereading the same one end in the same refresh, since after a
    // reload the status, totals or payment condition may differ under an unchanged key.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { aoMudarPedido(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { aoMudarPedido(); }); });

    // These two settings are read once, so a change to them shows when the screen is next opened.
    // The visibility of btnVeiculo also tells imprimir whether to include the vehicle data.
    TConfiguracoes &vendas = dm->Instancia()->Configuracoes().Vendas();
    btnVeiculo->setVisible(vendas.AsBoolean(QStringLiteral("LDADOS_VEICULO_PEDIDO")));
    m_instaladoresPorItem = vendas.AsBoolean(QStringLiteral("LINFORMAR_INSTALADOR_ITEM"));
    montarMenu();
    lerExecutores();
    pgcItens->setCurrentWidget(tbsProdutos);
    // The dataset was opened before its signals were connected, so the first order is shown by
    // calling the refresh directly.
    aoMudarPedido();
    // Adds the maximised flag to the current state instead of replacing the other flags.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Builds the top row. The date and time editors are not bound to the dataset: aoMudarPedido fills
// them from the order and cdsCadastroBeforePost writes them back, so a change to one side needs
// the other.
QWidget *TfrmTelaVendaSimples::montarCabecalho()
{
    auto *cabecalho = new QWidget(this);
    auto *linha = new QHBoxLayout(cabecalho);
    linha->setContentsMargins(0, 0, 0, 0);
    edtCodCliente = EdicaoVendas(cabecalho, "edtCodCliente");
    edtCodCliente->setMaximumWidth(90);
    // The code box is kept read only by ControlarEdicao, so Delete would do nothing in it; the
    // filter catches the key and removes the customer from the order.
    edtCodCliente->installEventFilter(this);
    btnCliente = BotaoVendas(cabecalho, "btnCliente", QStringLiteral("..."));
    btnCliente->setMaximumWidth(32);
    btnCadastroCliente = BotaoVendas(cabecalho, "btnCadastroCliente", QStringLiteral("Clientes"));
    edtCPFCNPJ = EdicaoVendas(cabecalho, "edtCPFCNPJ");
    edtCPFCNPJ->setReadOnly(true);
    dtpData = new QDateEdit(cabecalho);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpHora = new QTimeEdit(cabecalho);
    dtpHora->setObjectName(QStringLiteral("dtpHora"));
    dtpHora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btnVendedores = BotaoVendas(cabecalho, "btnVendedores", QStringLiteral("Vendedores"));
    btnInformacoes = BotaoVendas(cabecalho, "btnInformacoes", QStringLiteral("Informações Adicionais"));
    btnVeiculo = BotaoVendas(cabecalho, "btnVeiculo", QStringLiteral("Dados do Veículo"));
    linha->addWidget(new QLabel(QStringLiteral("Cód. Cliente"), cabecalho));
    linha->addWidget(edtCodCliente);
    linha->addWidget(btnCliente);
    linha->addWidget(btnCadastroCliente);
    linha->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), cabecalho));
    linha->addWidget(edtCPFCNPJ);
    linha->addWidget(new QLabel(QStringLiteral("Data"), cabecalho));
    linha->addWidget(dtpData);
    linha->addWidget(dtpHora);
    linha->addStretch(1);
    linha->addWidget(btnVendedores);
    linha->addWidget(btnInformacoes);
    linha->addWidget(btnVeiculo);

    connect(btnCliente, &QPushButton::clicked, this, [this] { executar([this] { escolherCliente(); }); });
    connect(btnCadastroCliente, &QPushButton::clicked, this, [this] {
        executar([] {
            // Other modules are reached through tables of function pointers. Both the table and
            // the entry are tested, so the button does nothing when the module or that function is
            // absent.
            if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroClientes)
                cadastros->CadastroClientes();
        });
    });
    connect(btnVendedores, &QPushButton::clicked, this, [this] {
        executar([this] {
            // The last argument is true for an order without a saved key and for a finalised one;
            // a saved, open order passes false. The installers of an item are opened with the same
            // rule.
            if (TMetodosVendas *vendas = DllVendas(); vendas && vendas->VendedoresDocumento)
                vendas->VendedoresDocumento(tdPedidoVenda, chavePedido(), chavePedido() == 0 || finalizado());
        });
    });
    connect(btnInformacoes, &QPushButton::clicked, this, [this] { executar([this] { informacoesAdicionais(); }); });
    connect(btnVeiculo, &QPushButton::clicked, this, [this] { executar([this] { dadosVeiculo(); }); });
    return cabecalho;
}

// Builds the two tabs on the same pattern: an entry line for code, description and quantity above
// a grid filled by its own SubListaRegistro. The service tab adds the employee who did the work,
// which inserirServico demands. The lists are created here, so this must run before the
// constructor makes them follow the order.
QWidget *TfrmTelaVendaSimples::montarPaginas()
{
    pgcItens = new QTabWidget(this);
    pgcItens->setObjectName(QStringLiteral("pgcItens"));

    tbsProdutos = new QWidget(pgcItens);
    tbsProdutos->setObjectName(QStringLiteral("tbsProdutos"));
    auto *produtos = new QVBoxLayout(tbsProdutos);
    auto *linhaProduto = new QHBoxLayout;
    edtCodigoProduto = EdicaoVendas(tbsProdutos, "edtCodigoProduto");
    edtCodigoProduto->setMaxLength(60);
    btnPesquisarProduto = BotaoVendas(tbsProdutos, "btnPesquisarProduto", QStringLiteral("..."));
    btnPesquisarProduto->setMaximumWidth(32);
    edtDescricaoProduto = EdicaoVendas(tbsProdutos, "edtDescricaoProduto");
    edtDescricaoProduto->setReadOnly(true);
    edtQuantidadeProduto = EdicaoVendas(tbsProdutos, "edtQuantidadeProduto");
    edtQuantidadeProduto->setMaximumWidth(90);
    // The filter limits what can be typed to a decimal number; quantidadeDigitada still copes with
    // an empty box.
    FiltroNumeros::instalar(edtQuantidadeProduto, FiltroNumeros::Tipo::Decimal);
    btnInserirItem = BotaoVendas(tbsProdutos, "btnInserirItem", QStringLiteral("&Inserir Item"));
    linhaProduto->addWidget(new QLabel(QStringLiteral("Código"), tbsProdutos));
    linhaProduto->addWidget(edtCodigoProduto);
    linhaProduto->addWidget(btnPesquisarProduto);
    linhaProduto->addWidget(edtDescricaoProduto, 1);
    linhaProduto->addWidget(new QLabel(QStringLiteral("Qtd."), tbsProdutos));
    linhaProduto->addWidget(edtQuantidadeProduto);
    linhaProduto->addWidget(btnInserirItem);
    auto *grdItens = new QTableView(tbsProdutos);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    produtos->addLayout(linhaProduto);
    produtos->addWidget(grdItens, 1);
    // The query name, the grid and the columns are given together; the field names must match what
    // the query returns. The amount columns are also the ones formatarLinhas formats, so a new
    // money column has to be added in both places.
    m_itens = new SubListaRegistro(this, QStringLiteral("TBD_ItensPedidoVenda.SQLListaItensPedido"), grdItens,
                                   {{QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("Cód. Prod."), 0},
                                    {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição do produto"), 280},
                                    {QStringLiteral("NVALOR_UNITARIO"), QStringLiteral("Valor Unit."), 0},
                                    {QStringLiteral("NQUANTIDADE"), QStringLiteral("Qtd."), 70},
                                    {QStringLiteral("TUNIDADE_MEDIDA"), QStringLiteral("Unid."), 0},
                                    {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 0},
                                    {QStringLiteral("NPERC_DESCONTO"), QStringLiteral("% desc. item"), 0},
                                    {QStringLiteral("NVALOR_DESCONTO"), QStringLiteral("Desc. Item"), 0},
                                    {QStringLiteral("NVALOR_DESCONTO_PEDIDO"), QStringLiteral("Desc. Pedido"), 0},
                                    {QStringLiteral("DESCONTO_TOTAL"), QStringLiteral("Desc. Total"), 0},
                                    {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    m_itens->Dados()->setObjectName(QStringLiteral("cdsItens"));

    tbsServicos = new QWidget(pgcItens);
    tbsServicos->setObjectName(QStringLiteral("tbsServicos"));
    auto *servicos = new QVBoxLayout(tbsServicos);
    auto *linhaServico = new QHBoxLayout;
    edtCodigoServico = EdicaoVendas(tbsServicos, "edtCodigoServico");
    edtCodigoServico->setMaxLength(20);
    btnPesquisarServico = BotaoVendas(tbsServicos, "btnPesquisarServico", QStringLiteral("..."));
    btnPesquisarServico->setMaximumWidth(32);
    edtDescricaoServico = EdicaoVendas(tbsServicos, "edtDescricaoServico");
    edtDescricaoServico->setReadOnly(true);
    cboExecutor = new QComboBox(tbsServicos);
    cboExecutor->setObjectName(QStringLiteral("cboExecutor"));
    cboExecutor->setMinimumWidth(200);
    cboExecutor->setPlaceholderText(QStringLiteral("Quem executou o serviço?"));
    // With nothing chosen the combo's index is -1, which shows the placeholder; inserirServico
    // then takes the executor as missing.
    LimparComDelete(cboExecutor);
    edtQuantidadeServico = EdicaoVendas(tbsServicos, "edtQuantidadeServico");
    edtQuantidadeServico->setMaximumWidth(90);
    FiltroNumeros::instalar(edtQuantidadeServico, FiltroNumeros::Tipo::Decimal);
    btnInserirServico = BotaoVendas(tbsServicos, "btnInserirServico", QStringLiteral("&Inserir Serviço"));
    linhaServico->addWidget(new QLabel(QStringLiteral("Código"), tbsServicos));
    linhaServico->addWidget(edtCodigoServico);
    linhaServico->addWidget(btnPesquisarServico);
    linhaServico->addWidget(edtDescricaoServico, 1);
    linhaServico->addWidget(cboExecutor);
    linhaServico->addWidget(new QLabel(QStringLiteral("Qtd."), tbsServicos));
    linhaServico->addWidget(edtQuantidadeServico);
    linhaServico->addWidget(btnInserirServico);
    auto *grdServicos = new QTableView(tbsServicos);
    grdServicos->setObjectName(QStringLiteral("grdServicos"));
    servicos->addLayout(linhaServico);
    servicos->addWidget(grdServicos, 1);
    m_servicos = new SubListaRegistro(this, QStringLiteral("TBD_ServicosPedidoVenda.SQLListaServicosPedido"),
                                      grdServicos,
                                      {{QStringLiteral("TCODIGO_SERVICO"), QStringLiteral("Cód. Serv."), 0},
                                       {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição do Serviço"), 260},
                                       {QStringLiteral("NVALOR_UNITARIO"), QStringLiteral("Valor Serv."), 0},
                                       {QStringLiteral("EXECUTOR"), QStringLiteral("Executado Por"), 160},
                                       {QStringLiteral("NQUANTIDADE"), QStringLiteral("Qtd."), 70},
                                       {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 0},
                                       {QStringLiteral("NPERC_DESCONTO"), QStringLiteral("% Desc. Serv."), 0},
                                       {QStringLiteral("NVALOR_DESCONTO"), QStringLiteral("Desc. Serv."), 0},
                                       {QStringLiteral("NVALOR_DESCONTO_PEDIDO"), QStringLiteral("Desc. Pedido"), 0},
                                       {QStringLiteral("DESCONTO_TOTAL"), QStringLiteral("Desc. Total"), 0},
                                       {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor Total"), 0}});
    m_servicos->Dados()->setObjectName(QStringLiteral("cdsServicos"));

    pgcItens->addTab(tbsProdutos, QStringLiteral("Produtos"));
    pgcItens->addTab(tbsServicos, QStringLiteral("Serviços"));

    // Enter in a code box looks the code up and, on a hit, inserts the row at once. The search
    // button only fills the line and leaves the insertion to the user, who can still change the
    // quantity.
    connect(edtCodigoProduto, &QLineEdit::returnPressed, this, [this] { executar([this] { localizarProdutoPorCodigo(); }); });
    connect(btnPesquisarProduto, &QPushButton::clicked, this, [this] { executar([this] { pesquisarProduto(); }); });
    connect(btnInserirItem, &QPushButton::clicked, this, [this] { executar([this] { inserirItem(); }); });
    connect(edtCodigoServico, &QLineEdit::returnPressed, this, [this] { executar([this] { localizarServicoPorCodigo(); }); });
    connect(btnPesquisarServico, &QPushButton::clicked, this, [this] { executar([this] { pesquisarServico(); }); });
    connect(btnInserirServico, &QPushButton::clicked, this, [this] { executar([this] { inserirServico(); }); });
    connect(pgcItens, &QTabWidget::currentChanged, this, [this] { ControlarEdicao(); });
    return pgcItens;
}

// Builds the bottom row. The constructor calls it last of the three parts, so a non-null
// lblValorTotal tells ControlarEdicao and aoMudarPedido that header, tabs and footer are all
// there.
QWidget *TfrmTelaVendaSimples::montarRodape()
{
    auto *rodape = new QWidget(this);
    auto *linha = new QHBoxLayout(rodape);
    linha->setContentsMargins(0, 0, 0, 0);
    edtCondicaoPagamento = EdicaoVendas(rodape, "edtCondicaoPagamento");
    edtCondicaoPagamento->setReadOnly(true);
    btnCondicaoPagamento = BotaoVendas(rodape, "btnCondicaoPagamento", QStringLiteral("..."));
    btnCondicaoPagamento->setMaximumWidth(32);
    btnFinalizar = BotaoVendas(rodape, "btnFinalizar", QStringLiteral("&Finalizar Venda"));
    btnImprimir = BotaoVendas(rodape, "btnImprimir", QStringLiteral("Im&primir Orçamento"));
    auto *totais = new QVBoxLayout;
    lblSubtotal = new QLabel(rodape);
    lblSubtotal->setObjectName(QStringLiteral("lblSubtotal"));
    lblDesconto = new QLabel(rodape);
    lblDesconto->setObjectName(QStringLiteral("lblDesconto"));
    lblValorTotal = new QLabel(rodape);
    lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    // Starts from the label's own font, so the total stays six points larger than the user's
    // standard size, whatever that is.
    QFont grande = lblValorTotal->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    lblValorTotal->setFont(grande);
    for (QLabel *rotulo : {lblSubtotal, lblDesconto, lblValorTotal}) {
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(rotulo);
    }
    linha->addWidget(new QLabel(QStringLiteral("Condição de pagamento"), rodape));
    linha->addWidget(edtCondicaoPagamento, 1);
    linha->addWidget(btnCondicaoPagamento);
    linha->addWidget(btnFinalizar);
    linha->addWidget(btnImprimir);
    linha->addLayout(totais, 1);

    connect(btnCondicaoPagamento, &QPushButton::clicked, this, [this] { executar([this] { condicaoPagamento(); }); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { executar([this] { finalizar(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { executar([this] { imprimir(); }); });
    return rodape;
}

// Creates the context menu entries once; habilitarMenu later switches them on and off. Entries
// that exist for both items and services share one method, whose bool argument is true for the
// service list and false for the item list.
void TfrmTelaVendaSimples::montarMenu()
{
    const auto item = [this](const char *nome, const QString &texto, std::function<void()> acao) {
        return ItemMenu(nome, texto, std::move(acao), [this] { habilitarMenu(); });
    };
    // Sets the sale's own entries apart from those the standard form already put in the menu.
    auto *separador = new QAction(this);
    separador->setSeparator(true);
    AdicionarAoMenu(this, separador);
    mnuVisualizarLancamento = item("mnuVisualizarLancamento", QStringLiteral("Visualizar lançamento no financeiro"), [this] {
        if (TMetodosFinanceiro *financeiro = DllFinanceiro(); financeiro && financeiro->ListaContasDocumento)
            financeiro->ListaContasDocumento(tdPedidoVenda, chavePedido());
    });
    mnuDescontoPedido =
        item("mnuDescontoPedido", QStringLiteral("Aplicar desconto no pedido"), [this] { aplicarDescontoPedido(); });
    mnuAbaterDevolucao = item("mnuAbaterDevolucao", QStringLiteral("Abater devolução"), [this] { abaterDevolucao(); });
    mnuEstornar = item("mnuEstornar", QStringLiteral("Estornar venda finalizada"), [this] { estornar(); });
    mnuRecalcularParcelas =
        item("mnuRecalcularParcelas", QStringLiteral("Recalcular parcelas"), [this] { recalcularParcelas(); });
    mnuExcluirItem = item("mnuExcluirItem", QStringLiteral("Excluir Item selecionado"), [this] { excluirLinha(false); });
    mnuDescontoItem = item("mnuDescontoItem", QStringLiteral("Aplicar desconto no item selecionado"),
                           [this] { aplicarDescontoLinha(false); });
    // The product may be changed in its registration form, so the rows are read again afterwards
    // to show its current data. The service entry below does the same with its own list.
    mnuCadastroProduto = item("mnuCadastroProduto", QStringLiteral("Acessar o cadastro do produto"), [this] {
        if (TMetodosEstoque *estoque = DllEstoque(); estoque && estoque->CadastroProdutos)
            estoque->CadastroProdutos(m_itens->Dados()->GetInt(QStringLiteral("NCHPRODUTO")));
        m_itens->Atualizar();
    });
    // Takes the key of the selected item row, not of the order, because installers are recorded
    // per item. The entry is shown only when the setting read in the constructor asks for it.
    mnuInstaladores = item("mnuInstaladores", QStringLiteral("Instaladores do item"), [this] {
        if (TMetodosVendas *vendas = DllVendas(); vendas && vendas->InstaladoresItemDocumento)
            vendas->InstaladoresItemDocumento(tdPedidoVenda, m_itens->Chave(), chavePedido() == 0 || finalizado());
    });
    mnuExcluirServico =
        item("mnuExcluirServico", QStringLiteral("Excluir serviço selecionado"), [this] { excluirLinha(true); });
    mnuDescontoServico = item("mnuDescontoServico", QStringLiteral("Aplicar desconto no serviço selecionado"),
                              [this] { aplicarDescontoLinha(true); });
    mnuCadastroServico = item("mnuCadastroServico", QStringLiteral("Acessar cadastro do serviço"), [this] {
        if (TMetodosVendas *vendas = DllVendas(); vendas && vendas->CadastroServicos)
            vendas->CadastroServicos(m_servicos->Dados()->GetInt(QStringLiteral("NCHSERVICO")), false);
        m_servicos->Atualizar();
    });
    mnuGerarNotaFiscal = item("mnuGerarNotaFiscal", QStringLiteral("Gerar Nota Fiscal dos Itens"), [this] { gerarNotaFiscal(); });
    mnuGerarNotaFiscal->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+N")));
    mnuNotasFiscais = item("mnuNotasFiscais", QStringLiteral("Visualizar notas fiscais do pedido"), [this] { notasFiscais(); });
}

// Tells whether there is a current order at all. It does not tell whether that order is saved: an
// order being inserted has to be ruled out with inserindo(), as chavePedido does.
bool TfrmTelaVendaSimples::comPedido() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty();
}

bool TfrmTelaVendaSimples::inserindo() const
{
    return cdsCadastro->State() == dsInsert;
}

bool TfrmTelaVendaSimples::editando() const
{
    return cdsCadastro->State() == dsEdit;
}

// The test for an order comes first, so the field is not read when the dataset is closed or empty.
bool TfrmTelaVendaSimples::finalizado() const
{
    return comPedido() && cdsCadastro->FieldByName(QStringLiteral("LVENDA_FINALIZADA"))->AsBoolean();
}

// Gives 0 when there is no order or it is still being inserted, and callers use 0 as "nothing
// saved yet". A key above all must not be taken from ChaveCadastro() directly before the order is
// saved.
int TfrmTelaVendaSimples::chavePedido() const
{
    return comPedido() && !inserindo() ? ChaveCadastro() : 0;
}

// Sets every button and editor from the state of the order. For a saved, open order with one
// product, finalising, printing, payment and row entry are on, while date and time are off.
// Pressing Alterar turns that round: date and time open, and finalising, printing and row entry
// close until the order is saved.
void TfrmTelaVendaSimples::ControlarEdicao()
{
    // The standard form calls it while it is built, before the body exists.
    if (!lblValorTotal || !m_itens || !m_servicos)
        return;
    const bool com = comPedido();
    const bool emEdicao = inserindo() || editando();
    const bool salvo = com && !emEdicao;
    const bool fim = finalizado();
    // This only switches off. The permissions switch the two buttons on, so they must be applied
    // before this method runs, as relerPedido does.
    if (fim) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    // Needs at least one product row; service rows do not count here.
    btnFinalizar->setEnabled(salvo && m_itens->TemLinha() && !fim);
    for (QPushButton *b : {btnVendedores, btnInformacoes, btnVeiculo})
        b->setEnabled(com);
    // A new order accepts rows because the insert methods save it first. An existing order under
    // change does not: salvo and inserindo() are both false then, so the entry line stays closed
    // until the change is saved or cancelled.
    const bool inserir = (salvo && !fim) || inserindo();
    for (QWidget *w : std::initializer_list<QWidget *>{btnInserirItem, edtCodigoProduto, btnPesquisarProduto,
                                                       edtDescricaoProduto, edtQuantidadeProduto, btnInserirServico,
                                                       edtCodigoServico, btnPesquisarServico, edtDescricaoServico,
                                                       edtQuantidadeServico, cboExecutor})
        w->setEnabled(inserir);
    btnImprimir->setText(fim ? QStringLiteral("Im&primir Pedido") : QStringLiteral("Im&primir Orçamento"));
    btnImprimir->setEnabled(salvo);
    // A payment condition is attached to the key of the order, so an order still being inserted
    // cannot have one yet.
    btnCondicaoPagamento->setEnabled(com && !inserindo() && !fim);
    dtpData->setEnabled(emEdicao);
    dtpHora->setEnabled(emEdicao);
    // The name is typed only for a walk-in customer.
    edtDescricao->setReadOnly(!emEdicao || !cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->IsNull());
    // The customer is set by the search and removed with Delete, so that code, name and CPF/CNPJ
    // change together.
    edtCodCliente->setReadOnly(true);
    mostrarTotais();
}

// Shows the figures stored in the order; the total is read, not worked out from the other two.
// With no order the labels show the starting value of Dinheiro.
void TfrmTelaVendaSimples::mostrarTotais()
{
    const auto texto = [](const Dinheiro &valor) { return FormatarCampoMonetario(valor.paraDouble(), false); };
    Dinheiro total, subtotal, desconto;
    if (comPedido()) {
        total = dinheiroDe(cdsCadastro, "NVALOR_TOTAL");
        subtotal = dinheiroDe(cdsCadastro, "NVALOR_VENDA");
        // The one discount figure joins four amounts: discounts on products, on services, on the
        // whole order, and the credit taken from a return. With 5,00, 0,00, 10,00 and 20,00 the
        // label shows 35,00.
        desconto = dinheiroDe(cdsCadastro, "NVALOR_DESCONTO_PRODUTOS") + dinheiroDe(cdsCadastro, "NVALOR_DESCONTO_SERVICOS")
                   + dinheiroDe(cdsCadastro, "NVALOR_DESCONTO") + dinheiroDe(cdsCadastro, "NVALOR_DEVOLUCAO_ABATIDO");
    }
    lblValorTotal->setText(QStringLiteral("Valor Total R$ ") + texto(total));
    lblSubtotal->setText(QStringLiteral("Subtotal R$ ") + texto(subtotal));
    lblDesconto->setText(QStringLiteral("Desconto R$ ") + texto(desconto));
}

// Works out which menu entries apply, from the state of the order, the tab in front and the rows
// of each list. Entries for items need the product tab and entries for services the other one, so
// a row that is out of sight cannot be changed from the menu.
void TfrmTelaVendaSimples::habilitarMenu()
{
    const bool com = comPedido();
    const bool fim = finalizado();
    const bool salvo = com && !inserindo() && !editando();
    const bool produtos = pgcItens->currentWidget() == tbsProdutos;
    const bool comItens = m_itens->TemLinha();
    const bool comServicos = m_servicos->TemLinha();
    mnuVisualizarLancamento->setEnabled(fim);
    mnuEstornar->setEnabled(fim);
    mnuGerarNotaFiscal->setEnabled(fim);
    // Stays on in all cases because notasFiscais itself reports when the order has no invoice.
    mnuNotasFiscais->setEnabled(true);
    mnuAbaterDevolucao->setEnabled(salvo && !fim);
    mnuDescontoItem->setEnabled(produtos && com && comItens && !fim);
    mnuExcluirItem->setEnabled(mnuDescontoItem->isEnabled());
    mnuCadastroProduto->setEnabled(produtos && comItens);
    mnuInstaladores->setVisible(m_instaladoresPorItem);
    mnuInstaladores->setEnabled(produtos && m_instaladoresPorItem && com && comItens);
    // Unlike the item entries, this does not ask for a row; excluirLinha and aplicarDescontoLinha
    // check for one themselves and leave when the list is empty.
    mnuDescontoServico->setEnabled(!produtos && com && !fim);
    mnuExcluirServico->setEnabled(mnuDescontoServico->isEnabled());
    mnuCadastroServico->setEnabled(!produtos && comServicos);
    // One of the two row discounts is enough, and only the one of the tab in front can be on. On
    // the product tab an order without items therefore gets no order discount, while on the
    // service tab a saved, open order is enough.
    mnuDescontoPedido->setEnabled(salvo && (mnuDescontoItem->isEnabled() || mnuDescontoServico->isEnabled()));
    // A key of 0 means the order has no payment condition, so there are no instalments to work
    // out.
    mnuRecalcularParcelas->setEnabled(com && !fim && m_condicaoPagamento != 0);
}

// The state is computed just before the menu opens, because changing tab or row does not run
// habilitarMenu.
void TfrmTelaVendaSimples::contextMenuEvent(QContextMenuEvent *event)
{
    habilitarMenu();
    TfrmCadastroPadrao::contextMenuEvent(event);
}

// Returning true ends the handling of the Delete key here. Other events must still reach the
// standard form's filter, which may watch objects of its own.
bool TfrmTelaVendaSimples::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCodCliente && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        executar([this] { limparCliente(); });
        return true;
    }
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

// Brings everything that is not bound to the dataset into line with the current order: date and
// time, payment condition, tab in front, buttons and totals. It runs on each move or reload and at
// the end of relerPedido.
void TfrmTelaVendaSimples::aoMudarPedido()
{
    // The standard form moves to a record while it is built.
    if (!lblValorTotal || !m_itens)
        return;
    // With no order, or a new one, the editors start at the server's clock instead of the
    // workstation's; a stored order shows its own date and time.
    const bool novo = !comPedido() || inserindo();
    const QDateTime quando =
        novo ? DataHoraServidor() : cdsCadastro->FieldByName(QStringLiteral("DDHPEDIDO_VENDA"))->AsDateTime();
    dtpData->setDate(quando.date());
    dtpHora->setTime(quando.time());
    // Kept in a member because the menu, the recalculation of instalments and the printing need it
    // too. An unsaved order asks with key 0. When the answer is 0 the text is left empty and the
    // description is not queried.
    m_condicaoPagamento = GetCondicaoPagamentoDoc(tdPedidoVenda, chavePedido());
    edtCondicaoPagamento->setText(
        m_condicaoPagamento == 0
            ? QString()
            : MetodoToStr(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLDescricaoCondicaoPagamentoDoc2"),
                          {AddParamInt(QStringLiteral("COND_PAGAMENTO_DOC"), m_condicaoPagamento)}));
    // The tab changes only when exactly one list has rows. With rows in both or in neither, the
    // user's current tab is kept.
    const bool comItens = m_itens->TemLinha();
    const bool comServicos = m_servicos->TemLinha();
    if (comServicos && !comItens)
        pgcItens->setCurrentWidget(tbsServicos);
    else if (comItens && !comServicos)
        pgcItens->setCurrentWidget(tbsProdutos);
    ControlarEdicao();
}

// Reads the order and its rows again after something outside this dataset has changed them. Most
// actions call it from a scope guard, so the screen is brought up to date on early returns and
// exceptions as well.
void TfrmTelaVendaSimples::relerPedido()
{
    // The key is taken before the reload, which may leave the dataset on another record; the order
    // is then looked up again. With key 0 there is no saved order to return to.
    const int chave = chavePedido();
    RefreshDataSet(cdsCadastro, true);
    if (chave != 0 && ChaveCadastro() != chave)
        cdsCadastro->Locate(campoChave, chave);
    m_itens->Atualizar();
    m_servicos->Atualizar();
    // Permissions come before aoMudarPedido, because that ends in ControlarEdicao, which switches
    // change and delete off for a finalised order. The other way round, the permissions could
    // switch them on again.
    AplicarPermissoes(permissaoNovo, permissaoAlterar, permissaoExcluir);
    aoMudarPedido();
}

// Joins the two editors into the single date and time field just before the record is stored, as
// neither is bound to it. The standard form's own work and checks come first.
void TfrmTelaVendaSimples::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    cdsCadastro->FieldByName(QStringLiteral("DDHPEDIDO_VENDA"))
        ->SetValue(QDateTime(dtpData->date(), dtpHora->time()));
}

// The entry line of the product tab is emptied so that nothing typed for the previous order goes
// into the new one. The focus goes to the customer button, since the code box takes no typing.
void TfrmTelaVendaSimples::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    const QDateTime agora = DataHoraServidor();
    dtpData->setDate(agora.date());
    dtpHora->setTime(agora.time());
    for (QLineEdit *e : {edtCodigoProduto, edtDescricaoProduto, edtQuantidadeProduto})
        e->clear();
    Foco(btnCliente);
}

// Saves the order and then has the server recompute its totals, because the stored figures also
// depend on the rows. The screen is read again last, so it shows the recomputed values.
void TfrmTelaVendaSimples::btnGravarClick()
{
    TfrmCadastroPadrao::btnGravarClick();
    // A refused save keeps what was typed.
    if (!comPedido() || inserindo() || editando())
        return;
    TMetodosRest::ExecRest(classe + QStringLiteral("RecalcularTotaisPedidoVenda"), {AddParamInt(ChaveCadastro())});
    relerPedido();
}

// Makes sure there is a saved key before a row is inserted; it does nothing for an order already
// saved. When the save is refused, EAbort with an empty message ends the calling insertion before
// it reaches the server.
void TfrmTelaVendaSimples::gravarNovoPedido()
{
    if (!inserindo())
        return;
    btnGravarClick();
    // A refused save keeps the order in insertion: nothing goes in.
    if (inserindo())
        throw EAbort(QString());
}

// Puts a customer into the order under change. Name and CPF/CNPJ are copied into the order's own
// fields, so the order carries its own copy next to the customer's key.
void TfrmTelaVendaSimples::escolherCliente()
{
    if (!inserindo() && !editando())
        return;
    // The search is limited to entities of the customer type; an empty answer or a first key of 0
    // counts as cancelled and leaves the order as it was.
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teCliente});
    const int cliente = escolhidos.isEmpty() ? 0 : escolhidos.constFirst();
    if (cliente == 0)
        return;
    // Text still sitting in the editors goes into the dataset before fields are set by code, so
    // the two do not get in each other's way.
    EscreverEdicoes();
    const auto lido = MetodoConsulta(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"), {AddParamInt(campoChave, cliente)});
    cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->SetAsInteger(cliente);
    // The key is already set at this point; name and CPF/CNPJ are only replaced when the
    // customer's record was found.
    if (!lido->CDS()->IsEmpty()) {
        for (const char *campo : {"TDESCRICAO", "TCPF_CNPJ"})
            cdsCadastro->FieldByName(QLatin1String(campo))->SetValue(lido->CDS()->FieldByName(QLatin1String(campo))->Value());
    }
    // With the customer's key filled, this locks the name against typing. The focus then moves to
    // the product code, the next step of a sale.
    ControlarEdicao();
    pgcItens->setCurrentWidget(tbsProdutos);
    Foco(edtCodigoProduto);
}

// Turns the order back into one for a walk-in customer. It works only while the order is being
// inserted or changed, so pressing Delete on a saved order has no effect.
void TfrmTelaVendaSimples::limparCliente()
{
    if (!inserindo() && !editando())
        return;
    EscreverEdicoes();
    cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->Clear();
    cdsCadastro->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QString());
    cdsCadastro->FieldByName(QStringLiteral("TCPF_CNPJ"))->Clear();
    // Has to come after NCHCLIENTE is cleared: the name becomes editable only when that field is
    // null, and the focus goes there next.
    ControlarEdicao();
    Foco(edtDescricao);
}

// Handles a typed or scanned code. On a hit it sets quantity 1 and inserts straight away, so
// scanning three articles gives three insertions of one unit without touching another control.
void TfrmTelaVendaSimples::localizarProdutoPorCodigo()
{
    const auto achado = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"),
                                       {AddParamStr(QStringLiteral("CODIGO_BARRAS"), edtCodigoProduto->text().trimmed())});
    // On a miss the quantity is set to 0, a value inserirItem does not accept.
    if (achado->CDS()->IsEmpty()) {
        edtDescricaoProduto->clear();
        edtQuantidadeProduto->setText(QStringLiteral("0"));
        TMensagens::Alertar(QStringLiteral("Produto não localizado"));
        return;
    }
    edtDescricaoProduto->setText(achado->CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->AsString());
    edtQuantidadeProduto->setText(QStringLiteral("1"));
    // The key found is left in m_produto, where inserirItem picks it up; the texts on the line are
    // for the user to read.
    m_produto = achado->CDS()->GetInt(campoChave);
    // Going through the button keeps its rules: Qt ignores a click on a disabled one, so nothing
    // goes into an order that does not take rows.
    btnInserirItem->click();
}

// Fills the entry line from the product search without inserting, so the quantity can be changed
// from 1 first. A cancelled search, or a product that is not found, leaves the line and m_produto
// untouched.
void TfrmTelaVendaSimples::pesquisarProduto()
{
    const TMatrizInteiro escolhidos = TProdutos::PesquisarProdutos(nullptr);
    if (escolhidos.isEmpty() || escolhidos.constFirst() == 0)
        return;
    const auto produto = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLCodigoDescricaoProduto"),
                                        {AddParamInt(QStringLiteral("PRODUTO"), escolhidos.constFirst())});
    if (produto->CDS()->IsEmpty())
        return;
    m_produto = produto->CDS()->GetInt(campoChave);
    edtCodigoProduto->setText(produto->CDS()->FieldByName(QStringLiteral("TCODIGO_BARRAS"))->AsString());
    edtDescricaoProduto->setText(produto->CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->AsString());
    edtQuantidadeProduto->setText(QStringLiteral("1"));
}

// Inserts the product held in m_produto. The server gets the keys and the quantity, while the
// price is not sent: it gets the customer's price table instead.
void TfrmTelaVendaSimples::inserirItem()
{
    // Must come before the product is taken from m_produto, so that a refused save leaves it ready
    // for another try, and before ChaveCadastro() is used below.
    gravarNovoPedido();
    const double quantidade = quantidadeDigitada(edtQuantidadeProduto);
    // Takes the key and resets the member in one step, so one search gives at most one insertion;
    // pressing the button again without a new search is answered with "Produto não informado.".
    const int produto = std::exchange(m_produto, 0);
    if (produto == 0) {
        Foco(edtCodigoProduto);
        TMensagens::Abortar(QStringLiteral("Produto não informado."));
    }
    // There is no return after Abortar here or above: the checks rely on it to leave the method.
    // The focus is set first so that the user lands on the box to be corrected.
    if (quantidade == 0.0) {
        Foco(edtQuantidadeProduto);
        TMensagens::Abortar(QStringLiteral("A quantidade não pode ser igual a zero."));
    }
    // Created after the checks, so a refused quantity leaves the line as typed. From here on the
    // line is emptied on every way out, even when the server call throws, and is ready for the
    // next code.
    const auto limpar = qScopeGuard([this] {
        for (QLineEdit *e : {edtCodigoProduto, edtDescricaoProduto, edtQuantidadeProduto})
            e->clear();
        Foco(edtCodigoProduto);
    });
    // Without a customer the price table is 0; otherwise it comes from the customer's current
    // registration, not from anything stored in the order.
    const int cliente = cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->AsInteger();
    const int tabela = cliente == 0 ? 0
                                    : MetodoConsulta(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"),
                                                     {AddParamInt(campoChave, cliente)})
                                          ->CDS()
                                          ->FieldByName(QStringLiteral("NCHTABELA_PRECO"))
                                          ->AsInteger();
    // The server answers with the key of the new row, and 0 means that none was inserted.
    const int item = TMetodosRest::RestToInt(classe + QStringLiteral("InserirItemPedido"),
                                             {AddParamInt(ChaveCadastro()), AddParamInt(produto), AddParamInt(tabela),
                                              AddParamExt(quantidade)});
    if (item != 0) {
        relerPedido();
        pgcItens->setCurrentWidget(tbsProdutos);
        // The list has just been reloaded, so the new row is searched by its key to become the
        // selected one.
        m_itens->Dados()->Locate(campoChave, item);
    }
}

// Same path as for products, with the service's own query and m_servico. As a hit inserts at once,
// the executor has to be chosen before Enter is pressed on the code.
void TfrmTelaVendaSimples::localizarServicoPorCodigo()
{
    const auto achado = MetodoConsulta(QStringLiteral("TBD_Servicos.SQLLocalizaServicoPorCodigo"),
                                       {AddParamStr(QStringLiteral("CODIGO_SERVICO"), edtCodigoServico->text().trimmed())});
    if (achado->CDS()->IsEmpty()) {
        edtDescricaoServico->clear();
        edtQuantidadeServico->setText(QStringLiteral("0"));
        TMensagens::Alertar(QStringLiteral("Serviço não localizado"));
        return;
    }
    edtDescricaoServico->setText(achado->CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->AsString());
    edtQuantidadeServico->setText(QStringLiteral("1"));
    m_servico = achado->CDS()->GetInt(campoChave);
    btnInserirServico->click();
}

// Fills the entry line for a service and leaves the insertion to the button, where quantity and
// executor can still be set.
void TfrmTelaVendaSimples::pesquisarServico()
{
    // Unlike the product search, this forgets the earlier service first, so after a cancelled
    // search there is nothing to insert.
    m_servico = 0;
    // The list of employees is read again on every way out, a cancelled search included.
    const auto reler = qScopeGuard([this] { lerExecutores(); });
    const TMatrizInteiro escolhidos = TPesquisa::PesquisarServico(nullptr);
    if (escolhidos.isEmpty() || escolhidos.constFirst() == 0)
        return;
    const auto servico = MetodoConsulta(QStringLiteral("TBD_Servicos.SQLCodigoDescricaoServico"),
                                        {AddParamInt(QStringLiteral("SERVICO"), escolhidos.constFirst())});
    if (servico->CDS()->IsEmpty())
        return;
    m_servico = servico->CDS()->GetInt(campoChave);
    edtCodigoServico->setText(servico->CDS()->FieldByName(QStringLiteral("TCODIGO_SERVICO"))->AsString());
    edtDescricaoServico->setText(servico->CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->AsString());
    edtQuantidadeServico->setText(QStringLiteral("1"));
}

// Each entry shows the employee's name and carries the key as its data, which inserirServico reads
// through currentData().
void TfrmTelaVendaSimples::lerExecutores()
{
    const auto funcionarios = MetodoConsulta(QStringLiteral("TBD_Servicos.SQLFuncionariosServico"));
    PreencherComboLista(cboExecutor, *funcionarios->CDS(), campoChave, QStringLiteral("TDESCRICAO"));
}

// Inserts the service held in m_servico, with the same order of steps as inserirItem. It also
// requires an executor and sends no price table.
void TfrmTelaVendaSimples::inserirServico()
{
    gravarNovoPedido();
    // An index of -1 means that nothing is chosen and becomes 0, the value refused below. The
    // combo is read after the save, and so holds what is on the screen at that moment.
    const int executor = cboExecutor->currentIndex() < 0 ? 0 : cboExecutor->currentData().toInt();
    const double quantidade = quantidadeDigitada(edtQuantidadeServico);
    const int servico = std::exchange(m_servico, 0);
    if (servico == 0) {
        Foco(edtCodigoServico);
        TMensagens::Abortar(QStringLiteral("Serviço não informado."));
    }
    if (executor == 0) {
        Foco(cboExecutor);
        TMensagens::Abortar(QStringLiteral("Não foi informado o funcionário que executou o serviço."));
    }
    if (quantidade == 0.0) {
        Foco(edtQuantidadeServico);
        TMensagens::Abortar(QStringLiteral("A quantidade não pode ser igual a zero."));
    }
    // The executor is cleared together with the texts, so it must be chosen anew for each service
    // and is not carried over by accident.
    const auto limpar = qScopeGuard([this] {
        for (QLineEdit *e : {edtCodigoServico, edtDescricaoServico, edtQuantidadeServico})
            e->clear();
        cboExecutor->setCurrentIndex(-1);
        Foco(edtCodigoServico);
    });
    const int linha = TMetodosRest::RestToInt(classe + QStringLiteral("InserirServicoPedido"),
                                              {AddParamInt(ChaveCadastro()), AddParamInt(servico),
                                               AddParamInt(executor), AddParamExt(quantidade)});
    if (linha != 0) {
        relerPedido();
        pgcItens->setCurrentWidget(tbsServicos);
        m_servicos->Dados()->Locate(campoChave, linha);
    }
}

// Deletes the selected row of either list after a question. Both branches differ only in texts and
// server method; the row's key comes from the list itself.
void TfrmTelaVendaSimples::excluirLinha(bool servico)
{
    SubListaRegistro *lista = servico ? m_servicos : m_itens;
    if (!lista->TemLinha())
        return;
    // Set before the question, so the order is read again even when the user says no or the server
    // refuses.
    const auto reler = qScopeGuard([this] { relerPedido(); });
    if (!TMensagens::Questionar(servico ? QStringLiteral("Você deseja realmente excluir o serviço do pedido?")
                                        : QStringLiteral("Você deseja realmente excluir o item do pedido?")))
        return;
    if (TMetodosRest::RestToBln(classe + (servico ? QStringLiteral("ExcluirServicoPedido")
                                                  : QStringLiteral("ExcluirItemPedido")),
                                {AddParamInt(lista->Chave())}))
        TMensagens::Avisar(servico ? QStringLiteral("Serviço excluido com sucesso.")
                                   : QStringLiteral("Item excluido com sucesso."));
}

// Opens the discount dialog for the selected row. If the list has no row, the screen is only read
// again, since it may be out of date.
void TfrmTelaVendaSimples::aplicarDescontoLinha(bool servico)
{
    SubListaRegistro *lista = servico ? m_servicos : m_itens;
    if (!lista->TemLinha()) {
        relerPedido();
        return;
    }
    TClientDataSet *linha = lista->Dados();
    // The base is the full price of the row before any discount: 12,50 times 4 gives 50,00. The
    // present percentage is passed along so that the dialog can start from it.
    const double base = linha->FieldByName(QStringLiteral("NVALOR_UNITARIO"))->AsFloat()
                        * linha->FieldByName(QStringLiteral("NQUANTIDADE"))->AsFloat();
    aplicarDesconto(servico ? QStringLiteral("AplicarDescontoServico") : QStringLiteral("AplicarDescontoItem"),
                    lista->Chave(), base, linha->FieldByName(QStringLiteral("NPERC_DESCONTO"))->AsFloat());
}

// Uses NVALOR_VENDA as base, the figure shown as subtotal, rather than the total, from which
// discounts are already taken.
void TfrmTelaVendaSimples::aplicarDescontoPedido()
{
    aplicarDesconto(QStringLiteral("AplicarDescontoPedido"), chavePedido(),
                    dinheiroDe(cdsCadastro, "NVALOR_VENDA").paraDouble(),
                    cdsCadastro->FieldByName(QStringLiteral("NPERC_DESCONTO"))->AsFloat());
}

// Common end of the three discount actions: ask, send, report. The server method decides what the
// key stands for, an item, a service or the order, so method and key must belong together.
void TfrmTelaVendaSimples::aplicarDesconto(const QString &metodo, int chave, double base, double percentualAtual)
{
    // Declared before the dialog and so run after the dialog is destroyed, because locals go in
    // reverse order. It also covers a cancelled dialog.
    const auto reler = qScopeGuard([this] { relerPedido(); });
    TfrmAplicarDesconto dialogo(this, tdescPercentualSobrePreco, base, percentualAtual);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const TTipoDesconto tipo = dialogo.TipoDesconto();
    // The type travels with the number because the number alone is ambiguous: on a base of 200,00,
    // a 10 sent as a percentage means 20,00, while a 10 sent as a value means 10,00.
    const double valor = tipo == tdescPercentualSobrePreco ? dialogo.FPercentualDesconto : dialogo.FValorDesconto;
    if (TMetodosRest::RestToBln(classe + metodo, {AddParamInt(chave), AddParamInt(int(tipo)), AddParamExt(valor)}))
        TMensagens::Avisar(QStringLiteral("Desconto aplicado com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("Desconto não aplicado."));
}

// Hands the order's key, total and date to the finance module, which records the payment. The
// order is read again on every way out, so the new condition appears in the footer through
// aoMudarPedido.
void TfrmTelaVendaSimples::condicaoPagamento()
{
    const auto reler = qScopeGuard([this] { relerPedido(); });
    if (!comPedido() || finalizado())
        return;
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // Here a missing module stops with a message instead of being passed over in silence, as the
    // user would otherwise think that the payment was recorded.
    if (!financeiro || !financeiro->LancarPagamentoEx2)
        TMensagens::Abortar(QStringLiteral("O módulo financeiro não está disponível."));
    // The call takes plain numbers, so the total goes as a double and the date, without its time,
    // as a serial number.
    financeiro->LancarPagamentoEx2(tdPedidoVenda, chavePedido(), dinheiroDe(cdsCadastro, "NVALOR_TOTAL").paraDouble(),
                                   DataParaSerial(cdsCadastro->FieldByName(QStringLiteral("DDHPEDIDO_VENDA"))
                                                      ->AsDateTime()
                                                      .date()));
}

// Sends the order's current total to the payment condition already attached, for when rows or
// discounts changed after it was chosen. The menu offers it only when m_condicaoPagamento is not
// 0.
void TfrmTelaVendaSimples::recalcularParcelas()
{
    MetodoAtualizar(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLRecalcularCondicaoParcelas"),
                    {AddParamInt(QStringLiteral("COND_PAGAMENTO_DOC"), m_condicaoPagamento),
                     AddParamExt(QStringLiteral("VALOR"), dinheiroDe(cdsCadastro, "NVALOR_TOTAL").paraDouble())});
}

// The server does the whole finalisation. The order is read again on success and on failure alike;
// on success that brings in the finalised flag, which locks rows, discounts and payment on this
// screen.
void TfrmTelaVendaSimples::finalizar()
{
    const auto reler = qScopeGuard([this] { relerPedido(); });
    if (!TMetodosRest::RestToBln(classe + QStringLiteral("FinalizarVenda"), {AddParamInt(chavePedido())}))
        TMensagens::Erro(QStringLiteral("Não foi possível finalizar o pedido."));
}

// The server undoes the posting, the stock movement and the status in one
// step: a posting undone apart would be lost when the reversal is refused.
void TfrmTelaVendaSimples::estornar()
{
    if (!TMensagens::Questionar(QStringLiteral("Deseja realmente estornar a finalização do pedido de venda?"),
                                QStringLiteral("Pedido de venda")))
        return;
    // Placed after the question, so answering no leaves the screen as it is, while any answer from
    // the server leads to a reload.
    const auto reler = qScopeGuard([this] { relerPedido(); });
    if (!TMetodosRest::RestToBln(classe + QStringLiteral("EstornarVendaFinalizada"), {AddParamInt(chavePedido())}))
        TMensagens::Erro(QStringLiteral("Não foi possível desfazer a venda."));
}

// Shows the notes of the order in a dialog of their own, bound to the same dataset as the screen.
void TfrmTelaVendaSimples::informacoesAdicionais()
{
    auto *dialogo = new QDialog(this);
    dialogo->setWindowTitle(QStringLiteral("Informações Adicionais"));
    dialogo->resize(520, 320);
    auto *memo = new QPlainTextEdit(dialogo);
    memo->setObjectName(QStringLiteral("mmoObservacoes"));
    auto *ok = new QPushButton(QStringLiteral("&OK"), dialogo);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto *layout = new QVBoxLayout(dialogo);
    layout->addWidget(memo, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The binding writes into cdsCadastro itself, so the text becomes part of the order's record
    // and is stored when that record is posted, not by the OK button. The dialog owns the binding
    // and takes it along when it is destroyed.
    auto *vinculo = new VinculoEditores(cdsCadastro, dialogo);
    vinculo->vincular(memo, QStringLiteral("MOBSERVACOES"));
    // What was typed stays in the order being edited when the dialog closes.
    connect(dialogo, &QDialog::finished, dialogo, [vinculo] { vinculo->escreverAlteracoes(); });
    connect(ok, &QPushButton::clicked, dialogo, &QDialog::accept);
    FundoPreto(dialogo);
}

// Edits the vehicle fields of the order in a dialog. The list of models depends on the brand, so
// the brand must reach the dataset before the models are read.
void TfrmTelaVendaSimples::dadosVeiculo()
{
    auto *dialogo = new QDialog(this);
    dialogo->setWindowTitle(QStringLiteral("Dados do Veículo"));
    auto *formulario = new QFormLayout(dialogo);
    auto *cboMarca = new QComboBox(dialogo);
    cboMarca->setObjectName(QStringLiteral("cboMarca"));
    auto *cboModelo = new QComboBox(dialogo);
    cboModelo->setObjectName(QStringLiteral("cboModelo"));
    auto *edtAno = EdicaoVendas(dialogo, "edtAnoFabricacao");
    auto *edtAnoModelo = EdicaoVendas(dialogo, "edtAnoModelo");
    auto *edtPlaca = EdicaoVendas(dialogo, "edtPlaca");
    FiltroNumeros::instalar(edtAno, FiltroNumeros::Tipo::Inteiro);
    FiltroNumeros::instalar(edtAnoModelo, FiltroNumeros::Tipo::Inteiro);
    // setText puts the cursor at the end, so its position is saved and restored to let the user
    // correct the middle of the text. There is no endless loop, as textEdited reports only typing,
    // not setText.
    connect(edtPlaca, &QLineEdit::textEdited, edtPlaca, [edtPlaca](const QString &texto) {
        const int posicao = edtPlaca->cursorPosition();
        edtPlaca->setText(texto.toUpper());
        edtPlaca->setCursorPosition(posicao);
    });
    // Puts a "+" button beside a combo and returns both: the layout goes into the form, the button
    // gets its action further down.
    const auto comMais = [dialogo](QComboBox *combo, const char *nome) {
        auto *linha = new QHBoxLayout;
        auto *mais = BotaoVendas(dialogo, nome, QStringLiteral("+"));
        mais->setMaximumWidth(32);
        linha->addWidget(combo, 1);
        linha->addWidget(mais);
        return std::pair{linha, mais};
    };
    const auto [linhaMarca, maisMarca] = comMais(cboMarca, "btnNovaMarca");
    const auto [linhaModelo, maisModelo] = comMais(cboModelo, "btnNovoModelo");
    formulario->addRow(QStringLiteral("Marca"), linhaMarca);
    formulario->addRow(QStringLiteral("Modelo"), linhaModelo);
    formulario->addRow(QStringLiteral("Ano de fab."), edtAno);
    formulario->addRow(QStringLiteral("Ano do modelo"), edtAnoModelo);
    formulario->addRow(QStringLiteral("Placa"), edtPlaca);
    auto *ok = new QPushButton(QStringLiteral("&OK"), dialogo);
    ok->setObjectName(QStringLiteral("btnOK"));
    formulario->addRow(ok);

    auto *vinculo = new VinculoEditores(cdsCadastro, dialogo);
    vinculo->vincular(cboMarca, QStringLiteral("NCHMARCA_VEICULO"));
    vinculo->vincular(cboModelo, QStringLiteral("NCHMODELO_VEICULO"));
    vinculo->vincular(edtAno, QStringLiteral("NANO_VEICULO"));
    vinculo->vincular(edtAnoModelo, QStringLiteral("NANO_MODELO_VEICULO"));
    vinculo->vincular(edtPlaca, QStringLiteral("TPLACA_VEICULO"));
    auto *marcas = new ListaConsulta(cboMarca, cdsCadastro, QStringLiteral("NCHMARCA_VEICULO"),
                                     QStringLiteral("TBD_MarcasVeiculos.SQLListaMarcas"));
    auto *modelos = new ListaConsulta(cboModelo, cdsCadastro, QStringLiteral("NCHMODELO_VEICULO"),
                                      QStringLiteral("TBD_ModelosVeiculos.SQLListaModelos"));
    // Both lists become children of the dialog and are destroyed with it.
    marcas->setParent(dialogo);
    modelos->setParent(dialogo);
    // The brands are loaded before the models and before the combo's signal is connected, so
    // filling the list does not set off reads of the models.
    marcas->abrir();
    // The pending choice is written to the dataset first, because the filter is taken from the
    // field and not from the combo. Without that step the models of the previously chosen brand
    // would be listed.
    const auto lerModelos = [this, modelos, vinculo] {
        vinculo->escreverAlteracoes();
        modelos->abrirPara(QStringLiteral("MARCA"), cdsCadastro->FieldByName(QStringLiteral("NCHMARCA_VEICULO"))->Value());
    };
    // Called once by hand for the brand the order already has; later calls come from a change in
    // the combo.
    lerModelos();
    connect(cboMarca, &QComboBox::currentIndexChanged, dialogo, lerModelos);
    // After the registration form closes, the list is read again so that a brand added there can
    // be chosen at once. The button for models works the same way.
    connect(maisMarca, &QPushButton::clicked, dialogo, [this, marcas] {
        executar([marcas] {
            if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroMarcasVeiculos)
                cadastros->CadastroMarcasVeiculos(0, true);
            marcas->reler();
        });
    });
    connect(maisModelo, &QPushButton::clicked, dialogo, [this, modelos] {
        executar([modelos] {
            if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroModelosVeiculos)
                cadastros->CadastroModelosVeiculos(0, true);
            modelos->reler();
        });
    });
    // finished is sent for OK and for closing the window alike, so the last edits are kept in the
    // order's record either way.
    connect(dialogo, &QDialog::finished, dialogo, [vinculo] { vinculo->escreverAlteracoes(); });
    connect(ok, &QPushButton::clicked, dialogo, &QDialog::accept);
    FundoPreto(dialogo);
}

// Gathers what the printing needs. The three datasets are passed as they stand on the screen, so
// what is printed is what was last read; the button is enabled only for a saved order.
void TfrmTelaVendaSimples::imprimir()
{
    ImpressaoVenda::DadosPedido d;
    d.chave = chavePedido();
    d.finalizado = finalizado();
    d.condicaoPagamento = edtCondicaoPagamento->text();
    d.condicaoDocumento = m_condicaoPagamento;
    // The button is hidden when the setting for vehicle data is off, so the print follows the same
    // setting as the screen.
    d.dadosVeiculo = btnVeiculo->isVisible();
    d.pedido = cdsCadastro;
    d.produtos = m_itens->Dados();
    d.servicos = m_servicos->Dados();
    ImpressaoVenda::imprimirPedido(d);
}

// Lets the user take credit from returns, then writes the amount into the order as an ordinary
// change and save. It relies on FundoPreto coming back only when the dialog is closed.
void TfrmTelaVendaSimples::abaterDevolucao()
{
    // Taken once at the start, so the dialog and the later query refer to the same order although
    // it is reread in between.
    const int pedido = chavePedido();
    FundoPreto(new TfrmAbatimentoDevolucao(this, cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->AsInteger(),
                                           tdPedidoVenda, pedido,
                                           cdsCadastro->FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsFloat()));
    relerPedido();
    // Uses the button so that permissions and state count: a disabled one ignores the click. The
    // test after it then stops before any field is written.
    btnAlterar->click();
    if (!editando())
        return;
    // The amount is asked from the database instead of the dialog, so the order holds the sum
    // actually recorded for this document.
    cdsCadastro->FieldByName(QStringLiteral("NVALOR_DEVOLUCAO_ABATIDO"))
        ->SetAsFloat(MetodoToExt(QStringLiteral("TBD_AbatimentoDevolucaoDocumento.SQLValorAbatidoDocumento"),
                                 {AddParamInt(QStringLiteral("TIPO_DOC"), tdPedidoVenda),
                                  AddParamInt(QStringLiteral("DOCUMENTO"), pedido)}));
    // Saving through this method also has the server recompute the totals, so the credit shows in
    // the order's total.
    btnGravarClick();
}

// Invoices the items of the order not yet invoiced. An order can be spread over several invoices,
// so the check counts the items still pending: with 0 left there is only a message, with 2 left
// the sales module is called.
void TfrmTelaVendaSimples::gerarNotaFiscal()
{
    const int pedido = chavePedido();
    if (MetodoToInt(QStringLiteral("TBD_PedidosVenda.SQLQtdItensPendentesNotaFiscal"),
                    {AddParamInt(QStringLiteral("PEDIDO"), pedido)})
        <= 0) {
        TMensagens::Avisar(QStringLiteral("Todos os itens desse pedido já estão inseridos em uma ou mais notas fiscais."));
        return;
    }
    if (TMetodosVendas *vendas = DllVendas(); vendas && vendas->GerarNotaFiscal)
        vendas->GerarNotaFiscal(tdPedidoVenda, pedido);
    relerPedido();
}

// Opens the invoice in the first row of the answer, even when the order has several.
void TfrmTelaVendaSimples::notasFiscais()
{
    const auto notas = MetodoConsulta(QStringLiteral("TBD_PedidosVenda.SQLNotasFiscaisPedido"),
                                      {AddParamInt(QStringLiteral("PEDIDO"), chavePedido())});
    if (notas->CDS()->IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Não foi encontrada nenhuma nota fiscal do pedido."));
        return;
    }
    if (TMetodosFiscal *fiscal = DllFiscal(); fiscal && fiscal->NotaFiscal)
        fiscal->NotaFiscal(notas->CDS()->GetInt(campoChave), false);
}

// Set as the screen's search action in the constructor. A cancelled search returns an empty list
// and leaves the current order in place; otherwise the first key chosen is shown.
void TfrmTelaVendaSimples::localizar()
{
    const TMatrizInteiro escolhidos = TPesquisa::PesquisarPedidosVenda(cdsCadastro);
    if (escolhidos.isEmpty())
        return;
    MostrarRegistro(escolhidos.constFirst());
}

// Entry point for the rest of the program: opens the screen with key 0 and without starting a new
// order.
void PedidoVenda()
{
    AbrirFormulario<TfrmTelaVendaSimples>(0, false);
}
