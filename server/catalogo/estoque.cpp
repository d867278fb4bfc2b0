#include "areacatalogo.h"
#include "sqlrelatorios.h"

// The stock area as far as the reports and the fiscal module read it:
// units, products (the product object's columns and its NCM), stocks and
// sub-stocks with the quantity of each product in each. The stock module
// widens these tables with the rest of their columns.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

const char *const estoque = "TPERMISSOES_ESTOQUE";

Direito permissao(const char *coluna)
{
    return Direito::permissao(estoque, coluna);
}

AreaCatalogo declararEstoque()
{
    AreaCatalogo a;
    const Direito produtos = permissao("LPRODUTOS_ACESSAR");
    const Direito inventario = permissao("LINVENTARIOS_ACESSAR");
    a.tabelas = {
        tabela("TUNIDADES_MEDIDA", {texto("TDESCRICAO", 60), texto("TUNIDADE", 6)},
               DireitosTabela::unico(estoque, "LUNID_MEDIDAS_CADASTRAR")),
        // Every session reads the products: other modules' editors pick them.
        tabela("TPRODUTOS",
               {texto("TDESCRICAO", 120), texto("TCODIGO_PRODUTO", 30), texto("TCODIGO_BARRAS", 20),
                real("NCOMPRIMENTO"), real("NALTURA"), real("NLARGURA"), texto("TDESCRICAO_ETIQUETA", 40),
                comPadrao(logico("LATIVO"), 1), logico("LFORA_LINHA"), inteiro("NTIPO_PRODUTO"),
                memo("MOBSERVACOES"), real("NDIAMETRO"), real("NPESO"),
                referencia("NCHUNIDADE_MEDIDA", "TUNIDADES_MEDIDA"), referencia("NCHFORNECEDOR", "TENTIDADES"),
                referencia("NCHNCM", "TNCM")},
               DireitosTabela::leituraLivre(produtos)),
        tabela("TESTOQUES", {texto("TDESCRICAO", 100)}, DireitosTabela::unico(estoque, "LESTOQUES_CADASTRAR")),
        tabela("TSUBESTOQUES",
               {texto("TDESCRICAO", 100), referencia("NCHESTOQUE", "TESTOQUES"),
                referencia("NCHSUBESTOQUE_PAI", "TSUBESTOQUES"), comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::unico(estoque, "LESTOQUES_CADASTRAR")),
        // Quantities change by the server's stock movements and the inventory.
        tabela("TPRODUTOS_SUBESTOQUES",
               {dependente("NCHPRODUTO", "TPRODUTOS"), referencia("NCHSUBESTOQUE", "TSUBESTOQUES"),
                real("NQUANTIDADE")},
               {produtos | inventario, inventario, inventario, inventario}),
    };
    a.classes = {{QStringLiteral("TBD_UnidadesMedida"), QStringLiteral("TUNIDADES_MEDIDA")},
                 {QStringLiteral("TBD_Produtos"), QStringLiteral("TPRODUTOS")},
                 {QStringLiteral("TBD_Estoques"), QStringLiteral("TESTOQUES")},
                 {QStringLiteral("TBD_Subestoques"), QStringLiteral("TSUBESTOQUES")},
                 {QStringLiteral("TBD_ProdutosSubestoques"), QStringLiteral("TPRODUTOS_SUBESTOQUES")}};
    a.consultas = {
        cadastro("TBD_Produtos", "TPRODUTOS"),
        // Active products only, unless INATIVOS asks for every one.
        consulta("TBD_Produtos.SQLPesquisa", "TPRODUTOS",
                 QStringLiteral("SELECT CHAVE, TCODIGO_PRODUTO, TCODIGO_BARRAS, TDESCRICAO FROM TPRODUTOS "
                                "WHERE (COALESCE(:INATIVOS, 0) = 1 OR COALESCE(LATIVO, 1) = 1) AND {PESQUISA} "
                                "ORDER BY TDESCRICAO, CHAVE"),
                 Direito::daTabela(Operacao::Ver), QStringLiteral("CHAVE, TCODIGO_PRODUTO, TCODIGO_BARRAS, TDESCRICAO")),
        // The units as the invoice items show them: abbreviation and name.
        comColunas(consulta("TBD_UnidadesMedida.SQLListaUnidadesMedida", "TUNIDADES_MEDIDA",
                            QStringLiteral("SELECT CHAVE, COALESCE(TUNIDADE || ' - ', '') || TDESCRICAO AS DESCRICAO "
                                           "FROM TUNIDADES_MEDIDA ORDER BY TUNIDADE, TDESCRICAO, CHAVE"),
                            Direito::sessao()),
                   {texto("DESCRICAO", 70)}),
        // The sub-stocks of a stock (0: of every stock), a parent before its
        // children; the settings form offers them as the default entry.
        comColunas(consulta("TBD_Subestoques.SQLListaSubestoques", "TSUBESTOQUES",
                            QStringLiteral("SELECT CHAVE, TDESCRICAO AS DESCRICAO, COALESCE(NCHSUBESTOQUE_PAI, 0) AS PAI, "
                                           "NCHESTOQUE FROM TSUBESTOQUES "
                                           "WHERE COALESCE(:ESTOQUE, 0) = 0 OR NCHESTOQUE = :ESTOQUE "
                                           "ORDER BY COALESCE(NCHSUBESTOQUE_PAI, 0), TDESCRICAO, CHAVE"),
                            Direito::daTabela(Operacao::Ver) | produtos | inventario
                                | Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR")),
                   {texto("DESCRICAO", 100), inteiro("PAI")}),
        // The products of a sub-stock for labels, with their price in the
        // store's price table; a product without a label text uses the
        // start of its description.
        comColunas(consulta("TBD_Produtos.SQLEtiquetaProdutos", "TPRODUTOS",
                            QStringLiteral(
                                "SELECT P.CHAVE, P.TCODIGO_BARRAS, COALESCE(P.TDESCRICAO_ETIQUETA, "
                                "SUBSTR(P.TDESCRICAO, 1, 40)) AS TDESCRICAO_ETIQUETA, PS.NQUANTIDADE AS QTD_ESTOQUE, "
                                "%1 AS VALOR_TOTAL FROM TPRODUTOS P JOIN TPRODUTOS_SUBESTOQUES PS "
                                "ON PS.NCHPRODUTO = P.CHAVE AND PS.NCHSUBESTOQUE = :SUBESTOQUE "
                                "LEFT JOIN TTABELA_PRECO_PRODUTO TP ON TP.NCHPRODUTO = P.CHAVE "
                                "AND TP.NCHTABELA_PRECO = :TABELA_PRECO ORDER BY P.TDESCRICAO, P.CHAVE")
                                .arg(precoVenda(QStringLiteral("TP"))),
                            produtos),
                   {real("QTD_ESTOQUE"), real("VALOR_TOTAL")}),
        // Every product with its whole stock, grouped by its supplier.
        comColunas(consulta("TBD_ProdutosSubestoques.SQLRelatorioEstoqueProdutos", "TPRODUTOS_SUBESTOQUES",
                            QStringLiteral(
                                "SELECT P.CHAVE, P.TCODIGO_PRODUTO, P.TDESCRICAO, "
                                "(SELECT SUM(PS.NQUANTIDADE) FROM TPRODUTOS_SUBESTOQUES PS WHERE PS.NCHPRODUTO = P.CHAVE) "
                                "AS QTD, U.TUNIDADE, COALESCE(F.TDESCRICAO, 'Sem fornecedor informado') AS FORNECEDOR, "
                                "%1 AS VALOR_VENDA FROM TPRODUTOS P "
                                "LEFT JOIN TUNIDADES_MEDIDA U ON U.CHAVE = P.NCHUNIDADE_MEDIDA "
                                "LEFT JOIN TENTIDADES F ON F.CHAVE = P.NCHFORNECEDOR "
                                "LEFT JOIN TTABELA_PRECO_PRODUTO TP ON TP.NCHPRODUTO = P.CHAVE "
                                "AND TP.NCHTABELA_PRECO = :TABELA_PRECO "
                                "ORDER BY COALESCE(F.TDESCRICAO, 'Sem fornecedor informado'), P.TDESCRICAO, P.CHAVE")
                                .arg(precoVenda(QStringLiteral("TP"))),
                            produtos),
                   {real("QTD"), texto("FORNECEDOR", 100), real("VALOR_VENDA")}),
    };
    return a;
}

const AreaCatalogo::Registro registro("estoque", declararEstoque);

} // namespace
