#include "relatoriosfaixacomissao.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "udmrelatorios.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QScopeGuard>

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
        if (dados.IsEmpty()) {
            TMensagens::Avisar(QStringLiteral("Não há informações a serem impressas."));
            return;
        }
        DMRelatorios->frxDBRelatorio.DataSet = &dados;
        const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
        DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, modelo, titulo, QStringLiteral("(De %s até %s)"),
                                        {inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                         fim.toString(QStringLiteral("dd/MM/yyyy"))},
                                        nullptr, true);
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
