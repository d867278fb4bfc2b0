#pragma once

#include "paginadanfe.h"
#include "paginapreparada.h"

#include <QList>
#include <QString>

// The visible primitives of the documents' pages, in order, as one report
// of the report engine, whose painter and devices then print, preview and
// write them.
RelatorioPreparado RelatorioDanfe(const QList<DocumentoDanfe> &documentos, const QString &titulo);
