#include "relatoriosfaixacomissao.h"
#include "relatorioconsulta.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <QApplication>

namespace {

void RelatorioComissoesPorFaixa(const QString &titulo, const QString &modelo)
{
    ExecutarEntrada([&] {
        const QDate hoje = QDate::currentDate();
        QDate inicio(hoje.year(), hoje.month(), 1);
        QDate fim = hoje;
        if (!FiltroPeriodo(QApplication::activeWindow(), inicio, fim, titulo))
            return;
        TOrvikClientDataSet dados;
        TConexaoBanco::CriarConexaoDinamica(&dados);
        dados.SetClasseMetodoServidor(QStringLiteral("TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas"));
        dados.Parametros().Add(AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo));
        dados.Parametros().Add(AddParamDt(QStringLiteral("DATA_INI"), inicio));
        dados.Parametros().Add(AddParamDt(QStringLiteral("DATA_FIM"), fim));
        dados.Open();
        ImprimirLinhas(dados, modelo, titulo, QStringLiteral("(De %s até %s)"),
                       {inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy"))});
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
