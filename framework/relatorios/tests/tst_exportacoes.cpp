// The outputs read back as their users would: CSV by a spreadsheet, HTML
// as a single file mailed away, page pictures at the chosen resolution,
// PDF with its fonts embedded; a file that cannot be written is an error.

#include "apoiorelatorios.h"
#include "excecaorelatorio.h"
#include "exportacaorelatorio.h"
#include "relatorio.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace ApoioRelatorios;

using Exportar = std::function<void(const RelatorioPreparado &, const QString &)>;
// QTest keeps each data column as a QVariant, so the callable type has to be known to the
// meta-type system before addColumn and QFETCH can use it. The macro belongs at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(Exportar)

namespace {

// Enough rows for three pages; the first customer's name holds the CSV
// separator and quotes.
RelatorioPreparado vendas(int linhas)
{
    // Values follow the field order of camposVendas(): customer, city, date, quantity, value,
    // percentage. Rows of one city stay together, Campinas first: with 3 rows, 3 / 2 = 1, so row 0
    // is Campinas and rows 1 and 2 are Jundiaí.
    QList<QVariantList> dados;
    for (int i = 0; i < linhas; ++i)
        dados.append({i == 0 ? QStringLiteral("Silva; Filhos \"ME\"") : QStringLiteral("Cliente %1").arg(i),
                      i < linhas / 2 ? QStringLiteral("Campinas") : QStringLiteral("Jundiaí"), QDate(2024, 3, 5), 2,
                      1234.5, 12.5});
    // The handles to both datasets are locals of this function, while callers export the returned
    // report later, so preparar() has to run here and its result must carry the values it needs.
    const auto conjuntoVendas = conjunto(camposVendas(), dados);
    const auto dadosEmpresa = empresa();
    return relatorioVendas(*conjuntoVendas, *dadosEmpresa).preparar();
}

QByteArray png(const QImage &imagem)
{
    // The buffer writes straight into this array, which is why the array is declared first and
    // outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A buffer has no file name to take the format from, so it is named here. PNG is lossless,
    // which lets a test compare pixels exactly.
    imagem.save(&buffer, "PNG");
    return bytes;
}

// A file that cannot be opened reads as empty, so an export that wrote nothing fails at the
// caller's first check of the content.
QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QTest runs a slot ending in _data first and then the slot of the same name once per row it
// added. The tests share no fields; those that export write into a temporary folder of their own,
// removed with its content when the test ends.
class TstExportacoes final : public QObject
{
    Q_OBJECT

private slots:
    void csvSeparadoPorPontoEVirgula();
    void htmlNumSoArquivo();
    void imagensNoTamanhoDaPagina_data();
    void imagensNoTamanhoDaPagina();
    void pdfComFontesEmbutidas();
    void arquivoQueNaoPodeSerGravado_data();
    void arquivoQueNaoPodeSerGravado();
};

void TstExportacoes::csvSeparadoPorPontoEVirgula()
{
    const RelatorioPreparado r = vendas(120);
    // Precondition of the header count below: on a single page the column header would appear once
    // even if the export copied it from each page.
    QVERIFY(r.paginas.size() > 1);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("vendas.csv"));
    ExportarCsv(r, arquivo);

    const QByteArray bytes = ler(arquivo);
    // The UTF-8 byte order mark, by which a spreadsheet tells the encoding and reads accents
    // properly. The split below skips these three bytes with mid(3).
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The line break after the last row leaves an empty part at the end of the split; skipping it
    // keeps the count at one header plus 120 rows.
    const QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The column header once, although every page repeats it; one line per
    // row; group and total bands are not data.
    QCOMPARE(linhas.size(), 1 + 120);
    // Five columns although a row holds six values: the city is not among them, as the report
    // prints it in the group's band rather than in the row.
    QCOMPARE(linhas[0], QStringLiteral("Cliente;Data da venda;Qtde.;Valor;% Comissão"));
    // The name holds the separator and quotes, so the field is wrapped in quotes and each inner
    // quote doubled: "ME" becomes ""ME"". Values are written as the report shows them, 1234.5 as
    // R$ 1.234,50; a decimal comma needs no quoting because the separator is the semicolon.
    QCOMPARE(linhas[1], QStringLiteral("\"Silva; Filhos \"\"ME\"\"\";05/03/2024;2;R$ 1.234,50;12,50%"));
    // A field without separator or quotes stays bare, so quoting is applied by need and not to the
    // whole column.
    QCOMPARE(linhas[2], QStringLiteral("Cliente 1;05/03/2024;2;R$ 1.234,50;12,50%"));
    // Works as a check for total bands because neither the column captions nor the rows contain
    // this word.
    QVERIFY(!bytes.contains("Total"));
}

void TstExportacoes::htmlNumSoArquivo()
{
    // Each picture is one flat colour, so a single pixel identifies it after decoding, and the two
    // colours differ so that swapped pictures would show.
    QImage logotipo(40, 20, QImage::Format_RGB32);
    logotipo.fill(QColor(0x20, 0x60, 0xC0));
    QImage foto(10, 10, QImage::Format_RGB32);
    foto.fill(Qt::red);
    QTemporaryDir pasta;
    QFile modeloHtml(pasta.filePath(QStringLiteral("rptFicha.xml")));
    QVERIFY(modeloHtml.open(QIODevice::WriteOnly));
    // Covers both sources of a picture: base64 content inside the element, and a blob field named
    // by "campo". The text holds &amp; and &lt;, which the XML reader turns into plain characters
    // and the HTML export has to escape again.
    modeloHtml.write("<relatorio><dados nome=\"secFicha\" alias=\"ficha\"><detalhe nome=\"bndFicha\" altura=\"60\">"
                     "<imagem nome=\"imgLogotipo\" x=\"0\" y=\"0\" largura=\"40\" altura=\"20\">" +
                     png(logotipo).toBase64() +
                     "</imagem>"
                     "<imagem nome=\"imgFoto\" x=\"50\" y=\"0\" largura=\"20\" altura=\"20\" campo=\"ficha.FOTO\"/>"
                     "<texto nome=\"txtNome\" x=\"0\" y=\"25\" largura=\"100\" altura=\"5\">Nome: [ficha.NOME] &amp; "
                     "cia &lt;ltda&gt;</texto>"
                     "<texto nome=\"txtValor\" x=\"100\" y=\"25\" largura=\"50\" altura=\"5\" formato=\"moeda\">"
                     "[ficha.VALOR]</texto>"
                     "<codigo-barras nome=\"barCodigo\" x=\"0\" y=\"35\" largura=\"60\" altura=\"20\" tipo=\"ean13\">"
                     "[ficha.EAN]</codigo-barras>"
                     "</detalhe></dados></relatorio>");
    // Closing flushes the template to disk; carregar() opens it by name and would otherwise read a
    // file still partly in the buffer.
    modeloHtml.close();
    // The barcode field gets 12 digits, one short of a full EAN-13, so the check digit has to be
    // worked out by the report.
    const auto ficha = conjunto({{QStringLiteral("NOME"), ftString, 60, false},
                                 {QStringLiteral("VALOR"), ftFloat, 0, false},
                                 {QStringLiteral("FOTO"), ftBlob, 0, false},
                                 {QStringLiteral("EAN"), ftString, 13, false}},
                                {{QStringLiteral("Conceição"), 1234.5, png(foto), QStringLiteral("789123456789")}});
    Relatorio r;
    r.carregar(modeloHtml.fileName());
    // The name has to match the alias in the template, as [ficha.NOME] and campo="ficha.FOTO" are
    // resolved through it.
    r.definirDados(QStringLiteral("ficha"), *ficha);
    const QString arquivo = pasta.filePath(QStringLiteral("ficha.html"));
    ExportarHtml(r.preparar(), arquivo);

    const QString html = QString::fromUtf8(ler(arquivo));
    // The field's value is put in place of [ficha.NOME] and the ampersand and angle brackets come
    // out escaped, so the browser shows them as text.
    QVERIFY(html.contains(QStringLiteral("Nome: Conceição &amp; cia &lt;ltda&gt;")));
    QVERIFY(html.contains(QStringLiteral("R$ 1.234,50")));
    // Both pictures inline; nothing fetched from elsewhere.
    QCOMPARE(html.count(QStringLiteral("src=\"data:image/png;base64,")), 2);
    // Counts each src attribute whatever it points to. Being equal to the count of inline
    // pictures, it leaves no room for one that loads a file.
    QCOMPARE(html.count(QStringLiteral("src=")), 2);
    // This rules out even a namespace address on an inline drawing, which HTML does not need.
    QVERIFY(!html.contains(QStringLiteral("http:")) && !html.contains(QStringLiteral("https:")) &&
            !html.contains(QStringLiteral("<link")));
    // The barcode as vector bars with its digits.
    QVERIFY(html.count(QStringLiteral("<rect ")) >= 30);
    // The check digit of 789123456789: 36 from the odd places plus 3 x 33 from the even ones is
    // 135, so 5 completes the ten. The full code 7 891234 567895 prints its last six digits as one
    // group. An EAN-13 has 30 dark bars, two for each of 12 digits and six in the guards, hence
    // the lower bound above.
    QVERIFY(html.contains(QStringLiteral(">567895<")));
    // The inline pictures decode back to what was given.
    const QRegularExpression fonte(QStringLiteral("src=\"data:image/png;base64,([^\"]+)\""));
    QList<QColor> cores;
    // Matches come in document order, so the colours are gathered in the order the pictures
    // appear; the capture holds the base64 text alone, without the prefix.
    for (const QRegularExpressionMatch &m : fonte.globalMatch(html)) {
        const QImage i = QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()));
        QVERIFY(!i.isNull());
        cores.append(i.pixelColor(0, 0));
    }
    // The logo comes first, as in the template. The extra parentheses keep the comma inside the
    // braces from splitting the macro's arguments.
    QCOMPARE(cores, (QList<QColor>{QColor(0x20, 0x60, 0xC0), QColor(Qt::red)}));
}

void TstExportacoes::imagensNoTamanhoDaPagina_data()
{
    // "arquivo" is the name asked for and "gravados" the names expected on disk, in page order.
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("gravados");
    // A report of one page keeps the requested name, with no number added.
    QTest::newRow("uma página PNG a 100 dpi") << 3 << 100 << "vendas.png" << QStringList{"vendas.png"};
    QTest::newRow("uma página JPEG a 150 dpi") << 3 << 150 << "vendas.jpg" << QStringList{"vendas.jpg"};
    // 120 rows fill three pages, so each page gets its own file, numbered from 1 before the
    // extension, which stays as it was asked for.
    QTest::newRow("três páginas JPEG a 72 dpi")
        << 120 << 72 << "vendas.jpeg" << QStringList{"vendas_1.jpeg", "vendas_2.jpeg", "vendas_3.jpeg"};
}

void TstExportacoes::imagensNoTamanhoDaPagina()
{
    QFETCH(int, linhas);
    QFETCH(int, dpi);
    QFETCH(QString, arquivo);
    QFETCH(QStringList, gravados);
    const RelatorioPreparado r = vendas(linhas);
    QTemporaryDir pasta;
    QStringList esperados;
    for (const QString &nome : gravados)
        esperados.append(pasta.filePath(nome));
    // The export returns the full paths it wrote; comparing the whole list also checks their order
    // and that none is missing or extra.
    QCOMPARE(ExportarImagens(r, pasta.filePath(arquivo), dpi), esperados);

    // An A4 page of 210 x 297 mm turned into pixels at 25.4 mm to the inch: 827 x 1169 at 100 dpi,
    // 1240 x 1754 at 150 and 595 x 842 at 72.
    const QSize tamanho(qRound(210 / 25.4 * dpi), qRound(297 / 25.4 * dpi));
    for (const QString &gravado : esperados) {
        QImageReader leitor(gravado);
        // Both .jpg and .jpeg files are reported as "jpeg", so one comparison serves the two
        // spellings.
        QCOMPARE(leitor.format(), arquivo.endsWith(QStringLiteral(".png")) ? QByteArray("png") : QByteArray("jpeg"));
        QCOMPARE(leitor.size(), tamanho);
    }
}

void TstExportacoes::pdfComFontesEmbutidas()
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("vendas.pdf"));
    ExportarPdf(vendas(3), pdf);
    QString erro;
    // pdffonts prints two heading lines, the column names and a rule of dashes, before one line
    // per font; mid(2) drops them.
    const QStringList linhas =
        executar(QStringLiteral("pdffonts"), {pdf}, &erro).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // Without this the loop below would pass on an empty list, be it because the tool did not run
    // or because the PDF has no fonts. The tool's error text is shown on failure.
    QVERIFY2(!linhas.isEmpty(), qPrintable(erro));
    // Arial is served by its metric twin, and every font travels in the file.
    for (const QString &linha : linhas) {
        QVERIFY2(linha.startsWith(QStringLiteral("LiberationSans")), qPrintable(linha));
        QVERIFY2(linha.contains(QRegularExpression(QStringLiteral("\\byes\\b"))), qPrintable(linha));
    }
}

void TstExportacoes::arquivoQueNaoPodeSerGravado_data()
{
    // The exporters differ in signature, so each is wrapped in a lambda of one common shape and
    // the test body can call them alike.
    QTest::addColumn<Exportar>("exportar");
    QTest::newRow("pdf") << Exportar([](const RelatorioPreparado &r, const QString &a) { ExportarPdf(r, a); });
    // The picture export also takes a resolution and returns the paths; the lambda fixes the first
    // and drops the second.
    QTest::newRow("imagem") << Exportar([](const RelatorioPreparado &r, const QString &a) { ExportarImagens(r, a, 72); });
    QTest::newRow("html") << Exportar([](const RelatorioPreparado &r, const QString &a) { ExportarHtml(r, a); });
    QTest::newRow("csv") << Exportar([](const RelatorioPreparado &r, const QString &a) { ExportarCsv(r, a); });
}

void TstExportacoes::arquivoQueNaoPodeSerGravado()
{
    QFETCH(Exportar, exportar);
    QTemporaryDir pasta;
    // The temporary folder exists but "nao/existe" inside it does not, and an exporter is expected
    // to fail rather than create it. All rows use the same name, whatever its extension, so one
    // message fits them all.
    const QString arquivo = pasta.filePath(QStringLiteral("nao/existe/relatorio.png"));
    try {
        exportar(vendas(3), arquivo);
        // Reached only when the exporter returned normally. QFAIL records the failure and leaves
        // the test, so a silent export cannot pass.
        QFAIL("gravou numa pasta que não existe");
    } catch (const ERelatorio &e) {
        // The message gives the file name without its folder, and the wording is the same for all
        // four exporters.
        QCOMPARE(e.Message(), QStringLiteral("Não foi possível gravar o arquivo \"relatorio.png\"."));
    }
}

// Supplies main() with the application object that fonts and pictures need. The .moc include after
// it is required because a Q_OBJECT class is declared in this .cpp file and not in a header.
QTEST_MAIN(TstExportacoes)
#include "tst_exportacoes.moc"
