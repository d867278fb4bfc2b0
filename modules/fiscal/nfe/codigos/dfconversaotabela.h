#pragma once

// The lookup behind every code conversion of the layout: an ordered table of
// {value, code} rows, written as std::to_array<LinhaCodigo<E>>({...}). Row
// order is part of the table: it decides the text of a value listed twice,
// the value of a code listed twice and the default.

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <stdexcept>

template <typename E>
struct LinhaCodigo
{
    E valor;
    QStringView texto;
};

// No early exit: a value listed twice writes the text of its last row, and a
// value without a row writes the empty text.
template <typename E, std::size_t N>
QString EnumeradoToStr(E valor, const std::array<LinhaCodigo<E>, N> &tabela)
{
    QStringView texto;
    for (const LinhaCodigo<E> &linha : tabela) {
        if (linha.valor == valor)
            texto = linha.texto;
    }
    return texto.toString();
}

// Codes compare ignoring letter case and the last matching row wins. An
// unlisted text answers the first row's value, so a caller that ignores `ok`
// still gets the table's default.
template <typename E, std::size_t N>
E StrToEnumerado(bool &ok, QStringView texto, const std::array<LinhaCodigo<E>, N> &tabela)
{
    static_assert(N > 0, "a conversion table needs a default row");
    const LinhaCodigo<E> *achada = nullptr;
    for (const LinhaCodigo<E> &linha : tabela) {
        if (linha.texto.compare(texto, Qt::CaseInsensitive) == 0)
            achada = &linha;
    }
    ok = achada != nullptr;
    return ok ? achada->valor : tabela.front().valor;
}

// The index-based pair, for tables whose row index is the value's ordinal.
// Here the first matching row wins; an unlisted text answers 0.
template <std::size_t N>
int StrToEnumerado2(bool &ok, QStringView texto, const std::array<QStringView, N> &textos)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (textos[i].compare(texto, Qt::CaseInsensitive) == 0) {
            ok = true;
            return static_cast<int>(i);
        }
    }
    ok = false;
    return 0;
}

// An index outside the table is a programming error the caller reports.
template <std::size_t N>
QString EnumeradoToStr2(int indice, const std::array<QStringView, N> &textos)
{
    if (indice < 0 || static_cast<std::size_t>(indice) >= N)
        throw std::out_of_range("code table index out of range");
    return textos[static_cast<std::size_t>(indice)].toString();
}
