#include "exportacaorelatorio.h"

#include "desenhopagina.h"
#include "gravacaorelatorio.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

QPageLayout layoutPagina(const PaginaPreparada &pagina)
{
    return QPageLayout(QPageSize(pagina.tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}

} // namespace

void ExportarPdf(const RelatorioPreparado &relatorio, const QString &arquivo)
{
    QPdfWriter escritor(arquivo);
    escritor.setCreator(QStringLiteral("Orvik"));
    escritor.setTitle(relatorio.titulo);
    escritor.setResolution(1200);
    if (!relatorio.paginas.isEmpty())
        escritor.setPageLayout(layoutPagina(relatorio.paginas.constFirst()));
    QPainter pintor;
    if (!pintor.begin(&escritor))
        FalharGravacao(arquivo);
    for (qsizetype i = 0; i < relatorio.paginas.size(); ++i) {
        if (i > 0) {
            escritor.setPageLayout(layoutPagina(relatorio.paginas[i]));
            escritor.newPage();
        }
        DesenharPagina(pintor, relatorio.paginas[i]);
    }
    pintor.end();
}
