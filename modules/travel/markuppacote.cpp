/*
 * Adds a percentage markup to a cost total, rounding halves away from zero: 200 at 10 percent
 * gives 20 and 220.
 */
#include "markuppacote.h"

MarkupPacote CalcularMarkupPacote(const Dinheiro &custos, double percentual)
{
    const Dinheiro markup = custos.percentual(Dinheiro::deDouble(percentual), Arredondamento::MeioAfastandoDoZero);
    return {markup, custos + markup};
}
