/*
 * Declares the tables, queries and server methods of stock inventories, and carries out the
 * counting and the finish. Both methods open a transaction and pass first through
 * estoqueDoInventarioAberto, so a count and a finish of the same inventory run one after the
 * other. Counting only accumulates quantities in TPRODUTOS_INVENTARIO; stock balances change at
 * the finish, through MovimentacaoEstoque. The table declaration of TINVENTARIOS carries two
 * checks, conferirValores and conferirAberto, which keep the end columns and finished inventories
 * out of reach of ordinary record writes.
 */
#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "movimentacaoestoque.h"

#include <QDateTime>

#include <cmath>

// Stock inventories: an inventory counts the products of one stock, row by
// row (a product in a sub-stock of that stock), and its finish sets each
// counted balance to its count, with the movements, the end user and time,
// in one transaction. A finished inventory is closed: it is neither changed
// nor counted again. The server alone writes the counted rows and the end
// of an inventory.

using namespace Declarar;

namespace {

// Either of these columns being filled marks an inventory as finished.
const char *const colunasTermino[] = {"NCHUSUARIO_TERMINO_INVENTARIO", "DDHTERMINO_INVENTARIO"};

// The inventory's stock, locked until the transaction ends; refuses an
// inventory that does not exist or was finished.
qint64 estoqueDoInventarioAberto(qint64 inventario)
{
    BancoDados &banco = BancoDados::instancia();
    // Writing the key onto itself changes no data but takes the write lock, so a concurrent count
    // or finish waits here and then reads the end columns as the other transaction left them.
    // Without it two finishes could both see an open inventory. The caller must already hold a
    // transaction, or the lock would end with this statement. An unknown key updates nothing and
    // is reported by the select below.
    banco.executar(QStringLiteral("UPDATE TINVENTARIOS SET CHAVE = CHAVE WHERE CHAVE = :INVENTARIO"),
                   {{QStringLiteral("INVENTARIO"), inventario}});
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT COALESCE(NCHESTOQUE, 0), NCHUSUARIO_TERMINO_INVENTARIO, DDHTERMINO_INVENTARIO "
                       "FROM TINVENTARIOS WHERE CHAVE = :INVENTARIO"),
        {{QStringLiteral("INVENTARIO"), inventario}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O inventário %1 não existe.").arg(inventario));
    // One filled column is enough to refuse: a finish by a session without a user leaves the user
    // null, and the time alone then closes the inventory.
    if (!q.value(1).isNull() || !q.value(2).isNull())
        throw ErroRequisicao(409, QStringLiteral("O inventário %1 já foi finalizado.").arg(inventario));
    return q.value(0).toLongLong();
}

// A decimal number as the client writes it in a path, with ".".
double quantidadeDe(const Chamada &c, int i)
{
    bool ok = false;
    const double quantidade = c.texto(i).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(quantidade))
        throw ErroRequisicao(400, QStringLiteral("A quantidade \"%1\" não é um número.").arg(c.texto(i).left(40)));
    return quantidade;
}

// TdmServerInventario/ContarProdutoInventario(inventory, product,
// sub-stock, quantity): adds the quantity (negative takes back) to the
// product's count in that sub-stock of the inventory's stock and answers the
// key of the counted row; 0, and nothing counted, for a product that does
// not exist or a quantity of 0.
QByteArray contarProdutoInventario(const Chamada &c)
{
    const qint64 inventario = c.chave(0);
    const qint64 produto = c.chave(1);
    const qint64 subestoque = c.chave(2);
    // The quantity is parsed before the transaction opens, so a malformed number is refused
    // without touching the database.
    const double quantidade = quantidadeDe(c, 3);
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    const qint64 estoque = estoqueDoInventarioAberto(inventario);
    const bool produtoExiste = banco.executar(QStringLiteral("SELECT 1 FROM TPRODUTOS WHERE CHAVE = :PRODUTO"),
                                              {{QStringLiteral("PRODUTO"), produto}})
                                   .next();
    // This comes after the check for an open inventory, so a finished one is refused with 409 even
    // for a quantity of 0 or an unknown product. The transaction is left unconfirmed, as there is
    // nothing to keep.
    if (!produtoExiste || quantidade == 0)
        return MetodosServidor::resposta(0);
    QSqlQuery s = banco.executar(QStringLiteral("SELECT COALESCE(NCHESTOQUE, 0) FROM TSUBESTOQUES WHERE CHAVE = :SUBESTOQUE"),
                                 {{QStringLiteral("SUBESTOQUE"), subestoque}});
    if (!s.next())
        throw ErroRequisicao(404, QStringLiteral("O subestoque %1 não existe.").arg(subestoque));
    // Without this check the finish would set balances in a stock the inventory does not cover,
    // because it takes the sub-stocks from the counted rows as they are.
    if (s.value(0).toLongLong() != estoque)
        throw ErroRequisicao(409, QStringLiteral("O subestoque %1 não pertence ao estoque do inventário %2.")
                                      .arg(subestoque)
                                      .arg(inventario));
    // The balance at the moment of this count, stored as the previous quantity. Each later count
    // of the row refreshes it, and the finish replaces it with the balance it actually overwrote.
    const double saldo = MovimentacaoEstoque::saldo(produto, subestoque);
    QSqlQuery linha = banco.executar(
        QStringLiteral("SELECT CHAVE, NQUANTIDADE_CONTADA FROM TPRODUTOS_INVENTARIO WHERE NCHINVENTARIO = :INVENTARIO "
                       "AND NCHPRODUTO = :PRODUTO AND NCHSUBESTOQUE = :SUBESTOQUE ORDER BY CHAVE"),
        {{QStringLiteral("INVENTARIO"), inventario},
         {QStringLiteral("PRODUTO"), produto},
         {QStringLiteral("SUBESTOQUE"), subestoque}});
    qint64 chave = 0;
    if (linha.next()) {
        chave = linha.value(0).toLongLong();
        // Rounding to six decimals removes the residue of binary sums: 0.1 counted and 0.2 added
        // give 0.3, not 0.30000000000000004. A negative quantity subtracts, so 12 counted and -2
        // sent leave 10. A null count reads as 0.
        const double contada = std::round((linha.value(1).toDouble() + quantidade) * 1e6) / 1e6;
        banco.executar(QStringLiteral("UPDATE TPRODUTOS_INVENTARIO SET NQUANTIDADE_CONTADA = :CONTADA, "
                                      "NQUANTIDADE_ANTERIOR = :ANTERIOR WHERE CHAVE = :CHAVE"),
                       {{QStringLiteral("CONTADA"), contada},
                        {QStringLiteral("ANTERIOR"), saldo},
                        {QStringLiteral("CHAVE"), chave}});
    } else {
        // The first count of the product in this sub-stock creates the row, and the quantity
        // itself is the count.
        chave = Gravacao::inserirLinha(Esquema::instancia().tabelaExigida(u"TPRODUTOS_INVENTARIO"),
                                       {{QStringLiteral("NCHINVENTARIO"), inventario},
                                        {QStringLiteral("NCHPRODUTO"), produto},
                                        {QStringLiteral("NCHSUBESTOQUE"), subestoque},
                                        {QStringLiteral("NQUANTIDADE_ANTERIOR"), saldo},
                                        {QStringLiteral("NQUANTIDADE_CONTADA"), quantidade}});
    }
    // The audit entry holds the quantity of this call, not the resulting count: 12 and then -2 are
    // logged as 12 and -2, while the row ends at 10. A first count is logged as a change too.
    Auditoria::registrar(c.sessao(), {laAlteracao, c.sessao().endereco, QStringLiteral("TPRODUTOS_INVENTARIO"), chave,
                                      Auditoria::descricaoTipo(laAlteracao) + QStringLiteral(" TPRODUTOS_INVENTARIO"),
                                      {},
                                      {{QStringLiteral("NQUANTIDADE_CONTADA"), QString::number(quantidade, 'g', 15)}}});
    // Confirming is the last step, so an exception in any step above leaves the whole count
    // unconfirmed.
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

// TdmServerInventario/FinalizarInventario(inventory): every counted row's
// balance becomes its count (through a movement of the inventory), and the
// inventory takes the end user and time; all of it or none.
QByteArray finalizarInventario(const Chamada &c)
{
    const qint64 inventario = c.chave(0);
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    // Called for its lock and its refusals; the stock it returns is not needed, since counting has
    // already matched each sub-stock against it.
    estoqueDoInventarioAberto(inventario);
    struct Contagem
    {
        qint64 chave;
        qint64 produto;
        qint64 subestoque;
        double contada;
    };
    // The rows are read completely into this list before any balance changes, so the loop below
    // does not update the table while a query on it is still open. The order by product and key
    // makes the movements come out in a fixed order.
    QList<Contagem> contagens;
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT CHAVE, NCHPRODUTO, NCHSUBESTOQUE, COALESCE(NQUANTIDADE_CONTADA, 0) FROM "
                       "TPRODUTOS_INVENTARIO WHERE NCHINVENTARIO = :INVENTARIO ORDER BY NCHPRODUTO, CHAVE"),
        {{QStringLiteral("INVENTARIO"), inventario}});
    while (q.next())
        contagens.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toDouble()});
    for (const Contagem &k : contagens) {
        // definirSaldo returns the balance it replaced. With a balance of 12 and a count of 10,
        // the balance becomes 10 and 12 is kept as the row's previous quantity. A row counted down
        // to 0 sets the balance to 0, whereas a product without a row keeps its balance.
        const double anterior = MovimentacaoEstoque::definirSaldo(c.sessao(), k.produto, k.subestoque, k.contada,
                                                                  tdInvenario, inventario);
        banco.executar(QStringLiteral("UPDATE TPRODUTOS_INVENTARIO SET NQUANTIDADE_ANTERIOR = :ANTERIOR WHERE CHAVE = :CHAVE"),
                       {{QStringLiteral("ANTERIOR"), anterior}, {QStringLiteral("CHAVE"), k.chave}});
    }
    // The clock is read once, so the inventory and its audit entry show the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    const Tabela &inventarios = Esquema::instancia().tabelaExigida(u"TINVENTARIOS");
    // The end is written by a direct statement because conferirValores refuses these columns in a
    // record's values. A session without a user stores a null user.
    banco.executar(QStringLiteral("UPDATE TINVENTARIOS SET NCHUSUARIO_TERMINO_INVENTARIO = :USUARIO, "
                                  "DDHTERMINO_INVENTARIO = :TERMINO WHERE CHAVE = :INVENTARIO"),
                   {{QStringLiteral("USUARIO"), c.sessao().usuario > 0 ? QVariant(c.sessao().usuario) : QVariant()},
                    {QStringLiteral("TERMINO"), banco.paraBanco(agora, *inventarios.coluna(u"DDHTERMINO_INVENTARIO"))},
                    {QStringLiteral("INVENTARIO"), inventario}});
    Auditoria::registrar(c.sessao(), {laAlteracao, c.sessao().endereco, QStringLiteral("TINVENTARIOS"), inventario,
                                      Auditoria::descricaoTipo(laAlteracao) + QStringLiteral(" TINVENTARIOS"),
                                      {},
                                      {{QStringLiteral("DDHTERMINO_INVENTARIO"), agora.toString(u"dd/MM/yyyy HH:mm:ss")}}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The end of an inventory is the server's mark.
void conferirValores(const QVariantMap &valores)
{
    // A column that is absent from the values reads as null and passes, so a client may send a
    // record with both end columns empty.
    for (const char *coluna : colunasTermino) {
        if (!valores.value(QLatin1String(coluna)).isNull())
            throw ErroRequisicao(403, QStringLiteral("O término de um inventário é registrado pelo servidor, ao "
                                                     "finalizá-lo."));
    }
}

// The operation is ignored: whichever one the check is run for, a finished inventory refuses it. A
// key that does not exist passes here, and no lock is taken.
void conferirAberto(Operacao, qint64 inventario)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT 1 FROM TINVENTARIOS WHERE CHAVE = :INVENTARIO AND (NCHUSUARIO_TERMINO_INVENTARIO IS NOT "
                       "NULL OR DDHTERMINO_INVENTARIO IS NOT NULL)"),
        {{QStringLiteral("INVENTARIO"), inventario}});
    if (q.next())
        throw ErroRequisicao(409, QStringLiteral("O inventário %1 já foi finalizado e não pode ser alterado.").arg(inventario));
}

// One permission governs reading and writing inventories, reading their counted rows and calling
// both methods.
AreaCatalogo declararInventario()
{
    AreaCatalogo a;
    const Direito inventario = Direito::permissao("TPERMISSOES_ESTOQUE", "LINVENTARIOS_ACESSAR");
    Tabela inventarios = tabela("TINVENTARIOS",
                                {texto("TDESCRICAO", 100), referencia("NCHESTOQUE", "TESTOQUES"),
                                 referencia("NCHUSUARIO_INICIO_INVENTARIO", "TUSUARIOS"),
                                 dataHora("DDHINICIO_INVENTARIO"),
                                 referencia("NCHUSUARIO_TERMINO_INVENTARIO", "TUSUARIOS"),
                                 dataHora("DDHTERMINO_INVENTARIO")},
                                DireitosTabela::todas(inventario));
    // Both checks have to be set before the list below is built, because it copies the table.
    inventarios.conferirValores = conferirValores;
    inventarios.conferirRegistro = conferirAberto;
    Tabela contados = tabela("TPRODUTOS_INVENTARIO",
                             {dependente("NCHINVENTARIO", "TINVENTARIOS"), referencia("NCHPRODUTO", "TPRODUTOS"),
                              referencia("NCHSUBESTOQUE", "TSUBESTOQUES"), real("NQUANTIDADE_ANTERIOR"),
                              real("NQUANTIDADE_CONTADA")},
                             {inventario, Direito::ninguem(), Direito::ninguem(), Direito::ninguem()});
    // Matches the lookup a count makes by inventory, product and sub-stock; its leading columns
    // also serve the finish, which reads one inventory in product order.
    contados.indices = {QStringLiteral("NCHINVENTARIO, NCHPRODUTO, NCHSUBESTOQUE")};
    a.tabelas = {inventarios, contados};
    a.classes = {{QStringLiteral("TBD_Inventarios"), QStringLiteral("TINVENTARIOS")},
                 {QStringLiteral("TBD_ProdutosInventario"), QStringLiteral("TPRODUTOS_INVENTARIO")}};
    // In the product listing a product without a unit of measure still appears, through the left
    // join. SUBESTOQUE is an alias and no column of the table, so its type is declared beside the
    // query.
    a.consultas = {
        cadastro("TBD_Inventarios", "TINVENTARIOS"),
        consulta("TBD_Inventarios.SQLPesquisa", "TINVENTARIOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TINVENTARIOS WHERE {PESQUISA} ORDER BY CHAVE"),
                 Direito::daTabela(Operacao::Ver), QStringLiteral("CHAVE, TDESCRICAO")),
        SqlRelatorios::comColunas(
            consulta("TBD_ProdutosInventario.SQLProdutosInventario", "TPRODUTOS_INVENTARIO",
                     QStringLiteral("SELECT PI.CHAVE, PI.NCHPRODUTO, P.TDESCRICAO, PI.NQUANTIDADE_ANTERIOR, "
                                    "PI.NQUANTIDADE_CONTADA, U.TUNIDADE, S.TDESCRICAO AS SUBESTOQUE "
                                    "FROM TPRODUTOS_INVENTARIO PI JOIN TPRODUTOS P ON P.CHAVE = PI.NCHPRODUTO "
                                    "JOIN TSUBESTOQUES S ON S.CHAVE = PI.NCHSUBESTOQUE "
                                    "LEFT JOIN TUNIDADES_MEDIDA U ON U.CHAVE = P.NCHUNIDADE_MEDIDA "
                                    "WHERE PI.NCHINVENTARIO = :INVENTARIO ORDER BY PI.CHAVE"),
                     Direito::daTabela(Operacao::Ver)),
            {texto("SUBESTOQUE", 100)}),
    };
    // Who may count may finish: no key of its own.
    a.metodos = {metodo("TdmServerInventario", "ContarProdutoInventario", MetodosServidor::Get | MetodosServidor::Post,
                        contarProdutoInventario, inventario),
                 metodo("TdmServerInventario", "FinalizarInventario", MetodosServidor::Get | MetodosServidor::Post,
                        finalizarInventario, inventario)};
    return a;
}

const AreaCatalogo::Registro registro("inventario", declararInventario);

} // namespace
