/*
 * Drives the goods receipt screen and its item dialog through their widgets and checks the result
 * in the dataset, in message boxes and in records read back from the server. One session and a few
 * base records, made in initTestCase, serve the whole run; init and cleanup reset and check the
 * session around each test. The tests that need a receipt insert their own or import one, so they
 * do not depend on each other's receipts. Message boxes are collected by the session, and taking
 * them with tirarCaixas both reads and empties the list.
 */
#include "dialogoarquivo.h"
#include "entradasregistro.h"
#include "menuteste.h"
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmitemrecebimentoprodutos.h"
#include "tfrmrecebimentoprodutos.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"
#include "vigiajanelamodal.h"

#include <QFileDialog>
#include <QLabel>
#include <QTableView>
#include <QTest>

// The goods receipt offscreen against the stand-in: the library's entries,
// the item's totals and refusals, finalizing once and the receipt the XML
// import creates.
class TstRecebimentoProdutos final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests; init and cleanup run around each test function,
    // and around each row of one that has data.
    void initTestCase();
    void init();
    void cleanup();
    void entradasDaBiblioteca();
    // Qt Test pairs a function ending in _data with the test of the same name, so renaming one
    // means renaming both.
    void totaisDoItem_data();
    void totaisDoItem();
    void itemRecusado_data();
    void itemRecusado();
    void finalizarUmaVez();
    void importarXMLSelecionaRecebimento();

private:
    using Tela = TelaCadastro<TFrmRecebimentoProdutos>;
    static int novoRecebimento();
    static int novoItem(int recebimento, double unitario, double quantidade);
    // Reads one column of the receipt afresh from the server, so a check does not rely on what the
    // open screen holds.
    static QVariant doRecebimento(int recebimento, const char *campo);

    // Shared by the tests; created in initTestCase, since the records inserted there need it.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Keys of the base records that the tests compare against; 0 until initTestCase has filled
    // them.
    int m_fornecedor = 0;
    int m_caderno = 0;
};

namespace {
// Stored as the notebook's barcode and later typed into the dialog's code field, so both sides
// must use the same text.
const QString codigoCaderno = QStringLiteral("7891000100103");
}

// Inserts the supplier, the products and the stock place that the tests count on. A session that
// is not ready stops here with its own error text, before any insert is tried.
void TstRecebimentoProdutos::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The XML import test expects the imported receipt to point at this supplier, so the
    // registration number given here belongs with the data in that file.
    m_fornecedor = NovaPessoa(QStringLiteral("Distribuidora Fictícia"), 1,
                              {{QStringLiteral("TCPF_CNPJ"), QStringLiteral("45.723.174/0001-10")}});
    const int unidade = InserirRegistro(QStringLiteral("TBD_UnidadesMedida"),
                                        {{QStringLiteral("TDESCRICAO"), QStringLiteral("Unidade")},
                                         {QStringLiteral("TUNIDADE"), QStringLiteral("UN")}});
    // The notebook has a barcode and a unit, so finding it by code fills both the product and the
    // unit of an item.
    m_caderno = InserirRegistro(QStringLiteral("TBD_Produtos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caderno")},
                                                                 {QStringLiteral("TCODIGO_BARRAS"), codigoCaderno},
                                                                 {QStringLiteral("NCHUNIDADE_MEDIDA"), unidade}});
    // This product has a supplier and a supplier-style code but no barcode, and its key is not
    // kept because no test here refers to it.
    InserirRegistro(QStringLiteral("TBD_Produtos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caneta azul")},
                                                     {QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("FORN-22")},
                                                     {QStringLiteral("NCHFORNECEDOR"), m_fornecedor}});
    const int estoque = InserirRegistro(QStringLiteral("TBD_Estoques"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Depósito")}});
    const int subestoque = InserirRegistro(QStringLiteral("TBD_Subestoques"),
                                           {{QStringLiteral("TDESCRICAO"), QStringLiteral("Prateleira")},
                                            {QStringLiteral("NCHESTOQUE"), estoque}});
    // The item dialog reads this setting before each post and writes the place into the item when
    // it is above 0. The place must be inserted first, as the setting holds its key.
    GravarConfiguracao(QStringLiteral("Estoques"), QStringLiteral("NCHSUBESTOQUE_PADRAO"), subestoque);
}

void TstRecebimentoProdutos::init()
{
    // Boxes left by an earlier test would upset the exact counts that the tests make.
    m_sessao->tirarCaixas();
    // Set again each time, so a test that changed the answer to questions would not affect the
    // next one.
    m_sessao->respostaPerguntas = true;
}

// An error that no test expected fails the test during which it was gathered, with the messages
// joined one to a line.
void TstRecebimentoProdutos::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    m_sessao->errosInesperados.clear();
}

// Holds only a description: no supplier, no items and no totals. Returns the key of the new
// receipt.
int TstRecebimentoProdutos::novoRecebimento()
{
    return InserirRegistro(QStringLiteral("TBD_RecebimentoProdutos"),
                           {{QStringLiteral("TDESCRICAO"), QStringLiteral("Distribuidora Fictícia")}});
}

// Goes straight to the table, past the dialog and its calculations, so no total is written here; a
// test that needs totals has to ask the server to recalculate them.
int TstRecebimentoProdutos::novoItem(int recebimento, double unitario, double quantidade)
{
    return InserirRegistro(QStringLiteral("TBD_ItensRecebimentoProdutos"),
                           {{QStringLiteral("NCHRECEBIMENTO_PRODUTOS"), recebimento},
                            {QStringLiteral("TDESCRICAO"), QStringLiteral("Caderno")},
                            {QStringLiteral("NVALOR_UNITARIO"), unitario},
                            {QStringLiteral("NQUANTIDADE"), quantidade}});
}

QVariant TstRecebimentoProdutos::doRecebimento(int recebimento, const char *campo)
{
    const auto r = MetodoConsulta(QStringLiteral("TBD_RecebimentoProdutos.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("CHAVE"), recebimento)});
    // No row gives an invalid QVariant, which turns into false or 0, so the callers' checks fail
    // instead of reading a field of an empty dataset.
    return r->CDS()->IsEmpty() ? QVariant() : r->CDS()->FieldByName(QLatin1String(campo))->Value();
}

void TstRecebimentoProdutos::entradasDaBiblioteca()
{
    // Compares the entries the purchases library fills in with the expected list, then opens the
    // screen through the menu and checks its title. The last check makes sure that opening it
    // raised no box.
    QCOMPARE(EntradasPreenchidas(DllCompras()), TodasAsEntradas(2));
    QCOMPARE(TituloAbertoPeloMenu(QStringLiteral("Compras | Recebimento de produtos")),
             QStringLiteral("Recebimento de produtos"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Column names and types must match the QFETCH lines of totaisDoItem, which looks them up by name
// at run time.
void TstRecebimentoProdutos::totaisDoItem_data()
{
    QTest::addColumn<QString>("unitario");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<QString>("total");
    QTest::addColumn<double>("percentual");
    // The gross is 30.00; less 3.00 it leaves 27.00, and 3.00 of 30.00 is 10 percent.
    QTest::newRow("10 x 3 com 3,00") << QStringLiteral("10") << QStringLiteral("3") << QStringLiteral("3")
                                     << QStringLiteral("R$ 27,00") << 10.0;
    // A gross of zero must give 0 percent, not a division by zero.
    QTest::newRow("bruto zero") << QStringLiteral("0") << QStringLiteral("3") << QStringLiteral("0")
                                << QStringLiteral("R$ 0,00") << 0.0;
}

// What the item dialog shows as the values are typed.
void TstRecebimentoProdutos::totaisDoItem()
{
    QFETCH(QString, unitario);
    QFETCH(QString, quantidade);
    QFETCH(QString, desconto);
    QFETCH(QString, total);
    QFETCH(double, percentual);
    // Item key 0 opens the dialog on a new item, which the state check below confirms.
    TelaCadastro<TfrmItemRecebimentoProdutos> t(novoRecebimento(), 0);
    QCOMPARE(t.dados()->State(), dsInsert);
    t.digitar("edtValorUnitario", unitario);
    t.digitar("edtQuantidade", quantidade);
    t.digitar("edtDesconto", desconto);
    // The dialog calculates on editingFinished, which a line edit emits on losing focus; without
    // this the last value typed might not be counted yet.
    t.controle<QLineEdit>("edtDesconto")->clearFocus();
    // Retries for a while instead of comparing once, so a focus change handled by the event loop
    // still counts.
    QTRY_COMPARE(t.dados()->FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsDinheiro().formatado(), total);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NPERC_DESCONTO"))->AsFloat(), percentual);
    // Gives up the new item, so the dialog does not close with an insert pending.
    t.clicar("btnCancelar");
}

void TstRecebimentoProdutos::itemRecusado_data()
{
    QTest::addColumn<QString>("unitario");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("mensagem");
    // Each row breaks one rule only. The price is checked before the quantity, so the second row
    // needs a valid price to reach the quantity message.
    QTest::newRow("valor zero") << QStringLiteral("0") << QStringLiteral("2")
                                << QStringLiteral("O valor unitário não pode ser menor ou igual a zero.");
    QTest::newRow("quantidade zero") << QStringLiteral("5") << QStringLiteral("0")
                                     << QStringLiteral("A quantidade não pode ser menor ou igual a zero.");
}

// A refused item says why and keeps what was typed; the barcode found the
// product first.
void TstRecebimentoProdutos::itemRecusado()
{
    QFETCH(QString, unitario);
    QFETCH(QString, quantidade);
    QFETCH(QString, mensagem);
    const int recebimento = novoRecebimento();
    TelaCadastro<TfrmItemRecebimentoProdutos> t(recebimento, 0);
    t.digitar("edtCodigoProduto", codigoCaderno);
    // The dialog's event filter takes this key for the lookup; had it gone on to save, the item
    // would have been refused before a product was found.
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NCHPRODUTO"))->AsInteger(), m_caderno);
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Caderno"));
    // Typed after the lookup, because choosing a product sets an empty quantity to 1.
    t.digitar("edtValorUnitario", unitario);
    t.digitar("edtQuantidade", quantidade);
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    // Exactly one box: the first broken rule stops the post, so a second message would mean the
    // checks had gone on.
    QCOMPARE(caixas.size(), 1);
    // Only the end is compared, which leaves room for whatever the box puts before the message.
    QVERIFY2(caixas.constFirst().endsWith(mensagem), qPrintable(caixas.constFirst()));
    // The refused post must leave the insert open with the typed quantity and the found product in
    // place, so that the user can correct it.
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NQUANTIDADE"))->AsFloat(), quantidade.toDouble());
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NCHPRODUTO"))->AsInteger(), m_caderno);
    // The same dialog is corrected and saved, which shows that the refusal left it usable: 5 times
    // 2 gives the 10.00 read back from the server below.
    t.digitar("edtValorUnitario", QStringLiteral("5"));
    t.digitar("edtQuantidade", QStringLiteral("2"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_ItensRecebimentoProdutos.SQLListaItensRecebimento"),
                            {AddParamInt(QStringLiteral("RECEBIMENTO"), recebimento)})
                 ->CDS()
                 ->FieldByName(QStringLiteral("NVALOR_TOTAL"))
                 ->AsDinheiro()
                 .formatado(),
             QStringLiteral("R$ 10,00"));
}

// Finalized once: the payables posted, the receipt locked, and the button
// off so that it cannot be finalized again.
void TstRecebimentoProdutos::finalizarUmaVez()
{
    // The records are prepared in the order of their keys: receipt, item, condition, instalment,
    // and then the link between condition and receipt. The screen is opened only afterwards, so it
    // loads the finished set.
    const int recebimento = novoRecebimento();
    novoItem(recebimento, 12.5, 2);
    // The item was inserted directly, so the receipt's totals have to be brought up to date: 12.50
    // times 2 is 25.00, the amount of the condition and its single instalment.
    TMetodosRest::ExecRest(QStringLiteral("TdmServerRecebimentoProdutos/RecalcularTotaisRecebimento"),
                           {AddParamInt(recebimento)});
    const int condicao = InserirRegistro(QStringLiteral("TBD_CondicaoPagamentoDocumento"),
                                         {{QStringLiteral("NTIPO_CONDICAO"), 2}, {QStringLiteral("NQTD_PARCELAS"), 1},
                                          {QStringLiteral("NVALOR"), 25.0}, {QStringLiteral("NVALORTOTAL"), 25.0}});
    InserirRegistro(QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc"),
                    {{QStringLiteral("NCHCOND_PAGAMENTO_DOC"), condicao}, {QStringLiteral("NPARCELA"), 1},
                     {QStringLiteral("NVALOR"), 25.0}, {QStringLiteral("NVALORTOTAL"), 25.0}});
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerRecebimentoProdutos/VincularCondicaoPagamento"),
                                    {AddParamInt(recebimento), AddParamInt(condicao)}));
    Tela t;
    // The shared session may hold other receipts, so the screen is moved to this one before a
    // button is used.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), recebimento));
    QTRY_VERIFY(t.controle("btnFinalizar")->isEnabled());
    QVERIFY(!t.controle<QLineEdit>("edtCondicaoPagamento")->text().isEmpty());
    t.clicar("btnFinalizar");
    const QStringList caixas = m_sessao->tirarCaixas();
    // Finalizing raises two boxes and only the text of the last one is checked. Questions are
    // answered with the true set in init.
    QVERIFY2(caixas.size() == 2 && caixas.constLast().endsWith(QStringLiteral("Recebimento Finalizado com sucesso.")),
             qPrintable(caixas.join(u'\n')));
    // Both flags are read from the server, so a screen that merely looked finalized would not
    // pass.
    QVERIFY(doRecebimento(recebimento, "LRECEBIMENTO_FINALIZADO").toBool());
    QVERIFY(doRecebimento(recebimento, "LLANCADA").toBool());
    QVERIFY(!t.controle("btnFinalizar")->isEnabled());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnInserirItem")->isEnabled());
    QVERIFY(!t.controle("btnCondicaoPagamento")->isEnabled());
}

// The receipt the server made from the file is the one shown.
void TstRecebimentoProdutos::importarXMLSelecionaRecebimento()
{
    Tela t;
    // QFINDTESTDATA gives an empty string when the file is not found, hence the check before the
    // dialog is opened.
    const QString arquivo = QFINDTESTDATA("../../../server/tests/dados/nfe-recebimento.xml");
    QVERIFY(!arquivo.isEmpty());
    {
        // The watcher must exist before the click: a modal file dialog holds the click until it
        // closes, so nothing after that line could choose the file. The block ends the watcher
        // once it has done its work.
        const VigiaJanelaModal escolher(
            [&](QWidget *janela) { EscolherArquivoNoDialogo(qobject_cast<QFileDialog *>(janela), arquivo); });
        t.clicar("btnXML");
        QVERIFY(escolher.agiu());
    }
    const QStringList caixas = m_sessao->tirarCaixas();
    QVERIFY2(caixas.size() == 1 && caixas.constFirst().endsWith(QStringLiteral("O arquivo XML foi importado com sucesso.")),
             qPrintable(caixas.join(u'\n')));
    // The key comes from the screen, not from a search, so this proves that the screen moved to
    // the imported receipt.
    const int recebimento = t.form.ChaveCadastro();
    QVERIFY(recebimento > 0);
    QCOMPARE(doRecebimento(recebimento, "NNUMERO_NOTA_FISCAL").toInt(), 4567);
    QCOMPARE(doRecebimento(recebimento, "NCHFORNECEDOR").toInt(), m_fornecedor);
    // The two items and the total of 58.00 are those of the XML file, so changing that file means
    // changing these checks.
    QCOMPARE(t.controle<QTableView>("grdItens")->model()->rowCount(), 2);
    QCOMPARE(t.controle<QLabel>("lblValorTotal")->text(), QStringLiteral("Valor total R$ 58,00"));
}

// The test class is handed over as a template argument, so the helper creates and runs it; its
// result is the exit code.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstRecebimentoProdutos>(argc, argv);
}

#include "tst_recebimentoprodutos.moc"
