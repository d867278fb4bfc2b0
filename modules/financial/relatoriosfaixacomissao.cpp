/*
 * Prints two period reports that differ only in title and template: both public entries pass
 * theirs to one helper, which runs the same query through ImprimirRelatorioPeriodo inside
 * ExecutarEntrada.
 */
#include "relatoriosfaixacomissao.h"

#include "entradasegura.h"
#include "relatorioperiodo.h"

namespace {

void RelatorioComissoesPorFaixa(const QString &titulo, const QString &modelo)
{
    ExecutarEntrada([&] {
        // The subtitle's two %s stand for the ends of the period, which the query takes as
        // DATA_INI and DATA_FIM.
        ImprimirRelatorioPeriodo({QStringLiteral("TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas"), modelo, titulo,
                                  QStringLiteral("(De %s até %s)"), QStringLiteral("DATA_INI"),
                                  QStringLiteral("DATA_FIM")});
    });
}

} // namespace

void RelatorioFaixaComissaoMotoristas()
{
    RelatorioComissoesPorFaixa(QStringLiteral("Relatório de Faixa de Comissão por Motorista"),
                               QStringLiteral("rptRelatorioFaixaComissaoMotorista.fr3"));
}

void RelatorioDescontoPedagioComissao()
{
    RelatorioComissoesPorFaixa(QStringLiteral("Relatório de Desconto de Pedágio na Comissão"),
                               QStringLiteral("rptRelatorioDescontoPedagioComissao.fr3"));
}
