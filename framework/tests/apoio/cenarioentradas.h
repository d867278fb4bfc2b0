#pragma once

#include <QMap>
#include <QString>

class ServidorTeste;

// Scenarios of a library's entries as the launcher reaches them, each in a
// process of its own so that the library starts there anew: the test runs
// its own program again against the stand-in it started, and the child
// logs in as Master through the configuration library before it acts.

// In the parent: runs the scenario in a folder of its own and answers what
// the child told (ExecutarCenario). The child must end, log in and tell
// `marcaFinal`; when it does not, the current test fails with its output.
QMap<QString, QString> ExecutarCenarioEntradas(const ServidorTeste &servidor, const char *cenario,
                                               const char *marcaFinal);

// The scenario this process runs as a child; empty in the parent.
QString CenarioEntradas();

// In the child: points the connection settings at the parent's server, logs
// in as Master and tells "logado".
void EntrarNoCenario();

// In the child: the folder of its own and its settings file.
QString PastaDoCenario();
