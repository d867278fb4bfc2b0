#pragma once

#include <QLatin1StringView>

// The registrations library's identifiers that more than one of its files
// uses: permission keys, server queries and columns.
namespace CadastrosIds {

// Place columns, shared by the place forms and the companies.
inline constexpr QLatin1StringView CampoPais{"NCHPAIS"};
inline constexpr QLatin1StringView CampoEstado{"NCHESTADO"};
inline constexpr QLatin1StringView CampoCidade{"NCHCIDADE"};
inline constexpr QLatin1StringView CampoBairro{"NCHBAIRRO"};
inline constexpr QLatin1StringView CampoSigla{"TSIGLA"};

// The lookups of places, each narrowed by the level above.
inline constexpr QLatin1StringView ListaPaises{"TBD_Paises.SQLListaPaises"};
inline constexpr QLatin1StringView ListaEstados{"TBD_Estados.SQLListaEstados"};
inline constexpr QLatin1StringView ListaCidades{"TBD_Cidades.SQLListaCidades"};
inline constexpr QLatin1StringView ListaBairros{"TBD_Bairros.SQLListaBairros"};
inline constexpr QLatin1StringView ParametroPais{"PAIS"};
inline constexpr QLatin1StringView ParametroEstado{"ESTADO"};
inline constexpr QLatin1StringView ParametroCidade{"CIDADE"};

// Permission keys of the registrations area.
inline constexpr QLatin1StringView MarcasCadastrar{"LMARCAS_VEIC_CADASTRAR"};
inline constexpr QLatin1StringView MarcasAlterar{"LMARCAS_VEIC_ALTERAR"};
inline constexpr QLatin1StringView MarcasExcluir{"LMARCAS_VEIC_EXCLUIR"};
inline constexpr QLatin1StringView ModelosCadastrar{"LMODELOS_VEIC_CADASTRAR"};
inline constexpr QLatin1StringView ModelosAlterar{"LMODELOS_VEIC_ALTERAR"};
inline constexpr QLatin1StringView ModelosExcluir{"LMODELOS_VEIC_EXCLUIR"};
inline constexpr QLatin1StringView ContasEmailCadastrar{"LCONTAS_EMAIL_CADASTRAR"};
inline constexpr QLatin1StringView ContasEmailAlterar{"LCONTAS_EMAIL_ALTERAR"};
inline constexpr QLatin1StringView ContasEmailExcluir{"LCONTAS_EMAIL_EXCLUIR"};

// The fleet setting that counts tolls in every trip.
inline constexpr QLatin1StringView ConsiderarPedagioViagem{"LCONSIDERAR_PEDAGIO_VIAGEM"};

} // namespace CadastrosIds
