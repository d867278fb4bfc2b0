#pragma once

#include <QLatin1StringView>

// The names that the client and the stand-in server must spell alike on the
// wire; each stands here once.
namespace Wire {

// Every table's key column, and the parameter that names a record.
inline constexpr QLatin1StringView CampoChave{"CHAVE"};
// The search filter a search query takes, and the flag of a query's first run.
inline constexpr QLatin1StringView ParametroPesquisa{"PESQUISA"};
inline constexpr QLatin1StringView ParametroInicioPesquisa{"START_PESQUISA"};
// Logical values in URL path segments.
inline constexpr QLatin1StringView Verdadeiro{"True"};
inline constexpr QLatin1StringView Falso{"False"};

inline QLatin1StringView Logico(bool valor)
{
    return valor ? Verdadeiro : Falso;
}

} // namespace Wire
