// The DANFE and the event report written to PDF files and read back as a
// reader would: the text poppler extracts, the document information, and
// the barcodes zbar finds on the page rendered at 300 dpi.

#include "apoiorelatorios.h"
#include "cenariodanfe.h"
#include "orvikdfeutil.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace ApoioRelatorios;

namespace {

using Ajuste = std::function<void(TOrvikNFeDANFeRL &)>;

// The fixture of the invoice reader's tests: accents and "&" in the names.
QString notaDoLeitor()
{
    // The folder is a macro holding a string literal, joined to the file name at compile time. A
    // file that does not open yields an empty string, not a failure at this point.
    QFile arquivo(QStringLiteral(ORVIK_FIXTURES_NFE "/nfe400_proc.xml"));
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

// The Code 128 symbols zbar reads on the first page.
QSet<QString> codigosDaPrimeiraPagina(const QString &pdf, const QTemporaryDir &pasta, QString &erro)
{
    // pdftoppm adds the ".png" to this root by itself, and -singlefile keeps it from adding a page
    // number as well; that is why the picture is read back from the root plus ".png".
    const QString raiz = pasta.filePath(QStringLiteral("pagina"));
    executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, raiz},
             &erro);
    // A set, so the order in which the symbols are found does not matter and one read twice counts
    // once.
    QSet<QString> codigos;
    for (const QString &lido : lerCodigos(raiz + QStringLiteral(".png"), &erro))
        codigos.insert(lido);
    return codigos;
}

} // namespace

// Lets a std::function travel as a column of the test table. It has to stand at global scope,
// after the alias and before the first use of the type as a column.
Q_DECLARE_METATYPE(Ajuste)

class TstDanfePdf final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void danfe_data();
    void danfe();
    void cartaDeCorrecaoComSuaNota();
};

void TstDanfePdf::initTestCase()
{
    // Sends the standard paths to a test location, away from the user's own settings and data,
    // before any test runs.
    QStandardPaths::setTestModeEnabled(true);
}

void TstDanfePdf::danfe_data()
{
    // The rows below fill the columns in this order, and QFETCH finds them by these names and
    // types.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<Ajuste>("ajuste");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("codigos");
    // Declared as an Ajuste and not left as a bare lambda, because a row's value must have exactly
    // the type of its column.
    const Ajuste nenhum = [](TOrvikNFeDANFeRL &) {};

    // Written out, since this invoice comes from a file and not from `NotasTeste`; it must be the
    // key inside that file.
    const QString chaveLeitor = QStringLiteral("35240311222333000181550010000010011123456780");
    QTest::newRow("nomes acentuados") << notaDoLeitor() << nenhum << chaveLeitor
                                      << "DANFE - Nota fiscal nº 000.001.001"
                                      << QStringList{"Comércio Fictício Andorinha Ltda", "Padaria Pão & Mel Ltda",
                                                     FormatarChaveAcesso(chaveLeitor), "FL. 1/1", "São Paulo"}
                                      << QStringList{chaveLeitor};

    NotasTeste::Nota cancelada;
    // Enough items to fill three sheets, which the "FL. 2/3" and "FL. 3/3" expected below confirm.
    cancelada.itens = 120;
    cancelada.cStat = 101;
    cancelada.xMotivo = QStringLiteral("Cancelamento de NF-e homologado");
    QTest::newRow("cancelada em três folhas")
        << NotasTeste::xml(cancelada) << Ajuste([](TOrvikNFeDANFeRL &d) {
               // This protocol differs from the one in the XML, so finding it in the PDF shows
               // that the component's property was printed.
               d.NFeCancelada = true;
               d.ProtocoloNFe = QStringLiteral("135180000005555 20/06/2018 14:30:09");
           })
        << NotasTeste::chave(cancelada) << "DANFE - Nota fiscal nº 000.001.234"
        << QStringList{"NF-e CANCELADA", "FL. 2/3", "FL. 3/3", "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO",
                       "135180000005555 20/06/2018 14:30:09"}
        << QStringList{NotasTeste::chave(cancelada)};

    NotasTeste::Nota contingencia;
    contingencia.nNF = 77;
    contingencia.tpEmis = 5;
    // Leaves the protocol out of the XML, as for an invoice issued without an answer from the
    // authority.
    contingencia.cStat = 0;
    // The contingency key the component builds for this invoice.
    TOrvikNFe componente;
    componente.NotasFiscais().LoadFromString(NotasTeste::xml(contingencia));
    // The expected value comes from the component itself, so the row checks that this key is
    // printed as text and as a second barcode, not how it is calculated.
    const QString chaveContingencia = componente.GerarChaveContingencia(componente.NotasFiscais().Items(0).NFe());
    QTest::newRow("contingência em formulário de segurança")
        << NotasTeste::xml(contingencia) << nenhum << NotasTeste::chave(contingencia)
        << "DANFE - Nota fiscal nº 000.000.077"
        << QStringList{"DANFE em Contingência - Impresso em decorrência de problemas técnicos", "DADOS DA NF-E",
                       FormatarChaveAcesso(chaveContingencia)}
        << QStringList{NotasTeste::chave(contingencia), chaveContingencia};

    NotasTeste::Nota trezentos;
    trezentos.nNF = 300;
    // The last product and the "FL. 6/6" show that no item is lost over the page breaks.
    trezentos.itens = 300;
    QStringList observacoes;
    for (int i = 1; i <= 40; ++i)
        observacoes << QStringLiteral("Observação %1 da entrega combinada com o cliente").arg(i);
    // Every ";" forces a line break, so the 40 notes outgrow their box on the first sheet. The
    // closing phrase is the tail of the text: finding it proves that the continuation was printed
    // to the end.
    trezentos.infCpl = observacoes.join(QStringLiteral("; ")) + QStringLiteral("; FIM DAS OBSERVAÇÕES");
    QTest::newRow("trezentos itens") << NotasTeste::xml(trezentos) << nenhum << NotasTeste::chave(trezentos)
                                     << "DANFE - Nota fiscal nº 000.000.300"
                                     << QStringList{"Produto fictício nº 300", "P-300", "FL. 6/6",
                                                    "FIM DAS OBSERVAÇÕES",
                                                    "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"}
                                     << QStringList{NotasTeste::chave(trezentos)};
}

// Runs once for each row: prints the invoice to a PDF, then checks the file name, the text, the
// document information and the barcodes.
void TstDanfePdf::danfe()
{
    QFETCH(QString, xml);
    QFETCH(Ajuste, ajuste);
    QFETCH(QString, chave);
    QFETCH(QString, titulo);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, codigos);
    QTemporaryDir pasta;
    CenarioDanfe c;
    // The temporary folder is removed with `pasta`, so the PDF has to be read before the test
    // returns.
    c.danfe.SetPathPDF(pasta.path());
    ajuste(c.danfe);
    QVERIFY(c.nfe.NotasFiscais().LoadFromString(xml));
    c.nfe.NotasFiscais().ImprimirPDF();
    // The file is named after the access key, so this also checks the key the component worked
    // with.
    const QString pdf = pasta.filePath(chave + QStringLiteral("-nfe.pdf"));
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));

    QString erro;
    // The pages are joined, so an expected text may be on any of them.
    const QString texto = paginasPdf(pdf, &erro).join(u'\n');
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    for (const QString &esperado : textos)
        QVERIFY2(texto.contains(esperado), qPrintable(esperado));

    QString tituloLido;
    for (const QString &linha : executar(QStringLiteral("pdfinfo"), {pdf}, &erro).split(u'\n')) {
        // pdfinfo writes "Title:", then padding, then the value; six characters go and trimmed()
        // takes the padding.
        if (linha.startsWith(QStringLiteral("Title:")))
            tituloLido = linha.mid(6).trimmed();
    }
    QCOMPARE(tituloLido, titulo);
    const QString metadados = executar(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), pdf}, &erro);
    // The last word of the title is the invoice number: "DANFE - Nota fiscal nº 000.001.234" gives
    // "000.001.234", which must open the keywords.
    QVERIFY2(metadados.contains(QStringLiteral("<pdf:Keywords>Número:") + titulo.section(u' ', -1)),
             qPrintable(metadados));
    QVERIFY(metadados.contains(QStringLiteral("<dc:creator>")));

    QSet<QString> esperados;
    // zbar puts the symbology before the data it read.
    for (const QString &codigo : codigos)
        esperados.insert(QStringLiteral("CODE-128:") + codigo);
    // Whole sets are compared, so an unexpected barcode fails the test just as a missing one does.
    QCOMPARE(codigosDaPrimeiraPagina(pdf, pasta, erro), esperados);
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

void TstDanfePdf::cartaDeCorrecaoComSuaNota()
{
    QTemporaryDir pasta;
    CenarioDanfe c;
    c.danfe.SetPathPDF(pasta.path());
    NotasTeste::Nota nota;
    // The event's XML has neither the names nor the formatted number looked for below; they can
    // only come from this invoice, which has the same key.
    c.carregar(nota);
    const QString chave = NotasTeste::chave(nota);
    c.nfe.EventoNFe().LerXMLFromString(
        NotasTeste::evento(chave, QStringLiteral("Onde se lê Rua das Palmeiras, leia-se Rua das Palmeiras Imperiais")));
    c.nfe.ImprimirEventoPDF();
    // Type, key and sequence number: the event's Id without its "ID" prefix.
    const QString pdf = pasta.filePath(QStringLiteral("110110") + chave + QStringLiteral("01-procEventoNFe.pdf"));
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));

    QString erro;
    const QString texto = paginasPdf(pdf, &erro).join(u'\n');
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    for (const char *esperado : {"CARTA DE CORREÇÃO ELETRÔNICA", "leia-se Rua das Palmeiras Imperiais",
                                 "Comércio Fictício Açaí & Irmãos Ltda", "Padaria São João da Várzea Ltda",
                                 "000.001.234", "CONDIÇÕES DE USO"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
    // The letter carries one barcode on its first page, that of the invoice it corrects.
    QCOMPARE(codigosDaPrimeiraPagina(pdf, pasta, erro), QSet<QString>{QStringLiteral("CODE-128:") + chave});
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

QTEST_MAIN(TstDanfePdf)

#include "tst_danfepdf.moc"
