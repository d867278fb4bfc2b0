#include "currency.h"

#include <cmath>

Currency::Currency(double valor)
{
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    m_dezMilesimos = std::isfinite(valor) ? qint64(std::nearbyint(valor * 10000.0)) : 0;
}
