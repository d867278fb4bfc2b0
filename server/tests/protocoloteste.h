#pragma once

#include "clientehttp.h"

#include "parametrosjson.h"
#include "valortipado.h"

// Requests of the server tests, written as the client writes them.

// GET GetDados of a query with its parameters.
inline QString alvoGetDados(const QString &consulta, const QList<ValorTipado> &parametros, int quantidade = 0,
                            bool inverter = false)
{
    return ClienteHttp::alvo(QStringLiteral("TServerMethods/GetDados"),
                             {consulta, QString::fromUtf8(ParametrosJson::escrever(parametros)), QStringLiteral("False"),
                              QString::number(quantidade), inverter ? QStringLiteral("True") : QStringLiteral("False")});
}

inline ValorTipado inteiro(const char *nome, qint64 valor)
{
    return {QString::fromLatin1(nome), tdpInteger, 0, qlonglong(valor)};
}

inline ValorTipado texto(const char *nome, const QString &valor)
{
    return {QString::fromLatin1(nome), tdpString, 0, valor};
}
