#include "bancodados.h"
#include "catalogo.h"
#include "esquema.h"
#include "leitura.h"
#include "servidorteste.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

// Every query of the catalogue (what a form, search, list or report reads)
// is planned by the database itself, SQLite and PostgreSQL, with its
// placeholders bound, and no plan reads a whole table that grows with the
// company's years. No year of rows is needed: SQLite's plan does not depend
// on the rows, and PostgreSQL's generic plan (any value of the parameters)
// is asked with sequential scans priced out, so a table it still reads from
// end to end has no index that serves the query.
//
// A search's filter is the user's ("contains"), which no index serves: it is
// checked empty, and a search may walk its table in its own order (through
// an index, or the key's order), which gives the first rows without reading
// the rest. Any other query must find its rows through an index. A
// "contains" of the columns that declare trigrams is served by PostgreSQL's
// trigram indexes and by SQLite's trigram tables.
class TestePlanosConsultas final : public QObject
{
    Q_OBJECT

private slots:
    void sqlite();
    void postgres();
    void indicesEmBancoExistente();

private:
    QTemporaryDir m_pasta;
};

namespace {

// Queries that must read every row of a growing table, and why.
const QHash<QString, QString> &excecoes()
{
    static const QHash<QString, QString> lista{
        {QStringLiteral("TBD_CadastroEntidade.SQLListaEntidades"),
         QStringLiteral("exportação de todas as pessoas")},
        {QStringLiteral("TBD_FechamentoComissao.SQLComissaoProdutos"),
         QStringLiteral("não lê linha alguma (WHERE 1 = 0): só dá as colunas")},
        {QStringLiteral("TBD_FechamentoComissao.SQLComissaoServicos"),
         QStringLiteral("não lê linha alguma (WHERE 1 = 0): só dá as colunas")},
        {QStringLiteral("TBD_Financeiro.SQLReceitasAnoPorMes"),
         QStringLiteral("gráfico das receitas do ano: o ano chega como número, que nenhuma expressão portável "
                        "transforma no intervalo de datas de um índice")},
        {QStringLiteral("TBD_MovimentacoesBancarias.SQLSaldoContaBancaria"),
         QStringLiteral("saldo de uma conta: a soma de todos os seus movimentos")},
        {QStringLiteral("TBD_ProdutosSubestoques.SQLRelatorioEstoqueProdutos"),
         QStringLiteral("relatório de todo o estoque: todos os produtos, agrupados pelo fornecedor")},
        {QStringLiteral("TBD_MovimentacoesBancarias.SQLExibirMovimentacoes"),
         QStringLiteral("extrato: o saldo de cada linha soma todos os movimentos anteriores da conta")},
        {QStringLiteral("TBD_Auditoria.SQLListaTabelasAuditoria"),
         QStringLiteral("as tabelas que a trilha de auditoria registra: cada nome distinto da trilha inteira")},
    };
    return lista;
}

// Registries that a company fills once and seldom adds to (tens to a few
// thousand rows: kinds, units, places, national code lists, its vehicles and
// bank accounts, price tables), its users, permissions and settings, and the
// stored scripts. Reading one whole costs what its index would; every other
// table grows with the years.
bool pequena(const QString &tabela)
{
    static const QStringList pequenas{
        // People and places.
        QStringLiteral("TEMPRESAS"), QStringLiteral("TPERIODOS"), QStringLiteral("TTIPOS_DOC_PESSOA"),
        QStringLiteral("TTIPOS_DOC_PESSOA_OBRIG"), QStringLiteral("TCNAES"), QStringLiteral("TVINCULO_EMPRESA_CNAES"),
        QStringLiteral("TPROFISSOES_ENTIDADES"), QStringLiteral("TCOMPLEMENTOS_ENDERECOS"),
        QStringLiteral("TCOMO_CONHECEU_EMPRESA"), QStringLiteral("TPAISES"), QStringLiteral("TESTADOS"),
        QStringLiteral("TCIDADES"), QStringLiteral("TBAIRROS"), QStringLiteral("TFERIADOS"),
        // Users and settings.
        QStringLiteral("TGRUPOSPERMISSOES"), QStringLiteral("TUSUARIOS"), QStringLiteral("TCONTAS_EMAIL"),
        QStringLiteral("TSCRIPTSQL"), QStringLiteral("TPARAMETROS_SCRIPTSQL"), QStringLiteral("TCAMPOS_SCRIPTSQL"),
        QStringLiteral("TIMPRESSORASNF"), QStringLiteral("TMARCASIMPRESSORASNF"), QStringLiteral("TMODELOSIMPRESSORASNF"),
        QStringLiteral("TVELOCIDADESIMPRESSORASNF"),
        // Stock, sales and travel.
        QStringLiteral("TUNIDADES_MEDIDA"), QStringLiteral("TMARCAS"), QStringLiteral("TGRUPOS_PRODUTOS"),
        QStringLiteral("TGRADE_PRODUTOS"), QStringLiteral("TESTOQUES"), QStringLiteral("TSUBESTOQUES"),
        QStringLiteral("TSERVICOS"), QStringLiteral("TCUSTOS"), QStringLiteral("TTABELAS_PRECOS"),
        QStringLiteral("TMARCAS_VEICULOS"), QStringLiteral("TMODELOS_VEICULOS"), QStringLiteral("TPROMOCOES_EVENTOS"),
        QStringLiteral("TDESTINOS_VALOR_FIXO"), QStringLiteral("TITENS_PACOTES_VIAGENS"),
        QStringLiteral("TTIPOS_APURACAO_VIAGEM"),
        // Money.
        QStringLiteral("TGRUPOCONTA"), QStringLiteral("TTIPOSPAGAMENTO"), QStringLiteral("TCENTROCUSTO"),
        QStringLiteral("TFAIXA_COMISSAO"), QStringLiteral("TMOEDAS"), QStringLiteral("TCONDICOES_PAGAMENTO"),
        QStringLiteral("TPARCELAS_CONDICOES_PAGAMENTO"), QStringLiteral("TTIPOS_PAGAMENTO_CONDICAO"),
        QStringLiteral("TBANCOS"), QStringLiteral("TCONTABANCARIA"), QStringLiteral("TOPERACAOBANCARIA"),
        QStringLiteral("TOPERADORAS_CARTAO"), QStringLiteral("TPARCELAS_OPERADORA_CARTAO"),
        // Tax code lists.
        QStringLiteral("TCFOP"), QStringLiteral("TNCM"), QStringLiteral("TOPERACOES_FISCAIS"),
        // Fleet and staff.
        QStringLiteral("TFROTA"), QStringLiteral("TMOTIVOS_FROTA"), QStringLiteral("TPECAS_SERVICOS_FROTA"),
        QStringLiteral("TTIPOS_MULTA"), QStringLiteral("TCARGOS_FUNCIONARIOS"), QStringLiteral("TCOMISSOES_CARGOS"),
        QStringLiteral("TTIPOS_DOC_CARGO_OBRIG"), QStringLiteral("TARTIGOS_CLT"), QStringLiteral("TMOTIVOS_ADVERTENCIA"),
        QStringLiteral("TMOTIVOS_FALTA"), QStringLiteral("THORARIOS_TRABALHO"), QStringLiteral("TCICLOS_HORARIOS"),
        QStringLiteral("TEVENTOS_CICLOS_HORARIOS")};
    return pequenas.contains(tabela) || tabela.startsWith(u"TPERMISSOES_") || tabela.startsWith(u"TCONFIGURACOES_");
}

// The schema's tables a statement names, by the name or alias the plan
// shows for each.
QHash<QString, QString> tabelasPorApelido(const QString &sql)
{
    QHash<QString, QString> mapa;
    for (const Esquema::TabelaLida &lida : Esquema::tabelasLidas(sql)) {
        mapa.insert(lida.tabela, lida.tabela);
        if (!lida.apelido.isEmpty())
            mapa.insert(lida.apelido, lida.tabela);
    }
    return mapa;
}

struct Plano
{
    QStringList linhas;
    // The growing tables read from end to end, each with its step.
    QStringList lidas;
    QString erro;
};

Plano planoSqlite(const QSqlDatabase &db, const Leitura::Instrucao &instrucao, bool pesquisa)
{
    Plano plano;
    QSqlQuery e(db);
    if (!e.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + instrucao.sql)) {
        plano.erro = e.lastError().text();
        return plano;
    }
    for (auto it = instrucao.valores.constBegin(); it != instrucao.valores.constEnd(); ++it)
        e.bindValue(u':' + it.key(), it.value());
    if (!e.exec()) {
        plano.erro = e.lastError().text();
        return plano;
    }
    while (e.next())
        plano.linhas.append(e.value(3).toString());
    const QHash<QString, QString> apelidos = tabelasPorApelido(instrucao.sql);
    // The outer loop walking the table in the key's order gives the rows
    // in the query's order when nothing sorts them afterwards.
    const bool ordenada = pesquisa && instrucao.sql.contains(QStringLiteral("ORDER BY"))
                          && !plano.linhas.contains(QStringLiteral("USE TEMP B-TREE FOR ORDER BY"));
    // "SCAN T", "SCAN T USING INDEX I": every row of T, or every entry of
    // its index.
    static const QRegularExpression varredura(QStringLiteral("^SCAN (\\S+)( USING .*INDEX .*)?$"));
    for (qsizetype i = 0; i < plano.linhas.size(); ++i) {
        const QRegularExpressionMatch m = varredura.match(plano.linhas[i]);
        const QString tabela = m.hasMatch() ? apelidos.value(m.captured(1).toUpper()) : QString();
        if (tabela.isEmpty() || pequena(tabela) || (i == 0 && ordenada))
            continue;
        plano.lidas.append(QStringLiteral("%1 (%2)").arg(tabela, plano.linhas[i]));
    }
    return plano;
}

// PostgreSQL's generic plan of the statement as the server's driver
// prepares it, with sequential scans priced out.
Plano planoPostgres(const QSqlDatabase &db, const Leitura::Instrucao &instrucao, bool pesquisa)
{
    Plano plano;
    QSqlQuery preparada(db);
    if (!preparada.prepare(instrucao.sql)) {
        plano.erro = preparada.lastError().text();
        return plano;
    }
    QSqlQuery nome(db);
    if (!nome.exec(QStringLiteral("SELECT name, cardinality(parameter_types) FROM pg_prepared_statements "
                                  "ORDER BY prepare_time DESC LIMIT 1"))
        || !nome.next()) {
        plano.erro = nome.lastError().text();
        return plano;
    }
    QStringList nulos;
    for (int i = 0; i < nome.value(1).toInt(); ++i)
        nulos.append(QStringLiteral("NULL"));
    // Empty tables make sorting and hashing look free: for a search, the
    // walk in its order is asked for whenever an index gives one.
    const QStringList ajustes{QStringLiteral("enable_sort"), QStringLiteral("enable_hashjoin"),
                              QStringLiteral("enable_mergejoin")};
    QSqlQuery ajuste(db);
    for (const QString &a : ajustes)
        ajuste.exec(QStringLiteral("SET %1 = %2").arg(a, pesquisa ? QStringLiteral("off") : QStringLiteral("on")));
    QSqlQuery e(db);
    if (!e.exec(QStringLiteral("EXPLAIN (FORMAT JSON) EXECUTE %1%2")
                    .arg(nome.value(0).toString(), nulos.isEmpty() ? QString() : u'(' + nulos.join(u',') + u')'))
        || !e.next()) {
        plano.erro = e.lastError().text();
        return plano;
    }
    struct No
    {
        QString tipo, tabela, linha;
        bool semCondicao = false;
    };
    QList<No> nos;
    std::function<void(const QJsonObject &, int)> percorrer = [&](const QJsonObject &no, int nivel) {
        No n;
        n.tipo = no.value(QStringLiteral("Node Type")).toString();
        n.tabela = no.value(QStringLiteral("Relation Name")).toString().toUpper();
        n.linha = n.tipo;
        if (!n.tabela.isEmpty())
            n.linha += QStringLiteral(" on ") + n.tabela;
        if (no.contains(QStringLiteral("Index Name")))
            n.linha += QStringLiteral(" using ") + no.value(QStringLiteral("Index Name")).toString();
        n.semCondicao = !no.contains(QStringLiteral("Index Cond"));
        plano.linhas.append(QString(nivel * 2, u' ') + n.linha);
        nos.append(n);
        for (const QJsonValue &filho : no.value(QStringLiteral("Plans")).toArray())
            percorrer(filho.toObject(), nivel + 1);
    };
    percorrer(QJsonDocument::fromJson(e.value(0).toByteArray()).array().at(0).toObject().value(QStringLiteral("Plan")).toObject(),
              0);
    const bool ordenada = pesquisa && instrucao.sql.contains(QStringLiteral("ORDER BY"))
                          && std::none_of(nos.cbegin(), nos.cend(), [](const No &n) { return n.tipo == u"Sort"; });
    for (const No &n : std::as_const(nos)) {
        if (n.tabela.isEmpty() || pequena(n.tabela))
            continue;
        const bool indiceInteiro = (n.tipo == u"Index Scan" || n.tipo == u"Index Only Scan") && n.semCondicao;
        if (n.tipo == u"Seq Scan" || (indiceInteiro && !ordenada))
            plano.lidas.append(QStringLiteral("%1 (%2)").arg(n.tabela, n.linha));
    }
    return plano;
}

// The values a query's plan is asked with: a list of keys holds one key,
// as when a user picks one row.
QVariantMap valoresDoPlano(const Consulta &consulta)
{
    QVariantMap valores;
    static const QRegularExpression lista(QStringLiteral("\\{CHAVES:([A-Z_][A-Z0-9_]*)"));
    for (auto it = lista.globalMatch(consulta.sql); it.hasNext();)
        valores.insert(it.next().captured(1), QStringLiteral("1"));
    return valores;
}

// Every query's plan on the database BancoDados is set to: the faults, one
// text each, naming the query, the table and the plan.
QStringList faltasDoCatalogo()
{
    QStringList faltas;
    QList<const Consulta *> consultas = Catalogo::instancia().consultas();
    std::sort(consultas.begin(), consultas.end(), [](const Consulta *a, const Consulta *b) { return a->nome < b->nome; });
    const bool sqlite = BancoDados::instancia().ehSqlite();
    const QSqlDatabase db = BancoDados::instancia().conexao();
    if (!sqlite) {
        QSqlQuery ajuste(db);
        ajuste.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
        ajuste.exec(QStringLiteral("SET enable_seqscan = off"));
    }
    QStringList vistas;
    for (const Consulta *c : std::as_const(consultas)) {
        // Queries answered by code have no statement of their own.
        if (c->sql.isEmpty())
            continue;
        vistas.append(c->nome);
        const Leitura::Instrucao instrucao = Leitura::instrucaoDaConsulta(*c, valoresDoPlano(*c));
        const bool pesquisa = c->sql.contains(QStringLiteral("{PESQUISA}"));
        const Plano plano = sqlite ? planoSqlite(db, instrucao, pesquisa) : planoPostgres(db, instrucao, pesquisa);
        if (!plano.erro.isEmpty()) {
            faltas.append(QStringLiteral("%1: o banco não planejou a consulta: %2").arg(c->nome, plano.erro));
            continue;
        }
        const bool excecao = excecoes().contains(c->nome);
        // PostgreSQL may reach every row through an index condition that
        // keeps them all (IS NOT NULL); SQLite's plans tell plainly.
        if (excecao && sqlite && plano.lidas.isEmpty())
            faltas.append(QStringLiteral("%1 já não lê uma tabela inteira: tire-a das exceções").arg(c->nome));
        if (excecao)
            continue;
        for (const QString &lida : plano.lidas)
            faltas.append(QStringLiteral("%1 lê toda a tabela %2; plano:\n    %3")
                              .arg(c->nome, lida, plano.linhas.join(QStringLiteral("\n    "))));
    }
    for (auto it = excecoes().constBegin(); it != excecoes().constEnd(); ++it) {
        if (!vistas.contains(it.key()))
            faltas.append(QStringLiteral("exceção de uma consulta que não existe: %1").arg(it.key()));
    }
    return faltas;
}

// On PostgreSQL each declared trigram index serves the "contains" of a
// search as the server writes it (UPPER(x) LIKE UPPER(:text)), in the
// generic plan of a prepared statement: the index exists and its
// expression is the search's.
QStringList faltasDasPesquisasDeTexto()
{
    QStringList faltas;
    QSqlQuery q(BancoDados::instancia().conexao());
    q.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    q.exec(QStringLiteral("SET enable_seqscan = off"));
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        for (const auto &[nome, coluna] : Esquema::indicesTexto(t)) {
            QStringList plano;
            if (q.exec(QStringLiteral("PREPARE contendo (text) AS SELECT CHAVE FROM %1 WHERE UPPER(%2) LIKE UPPER($1) "
                                      "ESCAPE '\\'")
                           .arg(t.nome, coluna))
                && q.exec(QStringLiteral("EXPLAIN EXECUTE contendo ('%ana%')"))) {
                while (q.next())
                    plano.append(q.value(0).toString());
            } else {
                plano.append(q.lastError().text());
            }
            q.exec(QStringLiteral("DEALLOCATE contendo"));
            if (!plano.join(u'\n').contains(nome, Qt::CaseInsensitive))
                faltas.append(QStringLiteral("%1.%2: a pesquisa por parte do texto não usa %3; plano:\n    %4")
                                  .arg(t.nome, coluna, nome, plano.join(QStringLiteral("\n    "))));
        }
    }
    return faltas;
}

// On SQLite every search of the catalogue for a part of a column with
// trigrams asks the trigram table for its rows instead of reading the
// column's table.
QStringList faltasDasPesquisasDeTrigramas()
{
    QStringList faltas;
    int vistas = 0;
    const QSqlDatabase db = BancoDados::instancia().conexao();
    for (const Consulta *c : Catalogo::instancia().consultas()) {
        if (!c->sql.contains(QStringLiteral("{PESQUISA}")))
            continue;
        const QHash<QString, QString> apelidos = tabelasPorApelido(c->sql);
        for (const ExpressaoPesquisa &e : c->pesquisa) {
            const QString coluna = e.sql.section(u'.', -1).trimmed();
            const QString nomeada = e.sql.contains(u'.') ? e.sql.section(u'.', 0, 0).trimmed().toUpper() : c->tabela;
            const Tabela *tabela = Esquema::instancia().tabela(apelidos.value(nomeada));
            if (!tabela)
                continue;
            for (const auto &[nome, comTrigramas] : Esquema::indicesTexto(*tabela)) {
                if (comTrigramas != coluna)
                    continue;
                ++vistas;
                QVariantMap valores = valoresDoPlano(*c);
                valores.insert(QStringLiteral("PESQUISA"),
                               QStringLiteral("UPPER(%1) CONTAINING UPPER('ana maria')").arg(e.cliente));
                const Plano plano = planoSqlite(db, Leitura::instrucaoDaConsulta(*c, valores), true);
                const bool lida = std::any_of(plano.lidas.cbegin(), plano.lidas.cend(),
                                              [&](const QString &l) { return l.startsWith(tabela->nome + u' '); });
                if (!plano.erro.isEmpty() || lida || !plano.linhas.join(u'\n').contains(nome))
                    faltas.append(QStringLiteral("%1, pesquisa por parte de %2: não usa %3; plano:\n    %4 %5")
                                      .arg(c->nome, e.cliente, nome, plano.linhas.join(QStringLiteral("\n    ")), plano.erro));
            }
        }
    }
    if (vistas == 0)
        faltas.append(QStringLiteral("nenhuma pesquisa do catálogo procura parte de uma coluna com trigramas"));
    return faltas;
}

// Each fault on a line of its own (a test's message is cut short), then
// what to do about them.
QString relatorio(const QStringList &faltas)
{
    for (const QString &falta : faltas)
        qWarning().noquote() << falta;
    return QStringLiteral("%1 falha(s) acima. Declare o índice que serve a consulta junto da tabela "
                          "(Tabela::indices) ou, se ela precisa ler tudo, acrescente-a às exceções com o motivo.")
        .arg(faltas.size());
}

} // namespace

void TestePlanosConsultas::sqlite()
{
    BancoDados::configurar(m_pasta.filePath(QStringLiteral("planos.sqlite")));
    BancoDados::instancia().criarEsquema();
    const QStringList faltas = faltasDoCatalogo() + faltasDasPesquisasDeTrigramas();
    QVERIFY2(faltas.isEmpty(), qPrintable(relatorio(faltas)));
}

void TestePlanosConsultas::postgres()
{
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    if (url.isEmpty())
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida");
    QCOMPARE(EsvaziarPostgres(url), QString());
    BancoDados::configurar(url);
    BancoDados::instancia().criarEsquema();
    const QStringList faltas = faltasDoCatalogo() + faltasDasPesquisasDeTexto();
    QVERIFY2(faltas.isEmpty(), qPrintable(relatorio(faltas)));
}

// A database made before an index was declared gets it at the next start.
void TestePlanosConsultas::indicesEmBancoExistente()
{
    BancoDados::configurar(m_pasta.filePath(QStringLiteral("existente.sqlite")));
    BancoDados::instancia().criarEsquema();
    const Tabela *contas = Esquema::instancia().tabela(u"TCONTASRECEBER");
    QVERIFY(contas && !contas->indices.isEmpty());
    const QString indice = Esquema::indices(*contas).constLast().first;
    BancoDados::instancia().executar(QStringLiteral("DROP INDEX %1").arg(indice));
    BancoDados::instancia().criarEsquema();
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :NOME"),
        {{QStringLiteral("NOME"), indice}});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestePlanosConsultas)

#include "tst_planosconsultas.moc"
