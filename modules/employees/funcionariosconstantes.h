/*
 * Keeps shared identifiers in one place, so that a setting, query or column is spelled the same
 * wherever it is used. The views point at literals and copy nothing; callers wrap them in QString
 * where an API wants one. The closed-period message is a plain char pointer instead, as its
 * accented text would be garbled if UTF-8 bytes were read as Latin-1.
 */
#pragma once

#include <QLatin1StringView>

// The employees library's identifiers that more than one of its files uses:
// settings, permission keys, server queries and columns.
namespace FuncionariosIds {

// Employees settings (TBD_ConfiguracoesFuncionarios).
inline constexpr QLatin1StringView DiaInicioPeriodo{"NDIAINICIOPERIODO"};
inline constexpr QLatin1StringView UsarMarcacaoPlanilha{"LUSAR_MARCACAO_PLANILHA_VIAGEM"};
inline constexpr QLatin1StringView ControlarExtraIntervalo{"LCONTROLAR_HORAEXTRA_INTERVALO"};

// Parameters.
inline constexpr QLatin1StringView ParametroFuncionario{"FUNCIONARIO"};
inline constexpr QLatin1StringView ParametroEmpresa{"EMPRESA"};
inline constexpr QLatin1StringView ParametroCargo{"CARGO"};
inline constexpr QLatin1StringView ParametroHorario{"HORARIO"};
inline constexpr QLatin1StringView ParametroCiclo{"CICLO"};

// Lists.
inline constexpr QLatin1StringView ListaMotivosFalta{"TBD_MotivosFalta.SQLListaMotivosFalta"};
// Takes the entity's key as a parameter named CHAVE, and answers the name shown beside an
// employee's code.
inline constexpr QLatin1StringView DescricaoEntidade{"TBD_CadastroEntidade.SQLDescricao"};

// Server methods.
inline constexpr QLatin1StringView GetRegistrosPonto{"TdmServerFuncionarios/GetRegistrosPonto"};
// Parameters go by position: company, employee, start and end dates, then two more values.
inline constexpr QLatin1StringView FecharPontoFuncionario{"TdmServerFuncionarios/FecharPontoFuncionario"};
inline constexpr QLatin1StringView LancarFaltaFuncionario{"TdmServerFuncionarios/LancarFaltaFuncionario"};
inline constexpr QLatin1StringView InserirRegistrosPonto{"TdmServerFuncionarios/InserirRegistrosPonto"};
inline constexpr QLatin1StringView ImportarArquivoPortaria1510{"TdmServerFuncionarios/ImportarArquivoPortaria1510"};
// Takes the position's key and a JSON array of document type keys.
inline constexpr QLatin1StringView RelacionarDocumentosCargo{
    "TdmServerFuncionarios/RelacionarTiposDocFuncionarioCargoObrigatorio"};
// Takes company, start date and end date, in that order, and answers a dataset.
inline constexpr QLatin1StringView RelatorioTotaisHorasTrabalhadas{
    "TdmServerFuncionarios/RelatorioTotaisHorasTrabalhadas"};

// Columns.
inline constexpr QLatin1StringView CampoFuncionario{"NCHFUNCIONARIO"};
inline constexpr QLatin1StringView CampoDataEfetiva{"DDATA_EFETIVA"};

// The message of a mark written into a closed period.
inline constexpr const char *PeriodoJaFechado =
    "Esta data corresponde a um período já fechado anteriormente para este funcinário.";

} // namespace FuncionariosIds
