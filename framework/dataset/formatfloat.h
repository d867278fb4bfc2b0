#pragma once

#include <QString>

// A number written through a display format such as "R$ ###,###,##0.00",
// ",0.00", "###,###,##0.00%" or "###,###,##0": "0" a digit always written, "#" a
// digit written only when needed, "," thousands grouping, "." the decimal
// separator; text before and after the digits is kept as it is. Written
// with the Brazilian separators (1.234,50) whatever the workstation's
// locale; halves round away from zero. An empty format writes the shortest
// text of the value.
QString FormatFloat(const QString &aFormato, double aValor);
