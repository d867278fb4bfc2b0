/*
 * Builds the stock area of the catalogue: its tables with their indexes and rights, the class
 * names that stand for them, the queries and one server method. declararEstoque puts all of it
 * into a single AreaCatalogo, and registro hands that function over under the area's name. The
 * helpers arvore, lista and pesquisa write the SQL that several registries share, so a change in
 * one of them reaches every query built with it. Printed labels are the one thing written here, by
 * controlarImpressaoEtiquetas, whose table grants no session the right to insert.
 */
#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"

// The stock area: units, brands, the tree of product groups, grids,
// products with their grid quantities, stocks and their trees of
// sub-stocks, the balance of each product in each sub-stock and the
// movements behind every change of a balance (movimentacaoestoque.h), and
// the labels printed. Each registry takes the key of the menu tile that
// opens it; the lists are read by the forms that offer them. Balances and
// movements are written by the server alone.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

const char *const estoque = "TPERMISSOES_ESTOQUE";

// Fixes the permission table, so that a right of this area needs only its column. Rights kept in
// other tables, such as those of purchases and settings below, go through Direito::permissao with
// the table spelled out.
Direito permissao(const char *coluna)
{
    return Direito::permissao(estoque, coluna);
}

// An amount of money.
Coluna dinheiro(const char *nome)
{
    // It is a plain real column, with no rounding or scale of its own; the separate name only
    // marks which result columns hold money.
    return real(nome);
}

// TdmServerEstoque/ControlarImpressaoEtiquetas(product, labels, sub-stock):
// keeps how many labels of a product of a sub-stock were printed, by whom
// and when.
QByteArray controlarImpressaoEtiquetas(const Chamada &c)
{
    // The count sits between the two keys in the argument list, so the positions must match the
    // order in which the client sends them.
    const qint64 produto = c.chave(0);
    const qint64 quantidade = c.inteiro(1);
    const qint64 subestoque = c.chave(2);
    // Zero and negative counts are refused before a transaction is opened, so 0 or -3 labels leave
    // no record.
    if (quantidade <= 0)
        throw ErroRequisicao(400, QStringLiteral("A quantidade de etiquetas deve ser maior que zero."));
    // The existence checks and the insert share one transaction, and an exception from either
    // check leaves before confirmar with nothing written.
    BancoDados::Transacao transacao;
    // A key that names no row answers 404, unlike the 400 for a bad count, so a caller can tell a
    // missing product or sub-stock from a wrong argument.
    if (!BancoDados::instancia().existe(QStringLiteral("TPRODUTOS"), produto))
        throw ErroRequisicao(404, QStringLiteral("O produto %1 não existe.").arg(produto));
    if (!BancoDados::instancia().existe(QStringLiteral("TSUBESTOQUES"), subestoque))
        throw ErroRequisicao(404, QStringLiteral("O subestoque %1 não existe.").arg(subestoque));
    // The row is written straight to the table, without a delta from the client, since
    // TETIQUETAS_IMPRESSAS gives its insert right to nobody. The time is taken from the server's
    // clock. A session whose user is not above zero stores a null NCHUSUARIO, so the reference
    // never holds a key of 0.
    Gravacao::inserirLinha(Esquema::instancia().tabelaExigida(u"TETIQUETAS_IMPRESSAS"),
                           {{QStringLiteral("NCHPRODUTO"), produto},
                            {QStringLiteral("NCHSUBESTOQUE"), subestoque},
                            {QStringLiteral("NQUANTIDADE"), quantidade},
                            {QStringLiteral("DDHIMPRESSAO"), QDateTime::currentDateTime()},
                            {QStringLiteral("NCHUSUARIO"), c.sessao().usuario > 0 ? QVariant(c.sessao().usuario) : QVariant()}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// A tree of a registry as the tree picker reads it: CHAVE, PAI (0 at the
// first level) and DESCRICAO.
Consulta arvore(const char *nome, const char *tabela, const char *colunaPai, const QString &filtro,
                const Direito &direito)
{
    // The three values are filled in one call: %1 is the table, %2 the parent column and %3 the
    // filter, which may be empty and otherwise brings its own WHERE. A null parent becomes 0, so a
    // group without a parent reads PAI 0. Rows come by description and not by level, so a child
    // may arrive before its parent and the reader has to join them by key.
    return comColunas(consulta(nome, tabela,
                               QStringLiteral("SELECT CHAVE, COALESCE(%2, 0) AS PAI, TDESCRICAO AS DESCRICAO FROM %1 "
                                              "%3 ORDER BY TDESCRICAO, CHAVE")
                                   .arg(QLatin1String(tabela), QLatin1String(colunaPai), filtro),
                               direito),
                      {inteiro("PAI"), texto("DESCRICAO", 100)});
}

// Key and description of a registry, for its lists and searches.
Consulta lista(const char *nome, const char *tabela, const Direito &direito)
{
    // The key breaks ties between equal descriptions, so the order is the same on every call.
    return consulta(nome, tabela,
                    QStringLiteral("SELECT CHAVE, TDESCRICAO FROM %1 ORDER BY TDESCRICAO, CHAVE").arg(QLatin1String(tabela)),
                    direito);
}

// Builds the search of a registry. The column list serves twice, as the SELECT and as the columns
// that may be searched, so it must hold plain column names of the table: an alias would work in
// the first use and fail inside the WHERE. The table also needs a TDESCRICAO, which the order
// uses.
Consulta pesquisa(const char *nome, const char *tabela, const QString &colunas)
{
    return consulta(nome, tabela,
                    QStringLiteral("SELECT %2 FROM %1 WHERE {PESQUISA} ORDER BY TDESCRICAO, CHAVE")
                        .arg(QLatin1String(tabela), colunas),
                    Direito::daTabela(Operacao::Ver), colunas);
}

// Fills one AreaCatalogo from top to bottom. The rights come first because tables and queries both
// use them, and the three tables that need indexes are built as variables, completed, and only
// then placed in the list. An index set on one of those variables after a.tabelas is filled would
// not reach the catalogue.
AreaCatalogo declararEstoque()
{
    AreaCatalogo a;
    const Direito produtos = permissao("LPRODUTOS_ACESSAR");
    const Direito estoques = permissao("LESTOQUES_CADASTRAR");
    const Direito inventario = permissao("LINVENTARIOS_ACESSAR");
    // Receiving products and the settings have permission tables of their own. They are named here
    // because their forms read lists of this area without holding a stock permission.
    const Direito recebimento = Direito::permissao("TPERMISSOES_COMPRAS", "LRECEBIMENTO_PRODUTOS_ACESSAR");
    const Direito configuracoes = Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR");
    // This stands for the right to see the table that a query is declared on. Joined by | with
    // others, it opens a list to whoever holds any one of them.
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // Written by the server alone; read by who sees the products or counts
    // them.
    const DireitosTabela doServidor{produtos | inventario, Direito::ninguem(), Direito::ninguem(), Direito::ninguem()};

    // Reading is free but writing takes LPRODUTOS_ACESSAR. LATIVO starts at 1, so a product saved
    // without it counts as active.
    Tabela produto = tabela("TPRODUTOS",
                            {texto("TDESCRICAO", 120), texto("TCODIGO_PRODUTO", 30), texto("TCODIGO_BARRAS", 20),
                             real("NCOMPRIMENTO"), real("NALTURA"), real("NLARGURA"), texto("TDESCRICAO_ETIQUETA", 40),
                             comPadrao(logico("LATIVO"), 1), logico("LFORA_LINHA"), inteiro("NTIPO_PRODUTO"),
                             memo("MOBSERVACOES"), real("NDIAMETRO"), real("NPESO"),
                             referencia("NCHUNIDADE_MEDIDA", "TUNIDADES_MEDIDA"),
                             referencia("NCHFORNECEDOR", "TENTIDADES"), referencia("NCHNCM", "TNCM"),
                             referencia("NCHMARCA", "TMARCAS"), referencia("NCHGRUPO_PRODUTO", "TGRUPOS_PRODUTOS"),
                             referencia("NCHTABELA_PRECO_LOJA", "TTABELAS_PRECOS"), logico("LCONTROLA_GRADE"),
                             logico("LCONTROLA_LOTE"), logico("LCONTROLA_NUMERO_SERIE")},
                            // Every session reads the products: other modules' editors pick them.
                            DireitosTabela::leituraLivre(produtos));
    // A scanned code finds its product through an index.
    produto.indices = {QStringLiteral("TCODIGO_BARRAS"), QStringLiteral("TDESCRICAO, CHAVE")};
    // Searched by a part of the description.
    produto.indicesTexto = {QStringLiteral("TDESCRICAO")};

    Tabela saldos = tabela("TPRODUTOS_SUBESTOQUES",
                           {dependente("NCHPRODUTO", "TPRODUTOS"), referencia("NCHSUBESTOQUE", "TSUBESTOQUES"),
                            real("NQUANTIDADE")},
                           doServidor);
    // A product's balance in a sub-stock is one indexed row.
    saldos.indices = {QStringLiteral("NCHPRODUTO, NCHSUBESTOQUE")};

    // NDOCUMENTO is a plain number beside NORIGEM_DOCUMENTO, not a reference to one table, so the
    // two are read as a pair: the same number may occur under different origins.
    Tabela movimentos = tabela("TMOVIMENTACOES_ESTOQUE",
                               {dependente("NCHPRODUTO", "TPRODUTOS"), referencia("NCHSUBESTOQUE", "TSUBESTOQUES"),
                                dataHora("DDHMOVIMENTACAO"), real("NQUANTIDADE"), real("NSALDO_ANTERIOR"),
                                real("NSALDO"), inteiro("NORIGEM_DOCUMENTO"), inteiro("NDOCUMENTO"),
                                referencia("NCHUSUARIO", "TUSUARIOS")},
                               doServidor);
    // The first index serves the history of a product in a sub-stock, the second finds the
    // movements of one document. Neither is declared unique, since both pairs may repeat.
    movimentos.indices = {QStringLiteral("NCHPRODUTO, NCHSUBESTOQUE"), QStringLiteral("NORIGEM_DOCUMENTO, NDOCUMENTO")};

    // Most registries here use a single permission column for every operation, and
    // TGRADE_PRODUTOS, TESTOQUES and TSUBESTOQUES share LESTOQUES_CADASTRAR. The parent columns of
    // groups and sub-stocks refer to their own table, which is what arvore reads. The printed
    // labels can be seen with the products' permission but written by no session.
    a.tabelas = {
        tabela("TUNIDADES_MEDIDA",
               {texto("TDESCRICAO", 60), texto("TUNIDADE", 6), inteiro("NQTD_CASAS_DECIMAIS")},
               DireitosTabela::unico(estoque, "LUNID_MEDIDAS_CADASTRAR")),
        tabela("TMARCAS", {texto("TDESCRICAO", 60)}, DireitosTabela::unico(estoque, "LMARCAR_CADASTRAR")),
        tabela("TGRUPOS_PRODUTOS",
               {texto("TDESCRICAO", 100), referencia("NCHGRUPO_PRODUTO_PAI", "TGRUPOS_PRODUTOS"),
                comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::unico(estoque, "LGRUPO_PRODUTOS_ACESSAR")),
        tabela("TGRADE_PRODUTOS", {texto("TDESCRICAO", 60)}, DireitosTabela::unico(estoque, "LESTOQUES_CADASTRAR")),
        produto,
        // The quantity of a product kept in each grid.
        tabela("TVINCULO_GRADE_PRODUTO",
               {dependente("NCHPRODUTO", "TPRODUTOS"), referencia("NCHGRADE_PRODUTOS", "TGRADE_PRODUTOS"),
                real("NQUANTIDADE")},
               DireitosTabela::todas(produtos)),
        tabela("TESTOQUES",
               {texto("TDESCRICAO", 100), referencia("NCHEMPRESA", "TEMPRESAS"), comPadrao(logico("LATIVO"), 1),
                inteiro("NTIPO_ESTOQUE")},
               DireitosTabela::unico(estoque, "LESTOQUES_CADASTRAR")),
        tabela("TSUBESTOQUES",
               {texto("TDESCRICAO", 100), referencia("NCHESTOQUE", "TESTOQUES"),
                referencia("NCHSUBESTOQUE_PAI", "TSUBESTOQUES"), comPadrao(logico("LATIVO"), 1),
                inteiro("NMETODO_MOVIMENTACAO_PADRAO"), referencia("NCHUNIDADE_MEDIDA_PADRAO", "TUNIDADES_MEDIDA")},
               DireitosTabela::unico(estoque, "LESTOQUES_CADASTRAR")),
        saldos,
        movimentos,
        tabela("TETIQUETAS_IMPRESSAS",
               {dependente("NCHPRODUTO", "TPRODUTOS"), referencia("NCHSUBESTOQUE", "TSUBESTOQUES"),
                inteiro("NQUANTIDADE"), dataHora("DDHIMPRESSAO"), referencia("NCHUSUARIO", "TUSUARIOS")},
               {produtos, Direito::ninguem(), Direito::ninguem(), Direito::ninguem()}),
    };
    // Each table above has exactly one class here, the name by which clients refer to it. A new
    // table needs its line in both lists.
    a.classes = {{QStringLiteral("TBD_UnidadesMedida"), QStringLiteral("TUNIDADES_MEDIDA")},
                 {QStringLiteral("TBD_Marcas"), QStringLiteral("TMARCAS")},
                 {QStringLiteral("TBD_GruposProdutos"), QStringLiteral("TGRUPOS_PRODUTOS")},
                 {QStringLiteral("TBD_GradeProdutos"), QStringLiteral("TGRADE_PRODUTOS")},
                 {QStringLiteral("TBD_Produtos"), QStringLiteral("TPRODUTOS")},
                 {QStringLiteral("TBD_VinculoGradeProduto"), QStringLiteral("TVINCULO_GRADE_PRODUTO")},
                 {QStringLiteral("TBD_Estoques"), QStringLiteral("TESTOQUES")},
                 {QStringLiteral("TBD_Subestoques"), QStringLiteral("TSUBESTOQUES")},
                 {QStringLiteral("TBD_ProdutosSubestoques"), QStringLiteral("TPRODUTOS_SUBESTOQUES")},
                 {QStringLiteral("TBD_MovimentacoesEstoque"), QStringLiteral("TMOVIMENTACOES_ESTOQUE")},
                 {QStringLiteral("TBD_EtiquetasImpressas"), QStringLiteral("TETIQUETAS_IMPRESSAS")}};
    // The length 70 of DESCRICAO covers the longest unit text: 6 for the abbreviation, 3 for " - "
    // and 60 for the name make 69. A unit without an abbreviation shows its name alone, because
    // joining null text gives null and COALESCE turns that into nothing. In the product search a
    // null LATIVO counts as active. The label and report queries use LEFT JOIN for prices, so a
    // product without one still appears, with a null price. The report sums balances in a
    // subquery, which keeps one product from repeating per sub-stock.
    a.consultas = {
        cadastro("TBD_UnidadesMedida", "TUNIDADES_MEDIDA"),
        cadastro("TBD_Marcas", "TMARCAS"),
        cadastro("TBD_GruposProdutos", "TGRUPOS_PRODUTOS"),
        cadastro("TBD_GradeProdutos", "TGRADE_PRODUTOS"),
        cadastro("TBD_Produtos", "TPRODUTOS"),
        cadastro("TBD_Estoques", "TESTOQUES"),
        cadastro("TBD_Subestoques", "TSUBESTOQUES"),
        cadastro("TBD_EtiquetasImpressas", "TETIQUETAS_IMPRESSAS"),
        pesquisa("TBD_UnidadesMedida.SQLPesquisa", "TUNIDADES_MEDIDA", QStringLiteral("CHAVE, TUNIDADE, TDESCRICAO")),
        pesquisa("TBD_Estoques.SQLPesquisa", "TESTOQUES", QStringLiteral("CHAVE, TDESCRICAO")),
        pesquisa("TBD_Marcas.SQLPesquisa", "TMARCAS", QStringLiteral("CHAVE, TDESCRICAO")),
        pesquisa("TBD_GruposProdutos.SQLPesquisa", "TGRUPOS_PRODUTOS", QStringLiteral("CHAVE, TDESCRICAO")),
        pesquisa("TBD_GradeProdutos.SQLPesquisa", "TGRADE_PRODUTOS", QStringLiteral("CHAVE, TDESCRICAO")),
        // Active products only, unless INATIVOS asks for every one.
        consulta("TBD_Produtos.SQLPesquisa", "TPRODUTOS",
                 QStringLiteral("SELECT CHAVE, TCODIGO_PRODUTO, TCODIGO_BARRAS, TDESCRICAO FROM TPRODUTOS "
                                "WHERE (COALESCE(:INATIVOS, 0) = 1 OR COALESCE(LATIVO, 1) = 1) AND {PESQUISA} "
                                "ORDER BY TDESCRICAO, CHAVE"),
                 ver, QStringLiteral("CHAVE, TCODIGO_PRODUTO, TCODIGO_BARRAS, TDESCRICAO")),
        // The product of a scanned code: the whole code, as a value.
        consulta("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras", "TPRODUTOS",
                 QStringLiteral("SELECT CHAVE, TCODIGO_BARRAS, TDESCRICAO FROM TPRODUTOS "
                                "WHERE TCODIGO_BARRAS = :CODIGO_BARRAS ORDER BY CHAVE"),
                 ver),
        consulta("TBD_Produtos.SQLCodigoDescricaoProduto", "TPRODUTOS",
                 QStringLiteral("SELECT CHAVE, TCODIGO_BARRAS, TDESCRICAO FROM TPRODUTOS WHERE CHAVE = :PRODUTO"), ver),
        // The units as the invoice and receipt items show them: abbreviation
        // and name, and the abbreviation alone.
        comColunas(consulta("TBD_UnidadesMedida.SQLListaUnidadesMedida", "TUNIDADES_MEDIDA",
                            QStringLiteral("SELECT CHAVE, COALESCE(TUNIDADE || ' - ', '') || TDESCRICAO AS DESCRICAO, "
                                           "TUNIDADE, NQTD_CASAS_DECIMAIS FROM TUNIDADES_MEDIDA "
                                           "ORDER BY TUNIDADE, TDESCRICAO, CHAVE"),
                            Direito::sessao()),
                   {texto("DESCRICAO", 70)}),
        lista("TBD_Marcas.SQLListaMarcas", "TMARCAS", ver | produtos),
        lista("TBD_GradeProdutos.SQLListarGradesProdutos", "TGRADE_PRODUTOS", ver | produtos | recebimento),
        lista("TBD_Estoques.SQLListaEstoques", "TESTOQUES", ver | inventario),
        arvore("TBD_GruposProdutos.SQLListaGruposProdutos", "TGRUPOS_PRODUTOS", "NCHGRUPO_PRODUTO_PAI", {},
               ver | produtos),
        // The sub-stocks of a stock (0: of every stock); the settings form
        // offers them as the default entry.
        arvore("TBD_Subestoques.SQLListaSubestoques", "TSUBESTOQUES", "NCHSUBESTOQUE_PAI",
               QStringLiteral("WHERE COALESCE(:ESTOQUE, 0) = 0 OR NCHESTOQUE = :ESTOQUE"),
               ver | produtos | inventario | recebimento | configuracoes),
        // The grids a product is kept in, with its quantity in each.
        consulta("TBD_VinculoGradeProduto.SQLVisualizacaoGradeProduto", "TVINCULO_GRADE_PRODUTO",
                 QStringLiteral("SELECT V.CHAVE, G.TDESCRICAO, V.NQUANTIDADE FROM TVINCULO_GRADE_PRODUTO V "
                                "JOIN TGRADE_PRODUTOS G ON G.CHAVE = V.NCHGRADE_PRODUTOS WHERE V.NCHPRODUTO = :PRODUTO "
                                "ORDER BY G.TDESCRICAO, V.CHAVE"),
                 ver),
        // A product's balance in each sub-stock, in the product's unit.
        comColunas(consulta("TBD_ProdutosSubestoques.SQLSituacaoProdutoSubestoque", "TPRODUTOS_SUBESTOQUES",
                            QStringLiteral("SELECT PS.CHAVE, PS.NCHSUBESTOQUE, S.TDESCRICAO, PS.NQUANTIDADE AS QTD, "
                                           "U.TUNIDADE FROM TPRODUTOS_SUBESTOQUES PS "
                                           "JOIN TSUBESTOQUES S ON S.CHAVE = PS.NCHSUBESTOQUE "
                                           "JOIN TPRODUTOS P ON P.CHAVE = PS.NCHPRODUTO "
                                           "LEFT JOIN TUNIDADES_MEDIDA U ON U.CHAVE = P.NCHUNIDADE_MEDIDA "
                                           "WHERE PS.NCHPRODUTO = :PRODUTO ORDER BY S.TDESCRICAO, PS.CHAVE"),
                            ver),
                   {real("QTD")}),
        // The products of a sub-stock for labels, with their price in the
        // store's price table; a product without a label text uses the
        // start of its description.
        comColunas(consulta("TBD_Produtos.SQLEtiquetaProdutos", "TPRODUTOS",
                            QStringLiteral(
                                "SELECT P.CHAVE, P.TCODIGO_BARRAS, COALESCE(P.TDESCRICAO_ETIQUETA, "
                                "SUBSTR(P.TDESCRICAO, 1, 40)) AS TDESCRICAO_ETIQUETA, PS.NQUANTIDADE AS QTD_ESTOQUE, "
                                "TP.NVALOR_TOTAL AS VALOR_TOTAL FROM TPRODUTOS P JOIN TPRODUTOS_SUBESTOQUES PS "
                                "ON PS.NCHPRODUTO = P.CHAVE AND PS.NCHSUBESTOQUE = :SUBESTOQUE "
                                "LEFT JOIN TTABELA_PRECO_PRODUTO TP ON TP.NCHPRODUTO = P.CHAVE "
                                "AND TP.NCHTABELA_PRECO = :TABELA_PRECO ORDER BY P.TDESCRICAO, P.CHAVE"),
                            produtos),
                   {real("QTD_ESTOQUE"), dinheiro("VALOR_TOTAL")}),
        // Every product with its whole stock, grouped by its supplier.
        comColunas(consulta("TBD_ProdutosSubestoques.SQLRelatorioEstoqueProdutos", "TPRODUTOS_SUBESTOQUES",
                            QStringLiteral(
                                "SELECT P.CHAVE, P.TCODIGO_PRODUTO, P.TDESCRICAO, "
                                "(SELECT SUM(PS.NQUANTIDADE) FROM TPRODUTOS_SUBESTOQUES PS WHERE PS.NCHPRODUTO = P.CHAVE) "
                                "AS QTD, U.TUNIDADE, COALESCE(F.TDESCRICAO, 'Sem fornecedor informado') AS FORNECEDOR, "
                                "TP.NVALOR_TOTAL AS VALOR_VENDA FROM TPRODUTOS P "
                                "LEFT JOIN TUNIDADES_MEDIDA U ON U.CHAVE = P.NCHUNIDADE_MEDIDA "
                                "LEFT JOIN TENTIDADES F ON F.CHAVE = P.NCHFORNECEDOR "
                                "LEFT JOIN TTABELA_PRECO_PRODUTO TP ON TP.NCHPRODUTO = P.CHAVE "
                                "AND TP.NCHTABELA_PRECO = :TABELA_PRECO "
                                "ORDER BY COALESCE(F.TDESCRICAO, 'Sem fornecedor informado'), P.TDESCRICAO, P.CHAVE"),
                            produtos),
                   {real("QTD"), texto("FORNECEDOR", 100), dinheiro("VALOR_VENDA")}),
    };
    // The method takes Get as well as Post, although each call adds a row, so repeating a request
    // records the labels again. It asks for the same permission as the products.
    a.metodos = {metodo("TdmServerEstoque", "ControlarImpressaoEtiquetas", MetodosServidor::Get | MetodosServidor::Post,
                        controlarImpressaoEtiquetas, produtos)};
    return a;
}

// Building this object at start-up is what registers the area; declararEstoque is called from
// nowhere else in this file.
const AreaCatalogo::Registro registro("estoque", declararEstoque);

} // namespace
