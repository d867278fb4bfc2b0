/*
 * Runs a stock inventory: a record is started, products are counted against it, and the server is
 * asked to finish it. The record's state governs the rest: ControlarEdicao allows counting only on
 * a saved inventory with no finishing user, and is run again whenever the current record changes.
 * A product reaches the counting line by its code or by a search, is held in m_produto, and is
 * sent by contarProduto, which uses it up. Counting and finishing are calls to the server, after
 * which the lists are read again to show the result.
 */
#include "tfrminventarioestoque.h"
#include "ui_tfrminventarioestoque.h"

#include "estoqueconstantes.h"
#include "formatacaoestoque.h"
#include "selecaoarvores.h"
#include "sublistaregistro.h"
#include "uobjestoque.h"

#include "abrirformulario.h"
#include "constantes.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "filtronumeros.h"
#include "formatosbrasileiros.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjprodutos.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QDateTime>
#include <QEvent>
#include <QPushButton>

namespace {
const QString campoUsuarioInicio = QStringLiteral("NCHUSUARIO_INICIO_INVENTARIO");
const QString campoInicio = QStringLiteral("DDHINICIO_INVENTARIO");
// Also tells the state of an inventory: while this column is null, aberto takes the inventory as
// open.
const QString campoUsuarioTermino = QStringLiteral("NCHUSUARIO_TERMINO_INVENTARIO");
const QString campoTermino = QStringLiteral("DDHTERMINO_INVENTARIO");
} // namespace

TfrmInventarioEstoque::TfrmInventarioEstoque(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmInventarioEstoqueCorpo>())
{
    setWindowTitle(QStringLiteral("Inventário de estoque"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    Vincular(ui->cboEstoque, EstoqueIds::CampoEstoque);
    Vincular(ui->cboUsuarioInicio, campoUsuarioInicio);
    Vincular(ui->edtInicio, campoInicio);
    Vincular(ui->cboUsuarioTermino, campoUsuarioTermino);
    Vincular(ui->edtTermino, campoTermino);
    // The end is the server's, when the inventory is finished.
    ObterCamposSemValidarPreenchimento({ui->cboUsuarioTermino, ui->edtTermino});
    // A negative quantity may be typed; contarProduto turns down only zero.
    FiltroNumeros::instalar(ui->edtQuantidade, FiltroNumeros::Tipo::DecimalComNegativo);
    ui->cboSubestoque->installEventFilter(this);
    DefinirPesquisa([this] { PesquisarPorDescricao(cdsCadastro, QStringLiteral("TBD_Inventarios.SQLPesquisa")); });
    // Enter in the code box counts at once, and Enter is also what barcode readers commonly send
    // after a code.
    connect(ui->edtCodigoProduto, &QLineEdit::returnPressed, this, [this] { executar([this] { codigoDigitado(); }); });
    connect(ui->btnPesquisarProduto, &QPushButton::clicked, this, [this] { executar([this] { pesquisarProduto(); }); });
    connect(ui->btnContarProduto, &QPushButton::clicked, this, [this] { executar([this] { contarProduto(); }); });
    connect(ui->btnFinalizarInventario, &QPushButton::clicked, this,
            [this] { executar([this] { finalizarInventario(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_Inventarios.SQLCadastro"), {}, false, false, cdsCadastro);
    (new ListaConsulta(ui->cboEstoque, cdsCadastro, EstoqueIds::CampoEstoque, EstoqueIds::ListaEstoques))->abrir();
    (new ListaConsulta(ui->cboUsuarioInicio, cdsCadastro, campoUsuarioInicio, EstoqueIds::ListaUsuarios))->abrir();
    (new ListaConsulta(ui->cboUsuarioTermino, cdsCadastro, campoUsuarioTermino, EstoqueIds::ListaUsuarios))->abrir();
    m_contados = new SubListaRegistro(this, QStringLiteral("TBD_ProdutosInventario.SQLProdutosInventario"),
                                      ui->grdProdutosInventario,
                                      {{EstoqueIds::CampoProduto, QStringLiteral("Cód. Produto"), 0},
                                       {Ids::CampoDescricao, QStringLiteral("Descrição do produto"), 260},
                                       {QStringLiteral("NQUANTIDADE_ANTERIOR"), QStringLiteral("Quantidade anterior"), 0},
                                       {QStringLiteral("NQUANTIDADE_CONTADA"), QStringLiteral("Quantidade contada"), 0},
                                       {QStringLiteral("TUNIDADE"), QStringLiteral("Unidade"), 0},
                                       {QStringLiteral("SUBESTOQUE"), QStringLiteral("Subestoque"), 160}});
    // Ties the counted products to the inventory on screen, whose key goes to the query as
    // INVENTARIO.
    m_contados->Seguir(cdsCadastro, QStringLiteral("INVENTARIO"));
    // The formats are applied after each reload, and a column that is not in the result is left
    // out.
    connect(m_contados->Dados(), &TClientDataSet::dadosRecarregados, this, [this] {
        QList<TField *> quantidades;
        for (const char *campo : {"NQUANTIDADE_ANTERIOR", "NQUANTIDADE_CONTADA"}) {
            if (TField *f = m_contados->Dados()->FindField(QLatin1String(campo)))
                quantidades.append(f);
        }
        FormatarNumeros(quantidades, cfReal);
    });
    // Moving from an open inventory to a finished one must lock the counting, and moving back must
    // free it.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { ControlarEdicao(); });
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 260},
                  {campoInicio, QStringLiteral("Inventário iniciou em"), 0},
                  {campoTermino, QStringLiteral("Inventário terminou em"), 0}});
    // The list exists from here on, so this call takes full effect, unlike one made before
    // m_contados was set.
    ControlarEdicao();
}

TfrmInventarioEstoque::~TfrmInventarioEstoque() = default;

bool TfrmInventarioEstoque::aberto() const
{
    // The first two tests guard the third, which needs a current record. An inventory with a start
    // but no finishing user is open; once that user is filled in, it is not.
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->FieldByName(campoUsuarioTermino)->IsNull();
}

int TfrmInventarioEstoque::estoque() const
{
    // Gives 0 when there is no record to read the stock from.
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->FieldByName(EstoqueIds::CampoEstoque)->AsInteger()
                                                            : 0;
}

int TfrmInventarioEstoque::subestoquePadrao() const
{
    // Gives 0 when there is no data module or instance to ask. definirSubestoque then clears the
    // box, and contarProduto refuses the count until a sub-stock is chosen.
    return dm && dm->Instancia() ? dm->Instancia()->Configuracoes().Estoques().AsInteger(EstoqueIds::SubestoquePadrao)
                                 : 0;
}

void TfrmInventarioEstoque::ControlarEdicao()
{
    // m_contados is null until the constructor has made the list. A call that comes before that
    // stops here, and the constructor calls again at its end.
    if (!m_contados)
        return;
    const TDataSetState estado = cdsCadastro->State();
    // Counting needs a key the server can find, so a record still being inserted or edited does
    // not qualify.
    const bool salvo = estado == dsBrowse && ChaveCadastro() != 0;
    // The button is only ever switched off here; when it may be on is left to the base form.
    if (!aberto())
        btnAlterar->setEnabled(false);
    // The stock can be chosen only while the inventory is being created. An edit keeps the saved
    // one, whose sub-stocks the counts refer to.
    ui->cboEstoque->setEnabled(estado == dsInsert);
    // The start is filled in by cdsCadastroAfterInsert and the end comes from the server, so these
    // four are for display only. The casts give the list one common type, as the boxes are of
    // different classes.
    for (QWidget *w : {static_cast<QWidget *>(ui->cboUsuarioInicio), static_cast<QWidget *>(ui->edtInicio),
                       static_cast<QWidget *>(ui->cboUsuarioTermino), static_cast<QWidget *>(ui->edtTermino)})
        w->setEnabled(false);
    const bool contar = salvo && aberto();
    ui->grpContagem->setEnabled(contar);
    ui->btnFinalizarInventario->setEnabled(contar);
    // The box is filled only when it can be used, which spares a query for finished inventories.
    if (contar)
        lerSubestoques();
}

void TfrmInventarioEstoque::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Without a logged-in user's data the column is left as it is. The start time below is this
    // computer's clock.
    if (dm && dm->Instancia() && dm->Instancia()->InformacoesUsuario())
        cdsCadastro->FieldByName(campoUsuarioInicio)->SetAsInteger(dm->Instancia()->InformacoesUsuario()->Codigo());
    cdsCadastro->FieldByName(campoInicio)->SetValue(QDateTime::currentDateTime());
}

// The box offers the sub-stocks of the inventory's stock.
void TfrmInventarioEstoque::lerSubestoques()
{
    // ControlarEdicao comes here often, so the query is repeated only for another stock: moving
    // between two open inventories of stock 3 reads the sub-stocks once. The key starts at -1,
    // which differs from the 0 of a missing record, so the first call does read.
    if (estoque() == m_estoqueDosSubestoques)
        return;
    m_estoqueDosSubestoques = estoque();
    m_subestoques = MetodoConsulta(EstoqueIds::ListaSubestoques,
                                   {AddParamInt(EstoqueIds::ParametroEstoque, m_estoqueDosSubestoques)});
    PreencherComboLista(ui->cboSubestoque, *m_subestoques->CDS(), Wire::CampoChave, EstoqueIds::CampoDescricaoLista);
}

void TfrmInventarioEstoque::definirSubestoque(int chave)
{
    // findData gives -1 for a key the box does not hold, which also clears the choice. A default
    // sub-stock of another stock therefore ends up as none chosen.
    ui->cboSubestoque->setCurrentIndex(chave != 0 ? ui->cboSubestoque->findData(chave) : -1);
}

int TfrmInventarioEstoque::subestoqueEscolhido() const
{
    // An empty choice is reported as 0, the value contarProduto checks for.
    return ui->cboSubestoque->currentIndex() < 0 ? 0 : ui->cboSubestoque->currentData().toInt();
}

bool TfrmInventarioEstoque::eventFilter(QObject *objeto, QEvent *evento)
{
    // Focus opens the picker only when the inventory has a key. No field is passed, because this
    // box belongs to the counting line and is bound to no column of the record.
    if (objeto == ui->cboSubestoque && evento->type() == QEvent::FocusIn && ChaveCadastro() != 0)
        executar([this] { SelecionarSubestoque(ui->cboSubestoque, nullptr, estoque(), true); });
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

// A scanned code: its product is counted once in the default sub-stock.
void TfrmInventarioEstoque::codigoDigitado()
{
    const auto produto = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"),
                                        {AddParamStr(QStringLiteral("CODIGO_BARRAS"), ui->edtCodigoProduto->text().trimmed())});
    if (produto->CDS()->IsEmpty()) {
        // The product of an earlier search is dropped, so that the count button cannot send it
        // under the code now in the box.
        m_produto = 0;
        ui->edtDescricaoProduto->clear();
        ui->edtQuantidade->setText(QStringLiteral("0"));
        TMensagens::Alertar(QStringLiteral("Produto não localizado"));
        return;
    }
    ui->edtDescricaoProduto->setText(produto->CDS()->GetStr(Ids::CampoDescricao));
    // Quantity, sub-stock and product must all be in place before contarProduto, which reads them
    // from the boxes and from m_produto. Three scans of one code send three counts of 1.
    ui->edtQuantidade->setText(QStringLiteral("1"));
    definirSubestoque(subestoquePadrao());
    m_produto = produto->CDS()->GetInt(Wire::CampoChave);
    contarProduto();
}

void TfrmInventarioEstoque::pesquisarProduto()
{
    const TMatrizInteiro escolhidos = TProdutos::PesquisarProdutos(nullptr);
    // Nothing chosen leaves the counting line untouched.
    if (escolhidos.isEmpty())
        return;
    // Only the first product chosen is taken, even if the search returned several.
    const auto produto = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLCodigoDescricaoProduto"),
                                        {AddParamInt(EstoqueIds::ParametroProduto, escolhidos.constFirst())});
    if (produto->CDS()->IsEmpty())
        return;
    ui->edtCodigoProduto->setText(produto->CDS()->GetStr(EstoqueIds::CampoCodigoBarras));
    ui->edtDescricaoProduto->setText(produto->CDS()->GetStr(Ids::CampoDescricao));
    m_produto = produto->CDS()->GetInt(Wire::CampoChave);
    definirSubestoque(subestoquePadrao());
    // Unlike a typed code, a searched product is not counted yet: the user types the quantity and
    // presses the count button.
    Foco(ui->edtQuantidade);
}

void TfrmInventarioEstoque::contarProduto()
{
    bool ok = false;
    // The text is read in the Brazilian format, so "2,5" is 2.5. Text that is not a number becomes
    // 0 and is turned down by the check on zero below.
    double quantidade = FormatosBrasileiros::Locale().toDouble(ui->edtQuantidade->text().trimmed(), &ok);
    if (!ok)
        quantidade = 0;
    const int subestoque = subestoqueEscolhido();
    // Each count needs its product again.
    const int produto = m_produto;
    // Cleared before the checks, so a refused count uses the product up too: after a message about
    // the sub-stock or the quantity, the product has to be entered again.
    m_produto = 0;
    if (produto == 0) {
        // The focus is moved before Abortar, because nothing after that call is meant to run.
        Foco(ui->edtCodigoProduto);
        TMensagens::Abortar(QStringLiteral("Produto não informado."));
    }
    if (subestoque == 0) {
        // Entering the box opens the picker: the message comes first.
        TMensagens::Erro(QStringLiteral("Subestoque não informado."));
        Foco(ui->cboSubestoque);
        // The user has already seen the message, so the exception carries no text and serves only
        // to stop the count.
        throw EAbort(QString());
    }
    if (quantidade == 0) {
        Foco(ui->edtQuantidade);
        TMensagens::Abortar(QStringLiteral("A quantidade não pode ser igual a zero."));
    }
    // The parameters have no names, so their order matters: inventory, product, sub-stock,
    // quantity. The answer is the key of the counted line, or 0, in which case the list is not
    // read again.
    const int contado = TMetodosRest::RestToInt(QStringLiteral("TdmServerInventario/ContarProdutoInventario"),
                                                {AddParamInt(ChaveCadastro()), AddParamInt(produto),
                                                 AddParamInt(subestoque), AddParamExt(quantidade)});
    if (contado != 0) {
        TMensagens::Avisar(QStringLiteral("Produto contado com sucesso."));
        m_contados->Atualizar();
        // The reload comes first, since the line may be new to the list; then the cursor is put on
        // it.
        m_contados->Dados()->Locate(Wire::CampoChave, contado);
    }
    // With the old code selected, the next scan replaces it instead of being added to it.
    ui->edtCodigoProduto->selectAll();
    Foco(ui->edtCodigoProduto);
}

void TfrmInventarioEstoque::finalizarInventario()
{
    if (!TMensagens::Questionar(QStringLiteral("Você deseja realmente fianlizar o inventário?")))
        return;
    // False covers a finish the server did not carry out; the steps below run either way.
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerInventario/FinalizarInventario"), {AddParamInt(ChaveCadastro())}))
        TMensagens::Avisar(QStringLiteral("Inventário finalizado com sucesso."));
    else
        TMensagens::Alertar(QStringLiteral("Operação cancelada."));
    // The record is refreshed first so that the finishing user is there when ControlarEdicao asks
    // aberto, which then locks the counting and the change button.
    Cadastro().Refresh();
    m_contados->Atualizar();
    ControlarEdicao();
}

void InventariarEstoque()
{
    // Opens the form on no given inventory and without starting a new one.
    AbrirFormulario<TfrmInventarioEstoque>(0, false);
}
