/*
 * Lays out a fixed report from generated rows and the one-row company dataset, so each run has the
 * same contents.
 */
#pragma once

// The report both the preview test and its screenshot show: sales by city
// over three pages.

#include "apoiorelatorios.h"

inline RelatorioPreparado vendasParaPrevia()
{
    using namespace ApoioRelatorios;
    QList<QVariantList> linhas;
    const QStringList cidades{QStringLiteral("Americana"), QStringLiteral("Campinas"), QStringLiteral("Jundiaí")};
    // Dividing by 40 keeps each city's rows together. Row 45 is "Cliente 46" of Campinas on 18
    // March, quantity 2, value 10.5.
    for (int i = 0; i < 120; ++i)
        linhas.append({QStringLiteral("Cliente %1").arg(i + 1), cidades[i / 40], QDate(2024, 3, 1 + i % 28), 1 + i % 4,
                       10.5 * (1 + i % 9), 2.5});
    const auto vendas = conjunto(camposVendas(), linhas);
    const auto dadosEmpresa = empresa();
    Relatorio r = relatorioVendas(*vendas, *dadosEmpresa);
    r.definirTexto(QStringLiteral("txtTitulo"), QStringLiteral("Vendas por cidade"));
    r.definirTexto(QStringLiteral("txtData"), QStringLiteral("31/03/2024"));
    r.definirTexto(QStringLiteral("txtFiltro"), QStringLiteral("(De 01/03/2024 até 31/03/2024)"));
    // Both datasets are still alive here, as the layout reads them.
    return r.preparar();
}
