// Writes the screenshot of the report preview into the folder given as the
// argument (docs/). Run under a real X server, for example:
//   xvfb-run -a -s "-screen 0 1280x900x24" build/bin/capturatela_previa docs

#include "previarelatorio.h"
#include "traducaoqt.h"
#include "vendasprevia.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    CarregarTraducaoQt();
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    PreviaRelatorio previa(vendasParaPrevia());
    previa.dialogo().resize(1100, 850);
    previa.dialogo().show();
    if (!QTest::qWaitForWindowExposed(&previa.dialogo()))
        return 1;
    QTest::qWait(500);
    const QString caminho = QDir(pasta).filePath(QStringLiteral("previarelatorio.png"));
    const bool gravou = previa.dialogo().grab().save(caminho);
    std::printf("%s %s\n", qUtf8Printable(caminho), gravou ? "ok" : "falhou");
    return gravou ? 0 : 1;
}
