#pragma once

#include <QList>

#include <cstddef>

// The positions of a module's exported record whose entries are filled:
// every field of the record is an entry's address.
template <typename Registro>
QList<int> EntradasPreenchidas(const Registro *registro)
{
    const auto *campos = reinterpret_cast<void *const *>(registro);
    QList<int> preenchidas;
    for (std::size_t i = 0; i < sizeof(Registro) / sizeof(void *); ++i) {
        if (campos[i])
            preenchidas.append(int(i));
    }
    return preenchidas;
}

// Every position of a record of `quantidade` entries, 0 first.
inline QList<int> TodasAsEntradas(int quantidade)
{
    QList<int> todas;
    for (int i = 0; i < quantidade; ++i)
        todas.append(i);
    return todas;
}
