/*
 * Checks three functions that only turn input into text, an index or a list, so it needs neither a
 * window nor a server. One writes the search filter from its conditions, one picks the column a
 * search starts on, and one splits the lists that describe a search. Each case is a table of rows
 * compared with an exact result.
 */
#include "escritorfiltro.h"
#include "uobjpesquisa.h"
#include "vetoresfiltro.h"

#include <QTest>

class TstEscritorFiltro final : public QObject
{
    Q_OBJECT

private slots:
    void filtro_data();
    void filtro();
    void campoInicial_data();
    void campoInicial();
    void listaDoCatalogo_data();
    void listaDoCatalogo();
};

void TstEscritorFiltro::filtro_data()
{
    QTest::addColumn<QList<CondicaoFiltro>>("condicoes");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("esperado");
    // The expected texts come from the same vectors that the server test sends, so both sides are
    // held to one form of the filter.
    for (const VetorFiltro &v : vetoresFiltro())
        QTest::newRow(v.nome) << v.condicoes << v.alias << v.filtro;
}

void TstEscritorFiltro::filtro()
{
    QFETCH(QList<CondicaoFiltro>, condicoes);
    QFETCH(QString, alias);
    QFETCH(QString, esperado);
    QCOMPARE(EscreverFiltroPesquisa(condicoes, alias), esperado);
}

void TstEscritorFiltro::campoInicial_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<int>("pedido");
    QTest::addColumn<int>("esperado");
    QTest::newRow("uma coluna") << 1 << 3 << 0;
    QTest::newRow("pedido dentro") << 3 << 2 << 2;
    QTest::newRow("pedido zero") << 3 << 0 << 0;
    // A request outside the list falls back to index 1, be it -1 or, with three columns, 3. With a
    // single column there is no index 1, and the result is 0.
    QTest::newRow("padrão -1 vai à descrição") << 2 << -1 << 1;
    QTest::newRow("pedido fora da lista") << 3 << 3 << 1;
}

void TstEscritorFiltro::campoInicial()
{
    QFETCH(int, quantidade);
    QFETCH(int, pedido);
    QFETCH(int, esperado);
    QCOMPARE(TPesquisa::IndiceCampoInicial(quantidade, pedido), esperado);
}

void TstEscritorFiltro::listaDoCatalogo_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QStringList>("partes");
    QTest::newRow("simples") << "CHAVE, TDESCRICAO" << QStringList{"CHAVE", "TDESCRICAO"};
    // A comma separates only outside parentheses, at whatever depth, and blanks around a part are
    // dropped.
    QTest::newRow("vírgula entre parênteses")
        << "PVI.CHAVE, PVI.NVALOR * COALESCE(C.NVALOR, 1)" << QStringList{"PVI.CHAVE", "PVI.NVALOR * COALESCE(C.NVALOR, 1)"};
    QTest::newRow("parênteses aninhados")
        << "M.CHAVE, DECODE(COALESCE(M.LLANCADA_FINANCEIRO, 0), 1, 'Sim', 'Não')"
        << QStringList{"M.CHAVE", "DECODE(COALESCE(M.LLANCADA_FINANCEIRO, 0), 1, 'Sim', 'Não')"};
    QTest::newRow("larguras") << "80, 100,1000" << QStringList{"80", "100", "1000"};
    // An empty text gives no parts at all, not one empty part.
    QTest::newRow("vazia") << "" << QStringList{};
}

void TstEscritorFiltro::listaDoCatalogo()
{
    QFETCH(QString, lista);
    QFETCH(QStringList, partes);
    QCOMPARE(TPesquisa::DividirLista(lista), partes);
}

QTEST_GUILESS_MAIN(TstEscritorFiltro)
#include "tst_escritorfiltro.moc"
