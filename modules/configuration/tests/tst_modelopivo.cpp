/*
 * Checks a pivot model against five fixed sales rows, both through the table it computes and
 * through the item model it shows. The tests load fields and rows with definir(), place the fields
 * in areas with organizar() or moverCampo(), then compare tabela() or the model's cells with
 * totals worked out by hand. That same table is handed to the spreadsheet and HTML writers, whose
 * output is read back and compared. The helpers keep this short: one flattens a table into plain
 * lists, another unzips the written workbook and reads its cells. No state is shared between
 * tests, since each builds its own model.
 */
#include "htmlpivo.h"
#include "modelopivo.h"
#include "planilhapivo.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <zip.h>

namespace {

// Sales by region and year: Norte has a null value, Sul two years.
QList<QVariantList> vendas()
{
    // Values stand in the order of the fields in camposVendas(), so the two lists must change
    // together. The worked totals all come from here: Sul is 10.5 + 20 + 4.5 = 35, Norte is 5, and
    // the whole is 40. Sul comes first here but second in the expected tables, so the tests also
    // pin the sorting of the items.
    return {{QStringLiteral("Sul"), 2023, 10.5, 1, QStringLiteral("a")},
            {QStringLiteral("Sul"), 2024, 20.0, 2, QStringLiteral("b")},
            {QStringLiteral("Norte"), 2023, 5.0, 3, QStringLiteral("c")},
            {QStringLiteral("Norte"), 2023, QVariant(), 4, QStringLiteral("d")},
            {QStringLiteral("Sul"), 2024, 4.5, 5, QStringLiteral("e")}};
}

// The two parameters set how VALOR and QTD are totalled, so one set of fields serves every kind of
// total. NOTA is the one field made inactive, which camposNasAreas() relies on.
QList<CampoPivo> camposVendas(TTipoTotalizadores totalValor = totSoma, TTipoTotalizadores totalQuantidade = totContador)
{
    return {{QStringLiteral("REGIAO"), QStringLiteral("Região")},
            {QStringLiteral("ANO"), QStringLiteral("Ano")},
            {QStringLiteral("VALOR"), QStringLiteral("Valor"), AreaPivo::Filtro, true, totalValor},
            {QStringLiteral("QTD"), QStringLiteral("Quantidade"), AreaPivo::Filtro, true, totalQuantidade},
            {QStringLiteral("NOTA"), QStringLiteral("Nota"), AreaPivo::Filtro, false}};
}

// Label and values of each line of the table, in order.
QList<QVariantList> linhasDe(const ModeloPivo::Tabela &t)
{
    QList<QVariantList> linhas;
    // The label goes in as the first value, so a single comparison covers the label, the values
    // and their number.
    for (const ModeloPivo::LinhaTabela &l : t.linhas)
        linhas.append(QVariantList{l.rotulo} + l.valores);
    return linhas;
}

// The cells of the first sheet of an XLSX file, by reference ("B2"), as
// text: shared strings resolved, numbers as written.
QHash<QString, QString> celulasXlsx(const QString &caminho)
{
    int erro = 0;
    zip_t *pacote = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &erro);
    // A package that can't be opened gives an empty map, so the caller's comparison fails instead
    // of the helper crashing.
    if (!pacote)
        return {};
    // Reads a whole entry at once: the size from zip_stat is the uncompressed one, so the buffer
    // is sized before the read. An entry that isn't in the package gives an empty array.
    const auto ler = [pacote](const char *nome) {
        QByteArray conteudo;
        zip_stat_t info;
        if (zip_stat(pacote, nome, 0, &info) != 0)
            return conteudo;
        zip_file_t *arquivo = zip_fopen(pacote, nome, 0);
        conteudo.resize(qsizetype(info.size));
        zip_fread(arquivo, conteudo.data(), info.size);
        zip_fclose(arquivo);
        return conteudo;
    };
    QStringList compartilhados;
    QXmlStreamReader textos(ler("xl/sharedStrings.xml"));
    // readNextStartElement() returns false at an end element, not just at the end of the input, so
    // atEnd() has to be asked as well. Without it the loop would stop after the first string. The
    // position in the list is the index the cells refer to, so order matters and each item must
    // hold one t element.
    while (textos.readNextStartElement() || !textos.atEnd()) {
        if (textos.isStartElement() && textos.name() == u"t")
            compartilhados.append(textos.readElementText());
        else if (!textos.isStartElement())
            textos.readNext();
    }
    QHash<QString, QString> celulas;
    QXmlStreamReader folha(ler("xl/worksheets/sheet1.xml"));
    QString referencia;
    bool compartilhado = false;
    while (!folha.atEnd()) {
        folha.readNext();
        if (!folha.isStartElement())
            continue;
        if (folha.name() == u"c") {
            referencia = folha.attributes().value(QStringLiteral("r")).toString();
            // Type "s" means the cell's v element holds an index into the shared strings and not
            // the value itself. The flag is kept until the v element, which comes later inside the
            // same cell.
            compartilhado = folha.attributes().value(QStringLiteral("t")) == QStringLiteral("s");
        } else if (folha.name() == u"v") {
            const QString v = folha.readElementText();
            celulas.insert(referencia, compartilhado ? compartilhados.value(v.toInt()) : v);
        }
    }
    zip_close(pacote);
    return celulas;
}

} // namespace

class TstModeloPivo final : public QObject
{
    Q_OBJECT

private slots:
    void camposNasAreas();
    // Qt Test pairs this with totalizacoes() by the _data suffix and runs that test once per row,
    // so the two names must stay matched.
    void totalizacoes_data();
    void totalizacoes();
    void linhasColunasETotais();
    void planilhaGuardaAsCelulas();
    void htmlEscapaTudo();
};

void TstModeloPivo::camposNasAreas()
{
    ModeloPivo pivo;
    pivo.definir(camposVendas(), vendas());
    // Every visible field starts in the filter area; an inactive one is in
    // the pivot but in no area.
    QCOMPARE(pivo.campos().size(), 5);
    // Fields keep the order in which definir() received them, and the inactive NOTA is left out.
    QCOMPARE(pivo.camposDaArea(AreaPivo::Filtro),
             (QStringList{QStringLiteral("REGIAO"), QStringLiteral("ANO"), QStringLiteral("VALOR"), QStringLiteral("QTD")}));
    QVERIFY(!pivo.campos().last().visivel);
    // Moving an inactive field has no effect, so the row area must still be empty afterwards.
    pivo.moverCampo(QStringLiteral("NOTA"), AreaPivo::Linhas);
    QVERIFY(pivo.camposDaArea(AreaPivo::Linhas).isEmpty());
    // With no row field there is nothing to name the label column, so the header is a single empty
    // string.
    QCOMPARE(pivo.tabela().cabecalho, QStringList{QString()});
    // Fields in the filter area split nothing: one line, the total.
    QCOMPARE(pivo.tabela().linhas.size(), 1);
    QCOMPARE(pivo.tabela().linhas[0].rotulo, QStringLiteral("Total"));

    pivo.moverCampo(QStringLiteral("ANO"), AreaPivo::Linhas);
    // Position 0 puts REGIAO ahead of ANO, although ANO was moved first. A moved field also leaves
    // its old area, which the filter check below confirms.
    pivo.moverCampo(QStringLiteral("REGIAO"), AreaPivo::Linhas, 0);
    QCOMPARE(pivo.camposDaArea(AreaPivo::Linhas), (QStringList{QStringLiteral("REGIAO"), QStringLiteral("ANO")}));
    QCOMPARE(pivo.camposDaArea(AreaPivo::Filtro), (QStringList{QStringLiteral("VALOR"), QStringLiteral("QTD")}));
    pivo.limpar();
    QCOMPARE(pivo.columnCount(), 0);
    QCOMPARE(pivo.rowCount(), 0);
}

void TstModeloPivo::totalizacoes_data()
{
    // The kind of total travels as an int and is cast back to the enum in totalizacoes().
    QTest::addColumn<int>("totalizacao");
    QTest::addColumn<QVariantList>("norte");
    QTest::addColumn<QVariantList>("sul");
    QTest::addColumn<QVariantList>("total");
    // Norte's null is no value: it neither adds nor counts.
    QTest::newRow("nenhum soma") << int(totNenhum) << QVariantList{5.0} << QVariantList{35.0} << QVariantList{40.0};
    // The total averages the values themselves, 40 / 4 = 10, and not the two group averages, which
    // would give about 8.33. The null stays out of the divisor, so Norte is 5 / 1.
    QTest::newRow("média") << int(totMedia) << QVariantList{5.0} << QVariantList{35.0 / 3} << QVariantList{10.0};
    QTest::newRow("contador") << int(totContador) << QVariantList{qlonglong(1)} << QVariantList{qlonglong(3)}
                              << QVariantList{qlonglong(4)};
    QTest::newRow("máximo") << int(totMaximo) << QVariantList{5.0} << QVariantList{20.0} << QVariantList{20.0};
    // Sul's minimum is 4.5, from its last row, and it is also below Norte's 5, so the total
    // repeats it.
    QTest::newRow("mínimo") << int(totMinimo) << QVariantList{5.0} << QVariantList{4.5} << QVariantList{4.5};
    QTest::newRow("soma") << int(totSoma) << QVariantList{5.0} << QVariantList{35.0} << QVariantList{40.0};
}

void TstModeloPivo::totalizacoes()
{
    QFETCH(int, totalizacao);
    QFETCH(QVariantList, norte);
    QFETCH(QVariantList, sul);
    QFETCH(QVariantList, total);
    ModeloPivo pivo;
    pivo.definir(camposVendas(static_cast<TTipoTotalizadores>(totalizacao)), vendas());
    // QTD is left out of the data area on purpose, so each line has one value and the rows of the
    // data table can hold one-item lists.
    pivo.organizar({{AreaPivo::Linhas, {QStringLiteral("REGIAO")}}, {AreaPivo::Dados, {QStringLiteral("VALOR")}}});
    const ModeloPivo::Tabela t = pivo.tabela();
    // A single data field with no column field is headed just "Valores". The field's own caption
    // appears in the headings once there are two data fields, as linhasColunasETotais() shows.
    QCOMPARE(t.cabecalho, (QStringList{QStringLiteral("Região"), QStringLiteral("Valores")}));
    QCOMPARE(linhasDe(t), (QList<QVariantList>{QVariantList{QStringLiteral("Norte")} + norte,
                                               QVariantList{QStringLiteral("Sul")} + sul,
                                               QVariantList{QStringLiteral("Total")} + total}));
    QVERIFY(t.linhas.last().total);
}

void TstModeloPivo::linhasColunasETotais()
{
    ModeloPivo pivo;
    pivo.definir(camposVendas(), vendas());
    pivo.organizar({{AreaPivo::Linhas, {QStringLiteral("REGIAO")}},
                    {AreaPivo::Colunas, {QStringLiteral("ANO")}},
                    {AreaPivo::Dados, {QStringLiteral("VALOR"), QStringLiteral("QTD")}}});
    const ModeloPivo::Tabela t = pivo.tabela();
    // Each year is crossed with each data field, in the order of the data area, and the totals
    // over all years close the line: 2 years x 2 fields + 2 totals + the label = 7 headings.
    QCOMPARE(t.cabecalho, (QStringList{QStringLiteral("Região"), QStringLiteral("2023 - Valor"),
                                       QStringLiteral("2023 - Quantidade"), QStringLiteral("2024 - Valor"),
                                       QStringLiteral("2024 - Quantidade"), QStringLiteral("Valores - Valor"),
                                       QStringLiteral("Valores - Quantidade")}));
    // Norte has no row in 2024, so both cells there are invalid variants, the count included: it
    // is not 0. Norte's count for 2023 is 2 while its sum is 5, because the null is in VALOR and
    // QTD has a value in both rows.
    const QVariant nada;
    QCOMPARE(linhasDe(t),
             (QList<QVariantList>{
                 {QStringLiteral("Norte"), 5.0, qlonglong(2), nada, nada, 5.0, qlonglong(2)},
                 {QStringLiteral("Sul"), 10.5, qlonglong(1), 24.5, qlonglong(2), 35.0, qlonglong(3)},
                 {QStringLiteral("Total"), 15.5, qlonglong(3), 24.5, qlonglong(2), 40.0, qlonglong(5)}}));

    // A second row field nests under the first; an item with a single item
    // below it still shows its own total.
    pivo.moverCampo(QStringLiteral("ANO"), AreaPivo::Linhas);
    // ANO left the columns for the rows, so just the label and the two data fields remain. The top
    // level holds Norte, Sul and Total, with the years as their children.
    QCOMPARE(pivo.columnCount(), 3);
    QCOMPARE(pivo.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Região / Ano"));
    QCOMPARE(pivo.rowCount(), 3);
    const QModelIndex norte = pivo.index(0, 0);
    const QModelIndex sul = pivo.index(1, 0);
    QCOMPARE(pivo.rowCount(norte), 1);
    QCOMPARE(pivo.rowCount(sul), 2);
    QCOMPARE(pivo.index(1, 0, sul).data().toString(), QStringLiteral("2024"));
    // Qt::UserRole gives the raw number, 20 + 4.5 = 24.5, while the display role used further down
    // gives formatted text with a decimal comma.
    QCOMPARE(pivo.index(1, 1, sul).data(Qt::UserRole), QVariant(24.5));
    QCOMPARE(pivo.index(0, 1, norte).data(Qt::UserRole), QVariant(5.0));
    QCOMPARE(pivo.index(0, 1).data(Qt::UserRole), QVariant(5.0));
    // An index made under norte must lead back to the same parent index, or views could not walk
    // the tree.
    QCOMPARE(pivo.index(0, 0, norte).parent(), norte);
    QCOMPARE(pivo.index(1, 1).data().toString(), QStringLiteral("35,00"));
    // A count is shown without decimals, unlike the sum above it.
    QCOMPARE(pivo.index(2, 2).data().toString(), QStringLiteral("5"));
    QCOMPARE(pivo.index(2, 0).data().toString(), QStringLiteral("Total"));
}

void TstModeloPivo::planilhaGuardaAsCelulas()
{
    ModeloPivo pivo;
    pivo.definir(camposVendas(), vendas());
    pivo.organizar({{AreaPivo::Linhas, {QStringLiteral("REGIAO")}},
                    {AreaPivo::Colunas, {QStringLiteral("ANO")}},
                    {AreaPivo::Dados, {QStringLiteral("VALOR")}}});
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("vendas.xlsx"));
    QString erro;
    QVERIFY2(GravarPlanilhaPivo(pivo.tabela(), caminho, &erro), qPrintable(erro));
    const QHash<QString, QString> celulas = celulasXlsx(caminho);
    // C2 is absent because Norte sold nothing in 2024, so an empty cell must not be written at
    // all: the 4 x 4 grid gives 15 cells. Numbers are stored unformatted, with a decimal point,
    // and the total line is written like the others.
    const QHash<QString, QString> esperadas{
        {QStringLiteral("A1"), QStringLiteral("Região")}, {QStringLiteral("B1"), QStringLiteral("2023")},
        {QStringLiteral("C1"), QStringLiteral("2024")},   {QStringLiteral("D1"), QStringLiteral("Valores")},
        {QStringLiteral("A2"), QStringLiteral("Norte")},  {QStringLiteral("B2"), QStringLiteral("5")},
        {QStringLiteral("D2"), QStringLiteral("5")},      {QStringLiteral("A3"), QStringLiteral("Sul")},
        {QStringLiteral("B3"), QStringLiteral("10.5")},   {QStringLiteral("C3"), QStringLiteral("24.5")},
        {QStringLiteral("D3"), QStringLiteral("35")},     {QStringLiteral("A4"), QStringLiteral("Total")},
        {QStringLiteral("B4"), QStringLiteral("15.5")},   {QStringLiteral("C4"), QStringLiteral("24.5")},
        {QStringLiteral("D4"), QStringLiteral("40")}};
    QCOMPARE(celulas, esperadas);

    // The folder "sem" was never created, so the writer has to return false and explain why in
    // erro.
    QVERIFY(!GravarPlanilhaPivo(pivo.tabela(), pasta.filePath(QStringLiteral("sem/pasta.xlsx")), &erro));
    QVERIFY(erro.contains(QStringLiteral("Não foi possível")));
}

void TstModeloPivo::htmlEscapaTudo()
{
    const QString perigoso = QStringLiteral("<b>&");
    ModeloPivo pivo;
    // The caption carries quotes and a tag as well, so headings are tested along with values.
    // totMaximo lets text through as a result: each name has one row, so its maximum is that row's
    // own string.
    pivo.definir({{QStringLiteral("NOME"), QStringLiteral("Nome \"<i>\"")},
                  {QStringLiteral("VALOR"), QStringLiteral("Valor"), AreaPivo::Filtro, true, totMaximo}},
                 {{perigoso, QStringLiteral("<script>")}, {QStringLiteral("Ana"), QStringLiteral("&amp;")}});
    pivo.organizar({{AreaPivo::Linhas, {QStringLiteral("NOME")}}, {AreaPivo::Dados, {QStringLiteral("VALOR")}}});
    const QString html = HtmlPivo(pivo.tabela(), QStringLiteral("Relatório <b>&"));
    QVERIFY(html.contains(QStringLiteral("<th style=\"text-align:left;padding-left:0.5em\">&lt;b&gt;&amp;</th>")));
    QVERIFY(html.contains(QStringLiteral("<td>&lt;script&gt;</td>")));
    // Text that already looks like an entity is escaped again, so the reader sees exactly what was
    // in the data.
    QVERIFY(html.contains(QStringLiteral("<td>&amp;amp;</td>")));
    QVERIFY(html.contains(QStringLiteral("<th>Nome &quot;&lt;i&gt;&quot;</th>")));
    QVERIFY(html.contains(QStringLiteral("<title>Relatório &lt;b&gt;&amp;</title>")));
    // No markup but the page's own.
    for (const char *marca : {"<b>", "<i>", "<script>"})
        QVERIFY2(!html.contains(QLatin1String(marca)), marca);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("r.html"));
    QString erro;
    QVERIFY(GravarHtmlPivo(pivo.tabela(), QStringLiteral("R"), caminho, &erro));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    // Reads the file back as UTF-8 to show that the saved page is escaped too, not just the string
    // from HtmlPivo().
    QVERIFY(QString::fromUtf8(arquivo.readAll()).contains(QStringLiteral("&lt;b&gt;&amp;")));
}

// Runs with a QCoreApplication and no GUI, so the model and both writers must work without widgets
// or a display.
QTEST_GUILESS_MAIN(TstModeloPivo)

#include "tst_modelopivo.moc"
