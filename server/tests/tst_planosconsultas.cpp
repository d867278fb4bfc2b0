#include "bancodados.h"
#include "catalogo.h"
#include "esquema.h"
#include "leitura.h"
#include "servidorteste.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// Every query of the catalogue (what a form, search, list or report reads)
// is planned by the database itself, SQLite and PostgreSQL, with its
// placeholders bound, and no plan reads a whole table that grows with the
// company's years. A year of rows is not needed: SQLite's plan does not
// depend on the rows, and PostgreSQL's generic plan is asked with sequential
// scans priced out, so that a table it still reads from end to end has no
// index that serves the query.
class TestePlanosConsultas final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sqlite();
    void postgres();

private:
    QStringList faltas(bool sqlite);

    QTemporaryDir m_pasta;
};

void TestePlanosConsultas::initTestCase()
{
}

// Registries that a company fills once and seldom adds to (tens to a few
// thousand rows: kinds, units, places, national code lists, vehicles,
// accounts of banks, price tables), its users, permissions and settings,
// and the stored reports. Reading one whole is as cheap as its index; every
// other table grows with the years and is checked.
bool pequena(const QString &tabela)
{
    static const QStringList pequenas{
        // People and places.
        "TEMPRESAS", "TPERIODOS", "TTIPOS_DOC_PESSOA", "TTIPOS_DOC_PESSOA_OBRIG", "TCNAES", "TVINCULO_EMPRESA_CNAES",
        "TPROFISSOES_ENTIDADES", "TCOMPLEMENTOS_ENDERECOS", "TCOMO_CONHECEU_EMPRESA", "TPAISES", "TESTADOS", "TCIDADES",
        "TBAIRROS", "TFERIADOS",
        // Users and settings.
        "TGRUPOSPERMISSOES", "TUSUARIOS", "TCONTAS_EMAIL", "TSCRIPTSQL", "TPARAMETROS_SCRIPTSQL", "TCAMPOS_SCRIPTSQL",
        "TIMPRESSORASNF", "TMARCASIMPRESSORASNF", "TMODELOSIMPRESSORASNF", "TVELOCIDADESIMPRESSORASNF",
        // Stock and sales.
        "TUNIDADES_MEDIDA", "TMARCAS", "TGRUPOS_PRODUTOS", "TGRADE_PRODUTOS", "TESTOQUES", "TSUBESTOQUES", "TSERVICOS",
        "TCUSTOS", "TTABELAS_PRECOS", "TMARCAS_VEICULOS", "TMODELOS_VEICULOS", "TPROMOCOES_EVENTOS",
        "TDESTINOS_VALOR_FIXO", "TITENS_PACOTES_VIAGENS", "TTIPOS_APURACAO_VIAGEM",
        // Money.
        "TGRUPOCONTA", "TTIPOSPAGAMENTO", "TCENTROCUSTO", "TFAIXA_COMISSAO", "TMOEDAS", "TCONDICOES_PAGAMENTO",
        "TPARCELAS_CONDICOES_PAGAMENTO", "TTIPOS_PAGAMENTO_CONDICAO", "TBANCOS", "TCONTABANCARIA", "TOPERACAOBANCARIA",
        "TOPERADORAS_CARTAO", "TPARCELAS_OPERADORA_CARTAO",
        // Tax code lists.
        "TCFOP", "TNCM", "TOPERACOES_FISCAIS",
        // Fleet and staff.
        "TFROTA", "TMOTIVOS_FROTA", "TPECAS_SERVICOS_FROTA", "TTIPOS_MULTA", "TCARGOS_FUNCIONARIOS",
        "TCOMISSOES_CARGOS", "TTIPOS_DOC_CARGO_OBRIG", "TARTIGOS_CLT", "TMOTIVOS_ADVERTENCIA", "TMOTIVOS_FALTA",
        "THORARIOS_TRABALHO", "TCICLOS_HORARIOS", "TEVENTOS_CICLOS_HORARIOS"};
    return pequenas.contains(tabela) || tabela.startsWith(u"TPERMISSOES_") || tabela.startsWith(u"TCONFIGURACOES_");
}

// The tables a statement names and the alias each goes by.
QHash<QString, QString> tabelasPorApelido(const QString &sql)
{
    static const QRegularExpression re(QStringLiteral("\\b(?:FROM|JOIN)\\s+(T[A-Z0-9_]*)(?:\\s+(?:AS\\s+)?([A-Z][A-Z0-9_]*))?"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QStringList palavras{QStringLiteral("WHERE"), QStringLiteral("LEFT"), QStringLiteral("JOIN"),
                                      QStringLiteral("INNER"), QStringLiteral("ON"), QStringLiteral("ORDER"),
                                      QStringLiteral("GROUP"), QStringLiteral("UNION"), QStringLiteral("CROSS"),
                                      QStringLiteral("LIMIT"), QStringLiteral("HAVING"), QStringLiteral("USING")};
    QHash<QString, QString> mapa;
    for (auto it = re.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString tabela = m.captured(1).toUpper();
        mapa.insert(tabela, tabela);
        const QString apelido = m.captured(2).toUpper();
        if (!apelido.isEmpty() && !palavras.contains(apelido))
            mapa.insert(apelido, tabela);
    }
    return mapa;
}

QStringList TestePlanosConsultas::faltas(bool sqlite)
{
    QStringList lista;
    QList<const Consulta *> consultas = Catalogo::instancia().consultas();
    std::sort(consultas.begin(), consultas.end(), [](const Consulta *a, const Consulta *b) { return a->nome < b->nome; });
    QSqlDatabase db = BancoDados::instancia().conexao();
    QSqlQuery q(db);
    if (!sqlite) {
        q.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
        q.exec(QStringLiteral("SET enable_seqscan = off"));
    }
    for (const Consulta *c : consultas) {
        if (c->sql.isEmpty())
            continue;
        // A list of keys holds one key, as when a user picks one row.
        QVariantMap valores;
        static const QRegularExpression marcadorLista(QStringLiteral("\\{CHAVES:([A-Z_][A-Z0-9_]*)"));
        for (auto it = marcadorLista.globalMatch(c->sql); it.hasNext();)
            valores.insert(it.next().captured(1), QStringLiteral("1"));
        const Leitura::Instrucao instrucao = Leitura::instrucaoDaConsulta(*c, valores);
        const QHash<QString, QString> apelidos = tabelasPorApelido(instrucao.sql);
        QStringList plano;
        QStringList lidas;
        if (sqlite) {
            QSqlQuery e(db);
            if (!e.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + instrucao.sql)) {
                lista.append(c->nome + QStringLiteral(": ") + e.lastError().text());
                continue;
            }
            for (auto it = instrucao.valores.constBegin(); it != instrucao.valores.constEnd(); ++it)
                e.bindValue(u':' + it.key(), it.value());
            if (!e.exec()) {
                lista.append(c->nome + QStringLiteral(": ") + e.lastError().text());
                continue;
            }
            static const QRegularExpression varredura(QStringLiteral("^SCAN (\\S+)$"));
            while (e.next()) {
                const QString passo = e.value(3).toString();
                plano.append(passo);
                const auto m = varredura.match(passo);
                if (m.hasMatch() && apelidos.contains(m.captured(1).toUpper()) && !pequena(apelidos.value(m.captured(1).toUpper())))
                    lidas.append(apelidos.value(m.captured(1).toUpper()) + QStringLiteral(" (") + passo + u')');
            }
        } else {
            QSqlQuery p(db);
            if (!p.prepare(instrucao.sql)) {
                lista.append(c->nome + QStringLiteral(": ") + p.lastError().text());
                continue;
            }
            QSqlQuery n(db);
            n.exec(QStringLiteral("SELECT name, cardinality(parameter_types) FROM pg_prepared_statements ORDER BY prepare_time DESC LIMIT 1"));
            if (!n.next()) {
                lista.append(c->nome + QStringLiteral(": sem instrução preparada"));
                continue;
            }
            QStringList nulos;
            for (int i = 0; i < n.value(1).toInt(); ++i)
                nulos.append(QStringLiteral("NULL"));
            QSqlQuery e(db);
            if (!e.exec(QStringLiteral("EXPLAIN (FORMAT JSON) EXECUTE %1%2").arg(n.value(0).toString(), nulos.isEmpty() ? QString() : u'(' + nulos.join(u',') + u')'))
                || !e.next()) {
                lista.append(c->nome + QStringLiteral(": ") + e.lastError().text());
                continue;
            }
            std::function<void(const QJsonObject &, int)> percorrer = [&](const QJsonObject &no, int nivel) {
                const QString tipo = no.value(QStringLiteral("Node Type")).toString();
                const QString relacao = no.value(QStringLiteral("Relation Name")).toString().toUpper();
                QString linha = QString(nivel * 2, u' ') + tipo;
                if (!relacao.isEmpty())
                    linha += QStringLiteral(" on ") + relacao;
                if (no.contains(QStringLiteral("Index Name")))
                    linha += QStringLiteral(" using ") + no.value(QStringLiteral("Index Name")).toString();
                plano.append(linha);
                const bool completa = tipo == u"Seq Scan"
                                      || ((tipo == u"Index Scan" || tipo == u"Index Only Scan")
                                          && !no.contains(QStringLiteral("Index Cond"))
                                          && no.value(QStringLiteral("Index Name")).toString().endsWith(u"_pkey"));
                if (completa && !pequena(relacao))
                    lidas.append(relacao + QStringLiteral(" (") + linha.trimmed() + u')');
                for (const QJsonValue &filho : no.value(QStringLiteral("Plans")).toArray())
                    percorrer(filho.toObject(), nivel + 1);
            };
            const QJsonArray raiz = QJsonDocument::fromJson(e.value(0).toByteArray()).array();
            percorrer(raiz.at(0).toObject().value(QStringLiteral("Plan")).toObject(), 0);
        }
        for (const QString &l : lidas)
            lista.append(QStringLiteral("%1 lê toda a tabela %2\n    %3").arg(c->nome, l, plano.join(QStringLiteral("\n    "))));
    }
    return lista;
}

void TestePlanosConsultas::sqlite()
{
    BancoDados::configurar(m_pasta.filePath(QStringLiteral("planos.sqlite")));
    BancoDados::instancia().criarEsquema();
    const QStringList f = faltas(true);
    for (const QString &l : f) qInfo().noquote() << l;
    QVERIFY2(f.isEmpty(), qPrintable(QString::number(f.size())));
}

void TestePlanosConsultas::postgres()
{
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    if (url.isEmpty())
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida");
    QCOMPARE(EsvaziarPostgres(url), QString());
    try {
    BancoDados::configurar(url);
    BancoDados::instancia().criarEsquema();
    const QStringList f = faltas(false);
    for (const QString &l : f) qInfo().noquote() << l;
    QVERIFY2(f.isEmpty(), qPrintable(QString::number(f.size())));
    } catch (const std::exception &e) { QFAIL(e.what()); }
}

QTEST_GUILESS_MAIN(TestePlanosConsultas)

#include "tst_planosconsultas.moc"
