/*
 * Turns a prepared report into a print job. The printer is configured first (paper, orientation,
 * document name) and the pages are then painted one by one with a single painter. Configuring and
 * painting are separate steps so that a caller with its own printer can use each alone;
 * ImprimirRelatorio chains both and adds the printer's name, the copies and the optional dialog.
 */
#include "impressaorelatorio.h"

#include "desenhopagina.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QPageLayout layoutImpressora(const PaginaPreparada &pagina)
{
    const QSizeF tamanho = pagina.tamanho;
    // A 297 x 210 mm page becomes 210 x 297 mm paper turned to landscape; a square page counts as
    // portrait.
    const bool paisagem = tamanho.width() > tamanho.height();
    // Printers know paper by its portrait size.
    const QPageSize papel(paisagem ? tamanho.transposed() : tamanho, QPageSize::Millimeter);
    return QPageLayout(papel, paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

} // namespace

void ConfigurarImpressora(QPrinter &impressora, const RelatorioPreparado &relatorio)
{
    // Puts the painter's origin at the corner of the sheet, not of the printable area, so page
    // coordinates need no offset.
    impressora.setFullPage(true);
    if (!relatorio.paginas.isEmpty())
        impressora.setPageLayout(layoutImpressora(relatorio.paginas.constFirst()));
    impressora.setDocName(relatorio.titulo);
}

void ImprimirPaginas(QPrinter &impressora, const RelatorioPreparado &relatorio)
{
    QPainter pintor;
    if (!pintor.begin(&impressora))
        return;
    for (qsizetype i = 0; i < relatorio.paginas.size(); ++i) {
        // The painter already starts on a first page: a break before page 0 would put out a blank
        // sheet.
        if (i > 0)
            impressora.newPage();
        DesenharPagina(pintor, relatorio.paginas[i]);
    }
    pintor.end();
}

bool ImprimirRelatorio(const RelatorioPreparado &relatorio, const DestinoImpressao &destino, QWidget *pai)
{
    QPrinter impressora(QPrinter::HighResolution);
    if (!destino.impressora.isEmpty())
        impressora.setPrinterName(destino.impressora);
    ConfigurarImpressora(impressora, relatorio);
    // Zero or negative copies count as one.
    impressora.setCopyCount(qMax(1, destino.copias));
    if (destino.mostrarDialogo) {
        QPrintDialog dialogo(&impressora, pai);
        if (dialogo.exec() != QDialog::Accepted)
            return false;
    }
    // Checked after the dialog, where the user may have changed the printer.
    if (!impressora.isValid())
        return false;
    ImprimirPaginas(impressora, relatorio);
    return true;
}
