/*
 * Exercises the sales screen from typing to storage: a test types or clicks through Tela, takes
 * the message boxes from m_sessao, and then compares the widgets with rows queried from the
 * server. initTestCase seeds what the tests share, a pen at 12,50, a service at 40,00, a
 * technician and a default substock, and the tests make their own orders. Most start from
 * pedidoComItem, whose barcode entry leaves a saved order with one row. Boxes must be taken before
 * the step under test, or earlier ones would be counted with it. Dialogs are handled by a
 * VigiaJanelaModal created before the click or action that opens them.
 */
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmtelavendasimples.h"
#include "vigiajanelamodal.h"

#include "untmetodosconsulta.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The point of sale offscreen against the stand-in: what each insertion
// refuses, the barcode's one-unit insertion into an order saved first, the
// discount requests, the walk-in customer and the controls of a finalized
// order.
class TstTelaVendaSimples final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // The codigoDeBarras, quantidadeRecusada and descontoEnviado tests run once for each row of
    // the _data function of the same name, with init and cleanup around each run.
    void codigoDeBarras_data();
    void codigoDeBarras();
    void quantidadeRecusada_data();
    void quantidadeRecusada();
    void servicoSemExecutorRecusado();
    void somenteServicosNaoFinaliza();
    void descontoEnviado_data();
    void descontoEnviado();
    void deleteLiberaONome();
    void pedidoFinalizadoBloqueiaEdicao();
    void estornoRecusadoMantemFinalizado();
    void informacoesEVeiculoFicamNoPedido();

private:
    using Tela = TelaCadastro<TfrmTelaVendaSimples>;
    // A new order saved with a product row through the barcode.
    static void pedidoComItem(Tela &t);
    // Reads one field of the stored order, not of the screen's copy; the value is invalid when the
    // order is not found.
    static QVariant doPedido(int pedido, const char *campo);
    // Reads the field from the first row the query returns, so it suits orders with a single row.
    static QVariant daLinha(const char *consulta, int pedido, const char *campo);
    static int linhas(const char *consulta, int pedido);
    // Null when the form has no action of this name, and callers use the result without testing
    // it: a renamed action must be renamed in the tests too.
    static QAction *acao(Tela &t, const char *nome);

    std::unique_ptr<SessaoTeste> m_sessao;
    int m_tecnico = 0;
};

namespace {
// Both queries take the order's key as PEDIDO, which lets daLinha and linhas work with either of
// them.
const char *const consultaItens = "TBD_ItensPedidoVenda.SQLListaItensPedido";
const char *const consultaServicos = "TBD_ServicosPedidoVenda.SQLListaServicosPedido";
const QString codigoCaneta = QStringLiteral("7891000100103");
} // namespace

void TstTelaVendaSimples::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure here returns from initTestCase, and Qt Test then runs none of the tests.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    const int tabela = InserirRegistro(QStringLiteral("TBD_TabelasPrecos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Balcão do PDV")}});
    const int caneta = InserirRegistro(QStringLiteral("TBD_Produtos"),
                                       {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caneta do PDV")},
                                        {QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("PDV-1")},
                                        {QStringLiteral("TCODIGO_BARRAS"), codigoCaneta},
                                        {QStringLiteral("NCHTABELA_PRECO_LOJA"), tabela}});
    // Inserted last of the three because it needs the keys of the table and the product. Its 12.5
    // is the base for the 12,50 total and for both discount rows.
    QVERIFY(InserirRegistro(QStringLiteral("TBD_TabelaPrecoProduto"),
                            {{QStringLiteral("NCHTABELA_PRECO"), tabela}, {QStringLiteral("NCHPRODUTO"), caneta},
                             {QStringLiteral("NTIPO_LUCRO"), 2}, {QStringLiteral("NVALOR_VENDA_MANUAL"), 12.5}}));
    // Tests reach this service by typing INST, and its row has no product, which the finalization
    // test relies on.
    QVERIFY(InserirRegistro(QStringLiteral("TBD_Servicos"),
                            {{QStringLiteral("TDESCRICAO"), QStringLiteral("Instalação do PDV")},
                             {QStringLiteral("TCODIGO_SERVICO"), QStringLiteral("INST")},
                             {QStringLiteral("NVALOR_SERVICO"), 40.0},
                             {QStringLiteral("LATIVO"), 1}}));
    // The tests pick this person in cboExecutor by name, so the text must match the one passed to
    // escolher.
    m_tecnico = NovaPessoa(QStringLiteral("Técnico do PDV"));
    // Stock, substock and setting are created in this order because each stores the key of the one
    // before.
    const int estoque = InserirRegistro(QStringLiteral("TBD_Estoques"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Loja do PDV")}});
    const int subestoque = InserirRegistro(QStringLiteral("TBD_Subestoques"),
                                           {{QStringLiteral("TDESCRICAO"), QStringLiteral("Balcão")},
                                            {QStringLiteral("NCHESTOQUE"), estoque}});
    GravarConfiguracao(QStringLiteral("Estoques"), QStringLiteral("NCHSUBESTOQUE_PADRAO"), subestoque);
}

void TstTelaVendaSimples::init()
{
    // Boxes left by an earlier test or data row must not count in this one.
    m_sessao->tirarCaixas();
    // The reversal asks before it acts; yes is the answer these tests need.
    m_sessao->respostaPerguntas = true;
}

void TstTelaVendaSimples::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

QVariant TstTelaVendaSimples::doPedido(int pedido, const char *campo)
{
    const auto r = MetodoConsulta(QStringLiteral("TBD_PedidosVenda.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), pedido)});
    return r->CDS()->IsEmpty() ? QVariant() : r->CDS()->FieldByName(QLatin1String(campo))->Value();
}

QVariant TstTelaVendaSimples::daLinha(const char *consulta, int pedido, const char *campo)
{
    // The result is kept in r while the row's value is read from it.
    const auto r = MetodoConsulta(QLatin1String(consulta), {AddParamInt(QStringLiteral("PEDIDO"), pedido)});
    return r->CDS()->IsEmpty() ? QVariant() : r->CDS()->FieldByName(QLatin1String(campo))->Value();
}

int TstTelaVendaSimples::linhas(const char *consulta, int pedido)
{
    return MetodoConsulta(QLatin1String(consulta), {AddParamInt(QStringLiteral("PEDIDO"), pedido)})->CDS()->RecordCount();
}

QAction *TstTelaVendaSimples::acao(Tela &t, const char *nome)
{
    // Actions are found on the form and triggered directly, so no context menu has to be opened.
    return t.form.findChild<QAction *>(QLatin1String(nome));
}

// Leaves a saved order with one unit at 12,50. It does not take the message boxes, so callers that
// count them call tirarCaixas first.
void TstTelaVendaSimples::pedidoComItem(Tela &t)
{
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Consumidor do balcao"));
    t.digitar("edtCodigoProduto", codigoCaneta);
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
}

void TstTelaVendaSimples::codigoDeBarras_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("itens");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QStringList>("caixas");
    // After an insertion the quantity field is expected empty, ready for the next product; after
    // an unknown code it shows "0".
    QTest::newRow("conhecido insere um") << codigoCaneta << 1 << QString() << QStringList();
    QTest::newRow("desconhecido") << QStringLiteral("000") << 0 << QStringLiteral("0")
                                  << QStringList{QStringLiteral("Produto não localizado")};
}

// A known code inserts one unit at once into the order, saved first; an
// unknown one warns and leaves the quantity at "0".
void TstTelaVendaSimples::codigoDeBarras()
{
    QFETCH(QString, codigo);
    QFETCH(int, itens);
    QFETCH(QString, quantidade);
    QFETCH(QStringList, caixas);
    Tela t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Cliente do codigo"));
    t.digitar("edtCodigoProduto", codigo);
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
    // Taken once into a variable, because tirarCaixas empties the list and a second call would
    // find nothing.
    const QStringList vistas = m_sessao->tirarCaixas();
    // The sizes are compared first so that vistas.at(i) below stays within range.
    QCOMPARE(vistas.size(), caixas.size());
    for (int i = 0; i < caixas.size(); ++i)
        QVERIFY2(vistas.at(i).endsWith(caixas.at(i)), qPrintable(vistas.at(i)));
    QCOMPARE(t.controle<QLineEdit>("edtQuantidadeProduto")->text(), quantidade);
    // With an unknown code no row went in, so the checks on a saved order below do not apply.
    if (itens == 0)
        return;
    const int pedido = t.form.ChaveCadastro();
    QVERIFY(pedido > 0);
    // Browsing, not inserting: the barcode alone saved the order, without a click on btnGravar.
    QCOMPARE(t.dados()->State(), dsBrowse);
    QCOMPARE(doPedido(pedido, "TDESCRICAO").toString(), QStringLiteral("Cliente do codigo"));
    QCOMPARE(linhas(consultaItens, pedido), itens);
    QCOMPARE(daLinha(consultaItens, pedido, "NQUANTIDADE").toDouble(), 1.0);
    // The grid is checked apart from the database, since a stored row could still be missing from
    // the screen until it is refreshed.
    QCOMPARE(t.controle<QTableView>("grdItens")->model()->rowCount(), 1);
    // One unit at 12,50 gives the total.
    QCOMPARE(t.controle<QLabel>("lblValorTotal")->text(), QStringLiteral("Valor Total R$ 12,50"));
}

void TstTelaVendaSimples::quantidadeRecusada_data()
{
    QTest::addColumn<QString>("quantidade");
    // "0" is a number equal to zero, while an empty text and a lone comma are no numbers at all;
    // all three must end in the same message.
    QTest::newRow("zero") << QStringLiteral("0");
    QTest::newRow("vazia") << QString();
    QTest::newRow("só a vírgula") << QStringLiteral(",");
}

// A quantity of zero, or one that is not a number, inserts nothing.
void TstTelaVendaSimples::quantidadeRecusada()
{
    QFETCH(QString, quantidade);
    Tela t;
    pedidoComItem(t);
    const int pedido = t.form.ChaveCadastro();
    // Drops what the first insertion may have shown, so the single box expected below belongs to
    // the refused one.
    m_sessao->tirarCaixas();
    {
        // The product comes from the search dialog because a barcode would insert it at once, with
        // no chance to type a quantity.
        const VigiaJanelaModal vigia([](QWidget *janela) {
            janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Cód. produto"));
            auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
            filtro->setText(QStringLiteral("PDV-1"));
            QTest::keyClick(filtro, Qt::Key_Return);
            auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"));
            // Waits, with events still processed, until the filtered row has arrived; selectRow(0)
            // needs it to exist.
            QTRY_COMPARE(grade->model()->rowCount(), 1);
            grade->selectRow(0);
            janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        t.clicar("btnPesquisarProduto");
        QVERIFY(vigia.agiu());
    }
    // Choosing a product fills in the description and a quantity of 1 but inserts nothing yet.
    QCOMPARE(t.controle<QLineEdit>("edtDescricaoProduto")->text(), QStringLiteral("Caneta do PDV"));
    QCOMPARE(t.controle<QLineEdit>("edtQuantidadeProduto")->text(), QStringLiteral("1"));
    t.digitar("edtQuantidadeProduto", quantidade);
    t.clicar("btnInserirItem");
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.first().endsWith(QStringLiteral("A quantidade não pode ser igual a zero.")), qPrintable(caixas.first()));
    // The one row is the one from pedidoComItem; an accepted insertion would make it two.
    QCOMPARE(linhas(consultaItens, pedido), 1);
}

void TstTelaVendaSimples::servicoSemExecutorRecusado()
{
    Tela t;
    pedidoComItem(t);
    const int pedido = t.form.ChaveCadastro();
    m_sessao->tirarCaixas();
    // Index 1 is the tab that holds the service fields.
    t.form.findChild<QTabWidget *>(QStringLiteral("pgcItens"))->setCurrentIndex(1);
    // Clears any executor already selected, so the refusal does not depend on what the screen
    // preselects.
    t.controle<QComboBox>("cboExecutor")->setCurrentIndex(-1);
    t.digitar("edtCodigoServico", QStringLiteral("INST"));
    QTest::keyClick(t.controle("edtCodigoServico"), Qt::Key_Return);
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.first().endsWith(QStringLiteral("Não foi informado o funcionário que executou o serviço.")),
             qPrintable(caixas.first()));
    // Asked of the database, because the warning alone would not prove that the row was held back.
    QCOMPARE(linhas(consultaServicos, pedido), 0);

    // With the executor chosen the service goes in.
    t.escolher("cboExecutor", QStringLiteral("Técnico do PDV"));
    // The code is typed again in full, so this second try does not depend on what the refusal left
    // in the field.
    t.digitar("edtCodigoServico", QStringLiteral("INST"));
    QTest::keyClick(t.controle("edtCodigoServico"), Qt::Key_Return);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(linhas(consultaServicos, pedido), 1);
    QCOMPARE(daLinha(consultaServicos, pedido, "EXECUTOR").toString(), QStringLiteral("Técnico do PDV"));
}

// An order of services alone cannot be finalized; a product row allows it.
void TstTelaVendaSimples::somenteServicosNaoFinaliza()
{
    Tela t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("So servicos"));
    t.form.findChild<QTabWidget *>(QStringLiteral("pgcItens"))->setCurrentIndex(1);
    t.escolher("cboExecutor", QStringLiteral("Técnico do PDV"));
    t.digitar("edtCodigoServico", QStringLiteral("INST"));
    QTest::keyClick(t.controle("edtCodigoServico"), Qt::Key_Return);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The first service saves the new order just as a product does, so ChaveCadastro already has
    // its key here.
    QCOMPARE(linhas(consultaServicos, t.form.ChaveCadastro()), 1);
    QVERIFY(!t.controle("btnFinalizar")->isEnabled());
    // The same order gains a pen, and the button changes without the order being reopened.
    t.digitar("edtCodigoProduto", codigoCaneta);
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
    QVERIFY(t.controle("btnFinalizar")->isEnabled());
}

void TstTelaVendaSimples::descontoEnviado_data()
{
    QTest::addColumn<bool>("valor");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<double>("percentual");
    QTest::addColumn<double>("desconto");
    // Each row gives both sides of one discount on 12,50: 10 % of it is 1,25, and 2,50 is 20 % of
    // it.
    QTest::newRow("percentual") << false << QStringLiteral("10") << 10.0 << 1.25;
    QTest::newRow("valor") << true << QStringLiteral("2,50") << 20.0 << 2.5;
}

// The row discount reaches the server as the kind the user typed last with
// its percentage or its value: a value of 2,50 sent as a percentage would
// have left 2,5 %.
void TstTelaVendaSimples::descontoEnviado()
{
    QFETCH(bool, valor);
    QFETCH(QString, digitado);
    QFETCH(double, percentual);
    QFETCH(double, desconto);
    Tela t;
    pedidoComItem(t);
    const int pedido = t.form.ChaveCadastro();
    m_sessao->tirarCaixas();
    // The lambda reads valor and digitado by reference, so the watcher must not outlive this
    // function; as a local it ends with it.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        // Typing in one of the two fields is what decides the kind of discount sent.
        auto *edicao = janela->findChild<QLineEdit *>(valor ? QStringLiteral("edtValorDesconto")
                                                            : QStringLiteral("edtPercentualDesconto"));
        edicao->setFocus();
        edicao->selectAll();
        QTest::keyClicks(edicao, digitado);
        // Return confirms the dialog, which lets trigger() below return.
        QTest::keyClick(edicao, Qt::Key_Return);
    });
    acao(t, "mnuDescontoItem")->trigger();
    QVERIFY(vigia.agiu());
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.first().endsWith(QStringLiteral("Desconto aplicado com sucesso.")), qPrintable(caixas.first()));
    // The user typed one of these two and the other was computed; checking both shows that they
    // agree in the stored row.
    QCOMPARE(daLinha(consultaItens, pedido, "NPERC_DESCONTO").toDouble(), percentual);
    QCOMPARE(daLinha(consultaItens, pedido, "NVALOR_DESCONTO").toDouble(), desconto);
    // The amount is formatted with the Brazilian locale to match the label: 2.5 becomes "2,50".
    QCOMPARE(t.controle<QLabel>("lblDesconto")->text(),
             QStringLiteral("Desconto R$ %1").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(desconto, 'f', 2)));
}

// Delete in the customer code lets a walk-in name be typed: the order keeps
// the name and no customer.
void TstTelaVendaSimples::deleteLiberaONome()
{
    const int cliente = InserirRegistro(QStringLiteral("TBD_CadastroEntidade"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cliente cadastrado")}});
    // The order is stored with its customer beforehand, so the test starts from a link that really
    // has to be removed.
    const int pedido = InserirRegistro(QStringLiteral("TBD_PedidosVenda"),
                                       {{QStringLiteral("NCHCLIENTE"), cliente},
                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Cliente cadastrado")}});
    Tela t;
    // The screen is moved to this order by closing its dataset, setting the key and opening it
    // again; the parameter takes effect when the query runs on Open.
    t.dados()->Close();
    t.dados()->Parametros().ParamByName(QStringLiteral("CHAVE")) = AddParamInt(QStringLiteral("CHAVE"), pedido);
    t.dados()->Open();
    QCOMPARE(t.form.ChaveCadastro(), pedido);
    t.clicar("btnAlterar");
    auto *nome = t.controle<QLineEdit>("edtDescricao");
    // With a registered customer the name cannot be typed over, even while the order is being
    // edited.
    QVERIFY(nome->isReadOnly());
    // The key is sent to the customer code field, so that field gets the focus first.
    t.controle("edtCodCliente")->setFocus();
    QTest::keyClick(t.controle("edtCodCliente"), Qt::Key_Delete);
    QVERIFY(!nome->isReadOnly());
    QCOMPARE(nome->text(), QString());
    t.digitar("edtDescricao", QStringLiteral("Consumidor de passagem"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // doPedido also gives a null value for a missing order, so the name read on the next line is
    // what proves the order is there.
    QVERIFY(doPedido(pedido, "NCHCLIENTE").isNull());
    QCOMPARE(doPedido(pedido, "TDESCRICAO").toString(), QStringLiteral("Consumidor de passagem"));
}

// A finalized order takes no change, no row and no discount; its reversal,
// asked once, opens it again.
void TstTelaVendaSimples::pedidoFinalizadoBloqueiaEdicao()
{
    Tela t;
    pedidoComItem(t);
    const int pedido = t.form.ChaveCadastro();
    m_sessao->tirarCaixas();
    QVERIFY(t.controle("btnFinalizar")->isEnabled());
    t.clicar("btnFinalizar");
    // Finalizing a sale asks nothing, so the list stays empty here.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Read from the stored order, so the disabled buttons below follow a finalization that really
    // took place.
    QVERIFY(doPedido(pedido, "LVENDA_FINALIZADA").toBool());
    for (const char *controle : {"btnAlterar", "btnExcluir", "btnFinalizar", "btnInserirItem", "edtCodigoProduto",
                                 "btnInserirServico", "btnCondicaoPagamento"})
        QVERIFY2(!t.controle(controle)->isEnabled(), controle);
    // The sellers can still be opened after finalization, so this button is left out of the list
    // above.
    QVERIFY(t.controle("btnVendedores")->isEnabled());
    QCOMPARE(t.controle<QPushButton>("btnImprimir")->text(), QStringLiteral("Im&primir Pedido"));
    // The actions are triggered directly, past the disabled buttons: neither may show a box, and
    // the row must still be there.
    acao(t, "mnuDescontoItem")->trigger();
    acao(t, "mnuExcluirItem")->trigger();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(linhas(consultaItens, pedido), 1);

    acao(t, "mnuEstornar")->trigger();
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.first().endsWith(QStringLiteral("Deseja realmente estornar a finalização do pedido de venda?")),
             qPrintable(caixas.first()));
    // The flag is cleared in the stored order, and the two buttons then show that the same open
    // screen followed it.
    QVERIFY(!doPedido(pedido, "LVENDA_FINALIZADA").toBool());
    QVERIFY(t.controle("btnFinalizar")->isEnabled());
    QVERIFY(t.controle("btnAlterar")->isEnabled());
}

// A reversal the server refuses (a receivable of the sale already paid)
// is one call: the order stays finalized, its receivable in place, and the
// screen says so.
void TstTelaVendaSimples::estornoRecusadoMantemFinalizado()
{
    Tela t;
    pedidoComItem(t);
    const int pedido = t.form.ChaveCadastro();
    t.clicar("btnFinalizar");
    QVERIFY(doPedido(pedido, "LVENDA_FINALIZADA").toBool());
    // Inserted after the finalization and tied to the order by NDOCORIGEM. NVALOR and NVALORPAGO
    // are both 12.5, so it is paid in full.
    const int conta = InserirRegistro(QStringLiteral("TBD_ContaReceber"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Venda do PDV")},
                                       {QStringLiteral("NTIPODOCORIGEM"), 12},
                                       {QStringLiteral("NDOCORIGEM"), pedido},
                                       {QStringLiteral("NVALOR"), 12.5},
                                       {QStringLiteral("NVALORPAGO"), 12.5}});
    QVERIFY(conta > 0);
    // Taken after the finalization and the insertion, so the count below covers the reversal
    // alone.
    m_sessao->tirarCaixas();
    acao(t, "mnuEstornar")->trigger();
    const QStringList caixas = m_sessao->tirarCaixas();
    // The first box is the question, answered yes, and the second is the refusal; a third would
    // mean an extra message.
    QCOMPARE(caixas.size(), 2);
    QVERIFY2(caixas.last().endsWith(QStringLiteral("Não foi possível desfazer a venda.")), qPrintable(caixas.last()));
    QVERIFY(doPedido(pedido, "LVENDA_FINALIZADA").toBool());
    const auto lida = MetodoConsulta(QStringLiteral("TBD_ContaReceber.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), conta)});
    // Still one receivable: the refused reversal did not delete it before giving up.
    QCOMPARE(lida->CDS()->RecordCount(), 1);
    // The buttons keep the finalized state, so the screen does not offer changes that the stored
    // order would not match.
    QVERIFY(!t.controle("btnFinalizar")->isEnabled());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
}

// What the remarks and vehicle dialogs take stays in the order being
// edited and is saved with it.
void TstTelaVendaSimples::informacoesEVeiculoFicamNoPedido()
{
    Tela t;
    // The order is new and has no row, so both dialogs work on data that has not been saved yet.
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Cliente com carro"));
    {
        const VigiaJanelaModal vigia([](QWidget *janela) {
            QTest::keyClicks(janela->findChild<QPlainTextEdit *>(QStringLiteral("mmoObservacoes")),
                             QStringLiteral("Entregar no sabado"));
            // Confirming closes the dialog and returns the text to the order; nothing has been
            // saved at this point.
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        t.clicar("btnInformacoes");
        QVERIFY(vigia.agiu());
    }
    // Shown here by the test itself, so the click does not depend on what decides whether the
    // button appears.
    t.controle("btnVeiculo")->setVisible(true);
    {
        const VigiaJanelaModal vigia([](QWidget *janela) {
            auto *placa = janela->findChild<QLineEdit *>(QStringLiteral("edtPlaca"));
            placa->setFocus();
            // Typed in small letters on purpose: the stored plate is expected as "ABC1D23".
            QTest::keyClicks(placa, QStringLiteral("abc1d23"));
            QTest::keyClicks(janela->findChild<QLineEdit *>(QStringLiteral("edtAnoFabricacao")), QStringLiteral("2019"));
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        t.clicar("btnVeiculo");
        QVERIFY(vigia.agiu());
    }
    // One save must carry the name, the remarks and the vehicle together.
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int pedido = t.form.ChaveCadastro();
    QVERIFY(pedido > 0);
    // Read back from the database, because the fields on screen would show the texts even if they
    // had not been saved.
    QCOMPARE(doPedido(pedido, "MOBSERVACOES").toString(), QStringLiteral("Entregar no sabado"));
    QCOMPARE(doPedido(pedido, "TPLACA_VEICULO").toString(), QStringLiteral("ABC1D23"));
    QCOMPARE(doPedido(pedido, "NANO_VEICULO").toInt(), 2019);
}

// Nothing is prepared here: the runner receives the class as a template argument, and the data
// comes from initTestCase.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstTelaVendaSimples>(argc, argv);
}

#include "tst_telavendasimples.moc"
