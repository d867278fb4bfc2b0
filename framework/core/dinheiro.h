#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <compare>
#include <optional>

// How a value with more decimals than wanted loses them. Every rounding of
// money names its rule, so nobody has to guess which one a total went
// through.
enum class Arredondamento {
    MeioParaPar,          // 0,125 → 0,12; 0,375 → 0,38; 2,5 → 2
    MeioAfastandoDoZero,  // 0,125 → 0,13; -0,125 → -0,13
    Truncar,              // 0,129 → 0,12; -0,129 → -0,12
};

// An amount of money, held as an integer count of ten-thousandths, so that
// sums are exact: three rows of 0,10 add up to 0,30, never to the binary
// neighbour of 0,3. Every stored and computed amount of the system is one;
// doubles appear only where the module contract passes an Extended.
class Dinheiro final
{
public:
    static constexpr int Casas = 4;
    static constexpr qint64 Escala = 10000;

    constexpr Dinheiro() = default;
    static constexpr Dinheiro deUnidades(qint64 decimosDeMilesimo) { return Dinheiro(decimosDeMilesimo); }
    static constexpr Dinheiro deReais(qint64 reais) { return Dinheiro(reais * Escala); }
    // A double from the module contract or a report value: read through its
    // shortest decimal text (the number the user typed and saw), then
    // rounded half to even to four decimals. Not finite or out of range: 0.
    static Dinheiro deDouble(double valor);
    // "-1234.5678" or "-1234,5678" (one mark, no grouping). More than four
    // decimals are rounded half to even. Nothing for anything else.
    static std::optional<Dinheiro> deTexto(QStringView texto);
    // What a user types in a money edit: "." groups thousands and is
    // dropped, "," is the decimal mark, a leading "R$" and blanks are
    // ignored. Unreadable text is 0.
    static Dinheiro deDigitado(QStringView texto);
    // A number of any Qt type, or a text as deTexto reads it; nothing for
    // null, for other types, for text that is not a number and for
    // magnitudes of 10^14 and more.
    static std::optional<Dinheiro> deValor(const QVariant &valor);

    constexpr qint64 unidades() const { return m_unidades; }
    double paraDouble() const;
    // Point as decimal mark, no grouping, no trailing zeros ("-1234.5").
    QString texto() const;
    // "R$ 1.234,56" ("-R$ 0,50"): at least two decimals, in the Brazilian format whatever
    // the machine's locale; the amount is rounded half to even to them.
    QString formatado(int casas = 2) const;
    // The same number without the currency sign ("1.234,56").
    QString formatadoSemSimbolo(int casas = 2) const;

    Dinheiro arredondado(int casas, Arredondamento regra) const;
    // this × fator, e.g. a unit price times a quantity or a rate, kept at
    // four decimals by the rule given.
    Dinheiro multiplicado(const Dinheiro &fator, Arredondamento regra) const;
    // this × percentual / 100.
    Dinheiro percentual(const Dinheiro &percentual, Arredondamento regra) const;
    Dinheiro dividido(qint64 divisor, Arredondamento regra) const;
    // this / divisor as a number with four decimals (a ratio or a
    // percentage): 0 when the divisor is 0.
    Dinheiro razao(const Dinheiro &divisor, Arredondamento regra) const;

    // `partes` shares of the amount, each cut (not rounded) to `casas`
    // decimals (at least two), the last taking what is left, so that the
    // shares always add up to the whole. No shares for partes < 1.
    QList<Dinheiro> repartido(int partes, int casas = 2) const;

    constexpr bool ehZero() const { return m_unidades == 0; }
    constexpr Dinheiro abs() const { return Dinheiro(m_unidades < 0 ? -m_unidades : m_unidades); }

    constexpr Dinheiro operator-() const { return Dinheiro(-m_unidades); }
    constexpr Dinheiro operator+(const Dinheiro &o) const { return Dinheiro(m_unidades + o.m_unidades); }
    constexpr Dinheiro operator-(const Dinheiro &o) const { return Dinheiro(m_unidades - o.m_unidades); }
    constexpr Dinheiro operator*(qint64 vezes) const { return Dinheiro(m_unidades * vezes); }
    constexpr Dinheiro &operator+=(const Dinheiro &o) { m_unidades += o.m_unidades; return *this; }
    constexpr Dinheiro &operator-=(const Dinheiro &o) { m_unidades -= o.m_unidades; return *this; }
    constexpr auto operator<=>(const Dinheiro &) const = default;

private:
    constexpr explicit Dinheiro(qint64 unidades) : m_unidades(unidades) {}
    qint64 m_unidades = 0;
};

// The money setting's decimals as the screens show them: never fewer than two.
constexpr int CasasDecimaisExibidas(int casasConfiguradas)
{
    return casasConfiguradas < 2 ? 2 : (casasConfiguradas > Dinheiro::Casas ? Dinheiro::Casas : casasConfiguradas);
}
