#include "filtrocontasrelatorio.h"

#include "relatorio.h"
#include "udmrelatorios.h"
#include "untmetodosglobais.h"

#include <iterator>

namespace FiltroContasRelatorio {

QStringList ConsiderarContas()
{
    return {QStringLiteral("Todas"), QStringLiteral("Quitadas"), QStringLiteral("Em aberto"),
            QStringLiteral("Renegociadas")};
}

QStringList OrdenadoPor()
{
    return {QStringLiteral("Número da conta"),   QStringLiteral("Descrição"),       QStringLiteral("Data do cadastro"),
            QStringLiteral("Data do vencimento"), QStringLiteral("Data de quitação"), QStringLiteral("Tipo de cobrança"),
            QStringLiteral("Conta bancária"),     QStringLiteral("Grupo e conta"),    QStringLiteral("Data de competência")};
}

QStringList AgruparPor()
{
    return {QStringLiteral("Nenhum"), QStringLiteral("Descrição"), QStringLiteral("Tipo de cobrança"),
            QStringLiteral("Conta bancária"), QStringLiteral("Grupo e conta")};
}

QList<TParam> Parametros(const EscolhasContas &e)
{
    return {AddParamDt(QStringLiteral("DATA_DE"), e.de),
            AddParamDt(QStringLiteral("DATA_ATE"), e.ate),
            AddParamBln(QStringLiteral("SOMENTE_VENCIDAS"), e.somenteVencidas),
            AddParamBln(QStringLiteral("DATA_LANCAMENTO"), e.tipoData == 0),
            AddParamBln(QStringLiteral("DATA_COMPETENCIA"), e.tipoData == 1),
            AddParamBln(QStringLiteral("DATA_VENCIMENTO"), e.tipoData == 2),
            AddParamBln(QStringLiteral("DATA_QUITACAO"), e.tipoData == 3),
            AddParamInt(QStringLiteral("CONSIDERAR_CONTAS"), e.considerar),
            AddParamInt(QStringLiteral("AGRUPAR"), e.agrupar),
            AddParamInt(QStringLiteral("ORDENAR"), e.ordenar),
            AddParamInt(QStringLiteral("ENTIDADE"), e.entidade)};
}

QString TextoFiltro(const QString &legendaData, const QString &de, const QString &ate, const QString &considerar,
                    bool somenteVencidas)
{
    return QStringLiteral("(%1 - De %2 até %3, %4%5)")
        .arg(legendaData, de, ate, considerar, somenteVencidas ? QStringLiteral(" (Somente vencidas)") : QString());
}

void PrepararRelatorio(Relatorio &relatorio, const QString &alias, int agrupar)
{
    static const char *const campos[] = {"", "TDESCRICAO", "TIPO_COBRANCA", "CONTA_BANCARIA", "GRUPO_CONTA"};
    const QString campo = agrupar > 0 && agrupar < int(std::size(campos)) ? QString::fromLatin1(campos[agrupar]) : QString();
    for (const char *banda : {"bndAgrupamento", "bndRodaPeAgrupamento"}) {
        if (BandaRelatorio *b = relatorio.banda(QLatin1String(banda)))
            b->visivel = !campo.isEmpty();
    }
    if (GrupoRelatorio *grupo = relatorio.grupo(QStringLiteral("grpAgrupamento")))
        grupo->campo = campo.isEmpty() ? QString() : alias + u'.' + campo;
    if (!campo.isEmpty())
        relatorio.definirTexto(QStringLiteral("txtAgrupamento"), QStringLiteral("[%1.%2]").arg(alias, campo));
    TDMRelatorios::FormartarNulosRelatorio(&relatorio, {QStringLiteral("txtValor"), QStringLiteral("txtJuros"),
                                                        QStringLiteral("txtAcrescimo"), QStringLiteral("txtDesconto"),
                                                        QStringLiteral("txtValorTotal"), QStringLiteral("txtValorPago")});
}

} // namespace FiltroContasRelatorio
