/*
 * Drives the stock forms through their own widgets and then reads the records back with separate
 * queries, so a test shows what reached the database and not only what the form displays. One
 * session, opened in initTestCase, serves the whole class. Message boxes gather in it, and taking
 * them with tirarCaixas empties the list. Nothing here removes the records a test makes, so their
 * descriptions have to stay distinct. A modal window holds up the click that opens it, so a
 * VigiaJanelaModal with the window's handling is set up before that click.
 */
#include "apoioestoque.h"
#include "sublistaregistro.h"
#include "tfrmcadastroestoques.h"
#include "tfrmcadastrogruposprodutos.h"
#include "tfrmcadastrossimples.h"
#include "tfrmcadastrosubestoque.h"
#include "tfrmcadastrounidadesmedida.h"
#include "tfrmgradeitemrecebimento.h"
#include "tfrminventarioestoque.h"
#include "tfrmtabelaprecoproduto.h"

#include "principalteste.h"
#include "telacadastro.h"
#include "untmetodosconsulta.h"
#include "vigiajanelamodal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

// The stock's registries offscreen against the stand-in: the flat lists
// saved and found again, the sub-stocks of one stock, the tree of groups, a product's price in a price table, an
// inventory counted and finished, and a received item's grid breakdown.
class TstCadastrosEstoque final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void registroGravadoELocalizado_data();
    void registroGravadoELocalizado();
    void subestoquesAbertosDoEstoque();
    void subestoquesDoEstoque();
    void grupoNaoFicaAbaixoDeSiMesmo();
    void valorManualDoPreco_data();
    void valorManualDoPreco();
    void tipoDeLucroEscondeOValorManual();
    void inventario();
    void gradeDoItemMantemOItem();

private:
    // Shared body of the rows of registroGravadoELocalizado. It is a template because the form's
    // type must be known at compile time, while a row names its form only as text.
    template <typename Formulario>
    void gravarELocalizar();
    // Returns the key of a new price record in m_tabela.
    int novoPreco();

    // Filled by initTestCase and used elsewhere without a null check. That holds because QtTest
    // runs no test function once initTestCase has failed.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Key of the price table that novoPreco puts its records in; 0 until initTestCase inserts it.
    int m_tabela = 0;
    // The product both received items of gradeDoItemMantemOItem point at.
    int m_produto = 0;
};

namespace {

// Runs the named query for one key and returns one field, or an invalid QVariant when no row came
// back. An invalid value reads as null and converts to 0, so a check for null or 0 alone also
// passes for a missing record. Pair it with one that a missing row would fail, as
// subestoquesDoEstoque does with NCHESTOQUE.
QVariant lido(const char *consulta, int chave, const char *campo)
{
    const auto r = MetodoConsulta(QLatin1String(consulta), {AddParamInt(QStringLiteral("CHAVE"), chave)});
    return r->CDS()->IsEmpty() ? QVariant() : r->CDS()->FieldByName(QLatin1String(campo))->Value();
}

// Counts the rows in the model of the named grid. A missing grid or model gives -1 and not 0, so a
// misspelt name can't pass for an empty grid.
int linhas(QWidget *form, const char *grade)
{
    auto *g = form->findChild<QTableView *>(QLatin1String(grade));
    return g && g->model() ? g->model()->rowCount() : -1;
}

} // namespace

// The first check returns on failure, so the two inserts run only in a session that is ready.
void TstCadastrosEstoque::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_tabela = InserirRegistro(QStringLiteral("TBD_TabelasPrecos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Tabela dos registros")}});
    m_produto = ApoioEstoque::NovoProduto(QStringLiteral("Produto dos registros"));
}

// Runs before every test function and data row. Boxes left by an earlier one are dropped, so the
// first tirarCaixas of a test returns its own alone.
void TstCadastrosEstoque::init()
{
    m_sessao->tirarCaixas();
}

void TstCadastrosEstoque::cleanup()
{
    // Errors that the session gathered without the test expecting them fail the test here, even if
    // its own comparisons held. The joined text puts them all in the report.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastrosEstoque::registroGravadoELocalizado_data()
{
    // Picks the form in registroGravadoELocalizado and the additional fields in gravarELocalizar.
    QTest::addColumn<QString>("registro");
    // Used twice: whole as the query that reads the record back, and up to the dot as the table
    // that gets a second record. "TBD_Marcas.SQLCadastro" thus gives the table TBD_Marcas.
    QTest::addColumn<QString>("consulta");
    // The search's column and the text looked for in it.
    QTest::addColumn<QString>("campo");
    // For the units this is the code, as their search goes by Unidade. In the other rows the same
    // text is also typed as the description.
    QTest::addColumn<QString>("filtro");
    QTest::newRow("unidades") << "unidades" << "TBD_UnidadesMedida.SQLCadastro" << "Unidade" << "CXT";
    QTest::newRow("estoques") << "estoques" << "TBD_Estoques.SQLCadastro" << "Descrição" << "Estoque localizado";
    QTest::newRow("marcas") << "marcas" << "TBD_Marcas.SQLCadastro" << "Descrição" << "Marca localizada";
    QTest::newRow("grades") << "grades" << "TBD_GradeProdutos.SQLCadastro" << "Descrição" << "Grade localizada";
}

// A flat registry saves what was typed, and its search finds it again and
// puts the form on it.
void TstCadastrosEstoque::registroGravadoELocalizado()
{
    // A template argument can't be chosen at run time, so the row's text is turned into a type
    // here. The last branch takes whatever is left, so a new row needs a branch of its own before
    // it.
    QFETCH(QString, registro);
    if (registro == u"unidades")
        gravarELocalizar<TfrmCadastroUnidadesMedida>();
    else if (registro == u"estoques")
        gravarELocalizar<TfrmCadastroEstoques>();
    else if (registro == u"marcas")
        gravarELocalizar<TfrmCadastroMarcas>();
    else
        gravarELocalizar<TfrmCadastroGradeProdutos>();
}

// Saves a record through the form, checks it in the database, moves the form to another record and
// lets the search bring it back. It takes no arguments, since QFETCH reads the columns of the row
// being run.
template <typename Formulario>
void TstCadastrosEstoque::gravarELocalizar()
{
    QFETCH(QString, registro);
    QFETCH(QString, consulta);
    QFETCH(QString, campo);
    QFETCH(QString, filtro);
    const bool unidade = registro == u"unidades";
    // In the units row "CXT" goes into the code and the description is "Caixa com tampa"; in the
    // marcas row "Marca localizada" is itself the description.
    const QString descricao = unidade ? QStringLiteral("Caixa com tampa") : filtro;

    TelaCadastro<Formulario> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", descricao);
    if (unidade) {
        t.digitar("edtUnidade", filtro);
        t.digitar("edtCasasDecimais", QStringLiteral("3"));
    }
    if (registro == u"estoques")
        t.escolher("cboTipoEstoque", QStringLiteral("Estoque de propriedade da empresa e em posse de terceiros"));
    t.clicar("btnGravar");
    // An empty list means that saving raised no box. Taking the list empties it, so the same check
    // after the search speaks of the search alone.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Browse state shows that the save ended the edit; a refused one leaves the form in dsEdit, as
    // in grupoNaoFicaAbaixoDeSiMesmo.
    QCOMPARE(t.dados()->State(), dsBrowse);
    const int chave = t.form.ChaveCadastro();
    QVERIFY(chave > 0);
    // Held in a local because constData points into this array, which has to outlive the calls of
    // lido below.
    const QByteArray cadastro = consulta.toLatin1();
    QCOMPARE(lido(cadastro.constData(), chave, "TDESCRICAO").toString(), descricao);
    if (unidade) {
        QCOMPARE(lido(cadastro.constData(), chave, "TUNIDADE").toString(), filtro);
        QCOMPARE(lido(cadastro.constData(), chave, "NQTD_CASAS_DECIMAIS").toInt(), 3);
    }
    if (registro == u"estoques") {
        // A new stock is active.
        QCOMPARE(lido(cadastro.constData(), chave, "LATIVO").toInt(), 1);
        // The text chosen in the combo is stored as a number, and this one has to be 1.
        QCOMPARE(lido(cadastro.constData(), chave, "NTIPO_ESTOQUE").toInt(), 1);
    }

    // Another record first, so that finding it moves the form.
    InserirRegistro(consulta.section(u'.', 0, 0), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Outro registro")}});
    // The insert went past the form, so its dataset has to be read again before Locate can find
    // the new row.
    t.dados()->Refresh();
    QVERIFY(t.dados()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Outro registro")));
    // Has to exist before btnLocalizar is clicked: the click returns only when the search window
    // closes, so the window can be filled in only from this callback.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(campo);
        auto *edtFiltro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
        edtFiltro->setText(filtro);
        // Return runs the search with the filter, so that OK has a found record to take.
        QTest::keyClick(edtFiltro, Qt::Key_Return);
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    t.clicar("btnLocalizar");
    // Tells a search window that did not open from one that found the wrong record.
    QVERIFY(vigia.agiu());
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.form.ChaveCadastro(), chave);
    // The word template is needed because the type of t depends on Formulario; without it the <
    // would be read as a comparison.
    QCOMPARE(t.template controle<QLineEdit>("edtDescricao")->text(), descricao);
}

// The stocks form shows the current stock's sub-stocks in their own form.
void TstCadastrosEstoque::subestoquesAbertosDoEstoque()
{
    using namespace ApoioEstoque;
    const int estoque = NovoEstoque(QStringLiteral("Estoque dos subestoques"));
    NovoSubestoque(QStringLiteral("Prateleira do estoque"), estoque);
    // A sub-stock of another stock, so that a form opened without the filter would show two names
    // and fail the comparison below.
    NovoSubestoque(QStringLiteral("Prateleira de outro"), NovoEstoque(QStringLiteral("Outro estoque")));
    TelaCadastro<TfrmCadastroEstoques> t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), estoque));
    QVERIFY(t.controle("btnSubestoques")->isEnabled());
    QString titulo;
    QStringList vistos;
    {
        // Lives in this block only, so it is gone before the later clicks on the stocks form.
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            titulo = janela->windowTitle();
            // The window is itself a registry form. Its dataset is walked from First to Eof, so
            // the list holds all the rows the form loaded, whichever is current.
            auto *dados = static_cast<TfrmCadastroPadrao *>(janela)->DataSetCadastro();
            for (dados->First(); !dados->Eof(); dados->Next())
                vistos.append(dados->GetStr(QStringLiteral("TDESCRICAO")));
            // Ends the modal window; the click on btnSubestoques does not return before that.
            janela->close();
        });
        t.clicar("btnSubestoques");
        QVERIFY(vigia.agiu());
    }
    QCOMPARE(titulo, QStringLiteral("Subestoques"));
    QCOMPARE(vistos, QStringList{QStringLiteral("Prateleira do estoque")});
    // Not while a stock is being edited.
    t.clicar("btnAlterar");
    QVERIFY(!t.controle("btnSubestoques")->isEnabled());
    t.clicar("btnCancelar");
}

// Opened from a stock, the form browses and makes that stock's sub-stocks;
// one without a parent is saved at the first level.
void TstCadastrosEstoque::subestoquesDoEstoque()
{
    using namespace ApoioEstoque;
    const int nosso = NovoEstoque(QStringLiteral("Estoque nosso"));
    const int alheio = NovoEstoque(QStringLiteral("Estoque alheio"));
    NovoSubestoque(QStringLiteral("Nosso A"), nosso);
    NovoSubestoque(QStringLiteral("Alheio A"), alheio);
    // The stock's key is passed on to the form and limits what it loads: of the two sub-stocks
    // just made, one is there.
    TelaCadastro<TfrmCadastroSubestoque> t(nosso, 0);
    QCOMPARE(t.dados()->RecordCount(), 1);
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Nosso A"));
    // The caller has fixed the stock, so it can't be changed here. The new record below gets it
    // without a choice.
    QVERIFY(!t.controle("cboEstoque")->isEnabled());
    // Only our stock's sub-stocks may be the parent.
    QCOMPARE(t.itens("cboSubestoquePai"), QStringList{QStringLiteral("Nosso A")});

    t.clicar("btnNovo");
    // Already set by the insert, before anything is typed.
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHESTOQUE")), nosso);
    QCOMPARE(t.controle<QComboBox>("cboEstoque")->currentText(), QStringLiteral("Estoque nosso"));
    t.digitar("edtDescricao", QStringLiteral("Nosso B"));
    t.escolher("cboUnidadePadrao", QStringLiteral("UN - Unidade"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->State(), dsBrowse);
    const int chave = t.form.ChaveCadastro();
    QVERIFY(chave > 0);
    QCOMPARE(lido("TBD_Subestoques.SQLCadastro", chave, "NCHESTOQUE").toInt(), nosso);
    // The first level is stored as a null parent and not as key 0.
    QVERIFY(lido("TBD_Subestoques.SQLCadastro", chave, "NCHSUBESTOQUE_PAI").isNull());
    QCOMPARE(lido("TBD_Subestoques.SQLCadastro", chave, "NMETODO_MOVIMENTACAO_PADRAO").toInt(), 0);
    QCOMPARE(lido("TBD_Subestoques.SQLCadastro", chave, "LATIVO").toInt(), 1);
    // One before and one added: the new record belongs to the same filtered set.
    QCOMPARE(t.dados()->RecordCount(), 2);
}

// Tries to close a loop in the tree: filho lies below raiz, and raiz is then put below filho. The
// save must be refused with one box, leave the form in edit and the stored parent null.
void TstCadastrosEstoque::grupoNaoFicaAbaixoDeSiMesmo()
{
    TelaCadastro<TfrmCadastroGruposProdutos> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Grupo raiz do teste"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int raiz = t.form.ChaveCadastro();
    QVERIFY(lido("TBD_GruposProdutos.SQLCadastro", raiz, "NCHGRUPO_PRODUTO_PAI").isNull());
    // With a child in between, the loop has two steps, so a check that only compares a group with
    // its own parent field would not catch it.
    const int filho = InserirRegistro(QStringLiteral("TBD_GruposProdutos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Grupo filho do teste")},
                                                                            {QStringLiteral("NCHGRUPO_PRODUTO_PAI"), raiz}});
    t.dados()->Refresh();
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), raiz));
    t.clicar("btnAlterar");
    // Set on the field and not through a control, so the check on saving is reached whatever
    // parents the form offers.
    t.dados()->FieldByName(QStringLiteral("NCHGRUPO_PRODUTO_PAI"))->SetAsInteger(filho);
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    // A box is kept as its title and its text with a bar between them; comparing the end leaves
    // the title open.
    QVERIFY2(caixas.constFirst().endsWith(QStringLiteral("Um grupo de produtos não pode ficar abaixo de si mesmo.")),
             qPrintable(caixas.constFirst()));
    QCOMPARE(t.dados()->State(), dsEdit);
    t.clicar("btnCancelar");
    QVERIFY(lido("TBD_GruposProdutos.SQLCadastro", raiz, "NCHGRUPO_PRODUTO_PAI").isNull());
}

// The record starts with profit kind 0 and a manual value of 0, so a test of the manual price has
// to switch the kind first. A product made for each call keeps the prices of two tests apart
// within m_tabela.
int TstCadastrosEstoque::novoPreco()
{
    const int produto = ApoioEstoque::NovoProduto(QStringLiteral("Produto do preço"));
    return InserirRegistro(QStringLiteral("TBD_TabelaPrecoProduto"),
                           {{QStringLiteral("NCHTABELA_PRECO"), m_tabela}, {QStringLiteral("NCHPRODUTO"), produto},
                            {QStringLiteral("NTIPO_LUCRO"), 0}, {QStringLiteral("NLUCRO"), 20.0},
                            {QStringLiteral("NTIPO_DESCONTO"), 0}, {QStringLiteral("NDESCONTO"), 0.0},
                            {QStringLiteral("NVALOR_COMPRA"), 10.0}, {QStringLiteral("NVALOR_CUSTO"), 0.0},
                            {QStringLiteral("NVALOR_VENDA_MANUAL"), 0.0}});
}

void TstCadastrosEstoque::valorManualDoPreco_data()
{
    QTest::addColumn<QString>("digitado");
    // Chooses which half of valorManualDoPreco is checked: the saved price or the refusal.
    QTest::addColumn<bool>("aceito");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negativo") << "-5" << false;
    // Typed with a decimal comma, and read back from the database as 12.5.
    QTest::newRow("positivo") << "12,50" << true;
}

// A price typed by hand must be above zero.
void TstCadastrosEstoque::valorManualDoPreco()
{
    QFETCH(QString, digitado);
    QFETCH(bool, aceito);
    const int preco = novoPreco();
    TelaCadastro<TfrmTabelaPrecoProduto> t(preco);
    // Given a key, the form opens already in edit, so btnAlterar is not clicked.
    QCOMPARE(t.dados()->State(), dsEdit);
    // isVisibleTo asks whether the field would show within the form, apart from the state of the
    // form's own window.
    QVERIFY(!t.controle("edtValorVendaManual")->isVisibleTo(&t.form));
    t.controle<QRadioButton>("rgpTipoLucro2")->click();
    QVERIFY(t.controle("edtValorVendaManual")->isVisibleTo(&t.form));
    t.digitar("edtValorVendaManual", digitado);
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    if (aceito) {
        QCOMPARE(caixas, QStringList());
        // A save that goes through also closes the dialog as accepted.
        QCOMPARE(t.form.result(), int(QDialog::Accepted));
        // In the manual kind the total is the typed value itself. The profit of 20 on a purchase
        // value of 10 would have given 12.
        QCOMPARE(lido("TBD_TabelaPrecoProduto.SQLCadastro", preco, "NVALOR_TOTAL").toDouble(), 12.5);
        return;
    }
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.constFirst().endsWith(QStringLiteral("O valor de venda manual deve ser informado")),
             qPrintable(caixas.constFirst()));
    QCOMPARE(t.dados()->State(), dsEdit);
    // Asks the form for its focus widget and not the application, which has one only while a
    // window of it is active.
    QCOMPARE(t.form.focusWidget(), t.controle("edtValorVendaManual"));
    // The kind clicked above stayed in the form; the record still has the 0 that novoPreco gave
    // it.
    QCOMPARE(lido("TBD_TabelaPrecoProduto.SQLCadastro", preco, "NTIPO_LUCRO").toInt(), 0);
    t.clicar("btnCancelar");
}

// Back from the manual kind, the typed value is hidden but kept.
void TstCadastrosEstoque::tipoDeLucroEscondeOValorManual()
{
    const int preco = novoPreco();
    TelaCadastro<TfrmTabelaPrecoProduto> t(preco);
    t.controle<QRadioButton>("rgpTipoLucro2")->click();
    t.digitar("edtValorVendaManual", QStringLiteral("9"));
    t.controle<QRadioButton>("rgpTipoLucro0")->click();
    QVERIFY(!t.controle("edtValorVendaManual")->isVisibleTo(&t.form));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The hidden field is still written, but the total leaves it out: 9 is stored beside a total
    // reckoned from the purchase value.
    QCOMPARE(lido("TBD_TabelaPrecoProduto.SQLCadastro", preco, "NVALOR_VENDA_MANUAL").toDouble(), 9.0);
    // 10 + 20 %.
    QCOMPARE(lido("TBD_TabelaPrecoProduto.SQLCadastro", preco, "NVALOR_TOTAL").toDouble(), 12.0);
}

// Follows one inventory from its creation to its end, and the order matters because counts add up.
// The scan gives 1, the search adds -1.5, and the sum of -0.5 is the balance found after
// finishing.
void TstCadastrosEstoque::inventario()
{
    using namespace ApoioEstoque;
    const int estoque = NovoEstoque(QStringLiteral("Estoque do inventário"));
    const int padrao = NovoSubestoque(QStringLiteral("Entrada do inventário"), estoque);
    // A scan names no sub-stock, so the default has to be configured before the first one.
    GravarConfiguracao(QStringLiteral("Estoques"), QStringLiteral("NCHSUBESTOQUE_PADRAO"), padrao);
    // A new product with a code of its own has no balance yet, so the one read at the end comes
    // from this inventory.
    const int produto = NovoProduto(QStringLiteral("Grampo do inventário"), QStringLiteral("7891000000113"));

    TelaCadastro<TfrmInventarioEstoque> t;
    t.clicar("btnNovo");
    // Choosing the stock and counting exclude each other: the combo is enabled until the record is
    // saved, the counting group from then on.
    QVERIFY(t.controle("cboEstoque")->isEnabled());
    QVERIFY(!t.controle("grpContagem")->isEnabled());
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("DDHINICIO_INVENTARIO"))->IsNull());
    t.digitar("edtDescricao", QStringLiteral("Inventario do teste"));
    t.escolher("cboEstoque", QStringLiteral("Estoque do inventário"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(t.controle("grpContagem")->isEnabled());
    QVERIFY(!t.controle("cboEstoque")->isEnabled());

    // A code nobody has counts nothing.
    t.digitar("edtCodigoProduto", QStringLiteral("0000"));
    // Return ends a scan: the code is looked up on this key, with no button pressed.
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
    QCOMPARE(m_sessao->tirarCaixas().join(u','), QStringLiteral("Atenção | Produto não localizado"));
    QCOMPARE(t.controle<QLineEdit>("edtQuantidade")->text(), QStringLiteral("0"));
    QCOMPARE(linhas(&t.form, "grdProdutosInventario"), 0);

    // A known code counts one unit in the default sub-stock at once.
    t.digitar("edtCodigoProduto", QStringLiteral("7891000000113"));
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
    QCOMPARE(m_sessao->tirarCaixas().join(u','), QStringLiteral("Aviso | Produto contado com sucesso."));
    QCOMPARE(linhas(&t.form, "grdProdutosInventario"), 1);
    // Queries the database anew at every call, so the checks see the stored quantity and not what
    // the grid shows.
    const auto contados = [&] {
        return MetodoConsulta(QStringLiteral("TBD_ProdutosInventario.SQLProdutosInventario"),
                              {AddParamInt(QStringLiteral("INVENTARIO"), t.form.ChaveCadastro())});
    };
    QCOMPARE(contados()->CDS()->GetStr(QStringLiteral("SUBESTOQUE")), QStringLiteral("Entrada do inventário"));
    QCOMPARE(contados()->CDS()->GetExt(QStringLiteral("NQUANTIDADE_CONTADA")), 1.0);
    // The code is selected for the next scan.
    QCOMPARE(t.controle<QLineEdit>("edtCodigoProduto")->selectedText(), QStringLiteral("7891000000113"));

    // A product chosen in the search is counted in the quantity typed: 0 is
    // refused, a negative one goes to the server as it is.
    const auto escolherProduto = [&] {
        // Local to the call, so agiu speaks of this search alone and the second choice gets a
        // fresh watcher.
        const VigiaJanelaModal vigia([](QWidget *janela) {
            janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Descrição"));
            auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
            filtro->setText(QStringLiteral("Grampo do inventário"));
            QTest::keyClick(filtro, Qt::Key_Return);
            janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        t.clicar("btnPesquisarProduto");
        QVERIFY(vigia.agiu());
        QCOMPARE(t.controle<QLineEdit>("edtDescricaoProduto")->text(), QStringLiteral("Grampo do inventário"));
    };
    escolherProduto();
    t.digitar("edtQuantidade", QStringLiteral("0"));
    t.clicar("btnContarProduto");
    QCOMPARE(m_sessao->tirarCaixas().join(u','), QStringLiteral("Ops! | A quantidade não pode ser igual a zero."));
    QCOMPARE(t.form.focusWidget(), t.controle("edtQuantidade"));
    escolherProduto();
    t.digitar("edtQuantidade", QStringLiteral("-1,5"));
    t.clicar("btnContarProduto");
    QCOMPARE(m_sessao->tirarCaixas().join(u','), QStringLiteral("Aviso | Produto contado com sucesso."));
    // The new count is added and does not replace the earlier one: 1 - 1.5 = -0.5.
    QCOMPARE(contados()->CDS()->GetExt(QStringLiteral("NQUANTIDADE_CONTADA")), -0.5);
    // Counting again needs a product again.
    t.clicar("btnContarProduto");
    QCOMPARE(m_sessao->tirarCaixas().join(u','), QStringLiteral("Ops! | Produto não informado."));

    t.clicar("btnFinalizarInventario");
    const QStringList caixas = m_sessao->tirarCaixas();
    // One click raises two boxes: the question, which has to be answered with yes for the test to
    // go on, and then the notice.
    QCOMPARE(caixas.size(), 2);
    QVERIFY(caixas[0].endsWith(QStringLiteral("Você deseja realmente fianlizar o inventário?")));
    QCOMPARE(caixas[1], QStringLiteral("Aviso | Inventário finalizado com sucesso."));
    // Finishing locks the inventory: no more counting, no second finish and no edit.
    QVERIFY(!t.controle("grpContagem")->isEnabled());
    QVERIFY(!t.controle("btnFinalizarInventario")->isEnabled());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.dados()->FieldByName(QStringLiteral("NCHUSUARIO_TERMINO_INVENTARIO"))->IsNull());
    const auto saldo = MetodoConsulta(QStringLiteral("TBD_ProdutosSubestoques.SQLSituacaoProdutoSubestoque"),
                                      {AddParamInt(QStringLiteral("PRODUTO"), produto)});
    // The counted sum has become the product's balance, negative as it is.
    QCOMPARE(saldo->CDS()->GetExt(QStringLiteral("QTD")), -0.5);
}

// Whatever the line's record says, it is saved for the item the dialog
// was opened for.
void TstCadastrosEstoque::gradeDoItemMantemOItem()
{
    const int recebimento = InserirRegistro(QStringLiteral("TBD_RecebimentoProdutos"),
                                            {{QStringLiteral("TDESCRICAO"), QStringLiteral("Recebimento do teste")}});
    // Both items share the receipt and the product, so a grid line saved for the wrong one shows
    // only in its item key.
    const auto item = [&](const char *descricao) {
        return InserirRegistro(QStringLiteral("TBD_ItensRecebimentoProdutos"),
                               {{QStringLiteral("NCHRECEBIMENTO_PRODUTOS"), recebimento},
                                {QStringLiteral("NCHPRODUTO"), m_produto},
                                {QStringLiteral("TDESCRICAO"), QString::fromUtf8(descricao)},
                                {QStringLiteral("NQUANTIDADE"), 10.0}});
    };
    const int nosso = item("Item nosso");
    const int outro = item("Item outro");
    // Has to exist before the line's form fills its combo, or findText gives -1 and no grid is
    // chosen.
    InserirRegistro(QStringLiteral("TBD_GradeProdutos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Tamanho 42")}});

    TfrmGradeItemRecebimento dialogo(nullptr, nosso);
    dialogo.show();
    QCOMPARE(linhas(&dialogo, "grdGrades"), 0);
    QVERIFY(dialogo.findChild<QWidget *>(QStringLiteral("btnAdicionar"))->isEnabled());
    // Without a line there is nothing to change or delete; both buttons depend on the grid having
    // one.
    QVERIFY(!dialogo.findChild<QWidget *>(QStringLiteral("btnAlterar"))->isEnabled());
    QVERIFY(!dialogo.findChild<QWidget *>(QStringLiteral("btnExcluir"))->isEnabled());
    QString titulo;
    {
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            titulo = janela->windowTitle();
            auto *grade = janela->findChild<QComboBox *>(QStringLiteral("cboGrade"));
            grade->setCurrentIndex(grade->findText(QStringLiteral("Tamanho 42")));
            auto *quantidade = janela->findChild<QLineEdit *>(QStringLiteral("edtQuantidade"));
            quantidade->setFocus();
            QTest::keyClicks(quantidade, QStringLiteral("4"));
            // By hand, another item.
            static_cast<TfrmCadastroPadrao *>(janela)->DataSetCadastro()->FieldByName(QStringLiteral("NCHITEM_RECEBIMENTO"))
                ->SetAsInteger(outro);
            janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        });
        dialogo.findChild<QPushButton *>(QStringLiteral("btnAdicionar"))->click();
        QVERIFY(vigia.agiu());
    }
    QCOMPARE(titulo, QStringLiteral("Grade do item"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(linhas(&dialogo, "grdGrades"), 1);
    // The line just added is the only one, so the current key of the dialog's dataset is its key.
    const int linha = dialogo.Linhas()->Chave();
    // The record named outro when btnGravar was clicked, yet nosso is what must be stored.
    QCOMPARE(lido("TBD_GradeItensRecebimento.SQLCadastro", linha, "NCHITEM_RECEBIMENTO").toInt(), nosso);
    QCOMPARE(lido("TBD_GradeItensRecebimento.SQLCadastro", linha, "NQUANTIDADE").toDouble(), 4.0);
    QVERIFY(dialogo.findChild<QWidget *>(QStringLiteral("btnAlterar"))->isEnabled());

    dialogo.findChild<QPushButton *>(QStringLiteral("btnExcluir"))->click();
    // Deleting raises one box; the row count below shows that the line really went.
    QCOMPARE(m_sessao->tirarCaixas().size(), 1);
    QCOMPARE(linhas(&dialogo, "grdGrades"), 0);
    QVERIFY(!dialogo.findChild<QWidget *>(QStringLiteral("btnExcluir"))->isEnabled());
}

// Passes the class as a type and not an object, so making the test object is left to the helper
// and the class has to stay default-constructible.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastrosEstoque>(argc, argv);
}

#include "tst_cadastrosestoque.moc"
