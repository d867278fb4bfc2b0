#include "movimentacaoestoque.h"

#include "bancodados.h"
#include "esquema.h"
#include "gravacao.h"

#include <QDateTime>
#include <QSqlQuery>

#include <cmath>

namespace MovimentacaoEstoque {

namespace {

// Sums of decimal quantities in binary floating point drift (0.1 + 0.2);
// balances keep six decimals, more than any unit counts in.
double arredondado(double quantidade)
{
    return std::round(quantidade * 1e6) / 1e6;
}

const Tabela &tabela(const char *nome)
{
    return Esquema::instancia().tabelaExigida(QString::fromLatin1(nome));
}

// A no-op write that takes the product's row lock on PostgreSQL (SQLite
// writes one transaction at a time anyway).
void travarProduto(qint64 produto)
{
    BancoDados::instancia().executar(QStringLiteral("UPDATE TPRODUTOS SET CHAVE = CHAVE WHERE CHAVE = :PRODUTO"),
                                     {{QStringLiteral("PRODUTO"), produto}});
}

struct Saldo
{
    qint64 chave = 0;
    double quantidade = 0;
};

Saldo lerSaldo(qint64 produto, qint64 subestoque)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE, NQUANTIDADE FROM TPRODUTOS_SUBESTOQUES WHERE NCHPRODUTO = :PRODUTO "
                       "AND NCHSUBESTOQUE = :SUBESTOQUE ORDER BY CHAVE"),
        {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("SUBESTOQUE"), subestoque}});
    Saldo s;
    if (q.next()) {
        s.chave = q.value(0).toLongLong();
        s.quantidade = q.value(1).isNull() ? 0 : q.value(1).toDouble();
    }
    return s;
}

double gravar(const Sessao &sessao, qint64 produto, qint64 subestoque, double novoSaldo, TOrigemDocumento origem,
              qint64 documento, const Saldo &anterior)
{
    novoSaldo = arredondado(novoSaldo);
    const double quantidade = arredondado(novoSaldo - anterior.quantidade);
    if (quantidade == 0 && anterior.chave != 0)
        return novoSaldo;
    BancoDados &banco = BancoDados::instancia();
    if (anterior.chave == 0) {
        Gravacao::inserirLinha(tabela("TPRODUTOS_SUBESTOQUES"), {{QStringLiteral("NCHPRODUTO"), produto},
                                                                 {QStringLiteral("NCHSUBESTOQUE"), subestoque},
                                                                 {QStringLiteral("NQUANTIDADE"), novoSaldo}});
    } else {
        banco.executar(QStringLiteral("UPDATE TPRODUTOS_SUBESTOQUES SET NQUANTIDADE = :QUANTIDADE WHERE CHAVE = :CHAVE"),
                       {{QStringLiteral("QUANTIDADE"), novoSaldo}, {QStringLiteral("CHAVE"), anterior.chave}});
    }
    if (quantidade == 0)
        return novoSaldo;
    Gravacao::inserirLinha(tabela("TMOVIMENTACOES_ESTOQUE"),
                           {{QStringLiteral("NCHPRODUTO"), produto},
                            {QStringLiteral("NCHSUBESTOQUE"), subestoque},
                            {QStringLiteral("DDHMOVIMENTACAO"), QDateTime::currentDateTime()},
                            {QStringLiteral("NQUANTIDADE"), quantidade},
                            {QStringLiteral("NSALDO_ANTERIOR"), anterior.quantidade},
                            {QStringLiteral("NSALDO"), novoSaldo},
                            {QStringLiteral("NORIGEM_DOCUMENTO"), int(origem)},
                            {QStringLiteral("NDOCUMENTO"), documento},
                            {QStringLiteral("NCHUSUARIO"), sessao.usuario > 0 ? QVariant(sessao.usuario) : QVariant()}});
    return novoSaldo;
}

} // namespace

double saldo(qint64 produto, qint64 subestoque)
{
    return lerSaldo(produto, subestoque).quantidade;
}

double movimentar(const Sessao &sessao, qint64 produto, qint64 subestoque, double quantidade,
                  TOrigemDocumento origem, qint64 documento)
{
    travarProduto(produto);
    const Saldo anterior = lerSaldo(produto, subestoque);
    return gravar(sessao, produto, subestoque, anterior.quantidade + quantidade, origem, documento, anterior);
}

double definirSaldo(const Sessao &sessao, qint64 produto, qint64 subestoque, double novoSaldo,
                    TOrigemDocumento origem, qint64 documento)
{
    travarProduto(produto);
    const Saldo anterior = lerSaldo(produto, subestoque);
    gravar(sessao, produto, subestoque, novoSaldo, origem, documento, anterior);
    return anterior.quantidade;
}

} // namespace MovimentacaoEstoque
