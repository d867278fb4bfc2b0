// The DANFe preview on the offscreen platform: the loaded documents in one
// modal preview, their pages in order, on the named printer with the
// copies asked for.

#include "cenariodanfe.h"
#include "traducaoqt.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>

class TstPreviaDanfe final : public QObject
{
    Q_OBJECT

private slots:
    void tresDocumentosNumaPrevia();
};

void TstPreviaDanfe::tresDocumentosNumaPrevia()
{
    CarregarTraducaoQt();
    CenarioDanfe c;
    c.danfe.NumCopias = 2;
    for (int nNF : {1, 2, 3}) {
        NotasTeste::Nota nota;
        nota.nNF = nNF;
        c.carregar(nota);
    }

    QString titulo;
    int paginas = -1;
    int copias = -1;
    // Reads the preview once it has laid its pages out, then closes it.
    const QDeadlineTimer prazo(10000);
    QTimer relogio;
    relogio.setInterval(10);
    connect(&relogio, &QTimer::timeout, &relogio, [&] {
        auto *dialogo = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        const auto *previa = dialogo->findChild<QPrintPreviewWidget *>();
        if (previa->pageCount() < 3 && !prazo.hasExpired())
            return;
        titulo = dialogo->windowTitle();
        paginas = previa->pageCount();
        copias = dialogo->printer()->copyCount();
        relogio.stop();
        dialogo->reject();
    });
    relogio.start();
    c.danfe.ImprimirDANFE(nullptr);
    QCOMPARE(titulo, QStringLiteral("DANFe"));
    QCOMPARE(paginas, 3);
    QCOMPARE(copias, 2);
}

QTEST_MAIN(TstPreviaDanfe)

#include "tst_previadanfe.moc"
