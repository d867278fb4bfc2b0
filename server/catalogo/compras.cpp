#include "areacatalogo.h"

// The purchases area as far as the stock module reads it: goods receipts
// and their items, and the breakdown of a received item by grid (sizes,
// colours), written with the goods receipt's key. The purchases module
// widens the receipts and their items with the rest of their columns.

using namespace Declarar;

namespace {

AreaCatalogo declararCompras()
{
    AreaCatalogo a;
    const DireitosTabela recebimento = DireitosTabela::unico("TPERMISSOES_COMPRAS", "LRECEBIMENTO_PRODUTOS_ACESSAR");
    a.tabelas = {
        tabela("TRECEBIMENTO_PRODUTOS",
               {referencia("NCHFORNECEDOR", "TENTIDADES"), texto("TDESCRICAO", 100), dataHora("DDHRECEBIMENTO")},
               recebimento),
        tabela("TITENS_RECEBIMENTO_PRODUTOS",
               {dependente("NCHRECEBIMENTO_PRODUTOS", "TRECEBIMENTO_PRODUTOS"), referencia("NCHPRODUTO", "TPRODUTOS"),
                texto("TDESCRICAO", 120), real("NQUANTIDADE"), referencia("NCHSUBESTOQUE", "TSUBESTOQUES")},
               recebimento),
        tabela("TGRADE_ITENS_RECEBIMENTO",
               {dependente("NCHITEM_RECEBIMENTO", "TITENS_RECEBIMENTO_PRODUTOS"),
                referencia("NCHGRADE_PRODUTOS", "TGRADE_PRODUTOS"), real("NQUANTIDADE")},
               recebimento),
    };
    a.classes = {{QStringLiteral("TBD_RecebimentoProdutos"), QStringLiteral("TRECEBIMENTO_PRODUTOS")},
                 {QStringLiteral("TBD_ItensRecebimentoProdutos"), QStringLiteral("TITENS_RECEBIMENTO_PRODUTOS")},
                 {QStringLiteral("TBD_GradeItensRecebimento"), QStringLiteral("TGRADE_ITENS_RECEBIMENTO")}};
    a.consultas = {
        cadastro("TBD_GradeItensRecebimento", "TGRADE_ITENS_RECEBIMENTO"),
        consulta("TBD_GradeItensRecebimento.SQLVisualizacaoGradeItemRecebimento", "TGRADE_ITENS_RECEBIMENTO",
                 QStringLiteral("SELECT GI.CHAVE, G.TDESCRICAO, GI.NQUANTIDADE FROM TGRADE_ITENS_RECEBIMENTO GI "
                                "JOIN TGRADE_PRODUTOS G ON G.CHAVE = GI.NCHGRADE_PRODUTOS "
                                "WHERE GI.NCHITEM_RECEBIMENTO = :ITEM_RECEBIMENTO ORDER BY G.TDESCRICAO, GI.CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
    };
    return a;
}

const AreaCatalogo::Registro registro("compras", declararCompras);

} // namespace
