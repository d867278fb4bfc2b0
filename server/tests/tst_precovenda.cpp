#include "precovenda.h"

#include <QtTest>

// The sale price of a product in a price table, in whole cents.
class TestePrecoVenda final : public QObject
{
    Q_OBJECT

private slots:
    void regra_data();
    void regra();
};

namespace {
Dinheiro reais(const char *texto)
{
    return *Dinheiro::deTexto(QString::fromLatin1(texto));
}
} // namespace

void TestePrecoVenda::regra_data()
{
    QTest::addColumn<int>("tipoLucro");
    QTest::addColumn<double>("lucro");
    QTest::addColumn<QString>("compra");
    QTest::addColumn<QString>("custo");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<int>("tipoDesconto");
    QTest::addColumn<double>("desconto");
    QTest::addColumn<QString>("venda");
    QTest::addColumn<QString>("total");
    // Kind 0: over the purchase value, whatever the cost.
    QTest::newRow("compra, desconto em %") << 0 << 50.0 << "10" << "99" << "0" << 0 << 10.0 << "15" << "13.5";
    QTest::newRow("compra, desconto em valor") << 0 << 50.0 << "10" << "99" << "0" << 1 << 2.25 << "15" << "12.75";
    // 3,33 × 33,33 % is 1,109889: a cent and eleven.
    QTest::newRow("custo, desconto em valor") << 1 << 33.33 << "99" << "3.33" << "0" << 1 << 0.5 << "4.44" << "3.94";
    QTest::newRow("custo, desconto em %") << 1 << 100.0 << "0" << "7.5" << "0" << 0 << 33.33 << "15" << "10";
    // Kind 2: the value typed by hand; the profit is ignored.
    QTest::newRow("manual, desconto em %") << 2 << 80.0 << "10" << "10" << "19.999" << 0 << 12.5 << "20" << "17.5";
    QTest::newRow("manual, desconto em valor") << 2 << 0.0 << "0" << "0" << "8" << 1 << 0.015 << "8" << "7.98";
    // Halves of a cent go up: 0,05 + 10 % is 0,055.
    QTest::newRow("meio centavo") << 0 << 10.0 << "0.05" << "0" << "0" << 0 << 0.0 << "0.06" << "0.06";
    QTest::newRow("base com mais casas") << 0 << 0.0 << "1.005" << "0" << "0" << 0 << 0.0 << "1.01" << "1.01";
    // A discount never takes the price below zero.
    QTest::newRow("desconto maior que o preço") << 0 << 0.0 << "5" << "0" << "0" << 1 << 7.0 << "5" << "0";
    QTest::newRow("sem valores") << 0 << 0.0 << "0" << "0" << "0" << 0 << 0.0 << "0" << "0";
}

void TestePrecoVenda::regra()
{
    QFETCH(int, tipoLucro);
    QFETCH(double, lucro);
    QFETCH(QString, compra);
    QFETCH(QString, custo);
    QFETCH(QString, manual);
    QFETCH(int, tipoDesconto);
    QFETCH(double, desconto);
    QFETCH(QString, venda);
    QFETCH(QString, total);
    PrecoVenda::Regra r;
    r.tipoLucro = TTipoLucro(tipoLucro);
    r.lucro = lucro;
    r.compra = reais(qPrintable(compra));
    r.custo = reais(qPrintable(custo));
    r.vendaManual = reais(qPrintable(manual));
    r.tipoDesconto = TTipoDesconto(tipoDesconto);
    r.desconto = desconto;
    const PrecoVenda::Preco p = PrecoVenda::calcular(r);
    QCOMPARE(p.venda.texto(), venda);
    QCOMPARE(p.total.texto(), total);
    QCOMPARE((p.venda - p.desconto).texto(), total);
    // Whole cents, always.
    QCOMPARE(p.total.unidades() % 100, 0);
    QCOMPARE(p.venda.unidades() % 100, 0);
}

QTEST_GUILESS_MAIN(TestePrecoVenda)

#include "tst_precovenda.moc"
