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

namespace {

void mostrarPrevia(const TrabalhoDanfe &trabalho, const RelatorioPreparado &relatorio)
{
    PreviaRelatorio previa(relatorio, QApplication::activeWindow());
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
    const QString titulo = trabalho.destino == TrabalhoDanfe::Destino::Pdf || trabalho.documentos.isEmpty()
                               ? trabalho.titulo
                               : trabalho.documentos.constFirst().titulo;
    const RelatorioPreparado relatorio = RelatorioDanfe(trabalho.documentos, titulo);
    switch (trabalho.destino) {
    case TrabalhoDanfe::Destino::Pdf:
        try {
            ExportarPdf(relatorio, trabalho.arquivo, {trabalho.autor, trabalho.palavrasChave});
        } catch (const ERelatorio &e) {
            throw EOrvikNFeException(e.Message());
        }
        break;
    case TrabalhoDanfe::Destino::Impressora:
        ImprimirRelatorio(relatorio, {trabalho.impressora, trabalho.copias, trabalho.dialogoImpressao},
                          QApplication::activeWindow());
        break;
    case TrabalhoDanfe::Destino::Previa:
        mostrarPrevia(trabalho, relatorio);
        break;
    }
}
