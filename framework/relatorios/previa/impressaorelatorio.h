#pragma once

#include "paginapreparada.h"

class QPrinter;
class QWidget;

// Sets the printer's paper to the report's first page, with no margins of
// its own (the template keeps its margins), turned for a landscape page.
void ConfigurarImpressora(QPrinter &impressora, const RelatorioPreparado &relatorio);

// Paints every page on a printer already set up (a real one, or the one a
// print preview paints on).
void ImprimirPaginas(QPrinter &impressora, const RelatorioPreparado &relatorio);

// Prints on the default printer, after the print dialog when asked; false
// when the user cancels or the printer cannot start.
bool ImprimirRelatorio(const RelatorioPreparado &relatorio, bool mostrarDialogo, QWidget *pai = nullptr);
