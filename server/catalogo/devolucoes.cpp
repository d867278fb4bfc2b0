#include "areacatalogo.h"
#include "bancodados.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "movimentacaoestoque.h"
#include "pedidovenda.h"
#include "sqlrelatorios.h"

#include "unttipos.h"

#include <QSqlQuery>

// Sales returns and the credit they give. A return lists the goods a
// customer brought back at the price they were sold for; finalizing it
// (TdmServerDevolucoes/FinalizarDevolucao) puts the goods back into stock
// and makes its total a credit of the customer in one transaction. A
// credit row deducts part of a return's balance from a document (a sales
// order): the rows of one document never add up to more than the document
// was worth before any credit, and the rows of one return never to more
// than its total. Amounts in whole cents.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

const char *const vendas = "TPERMISSOES_VENDAS";

Direito devolucoes()
{
    return Direito::permissao(vendas, "LDEVOLUCOES_ACESSAR");
}

// The credit dialog opens from the sales order screen.
Direito pedidos()
{
    return Direito::permissao(vendas, "LPEDIDOS_VENDA_ACESSAR");
}

BancoDados &banco()
{
    return BancoDados::instancia();
}

Dinheiro lerDinheiro(const QVariant &valor)
{
    return DinheiroBanco::doBanco(valor, banco().ehSqlite()).value_or(Dinheiro());
}

QVariant gravavel(const Dinheiro &valor)
{
    return banco().ehSqlite() ? QVariant(qlonglong(valor.unidades())) : QVariant(valor.texto());
}

Dinheiro emCentavos(const Dinheiro &valor)
{
    return valor.arredondado(2, Arredondamento::MeioAfastandoDoZero);
}

Dinheiro dinheiroDe(const QString &sql, const QVariantMap &parametros)
{
    QSqlQuery q = banco().executar(sql, parametros);
    return q.next() ? lerDinheiro(q.value(0)) : Dinheiro();
}

const Tabela &tabelaExigida(const char *nome)
{
    return Esquema::instancia().tabelaExigida(QString::fromLatin1(nome));
}

// The return's finalized flag; nothing when there is no such return.
std::optional<bool> finalizada(qint64 devolucao)
{
    QSqlQuery q = banco().executar(
        QStringLiteral("SELECT COALESCE(LDEVOLUCAO_FINALIZADA, 0) FROM TDEVOLUCOES WHERE CHAVE = :DEVOLUCAO"),
        {{QStringLiteral("DEVOLUCAO"), devolucao}});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt() != 0;
}

qint64 devolucaoDoItem(qint64 item)
{
    QSqlQuery q = banco().executar(QStringLiteral("SELECT NCHDEVOLUCAO FROM TITENS_DEVOLUCAO WHERE CHAVE = :ITEM"),
                                   {{QStringLiteral("ITEM"), item}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

void exigirAberta(qint64 devolucao)
{
    if (finalizada(devolucao).value_or(false))
        throw ErroRequisicao(409, QStringLiteral("Uma devolução finalizada não pode ser alterada."));
}

// What a return gives: the sum of its rows.
Dinheiro totalDosItens(qint64 devolucao)
{
    return dinheiroDe(QStringLiteral("SELECT COALESCE(SUM(NVALOR_TOTAL), 0) FROM TITENS_DEVOLUCAO "
                                     "WHERE NCHDEVOLUCAO = :DEVOLUCAO"),
                      {{QStringLiteral("DEVOLUCAO"), devolucao}});
}

// Each row's total (price times quantity, to the cent) and the return's.
void recalcular(qint64 devolucao)
{
    QSqlQuery q = banco().executar(QStringLiteral("SELECT CHAVE, NVALOR_UNITARIO_VENDA, NQUANTIDADE FROM "
                                                  "TITENS_DEVOLUCAO WHERE NCHDEVOLUCAO = :DEVOLUCAO ORDER BY CHAVE"),
                                   {{QStringLiteral("DEVOLUCAO"), devolucao}});
    QList<std::pair<qint64, Dinheiro>> linhas;
    while (q.next()) {
        const Dinheiro total = emCentavos(
            lerDinheiro(q.value(1)).multiplicado(Dinheiro::deDouble(q.value(2).toDouble()), Arredondamento::MeioAfastandoDoZero));
        linhas.append({q.value(0).toLongLong(), total});
    }
    for (const auto &[chave, total] : linhas)
        banco().executar(QStringLiteral("UPDATE TITENS_DEVOLUCAO SET NVALOR_TOTAL = :TOTAL WHERE CHAVE = :CHAVE"),
                         {{QStringLiteral("TOTAL"), gravavel(total)}, {QStringLiteral("CHAVE"), chave}});
    banco().executar(QStringLiteral("UPDATE TDEVOLUCOES SET NVALOR_TOTAL = :TOTAL WHERE CHAVE = :DEVOLUCAO"),
                     {{QStringLiteral("TOTAL"), gravavel(totalDosItens(devolucao))},
                      {QStringLiteral("DEVOLUCAO"), devolucao}});
}

// What a return still has to give: its total less the credits used, leaving
// out the credit row `semLinha`; nothing before it is finalized.
Dinheiro saldo(qint64 devolucao, qint64 semLinha)
{
    if (!finalizada(devolucao).value_or(false))
        return Dinheiro();
    return totalDosItens(devolucao)
           - dinheiroDe(QStringLiteral("SELECT COALESCE(SUM(NVALOR_ABATIDO), 0) FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO "
                                       "WHERE NCHDEVOLUCAO = :DEVOLUCAO AND CHAVE <> :LINHA"),
                        {{QStringLiteral("DEVOLUCAO"), devolucao}, {QStringLiteral("LINHA"), semLinha}});
}

// ---- returns and their rows ----------------------------------------------

Tabela tabelaDevolucoes()
{
    Tabela t = tabela("TDEVOLUCOES",
                      {referencia("NCHCLIENTE", "TENTIDADES"), texto("TDESCRICAO", 100),
                       dataHora("DDATAHORA_DEVOLUCAO"), logico("LDEVOLUCAO_FINALIZADA"), dinheiro("NVALOR_TOTAL")},
                      DireitosTabela::unico(vendas, "LDEVOLUCOES_ACESSAR"));
    t.conferirRegistro = [](Operacao operacao, qint64 chave) {
        if (finalizada(chave).value_or(false))
            throw ErroRequisicao(409, operacao == Operacao::Excluir
                                          ? QStringLiteral("Uma devolução finalizada não pode ser excluída.")
                                          : QStringLiteral("Uma devolução finalizada não pode ser alterada."));
    };
    t.conferirValores = [](const QVariantMap &valores) {
        const QVariant f = valores.value(QStringLiteral("LDEVOLUCAO_FINALIZADA"));
        if (!f.isNull() && f.toInt() != 0)
            throw ErroRequisicao(409, QStringLiteral("A devolução só é finalizada pela finalização da devolução."));
    };
    return t;
}

// A row written by a client: of an open return, with a price and a
// quantity above zero; the server sets its total.
void conferirItem(qint64 chave, const QVariantMap &valores)
{
    const auto escrito = [&](const char *coluna, const char *sql) -> QVariant {
        const QString nome = QString::fromLatin1(coluna);
        if (valores.contains(nome) || chave == 0)
            return valores.value(nome);
        QSqlQuery q = banco().executar(QString::fromLatin1(sql), {{QStringLiteral("CHAVE"), chave}});
        return q.next() ? q.value(0) : QVariant();
    };
    const QVariant devolucao = escrito("NCHDEVOLUCAO", "SELECT NCHDEVOLUCAO FROM TITENS_DEVOLUCAO WHERE CHAVE = :CHAVE");
    if (devolucao.isNull() || !finalizada(devolucao.toLongLong()))
        throw ErroRequisicao(400, QStringLiteral("Informe a devolução do item."));
    exigirAberta(devolucao.toLongLong());
    const QVariant preco = escrito("NVALOR_UNITARIO_VENDA",
                                   "SELECT NVALOR_UNITARIO_VENDA FROM TITENS_DEVOLUCAO WHERE CHAVE = :CHAVE");
    if (lerDinheiro(preco) <= Dinheiro())
        throw ErroRequisicao(400, QStringLiteral("O valor unitário não pode ser menor ou igual a zero."));
    if (escrito("NQUANTIDADE", "SELECT NQUANTIDADE FROM TITENS_DEVOLUCAO WHERE CHAVE = :CHAVE").toDouble() <= 0)
        throw ErroRequisicao(400, QStringLiteral("A quantidade não pode ser menor ou igual a zero."));
}

Tabela tabelaItens()
{
    Tabela t = tabela("TITENS_DEVOLUCAO",
                      {dependente("NCHDEVOLUCAO", "TDEVOLUCOES"), referencia("NCHPRODUTO", "TPRODUTOS"),
                       texto("TCODIGO_PRODUTO", 30), texto("TDESCRICAO", 120), dinheiro("NVALOR_UNITARIO_VENDA"),
                       real("NQUANTIDADE"), referencia("NCHUNIDADE_MEDIDA", "TUNIDADES_MEDIDA"),
                       texto("TUNIDADE_MEDIDA", 6), dinheiro("NVALOR_TOTAL"), referencia("NCHSUBESTOQUE", "TSUBESTOQUES")},
                      DireitosTabela::unico(vendas, "LDEVOLUCOES_ACESSAR"));
    t.conferirRegistro = [](Operacao, qint64 chave) { exigirAberta(devolucaoDoItem(chave)); };
    t.conferirGravacao = conferirItem;
    t.derivar = [](qint64 chave) { recalcular(devolucaoDoItem(chave)); };
    return t;
}

// TdmServerDevolucoes/RecalcularTotaisDevolucao(return): false when there
// is no such return.
QByteArray recalcularTotais(const Chamada &c)
{
    const qint64 devolucao = c.chave(0);
    BancoDados::Transacao transacao;
    const std::optional<bool> f = finalizada(devolucao);
    if (!f)
        return MetodosServidor::resposta(false);
    if (!*f)
        recalcular(devolucao);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The sub-stock a row's goods go back to: its own, else the default one of
// the stock settings.
qint64 subestoquePadrao()
{
    QSqlQuery q = banco().executar(QStringLiteral("SELECT NCHSUBESTOQUE_PADRAO FROM TCONFIGURACOES_ESTOQUES "
                                                  "WHERE NCHSUBESTOQUE_PADRAO IS NOT NULL ORDER BY CHAVE"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// TdmServerDevolucoes/FinalizarDevolucao(return): an open return with rows,
// each of a product, puts its goods back into their sub-stocks, keeps its
// total as the customer's credit and is finalized, all or nothing; false and
// nothing changed otherwise.
QByteArray finalizarDevolucao(const Chamada &c)
{
    const qint64 devolucao = c.chave(0);
    BancoDados::Transacao transacao;
    const std::optional<bool> f = finalizada(devolucao);
    if (!f || *f)
        return MetodosServidor::resposta(false);
    QSqlQuery q = banco().executar(QStringLiteral("SELECT NCHPRODUTO, NCHSUBESTOQUE, NQUANTIDADE FROM TITENS_DEVOLUCAO "
                                                  "WHERE NCHDEVOLUCAO = :DEVOLUCAO ORDER BY CHAVE"),
                                   {{QStringLiteral("DEVOLUCAO"), devolucao}});
    struct Entrada
    {
        qint64 produto;
        qint64 subestoque;
        double quantidade;
    };
    QList<Entrada> entradas;
    const qint64 padrao = subestoquePadrao();
    while (q.next()) {
        const qint64 subestoque = q.value(1).isNull() ? padrao : q.value(1).toLongLong();
        entradas.append({q.value(0).toLongLong(), subestoque, q.value(2).toDouble()});
    }
    if (entradas.isEmpty())
        return MetodosServidor::resposta(false);
    for (const Entrada &e : entradas) {
        if (e.produto == 0 || e.subestoque == 0 || e.quantidade <= 0)
            return MetodosServidor::resposta(false);
    }
    recalcular(devolucao);
    for (const Entrada &e : entradas)
        MovimentacaoEstoque::movimentar(c.sessao(), e.produto, e.subestoque, e.quantidade, tdDevolucaoVenda, devolucao);
    banco().executar(QStringLiteral("UPDATE TDEVOLUCOES SET LDEVOLUCAO_FINALIZADA = 1 WHERE CHAVE = :DEVOLUCAO"),
                     {{QStringLiteral("DEVOLUCAO"), devolucao}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// TdmServerDevolucoes/ExcluirItemDevolucao(row): false when there is no
// such row or its return is finalized.
QByteArray excluirItem(const Chamada &c)
{
    const qint64 item = c.chave(0);
    BancoDados::Transacao transacao;
    const qint64 devolucao = devolucaoDoItem(item);
    if (devolucao == 0 || finalizada(devolucao).value_or(true))
        return MetodosServidor::resposta(false);
    Gravacao::excluirNaTransacao(c.sessao(), tabelaExigida("TITENS_DEVOLUCAO"), item);
    recalcular(devolucao);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// ---- credits -------------------------------------------------------------

struct Abatimento
{
    qint64 devolucao = 0;
    Dinheiro valor;
    qint64 origem = 0;
    qint64 documento = 0;
};

// The row as it will be stored: the stored one with the values written.
Abatimento abatimentoGravado(qint64 chave, const QVariantMap &valores)
{
    Abatimento a;
    if (chave > 0) {
        QSqlQuery q = banco().executar(QStringLiteral("SELECT NCHDEVOLUCAO, NVALOR_ABATIDO, NTIPODOCORIGEM, NDOCORIGEM "
                                                      "FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO WHERE CHAVE = :CHAVE"),
                                       {{QStringLiteral("CHAVE"), chave}});
        if (q.next())
            a = {q.value(0).toLongLong(), lerDinheiro(q.value(1)), q.value(2).toLongLong(), q.value(3).toLongLong()};
    }
    const auto ler = [&](const char *coluna, auto aplicar) {
        const QString nome = QString::fromLatin1(coluna);
        if (valores.contains(nome))
            aplicar(valores.value(nome));
    };
    ler("NCHDEVOLUCAO", [&](const QVariant &v) { a.devolucao = v.toLongLong(); });
    ler("NVALOR_ABATIDO", [&](const QVariant &v) { a.valor = lerDinheiro(v); });
    ler("NTIPODOCORIGEM", [&](const QVariant &v) { a.origem = v.toLongLong(); });
    ler("NDOCORIGEM", [&](const QVariant &v) { a.documento = v.toLongLong(); });
    return a;
}

// What a sales order is worth before any return credit.
Dinheiro pedidoAntesDosAbatimentos(qint64 pedido)
{
    return dinheiroDe(QStringLiteral("SELECT NVALOR_VENDA - NVALOR_DESCONTO_PRODUTOS - NVALOR_DESCONTO_SERVICOS - "
                                     "NVALOR_DESCONTO FROM TPEDIDOS_VENDA WHERE CHAVE = :PEDIDO"),
                      {{QStringLiteral("PEDIDO"), pedido}});
}

// "%f" of the message: two decimals, the decimal comma, no grouping.
QString limiteTexto(const Dinheiro &limite)
{
    return emCentavos(limite).formatadoSemSimbolo().remove(u'.');
}

// A credit row needs a finalized return with the balance for it and, on a
// sales order, an open order that it and the order's other rows do not
// exceed. Each row alone against what is left would let several rows
// together pass the order, and refuse raising a row already there.
void conferirAbatimento(qint64 chave, const QVariantMap &valores)
{
    const Abatimento a = abatimentoGravado(chave, valores);
    if (a.valor < Dinheiro())
        throw ErroRequisicao(400, QStringLiteral("O valor a ser abatido não pode ser negativo."));
    if (a.origem == tdPedidoVenda) {
        const std::optional<bool> f = PedidoVenda::finalizado(a.documento);
        if (!f)
            throw ErroRequisicao(404, QStringLiteral("O pedido de venda %1 não existe.").arg(a.documento));
        if (*f)
            throw ErroRequisicao(409, QStringLiteral("Um pedido de venda finalizado não pode ser alterado."));
        const Dinheiro outros = dinheiroDe(
            QStringLiteral("SELECT COALESCE(SUM(NVALOR_ABATIDO), 0) FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO "
                           "WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :DOCUMENTO AND CHAVE <> :LINHA"),
            {{QStringLiteral("ORIGEM"), a.origem}, {QStringLiteral("DOCUMENTO"), a.documento},
             {QStringLiteral("LINHA"), chave}});
        const Dinheiro limite = pedidoAntesDosAbatimentos(a.documento) - outros;
        if (a.valor > limite)
            throw ErroRequisicao(409, QStringLiteral("O valor a ser abatido não pode ser maior que R$ %1.")
                                          .arg(limiteTexto(limite)));
    }
    if (a.valor > saldo(a.devolucao, chave))
        throw ErroRequisicao(409, QStringLiteral("O valor a ser abatido não pode ser maior que o valor do saldo."));
}

void conferirExclusaoAbatimento(Operacao, qint64 chave)
{
    const Abatimento a = abatimentoGravado(chave, {});
    if (a.origem == tdPedidoVenda && PedidoVenda::finalizado(a.documento).value_or(false))
        throw ErroRequisicao(409, QStringLiteral("Um pedido de venda finalizado não pode ser alterado."));
}

// The open orders whose credit no longer matches their credit rows take
// the rows' sum and their totals again, in the write's transaction.
void atualizarPedidos()
{
    QSqlQuery q = banco().executar(
        QStringLiteral("SELECT P.CHAVE, COALESCE((SELECT SUM(A.NVALOR_ABATIDO) FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO A "
                       "WHERE A.NTIPODOCORIGEM = :ORIGEM AND A.NDOCORIGEM = P.CHAVE), 0) FROM TPEDIDOS_VENDA P "
                       "WHERE COALESCE(P.LVENDA_FINALIZADA, 0) = 0 AND COALESCE(P.NVALOR_DEVOLUCAO_ABATIDO, 0) <> "
                       "COALESCE((SELECT SUM(A.NVALOR_ABATIDO) FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO A "
                       "WHERE A.NTIPODOCORIGEM = :ORIGEM2 AND A.NDOCORIGEM = P.CHAVE), 0) ORDER BY P.CHAVE"),
        {{QStringLiteral("ORIGEM"), int(tdPedidoVenda)}, {QStringLiteral("ORIGEM2"), int(tdPedidoVenda)}});
    QList<std::pair<qint64, Dinheiro>> pedidos;
    while (q.next())
        pedidos.append({q.value(0).toLongLong(), lerDinheiro(q.value(1))});
    for (const auto &[pedido, abatido] : pedidos) {
        banco().executar(QStringLiteral("UPDATE TPEDIDOS_VENDA SET NVALOR_DEVOLUCAO_ABATIDO = :ABATIDO WHERE CHAVE = :PEDIDO"),
                         {{QStringLiteral("ABATIDO"), gravavel(abatido)}, {QStringLiteral("PEDIDO"), pedido}});
        PedidoVenda::recalcular(pedido);
    }
}

Tabela tabelaAbatimentos()
{
    const Direito escrever = pedidos();
    Tabela t = tabela("TABATIMENTO_DEVOLUCAO_DOCUMENTO",
                      {referencia("NCHDEVOLUCAO", "TDEVOLUCOES"), dinheiro("NVALOR_ABATIDO"), inteiro("NTIPODOCORIGEM"),
                       inteiro("NDOCORIGEM")},
                      {escrever | devolucoes(), escrever, escrever, escrever});
    t.conferirGravacao = conferirAbatimento;
    t.conferirRegistro = conferirExclusaoAbatimento;
    t.aposGravar = atualizarPedidos;
    // The document first: the credits of a document are read by it alone.
    t.indices = {QStringLiteral("NDOCORIGEM, NTIPODOCORIGEM")};
    return t;
}

// The balance of a return, as the credit dialog shows it.
QString sqlSaldo()
{
    return QStringLiteral(
        "SELECT CASE WHEN COALESCE(D.LDEVOLUCAO_FINALIZADA, 0) = 0 THEN 0 ELSE "
        "COALESCE((SELECT SUM(I.NVALOR_TOTAL) FROM TITENS_DEVOLUCAO I WHERE I.NCHDEVOLUCAO = D.CHAVE), 0) - "
        "COALESCE((SELECT SUM(A.NVALOR_ABATIDO) FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO A WHERE A.NCHDEVOLUCAO = D.CHAVE), 0) "
        "END AS SALDO FROM TDEVOLUCOES D WHERE D.CHAVE = :DEVOLUCAO");
}

AreaCatalogo declararDevolucoes()
{
    AreaCatalogo a;
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.tabelas = {tabelaDevolucoes(), tabelaItens(), tabelaAbatimentos()};
    a.classes = {{QStringLiteral("TBD_Devolucoes"), QStringLiteral("TDEVOLUCOES")},
                 {QStringLiteral("TBD_ItensDevolucao"), QStringLiteral("TITENS_DEVOLUCAO")},
                 {QStringLiteral("TBD_AbatimentoDevolucaoDocumento"), QStringLiteral("TABATIMENTO_DEVOLUCAO_DOCUMENTO")}};
    a.consultas = {
        cadastro("TBD_Devolucoes", "TDEVOLUCOES"),
        // Every return, or the open ones when NAO_FINALIZADOS asks; the newest first.
        consulta("TBD_Devolucoes.SQLPesquisa", "TDEVOLUCOES",
                 QStringLiteral("SELECT CHAVE, NCHCLIENTE, TDESCRICAO, DDATAHORA_DEVOLUCAO FROM TDEVOLUCOES "
                                "WHERE (COALESCE(:NAO_FINALIZADOS, 0) = 0 OR COALESCE(LDEVOLUCAO_FINALIZADA, 0) = 0) "
                                "AND {PESQUISA} ORDER BY CHAVE DESC"),
                 ver, QStringLiteral("CHAVE, NCHCLIENTE, TDESCRICAO")),
        comColunas(consulta("TBD_Devolucoes.SQLSaldoDevolucao", "TDEVOLUCOES", sqlSaldo(), ver | pedidos()),
                   {dinheiro("SALDO")}),
        itensPorChaveOuDoRegistro("TBD_ItensDevolucao.SQLCadastro", "TITENS_DEVOLUCAO", "DEVOLUCAO", "NCHDEVOLUCAO"),
        consulta("TBD_ItensDevolucao.SQLListaItensDevolucao", "TITENS_DEVOLUCAO",
                 QStringLiteral("SELECT {COLUNAS} FROM TITENS_DEVOLUCAO WHERE NCHDEVOLUCAO = :DEVOLUCAO ORDER BY CHAVE"),
                 ver),
        comColunas(consulta("TBD_ItensDevolucao.SQLValoresTotaisItens", "TITENS_DEVOLUCAO",
                            QStringLiteral("SELECT COALESCE(SUM(NVALOR_TOTAL), 0) AS NVALOR_TOTAL FROM TITENS_DEVOLUCAO "
                                           "WHERE NCHDEVOLUCAO = :DEVOLUCAO"),
                            ver),
                   {dinheiro("NVALOR_TOTAL")}),
        consulta("TBD_ItensDevolucao.SQLPesquisa", "TITENS_DEVOLUCAO",
                 QStringLiteral("SELECT CHAVE, NCHPRODUTO, TCODIGO_PRODUTO, TDESCRICAO, NQUANTIDADE, TUNIDADE_MEDIDA, "
                                "NVALOR_TOTAL FROM TITENS_DEVOLUCAO WHERE NCHDEVOLUCAO = :DEVOLUCAO AND {PESQUISA} "
                                "ORDER BY CHAVE"),
                 ver, QStringLiteral("CHAVE, TCODIGO_PRODUTO, TDESCRICAO")),
        // TIDO_DOC is the name the credit dialog sends for the origin.
        itensPorChaveOuDoRegistro("TBD_AbatimentoDevolucaoDocumento.SQLCadastro", "TABATIMENTO_DEVOLUCAO_DOCUMENTO",
                                  "DOCUMENTO", "NDOCORIGEM", "CHAVE",
                                  QStringLiteral("NTIPODOCORIGEM = COALESCE(:TIDO_DOC, NTIPODOCORIGEM)")),
        comColunas(consulta("TBD_AbatimentoDevolucaoDocumento.SQLValorAbatidoDocumento", "TABATIMENTO_DEVOLUCAO_DOCUMENTO",
                            QStringLiteral("SELECT COALESCE(SUM(NVALOR_ABATIDO), 0) AS NVALOR_ABATIDO "
                                           "FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO WHERE NTIPODOCORIGEM = :TIPO_DOC "
                                           "AND NDOCORIGEM = :DOCUMENTO"),
                            ver),
                   {dinheiro("NVALOR_ABATIDO")}),
        consulta("TBD_AbatimentoDevolucaoDocumento.SQLPesquisa", "TABATIMENTO_DEVOLUCAO_DOCUMENTO",
                 QStringLiteral("SELECT CHAVE, NCHDEVOLUCAO, NVALOR_ABATIDO FROM TABATIMENTO_DEVOLUCAO_DOCUMENTO "
                                "WHERE NTIPODOCORIGEM = :TIPO_DOC AND NDOCORIGEM = :DOCUMENTO AND {PESQUISA} ORDER BY CHAVE"),
                 ver, QStringLiteral("CHAVE, NCHDEVOLUCAO")),
    };
    const char *const classe = "TdmServerDevolucoes";
    const int verbos = MetodosServidor::Get | MetodosServidor::Post;
    const Direito direito = devolucoes();
    a.metodos = {
        metodo(classe, "RecalcularTotaisDevolucao", verbos, recalcularTotais, direito),
        metodo(classe, "FinalizarDevolucao", verbos, finalizarDevolucao, direito),
        metodo(classe, "ExcluirItemDevolucao", verbos, excluirItem, direito),
    };
    return a;
}

const AreaCatalogo::Registro registro("devolucoes", declararDevolucoes);

} // namespace
