#include "pedidovenda.h"

#include "bancodados.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "unttiposvendas.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace PedidoVenda {

namespace {

constexpr int centavos = 2;
constexpr qint64 unidadesPorCentavo = Dinheiro::Escala / 100;

Dinheiro emCentavos(const Dinheiro &valor)
{
    return valor.arredondado(centavos, Arredondamento::MeioAfastandoDoZero);
}

bool sqlite()
{
    return BancoDados::instancia().ehSqlite();
}

Dinheiro lerDinheiro(const QVariant &valor)
{
    return DinheiroBanco::doBanco(valor, sqlite()).value_or(Dinheiro());
}

QVariant gravavel(const Dinheiro &valor)
{
    return sqlite() ? QVariant(qlonglong(valor.unidades())) : QVariant(valor.texto());
}

struct Linha
{
    qint64 chave = 0;
    Dinheiro subtotal;
    TTipoDesconto tipoDesconto = tdescPercentualSobrePreco;
    double percentual = 0;
    Dinheiro desconto;
};

// The rows of one of the order's row tables with their own discount worked
// out.
QList<Linha> linhas(const QString &tabela, qint64 pedido)
{
    QList<Linha> r;
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE, NQUANTIDADE, NVALOR_UNITARIO, NTIPO_DESCONTO, NPERC_DESCONTO, NVALOR_DESCONTO "
                       "FROM %1 WHERE NCHPEDIDO_VENDA = :PEDIDO ORDER BY CHAVE")
            .arg(tabela),
        {{QStringLiteral("PEDIDO"), pedido}});
    while (q.next()) {
        Linha l;
        l.chave = q.value(0).toLongLong();
        const Dinheiro quantidade = Dinheiro::deDouble(q.value(1).toDouble());
        l.subtotal = emCentavos(lerDinheiro(q.value(2)).multiplicado(quantidade, Arredondamento::Truncar));
        l.tipoDesconto = q.value(3).toInt() == tdescValorManual ? tdescValorManual : tdescPercentualSobrePreco;
        if (l.tipoDesconto == tdescValorManual) {
            l.desconto = lerDinheiro(q.value(5));
            l.percentual = l.subtotal.ehZero() ? 0 : l.desconto.paraDouble() * 100.0 / l.subtotal.paraDouble();
        } else {
            l.percentual = q.value(4).toDouble();
            l.desconto = emCentavos(
                l.subtotal.percentual(Dinheiro::deDouble(l.percentual), Arredondamento::Truncar));
        }
        r.append(l);
    }
    return r;
}

void gravarLinha(const QString &tabela, const Linha &l, const Dinheiro &parte)
{
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE %1 SET NSUBTOTAL = :SUBTOTAL, NPERC_DESCONTO = :PERC, NVALOR_DESCONTO = :DESCONTO, "
                       "NVALOR_DESCONTO_PEDIDO = :PARTE, NVALOR_TOTAL = :TOTAL WHERE CHAVE = :CHAVE")
            .arg(tabela),
        {{QStringLiteral("SUBTOTAL"), gravavel(l.subtotal)},
         {QStringLiteral("PERC"), l.percentual},
         {QStringLiteral("DESCONTO"), gravavel(l.desconto)},
         {QStringLiteral("PARTE"), gravavel(parte)},
         {QStringLiteral("TOTAL"), gravavel(l.subtotal - l.desconto - parte)},
         {QStringLiteral("CHAVE"), l.chave}});
}

Dinheiro soma(const QList<Linha> &ls, Dinheiro Linha::*campo)
{
    Dinheiro s;
    for (const Linha &l : ls)
        s += l.*campo;
    return s;
}

std::optional<Dinheiro> precoNaTabela(qint64 produto, qint64 tabela)
{
    if (tabela <= 0)
        return std::nullopt;
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NVALOR_TOTAL FROM TTABELA_PRECO_PRODUTO WHERE NCHPRODUTO = :PRODUTO "
                       "AND NCHTABELA_PRECO = :TABELA ORDER BY CHAVE"),
        {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("TABELA"), tabela}});
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    // The price tables keep their amounts as reais.
    return emCentavos(Dinheiro::deDouble(q.value(0).toDouble()));
}

qint64 inteiroDe(const QString &sql, const QVariantMap &valores)
{
    QSqlQuery q = BancoDados::instancia().executar(sql, valores);
    return q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

QList<Dinheiro> repartir(const Dinheiro &total, const QList<Dinheiro> &pesos)
{
    QList<Dinheiro> partes(pesos.size());
    qint64 somaPesos = 0;
    qsizetype maior = -1;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        somaPesos += pesos[i].unidades();
        if (maior < 0 || pesos[i] > pesos[maior])
            maior = i;
    }
    if (total.ehZero() || somaPesos == 0)
        return partes;
    Dinheiro repartido;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        const __int128 exato = __int128(total.unidades()) * pesos[i].unidades() / somaPesos;
        const qint64 cortado = qint64(exato) / unidadesPorCentavo * unidadesPorCentavo;
        partes[i] = Dinheiro::deUnidades(cortado);
        repartido += partes[i];
    }
    partes[maior] += total - repartido;
    return partes;
}

void recalcular(qint64 pedido)
{
    const QString itens = QStringLiteral("TITENS_PEDIDO_VENDA");
    const QString servicos = QStringLiteral("TSERVICOS_PEDIDO_VENDA");
    const QList<Linha> produtos = linhas(itens, pedido);
    const QList<Linha> deServicos = linhas(servicos, pedido);
    const QList<Linha> todas = produtos + deServicos;

    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NTIPO_DESCONTO, NPERC_DESCONTO, NVALOR_DESCONTO, NVALOR_DEVOLUCAO_ABATIDO "
                       "FROM TPEDIDOS_VENDA WHERE CHAVE = :PEDIDO"),
        {{QStringLiteral("PEDIDO"), pedido}});
    if (!q.next())
        return;
    const Dinheiro venda = soma(todas, &Linha::subtotal);
    double percentual = q.value(1).toDouble();
    Dinheiro desconto;
    if (q.value(0).toInt() == tdescValorManual) {
        desconto = lerDinheiro(q.value(2));
        percentual = venda.ehZero() ? 0 : desconto.paraDouble() * 100.0 / venda.paraDouble();
    } else {
        desconto = emCentavos(venda.percentual(Dinheiro::deDouble(percentual), Arredondamento::Truncar));
    }
    const Dinheiro devolucao = lerDinheiro(q.value(3));

    QList<Dinheiro> pesos;
    for (const Linha &l : todas)
        pesos.append(l.subtotal);
    const QList<Dinheiro> partes = repartir(desconto, pesos);
    for (qsizetype i = 0; i < todas.size(); ++i)
        gravarLinha(i < produtos.size() ? itens : servicos, todas[i], partes[i]);

    const Dinheiro descontoProdutos = soma(produtos, &Linha::desconto);
    const Dinheiro descontoServicos = soma(deServicos, &Linha::desconto);
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TPEDIDOS_VENDA SET NVALOR_VENDA = :VENDA, NVALOR_DESCONTO_PRODUTOS = :PRODUTOS, "
                       "NVALOR_DESCONTO_SERVICOS = :SERVICOS, NVALOR_DESCONTO = :DESCONTO, NPERC_DESCONTO = :PERC, "
                       "NVALOR_TOTAL = :TOTAL WHERE CHAVE = :PEDIDO"),
        {{QStringLiteral("VENDA"), gravavel(venda)},
         {QStringLiteral("PRODUTOS"), gravavel(descontoProdutos)},
         {QStringLiteral("SERVICOS"), gravavel(descontoServicos)},
         {QStringLiteral("DESCONTO"), gravavel(desconto)},
         {QStringLiteral("PERC"), percentual},
         {QStringLiteral("TOTAL"), gravavel(venda - descontoProdutos - descontoServicos - desconto - devolucao)},
         {QStringLiteral("PEDIDO"), pedido}});
}

std::optional<Dinheiro> precoProduto(qint64 pedido, qint64 produto, qint64 tabela)
{
    if (auto p = precoNaTabela(produto, tabela))
        return p;
    if (auto p = precoNaTabela(produto, inteiroDe(QStringLiteral("SELECT NCHTABELA_PRECO_LOJA FROM TPRODUTOS "
                                                                "WHERE CHAVE = :PRODUTO"),
                                                 {{QStringLiteral("PRODUTO"), produto}})))
        return p;
    const qint64 empresa = inteiroDe(QStringLiteral("SELECT NCHEMPRESA FROM TPEDIDOS_VENDA WHERE CHAVE = :PEDIDO"),
                                     {{QStringLiteral("PEDIDO"), pedido}});
    const qint64 padrao =
        empresa > 0 ? inteiroDe(QStringLiteral("SELECT NCHTABELA_PRECO_PADRAO FROM TCONFIGURACOES_VENDAS "
                                               "WHERE NCHEMPRESA = :EMPRESA ORDER BY CHAVE"),
                                {{QStringLiteral("EMPRESA"), empresa}})
                    : inteiroDe(QStringLiteral("SELECT NCHTABELA_PRECO_PADRAO FROM TCONFIGURACOES_VENDAS "
                                               "WHERE NCHTABELA_PRECO_PADRAO IS NOT NULL ORDER BY CHAVE"),
                                {});
    return precoNaTabela(produto, padrao);
}

std::optional<bool> finalizado(qint64 pedido)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(LVENDA_FINALIZADA, 0) FROM TPEDIDOS_VENDA WHERE CHAVE = :PEDIDO"),
        {{QStringLiteral("PEDIDO"), pedido}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt() != 0;
}

void conferirRegistro(bool exclusao, qint64 pedido)
{
    if (finalizado(pedido).value_or(false))
        throw ErroRequisicao(409, exclusao ? QStringLiteral("Um pedido de venda finalizado não pode ser excluído.")
                                           : QStringLiteral("Um pedido de venda finalizado não pode ser alterado."));
}

void conferirGravacao(const QVariantMap &valores)
{
    const QVariant finalizada = valores.value(QStringLiteral("LVENDA_FINALIZADA"));
    if (!finalizada.isNull() && finalizada.toInt() != 0)
        throw ErroRequisicao(409, QStringLiteral("O pedido de venda só é finalizado pela finalização da venda."));
}

} // namespace PedidoVenda
