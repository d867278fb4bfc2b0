#pragma once

#include "paginapreparada.h"

#include <QString>

class QPrinter;
class QWidget;

// Sets the printer's paper to the report's first page, with no margins of
// its own (the template keeps its margins), turned for a landscape page.
void ConfigurarImpressora(QPrinter &impressora, const RelatorioPreparado &relatorio);

// Paints every page on a printer already set up (a real one, or the one a
// print preview paints on).
void ImprimirPaginas(QPrinter &impressora, const RelatorioPreparado &relatorio);

// Where a report is printed: a blank name is the default printer.
struct DestinoImpressao
{
    QString impressora;
    int copias = 1;
    bool mostrarDialogo = false;
};

// Prints every page in one job, after the print dialog when asked; false
// when the user cancels or the printer cannot start.
bool ImprimirRelatorio(const RelatorioPreparado &relatorio, const DestinoImpressao &destino, QWidget *pai = nullptr);
