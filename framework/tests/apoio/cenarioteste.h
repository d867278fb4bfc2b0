#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Scenarios that need a process of their own (the connection settings are
// read once per library): the test runs its own program again with a
// scenario in the environment; the child tells what it saw, one
// "name=value" line each, and the parent reads it back.

// In the child: tells one value (line breaks written as "\n").
void DizerAoPai(const char *nome, const QString &valor);
void DizerAoPai(const char *nome, int valor);

// In the parent: runs this program (or `programa` with `argumentos`, which
// starts this one in turn) with `ambiente` and answers what the child told,
// plus "terminou" ("1" when it ended within `prazoMs`, else it is killed),
// "saida" (its whole stdout) and "saidaErros" (its stderr).
QMap<QString, QString> ExecutarCenario(const QProcessEnvironment &ambiente, int prazoMs,
                                       const QString &programa = QString(), const QStringList &argumentos = {});
