/*
 * Carries out one print job: its documents become a single prepared report, which then goes to the
 * PDF file, the printer or the preview according to the job's destination. Failures of the PDF
 * export and of the printer are raised as EOrvikNFeException, so that the caller has one exception
 * type to handle for them.
 */
#include "saidadanfe.h"

#include "excecaorelatorio.h"
#include "exportacaorelatorio.h"
#include "impressaorelatorio.h"
#include "orviknfeexception.h"
#include "previarelatorio.h"
#include "relatoriodanfe.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A printer that is not there fails with a message: a job sent nowhere
// must not pass for a printed DANFE.
void imprimir(const TrabalhoDanfe &trabalho, const RelatorioPreparado &relatorio)
{
    // An empty name skips the check, since it stands for the default printer.
    if (!trabalho.impressora.isEmpty() && !QPrinterInfo::availablePrinterNames().contains(trabalho.impressora))
        throw EOrvikNFeException(QStringLiteral("A impressora \"%1\" não está disponível.").arg(trabalho.impressora));
    const bool impresso = ImprimirRelatorio(relatorio, {trabalho.impressora, trabalho.copias, trabalho.dialogoImpressao},
                                            QApplication::activeWindow());
    // Without the dialog there was no choice to cancel.
    if (!impresso && !trabalho.dialogoImpressao)
        throw EOrvikNFeException(QStringLiteral("Nenhuma impressora disponível para imprimir."));
}

void mostrarPrevia(const TrabalhoDanfe &trabalho, const RelatorioPreparado &relatorio)
{
    PreviaRelatorio previa(relatorio, QApplication::activeWindow());
    // The preview dialog's own printer, by reference: name, paper and copies are set on it before
    // the dialog runs.
    QPrinter &impressora = *previa.dialogo().printer();
    if (!trabalho.impressora.isEmpty()) {
        impressora.setPrinterName(trabalho.impressora);
        // Another printer starts from its own paper.
        ConfigurarImpressora(impressora, relatorio);
    }
    impressora.setCopyCount(trabalho.copias);
    previa.dialogo().setWindowTitle(trabalho.tituloJanela);
    previa.exec();
}

} // namespace

void ExecutarTrabalhoDanfe(const TrabalhoDanfe &trabalho)
{
    // A PDF takes the title given in the job, the other destinations that of the first document.
    // The test for an empty list comes first because constFirst() needs an element.
    const QString titulo = trabalho.destino == TrabalhoDanfe::Destino::Pdf || trabalho.documentos.isEmpty()
                               ? trabalho.titulo
                               : trabalho.documentos.constFirst().titulo;
    const RelatorioPreparado relatorio = RelatorioDanfe(trabalho.documentos, titulo);
    switch (trabalho.destino) {
    case TrabalhoDanfe::Destino::Pdf:
        try {
            ExportarPdf(relatorio, trabalho.arquivo, {trabalho.autor, trabalho.palavrasChave});
        } catch (const ERelatorio &e) {
            // Only the message is carried over to the component's exception type.
            throw EOrvikNFeException(e.Message());
        }
        break;
    case TrabalhoDanfe::Destino::Impressora:
        imprimir(trabalho, relatorio);
        break;
    case TrabalhoDanfe::Destino::Previa:
        mostrarPrevia(trabalho, relatorio);
        break;
    }
}
