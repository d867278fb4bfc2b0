/*
 * Carries named values from a child process to its parent over standard output. DizerAoPai writes
 * the lines, and ExecutarCenario waits for the child and parses them into a map.
 */
#include "cenarioteste.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

void DizerAoPai(const char *nome, const QString &valor)
{
    std::printf("%s=%s\n", nome, qUtf8Printable(QString(valor).replace(QLatin1Char('\n'), QLatin1String("\\n"))));
    // Output to a pipe is buffered, so without the flush a child that crashes or is killed would
    // lose what it told.
    std::fflush(stdout);
}

void DizerAoPai(const char *nome, int valor)
{
    DizerAoPai(nome, QString::number(valor));
}

QMap<QString, QString> ExecutarCenario(const QProcessEnvironment &ambiente, int prazoMs, const QString &programa,
                                       const QStringList &argumentos)
{
    QProcess filho;
    filho.setProcessEnvironment(ambiente);
    filho.start(programa.isEmpty() ? QCoreApplication::applicationFilePath() : programa, argumentos);
    const bool terminou = filho.waitForFinished(prazoMs);
    if (!terminou) {
        filho.kill();
        filho.waitForFinished();
    }
    QMap<QString, QString> r;
    const QString saida = QString::fromUtf8(filho.readAllStandardOutput());
    // Only the first "=" separates: "a=b=c" gives "a" the value "b=c".
    for (const QString &linha : saida.split('\n', Qt::SkipEmptyParts))
        r.insert(linha.section('=', 0, 0), linha.section('=', 1));
    // Inserted after the child's lines, so these names win over equal ones the child told.
    r.insert(QStringLiteral("saida"), saida);
    r.insert(QStringLiteral("terminou"), terminou ? QStringLiteral("1") : QStringLiteral("0"));
    r.insert(QStringLiteral("saidaErros"), QString::fromUtf8(filho.readAllStandardError()));
    return r;
}
