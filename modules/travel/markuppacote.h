#pragma once

#include "dinheiro.h"

// The suggested price of a package from its forecast costs: the markup on
// the costs' current total, and the total with the markup. A package
// without forecast costs has a total of zero, and so a markup of zero.
struct MarkupPacote
{
    Dinheiro markup;
    Dinheiro total;
};

MarkupPacote CalcularMarkupPacote(const Dinheiro &custos, double percentual);
