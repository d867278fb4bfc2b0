// Barcodes as a reader sees them: pages rendered to PNG and decoded by
// zbarimg. A code whose data cannot be drawn prints its text instead.

#include "apoiorelatorios.h"
#include "codigobarras.h"
#include "exportacaorelatorio.h"
#include "relatorio.h"

#include <QSet>

#include <cmath>
#include <QTest>

using namespace ApoioRelatorios;

namespace {

// The first item drawn for that template element, or null. The pointer goes into the page's own
// list, so the page must outlive it.
const ItemPagina *item(const PaginaPreparada &pagina, const QString &elemento)
{
    for (const ItemPagina &i : pagina.itens) {
        if (i.elemento == elemento)
            return &i;
    }
    return nullptr;
}

// The fixture with one of each code, laid out.
RelatorioPreparado codigos(const QString &chave, const QString &qr, const QString &ean)
{
    const auto dados = conjunto({{QStringLiteral("CHAVE_ACESSO"), ftString, 44, false},
                                 {QStringLiteral("QRCODE"), ftString, 200, false},
                                 {QStringLiteral("EAN"), ftString, 13, false}},
                                {{chave, qr, ean}});
    Relatorio r;
    r.carregar(modelo(QStringLiteral("codigos.xml")));
    // The dataset is local and ends with this function; preparar() reads it before that, and the
    // pages returned are used without it.
    r.definirDados(QStringLiteral("frxDBCodigos"), *dados);
    return r.preparar();
}

} // namespace

// The tests go from the data check alone, through the geometry of bars and labels, to whole pages
// exported and read back, so a failure in an early one narrows down those after it.
class TstCodigoBarras final : public QObject
{
    Q_OBJECT

private slots:
    void validade_data();
    void validade();
    void etiquetasEmCincoColunas();
    void chaveDeAcessoEQrCode();
    void modulosEmPixelsInteiros_data();
    void modulosEmPixelsInteiros();
    void qrCodeLeOTextoComoEscrito_data();
    void qrCodeLeOTextoComoEscrito();
    void eanInvalidoImprimeOTexto_data();
    void eanInvalidoImprimeOTexto();
};

void TstCodigoBarras::validade_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("dados");
    QTest::addColumn<bool>("valido");
    // The type travels through the table as an int and is cast back in validade().
    const int ean = int(TipoCodigoBarras::Ean13), code128 = int(TipoCodigoBarras::Code128);
    QTest::newRow("ean 12 dígitos") << ean << "789123456789" << true;
    // Weights 1 and 3 alternate from the left: 36 + 3 x 33 = 135, and 5 completes the next ten.
    // The row below ends in 0 and is refused; the one above has no check digit to compare.
    QTest::newRow("ean 13 dígitos certos") << ean << "7891234567895" << true;
    QTest::newRow("ean dígito verificador errado") << ean << "7891234567890" << false;
    QTest::newRow("ean com letras") << ean << "78912345678A" << false;
    // zint would take these as EAN-8 or an add-on.
    QTest::newRow("ean curto") << ean << "12345" << false;
    QTest::newRow("ean longo") << ean << "78912345678951" << false;
    QTest::newRow("ean vazio") << ean << "" << false;
    QTest::newRow("code128 texto") << code128 << "Pedido 123" << true;
}

void TstCodigoBarras::validade()
{
    QFETCH(int, tipo);
    QFETCH(QString, dados);
    QFETCH(bool, valido);
    QCOMPARE(CodigoBarrasValido(TipoCodigoBarras(tipo), dados), valido);
}

void TstCodigoBarras::etiquetasEmCincoColunas()
{
    // Twelve labels: the first row of five full, then five, then two. Half
    // of the codes come without their check digit.
    QList<QVariantList> linhas;
    QSet<QString> esperados;
    for (int i = 0; i < 12; ++i) {
        // The largest number is 200000 + 11 x 7919 = 287109, still six digits, so the code always
        // has twelve.
        const QString doze = QStringLiteral("789100%1").arg(200000 + i * 7919);
        int soma = 0;
        for (int d = 0; d < 12; ++d)
            soma += doze[d].digitValue() * (d % 2 ? 3 : 1);
        // For the first label, 789100200000 sums 7 + 24 + 9 + 3 + 2 = 45, giving check digit 5.
        // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
        const QString treze = doze + QString::number((10 - soma % 10) % 10);
        esperados.insert(treze);
        // Odd rows carry twelve digits, yet the full thirteen are expected from all: the reader
        // reports the check digit the symbol must contain.
        linhas.append({QStringLiteral("Produto %1").arg(i + 1), i % 2 ? doze : treze});
    }
    const auto dados = conjunto({{QStringLiteral("TDESCRICAO_ETIQUETA"), ftString, 40, false},
                                 {QStringLiteral("TCODIGO_BARRAS"), ftString, 14, false}},
                                linhas);
    Relatorio r;
    r.carregar(modelo(QStringLiteral("etiquetas.xml")));
    r.definirDados(QStringLiteral("frxDBEtiquetasProdutos"), *dados);
    const RelatorioPreparado preparado = r.preparar();
    QCOMPARE(preparado.paginas.size(), 1);

    // Across, then down, inside the 13 mm margins.
    const PaginaPreparada &pagina = preparado.paginas[0];
    QList<QPointF> cantos;
    // Descriptions are collected in drawing order, which the loop below takes to be the order of
    // the rows.
    for (const ItemPagina &i : pagina.itens) {
        if (i.elemento == u"txtDescricao")
            cantos.append(i.retangulo.topLeft());
    }
    QCOMPARE(cantos.size(), 12);
    // Five columns share what the side margins and four gaps of 2 mm leave: 176 / 5 = 35.2 mm.
    const double largura = (210.0 - 26.0 - 4 * 2.0) / 5;
    for (int i = 0; i < 12; ++i) {
        // Label 7 is in column 2 of row 1: x is 13 + 2 x 37.2 = 87.4 mm, and y is 14 + 27 = 41 mm.
        QCOMPARE(cantos[i].x(), 13.0 + (i % 5) * (largura + 2.0));
        QCOMPARE(cantos[i].y(), 13.0 + 1.0 + (i / 5) * 27.0);
    }

    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("etiquetas.png"));
    // A single page keeps the name as given, with no page number added.
    QCOMPARE(ExportarImagens(preparado, png, 300), QStringList{png});
    QString erro;
    // Sets, because the reader's order is not that of the labels.
    QSet<QString> lidos;
    for (const QString &codigo : lerCodigos(png, &erro)) {
        QVERIFY2(codigo.startsWith(QStringLiteral("EAN-13:")), qPrintable(codigo));
        // Skips the seven characters of "EAN-13:".
        lidos.insert(codigo.mid(7));
    }
    // With zbarimg missing or failing, the list is empty and the loop checks nothing; this reports
    // the reason before the sets are compared.
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(lidos, esperados);
}

void TstCodigoBarras::chaveDeAcessoEQrCode()
{
    const QString chave = QStringLiteral("35240112345678000190550010000001231234567890");
    const QString qr = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode?p=%1|2|1|1|3F2A9C").arg(chave);
    const auto dados = conjunto({{QStringLiteral("CHAVE_ACESSO"), ftString, 44, false},
                                 {QStringLiteral("QRCODE"), ftString, 200, false},
                                 {QStringLiteral("EAN"), ftString, 13, false}},
                                {{chave, qr, QStringLiteral("7891234567895")}});
    Relatorio r;
    r.carregar(modelo(QStringLiteral("codigos.xml")));
    r.definirDados(QStringLiteral("frxDBCodigos"), *dados);
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("codigos.png"));
    ExportarImagens(r.preparar(), png, 300);

    QString erro;
    const QStringList lidos = lerCodigos(png, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // Looked up one by one, since the three symbols share a picture and may be read in any order.
    QVERIFY2(lidos.contains(QStringLiteral("CODE-128:") + chave), qPrintable(lidos.join(u'\n')));
    QVERIFY2(lidos.contains(QStringLiteral("QR-Code:") + qr), qPrintable(lidos.join(u'\n')));
    QVERIFY2(lidos.contains(QStringLiteral("EAN-13:7891234567895")), qPrintable(lidos.join(u'\n')));

    // 44 digits fit the 170 mm only packed two to a symbol (subset C): the
    // narrowest bar stays wide enough to print.
    const auto desenho =
        GerarCodigoBarras(TipoCodigoBarras::Code128, chave, false, QRectF(0, 0, 170, 15));
    QVERIFY(desenho);
    // Starts above any real width, so the first bar replaces it.
    double menor = 1e9;
    for (const QRectF &b : desenho->barras)
        menor = std::min(menor, b.width());
    // Packed in pairs, the symbol has 277 modules, about 0.61 mm each in 170 mm. One symbol per
    // digit would need 519 modules, about 0.33 mm each, and fail here.
    QVERIFY2(menor > 0.5, qPrintable(QString::number(menor)));
}

void TstCodigoBarras::modulosEmPixelsInteiros_data()
{
    QTest::addColumn<QRectF>("caixa");
    QTest::addColumn<double>("largura");
    // 44 digits in subset C: start, 22 pairs, check and stop make 277
    // modules; each module takes whole pixels of the device.
    QTest::newRow("dois pixels por módulo") << QRectF(10.3, 4.6, 600, 50) << 554.0;
    // 850 / 277 is 3.07, so each module takes 3 pixels and the symbol 831. In the row above, 600 /
    // 277 is 2.17, which gives 2 pixels and 554; its fractional corner also checks that bars start
    // on whole pixels.
    QTest::newRow("três pixels por módulo") << QRectF(0, 0, 850, 40) << 831.0;
    // Narrower than the symbol: one pixel each, never a fraction.
    QTest::newRow("caixa estreita") << QRectF(0, 0, 200, 30) << 277.0;
}

void TstCodigoBarras::modulosEmPixelsInteiros()
{
    QFETCH(QRectF, caixa);
    QFETCH(double, largura);
    const QString chave = QStringLiteral("35240112345678000190550010000001231234567890");
    // The widths in the table are multiples of this count, so it is checked first.
    QCOMPARE(ModulosCodigoBarras(TipoCodigoBarras::Code128, chave), 277);
    const auto desenho = GerarCodigoBarras(TipoCodigoBarras::Code128, chave, false, caixa, true);
    QVERIFY(desenho);
    // Reversed extremes, so that the first bar sets both.
    double esquerda = 1e9, direita = -1e9;
    for (const QRectF &barra : desenho->barras) {
        QCOMPARE(barra.left(), std::round(barra.left()));
        QCOMPARE(barra.width(), std::round(barra.width()));
        esquerda = std::min(esquerda, barra.left());
        direita = std::max(direita, barra.right());
    }
    // A Code 128 symbol begins and ends with a bar, so the distance between the outer edges is its
    // full width, without the blank margins.
    QCOMPARE(direita - esquerda, largura);
}

void TstCodigoBarras::qrCodeLeOTextoComoEscrito_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("acentos do Latin-1") << "Viagem: São Paulo, Ribeirão Preto";
    // Outside Latin-1: zint's default would write Shift JIS.
    QTest::newRow("travessão") << "Unicamp – Barão Geraldo";
    QTest::newRow("euro e aspas") << "Valor € 10 “à vista”";
}

void TstCodigoBarras::qrCodeLeOTextoComoEscrito()
{
    QFETCH(QString, texto);
    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("qr.png"));
    // The other two codes get null data, so the QR code must be the only symbol on the page, and
    // the comparison below is with the whole list.
    ExportarImagens(codigos(QString(), texto, QString()), png, 300);
    QString erro;
    const QStringList lidos = lerCodigos(png, &erro);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QCOMPARE(lidos, QStringList{QStringLiteral("QR-Code:") + texto});
}

void TstCodigoBarras::eanInvalidoImprimeOTexto_data()
{
    QTest::addColumn<QString>("dados");
    QTest::newRow("dígito verificador errado") << "7891234567890";
    QTest::newRow("letras") << "CAIXA-12";
}

void TstCodigoBarras::eanInvalidoImprimeOTexto()
{
    QFETCH(QString, dados);
    // The other two codes get short data they can draw; only the EAN varies.
    const RelatorioPreparado preparado = codigos(QStringLiteral("123"), QStringLiteral("x"), dados);
    const ItemPagina *ean = item(preparado.paginas[0], QStringLiteral("barEan"));
    QVERIFY(ean);
    // The change to text is made while the report is laid out, so both exports below receive an
    // ordinary text item.
    QCOMPARE(ean->tipo, TipoItem::Texto);

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("codigos.pdf"));
    const QString png = pasta.filePath(QStringLiteral("codigos.png"));
    ExportarPdf(preparado, pdf);
    ExportarImagens(preparado, png, 300);
    // value(0) gives an empty text when no page could be read, so the check fails instead of
    // indexing an empty list.
    QVERIFY(paginasPdf(pdf).value(0).contains(dados));
    // Other codes on the page may still be read; only an EAN of any kind is ruled out, including a
    // shorter one made from part of the data.
    for (const QString &lido : lerCodigos(png))
        QVERIFY2(!lido.startsWith(QStringLiteral("EAN")), qPrintable(lido));
}

QTEST_MAIN(TstCodigoBarras)
#include "tst_codigobarras.moc"
