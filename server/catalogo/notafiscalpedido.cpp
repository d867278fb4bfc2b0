#include "areacatalogo.h"
#include "bancodados.h"
#include "chaves.h"
#include "contasservidor.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "numeracaonotas.h"
#include "pedidovenda.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

// An electronic invoice made from a finalized sales order's items
// (TdmServerNotaFiscal\GerarNotaFiscalPedidoVenda): the rows the user
// checked, at the unit price, quantity and discount the dialog sent, become
// the lines of a new invoice pending transmission; the emitter is the
// order's company and the recipient its customer. The invoice, its lines and
// the items' link to the line that took them are written together, and an
// item already on an invoice is refused, so no item is invoiced twice.

using namespace Declarar;

namespace {

BancoDados &banco()
{
    return BancoDados::instancia();
}

const Tabela &tabelaExigida(const char *nome)
{
    return Esquema::instancia().tabelaExigida(QString::fromLatin1(nome));
}

// The first row of `sql` as column values; empty when there is none.
QVariantMap primeiraLinha(const QString &sql, const QVariantMap &parametros)
{
    QSqlQuery q = banco().executar(sql, parametros);
    QVariantMap linha;
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            linha.insert(r.fieldName(i).toUpper(), q.value(i));
    }
    return linha;
}

// Columns of the invoice named after columns of `linha` (invoice column,
// source column).
void copiar(QVariantMap &nota, const QVariantMap &linha, const QList<std::pair<const char *, const char *>> &pares)
{
    for (const auto &[destino, origem] : pares)
        nota.insert(QString::fromLatin1(destino), linha.value(QString::fromLatin1(origem)));
}

QVariantMap emitente(qint64 empresa)
{
    const QVariantMap e = primeiraLinha(
        QStringLiteral("SELECT CHAVE, TDESCRICAO, TNOMEFANTASIA, TCNPJ, TIE, TIM, NREGIME, TTELEFONE, NTIPOENDERECO, "
                       "TLOGRADOURO, TNUMERO, TCOMPLEMENTO, TCEP, NCHPAIS, NCHESTADO, NCHCIDADE, NCHBAIRRO FROM TEMPRESAS "
                       "WHERE CHAVE = :EMPRESA OR (:SEM_EMPRESA = 1 AND LPADRAO = 1) ORDER BY CHAVE"),
        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("SEM_EMPRESA"), empresa == 0 ? 1 : 0}});
    QVariantMap nota;
    copiar(nota, e,
           {{"NCHEMPRESA", "CHAVE"}, {"NCHESTADO", "NCHESTADO"}, {"TEMIT_NOME", "TDESCRICAO"},
            {"TEMIT_FANTASIA", "TNOMEFANTASIA"}, {"TEMIT_CNPJ", "TCNPJ"}, {"TEMIT_IE", "TIE"}, {"TEMIT_IM", "TIM"},
            {"NEMIT_REGIME", "NREGIME"}, {"TEMIT_TELEFONE", "TTELEFONE"}, {"NEMIT_TIPO_LOGRADOURO", "NTIPOENDERECO"},
            {"TEMIT_LOGRADOURO", "TLOGRADOURO"}, {"TEMIT_NUMERO", "TNUMERO"}, {"TEMIT_COMPLEMENTO", "TCOMPLEMENTO"},
            {"TEMIT_CEP", "TCEP"}, {"NCHPAIS_EMIT", "NCHPAIS"}, {"NCHESTADO_EMIT", "NCHESTADO"},
            {"NCHCIDADE_EMIT", "NCHCIDADE"}, {"NCHBAIRRO_EMIT", "NCHBAIRRO"}});
    return nota;
}

// The customer with its first address; a walk-in buyer by the name and
// document written on the order.
void destinatario(QVariantMap &nota, const QVariantMap &pedido)
{
    const qint64 cliente = pedido.value(QStringLiteral("NCHCLIENTE")).toLongLong();
    copiar(nota, pedido, {{"TDEST_NOME", "TDESCRICAO"}, {"TDEST_CPF_CNPJ", "TCPF_CNPJ"}});
    if (cliente == 0)
        return;
    const QVariantMap p = primeiraLinha(
        QStringLiteral("SELECT E.CHAVE, E.TDESCRICAO, E.NTIPOPESSOA, E.TCPF_CNPJ, E.TRG_IE, E.TEMAIL, E.TTELEFONE, "
                       "EE.NTIPO_LOGRADOURO, EE.TLOGRADOURO, EE.TNUMERO, EE.TCOMPLEMENTO, EE.TCEP, EE.NCHPAIS, "
                       "EE.NCHESTADO, EE.NCHCIDADE, EE.NCHBAIRRO FROM TENTIDADES E LEFT JOIN TENDERECOSENTIDADES EE "
                       "ON EE.NCHENTIDADE = E.CHAVE WHERE E.CHAVE = :CLIENTE ORDER BY EE.CHAVE"),
        {{QStringLiteral("CLIENTE"), cliente}});
    copiar(nota, p,
           {{"NCHENTIDADE_DEST", "CHAVE"}, {"TDEST_NOME", "TDESCRICAO"}, {"NDEST_TIPO_PESSOA", "NTIPOPESSOA"},
            {"TDEST_CPF_CNPJ", "TCPF_CNPJ"}, {"TDEST_IE", "TRG_IE"}, {"TDEST_EMAIL", "TEMAIL"},
            {"TDEST_TELEFONE", "TTELEFONE"}, {"NDEST_TIPO_LOGRADOURO", "NTIPO_LOGRADOURO"},
            {"TDEST_LOGRADOURO", "TLOGRADOURO"}, {"TDEST_NUMERO", "TNUMERO"}, {"TDEST_COMPLEMENTO", "TCOMPLEMENTO"},
            {"TDEST_CEP", "TCEP"}, {"NCHPAIS_DEST", "NCHPAIS"}, {"NCHESTADO_DEST", "NCHESTADO"},
            {"NCHCIDADE_DEST", "NCHCIDADE"}, {"NCHBAIRRO_DEST", "NCHBAIRRO"}});
}

struct LinhaNota
{
    qint64 item = 0;
    QVariantMap produto;
    Dinheiro unitario;
    double quantidade = 0;
    Dinheiro subtotal;
    Dinheiro desconto;
};

// A checked row of the dialog: an item of this order not yet invoiced,
// with a quantity above zero and a discount within its subtotal.
LinhaNota linhaDaNota(const ContasServidor::Linhas &linhas, int i, qint64 pedido)
{
    LinhaNota l;
    l.item = linhas.inteiro(i, "CHAVE");
    l.produto = primeiraLinha(
        QStringLiteral("SELECT L.NCHPRODUTO, P.TCODIGO_PRODUTO, P.TDESCRICAO, P.TCODIGO_BARRAS, P.NCHNCM, "
                       "P.NCHUNIDADE_MEDIDA, CASE WHEN EXISTS (SELECT 1 FROM TITENS_NOTA_FISCAL NI WHERE NI.CHAVE = "
                       "L.NITEM_NOTA_FISCAL) THEN 1 ELSE 0 END AS FATURADO FROM TITENS_PEDIDO_VENDA L "
                       "JOIN TPRODUTOS P ON P.CHAVE = L.NCHPRODUTO WHERE L.CHAVE = :ITEM AND L.NCHPEDIDO_VENDA = :PEDIDO"),
        {{QStringLiteral("ITEM"), l.item}, {QStringLiteral("PEDIDO"), pedido}});
    if (l.produto.isEmpty())
        throw ErroRequisicao(404, QStringLiteral("O item %1 não é do pedido de venda %2.").arg(l.item).arg(pedido));
    if (l.produto.value(QStringLiteral("FATURADO")).toInt() != 0)
        throw ErroRequisicao(409, QStringLiteral("O item %1 do pedido já está em uma nota fiscal.").arg(l.item));
    l.unitario = linhas.dinheiro(i, "NVALOR_UNITARIO");
    l.quantidade = linhas.valor(i, "NQUANTIDADE").toDouble();
    l.desconto = linhas.dinheiro(i, "DESCONTO_TOTAL");
    l.subtotal = l.unitario.multiplicado(Dinheiro::deDouble(l.quantidade), Arredondamento::MeioAfastandoDoZero)
                     .arredondado(2, Arredondamento::MeioAfastandoDoZero);
    if (l.quantidade <= 0 || l.unitario < Dinheiro() || l.desconto < Dinheiro() || l.desconto > l.subtotal)
        throw ErroRequisicao(400, QStringLiteral("O item %1 vai para a nota fiscal com quantidade maior que zero, "
                                                 "valor unitário não negativo e desconto até o seu subtotal.")
                                      .arg(l.item));
    return l;
}

// The CFOP, CST, CSOSN and origin of the product's first fiscal operation.
QVariantMap tributacao(qint64 produto)
{
    return primeiraLinha(QStringLiteral("SELECT O.NCHCFOP_SAIDA, O.NCST_ICMS_SAIDA, O.NCSOSN_SAIDA, O.NORIGEM_MERCADORIA "
                                        "FROM TVINCULO_PRODUTOS_OPERACOES_FISCAIS V JOIN TOPERACOES_FISCAIS O "
                                        "ON O.CHAVE = V.NCHOPERACAO_FISCAL WHERE V.NCHPRODUTO = :PRODUTO ORDER BY V.CHAVE"),
                         {{QStringLiteral("PRODUTO"), produto}});
}

// GerarNotaFiscalPedidoVenda(order, checked rows as a JSON dataset, false,
// false): the new invoice's key; 0 and nothing written for no rows. The two
// flags are accepted and mean nothing here.
QByteArray gerarNotaFiscalPedidoVenda(const Chamada &c)
{
    const qint64 pedido = c.chave(0);
    const ContasServidor::Linhas linhas(c.json(1), QStringLiteral("Os itens da nota fiscal"));
    if (linhas.quantidade() == 0)
        return MetodosServidor::resposta(0);
    BancoDados::Transacao transacao;
    const std::optional<bool> finalizado = PedidoVenda::finalizado(pedido);
    if (!finalizado)
        throw ErroRequisicao(404, QStringLiteral("O pedido de venda %1 não existe.").arg(pedido));
    if (!*finalizado)
        throw ErroRequisicao(409, QStringLiteral("Só a venda finalizada gera nota fiscal."));
    const QVariantMap dadosPedido = primeiraLinha(
        QStringLiteral("SELECT COALESCE(NCHEMPRESA, 0) AS NCHEMPRESA, NCHCLIENTE, TDESCRICAO, TCPF_CNPJ "
                       "FROM TPEDIDOS_VENDA WHERE CHAVE = :PEDIDO"),
        {{QStringLiteral("PEDIDO"), pedido}});
    QList<LinhaNota> itens;
    Dinheiro produtos;
    Dinheiro descontos;
    QSet<qint64> vistos;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        itens.append(linhaDaNota(linhas, i, pedido));
        // The same item twice in one request would be invoiced twice.
        if (vistos.contains(itens.last().item))
            throw ErroRequisicao(409, QStringLiteral("O item %1 do pedido já está em uma nota fiscal.").arg(itens.last().item));
        vistos.insert(itens.last().item);
        produtos += itens.last().subtotal;
        descontos += itens.last().desconto;
    }
    QVariantMap nota = emitente(dadosPedido.value(QStringLiteral("NCHEMPRESA")).toLongLong());
    destinatario(nota, dadosPedido);
    nota.insert(QStringLiteral("NTIPO_NOTA_FISCAL"), 1);
    nota.insert(QStringLiteral("NMODELO"), 55);
    nota.insert(QStringLiteral("NSERIE"), 1);
    // The key before the numbering's lock, in the order a save of an
    // invoice typed in the form takes them: the other order deadlocks.
    const Tabela &notas = tabelaExigida("TNOTAS_FISCAIS");
    nota.insert(QStringLiteral("CHAVE"), Chaves::proxima(notas));
    NumeracaoNotas::travar();
    nota.insert(QStringLiteral("NNUMERO"), NumeracaoNotas::proximo(nota.value(QStringLiteral("NCHEMPRESA")), 55, 1));
    nota.insert(QStringLiteral("TNATUREZA_OPERACAO"), QStringLiteral("Venda de mercadoria"));
    nota.insert(QStringLiteral("NTIPO_EMISSAO"), 1);
    nota.insert(QStringLiteral("NFINALIDADE"), 1);
    nota.insert(QStringLiteral("NVALOR_TOTAL_PRODUTOS"), produtos.paraDouble());
    nota.insert(QStringLiteral("NVALOR_DESCONTO"), descontos.paraDouble());
    nota.insert(QStringLiteral("NVALOR_TOTAL"), (produtos - descontos).paraDouble());
    const qint64 chaveNota = Gravacao::inserirLinha(notas, nota);

    int numero = 0;
    for (const LinhaNota &l : itens) {
        const QVariantMap &p = l.produto;
        QVariantMap linha{{QStringLiteral("NCHNOTA_FISCAL"), chaveNota},
                          {QStringLiteral("NITEM"), ++numero},
                          {QStringLiteral("NQUANTIDADE"), l.quantidade},
                          {QStringLiteral("NVALOR_UNITARIO"), l.unitario.paraDouble()},
                          {QStringLiteral("NVALOR_DESCONTO"), l.desconto.paraDouble()},
                          {QStringLiteral("NVALOR_TOTAL"), (l.subtotal - l.desconto).paraDouble()}};
        copiar(linha, p,
               {{"NCHPRODUTO", "NCHPRODUTO"}, {"TCODIGO_PRODUTO", "TCODIGO_PRODUTO"}, {"TDESCRICAO", "TDESCRICAO"},
                {"TCODIGO_BARRAS", "TCODIGO_BARRAS"}, {"NCHNCM", "NCHNCM"}, {"NCHUNIDADE_MEDIDA", "NCHUNIDADE_MEDIDA"}});
        copiar(linha, tributacao(p.value(QStringLiteral("NCHPRODUTO")).toLongLong()),
               {{"NCHCFOP", "NCHCFOP_SAIDA"}, {"NCST_ICMS", "NCST_ICMS_SAIDA"}, {"NCSOSN", "NCSOSN_SAIDA"},
                {"NORIGEM_MERCADORIA", "NORIGEM_MERCADORIA"}});
        const qint64 chaveLinha = Gravacao::inserirLinha(tabelaExigida("TITENS_NOTA_FISCAL"), linha);
        banco().executar(QStringLiteral("UPDATE TITENS_PEDIDO_VENDA SET NITEM_NOTA_FISCAL = :LINHA WHERE CHAVE = :ITEM"),
                         {{QStringLiteral("LINHA"), chaveLinha}, {QStringLiteral("ITEM"), l.item}});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(chaveNota);
}

AreaCatalogo declararNotaFiscalPedido()
{
    AreaCatalogo a;
    // Offered by the sales order screen, under its key.
    a.metodos = {metodo("TdmServerNotaFiscal", "GerarNotaFiscalPedidoVenda", MetodosServidor::Post,
                        gerarNotaFiscalPedidoVenda,
                        Direito::permissao("TPERMISSOES_VENDAS", "LPEDIDOS_VENDA_ACESSAR"))};
    return a;
}

const AreaCatalogo::Registro registro("notafiscalpedido", declararNotaFiscalPedido);

} // namespace
