// The preview on the offscreen platform: it shows the report's pages at
// zoom 1 with Qt's texts in Portuguese, and each export action writes the
// file the user names.

#include "dialogoarquivo.h"
#include "previarelatorio.h"
#include "traducaoqt.h"
#include "vendasprevia.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>

namespace {

// Names the file in the next save dialog and confirms it.
void responderDialogoArquivo(const QString &arquivo)
{
    // The save dialog runs its own event loop inside trigger(), so the answer must come from a
    // timer started before it. It polls every 10 ms until the active modal window is a file
    // dialog.
    auto *relogio = new QTimer();
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, arquivo] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        // Stopped before answering, so that a later tick cannot answer twice; deleteLater because
        // the timer is still emitting the signal that runs this lambda.
        relogio->stop();
        relogio->deleteLater();
        EscolherArquivoNoDialogo(dialogo, arquivo);
    });
    relogio->start(10);
}

// The tool bar's captions, and those of the menus it opens.
QStringList textosDaBarra(const QPrintPreviewDialog &dialogo)
{
    QStringList textos;
    for (const QAction *acao : dialogo.findChild<QToolBar *>()->actions()) {
        if (!acao->isSeparator())
            textos.append(acao->text());
        // The export captions are found only here: on the bar itself they are behind the single
        // "Exportar" action.
        if (acao->menu()) {
            for (const QAction *item : acao->menu()->actions())
                textos.append(item->text());
        }
    }
    return textos;
}

} // namespace

// Qt Test runs the slots in the order declared, with initTestCase first and cleanupTestCase last.
// The report is laid out once and shared; each test builds its own preview from a copy.
class TstPreviaRelatorio final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mostraAsPaginasEmPortugues();
    void exportacoesGravamArquivos_data();
    void exportacoesGravamArquivos();
    void tituloNomeiaJanelaEArquivo();
    void cleanupTestCase();

private:
    RelatorioPreparado m_relatorio;
};

void TstPreviaRelatorio::initTestCase()
{
    // Loaded before any preview exists, because the dialog takes its captions when it is built. A
    // failure here keeps the other tests from running.
    QVERIFY2(CarregarTraducaoQt(), "instale qt6-translations-l10n (scripts/install-deps)");
    m_relatorio = vendasParaPrevia();
    // The page counts and the three numbered JPEG files expected below depend on this.
    QCOMPARE(m_relatorio.paginas.size(), 3);
}

void TstPreviaRelatorio::mostraAsPaginasEmPortugues()
{
    PreviaRelatorio previa(m_relatorio);
    QPrintPreviewDialog &dialogo = previa.dialogo();
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    auto *paginas = dialogo.findChild<QPrintPreviewWidget *>();
    // Retries while events run, as the preview may fill its pages only after the window is shown.
    QTRY_COMPARE(paginas->pageCount(), 3);
    QCOMPARE(paginas->zoomFactor(), 1.0);

    // Only the start is compared: the constructor appends the report's title to Qt's caption.
    QVERIFY2(dialogo.windowTitle().startsWith(QStringLiteral("Visualizar impressão")), qPrintable(dialogo.windowTitle()));
    const QStringList textos = textosDaBarra(dialogo);
    for (const char *esperado : {"Imprimir", "Configuração da página", "Ampliar", "Reduzir", "Primeira página",
                                 "Última página", "Exportar", "Exportar para PDF", "Exportar para HTML", "Exportar para JPEG",
                                 "Exportar para CSV"})
        QVERIFY2(textos.contains(QString::fromUtf8(esperado)), qPrintable(esperado + (": " + textos.join(u'|'))));
    // The list matches whole captions, so these fail only when Qt's own English text is still on
    // the bar.
    for (const char *ingles : {"Print", "Page setup", "Zoom in", "First page"})
        QVERIFY2(!textos.contains(QLatin1String(ingles)), ingles);
    dialogo.close();
}

void TstPreviaRelatorio::exportacoesGravamArquivos_data()
{
    // Each row holds the action's object name, the name typed in the dialog and the files that
    // must then exist.
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("gravados");
    QTest::newRow("PDF") << "acaoExportarPdf" << "vendas.pdf" << QStringList{"vendas.pdf"};
    QTest::newRow("HTML") << "acaoExportarHtml" << "vendas.html" << QStringList{"vendas.html"};
    // Images go one to a page, so the name typed is not itself written: the page number goes
    // before the extension.
    QTest::newRow("JPEG") << "acaoExportarJpeg" << "vendas.jpg"
                          << QStringList{"vendas_1.jpg", "vendas_2.jpg", "vendas_3.jpg"};
    // Typed without an extension, to exercise the one criarAcao adds.
    QTest::newRow("CSV sem extensão") << "acaoExportarCsv" << "vendas" << QStringList{"vendas.csv"};
}

void TstPreviaRelatorio::exportacoesGravamArquivos()
{
    QFETCH(QString, acao);
    QFETCH(QString, nome);
    QFETCH(QStringList, gravados);
    QTemporaryDir pasta;
    PreviaRelatorio previa(m_relatorio);
    previa.dialogo().show();
    QVERIFY(QTest::qWaitForWindowExposed(&previa.dialogo()));

    // Found by the object name criarAcao sets; renaming an action there breaks these rows.
    auto *exportar = previa.dialogo().findChild<QAction *>(acao);
    QVERIFY(exportar);
    // Armed before the trigger, which returns only after the dialog has closed and the file has
    // been written.
    responderDialogoArquivo(pasta.filePath(nome));
    exportar->trigger();
    for (const QString &gravado : gravados) {
        QFileInfo info(pasta.filePath(gravado));
        QVERIFY2(info.exists() && info.size() > 0, qPrintable(gravado));
    }
    // At 150 dpi, 210 mm is 1240.16 pixels and 297 mm is 1753.94, rounded to 1240 x 1754.
    if (acao == u"acaoExportarJpeg")
        QCOMPARE(QImageReader(pasta.filePath(gravados[0])).size(), QSize(qRound(210 / 25.4 * 150), qRound(297 / 25.4 * 150)));
    previa.dialogo().close();
}

// The window and the suggested export name carry the report's title, with
// what a file name cannot hold changed ("31/03/2024" → "31-03-2024").
void TstPreviaRelatorio::tituloNomeiaJanelaEArquivo()
{
    // A copy, so that the shared report keeps its title for the other tests.
    RelatorioPreparado relatorio = m_relatorio;
    relatorio.titulo = QStringLiteral("Relatório de Comissão - Data de fechamento: 31/03/2024");
    PreviaRelatorio previa(relatorio);
    previa.dialogo().show();
    QVERIFY(QTest::qWaitForWindowExposed(&previa.dialogo()));
    QVERIFY2(previa.dialogo().windowTitle().endsWith(QStringLiteral(" - ") + relatorio.titulo),
             qPrintable(previa.dialogo().windowTitle()));

    QTemporaryDir pasta;
    QString sugerido;
    auto *relogio = new QTimer();
    // Locals are captured by reference, which holds because trigger() below does not return before
    // the dialog is answered. The timer's pointer is captured by value.
    QObject::connect(relogio, &QTimer::timeout, relogio, [&, relogio] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        relogio->stop();
        relogio->deleteLater();
        // Read before answering, which replaces the suggested name with one in the temporary
        // folder and so keeps the test out of the user's home.
        sugerido = QFileInfo(dialogo->selectedFiles().value(0)).fileName();
        EscolherArquivoNoDialogo(dialogo, pasta.filePath(QStringLiteral("comissao.pdf")));
    });
    relogio->start(10);
    previa.acaoExportarPdf()->trigger();
    // The colon is dropped and each slash becomes a hyphen; the extension comes from the PDF
    // action.
    QCOMPARE(sugerido, QStringLiteral("Relatório de Comissão - Data de fechamento 31-03-2024.pdf"));
    QVERIFY(QFileInfo::exists(pasta.filePath(QStringLiteral("comissao.pdf"))));
    previa.dialogo().close();
}

// The preview's page rendering leaves pooled threads behind; joining them here
// keeps them from exiting while the leak checker stops the process at exit.
void TstPreviaRelatorio::cleanupTestCase()
{
    QThreadPool::globalInstance()->waitForDone();
}

QTEST_MAIN(TstPreviaRelatorio)
#include "tst_previarelatorio.moc"
