/*
 * Builds the hour-bank text, dropping an earlier balance of under one minute, whatever its sign:
 * 30 seconds make 50 hundredths of a minute, below the limit of 100.
 */
#include "bancohoras.h"

#include "untmetodosglobais.h"

#include <cmath>

QString TextoBancoHoras(double ASaldoAnterior, double AMovimento)
{
    const QString prefixo = QStringLiteral("Banco de horas = ");
    // A balance that shows as no time is none.
    if (std::nearbyint(std::abs(ASaldoAnterior) * 144000) < 100)
        return prefixo + ObterQtdHoras(false, AMovimento);
    return prefixo + ObterQtdHoras(false, ASaldoAnterior) + QStringLiteral(" (saldo anterior) + ")
           + ObterQtdHoras(false, AMovimento) + QStringLiteral(" = ") + ObterQtdHoras(false, ASaldoAnterior + AMovimento);
}
