#include "capturatela.h"

#include "sessaoteste.h"

#include <QDir>
#include <QLocale>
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

std::unique_ptr<SessaoTeste> IniciarCapturaTelas(int argc, char *argv[], QString &pasta)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    auto sessao = std::make_unique<SessaoTeste>();
    if (sessao->pronta())
        return sessao;
    std::fprintf(stderr, "%s\n", qUtf8Printable(sessao->erro()));
    return nullptr;
}
