#pragma once

#include "dadosrelatorio.h"
#include "modelorelatorio.h"
#include "paginapreparada.h"

#include <QHash>
#include <QString>

// Lays a template out over its datasets (keyed by alias in lower case):
// title, page headers and footers, each data section's rows with their
// column header (again on every page), groups with headers and footers,
// columns across then down, and the summary. A band that does not fit goes
// to the next page; a band taller than a page is cut at the page's end, so
// the report always ends. Page counts are filled in once all pages exist.
// Needs a QGuiApplication (fonts). Raises ERelatorio when a visible part of
// the template names a dataset or field that is not there, or holds an
// invalid expression.
RelatorioPreparado MontarRelatorio(const ModeloRelatorio &modelo, const QHash<QString, const IDadosRelatorio *> &dados);
