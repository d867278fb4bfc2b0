#pragma once

#include <QString>

// Writes the connection settings file "conexao.ini" into `pasta` for the
// stand-in server on `porta`: the first and the second server (none when
// empty) and a connect time-out. Answers the file's path, for
// ORVIK_CONEXAO_INI.
QString EscreverConexaoIni(const QString &pasta, int porta, const QString &servidor1 = QStringLiteral("127.0.0.1"),
                           const QString &servidor2 = QString());

// Logs in through the configuration library, as the launcher's login does.
bool EntrarComo(const QString &usuario, const QString &senha);
