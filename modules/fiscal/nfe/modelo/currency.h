#pragma once

#include <QtGlobal>

#include <compare>

// Money of the model: fixed point with exactly four decimals. A real number
// is rounded, as the shortest decimal text that reads back as it, to the
// nearest four-decimal value, a tie going to the even last digit; one beyond
// the range saturates.
class Currency final
{
public:
    constexpr Currency() = default;
    Currency(double valor); // NOLINT: assigned from readings like a number

    static constexpr Currency fromRaw(qint64 dezMilesimos)
    {
        Currency valor;
        valor.m_dezMilesimos = dezMilesimos;
        return valor;
    }

    // The value in ten-thousandths.
    constexpr qint64 raw() const { return m_dezMilesimos; }
    double toDouble() const { return double(m_dezMilesimos) / 10000.0; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    qint64 m_dezMilesimos = 0;
};
