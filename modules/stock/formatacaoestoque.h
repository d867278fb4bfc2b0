#pragma once

#include "unttipos.h"

#include <QList>

class TField;

// Numbers and percentages shown in their display format (FormatarCampos).
void FormatarNumeros(const QList<TField *> &aCampos, TTipoCamposFormatar aTipoCamposFormatar);
