#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// A decimal number held as an integer count of billionths, so that money
// sums and averages are exact: three rows of 0,10 add up to 0,30, not to
// the binary neighbour of 0,3 that a double sum gives. A double value enters
// through its shortest decimal text (what the dataset shows), never through
// its binary expansion.
class DecimalExato final
{
public:
    DecimalExato() = default;
    static DecimalExato deInteiro(qint64 valor);
    // Numbers of any Qt type, and texts in the Brazilian format ("1234,5");
    // nothing for null, for other types, for text that is not a number and
    // for magnitudes of 10^27 and more. A double is read through its
    // shortest decimal text; digits past the ninth decimal are rounded half
    // away from zero.
    static std::optional<DecimalExato> deValor(const QVariant &valor);

    DecimalExato operator+(const DecimalExato &outro) const;
    DecimalExato &operator+=(const DecimalExato &outro);
    bool operator<(const DecimalExato &outro) const { return m_unidades < outro.m_unidades; }
    bool operator==(const DecimalExato &outro) const { return m_unidades == outro.m_unidades; }
    // Rounded half away from zero to the ninth decimal.
    DecimalExato divididoPor(qint64 divisor) const;
    // Rounded half away from zero to `casas` decimals (0 to 9).
    DecimalExato arredondado(int casas) const;

    // The nearest double (the value read back from its exact text).
    double paraDouble() const;
    // Plain text with a point and no trailing zeros ("-1234.5").
    QString texto() const;

private:
    explicit DecimalExato(__int128 unidades) : m_unidades(unidades) {}
    __int128 m_unidades = 0;
};
