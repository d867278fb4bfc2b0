/*
 * Checks how product lines with quantities become single labels, and what count is reported per
 * product. The same lines go to ExpandirEtiquetas and to EtiquetasPorProduto, and a row holds the
 * expected result of both, so printing and counting can't drift apart unnoticed. No database or
 * window is involved.
 */
#include "etiquetasprodutos.h"

#include <QtTest>

// Makes the list a type that QTest can carry in a data column.
Q_DECLARE_METATYPE(QList<LinhaEtiqueta>)

// Which labels a list of products prints and what the server is told.
class TstEtiquetasProdutos final : public QObject
{
    Q_OBJECT

private slots:
    void expansao_data();
    void expansao();
};

namespace {

// Derives the description and the value from the product number: product 2 becomes "Produto 2" at
// 2 reais. The test can thus check both from the number alone, without further columns.
LinhaEtiqueta linha(int produto, const char *codigo, double quantidade)
{
    return {produto, QString::fromLatin1(codigo), QStringLiteral("Produto %1").arg(produto), quantidade,
            Dinheiro::deReais(produto)};
}

} // namespace

void TstEtiquetasProdutos::expansao_data()
{
    QTest::addColumn<QList<LinhaEtiqueta>>("linhas");
    // The products of the labels, in order, and their barcodes.
    QTest::addColumn<QList<int>>("produtos");
    QTest::addColumn<QStringList>("codigos");
    // Flat pairs of product and labels: {1, 3} means three labels of product 1. A product that
    // prints none has no pair, so {} stands for no labels at all.
    QTest::addColumn<QList<int>>("impressasPorProduto");
    QTest::newRow("3 dá 3") << QList<LinhaEtiqueta>{linha(1, "7891000000014", 3)} << QList<int>{1, 1, 1}
                            << QStringList{"7891000000014", "7891000000014", "7891000000014"} << QList<int>{1, 3};
    // A half counts as a whole label, in the labels as in the count.
    QTest::newRow("2,5 dá 3") << QList<LinhaEtiqueta>{linha(1, "7891000000014", 2.5)} << QList<int>{1, 1, 1}
                              << QStringList{"7891000000014", "7891000000014", "7891000000014"} << QList<int>{1, 3};
    QTest::newRow("0 não dá nenhuma") << QList<LinhaEtiqueta>{linha(1, "7891000000014", 0), linha(2, "7891000000021", 1)}
                                      << QList<int>{2} << QStringList{"7891000000021"} << QList<int>{2, 1};
    QTest::newRow("negativo não dá nenhuma") << QList<LinhaEtiqueta>{linha(1, "7891000000014", -2)} << QList<int>{}
                                             << QStringList{} << QList<int>{};
    // A 0 of one product without a code takes nothing from another one
    // without a code.
    QTest::newRow("dois produtos sem código") << QList<LinhaEtiqueta>{linha(1, "", 2), linha(2, "", 0)}
                                              << QList<int>{1, 1} << QStringList{"", ""} << QList<int>{1, 2};
    QTest::newRow("sem código, o zerado antes") << QList<LinhaEtiqueta>{linha(1, "", 0), linha(2, "", 1)}
                                                << QList<int>{2} << QStringList{""} << QList<int>{2, 1};
    // Every label, the first too, carries the digits alone.
    QTest::newRow("código com separadores") << QList<LinhaEtiqueta>{linha(3, "789-1000.00001 7", 2)} << QList<int>{3, 3}
                                            << QStringList{"7891000000017", "7891000000017"} << QList<int>{3, 2};
    // A tiny excess, such as floating-point arithmetic leaves behind, must not cost a label: plain
    // rounding up would turn 3.0000000001 into 4.
    QTest::newRow("quase inteiro") << QList<LinhaEtiqueta>{linha(1, "7", 3.0000000001)} << QList<int>{1, 1, 1}
                                   << QStringList{"7", "7", "7"} << QList<int>{1, 3};
}

void TstEtiquetasProdutos::expansao()
{
    QFETCH(QList<LinhaEtiqueta>, linhas);
    QFETCH(QList<int>, produtos);
    QFETCH(QStringList, codigos);
    QFETCH(QList<int>, impressasPorProduto);
    const QList<Etiqueta> etiquetas = ExpandirEtiquetas(linhas);
    QList<int> produtosEtiquetas;
    QStringList codigosEtiquetas;
    for (const Etiqueta &e : etiquetas) {
        produtosEtiquetas.append(e.produto);
        codigosEtiquetas.append(e.codigoBarras);
        // Both values follow from the product number by the rule in linha, so a label that mixes
        // the data of two lines fails here.
        QCOMPARE(e.descricao, QStringLiteral("Produto %1").arg(e.produto));
        QCOMPARE(e.valorTotal, Dinheiro::deReais(e.produto));
    }
    QCOMPARE(produtosEtiquetas, produtos);
    QCOMPARE(codigosEtiquetas, codigos);
    QList<int> impressas;
    // Flattened to product, quantity, product, quantity to match the column; the order of the
    // products is compared too.
    for (const EtiquetasDoProduto &e : EtiquetasPorProduto(linhas))
        impressas << e.produto << e.quantidade;
    QCOMPARE(impressas, impressasPorProduto);
}

// The expansion needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstEtiquetasProdutos)

#include "tst_etiquetasprodutos.moc"
