#pragma once

#include <QLatin1StringView>

// The stock library's identifiers that more than one of its files uses:
// server queries, parameters and columns.
namespace EstoqueIds {

// Trees: key, parent (0 at the first level) and the text shown.
inline constexpr QLatin1StringView CampoPai{"PAI"};
inline constexpr QLatin1StringView CampoDescricaoLista{"DESCRICAO"};

inline constexpr QLatin1StringView ListaSubestoques{"TBD_Subestoques.SQLListaSubestoques"};
inline constexpr QLatin1StringView ListaGruposProdutos{"TBD_GruposProdutos.SQLListaGruposProdutos"};
inline constexpr QLatin1StringView ListaEstoques{"TBD_Estoques.SQLListaEstoques"};
inline constexpr QLatin1StringView ListaUnidades{"TBD_UnidadesMedida.SQLListaUnidadesMedida"};
inline constexpr QLatin1StringView ListaMarcas{"TBD_Marcas.SQLListaMarcas"};
inline constexpr QLatin1StringView ListaGrades{"TBD_GradeProdutos.SQLListarGradesProdutos"};
inline constexpr QLatin1StringView ListaTabelasPreco{"TBD_TabelasPrecos.SQLListaTabelasPreco"};
inline constexpr QLatin1StringView ListaNcm{"TBD_NCM.SQLListaNCM"};
inline constexpr QLatin1StringView ListaFornecedores{"TBD_CadastroEntidade.SQLListaFornecedores"};
inline constexpr QLatin1StringView ListaUsuarios{"TBD_Usuario.SQLListaUsuarios"};

inline constexpr QLatin1StringView ParametroEstoque{"ESTOQUE"};
inline constexpr QLatin1StringView ParametroProduto{"PRODUTO"};
inline constexpr QLatin1StringView ParametroSubestoque{"SUBESTOQUE"};
inline constexpr QLatin1StringView ParametroTabelaPreco{"TABELA_PRECO"};

inline constexpr QLatin1StringView CampoEstoque{"NCHESTOQUE"};
inline constexpr QLatin1StringView CampoSubestoque{"NCHSUBESTOQUE"};
inline constexpr QLatin1StringView CampoProduto{"NCHPRODUTO"};
inline constexpr QLatin1StringView CampoCodigoBarras{"TCODIGO_BARRAS"};
inline constexpr QLatin1StringView CampoAtivo{"LATIVO"};
inline constexpr QLatin1StringView CampoQuantidade{"NQUANTIDADE"};
inline constexpr QLatin1StringView CampoGrade{"NCHGRADE_PRODUTOS"};

// Settings: the stock's default sub-stock, the sales' default price table.
inline constexpr QLatin1StringView SubestoquePadrao{"NCHSUBESTOQUE_PADRAO"};
inline constexpr QLatin1StringView TabelaPrecoPadrao{"NCHTABELA_PRECO_PADRAO"};

} // namespace EstoqueIds
