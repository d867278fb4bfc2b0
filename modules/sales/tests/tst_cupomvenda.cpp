/*
 * Checks the sales and return receipts by printing them to a recorder and comparing the calls it
 * received, with their bytes, against lists built here. Small helpers make the input, header, rows
 * and amounts, and others the expected output: inicio for what comes before the items, item for a
 * row, fim for the closing. A test usually joins these three parts and compares them with the
 * recorder's whole list, so a call that is missing, added or out of order fails it. Two tests look
 * at the printed bytes as a whole or at single calls instead.
 */
#include "cupomvenda.h"

#include "impressoracupomgravada.h"

#include <QtTest>

namespace {

using Chamada = TImpressoraCupomGravada::Chamada;

// The result is taken without a check, so the text must be an amount deTexto accepts, written with
// a decimal point as in "1234.5".
Dinheiro reais(const char *texto)
{
    return *Dinheiro::deTexto(QString::fromLatin1(texto));
}

CupomVenda::Cabecalho cabecalho()
{
    return {QStringLiteral("Loja Teste"), QStringLiteral("Rua A, 1"), QStringLiteral("12.345.678/0001-95"),
            QStringLiteral("(19) 3333-4444")};
}

// The row's total is left unset. The order tests still expect a value on paper, quantity times
// unit price less the discount, while the return test has to fill in total itself.
CupomVenda::Linha linha(const char *descricao, double quantidade, const char *unitario, const char *desconto = "0")
{
    CupomVenda::Linha l;
    l.codigo = QStringLiteral("C1");
    l.descricao = QString::fromUtf8(descricao);
    l.quantidade = quantidade;
    l.unidade = QStringLiteral("UN");
    l.unitario = reais(unitario);
    l.desconto = reais(desconto);
    return l;
}

// Despite its name it converts to CP850, which has to match the code page of a recorder built
// without an argument.
QByteArray latin(const QString &s)
{
    return PaginasCodigo::Converter(s, TPaginaCodigo::CP850);
}

// The calls before the first item, the title given.
QList<Chamada> inicio(const QString &titulo)
{
    // These are ten calls, at positions 0 to 9, so the first item of a receipt is at position 10.
    // Other tests count on this when they pick single calls.
    const QString cabecalhoColunas = QStringLiteral("CÓDIGO   DESCRIÇÃO QTD UN VL.UNIT(R$) VL TOTAL(R$)\n");
    return {{QStringLiteral("selecionarModelo 8"), {}},
            {QStringLiteral("abrirPorta USB"), {}},
            {QStringLiteral("imprimirFormatado 3 0 0 0 1"), "Loja Teste\n"},
            {QStringLiteral("imprimirTexto"), "Rua A, 1\n"},
            {QStringLiteral("imprimirTexto"), "\n"},
            {QStringLiteral("imprimirTexto"), "CNPJ: 12.345.678/0001-95\n"},
            {QStringLiteral("imprimirTexto"), "Telefone: (19) 3333-4444\n"},
            {QStringLiteral("imprimirTexto"), "\n"},
            {QStringLiteral("imprimirTexto"), latin(titulo + u'\n')},
            {QStringLiteral("imprimirFormatado 2 0 1 0 0"), latin(cabecalhoColunas)}};
}

Chamada item(const QByteArray &texto)
{
    return {QStringLiteral("imprimirFormatado 1 0 0 0 0"), texto};
}

Chamada texto(const QByteArray &t)
{
    return {QStringLiteral("imprimirTexto"), t};
}

// The label and its blanks fill 8 + 34 = 42 columns, and the amount starts after them whatever its
// length. The cut comes before the port is closed.
QList<Chamada> fim(const QByteArray &total)
{
    return {texto(QByteArray(50, '_') + '\n'), texto("TOTAL R$" + QByteArray(34, ' ') + total + '\n'), texto("\n"),
            {QStringLiteral("acionarGuilhotina 1"), {}}, {QStringLiteral("fecharPorta"), {}}};
}

// The number is always 42. The three amounts are handed over as given and not worked out from the
// rows, so a test can pass totals that include something the rows do not show.
CupomVenda::Pedido pedido(QList<CupomVenda::Linha> produtos, const char *venda, const char *desconto, const char *total)
{
    return {QStringLiteral("Pedido de Venda"), 42, std::move(produtos), reais(venda), reais(desconto), reais(total)};
}

} // namespace

// The sales receipts against the recording printer, byte for byte after the
// code page: the order of calls, the 65-column rule, the discount and total
// lines, a port that does not open.
class TesteCupomVenda final : public QObject
{
    Q_OBJECT

private slots:
    void pedidoLinhaAlinhada();
    void pedidoSemProdutos();
    void itemComDesconto();
    void textoDoItemNoLimite_data();
    void textoDoItemNoLimite();
    void abatimentoSozinhoImprimeSubtotalEDesconto();
    void layoutMantido();
    void devolucaoSomaAsLinhas();
    void portaQueNaoAbre();
    void acentosNaPaginaDeCodigo_data();
    void acentosNaPaginaDeCodigo();
};

void TesteCupomVenda::pedidoLinhaAlinhada()
{
    TImpressoraCupomGravada impressora;
    QVERIFY(CupomVenda::imprimirPedido(impressora, cabecalho(),
                                       pedido({linha("Caneta", 2, "1234.5")}, "2469", "0", "2469")));
    // "C1 Caneta 2 UN 1.234,50" (23) + 33 blanks + " 2.469,00" (9) = 65.
    const QByteArray linhaItem = "C1 Caneta 2 UN 1.234,50" + QByteArray(33, ' ') + " 2.469,00\n";
    // 65 columns and the line feed.
    QCOMPARE(linhaItem.size(), 66);
    // With a discount of 0 the closing follows the item directly, without the Subtotal and
    // Desconto lines.
    QCOMPARE(impressora.chamadas,
             inicio(QStringLiteral("Pedido de Venda Nº 42")) + QList<Chamada>{item(linhaItem)} + fim("2.469,00"));
}

void TesteCupomVenda::pedidoSemProdutos()
{
    TImpressoraCupomGravada impressora;
    // No rows, yet a total of 50: the column heads and the closing are printed all the same, and
    // the total is the one given.
    CupomVenda::Pedido p = pedido({}, "50", "0", "50");
    p.titulo = QStringLiteral("Orçamento");
    QVERIFY(CupomVenda::imprimirPedido(impressora, cabecalho(), p));
    QCOMPARE(impressora.chamadas, inicio(QStringLiteral("Orçamento Nº 42")) + fim("50,00"));
}

// The item line without its value, then the discount with the net value.
void TesteCupomVenda::itemComDesconto()
{
    TImpressoraCupomGravada impressora;
    QVERIFY(CupomVenda::imprimirPedido(impressora, cabecalho(),
                                       pedido({linha("Lápis", 3, "2", "0.5")}, "6", "0", "5.5")));
    const QByteArray desconto = "   Desconto -0,50";
    // The discount text has 17 characters, so 64 - 17 - 5 + 1 = 43 blanks follow and, with the 5
    // of " 5,50", the line is again 65 wide. The net value is 3 x 2,00 - 0,50 = 5,50.
    const QList<Chamada> linhas{item(latin(QStringLiteral("C1 Lápis 3 UN 2,00\n"))),
                                item(desconto + QByteArray(64 - desconto.size() - 5 + 1, ' ') + " 5,50\n")};
    QCOMPARE(impressora.chamadas, inicio(QStringLiteral("Pedido de Venda Nº 42")) + linhas + fim("5,50"));
}

void TesteCupomVenda::textoDoItemNoLimite_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("brancos");
    // 55 characters: 64 - 55 - 5 = 4, so 5 blanks; 56: none.
    QTest::newRow("55 caracteres") << 55 << 5;
    QTest::newRow("56 caracteres") << 56 << 0;
}

void TesteCupomVenda::textoDoItemNoLimite()
{
    QFETCH(int, tamanho);
    QFETCH(int, brancos);
    // "C1 " + description + " 1 UN 1,00" is the item text.
    const QByteArray descricao(tamanho - 13, 'x');
    TImpressoraCupomGravada impressora;
    QVERIFY(CupomVenda::imprimirPedido(impressora, cabecalho(), pedido({linha(descricao.constData(), 1, "1")}, "1", "0", "1")));
    const QByteArray esperado = "C1 " + descricao + " 1 UN 1,00" + QByteArray(brancos, ' ') + " 1,00\n";
    // Position 10 is the item, after the ten opening calls. value answers an empty call when the
    // list is shorter, so the comparison fails without stopping the program.
    QCOMPARE(impressora.chamadas.value(10), item(esperado));
}

// A return credit with no discount of the order still shows both lines.
void TesteCupomVenda::abatimentoSozinhoImprimeSubtotalEDesconto()
{
    TImpressoraCupomGravada impressora;
    QVERIFY(CupomVenda::imprimirPedido(impressora, cabecalho(), pedido({linha("Caneta", 1, "10")}, "10", "3", "7")));
    const QList<Chamada> totais{texto("Subtotal R$" + QByteArray(31, ' ') + "10,00\n"),
                                texto("Desconto R$" + QByteArray(30, ' ') + "-3,00\n")};
    // Position 10 is the item and 11 the ruled line, so the two lines stand at 12 and 13, ahead of
    // TOTAL.
    QCOMPARE(impressora.chamadas.mid(12, 2), totais);
    // Both labels reach column 42 like that of TOTAL; the minus sign takes the place of one blank,
    // so the digits of all three amounts start in the same column.
    QCOMPARE(QByteArray("Subtotal R$" + QByteArray(31, ' ')).size(), 42);
    QCOMPARE(QByteArray("Desconto R$" + QByteArray(30, ' ') + '-').size(), 42);
}

// As the receipt has always printed: a service is not listed though the
// total counts it, and a row's own discount is in neither Subtotal nor
// Desconto, so Subtotal - Desconto is not TOTAL.
void TesteCupomVenda::layoutMantido()
{
    TImpressoraCupomGravada impressora;
    // A product of 10,00 with 1,00 off, a service of 50,00, 2,00 off the order.
    QVERIFY(CupomVenda::imprimirPedido(impressora, cabecalho(),
                                       pedido({linha("Caneta", 1, "10", "1")}, "60", "2", "57")));
    const QByteArray papel = impressora.papel();
    // The line feed and the three blanks belong to a row's discount only; the order's own line
    // starts at the margin. The amounts are 60 - 1 - 2 = 57, while Subtotal less Desconto gives
    // 58.
    QCOMPARE(papel.count("\n   Desconto -1,00"), 1);
    QVERIFY(papel.contains("Subtotal R$" + QByteArray(31, ' ') + "60,00\n"));
    QVERIFY(papel.contains("Desconto R$" + QByteArray(30, ' ') + "-2,00\n"));
    QVERIFY(papel.contains("TOTAL R$" + QByteArray(34, ' ') + "57,00\n"));
}

void TesteCupomVenda::devolucaoSomaAsLinhas()
{
    CupomVenda::Linha a = linha("Caneta", 2, "1.5");
    a.total = reais("3");
    // The discount of 9 must leave no trace: a return prints each row's total as given, with no
    // discount line, and adds them up as 3,00 + 2,25 = 5,25.
    CupomVenda::Linha b = linha("Lápis", 1, "2.25", "9");
    b.total = reais("2.25");
    TImpressoraCupomGravada impressora;
    QVERIFY(CupomVenda::imprimirDevolucao(impressora, cabecalho(), 7, {a, b}));
    const QByteArray textoA = "C1 Caneta 2 UN 1,50";
    const QByteArray textoB = latin(QStringLiteral("C1 Lápis 1 UN 2,25"));
    const QList<Chamada> linhas{item(textoA + QByteArray(64 - textoA.size() - 5 + 1, ' ') + " 3,00\n"),
                                item(textoB + QByteArray(64 - textoB.size() - 5 + 1, ' ') + " 2,25\n")};
    QCOMPARE(impressora.chamadas, inicio(QStringLiteral("Devolução Nº 7")) + linhas + fim("5,25"));
}

void TesteCupomVenda::portaQueNaoAbre()
{
    TImpressoraCupomGravada impressora;
    impressora.portaAbre = false;
    QVERIFY(!CupomVenda::imprimirPedido(impressora, cabecalho(), pedido({linha("Caneta", 1, "10")}, "10", "0", "10")));
    QVERIFY(!CupomVenda::imprimirDevolucao(impressora, cabecalho(), 7, {}));
    const QList<Chamada> tentativa{{QStringLiteral("selecionarModelo 8"), {}}, {QStringLiteral("abrirPorta USB"), {}}};
    // Both receipts stop after the failed opening: nothing is printed, cut or closed. The recorder
    // keeps adding to one list, so the same two calls appear twice.
    QCOMPARE(impressora.chamadas, tentativa + tentativa);
    QCOMPARE(CupomVenda::mensagemPortaFechada(), QStringLiteral("Erro ao abrir porta de comunicação com a impressora."));
}

void TesteCupomVenda::acentosNaPaginaDeCodigo_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QByteArray>("cabecalhoColunas");
    QTest::addColumn<QByteArray>("titulo");
    // The literal is split after the escape because D is a hexadecimal digit and would be read as
    // part of it. The two code pages place some of the accented letters at different bytes, so a
    // receipt converted with the wrong page fails here.
    QTest::newRow("cp850") << int(TPaginaCodigo::CP850) << QByteArray("C\xe0" "DIGO   DESCRI\x80\xc7" "O")
                           << QByteArray("Devolu\x87\xc6o N\xa7 7\n");
    QTest::newRow("cp860") << int(TPaginaCodigo::CP860) << QByteArray("C\x9f" "DIGO   DESCRI\x80\x8e" "O")
                           << QByteArray("Devolu\x87\x84o N\xa7 7\n");
}

void TesteCupomVenda::acentosNaPaginaDeCodigo()
{
    // The page travels through the data table as a plain int and is turned back into the
    // enumeration when the recorder is built.
    QFETCH(int, pagina);
    QFETCH(QByteArray, cabecalhoColunas);
    QFETCH(QByteArray, titulo);
    TImpressoraCupomGravada impressora{TPaginaCodigo(pagina)};
    QVERIFY(CupomVenda::imprimirDevolucao(impressora, cabecalho(), 7, {}));
    // Positions 8 and 9 are the title and the column heads, the last two opening calls. An empty
    // list of rows is enough, since both are printed before any item.
    QCOMPARE(impressora.chamadas.value(8).texto, titulo);
    QVERIFY(impressora.chamadas.value(9).texto.startsWith(cabecalhoColunas));
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TesteCupomVenda)

#include "tst_cupomvenda.moc"
