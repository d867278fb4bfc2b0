#include "relatoriosperiodofrota.h"

#include "entradasegura.h"
#include "udmrelatorios.h"
#include "uorvikclientdataset.h"

#include <QScopeGuard>

namespace {

const QString formatoData = QStringLiteral("dd/MM/yyyy");
const QString filtroPeriodo = QStringLiteral("De %s até %s");

// The commission reports read the report module's own datasets and print
// even an empty period; the template is loaded anew into the shared report
// object on every run.
void RelatorioComissao(TOrvikClientDataSet &dados, const QString &modelo, const QString &titulo)
{
    ExecutarEntrada([&] {
        QDate de;
        QDate ate;
        if (!PerguntarPeriodo(titulo, de, ate))
            return;
        const auto fechar = qScopeGuard([&dados] { dados.Close(); });
        AbrirPeriodo(dados, QStringLiteral("DATA_INI"), QStringLiteral("DATA_FIM"), de, ate);
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxComissaoCaptacaoFrota, modelo, titulo, filtroPeriodo,
                                        {de.toString(formatoData), ate.toString(formatoData)}, nullptr, true);
    });
}

// A report of the trip sheets of the period, printed only when it has rows.
void RelatorioPlanilhas(const QString &consulta, const QString &modelo, const QString &titulo)
{
    ExecutarEntrada([&] {
        ImprimirRelatorioPeriodo({consulta, modelo, titulo, filtroPeriodo, QStringLiteral("DATA_INICIAL"),
                                  QStringLiteral("DATA_FINAL")});
    });
}

} // namespace

void RelatorioComissaoCaptacaoFrota()
{
    RelatorioComissao(DMRelatorios->cdsComissaoCaptacaoFrota, QStringLiteral("rptRelatorioComissaoCaptacaoFrota.fr3"),
                      QStringLiteral("Comissão por captação"));
}

void RelatorioComissaoFixaFrota()
{
    RelatorioComissao(DMRelatorios->cdsComissaoFixaFrota, QStringLiteral("rptComissaoFixaFrota.fr3"),
                      QStringLiteral("Comissão - Percentual fixo sobre viagens do motorista"));
}

void RelatorioPeriodoSemCarro()
{
    RelatorioPlanilhas(QStringLiteral("TBD_PeriodoSemCarro.SQLRelatorioPeriodoSemCarro"),
                       QStringLiteral("rptPeriodoSemCarro.fr3"), QStringLiteral("Período Sem Carro"));
}

void RelatorioViagensPerdidas()
{
    RelatorioPlanilhas(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLRelatorioViagensPerdidas"),
                       QStringLiteral("rptViagensPerdidas.fr3"), QStringLiteral("Viagens Perdidas"));
}
