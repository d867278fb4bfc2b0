#include "areacatalogo.h"
#include "pessoas.h"
#include "sqlrelatorios.h"

#include "pedidovenda.h"
#include "precovenda.h"

// The sales area as far as the reports read it: price tables and the
// prices of products in them, sales orders with the vehicle they serve and
// the salespeople of a document. The sales module widens these tables with
// the rest of their columns; the vehicle brands and models belong to the
// registrations module.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

const char *const vendas = "TPERMISSOES_VENDAS";
const char *const cadastros = "TPERMISSOES_CADASTROS";

DireitosTabela lista(DireitosTabela direitos)
{
    direitos.ver = Direito::sessao();
    return direitos;
}

// An amount of money.
Coluna dinheiro(const char *nome)
{
    return real(nome);
}

// How a product is priced in a price table; the server computes its sale
// price (NVALOR_VENDA, with the profit) and what the customer pays
// (NVALOR_TOTAL, less the discount) on every write (precovenda.h).
Tabela tabelaPrecoProduto(const Direito &produtos, const Direito &tabelasPreco)
{
    Tabela t = tabela("TTABELA_PRECO_PRODUTO",
                      {dependente("NCHTABELA_PRECO", "TTABELAS_PRECOS"), dependente("NCHPRODUTO", "TPRODUTOS"),
                       inteiro("NTIPO_LUCRO"), real("NLUCRO"), inteiro("NTIPO_DESCONTO"), real("NDESCONTO"),
                       dinheiro("NVALOR_COMPRA"), dinheiro("NVALOR_CUSTO"), dinheiro("NVALOR_VENDA_MANUAL"),
                       dinheiro("NVALOR_VENDA"), dinheiro("NVALOR_TOTAL")},
                      {produtos | tabelasPreco, produtos, produtos, produtos});
    t.derivar = PrecoVenda::gravar;
    t.indices = {QStringLiteral("NCHPRODUTO, NCHTABELA_PRECO")};
    return t;
}

// A product's prices in every price table, as the product registry shows
// them: the base the profit is added to, the profit (for a value typed by
// hand, the one it gives over the purchase value), the price, the discount
// and what is left of the profit after it.
Consulta precosVendaProduto()
{
    return SqlRelatorios::comColunas(
        consulta("TBD_TabelaPrecoProduto.SQLPrecosVendaProduto", "TTABELA_PRECO_PRODUTO",
                 QStringLiteral(
                     "SELECT TP.CHAVE, TP.NCHTABELA_PRECO, T.TDESCRICAO, CASE COALESCE(TP.NTIPO_LUCRO, 0) "
                     "WHEN 1 THEN TP.NVALOR_CUSTO WHEN 2 THEN TP.NVALOR_VENDA_MANUAL ELSE TP.NVALOR_COMPRA END "
                     "AS BASE_CALCULO, CASE WHEN COALESCE(TP.NTIPO_LUCRO, 0) = 2 THEN (TP.NVALOR_VENDA - "
                     "TP.NVALOR_COMPRA) * 100.0 / NULLIF(TP.NVALOR_COMPRA, 0) ELSE TP.NLUCRO END AS PERC_LUCRO, "
                     "TP.NVALOR_VENDA AS VALOR_VENDA, CASE WHEN COALESCE(TP.NTIPO_DESCONTO, 0) = 1 THEN "
                     "(TP.NVALOR_VENDA - TP.NVALOR_TOTAL) * 100.0 / NULLIF(TP.NVALOR_VENDA, 0) ELSE TP.NDESCONTO END "
                     "AS PERC_DECONTO, TP.NVALOR_VENDA - TP.NVALOR_TOTAL AS VALOR_DESCONTO, "
                     "TP.NVALOR_TOTAL AS VALOR_TOTAL, (TP.NVALOR_TOTAL - TP.NVALOR_COMPRA) * 100.0 "
                     "/ NULLIF(TP.NVALOR_COMPRA, 0) AS PERC_LUCRO_REAL FROM TTABELA_PRECO_PRODUTO TP "
                     "JOIN TTABELAS_PRECOS T ON T.CHAVE = TP.NCHTABELA_PRECO WHERE TP.NCHPRODUTO = :PRODUTO "
                     "ORDER BY T.TDESCRICAO, TP.CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
        {dinheiro("BASE_CALCULO"), real("PERC_LUCRO"), dinheiro("VALOR_VENDA"), real("PERC_DECONTO"),
         dinheiro("VALOR_DESCONTO"), dinheiro("VALOR_TOTAL"), real("PERC_LUCRO_REAL")});
}

// A sales order: its amounts are the server's, computed again on every
// write (pedidovenda.h); the client writes the customer, the date, the
// vehicle, the remarks and the return credit.
Tabela pedidosVenda()
{
    Tabela t = tabela("TPEDIDOS_VENDA",
                      {referencia("NCHEMPRESA", "TEMPRESAS"), referencia("NCHCLIENTE", "TENTIDADES"),
                       texto("TDESCRICAO", 100), texto("TCPF_CNPJ", 18), dataHora("DDHPEDIDO_VENDA"),
                       logico("LVENDA_FINALIZADA"), Declarar::dinheiro("NVALOR_VENDA"),
                       Declarar::dinheiro("NVALOR_DESCONTO_PRODUTOS"), Declarar::dinheiro("NVALOR_DESCONTO_SERVICOS"),
                       inteiro("NTIPO_DESCONTO"), real("NPERC_DESCONTO"), Declarar::dinheiro("NVALOR_DESCONTO"),
                       Declarar::dinheiro("NVALOR_DEVOLUCAO_ABATIDO"), Declarar::dinheiro("NVALOR_TOTAL"),
                       memo("MOBSERVACOES"), referencia("NCHMARCA_VEICULO", "TMARCAS_VEICULOS"),
                       referencia("NCHMODELO_VEICULO", "TMODELOS_VEICULOS"), inteiro("NANO_VEICULO"),
                       inteiro("NANO_MODELO_VEICULO"), texto("TPLACA_VEICULO", 10)},
                      DireitosTabela::unico(vendas, "LPEDIDOS_VENDA_ACESSAR"));
    // Searched by a part of the customer's name as written on the order.
    t.indicesTexto = {QStringLiteral("TDESCRICAO")};
    t.derivar = PedidoVenda::recalcular;
    t.conferirRegistro = [](Operacao operacao, qint64 chave) {
        PedidoVenda::conferirRegistro(operacao == Operacao::Excluir, chave);
    };
    t.conferirGravacao = [](qint64, const QVariantMap &valores) { PedidoVenda::conferirGravacao(valores); };
    return t;
}

AreaCatalogo declararVendas()
{
    AreaCatalogo a;
    const Direito pedidos = Direito::permissao(vendas, "LPEDIDOS_VENDA_ACESSAR");
    const Direito produtos = Direito::permissao("TPERMISSOES_ESTOQUE", "LPRODUTOS_ACESSAR");
    a.tabelas = {
        // Any session lists the brands and models (an order names its
        // vehicle); their registries write them.
        tabela("TMARCAS_VEICULOS", {texto("TDESCRICAO", 60)}, lista(DireitosTabela::formulario(cadastros, "LMARCAS_VEIC"))),
        tabela("TMODELOS_VEICULOS", {texto("TDESCRICAO", 60), referencia("NCHMARCA_VEICULO", "TMARCAS_VEICULOS")},
               lista(DireitosTabela::formulario(cadastros, "LMODELOS_VEIC"))),
        tabela("TTABELAS_PRECOS",
               {texto("TDESCRICAO", 100), inteiro("NTIPO_LUCRO"), real("NLUCRO"), inteiro("NTIPO_DESCONTO"),
                real("NDESCONTO"), dataHora("DDATA_HORA_INICIO_VIGENCIA"), logico("LCONTROLAR_FIM_VIGENCIA"),
                dataHora("DDATA_HORA_FIM_VIGENCIA")},
               DireitosTabela::unico(vendas, "LTABELAS_PRECO_ACESSAR")),
        tabelaPrecoProduto(produtos, Direito::permissao(vendas, "LTABELAS_PRECO_ACESSAR")),
        pedidosVenda(),
        // Salespeople of any kind of document (origin and key).
        comIndices(tabela("TVENDEDORES_DOCUMENTO",
                          {inteiro("NORIGEM_DOCUMENTO"), inteiro("NDOCUMENTO"), referencia("NCHVENDEDOR", "TENTIDADES")},
                          DireitosTabela::unico(vendas, "LPEDIDOS_VENDA_ACESSAR")),
                   {QStringLiteral("NORIGEM_DOCUMENTO, NDOCUMENTO")}),
    };
    a.classes = {{QStringLiteral("TBD_MarcasVeiculos"), QStringLiteral("TMARCAS_VEICULOS")},
                 {QStringLiteral("TBD_ModelosVeiculos"), QStringLiteral("TMODELOS_VEICULOS")},
                 {QStringLiteral("TBD_TabelasPrecos"), QStringLiteral("TTABELAS_PRECOS")},
                 {QStringLiteral("TBD_TabelaPrecoProduto"), QStringLiteral("TTABELA_PRECO_PRODUTO")},
                 {QStringLiteral("TBD_PedidosVenda"), QStringLiteral("TPEDIDOS_VENDA")},
                 {QStringLiteral("TBD_VendedoresDocumento"), QStringLiteral("TVENDEDORES_DOCUMENTO")}};
    a.consultas = {
        consulta("TBD_TabelasPrecos.SQLListaTabelasPreco", "TTABELAS_PRECOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TTABELAS_PRECOS ORDER BY TDESCRICAO, CHAVE"),
                 Direito::daTabela(Operacao::Ver) | produtos
                     | Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR") | DireitosPessoas::verPessoas()),
        // A price table with every product priced in it; the real profit is
        // over the purchase value.
        comColunas(consulta("TBD_TabelaPrecoProduto.SQLRelatorioTabelaPrecoProduto", "TTABELA_PRECO_PRODUTO",
                            QStringLiteral(
                                "SELECT TP.CHAVE, T.TDESCRICAO, P.TCODIGO_PRODUTO, P.TDESCRICAO AS DESCRICAO_PRODUTO, "
                                "U.TUNIDADE AS TUNIDADE_MEDIDA, "
                                "TP.NVALOR_COMPRA, TP.NVALOR_TOTAL AS VALOR_VENDA, (TP.NVALOR_TOTAL - TP.NVALOR_COMPRA) "
                                "* 100.0 / NULLIF(TP.NVALOR_COMPRA, 0) AS PERC_LUCRO_REAL FROM TTABELA_PRECO_PRODUTO TP "
                                "JOIN TTABELAS_PRECOS T ON T.CHAVE = TP.NCHTABELA_PRECO "
                                "JOIN TPRODUTOS P ON P.CHAVE = TP.NCHPRODUTO "
                                "LEFT JOIN TUNIDADES_MEDIDA U ON U.CHAVE = P.NCHUNIDADE_MEDIDA "
                                "WHERE TP.NCHTABELA_PRECO = :TABELA_PRECO "
                                "ORDER BY P.TDESCRICAO, P.CHAVE"),
                            produtos | Direito::permissao(vendas, "LTABELAS_PRECO_ACESSAR")),
                   {texto("DESCRICAO_PRODUTO", 120), texto("TUNIDADE_MEDIDA", 6), dinheiro("VALOR_VENDA"),
                    real("PERC_LUCRO_REAL")}),
        cadastro("TBD_TabelaPrecoProduto", "TTABELA_PRECO_PRODUTO"),
        precosVendaProduto(),
        // What an order prints above its items: the customer with the
        // address, the vehicle and the company.
        comColunas(consulta("TBD_PedidosVenda.SQLDadosImpressao", "TPEDIDOS_VENDA",
                            QStringLiteral(
                                "SELECT PV.CHAVE, PV.DDHPEDIDO_VENDA, PV.NCHCLIENTE, PV.TDESCRICAO, PV.TCPF_CNPJ, "
                                "(SELECT %1 FROM TENDERECOSENTIDADES EE LEFT JOIN TBAIRROS B ON B.CHAVE = EE.NCHBAIRRO "
                                "LEFT JOIN TCIDADES CI ON CI.CHAVE = EE.NCHCIDADE "
                                "LEFT JOIN TESTADOS ES ON ES.CHAVE = EE.NCHESTADO WHERE EE.NCHENTIDADE = PV.NCHCLIENTE "
                                "ORDER BY EE.CHAVE LIMIT 1) AS ENDERECO, CL.TTELEFONE, EM.TNOMEFANTASIA, "
                                "EM.TTELEFONE AS TELEFONE_EMPRESA, MA.TDESCRICAO AS MARCA_VEICULO, "
                                "MO.TDESCRICAO AS MODELO_VEICULO, PV.NANO_VEICULO, PV.NANO_MODELO_VEICULO, "
                                "PV.TPLACA_VEICULO, PV.NVALOR_VENDA, PV.NVALOR_DESCONTO, PV.NVALOR_DEVOLUCAO_ABATIDO, "
                                "PV.NVALOR_TOTAL, PV.LVENDA_FINALIZADA FROM TPEDIDOS_VENDA PV "
                                "LEFT JOIN TENTIDADES CL ON CL.CHAVE = PV.NCHCLIENTE "
                                "LEFT JOIN TEMPRESAS EM ON EM.CHAVE = PV.NCHEMPRESA "
                                "LEFT JOIN TMARCAS_VEICULOS MA ON MA.CHAVE = PV.NCHMARCA_VEICULO "
                                "LEFT JOIN TMODELOS_VEICULOS MO ON MO.CHAVE = PV.NCHMODELO_VEICULO "
                                "WHERE PV.CHAVE = :PEDIDO")
                                .arg(endereco(QStringLiteral("EE"), QStringLiteral("NTIPO_LOGRADOURO"),
                                              QStringLiteral("B"), QStringLiteral("CI"), QStringLiteral("ES"))),
                            pedidos),
                   {texto("ENDERECO", 255), texto("TELEFONE_EMPRESA", 20), texto("MARCA_VEICULO", 60),
                    texto("MODELO_VEICULO", 60)}),
        comColunas(consulta("TBD_VendedoresDocumento.SQLListaVendedoresDocumento", "TVENDEDORES_DOCUMENTO",
                            QStringLiteral("SELECT VD.CHAVE, VD.NCHVENDEDOR, E.TDESCRICAO AS VENDEDOR "
                                           "FROM TVENDEDORES_DOCUMENTO VD JOIN TENTIDADES E ON E.CHAVE = VD.NCHVENDEDOR "
                                           "WHERE VD.NORIGEM_DOCUMENTO = :ORIGEM_DOCUMENTO AND VD.NDOCUMENTO = :DOCUMENTO "
                                           "ORDER BY VD.CHAVE"),
                            pedidos),
                   {texto("VENDEDOR", 100)}),
    };
    return a;
}

const AreaCatalogo::Registro registro("vendas", declararVendas);

} // namespace
