#include "capturatela.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

bool GravarTela(QWidget *janela, const QString &pasta, const QString &nome)
{
    // Screenshots only, never a test: the window gets a moment to lay out
    // and paint what its lists loaded.
    QTest::qWait(300);
    const QString caminho = QDir(pasta).filePath(nome + QStringLiteral(".png"));
    const bool gravou = janela->grab().save(caminho);
    std::printf("%s %s\n", qUtf8Printable(caminho), gravou ? "ok" : "falhou");
    return gravou;
}
