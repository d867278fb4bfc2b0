/*
 * Drives the return, credit, invoice and sales screens as a user would, by typing and clicking on
 * their widgets, then checks the widgets and the rows read back with MetodoConsulta. initTestCase
 * seeds one pen at 10,00, a default substock and a recording printer that the tests share, while
 * each test creates its own returns and orders. Message boxes pile up in m_sessao until
 * tirarCaixas takes them, so a check on boxes covers what happened since the last call. A modal
 * dialog holds up the click that opens it, so its VigiaJanelaModal is created before that click.
 */
#include "impressaovenda.h"
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmabatimentodevolucao.h"
#include "tfrmdevolucoesvendas.h"
#include "tfrmgerarnotafiscal.h"
#include "tfrmitemdevolucaovenda.h"
#include "tfrmtelavendasimples.h"
#include "vigiajanelamodal.h"

#include "impressoracupomgravada.h"
#include "pastarelatorios.h"
#include "udmrelatorios.h"
#include "untmetodosconsulta.h"
#include "uobjmetodosrest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The static helpers cannot read m_caneta, so they find the seeded pen again through this barcode.
const QString codigoCaneta = QStringLiteral("7891000200109");

} // namespace

// Returns, their credit and the invoice of an order's items offscreen
// against the stand-in: a return is finalized only with items and then
// changes no more, printing its receipt; an item of price or quantity 0 is
// refused; credits never pass the order nor the return; the invoice dialog
// computes its rows and sends only the checked ones; the order prints as a
// report without the receipt setting.
class TstDevolucoesVendas final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognizes these four by name: initTestCase runs once before the tests, init and
    // cleanup run around each test function and each of its data rows, and cleanupTestCase runs
    // once at the end.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void devolucaoSemItensNaoFinalizaEFinalizadaNaoMuda();
    // The _data suffix makes Qt Test call this first and then run itemComValorOuQuantidadeZero
    // once for each row it adds.
    void itemComValorOuQuantidadeZero_data();
    void itemComValorOuQuantidadeZero();
    void abatimentosNoLimite();
    void notaFiscalDosItensMarcados();
    void imprimirPedidoSemCupomAbreRelatorio();

private:
    using TelaDevolucao = TelaCadastro<TFrmDevolucoesVendas>;
    using TelaAbatimento = TelaCadastro<TfrmAbatimentoDevolucao>;
    // Returns the key of an order still open, with as many separate rows of one pen as asked.
    static int novoPedido(int itens);
    // Returns the key of a finalized return of one pen at this price, or 0 when the server does
    // not finalize it.
    static int devolucaoFinalizada(double valor);
    static QVariant doPedido(int pedido, const char *campo);
    // Saves the credit dialog's row with these values; the boxes it showed.
    QStringList gravarAbatimento(TelaAbatimento &t, int devolucao, const QString &valor);

    std::unique_ptr<SessaoTeste> m_sessao;
    // Declared before m_modulo because members are destroyed in reverse order: the directory must
    // outlive the module that was given its path.
    QTemporaryDir m_relatorios;
    std::unique_ptr<TDMRelatorios> m_modulo;
    // Records the calls made to the printer. It is one object for the whole run, so a test that
    // changes its state must put it back.
    TImpressoraCupomGravada m_impressora;
    int m_caneta = 0;
    int m_tabela = 0;
};

void TstDevolucoesVendas::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // QVERIFY2 returns from the function on failure, and a failed initTestCase keeps the tests
    // from running, so nothing below works without a session.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The templates are written before the report module is created on the same directory.
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
    m_tabela = InserirRegistro(QStringLiteral("TBD_TabelasPrecos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Tabela das devoluções")}});
    m_caneta = InserirRegistro(QStringLiteral("TBD_Produtos"),
                               {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caneta das devoluções")},
                                {QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("DEV-1")},
                                {QStringLiteral("TCODIGO_BARRAS"), codigoCaneta},
                                {QStringLiteral("NCHTABELA_PRECO_LOJA"), m_tabela}});
    // The price row ties the table to the product, so it comes after both keys exist. Its 10.0 is
    // the unit price behind the 20,00, 30,00 and 10,00 that the tests expect.
    QVERIFY(InserirRegistro(QStringLiteral("TBD_TabelaPrecoProduto"),
                            {{QStringLiteral("NCHTABELA_PRECO"), m_tabela}, {QStringLiteral("NCHPRODUTO"), m_caneta},
                             {QStringLiteral("NTIPO_LUCRO"), 2}, {QStringLiteral("NVALOR_VENDA_MANUAL"), 10.0}}));
    // The substock needs the key of its stock, and the setting needs the key of the substock,
    // hence this order.
    const int estoque = InserirRegistro(QStringLiteral("TBD_Estoques"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Loja das trocas")}});
    const int subestoque = InserirRegistro(QStringLiteral("TBD_Subestoques"),
                                           {{QStringLiteral("TDESCRICAO"), QStringLiteral("Trocas")},
                                            {QStringLiteral("NCHESTOQUE"), estoque}});
    GravarConfiguracao(QStringLiteral("Estoques"), QStringLiteral("NCHSUBESTOQUE_PADRAO"), subestoque);
    // The factory builds a new forwarder on each call, but all of them reach m_impressora, where
    // the tests read what was printed. The lambda holds this, so it must be removed before the
    // object goes.
    ImpressaoVenda::DefinirImpressora([this] { return std::make_unique<TEncaminhadorCupom>(m_impressora); });
}

void TstDevolucoesVendas::init()
{
    m_sessao->tirarCaixas();
    // Questions are answered with yes unless a test changes this, so the finalization asked for in
    // the return test goes ahead.
    m_sessao->respostaPerguntas = true;
    // Calls left by an earlier test would break the checks on the size and emptiness of this list.
    m_impressora.chamadas.clear();
}

void TstDevolucoesVendas::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstDevolucoesVendas::cleanupTestCase()
{
    // An empty function replaces the lambda that captured this, so no later print can reach a
    // destroyed test object.
    ImpressaoVenda::DefinirImpressora({});
    // The module goes here, while its temporary directory still exists.
    m_modulo.reset();
}

int TstDevolucoesVendas::novoPedido(int itens)
{
    const int pedido = InserirRegistro(QStringLiteral("TBD_PedidosVenda"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Cliente das trocas")}});
    const int caneta = MetodoToInt(QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"),
                                   {AddParamStr(QStringLiteral("CODIGO_BARRAS"), codigoCaneta)});
    // Each call adds its own row even though the product is the same: with itens = 2 the invoice
    // dialog shows pnlItem0 and pnlItem1.
    for (int i = 0; i < itens; ++i)
        TMetodosRest::RestToInt(QStringLiteral("TdmServerPedidoVenda/InserirItemPedido"),
                                {AddParamInt(pedido), AddParamInt(caneta), AddParamInt(0), AddParamExt(1)});
    return pedido;
}

int TstDevolucoesVendas::devolucaoFinalizada(double valor)
{
    // The return comes first because its item stores the key in NCHDEVOLUCAO, and the item must
    // exist before finalization, which an empty return does not get.
    const int devolucao = InserirRegistro(QStringLiteral("TBD_Devolucoes"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Troca")}});
    InserirRegistro(QStringLiteral("TBD_ItensDevolucao"),
                    {{QStringLiteral("NCHDEVOLUCAO"), devolucao}, {QStringLiteral("TDESCRICAO"), QStringLiteral("Caneta")},
                     {QStringLiteral("NCHPRODUTO"), MetodoToInt(QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"),
                                                                {AddParamStr(QStringLiteral("CODIGO_BARRAS"), codigoCaneta)})},
                     {QStringLiteral("NVALOR_UNITARIO_VENDA"), valor}, {QStringLiteral("NQUANTIDADE"), 1.0}});
    return TMetodosRest::RestToBln(QStringLiteral("TdmServerDevolucoes/FinalizarDevolucao"), {AddParamInt(devolucao)})
               ? devolucao
               : 0;
}

QVariant TstDevolucoesVendas::doPedido(int pedido, const char *campo)
{
    // Held in r so that the result is still alive while the field is read from it.
    const auto r = MetodoConsulta(QStringLiteral("TBD_PedidosVenda.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), pedido)});
    return r->CDS()->IsEmpty() ? QVariant() : r->CDS()->FieldByName(QLatin1String(campo))->Value();
}

// A return is saved, takes an item through the item dialog (the barcode
// and Enter), is finalized and printed at once; then nothing changes it.
void TstDevolucoesVendas::devolucaoSemItensNaoFinalizaEFinalizadaNaoMuda()
{
    TelaDevolucao t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Cliente que trocou"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int devolucao = t.form.ChaveCadastro();
    QVERIFY(devolucao > 0);
    // A saved but empty return offers insertion alone: finalizing and editing wait for an item,
    // printing waits for finalization.
    QVERIFY(!t.controle("btnFinalizar")->isEnabled());
    QVERIFY(!t.controle("btnImprimir")->isEnabled());
    QVERIFY(t.controle("btnInserirItem")->isEnabled());
    QVERIFY(!t.controle("btnEditarItem")->isEnabled());
    {
        // Created before the click below, since clicar does not return until the dialog has
        // closed. The lambda does all of the dialog's work in between.
        const VigiaJanelaModal vigia([](QWidget *janela) {
            auto *codigo = janela->findChild<QLineEdit *>(QStringLiteral("edtCodigoProduto"));
            codigo->setFocus();
            QTest::keyClicks(codigo, codigoCaneta);
            // Return submits the code before the price and quantity are typed, so whatever the
            // lookup fills in is overwritten afterwards and not the reverse.
            QTest::keyClick(codigo, Qt::Key_Return);
            for (const auto &[nome, texto] : {std::pair{"edtValorUnitario", "2,50"}, std::pair{"edtQuantidade", "4"}}) {
                auto *e = janela->findChild<QLineEdit *>(QLatin1String(nome));
                e->setFocus();
                // Selecting the old text makes the typed text replace it; otherwise "4" would be
                // added to what the field already holds.
                e->selectAll();
                QTest::keyClicks(e, QLatin1String(texto));
            }
            janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
            // Closes the dialog after the save, which lets the click that opened it return.
            static_cast<QDialog *>(janela)->reject();
        });
        t.clicar("btnInserirItem");
        // Shows that the dialog did open; without it a click that opened nothing would only be
        // noticed later, at the total.
        QVERIFY(vigia.agiu());
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // 2,50 x 4 = 10,00, recomputed on the return's own screen once the item dialog closes.
    QCOMPARE(t.controle<QLabel>("lblValorTotal")->text(), QStringLiteral("Valor Total R$ 10,00"));
    QVERIFY(t.controle("btnFinalizar")->isEnabled());
    t.clicar("btnFinalizar");
    // Compared whole, this box shows the recorded form: a part before " | ", blank here, and then
    // the message. Other checks use endsWith so that they depend on the message alone.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral(" | Você deseja finalizar a devolução?")});
    const QByteArray papel = m_impressora.papel();
    // The receipt is captured as bytes in code page 850, so the "º" of the expected text must be
    // converted before the search; a UTF-8 needle would not match.
    QVERIFY2(papel.contains(PaginasCodigo::Converter(QStringLiteral("Devolução Nº %1\n").arg(devolucao), TPaginaCodigo::CP850)),
             papel.constData());
    // Pins the layout of the line too: 8 characters of label, 34 spaces and 5 of amount put the
    // end of "10,00" at column 47.
    QVERIFY(papel.contains("TOTAL R$" + QByteArray(34, ' ') + "10,00\n"));
    // The last recorded call must be the closing of the port, so printing does not leave it open.
    QCOMPARE(m_impressora.chamadas.last().nome, QStringLiteral("fecharPorta"));
    // The control's name is passed as the message, so a failure tells which of the four is still
    // enabled.
    for (const char *controle : {"btnAlterar", "btnFinalizar", "btnInserirItem", "btnEditarItem"})
        QVERIFY2(!t.controle(controle)->isEnabled(), controle);
    QVERIFY(t.controle("btnImprimir")->isEnabled());
    // The receipt again; a port that does not open says so and prints nothing.
    m_impressora.chamadas.clear();
    // The port is made to fail for this one click and restored before the checks, because a
    // failing check returns at once and would leave the shared printer broken for later tests.
    m_impressora.portaAbre = false;
    t.clicar("btnImprimir");
    m_impressora.portaAbre = true;
    QCOMPARE(m_impressora.chamadas.size(), 2);
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.first().endsWith(QStringLiteral("Erro ao abrir porta de comunicação com a impressora.")),
             qPrintable(caixas.first()));
}

void TstDevolucoesVendas::itemComValorOuQuantidadeZero_data()
{
    QTest::addColumn<QString>("preco");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<QString>("mensagem");
    // Each row has one bad value and one good one, so the expected message can come from that
    // value alone.
    QTest::newRow("preço zero") << QStringLiteral("0") << QStringLiteral("1")
                                << QStringLiteral("O valor unitário não pode ser menor ou igual a zero.");
    QTest::newRow("quantidade zero") << QStringLiteral("3,00") << QStringLiteral("0")
                                     << QStringLiteral("A quantidade não pode ser menor ou igual a zero.");
}

void TstDevolucoesVendas::itemComValorOuQuantidadeZero()
{
    QFETCH(QString, preco);
    QFETCH(QString, quantidade);
    QFETCH(QString, mensagem);
    // Inserted directly, without the return's screen, so the item dialog can be tested by itself.
    const int devolucao = InserirRegistro(QStringLiteral("TBD_Devolucoes"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Zero")}});
    TelaCadastro<TfrmItemDevolucaoVenda> t(devolucao, 0);
    // With 0 as the second key the dialog starts on a new item.
    QCOMPARE(t.dados()->State(), dsInsert);
    t.digitar("edtCodigoProduto", codigoCaneta);
    // The product is chosen first, so the refusal that follows concerns the price or the quantity
    // and not a missing product.
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
    t.digitar("edtValorUnitario", preco);
    t.digitar("edtQuantidade", quantidade);
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.first().endsWith(mensagem), qPrintable(caixas.first()));
    // Still inserting after the refusal: the typed item is kept for correction, and the query
    // below shows that no row was stored.
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_ItensDevolucao.SQLListaItensDevolucao"),
                            {AddParamInt(QStringLiteral("DEVOLUCAO"), devolucao)})
                 ->CDS()
                 ->RecordCount(),
             0);
}

QStringList TstDevolucoesVendas::gravarAbatimento(TelaAbatimento &t, int devolucao, const QString &valor)
{
    // 0 leaves the return's number as it stands, for a retry after a refusal or a change to an
    // existing row. Any other value is typed as the number of the return to use.
    if (devolucao != 0)
        t.digitar("edtDescricao", QString::number(devolucao));
    t.digitar("edtValorAbatido", valor);
    t.clicar("btnGravar");
    // Taking the boxes here gives each call its own messages and none from the call before.
    return m_sessao->tirarCaixas();
}

// Two returns of 8,00 against an order of 10,00, in one dialog: the limit
// is what the other rows leave of the order, a row being raised does not
// count against itself, and the balance of the chosen return caps it too.
void TstDevolucoesVendas::abatimentosNoLimite()
{
    // Together the returns hold 16,00, more than the order's 10,00, so both limits can be reached
    // separately.
    const int a = devolucaoFinalizada(8);
    const int b = devolucaoFinalizada(8);
    const int pedido = novoPedido(1);
    QVERIFY(a && b && pedido);
    // The last argument is the order's total of 10,00, which the first refusal below quotes.
    TelaAbatimento t(0, 12, pedido, 10.0);
    // Requires exactly one box, so a refusal that also raises a second message does not count.
    const auto recusa = [](const QStringList &caixas, const QString &texto) {
        return caixas.size() == 1 && caixas.first().endsWith(texto);
    };
    t.clicar("btnNovo");
    // 10,01 is over the order's 10,00 and over the return's 8,00 alike, yet only the order's limit
    // is reported: that check comes first.
    QVERIFY(recusa(gravarAbatimento(t, a, QStringLiteral("10,01")),
                   QStringLiteral("O valor a ser abatido não pode ser maior que R$ 10,00.")));
    // 8,01 fits the order but exceeds the 8,00 of the return, so the balance refuses it.
    QVERIFY(recusa(gravarAbatimento(t, 0, QStringLiteral("8,01")),
                   QStringLiteral("O valor a ser abatido não pode ser maior que o valor do saldo.")));
    QCOMPARE(gravarAbatimento(t, 0, QStringLiteral("6,00")).join(u'\n'), QString());
    const int primeira = t.form.ChaveCadastro();
    // 8,00 - 6,00 leaves 2,00 on the first return.
    QCOMPARE(t.controle<QLabel>("lblSaldo")->text(), QStringLiteral("Saldo R$ 2,00"));

    t.clicar("btnNovo");
    // The order has 10,00 - 6,00 = 4,00 left, so 4,01 is refused although the second return still
    // has 8,00.
    QVERIFY(recusa(gravarAbatimento(t, b, QStringLiteral("4,01")),
                   QStringLiteral("O valor a ser abatido não pode ser maior que R$ 4,00.")));
    QCOMPARE(gravarAbatimento(t, 0, QStringLiteral("4,00")), QStringList());
    const int segunda = t.form.ChaveCadastro();

    // btnAlterar edits the dataset's current row, so the row is located before it is pressed.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), primeira));
    t.clicar("btnAlterar");
    // Only the other row's 4,00 counts here: 10,00 - 4,00 = 6,00. Counting this row's own 6,00 as
    // well would leave 0,00 and make it impossible to edit.
    QVERIFY(recusa(gravarAbatimento(t, 0, QStringLiteral("6,01")),
                   QStringLiteral("O valor a ser abatido não pode ser maior que R$ 6,00.")));
    // The refused edit is still open and must be cancelled before moving to another row.
    t.clicar("btnCancelar");
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), segunda));
    t.clicar("btnAlterar");
    // Lowering this row to 3,00 frees 1,00 of the order, so the first row may rise to 10,00 - 3,00
    // = 7,00, still within its return's 8,00.
    QCOMPARE(gravarAbatimento(t, 0, QStringLiteral("3,00")), QStringList());
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), primeira));
    t.clicar("btnAlterar");
    QCOMPARE(gravarAbatimento(t, 0, QStringLiteral("7,00")), QStringList());
    // 7,00 + 3,00 = 10,00 is credited in the order itself, and 10,00 - 10,00 leaves a total of 0.
    QCOMPARE(doPedido(pedido, "NVALOR_DEVOLUCAO_ABATIDO").toDouble(), 10.0);
    QCOMPARE(doPedido(pedido, "NVALOR_TOTAL").toDouble(), 0.0);
}

// 2 x 10,00 less 1,00 shows 20,00 and 19,00; the bottom counts the row left
// unchecked too; nothing checked makes no invoice and keeps the dialog; the
// checked row alone goes into the invoice, which opens in its editor.
void TstDevolucoesVendas::notaFiscalDosItensMarcados()
{
    const int pedido = novoPedido(2);
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerPedidoVenda/FinalizarVenda"), {AddParamInt(pedido)}));
    TelaCadastro<TfrmGerarNotaFiscal> t(pedido);
    QWidget *primeiro = t.controle<QWidget>("pnlItem0");
    QWidget *segundo = t.controle<QWidget>("pnlItem1");
    QVERIFY(primeiro && segundo);
    const auto no = [](QWidget *painel, const char *nome) { return painel->findChild<QLineEdit *>(QLatin1String(nome)); };
    const auto texto = [](QWidget *painel, const char *nome) {
        return painel->findChild<QLabel *>(QLatin1String(nome))->text();
    };
    // The quantity typed replaces the row's 1. Tab moves the focus out of each field, as a user
    // would, before the results are read.
    for (const auto &[nome, valor] : {std::pair{"edtQuantidade", "2"}, std::pair{"edtDesconto", "1,00"}}) {
        QLineEdit *e = no(primeiro, nome);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(valor));
        QTest::keyClick(e, Qt::Key_Tab);
    }
    QCOMPARE(texto(primeiro, "lblSubtotalItem"), QStringLiteral("20,00"));
    QCOMPARE(texto(primeiro, "lblValorTotalItem"), QStringLiteral("19,00"));
    // The second row still counts 1 x 10,00: 20,00 + 10,00 = 30,00, less the 1,00 of discount
    // gives 29,00.
    QCOMPARE(t.controle<QLabel>("lblSubtotal")->text(), QStringLiteral("Subtotal 30,00"));
    QCOMPARE(t.controle<QLabel>("lblDesconto")->text(), QStringLiteral("Desconto 1,00"));
    QCOMPARE(t.controle<QLabel>("lblTotal")->text(), QStringLiteral("Total 29,00"));

    primeiro->findChild<QCheckBox *>()->setChecked(false);
    segundo->findChild<QCheckBox *>()->setChecked(false);
    QCOMPARE(t.controle<QLabel>("lblTotal")->text(), QStringLiteral("Total 29,00"));
    t.clicar("btnGerar");
    QVERIFY(t.form.isVisible());
    // Read from the database, since a visible dialog alone would not prove that no invoice was
    // created.
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_PedidosVenda.SQLNotasFiscaisPedido"), {AddParamInt(QStringLiteral("PEDIDO"), pedido)})
                 ->CDS()
                 ->RecordCount(),
             0);

    primeiro->findChild<QCheckBox *>()->setChecked(true);
    // Stays empty if no editor opens, so the title check below also proves that the watcher acted.
    // It is declared outside the block because the lambda writes to it by reference.
    QString editor;
    {
        const VigiaJanelaModal vigia([&editor](QWidget *janela) {
            editor = janela->windowTitle();
            // The editor opens the invoice for a change: cancelled first.
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
            static_cast<QDialog *>(janela)->reject();
        });
        t.clicar("btnGerar");
    }
    QVERIFY2(editor.contains(QStringLiteral("Nota Fiscal")), qPrintable(editor));
    const auto notas = MetodoConsulta(QStringLiteral("TBD_PedidosVenda.SQLNotasFiscaisPedido"), {AddParamInt(QStringLiteral("PEDIDO"), pedido)});
    QCOMPARE(notas->CDS()->RecordCount(), 1);
    // 19,00 is the first row alone; 29,00 would mean that the unchecked row was sent too.
    QCOMPARE(notas->CDS()->FieldByName(QStringLiteral("NVALOR_TOTAL"))->AsFloat(), 19.0);
    // The row left out is still waiting for an invoice, so it can go into a later one.
    QCOMPARE(MetodoToInt(QStringLiteral("TBD_PedidosVenda.SQLQtdItensPendentesNotaFiscal"), {AddParamInt(QStringLiteral("PEDIDO"), pedido)}),
             1);
}

// Without LIMPRIMIR_PEDIDO_IMP_CUPOM the print button opens the order's
// report: the quote's title, its date and the payment text.
void TstDevolucoesVendas::imprimirPedidoSemCupomAbreRelatorio()
{
    TelaCadastro<TfrmTelaVendaSimples> t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Cliente do orcamento"));
    t.digitar("edtCodigoProduto", codigoCaneta);
    // Return inserts the pen and saves the order, which is why the screen has a key on the next
    // line.
    QTest::keyClick(t.controle("edtCodigoProduto"), Qt::Key_Return);
    const int pedido = t.form.ChaveCadastro();
    QVERIFY(pedido > 0);
    m_sessao->tirarCaixas();
    QVERIFY(t.controle("btnImprimir")->isEnabled());
    QString janela;
    {
        const VigiaJanelaModal previa([&janela](QWidget *w) {
            // The window is identified by its Qt class name and then closed, which ends the
            // preview and lets the click return.
            janela = QString::fromLatin1(w->metaObject()->className());
            w->close();
        });
        t.clicar("btnImprimir");
    }
    QCOMPARE(janela, QStringLiteral("QPrintPreviewDialog"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // init emptied this list, so a single call to the receipt printer would show here.
    QVERIFY(m_impressora.chamadas.isEmpty());
    QCOMPARE(m_modulo->frxPadrao.elemento(QStringLiteral("txtTitulo"))->texto,
             QStringLiteral("Orçamento Nº%1").arg(pedido));
    // Only the fixed start is compared, because the date after it changes with the day of the run.
    QVERIFY(m_modulo->frxPadrao.elemento(QStringLiteral("txtFiltro"))->texto.startsWith(QStringLiteral("Data do pedido: ")));
    // This order was given no payment terms, so both labels stand without a value, each ending in
    // a carriage return and line feed.
    QCOMPARE(m_modulo->frxPadrao.elemento(QStringLiteral("memCondPagamento"))->texto,
             QStringLiteral("Cond. Pgto.:\r\nParcelas:\r\n"));
}

// The runner is given the class and not an object, so all preparation belongs in initTestCase. The
// .moc include below is needed because the Q_OBJECT class is declared in a .cpp.
int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstDevolucoesVendas>(argc, argv);
}

#include "tst_devolucoesvendas.moc"
