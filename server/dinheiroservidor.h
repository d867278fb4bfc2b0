#pragma once

#include "dinheiro.h"

#include <QString>

// Amounts of money the server computes (a commission, a raised toll) are
// stored with the decimals of the financial settings (NQTDCASASDECIMAIS,
// never fewer than two), so that a report's total is the sum of the lines it
// prints. They round half away from zero, as the databases' ROUND does, so
// an amount rounded here and one rounded in a query agree. Unit prices and
// rates keep their decimals.
namespace DinheiroServidor {

inline constexpr Arredondamento Regra = Arredondamento::MeioAfastandoDoZero;

// The money decimals of the company's financial settings; of the default
// company for 0.
int casasDecimais(qint64 empresa = 0);

// An amount computed with more decimals, as it is stored. (A product that
// Dinheiro keeps at four decimals should be cut there, not rounded, so that
// rounding twice never moves it across a half.)
Dinheiro paraGravar(const Dinheiro &valor, int casas);

// The SQL of an amount a query computes, rounded as a stored one to the
// settings of the company its :EMPRESA parameter names.
QString arredondadoEmSql(const QString &expressao);

} // namespace DinheiroServidor
