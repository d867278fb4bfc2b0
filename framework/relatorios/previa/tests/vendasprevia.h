#pragma once

// The report both the preview test and its screenshot show: sales by city
// over three pages.

#include "apoiorelatorios.h"
#include "relatorio.h"

inline RelatorioPreparado vendasParaPrevia()
{
    using namespace ApoioRelatorios;
    QList<QVariantList> linhas;
    const QStringList cidades{QStringLiteral("Americana"), QStringLiteral("Campinas"), QStringLiteral("Jundiaí")};
    for (int i = 0; i < 120; ++i)
        linhas.append({QStringLiteral("Cliente %1").arg(i + 1), cidades[i / 40], QDate(2024, 3, 1 + i % 28), 1 + i % 4,
                       10.5 * (1 + i % 9), 2.5});
    const auto vendas = conjunto({{QStringLiteral("CLIENTE"), ftString, 60, false},
                                  {QStringLiteral("CIDADE"), ftString, 40, false},
                                  {QStringLiteral("DATA"), ftDate, 0, false},
                                  {QStringLiteral("QUANTIDADE"), ftInteger, 0, false},
                                  {QStringLiteral("VALOR"), ftFloat, 0, false},
                                  {QStringLiteral("PERCENTUAL"), ftFloat, 0, false}},
                                 linhas);
    const auto empresa = conjunto({{QStringLiteral("NOME"), ftString, 60, false},
                                   {QStringLiteral("EMISSAO"), ftDateTime, 0, false}},
                                  {{QStringLiteral("Empresa Teste"), QDateTime(QDate(2024, 3, 31), QTime(9, 0))}});
    Relatorio r;
    r.carregar(modelo(QStringLiteral("vendas.xml")));
    r.definirDados(QStringLiteral("frxDBVendas"), *vendas);
    r.definirDados(QStringLiteral("frxDBEmpresa"), *empresa);
    r.definirTexto(QStringLiteral("txtTitulo"), QStringLiteral("Vendas por cidade"));
    r.definirTexto(QStringLiteral("txtData"), QStringLiteral("31/03/2024"));
    r.definirTexto(QStringLiteral("txtFiltro"), QStringLiteral("(De 01/03/2024 até 31/03/2024)"));
    return r.preparar();
}
