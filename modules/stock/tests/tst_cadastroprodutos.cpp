/*
 * Exercises the product registry and the label printing through their real windows. initTestCase
 * prepares a price table set as the shop's default, a stock with one shelf and the report module;
 * each test then adds the products it needs. Records are inserted before the form is opened, so
 * that the form finds them when it loads. TelaCadastro wraps the form and gives access to its
 * dataset and controls, while modal windows are handled by watchers created before the click or
 * call that opens them. Each test finally compares the message boxes gathered by the session, or
 * leaves them for init to discard.
 */
#include "apoioestoque.h"
#include "modeloconjuntodados.h"
#include "paineisrecolhiveis.h"
#include "sublistaregistro.h"
#include "tfrmcadastroprodutos.h"
#include "tfrmprodutosetiqueta.h"

#include "pastarelatorios.h"
#include "principalteste.h"
#include "udmrelatorios.h"
#include "telacadastro.h"
#include "untmetodosconsulta.h"
#include "vigiajanelamodal.h"

#include <QComboBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <type_traits>

// The key comes before the flag in the constructor, and this pair of checks fixes that order.
static_assert(std::is_constructible_v<TfrmCadastroProdutos, QWidget *, int, bool>);
// int and bool convert to each other implicitly, so swapped arguments would ordinarily compile:
// (nullptr, false, 5) would turn into key 0 and flag true. The class has to reject that order.
static_assert(!std::is_constructible_v<TfrmCadastroProdutos, QWidget *, bool, int>);

// The product registry offscreen against the stand-in: a new product's
// defaults, the label text, the lists that follow the product on screen,
// the fiscal operations linked and unlinked, and the labels printed from a
// sub-stock.
class TstCadastroProdutos final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void novoProdutoComPadroes();
    void textoDaEtiqueta_data();
    void textoDaEtiqueta();
    void listasSeguemOProduto();
    void vinculaEDesvinculaOperacoesFiscais();
    void etiquetasDoSubestoque();

private:
    // Members are destroyed in reverse order, so the report module goes first, then its folder,
    // and the session last.
    std::unique_ptr<SessaoTeste> m_sessao;
    QTemporaryDir m_relatorios;
    std::unique_ptr<TDMRelatorios> m_modulo;
    int m_tabela = 0;
    int m_loja = 0;
    int m_prateleira = 0;
};

namespace {

// Answers -1 when the grid doesn't exist or has no model yet, which sets "nothing loaded" apart
// from a loaded list with 0 rows.
int linhas(QWidget *form, const char *grade)
{
    auto *g = form->findChild<QTableView *>(QLatin1String(grade));
    return g && g->model() ? g->model()->rowCount() : -1;
}

// What a grid shows of a field in a row.
QString celula(QWidget *form, const char *grade, int linha, const char *campo)
{
    // The column is found by field name, so rearranging the grid's columns doesn't disturb the
    // tests. data() gives the display text, after any formatting, and not the stored value.
    auto *modelo = qobject_cast<ModeloConjuntoDados *>(form->findChild<QTableView *>(QLatin1String(grade))->model());
    return modelo->index(linha, modelo->colunaDoCampo(QLatin1String(campo))).data().toString();
}

} // namespace

// The models are written before the module is created on their folder, and the price table before
// the setting that stores its key.
void TstCadastroProdutos::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
    m_tabela = InserirRegistro(QStringLiteral("TBD_TabelasPrecos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Tabela da loja")}});
    // New products are expected to take this table; novoProdutoComPadroes checks it.
    GravarConfiguracao(QStringLiteral("Vendas"), QStringLiteral("NCHTABELA_PRECO_PADRAO"), m_tabela);
    m_loja = ApoioEstoque::NovoEstoque(QStringLiteral("Loja dos produtos"));
    m_prateleira = ApoioEstoque::NovoSubestoque(QStringLiteral("Prateleira dos produtos"), m_loja);
}

void TstCadastroProdutos::init()
{
    m_sessao->tirarCaixas();
}

void TstCadastroProdutos::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Starts a new product and checks its values before anything is typed, then cancels, so that no
// record is left for the other tests.
void TstCadastroProdutos::novoProdutoComPadroes()
{
    TelaCadastro<TfrmCadastroProdutos> t;
    t.clicar("btnNovo");
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.dados()->GetInt(QStringLiteral("LATIVO")), 1);
    for (const char *campo : {"LFORA_LINHA", "LCONTROLA_GRADE", "LCONTROLA_LOTE", "LCONTROLA_NUMERO_SERIE"})
        QCOMPARE(t.dados()->FieldByName(QLatin1String(campo))->Value(), QVariant(0));
    for (const char *campo : {"NCOMPRIMENTO", "NALTURA", "NLARGURA", "NDIAMETRO", "NPESO"})
        QCOMPARE(t.dados()->GetExt(QLatin1String(campo)), 0.0);
    // The key in the record and the text in the box are both checked: the box could show nothing
    // although the field is right.
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHTABELA_PRECO_LOJA")), m_tabela);
    QCOMPARE(t.controle<QComboBox>("cboTabelaPrecoLoja")->currentText(), QStringLiteral("Tabela da loja"));
    // Rows of the product's own are made once it exists.
    for (const char *botao : {"btnAdicionarAliquota", "btnVincularOperacoesFiscais", "btnImprimirEtiquetas"})
        QVERIFY2(!t.controle(botao)->isEnabled(), botao);
    // isVisibleTo asks whether the panel would show if the form did, so the answer doesn't depend
    // on the form being on screen.
    QVERIFY(!t.controle("ctgGrade")->isVisibleTo(&t.form));
    t.clicar("btnCancelar");
    // Neither starting nor cancelling a new product may raise a message.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstCadastroProdutos::textoDaEtiqueta_data()
{
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("esperada");
    const QString longa = QStringLiteral("Caderno universitario capa dura 200 folhas pautadas");
    // The description has 51 characters, so the label ends in the middle of a word: "Caderno
    // universitario capa dura 200 folh".
    QTest::newRow("em branco: os 40 primeiros") << longa << "" << longa.left(40);
    // Three spaces count as blank, so a test for empty text alone would not be enough.
    QTest::newRow("só espaços: copiada") << "Caneta azul" << "   " << "Caneta azul";
    QTest::newRow("digitada: mantida") << "Caneta azul" << "Caneta" << "Caneta";
}

void TstCadastroProdutos::textoDaEtiqueta()
{
    QFETCH(QString, descricao);
    QFETCH(QString, etiqueta);
    QFETCH(QString, esperada);
    TelaCadastro<TfrmCadastroProdutos> t;
    t.clicar("btnNovo");
    // The label is typed before the description, because leaving the description is what fills a
    // blank label. By then the form must already know whether something was typed.
    t.digitar("edtDescricaoEtiqueta", etiqueta);
    t.digitar("edtDescricao", descricao);
    // Leaving the description.
    t.controle("edtCodigoBarras")->setFocus();
    // Retries for a while, as the change of focus may take effect through the event loop. Trimming
    // both sides of the check's input keeps padding out of the comparison.
    QTRY_COMPARE(t.dados()->GetStr(QStringLiteral("TDESCRICAO_ETIQUETA")).trimmed(), esperada);
    QCOMPARE(t.controle<QLineEdit>("edtDescricaoEtiqueta")->text().trimmed(), esperada);
    t.clicar("btnCancelar");
}

// Gives one product a row in four lists and another product none, then moves the registry between
// the two. The lists have to fill, empty and fill again along with the product.
void TstCadastroProdutos::listasSeguemOProduto()
{
    using namespace ApoioEstoque;
    // The grade flag is what makes the ctgGrade panel appear further down; semNada lacks it.
    const int comTudo = NovoProduto(QStringLiteral("Produto com tudo"), {}, {{QStringLiteral("LCONTROLA_GRADE"), 1}});
    const int semNada = NovoProduto(QStringLiteral("Produto sem nada"));
    DefinirSaldo(comTudo, m_loja, m_prateleira, 12);
    // The expected total comes from these values: 10.00 plus 50 % profit is 15.00, and 10 % off
    // that leaves 13.50.
    InserirRegistro(QStringLiteral("TBD_TabelaPrecoProduto"),
                    {{QStringLiteral("NCHTABELA_PRECO"), m_tabela}, {QStringLiteral("NCHPRODUTO"), comTudo},
                     {QStringLiteral("NTIPO_LUCRO"), 0}, {QStringLiteral("NLUCRO"), 50.0},
                     {QStringLiteral("NTIPO_DESCONTO"), 0}, {QStringLiteral("NDESCONTO"), 10.0},
                     {QStringLiteral("NVALOR_COMPRA"), 10.0}});
    // The rate below needs an existing state, and which one doesn't matter.
    const int estado = MetodoToInt(QStringLiteral("TBD_Estados.SQLCadastro"));
    InserirRegistro(QStringLiteral("TBD_AliquotasEstaduaisProdutos"),
                    {{QStringLiteral("NCHPRODUTO"), comTudo}, {QStringLiteral("NCHESTADO"), estado},
                     {QStringLiteral("NDETERMINACAO_BASE_ICMS"), 3}, {QStringLiteral("NDETERMINACAO_BASE_ICMS_ST"), 5},
                     {QStringLiteral("NALIQUOTA_ICMS"), 18.0}});
    const int grade = InserirRegistro(QStringLiteral("TBD_GradeProdutos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("GG")}});
    InserirRegistro(QStringLiteral("TBD_VinculoGradeProduto"), {{QStringLiteral("NCHPRODUTO"), comTudo},
                                                               {QStringLiteral("NCHGRADE_PRODUTOS"), grade},
                                                               {QStringLiteral("NQUANTIDADE"), 4.0}});

    TelaCadastro<TfrmCadastroProdutos> t;
    // Moving the registry's own dataset is the trigger; no list is refreshed by hand.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), comTudo));
    QCOMPARE(linhas(&t.form, "grdEstoque"), 1);
    QCOMPARE(celula(&t.form, "grdEstoque", 0, "TDESCRICAO"), QStringLiteral("Prateleira dos produtos"));
    QCOMPARE(linhas(&t.form, "grdPrecos"), 1);
    // Looks for the amount inside the text, so that a currency sign or spacing around it makes no
    // difference. The comma is the decimal separator shown.
    QVERIFY2(celula(&t.form, "grdPrecos", 0, "VALOR_TOTAL").contains(QStringLiteral("13,50")), qPrintable(celula(&t.form, "grdPrecos", 0, "VALOR_TOTAL")));
    QCOMPARE(linhas(&t.form, "grdAliquotas"), 1);
    // The rates' ways of finding the bases by name.
    QCOMPARE(celula(&t.form, "grdAliquotas", 0, "CLC_DETERMINACAO_BASE_ICMS"), QStringLiteral("3 - valor da operação"));
    QCOMPARE(celula(&t.form, "grdAliquotas", 0, "CLC_DETERMINACAO_BASE_ICMS_ST"), QStringLiteral("5 - Pauta (valor)"));
    QCOMPARE(linhas(&t.form, "grdGrade"), 1);
    QVERIFY(t.controle("ctgGrade")->isVisibleTo(&t.form));

    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), semNada));
    // Accepts 0 as well as the -1 of linhas, since a list without rows may also have no model.
    for (const char *lista : {"grdEstoque", "grdPrecos", "grdAliquotas", "grdGrade", "grdOperacoesFiscais"})
        QVERIFY2(linhas(&t.form, lista) <= 0, lista);
    QVERIFY(!t.controle("ctgGrade")->isVisibleTo(&t.form));
    // Without a price row there is nothing to change, so the button has to be off.
    QVERIFY(!t.controle("btnAlterarPreco")->isEnabled());

    // Back again: its rows are read again.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), comTudo));
    QCOMPARE(linhas(&t.form, "grdEstoque"), 1);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Links every operation the search offers, checks that a second search offers none, then unlinks
// one. The counts are compared with each other and not with fixed numbers, because the database
// may hold operations besides the two added here.
void TstCadastroProdutos::vinculaEDesvinculaOperacoesFiscais()
{
    const int produto = ApoioEstoque::NovoProduto(QStringLiteral("Produto das operações"));
    for (int origem : {0, 1})
        InserirRegistro(QStringLiteral("TBD_OperacoesFiscais"), {{QStringLiteral("NORIGEM_MERCADORIA"), origem}});
    // Opened with a product's key, the registry goes straight into editing, which is what makes
    // linking available.
    TelaCadastro<TfrmCadastroProdutos> t(produto, false);
    QCOMPARE(t.dados()->State(), dsEdit);
    QVERIFY(t.controle("btnVincularOperacoesFiscais")->isEnabled());
    // With no operation linked there is no row to unlink.
    QVERIFY(!t.controle("btnDesvincularOperacaoFiscal")->isEnabled());
    int oferecidas = 0;
    {
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Código"));
            auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
            // Return with an empty filter runs the search without narrowing it, so all the
            // operations still unlinked are listed.
            filtro->clear();
            QTest::keyClick(filtro, Qt::Key_Return);
            auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"));
            oferecidas = grade->model()->rowCount();
            // The rows are counted before OK closes the window, and selecting all of them links
            // them in one go.
            grade->selectAll();
            janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        t.clicar("btnVincularOperacoesFiscais");
        // Without this check, a window that never opened would show up merely as a wrong count
        // further on.
        QVERIFY(vigia.agiu());
    }
    QVERIFY(oferecidas >= 2);
    QCOMPARE(linhas(&t.form, "grdOperacoesFiscais"), oferecidas);
    QVERIFY(t.controle("btnDesvincularOperacaoFiscal")->isEnabled());

    // Every operation is linked now: the search offers none.
    {
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
            QTest::keyClick(filtro, Qt::Key_Return);
            oferecidas = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"))->model()->rowCount();
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        });
        t.clicar("btnVincularOperacoesFiscais");
    }
    // The variable still held at least 2 from the first search, so 0 also proves that the second
    // window was handled.
    QCOMPARE(oferecidas, 0);
    const int vinculadas = linhas(&t.form, "grdOperacoesFiscais");

    // The session answers the confirmation box, so the click returns with the row already gone;
    // the question's text is checked below.
    t.clicar("btnDesvincularOperacaoFiscal");
    // Exactly one row goes, although all the operations were selected when they were linked.
    QCOMPARE(linhas(&t.form, "grdOperacoesFiscais"), vinculadas - 1);
    // The operations themselves stay.
    QVERIFY(MetodoToInt(QStringLiteral("TBD_OperacoesFiscais.SQLCadastro")) > 0);
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY(caixas.constFirst().contains(QStringLiteral("Você deseja desvincular a operação fiscal selecionada do produto?")));
    t.clicar("btnCancelar");
}

// Three products of a shelf: 2 labels of the first, none of the second
// (its quantity typed as 0), 1 of the third for half a unit; every label
// carries the digits of its code.
void TstCadastroProdutos::etiquetasDoSubestoque()
{
    using namespace ApoioEstoque;
    const int estoque = NovoEstoque(QStringLiteral("Estoque das etiquetas"));
    const int gondola = NovoSubestoque(QStringLiteral("Gôndola"), estoque);
    // The code is stored with punctuation; its digits alone make 7891000000014, the text expected
    // in the printed bars. The label text is shorter than the description, which shows later which
    // of the two is listed.
    const int caneta = NovoProduto(QStringLiteral("Caneta das etiquetas"), QStringLiteral("789-1000.00001-4"),
                                   {{QStringLiteral("TDESCRICAO_ETIQUETA"), QStringLiteral("Caneta")}});
    const int semCodigo = NovoProduto(QStringLiteral("Borracha sem código"));
    const int lapis = NovoProduto(QStringLiteral("Lápis das etiquetas"), QStringLiteral("7891000000021"));
    // The balances become the quantities first offered in the list: 2, 5 and 0.5.
    DefinirSaldo(caneta, estoque, gondola, 2);
    DefinirSaldo(semCodigo, estoque, gondola, 5);
    DefinirSaldo(lapis, estoque, gondola, 0.5);

    QStringList listadas;
    // Created before the printing call, which blocks on these three windows in turn: the sub-stock
    // picker, the list of products and the preview.
    const SequenciaJanelas janelas({
        [](QWidget *subestoque) { subestoque->findChild<QPushButton *>(QStringLiteral("btnOK"))->click(); },
        [&](QWidget *lista) {
            auto *grade = lista->findChild<QTableWidget *>(QStringLiteral("grdProdutos"));
            for (int i = 0; i < grade->rowCount(); ++i) {
                // The name and quantity are noted before the quantity is changed, so listadas
                // holds what the window offered and not what the test typed.
                listadas.append(grade->item(i, 1)->text() + u'=' + grade->item(i, 2)->text());
                if (grade->item(i, 1)->text().startsWith(QStringLiteral("Borracha")))
                    grade->item(i, 2)->setText(QStringLiteral("0"));
            }
            lista->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        },
        [](QWidget *previa) { previa->close(); },
    });
    // Returns once the preview is closed, with the report that was prepared; it is empty when no
    // report came about.
    const std::optional<RelatorioPreparado> relatorio = ImprimirEtiquetasProdutos(nullptr, gondola, m_tabela);
    // The third title is compared with itself, so any text passes there, but the list must still
    // have three entries: with fewer, value(2) adds an empty one and the sizes differ.
    QCOMPARE(janelas.titulos(), (QStringList{"Subestoque", "Impressão de etiquetas", janelas.titulos().value(2)}));
    // The label texts, a blank one from the description; the stock as the
    // quantity first.
    QCOMPARE(listadas, (QStringList{"Borracha sem código=5", "Caneta=2", "Lápis das etiquetas=0,5"}));
    QVERIFY(relatorio.has_value());
    QStringList codigos;
    // Gathers the codes in printing order from every page, passing over the texts and other items
    // of each label.
    for (const PaginaPreparada &pagina : relatorio->paginas) {
        for (const ItemPagina &item : pagina.itens) {
            if (item.tipo == TipoItem::CodigoBarras)
                codigos.append(item.dadosCodigo);
        }
    }
    // Two labels for Caneta and one for Lápis, whose 0.5 counts as a whole label. Borracha, set to
    // 0, leaves none.
    QCOMPARE(codigos, (QStringList{"7891000000014", "7891000000014", "7891000000021"}));
    // The server keeps what was printed of each product.
    const auto impressas = MetodoConsulta(QStringLiteral("TBD_EtiquetasImpressas.SQLCadastro"));
    // Quantities are added up per product, so the check holds whether the server keeps one row per
    // product or one per label.
    QMap<int, int> porProduto;
    for (impressas->CDS()->First(); !impressas->CDS()->Eof(); impressas->CDS()->Next())
        porProduto[impressas->CDS()->GetInt(QStringLiteral("NCHPRODUTO"))] += impressas->CDS()->GetInt(QStringLiteral("NQUANTIDADE"));
    QCOMPARE(porProduto.value(caneta), 2);
    QCOMPARE(porProduto.value(lapis), 1);
    // A product with no labels must have no row at all, which a value of 0 alone would not show.
    QVERIFY(!porProduto.contains(semCodigo));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastroProdutos>(argc, argv);
}

#include "tst_cadastroprodutos.moc"
