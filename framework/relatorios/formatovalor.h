#pragma once

#include "dinheiro.h"
#include "modelorelatorio.h"

#include <QString>
#include <QVariant>

// The text a report prints for a value, pt-BR whatever the machine's locale:
// money "R$ 1.234,50", number "1.234,50", percent "12,50%" (with `casas`
// decimals, rounded half away from zero on the exact decimal), "dd/MM/yyyy"
// and "dd/MM/yyyy HH:mm". Without a format, the dataset's own text of the
// value. A value the format does not fit (a text in a money column) prints
// as it is. Null prints nothing.
QString FormatarValorRelatorio(const QVariant &valor, FormatoValor formato, int casas);
// A number of the report's sums: `valor` / `divisor` (an average), rounded
// once to what is shown.
QString FormatarDecimalRelatorio(const Dinheiro &valor, FormatoValor formato, int casas, qint64 divisor = 1);
