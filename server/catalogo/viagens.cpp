/*
 * Builds the catalogue entry of the travel area and registers it when the program loads: tables
 * with their rights and checks, queries, and the methods a client can call. Small helpers produce
 * SQL fragments for exchange rates and shares per person, which the query builders splice into
 * their texts. The hooks attached to expenses, packages and sales read the database and throw when
 * the record must stay as it is. The methods that add items, post or reverse open a transaction,
 * do their work and confirm it last, so a return or exception before that point leaves it
 * unconfirmed. The two origin records tie expenses and sales to the shared account-posting code.
 */
#include "areacatalogo.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "origensdocumento.h"
#include "sqlrelatorios.h"

#include "unttipos.h"

#include <QSqlQuery>

// The travel packages area: the catalogue of supplementary items, the
// packages with their cost forecasts, expenses and items, and the sales of
// packages with their items. Every amount is kept in its own currency; the
// lists answer its current value in the local currency by the currency's
// latest rate. An expense is posted as a payable of its own origin, and a
// sale's receivables are kept by the financial module under the sale's.

using namespace Declarar;
using namespace SqlRelatorios;
using ContasServidor::dinheiroCampo;
using ContasServidor::inteiroCampo;

namespace {

const char *const viagens = "TPERMISSOES_VIAGENS";
const char *const classeMetodos = "TdmServerViagens";

Direito permissao(const char *coluna)
{
    return Direito::permissao(viagens, coluna);
}

// Either right is enough. The same pair guards the posting origin of an expense and the two
// methods that post and reverse it, so a change here moves all three together.
Direito despesas()
{
    return permissao("LDESPESAS_PACOTES_CADASTRAR") | permissao("LDESPESAS_PACOTES_ALTERAR");
}

// Handed to the origin record of sales as a function, so the right is built when it is asked for
// and not while the static objects are being set up.
Direito receberVendas()
{
    return permissao("LFIN_PACOTES_EXCLUIR");
}

// A payable of an expense is posted and reversed by the expense's own
// methods; a receivable of a sale is undone one by one, by its own key.
const OrigensDocumento::Registro origemDespesa(tdDespesaPacoteViagem,
                                               {"TDESPESAS_PACOTES_VIAGENS", "LLANCADA", despesas});
// The null takes the place where the expense's record names LLANCADA: a sale has no such column.
// That is why conferirVendaSemContas counts the receivables instead of reading a flag.
const OrigensDocumento::Registro origemVenda(tdVendaPacoteViagem,
                                             {"TVENDAS_PACOTES_VIAGENS", nullptr, receberVendas, nullptr, nullptr, true});

// Bind values for a statement with a single parameter. The name goes without its colon: "D" fills
// :D.
QVariantMap parametro(const char *nome, const QVariant &valor)
{
    return {{QString::fromLatin1(nome), valor}};
}

// The reading of an amount depends on the database in use, hence the SQLite flag. A value that
// yields no amount becomes zero, so callers never have to handle a missing one.
Dinheiro lerDinheiro(const QVariant &valor)
{
    return DinheiroBanco::doBanco(valor, BancoDados::instancia().ehSqlite()).value_or(Dinheiro());
}

// How much of the local currency one unit of `moeda` buys: its latest rate,
// 1 without any (the local currency itself).
QString cotacao(const QString &moeda)
{
    // The argument is SQL text, normally a column of the surrounding query such as PC.NCHMOEDA,
    // and it is spliced in unbound: pass only text written in the code. Two rates of the same
    // moment are settled by the higher key, which keeps the answer stable. With rates 5.10 and
    // then 5.25 the result is 5.25. The outer COALESCE covers both a currency without rates and a
    // null rate.
    return QStringLiteral("COALESCE((SELECT C.NVALOR FROM TCOTACOES_MOEDAS C WHERE C.NCHMOEDA_BASE = %1 "
                          "ORDER BY C.DDATA_HORA_COTACAO DESC, C.CHAVE DESC LIMIT 1), 1)")
        .arg(moeda);
}

// Both arguments are SQL expressions. An amount of 100 at a latest rate of 5.25 gives 525; a null
// amount stays null. The product comes without parentheses, so wrap it before using it inside a
// larger expression.
QString valorAtual(const QString &valor, const QString &moeda)
{
    return QStringLiteral("%1 * %2").arg(valor, cotacao(moeda));
}

// A value shared by the package's expected customers; 0 when it expects none.
QString porPessoa(const QString &valor, const QString &clientes)
{
    // The factor 1.0 keeps the division from dropping its fraction when both operands are
    // integers: 50 among 20 customers is 2.5, not 2. The zero test also catches a null count and
    // so prevents a division by zero. Both texts go into one arg call, so a percent sign inside
    // the first is not taken for a placeholder.
    return QStringLiteral("CASE WHEN COALESCE(%2, 0) = 0 THEN 0 ELSE %1 * 1.0 / %2 END").arg(valor, clientes);
}

// Four permission columns in the order view, insert, change, delete, one for each operation.
// Tables where an operation accepts more than one permission write their rights out instead.
DireitosTabela direitos(const char *ver, const char *inserir, const char *alterar, const char *excluir)
{
    return {permissao(ver), permissao(inserir), permissao(alterar), permissao(excluir)};
}

// A posted expense is the financial module's until its posting is reversed.
void conferirDespesaAberta(Operacao, qint64 despesa)
{
    // A null flag counts as not posted. The operation is not looked at, so a change and a deletion
    // are held to the same rule.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(LLANCADA, 0) FROM TDESPESAS_PACOTES_VIAGENS WHERE CHAVE = :D"),
        parametro("D", despesa));
    // A key that matches no row passes here without an error; this check speaks only about
    // expenses that exist.
    if (q.next() && q.value(0).toInt() != 0)
        throw ErroRequisicao(409, QStringLiteral("A despesa %1 foi lançada no financeiro e não pode ser alterada nem "
                                                 "excluída. Estorne o lançamento antes.")
                                      .arg(despesa));
}

// A package's expenses go with it, but not one posted: its payables would
// be left naming nothing.
void conferirPacoteSemDespesasLancadas(Operacao operacao, qint64 pacote)
{
    // Changing a package stays possible while its expenses are posted; only its deletion would
    // take them along.
    if (operacao != Operacao::Excluir)
        return;
    // A null flag does not match LLANCADA = 1, which agrees with conferirDespesaAberta reading
    // null as open. With three expenses flagged 1, 0 and null the count is 1 and the deletion is
    // refused.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COUNT(*) FROM TDESPESAS_PACOTES_VIAGENS WHERE NCHPACOTE_VIAGEM = :P AND LLANCADA = 1"),
        parametro("P", pacote));
    if (q.next() && q.value(0).toLongLong() > 0)
        throw ErroRequisicao(409, QStringLiteral("O pacote %1 tem despesas lançadas no financeiro e não pode ser "
                                                 "excluído. Estorne os lançamentos antes.")
                                      .arg(pacote));
}

// A sale whose receivables exist keeps them: they name it.
void conferirVendaSemContas(Operacao operacao, qint64 venda)
{
    // Other operations pass, so a sale with receivables can still be edited.
    if (operacao != Operacao::Excluir)
        return;
    // The document number means something only together with its origin: an expense and a sale may
    // both have key 7. Leaving out the origin would let another kind of document's receivable
    // block this sale.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :VENDA"),
        {{QStringLiteral("ORIGEM"), int(tdVendaPacoteViagem)}, {QStringLiteral("VENDA"), venda}});
    if (q.next() && q.value(0).toLongLong() > 0)
        throw ErroRequisicao(409, QStringLiteral("A venda %1 tem lançamentos no financeiro e não pode ser excluída.")
                                      .arg(venda));
}

// The expense, the sale and the package are built as variables first because each needs a check
// attached; the others go straight into the returned list.
QList<Tabela> tabelas()
{
    Tabela despesa = tabela("TDESPESAS_PACOTES_VIAGENS",
                            {dependente("NCHPACOTE_VIAGEM", "TPACOTES_VIAGENS"), referencia("NCHFORNECEDOR", "TENTIDADES"),
                             texto("TDESCRICAO", 100), referencia("NCHMOEDA", "TMOEDAS"), dinheiro("NVALOR"),
                             dataHora("DDATA_COTACAO"),
                             referencia("NCHPREV_CUSTOS_PACOTE_VIAGEM", "TPREV_CUSTOS_PACOTES_VIAGENS"), logico("LLANCADA")},
                            direitos("LPACOTES_ACESSAR", "LDESPESAS_PACOTES_CADASTRAR", "LDESPESAS_PACOTES_ALTERAR",
                                     "LDESPESAS_PACOTES_EXCLUIR"));
    // The hook reads the stored row, so it judges the expense by its flag before the write. The
    // check on the values below looks at what the client sends; the two are needed together.
    despesa.conferirRegistro = conferirDespesaAberta;
    // A client may leave LLANCADA out, or send it as null or 0, and the write goes on; 1 or any
    // other non-zero number is refused. Without this a client could close an expense that has no
    // payables behind it, or have its posting turned down as already done.
    despesa.conferirValores = [](const QVariantMap &valores) {
        const QVariant lancada = valores.value(QStringLiteral("LLANCADA"));
        if (!lancada.isNull() && lancada.toInt() != 0)
            throw ErroRequisicao(403, QStringLiteral("O lançamento de uma despesa no financeiro é registrado pelo "
                                                     "servidor."));
    };
    Tabela venda = comIndices(tabela("TVENDAS_PACOTES_VIAGENS",
                                     {referencia("NCHCLIENTE", "TENTIDADES"), texto("TNOME_CLIENTE", 100),
                                      data("DDATA_VENDA"), referencia("NCHPACOTE_VIAGEM", "TPACOTES_VIAGENS"),
                                      texto("TDESCRICAO", 100), referencia("NCHMOEDA", "TMOEDAS"),
                                      dinheiro("NVALOR_PACOTE"), data("DDATA_INICIO"), data("DDATA_FIM"),
                                      memo("MDETALHES")},
                                     DireitosTabela::formulario(viagens, "LVENDA_PACOTES")),
                              // The search's order.
                              {QStringLiteral("TDESCRICAO, CHAVE")});
    // This is where the rule on receivables takes effect; the sale's items are dependents of the
    // sale and have no check of their own.
    venda.conferirRegistro = conferirVendaSemContas;
    // Three columns carry defaults: the end-of-validity flag starts at 1, the excursion flag and
    // the markup at 0. The expected number of customers has none and may be null, which porPessoa
    // treats like 0.
    Tabela pacote = comIndices(tabela("TPACOTES_VIAGENS",
                          {texto("TDESCRICAO", 100), data("DDATA_INICIO_VIGENCIA"),
                           comPadrao(logico("LPACOTE_DATA_FIM_VIGENCIA"), 1), data("DDATA_FIM_VIGENCIA"),
                           referencia("NCHMOEDA", "TMOEDAS"), dinheiro("NVALOR_PACOTE"), comPadrao(logico("LEXCURSAO"), 0),
                           data("DDATA_INICIO"), data("DDATA_FIM"), memo("MDETALHES"),
                           inteiro("NPREVISAO_QTD_CLIENTES"), comPadrao(real("NPERCENTUAL_MARKUP"), 0)},
                          DireitosTabela::formulario(viagens, "LPACOTES")),
                   // The search's order.
                   {QStringLiteral("TDESCRICAO, CHAVE")});
    // The package needs its own check because its expenses are dependent rows: the rule is tested
    // once here for all of them, before the package is deleted.
    pacote.conferirRegistro = conferirPacoteSemDespesasLancadas;
    // Each table stands after the tables of this list that it refers to: the package first, the
    // forecasts before the expenses that name them, the package items and the sale before the
    // sale's items. Keep that order when adding one.
    return {
        pacote,
        tabela("TPREV_CUSTOS_PACOTES_VIAGENS",
               {dependente("NCHPACOTE_VIAGEM", "TPACOTES_VIAGENS"), referencia("NCHCUSTO", "TCUSTOS"),
                texto("TDESCRICAO", 100), referencia("NCHMOEDA", "TMOEDAS"), dinheiro("NVALOR")},
               direitos("LPACOTES_ACESSAR", "LPREV_CUSTOS_PACOTES_CADASTRAR", "LPREV_CUSTOS_PACOTES_ALTERAR",
                        "LPREV_CUSTOS_PACOTES_EXCLUIR")),
        despesa,
        // A catalogue item as the package offers it, at the package's price.
        tabela("TPACOTES_VIAGENS_ITENS",
               {dependente("NCHPACOTE_VIAGEM", "TPACOTES_VIAGENS"),
                referencia("NCHITEM_PACOTE_VIAGEM", "TITENS_PACOTES_VIAGENS"), texto("TDESCRICAO", 100),
                referencia("NCHMOEDA", "TMOEDAS"), dinheiro("NVALOR"), memo("MDETALHES")},
               {permissao("LPACOTES_ACESSAR") | permissao("LVENDA_PACOTES_ACESSAR"), permissao("LPACOTES_ITENS_INSERIR"),
                permissao("LPACOTES_ITENS_ALTERAR"), permissao("LPACOTES_ITENS_EXCLUIR")}),
        venda,
        // A package's item as the sale carries it, at the sale's price.
        tabela("TITENS_VENDAS_PACOTES_VIAGENS",
               {dependente("NCHVENDA_PACOTE_VIAGEM", "TVENDAS_PACOTES_VIAGENS"),
                referencia("NCHPACOTE_VIAGEM_ITEM", "TPACOTES_VIAGENS_ITENS"), texto("TDESCRICAO", 100),
                referencia("NCHMOEDA", "TMOEDAS"), dinheiro("NVALOR"), memo("MDETALHES")},
               {permissao("LVENDA_PACOTES_ACESSAR"), permissao("LVENDA_PACOTES_CADASTRAR") | permissao("LVENDA_PACOTES_ALTERAR"),
                permissao("LVENDA_PACOTES_CADASTRAR") | permissao("LVENDA_PACOTES_ALTERAR"),
                permissao("LVENDA_PACOTES_CADASTRAR") | permissao("LVENDA_PACOTES_ALTERAR")}),
    };
}

// The searches of the rows of one package (PACOTE).
Consulta pesquisaDoPacote(const char *nome, const char *tabela, const QString &sql, const QString &colunas,
                          QList<Coluna> calculadas = {})
{
    // The right is the viewing right of the table named in the second argument, so that table must
    // be the one whose rows are searched. Columns that come from a join or a calculation go in
    // calculadas with their types; without any the list stays empty.
    return comColunas(consulta(nome, tabela, sql, Direito::daTabela(Operacao::Ver), colunas), std::move(calculadas));
}

QList<Consulta> consultasPacotes()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // Valid only in a query that gives TPACOTES_VIAGENS the alias P; the forecast list joins the
    // package for this reason.
    const QString clientes = QStringLiteral("P.NPREVISAO_QTD_CLIENTES");
    // Used twice in the forecast list, as the current value and as the base of its share per
    // person. For 100 at rate 5 and 20 expected customers the row shows 5 per person, 500 as
    // current value and 25 as current value per person.
    const QString atualPrevisao = valorAtual(QStringLiteral("PC.NVALOR"), QStringLiteral("PC.NCHMOEDA"));
    // Kept in a variable because one more searchable expression is added to it before it joins the
    // list.
    Consulta itensPesquisa = pesquisaDoPacote(
        "TBD_PacotesViagensItens.SQLPesquisa", "TPACOTES_VIAGENS_ITENS",
        QStringLiteral("SELECT PVI.CHAVE, PVI.TDESCRICAO, M.TSIMBOLO, PVI.NVALOR, %1 AS VALOR_ATUAL "
                       "FROM TPACOTES_VIAGENS_ITENS PVI LEFT JOIN TMOEDAS M ON M.CHAVE = PVI.NCHMOEDA "
                       "WHERE PVI.NCHPACOTE_VIAGEM = :PACOTE AND {PESQUISA} ORDER BY PVI.TDESCRICAO, PVI.CHAVE")
            .arg(valorAtual(QStringLiteral("PVI.NVALOR"), QStringLiteral("PVI.NCHMOEDA"))),
        QStringLiteral("PVI.CHAVE, PVI.TDESCRICAO, M.TSIMBOLO, PVI.NVALOR"), {dinheiro("VALOR_ATUAL")});
    // The client names the current value by the join it once had.
    itensPesquisa.pesquisa.append({QStringLiteral("PVI.NVALOR * COALESCE(C.NVALOR, 1)"),
                                   valorAtual(QStringLiteral("PVI.NVALOR"), QStringLiteral("PVI.NCHMOEDA"))});
    // The lists join TMOEDAS with a LEFT JOIN, so a row without a currency still appears, with an
    // empty symbol and its value multiplied by 1. Orderings end with the key, so rows with equal
    // descriptions or dates keep a fixed order.
    return {
        cadastro("TBD_PacotesViagens", "TPACOTES_VIAGENS"),
        pesquisaRegistro("TBD_PacotesViagens.SQLPesquisa", "TPACOTES_VIAGENS", "CHAVE, TDESCRICAO, DDATA_INICIO, DDATA_FIM"),
        comColunas(consulta("TBD_PacotesViagens.SQLValorAtualPacote", "TPACOTES_VIAGENS",
                            QStringLiteral("SELECT %1 AS VALOR_ATUAL FROM TPACOTES_VIAGENS P "
                                           "WHERE P.CHAVE = :PACOTE")
                                .arg(valorAtual(QStringLiteral("P.NVALOR_PACOTE"), QStringLiteral("P.NCHMOEDA"))),
                            ver),
                   {dinheiro("VALOR_ATUAL")}),

        cadastro("TBD_PrevisaoCustosPacoteViagem", "TPREV_CUSTOS_PACOTES_VIAGENS"),
        comColunas(consulta("TBD_PrevisaoCustosPacoteViagem.SQLListaPrevisaoCustos", "TPREV_CUSTOS_PACOTES_VIAGENS",
                            QStringLiteral("SELECT PC.CHAVE, PC.TDESCRICAO, M.TSIMBOLO AS MOEDA, PC.NVALOR, "
                                           "%1 AS VALOR_PESSOA, %2 AS VALOR_ATUAL, %3 AS VALOR_ATUAL_PESSOA "
                                           "FROM TPREV_CUSTOS_PACOTES_VIAGENS PC "
                                           "JOIN TPACOTES_VIAGENS P ON P.CHAVE = PC.NCHPACOTE_VIAGEM "
                                           "LEFT JOIN TMOEDAS M ON M.CHAVE = PC.NCHMOEDA "
                                           "WHERE PC.NCHPACOTE_VIAGEM = :PACOTE ORDER BY PC.TDESCRICAO, PC.CHAVE")
                                .arg(porPessoa(QStringLiteral("PC.NVALOR"), clientes), atualPrevisao,
                                     porPessoa(QStringLiteral("(%1)").arg(atualPrevisao), clientes)),
                            ver),
                   {texto("MOEDA", 10), dinheiro("VALOR_PESSOA"), dinheiro("VALOR_ATUAL"), dinheiro("VALOR_ATUAL_PESSOA")}),
        pesquisaDoPacote("TBD_PrevisaoCustosPacoteViagem.SQLPesquisa", "TPREV_CUSTOS_PACOTES_VIAGENS",
                         QStringLiteral("SELECT PC.CHAVE, PC.TDESCRICAO, M.TSIMBOLO AS MOEDA, PC.NVALOR "
                                        "FROM TPREV_CUSTOS_PACOTES_VIAGENS PC LEFT JOIN TMOEDAS M ON M.CHAVE = PC.NCHMOEDA "
                                        "WHERE PC.NCHPACOTE_VIAGEM = :PACOTE AND {PESQUISA} "
                                        "ORDER BY PC.TDESCRICAO, PC.CHAVE"),
                         QStringLiteral("CHAVE, TDESCRICAO, MOEDA, NVALOR"), {texto("MOEDA", 10)}),

        cadastro("TBD_DespesasPacoteViagem", "TDESPESAS_PACOTES_VIAGENS"),
        comColunas(consulta("TBD_DespesasPacoteViagem.SQLListaDespesas", "TDESPESAS_PACOTES_VIAGENS",
                            QStringLiteral("SELECT D.CHAVE, D.TDESCRICAO, E.TDESCRICAO AS FORNECEDOR, M.TSIMBOLO AS MOEDA, "
                                           "D.NVALOR, %1 AS VALOR_ATUAL, D.DDATA_COTACAO, D.LLANCADA "
                                           "FROM TDESPESAS_PACOTES_VIAGENS D LEFT JOIN TENTIDADES E ON E.CHAVE = D.NCHFORNECEDOR "
                                           "LEFT JOIN TMOEDAS M ON M.CHAVE = D.NCHMOEDA "
                                           "WHERE D.NCHPACOTE_VIAGEM = :PACOTE ORDER BY D.DDATA_COTACAO, D.CHAVE")
                                .arg(valorAtual(QStringLiteral("D.NVALOR"), QStringLiteral("D.NCHMOEDA"))),
                            ver),
                   {texto("FORNECEDOR", 120), texto("MOEDA", 10), dinheiro("VALOR_ATUAL")}),
        pesquisaDoPacote("TBD_DespesasPacoteViagem.SQLPesquisa", "TDESPESAS_PACOTES_VIAGENS",
                         QStringLiteral("SELECT D.CHAVE, D.TDESCRICAO, D.NCHFORNECEDOR AS CHAVE_FORNECEDOR, "
                                        "E.TDESCRICAO AS FORNECEDOR, M.TSIMBOLO AS MOEDA, D.NVALOR, D.DDATA_COTACAO "
                                        "FROM TDESPESAS_PACOTES_VIAGENS D LEFT JOIN TENTIDADES E ON E.CHAVE = D.NCHFORNECEDOR "
                                        "LEFT JOIN TMOEDAS M ON M.CHAVE = D.NCHMOEDA "
                                        "WHERE D.NCHPACOTE_VIAGEM = :PACOTE AND {PESQUISA} ORDER BY D.DDATA_COTACAO, D.CHAVE"),
                         QStringLiteral("D.CHAVE, D.TDESCRICAO, D.NCHFORNECEDOR, E.TDESCRICAO, M.TSIMBOLO, D.NVALOR, "
                                        "D.DDATA_COTACAO"),
                         {inteiro("CHAVE_FORNECEDOR"), texto("FORNECEDOR", 120), texto("MOEDA", 10)}),

        cadastro("TBD_PacotesViagensItens", "TPACOTES_VIAGENS_ITENS"),
        comColunas(consulta("TBD_PacotesViagensItens.SQLPacoteItens", "TPACOTES_VIAGENS_ITENS",
                            QStringLiteral("SELECT PVI.CHAVE, PVI.TDESCRICAO, M.TSIMBOLO AS MOEDA, PVI.NVALOR, "
                                           "%1 AS VALOR_ATUAL, PVI.MDETALHES FROM TPACOTES_VIAGENS_ITENS PVI "
                                           "LEFT JOIN TMOEDAS M ON M.CHAVE = PVI.NCHMOEDA "
                                           "WHERE PVI.NCHPACOTE_VIAGEM = :PACOTE ORDER BY PVI.TDESCRICAO, PVI.CHAVE")
                                .arg(valorAtual(QStringLiteral("PVI.NVALOR"), QStringLiteral("PVI.NCHMOEDA"))),
                            ver),
                   {texto("MOEDA", 10), dinheiro("VALOR_ATUAL")}),
        itensPesquisa,
    };
}

QList<Consulta> consultasVendas()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // Unlike the searches of a package's rows, this one has no key in its WHERE: the search
    // condition alone selects the sales. No column is calculated, hence the empty list.
    Consulta pesquisa = comColunas(
        consulta("TBD_VendasPacotesViagens.SQLPesquisa", "TVENDAS_PACOTES_VIAGENS",
                 QStringLiteral("SELECT VPV.CHAVE, VPV.TDESCRICAO, VPV.NCHCLIENTE, VPV.TNOME_CLIENTE, VPV.DDATA_VENDA, "
                                "M.TSIMBOLO, VPV.NVALOR_PACOTE FROM TVENDAS_PACOTES_VIAGENS VPV "
                                "LEFT JOIN TMOEDAS M ON M.CHAVE = VPV.NCHMOEDA WHERE {PESQUISA} "
                                "ORDER BY VPV.TDESCRICAO, VPV.CHAVE"),
                 ver,
                 QStringLiteral("VPV.CHAVE, VPV.TDESCRICAO, VPV.NCHCLIENTE, VPV.TNOME_CLIENTE, VPV.DDATA_VENDA, "
                                "M.TSIMBOLO, VPV.NVALOR_PACOTE")),
        {});
    // In the receivables query the rate divides, turning local money into the sale's currency: 525
    // at rate 5.25 counts as 100. Its parameter is called PACOTE_VIAGEM but is compared with
    // NDOCORIGEM, so it takes the sale's key. It names its right explicitly because its table is
    // TCONTASRECEBER, whose own viewing right belongs to another area. The first arg fills in the
    // rate, whose text has no percent sign, so the second one reaches %2.
    return {
        cadastro("TBD_VendasPacotesViagens", "TVENDAS_PACOTES_VIAGENS"),
        pesquisa,
        // The sale's receivables, each also in the package's currency at its
        // latest rate.
        comColunas(consulta("TBD_VendasPacotesViagens.SQLFinanceiroCliente", "TCONTASRECEBER",
                            QStringLiteral("SELECT C.CHAVE, C.NVALOR, C.NVALOR / %1 AS VALOR_ABATIDO_PACOTE, "
                                           "C.DTCOMPETENCIA, C.DTQUITACAO, C.NVALORPAGO FROM TCONTASRECEBER C "
                                           "JOIN TVENDAS_PACOTES_VIAGENS V ON V.CHAVE = C.NDOCORIGEM "
                                           "WHERE C.NTIPODOCORIGEM = %2 AND C.NDOCORIGEM = :PACOTE_VIAGEM "
                                           "ORDER BY C.NPARCELA, C.CHAVE")
                                .arg(cotacao(QStringLiteral("V.NCHMOEDA")))
                                .arg(int(tdVendaPacoteViagem)),
                            permissao("LVENDA_PACOTES_ACESSAR")),
                   {dinheiro("VALOR_ABATIDO_PACOTE")}),
        cadastro("TBD_ItensVendasPacotesViagens", "TITENS_VENDAS_PACOTES_VIAGENS"),
        comColunas(consulta("TBD_ItensVendasPacotesViagens.SQLItensVendaPacote", "TITENS_VENDAS_PACOTES_VIAGENS",
                            QStringLiteral("SELECT I.CHAVE, I.TDESCRICAO, M.TSIMBOLO AS MOEDA, I.NVALOR, %1 AS VALOR_ATUAL, "
                                           "I.MDETALHES FROM TITENS_VENDAS_PACOTES_VIAGENS I "
                                           "LEFT JOIN TMOEDAS M ON M.CHAVE = I.NCHMOEDA "
                                           "WHERE I.NCHVENDA_PACOTE_VIAGEM = :VENDA_PACOTE ORDER BY I.TDESCRICAO, I.CHAVE")
                                .arg(valorAtual(QStringLiteral("I.NVALOR"), QStringLiteral("I.NCHMOEDA"))),
                            ver),
                   {texto("MOEDA", 10), dinheiro("VALOR_ATUAL")}),
    };
}

// A copy of an item (description, currency, value, details) under another
// record: a catalogue item into a package, a package's item into a sale.
qint64 copiarItem(const Sessao &sessao, const char *origem, qint64 item, const char *classe, const char *dono,
                  qint64 chaveDono, const char *referenciaItem)
{
    // The table name cannot be a bound parameter, so it is put into the text; it must come from a
    // constant in the code, as both callers do. The item's key is bound.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT TDESCRICAO, NCHMOEDA, NVALOR, MDETALHES FROM %1 WHERE CHAVE = :ITEM").arg(QLatin1String(origem)),
        parametro("ITEM", item));
    // The source item is checked here, while the callers check the record that receives it.
    // Throwing leaves the caller's transaction unconfirmed.
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O item %1 não existe.").arg(item));
    // The caller must already have a transaction open. The new row keeps the source's key in
    // referenciaItem but has its own amount, so alterarValor can later change the price here and
    // leave the source as it was. An amount that cannot be read is copied as zero.
    return Gravacao::inserirNaTransacao(
        sessao, Delta{QString::fromLatin1(classe),
                      {inteiroCampo(dono, chaveDono), inteiroCampo(referenciaItem, item),
                       {QStringLiteral("TDESCRICAO"), tdpString, 0, q.value(0)},
                       ContasServidor::inteiroOuNulo("NCHMOEDA", q.value(1).toLongLong()),
                       dinheiroCampo("NVALOR", lerDinheiro(q.value(2))), {QStringLiteral("MDETALHES"), tdpMemo, 0, q.value(3)}}});
}

// AdicionarItemPacoteViagem(package, catalogue item, ...): the item joins the
// package at its catalogue price; answers the package item's key.
QByteArray adicionarItemPacote(const Chamada &c)
{
    const qint64 pacote = c.chave(0);
    const qint64 item = c.chave(1);
    // Opened before the package is looked up, so the check, the reading of the item and the
    // insertion belong to one transaction.
    BancoDados::Transacao transacao;
    if (!BancoDados::instancia().existe(QStringLiteral("TPACOTES_VIAGENS"), pacote))
        throw ErroRequisicao(404, QStringLiteral("O pacote de viagem %1 não existe.").arg(pacote));
    // The last name is the column that remembers the catalogue item; the one before the package's
    // key is the column that ties the new row to its package.
    const qint64 chave = copiarItem(c.sessao(), "TITENS_PACOTES_VIAGENS", item, "TBD_PacotesViagensItens",
                                    "NCHPACOTE_VIAGEM", pacote, "NCHITEM_PACOTE_VIAGEM");
    // Must come before the answer: without it the client would receive the key of a row that was
    // not kept.
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

// AdicionarItemVendaPacoteViagem(sale, package item): the item joins the sale
// at the package's price; answers the sale item's key.
QByteArray adicionarItemVenda(const Chamada &c)
{
    const qint64 venda = c.chave(0);
    // The key of a package item, not of a catalogue item: the copy is read from
    // TPACOTES_VIAGENS_ITENS, so the price is the one agreed for the package even if the
    // catalogue's differs.
    const qint64 item = c.chave(1);
    BancoDados::Transacao transacao;
    if (!BancoDados::instancia().existe(QStringLiteral("TVENDAS_PACOTES_VIAGENS"), venda))
        throw ErroRequisicao(404, QStringLiteral("A venda de pacote %1 não existe.").arg(venda));
    const qint64 chave = copiarItem(c.sessao(), "TPACOTES_VIAGENS_ITENS", item, "TBD_ItensVendasPacotesViagens",
                                    "NCHVENDA_PACOTE_VIAGEM", venda, "NCHPACOTE_VIAGEM_ITEM");
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

// Serves package items and sale items alike; the class decides which table is written. The call
// carries the row's key first and the new amount second, in the row's own currency.
QByteArray alterarValor(const Chamada &c, const char *classe)
{
    const qint64 chave = c.chave(0);
    const Dinheiro valor = Dinheiro::deDouble(c.real(1));
    // The comparison is made on the converted amount. Zero is accepted, for an item given for
    // free; -1 is answered with 400 and nothing is written.
    if (valor < Dinheiro())
        throw ErroRequisicao(400, QStringLiteral("Informe um valor igual ou maior que zero."));
    // The delta names a single field, so the description, currency and details are not part of the
    // write.
    Gravacao::atualizar(c.sessao(), chave, Delta{QString::fromLatin1(classe), {dinheiroCampo("NVALOR", valor)}});
    return MetodosServidor::resposta(true);
}

// Takes the table's name where alterarValor takes the class, because the deletion works from the
// schema's entry for the table.
QByteArray remover(const Chamada &c, const char *tabela)
{
    Gravacao::excluir(c.sessao(), Esquema::instancia().tabelaExigida(QString::fromLatin1(tabela)), c.chave(0));
    return MetodosServidor::resposta(true);
}

// LancarDespesaPacoteViagem(expense): a payable per installment of the
// expense's payment condition, to its supplier, and the expense marked as
// posted, at once. False, writing nothing, for an expense that is gone, has
// no condition or has been posted already.
QByteArray lancarDespesa(const Chamada &c)
{
    const qint64 despesa = c.chave(0);
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    // The LEFT JOIN makes an expense without a payment condition still return a row, with 0 as its
    // condition. The link is matched by origin as well as key, since other kinds of document have
    // conditions too. The columns are read by position below: supplier, posted flag, date,
    // condition.
    QSqlQuery d = banco.executar(
        QStringLiteral("SELECT COALESCE(D.NCHFORNECEDOR, 0), COALESCE(D.LLANCADA, 0), D.DDATA_COTACAO, "
                       "COALESCE(V.NCHCOND_PAGAMENTO_DOC, 0) FROM TDESPESAS_PACOTES_VIAGENS D "
                       "LEFT JOIN TVINCULOS_COND_PAGAMENTO_DOC V ON V.NTIPO_DOCUMENTO = :ORIGEM AND V.NDOCUMENTO = D.CHAVE "
                       "WHERE D.CHAVE = :D"),
        {{QStringLiteral("ORIGEM"), int(tdDespesaPacoteViagem)}, {QStringLiteral("D"), despesa}});
    // The order of the tests matters: the values may be read only once next has found a row. An
    // expense already posted stops here, so a repeated call does not create its payables twice.
    if (!d.next() || d.value(1).toInt() != 0 || d.value(3).toLongLong() == 0)
        return MetodosServidor::resposta(false);
    ContasServidor::LancamentoCondicao l;
    // The same number is passed by estornarDespesa; the two must stay equal for the reversal to
    // find what was posted here.
    l.tipo = 2;
    l.origem = tdDespesaPacoteViagem;
    l.documento = despesa;
    l.entidade = d.value(0).toLongLong();
    l.condicaoDocumento = d.value(3).toLongLong();
    // The date of the expense's quotation is the base of the posting, without its time. A null
    // date gives an invalid one, and today's is taken instead.
    l.data = d.value(2).toDateTime().date();
    if (!l.data.isValid())
        l.data = QDate::currentDate();
    // LLANCADA is not written in this method; the column is named in origemDespesa, under the
    // origin set above. A false result leaves before the confirmation.
    if (!ContasServidor::lancarCondicaoDocumento(c.sessao(), l))
        return MetodosServidor::resposta(false);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// EstornarLancamentoDespesaPacoteViagem(expense): the expense's payables
// removed and the expense open again, at once; refused, removing nothing,
// when one of them is no longer open. False when nothing was posted.
QByteArray estornarDespesa(const Chamada &c)
{
    // Covers the removal of the payables and the reopening of the expense together, so that the
    // flag and the payables cannot end up disagreeing.
    BancoDados::Transacao transacao;
    if (!ContasServidor::desfazerLancamento(c.sessao(), tdDespesaPacoteViagem, c.chave(0), 2))
        return MetodosServidor::resposta(false);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararViagens()
{
    // Filled in four parts, tables, classes, queries and methods, which refer to each other by
    // name: a name changed in one must be changed in the others.
    AreaCatalogo a;
    a.tabelas = {
        tabela("TITENS_PACOTES_VIAGENS",
               {texto("TDESCRICAO", 100), referencia("NCHMOEDA", "TMOEDAS"), dinheiro("NVALOR"), memo("MDETALHES"),
                comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::formulario(viagens, "LITENS_PACOTES")),
    };
    // Appended after the catalogue's table, which the package items refer to.
    a.tabelas += tabelas();
    // The methods write through these class names: copiarItem and alterarValor put them in their
    // deltas, so renaming one here means changing the calls as well.
    a.classes = {{QStringLiteral("TBD_ItensPacotesViagens"), QStringLiteral("TITENS_PACOTES_VIAGENS")},
                 {QStringLiteral("TBD_PacotesViagens"), QStringLiteral("TPACOTES_VIAGENS")},
                 {QStringLiteral("TBD_PrevisaoCustosPacoteViagem"), QStringLiteral("TPREV_CUSTOS_PACOTES_VIAGENS")},
                 {QStringLiteral("TBD_DespesasPacoteViagem"), QStringLiteral("TDESPESAS_PACOTES_VIAGENS")},
                 {QStringLiteral("TBD_PacotesViagensItens"), QStringLiteral("TPACOTES_VIAGENS_ITENS")},
                 {QStringLiteral("TBD_VendasPacotesViagens"), QStringLiteral("TVENDAS_PACOTES_VIAGENS")},
                 {QStringLiteral("TBD_ItensVendasPacotesViagens"), QStringLiteral("TITENS_VENDAS_PACOTES_VIAGENS")}};
    a.consultas = {
        cadastro("TBD_ItensPacotesViagens", "TITENS_PACOTES_VIAGENS"),
        pesquisaRegistro("TBD_ItensPacotesViagens.SQLPesquisa", "TITENS_PACOTES_VIAGENS"),
    };
    a.consultas += consultasPacotes() + consultasVendas();

    using MetodosServidor::Get;
    using MetodosServidor::Post;
    // Adding, repricing and removing a sale's item all count as editing the sale. The same two
    // permissions stand in the rights of TITENS_VENDAS_PACOTES_VIAGENS, so the methods and direct
    // writes follow one rule.
    const Direito itensVenda = permissao("LVENDA_PACOTES_CADASTRAR") | permissao("LVENDA_PACOTES_ALTERAR");
    // The small lambdas fix the class or table of a shared function, so each method can touch just
    // its own kind of item. Package items have a separate permission for each operation.
    a.metodos = {
        metodo(classeMetodos, "AdicionarItemPacoteViagem", Get | Post, adicionarItemPacote,
               permissao("LPACOTES_ITENS_INSERIR")),
        metodo(classeMetodos, "AlterarPacoteItem", Get | Post,
               [](const Chamada &c) { return alterarValor(c, "TBD_PacotesViagensItens"); },
               permissao("LPACOTES_ITENS_ALTERAR")),
        metodo(classeMetodos, "RemoverPacoteItem", Get | Post,
               [](const Chamada &c) { return remover(c, "TPACOTES_VIAGENS_ITENS"); }, permissao("LPACOTES_ITENS_EXCLUIR")),
        metodo(classeMetodos, "AdicionarItemVendaPacoteViagem", Get | Post, adicionarItemVenda, itensVenda),
        metodo(classeMetodos, "AlterarItemVendaPacoteItem", Get | Post,
               [](const Chamada &c) { return alterarValor(c, "TBD_ItensVendasPacotesViagens"); }, itensVenda),
        metodo(classeMetodos, "RemoverItemVendaPacoteItem", Get | Post,
               [](const Chamada &c) { return remover(c, "TITENS_VENDAS_PACOTES_VIAGENS"); }, itensVenda),
        metodo(classeMetodos, "LancarDespesaPacoteViagem", Get | Post, lancarDespesa, despesas()),
        metodo(classeMetodos, "EstornarLancamentoDespesaPacoteViagem", Get | Post, estornarDespesa, despesas()),
    };
    return a;
}

// Its construction at program start is what adds the area; the function is handed over with the
// name, and nothing else here calls declararViagens.
const AreaCatalogo::Registro registro("viagens", declararViagens);

} // namespace
