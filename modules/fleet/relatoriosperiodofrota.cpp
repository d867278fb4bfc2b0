#include "relatoriosperiodofrota.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "relatorioconsulta.h"
#include "udmrelatorios.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

const QString formatoData = QStringLiteral("dd/MM/yyyy");
const QString filtroPeriodo = QStringLiteral("De %s até %s");

// The report's period, asked under its title; false when cancelled.
bool PerguntarPeriodo(const QString &titulo, QDate &de, QDate &ate)
{
    std::tie(de, ate) = PeriodoPadraoRelatorio(QDate::currentDate());
    return FiltroPeriodo(QApplication::activeWindow(), de, ate, titulo);
}

void AbrirPeriodo(TOrvikClientDataSet &dados, const char *inicio, const char *fim, const QDate &de, const QDate &ate)
{
    dados.Close();
    TParametros &p = dados.Parametros();
    p.Clear();
    p.Add(AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo));
    p.Add(AddParamDt(QString::fromLatin1(inicio), de));
    p.Add(AddParamDt(QString::fromLatin1(fim), ate));
    dados.Open();
}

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
        AbrirPeriodo(dados, "DATA_INI", "DATA_FIM", de, ate);
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxComissaoCaptacaoFrota, modelo, titulo, filtroPeriodo,
                                        {de.toString(formatoData), ate.toString(formatoData)}, nullptr, true);
    });
}

// A report of the trip sheets of the period, printed only when it has rows.
void RelatorioPlanilhas(const QString &consulta, const QString &modelo, const QString &titulo)
{
    ExecutarEntrada([&] {
        QDate de;
        QDate ate;
        if (!PerguntarPeriodo(titulo, de, ate))
            return;
        TOrvikClientDataSet dados;
        TConexaoBanco::CriarConexaoDinamica(&dados);
        dados.SetClasseMetodoServidor(consulta);
        AbrirPeriodo(dados, "DATA_INICIAL", "DATA_FINAL", de, ate);
        ImprimirLinhas(dados, modelo, titulo, filtroPeriodo, {de.toString(formatoData), ate.toString(formatoData)});
    });
}

} // namespace

std::pair<QDate, QDate> PeriodoPadraoRelatorio(const QDate &hoje)
{
    return {QDate(hoje.year(), hoje.month(), 1), hoje};
}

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
