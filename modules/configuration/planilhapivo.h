#pragma once

#include "modelopivo.h"

#include <QString>

// Writes the pivot's table as an XLSX workbook of one sheet: the titles in
// bold, each item's label indented by its depth, numbers and dates as cells
// of their kind. False, with the reason in `erro`, when the file cannot be
// written.
bool GravarPlanilhaPivo(const ModeloPivo::Tabela &tabela, const QString &caminho, QString *erro);
