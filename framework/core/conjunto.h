#pragma once

#include <cstdint>
#include <initializer_list>

// A set of the values of a small enumeration (at most 64 ordinals), kept as a
// bit mask like the sets that cross library boundaries and reach the server.
template <typename E>
class Conjunto final
{
public:
    constexpr Conjunto() = default;
    constexpr Conjunto(std::initializer_list<E> valores)
    {
        for (E v : valores)
            incluir(v);
    }

    constexpr void incluir(E v) { m_bits |= bit(v); }
    constexpr void excluir(E v) { m_bits &= ~bit(v); }
    constexpr bool contem(E v) const { return (m_bits & bit(v)) != 0; }
    constexpr bool vazio() const { return m_bits == 0; }
    constexpr std::uint64_t bits() const { return m_bits; }

    friend constexpr bool operator==(Conjunto a, Conjunto b) { return a.m_bits == b.m_bits; }

private:
    static constexpr std::uint64_t bit(E v) { return std::uint64_t{1} << static_cast<unsigned>(v); }
    std::uint64_t m_bits = 0;
};
