#pragma once

#include "unttipos.h"

#include <QList>

class TField;

// Money in float fields, in grids and bound editors alike: shown "1.234,50"
// with the money decimals; typed text is read as money is typed (every "."
// dropped, "," the decimal mark), and nothing typed leaves the field null.
void FormatarDinheiro(const QList<TField *> &aCampos);

// Numbers and percentages shown in their display format (FormatarCampos).
void FormatarNumeros(const QList<TField *> &aCampos, TTipoCamposFormatar aTipoCamposFormatar);
