// Times process start to the login dialog painted, against a minimal Qt
// Widgets program that paints one dialog. Runs each program in turn, several
// times, and compares the medians. Target: no more than 1.15 times the
// minimal one.
//
//   bench_inicio [--quick] [runs]      (QT_QPA_PLATFORM defaults to offscreen)
//
// Exits non-zero only when a program fails, never because of the ratio.

#include "medicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <vector>

namespace {
// Milliseconds from starting the program to its "pintado" line; -1 on failure.
double medir(const QString &programa)
{
    QProcess processo;
    QElapsedTimer relogio;
    relogio.start();
    processo.start(programa, {});
    while (processo.waitForReadyRead(30000)) {
        if (processo.readAllStandardOutput().contains("pintado")) {
            const double ms = relogio.nsecsElapsed() / 1e6;
            processo.waitForFinished(5000);
            return ms;
        }
    }
    processo.kill();
    processo.waitForFinished(5000);
    return -1;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The launcher reads no settings before its login is shown; point it
    // at a file that cannot exist anyway, so none is written.
    qputenv("ORVIK_CONEXAO_INI", QDir::temp().filePath(QStringLiteral("orvik-bench-inicio/conexao.ini")).toUtf8());
    const bool rapido = Medicao::rapido(argc, argv);
    int execucoes = rapido ? 21 : 61;
    for (int i = 1; i < argc; ++i) {
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            execucoes = n;
    }
    const QString pasta = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString corvexa = pasta + QStringLiteral("bench_inicio_corvexa");
    const QString minimo = pasta + QStringLiteral("bench_inicio_minimo");

    // One warm-up run of each, so both start with the libraries in the page cache.
    medir(corvexa);
    medir(minimo);
    std::vector<double> tempoCorvexa, tempoMinimo;
    for (int i = 0; i < execucoes; ++i) {
        // Each goes first in every other round.
        const double m = i % 2 ? medir(minimo) : 0;
        const double c = medir(corvexa);
        const double m2 = i % 2 ? m : medir(minimo);
        if (c < 0 || m2 < 0) {
            std::fprintf(stderr, "a program did not paint its dialog\n");
            return 1;
        }
        tempoCorvexa.push_back(c);
        tempoMinimo.push_back(m2);
    }
    const double c = Medicao::mediana(tempoCorvexa), m = Medicao::mediana(tempoMinimo);
    std::printf("start to dialog painted, median of %d runs (%s platform):\n", execucoes,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  minimal Qt dialog : %8.1f ms\n", m);
    std::printf("  Corvexa login     : %8.1f ms\n", c);
    std::printf("  ratio             : %8.2f (target <= 1.15)%s\n", c / m, c / m <= 1.15 ? "" : "  ABOVE TARGET");
#ifndef NDEBUG
    std::printf("  (debug build: configure with -DCMAKE_BUILD_TYPE=Release for meaningful times)\n");
#endif
    return 0;
}
