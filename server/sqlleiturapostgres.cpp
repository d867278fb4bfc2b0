#include "sqlleiturainterno.h"

#include "bancodados.h"
#include "errorequisicao.h"
#include "sqlposicional.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace SqlLeitura::Interno {

namespace {

using Resposta = std::unique_ptr<PGresult, decltype(&PQclear)>;

Resposta respostaDe(PGresult *r)
{
    return Resposta(r, &PQclear);
}

struct ConexaoLeitura
{
    PGconn *pg = nullptr;
    ~ConexaoLeitura() { PQfinish(pg); }
};

// This thread's connection as the read-only login.
PGconn *conexao()
{
    thread_local ConexaoLeitura c;
    if (c.pg && PQstatus(c.pg) == CONNECTION_OK)
        return c.pg;
    PQfinish(c.pg);
    c.pg = nullptr;
    const QString leitor = configuracao().leitor;
    if (leitor.isEmpty())
        throw ErroRequisicao(503, QStringLiteral("O servidor não tem um usuário somente leitura para executar scripts e "
                                                 "consultas SQL (opção --scripts-database)."));
    c.pg = PQconnectdb(leitor.toUtf8().constData());
    if (PQstatus(c.pg) != CONNECTION_OK)
        throw ErroRequisicao::interno(QStringLiteral("conexão somente leitura: %1").arg(QString::fromUtf8(PQerrorMessage(c.pg))));
    PQsetClientEncoding(c.pg, "UTF8");
    return c.pg;
}

enum class Etapa { Preparar, Declarar, Buscar };

[[noreturn]] void falhar(PGconn *pg, const PGresult *r, Etapa etapa)
{
    const QString estado = QString::fromLatin1(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
    const char *primaria = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const QString mensagem = QString::fromUtf8(primaria ? primaria : PQerrorMessage(pg));
    if (PQstatus(pg) != CONNECTION_OK || estado.isEmpty())
        throw ErroRequisicao::interno(QStringLiteral("consulta somente leitura: %1").arg(mensagem));
    if (estado == u"57014")
        tempoEsgotado();
    if (estado == u"42501")
        recusarProtegida();
    if (estado == u"25006")
        recusarEscrita();
    // A cursor is only declared over SELECT or VALUES, without writing WITH.
    if (etapa == Etapa::Declarar && (estado == u"42601" || estado == u"0A000"))
        recusarEscrita();
    if (etapa == Etapa::Buscar)
        falhaExecucao(mensagem);
    recusarInvalido(mensagem);
}

// A transaction that cannot write, bounded by the time-out and always
// rolled back.
class Transacao final
{
public:
    explicit Transacao(PGconn *pg) : m_pg(pg)
    {
        const QByteArray inicio = QByteArrayLiteral("BEGIN READ ONLY; SET LOCAL statement_timeout = ")
                                + QByteArray::number(qint64(configuracao().segundos) * 1000)
                                + QByteArrayLiteral("; SET LOCAL DateStyle = 'ISO, YMD'");
        const Resposta r = respostaDe(PQexec(pg, inicio.constData()));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            falhar(pg, r.get(), Etapa::Preparar);
    }
    ~Transacao() { PQclear(PQexec(m_pg, "ROLLBACK")); }
    Transacao(const Transacao &) = delete;
    Transacao &operator=(const Transacao &) = delete;

private:
    PGconn *m_pg;
};

TextoPosicional conferido(const QString &sql)
{
    TextoPosicional t = paraPosicional(sql);
    if (t.vazio)
        recusarVazio();
    if (t.varias)
        recusarVarias();
    return t;
}

// Starts the statement as a cursor without fetching a row: the executor's
// start checks that it only reads and that every column it reads is granted.
void declarar(PGconn *pg, const TextoPosicional &t, const std::vector<QByteArray> &valores,
              const std::vector<bool> &nulos)
{
    const QByteArray comando = QByteArrayLiteral("DECLARE orvik_script NO SCROLL CURSOR FOR ") + t.sql.toUtf8();
    std::vector<const char *> ponteiros;
    for (size_t i = 0; i < valores.size(); ++i)
        ponteiros.push_back(nulos[i] ? nullptr : valores[i].constData());
    const Resposta r = respostaDe(PQexecParams(pg, comando.constData(), int(ponteiros.size()), nullptr,
                                               ponteiros.data(), nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        falhar(pg, r.get(), Etapa::Declarar);
}

// The schema's column types by PostgreSQL's type numbers.
std::optional<TipoColuna> tipoDoOid(Oid tipo, int modificador, int *tamanho)
{
    switch (tipo) {
    case 16:
        return TipoColuna::Logico;
    case 20:
    case 21:
    case 23:
    case 26:
        return TipoColuna::Inteiro;
    case 700:
    case 701:
    case 1700:
        return TipoColuna::Real;
    case 1082:
        return TipoColuna::Data;
    case 1114:
    case 1184:
        return TipoColuna::DataHora;
    case 1083:
    case 1266:
        return TipoColuna::Hora;
    case 1042:
    case 1043:
        *tamanho = modificador > 4 ? modificador - 4 : 0;
        return TipoColuna::Texto;
    case 25:
        return TipoColuna::Texto;
    case 17:
        return TipoColuna::Blob;
    default:
        return std::nullopt;
    }
}

const char *const nomeDescrita = "orvik_descricao";

void executarComando(PGconn *pg, const QByteArray &comando)
{
    const Resposta r = respostaDe(PQexec(pg, comando.constData()));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        falhar(pg, r.get(), Etapa::Preparar);
}

// Built-in functions that run a query given as text, which no plan shows.
const QRegularExpression &funcoesQueConsultam()
{
    static const QRegularExpression re(
        QStringLiteral("\\b(query_to_xml\\w*|cursor_to_xml\\w*|table_to_xml\\w*|schema_to_xml\\w*|database_to_xml\\w*|"
                       "ts_stat|ts_rewrite)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Collects the tables a plan reads; refuses a table that is not the
// schema's and a function that would read what the plan does not show.
void percorrerPlano(const QJsonValue &no, QStringList &tabelas)
{
    if (no.isArray()) {
        for (const QJsonValue &v : no.toArray())
            percorrerPlano(v, tabelas);
        return;
    }
    if (no.isString()) {
        const QRegularExpressionMatch m = funcoesQueConsultam().match(no.toString());
        if (m.hasMatch())
            recusarFuncao(m.captured(1));
        return;
    }
    if (!no.isObject())
        return;
    const QJsonObject objeto = no.toObject();
    if (objeto.contains(QStringLiteral("Relation Name"))) {
        const QString nome = objeto.value(QStringLiteral("Relation Name")).toString();
        const Tabela *t = tabelaLegivel(nome);
        if (!t)
            recusarTabela(nome);
        if (!tabelas.contains(t->nome))
            tabelas.append(t->nome);
    }
    for (const QJsonValue &v : objeto)
        percorrerPlano(v, tabelas);
}

// The tables the prepared description reads, from its generic plan (the
// plan of any value of its parameters, so that no value hides a table).
QStringList tabelasDoPlano(PGconn *pg, int parametros)
{
    executarComando(pg, "SET LOCAL plan_cache_mode = force_generic_plan");
    QByteArray explicar = QByteArrayLiteral("EXPLAIN (VERBOSE, FORMAT JSON) EXECUTE ") + nomeDescrita;
    if (parametros > 0) {
        QByteArrayList nulos;
        for (int i = 0; i < parametros; ++i)
            nulos.append("NULL");
        explicar += '(' + nulos.join(", ") + ')';
    }
    const Resposta r = respostaDe(PQexec(pg, explicar.constData()));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) < 1)
        falhar(pg, r.get(), Etapa::Declarar);
    QStringList tabelas;
    percorrerPlano(QJsonDocument::fromJson(QByteArray(PQgetvalue(r.get(), 0, 0), PQgetlength(r.get(), 0, 0))).array(),
                   tabelas);
    return tabelas;
}

// What one row of a single-row result takes in the answer.
qint64 tamanhoDaLinha(const PGresult *r)
{
    qint64 total = tamanhoLinha;
    for (int i = 0; i < PQnfields(r); ++i) {
        const int n = PQgetlength(r, 0, i);
        int tamanhoDeclarado = 0;
        const std::optional<TipoColuna> tipo = tipoDoOid(PQftype(r, i), PQfmod(r, i), &tamanhoDeclarado);
        if (PQgetisnull(r, 0, i))
            total += tamanhoNulo;
        else if (PQftype(r, i) == 17)
            // "\\x" and two hexadecimal digits a byte.
            total += tamanhoBytes(std::max(0, n - 2) / 2);
        else if (!tipo || tipo == TipoColuna::Texto)
            total += tamanhoTexto(PQgetvalue(r, 0, i), n);
        else
            total += std::max<qint64>(n + tamanhoSeparador, tamanhoNumero);
    }
    return total;
}

// The rows read so far and where the reading stands.
struct Busca
{
    QList<ColunaBruta> colunas;
    QList<QVariantList> linhas;
    qint64 bytes = 0;
    Resultado::Corte corte = Resultado::Corte::Nenhum;
    bool fim = false;
    int lotes = 0;
};

// Fetches up to `quantas` rows of the cursor, one at a time; a row past a
// cap is read and dropped.
void buscarLote(PGconn *pg, qint64 quantas, Busca &busca)
{
    const Configuracao &limites = configuracao();
    const QByteArray comando = QByteArrayLiteral("FETCH FORWARD ") + QByteArray::number(quantas)
                             + QByteArrayLiteral(" FROM orvik_script");
    if (!PQsendQuery(pg, comando.constData()))
        falhar(pg, nullptr, Etapa::Buscar);
    PQsetSingleRowMode(pg);
    ++busca.lotes;
    qint64 recebidas = 0;
    // Every result is taken before anything else goes to the connection.
    Resposta erro = respostaDe(nullptr);
    while (PGresult *bruto = PQgetResult(pg)) {
        Resposta r = respostaDe(bruto);
        const ExecStatusType estado = PQresultStatus(r.get());
        if (estado != PGRES_SINGLE_TUPLE && estado != PGRES_TUPLES_OK) {
            if (!erro)
                erro = std::move(r);
            continue;
        }
        if (busca.colunas.isEmpty()) {
            for (int i = 0; i < PQnfields(r.get()); ++i) {
                ColunaBruta coluna{QString::fromUtf8(PQfname(r.get(), i)), std::nullopt, 0};
                coluna.tipo = tipoDoOid(PQftype(r.get(), i), PQfmod(r.get(), i), &coluna.tamanho);
                busca.colunas.append(coluna);
            }
        }
        if (estado == PGRES_TUPLES_OK || busca.corte != Resultado::Corte::Nenhum)
            continue;
        ++recebidas;
        if (busca.linhas.size() == limites.linhas) {
            busca.corte = Resultado::Corte::Linhas;
            continue;
        }
        const qint64 tamanho = tamanhoDaLinha(r.get());
        if (busca.bytes + tamanho > limites.bytes) {
            busca.corte = Resultado::Corte::Bytes;
            continue;
        }
        busca.bytes += tamanho;
        QVariantList linha;
        linha.reserve(PQnfields(r.get()));
        for (int i = 0; i < PQnfields(r.get()); ++i)
            linha.append(PQgetisnull(r.get(), 0, i)
                             ? QVariant()
                             : QVariant(QString::fromUtf8(PQgetvalue(r.get(), 0, i), PQgetlength(r.get(), 0, i))));
        busca.linhas.append(std::move(linha));
    }
    if (erro) {
        // The time-out only cut short the rows that were to be dropped.
        if (busca.corte != Resultado::Corte::Nenhum && QByteArray(PQresultErrorField(erro.get(), PG_DIAG_SQLSTATE)) == "57014")
            return;
        falhar(pg, erro.get(), Etapa::Buscar);
    }
    busca.fim = recebidas < quantas;
}

QString identificador(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

Descricao descreverPostgres(const QString &sql)
{
    const TextoPosicional t = conferido(sql);
    PGconn *pg = conexao();
    const Transacao transacao(pg);
    // A statement left by a description that failed half-way.
    executarComando(pg, "DEALLOCATE ALL");
    const Resposta preparada = respostaDe(PQprepare(pg, nomeDescrita, t.sql.toUtf8().constData(), 0, nullptr));
    if (PQresultStatus(preparada.get()) != PGRES_COMMAND_OK)
        falhar(pg, preparada.get(), Etapa::Preparar);
    const Resposta descrita = respostaDe(PQdescribePrepared(pg, nomeDescrita));
    if (PQresultStatus(descrita.get()) != PGRES_COMMAND_OK)
        falhar(pg, descrita.get(), Etapa::Preparar);
    // "$1" written by hand is a parameter no name stands for.
    if (PQnparams(descrita.get()) != t.nomes.size())
        recusarParametro(QStringLiteral("$%1").arg(PQnparams(descrita.get())));
    if (PQnfields(descrita.get()) == 0)
        recusarSemColunas();
    declarar(pg, t, std::vector<QByteArray>(size_t(t.nomes.size())), std::vector<bool>(size_t(t.nomes.size()), true));
    Descricao d;
    for (int i = 0; i < PQnfields(descrita.get()); ++i)
        d.colunas.append(QString::fromUtf8(PQfname(descrita.get(), i)));
    d.parametros = t.nomes;
    d.tabelas = tabelasDoPlano(pg, int(t.nomes.size()));
    executarComando(pg, "DEALLOCATE " + QByteArray(nomeDescrita));
    return d;
}

Resultado executarPostgres(const QString &sql, const QVariantMap &valores)
{
    const TextoPosicional t = conferido(sql);
    std::vector<QByteArray> textos;
    std::vector<bool> nulos;
    for (const QString &nome : t.nomes) {
        if (!valores.contains(nome))
            faltaParametro(nome);
        const QVariant v = valores.value(nome);
        nulos.push_back(v.isNull() || !v.isValid());
        textos.push_back(nulos.back() ? QByteArray() : textoDoValor(v));
    }
    const Configuracao &limites = configuracao();
    const QDeadlineTimer prazo(qint64(limites.segundos) * 1000);
    PGconn *pg = conexao();
    const Transacao transacao(pg);
    declarar(pg, t, textos, nulos);

    // The rows come in batches, one row at a time, so that no more than one
    // row beyond the caps is ever held; a batch is sized by the rows seen so
    // far, so that a cut stops the statement soon after.
    Busca busca;
    qint64 lote = 1;
    while (busca.corte == Resultado::Corte::Nenhum && !busca.fim) {
        if (busca.lotes > 0) {
            const qint64 restante = prazo.remainingTime();
            if (restante <= 0)
                tempoEsgotado();
            executarComando(pg, "SET LOCAL statement_timeout = " + QByteArray::number(std::max<qint64>(restante, 1)));
        }
        buscarLote(pg, std::min<qint64>(lote, qint64(limites.linhas) + 1 - busca.linhas.size()), busca);
        const qint64 media = busca.linhas.isEmpty() ? 1 : std::max<qint64>(busca.bytes / busca.linhas.size(), 1);
        lote = std::clamp<qint64>((limites.bytes - busca.bytes) / media, 1, 1000);
    }
    return montar(busca.colunas, std::move(busca.linhas), busca.corte, prazo);
}

void concederPostgres()
{
    const Configuracao &c = configuracao();
    if (c.leitor.isEmpty())
        return;
    const QString usuario = QUrl(c.leitor).userName();
    if (usuario.isEmpty())
        throw std::runtime_error("O destino de --scripts-database deve informar o usuário somente leitura.");
    if (usuario == QUrl(c.banco).userName())
        throw std::runtime_error("O usuário de --scripts-database deve ser outro, somente leitura, e não o dono das "
                                 "tabelas.");
    BancoDados &banco = BancoDados::instancia();
    const QString papel = identificador(usuario);
    {
        BancoDados::Transacao transacao;
        QSqlQuery esquema = banco.executar(QStringLiteral("SELECT current_schema()"));
        esquema.next();
        banco.executar(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(identificador(esquema.value(0).toString()), papel));
        for (const Tabela &t : Esquema::instancia().tabelas()) {
            banco.executar(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(t.nome, papel));
            // The server's own bookkeeping is read by nobody else.
            if (!tabelaLegivel(t.nome))
                continue;
            QStringList abertas;
            for (const Coluna &coluna : t.colunas) {
                if (!coluna.secreta)
                    abertas.append(coluna.nome);
            }
            const QString colunas = abertas.size() == t.colunas.size() ? QString() : QStringLiteral(" (%1)").arg(abertas.join(u", "));
            banco.executar(QStringLiteral("GRANT SELECT%1 ON %2 TO %3").arg(colunas, t.nome, papel));
        }
        transacao.confirmar();
    }
    // Privileges of its own would undo the grants' limits.
    PGconn *pg = nullptr;
    try {
        pg = conexao();
    } catch (const ErroRequisicao &) {
        throw std::runtime_error("Não foi possível entrar no banco de dados com o usuário de --scripts-database.");
    }
    const Resposta r = respostaDe(PQexec(pg, "SELECT rolsuper OR rolcreaterole OR rolcreatedb OR rolbypassrls "
                                             "OR rolreplication FROM pg_roles WHERE rolname = current_user"));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1 || QByteArray(PQgetvalue(r.get(), 0, 0)) != "f")
        throw std::runtime_error("O usuário de --scripts-database deve ser um usuário comum, sem privilégios de "
                                 "administração.");
}

} // namespace SqlLeitura::Interno
