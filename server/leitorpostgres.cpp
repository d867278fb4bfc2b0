/*
 * Runs SQL with named placeholders through libpq on the connection that Qt's driver opened. ler
 * checks the thread's statement cache against the connection, takes or prepares the statement,
 * sends the values as text and hands the result to the callback through a LeitorResultado. The
 * cache belongs to one thread and needs no lock. The result is freed when ler returns, so neither
 * the reader nor a view taken from it may outlive the callback.
 */
#include "leitorpostgres.h"

#include "errorequisicao.h"
#include "sqlposicional.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QTime>

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace LeitorPostgres {

namespace {

// Queries with a search filter make a new text per filter: past this many
// statements the one used longest ago is deallocated.
constexpr size_t MaximoComandos = 128;

// PostgreSQL's type numbers (pg_type.oid) of the values read.
enum : Oid {
    OidBool = 16,
    OidBytea = 17,
    OidName = 19,
    OidInt8 = 20,
    OidInt2 = 21,
    OidInt4 = 23,
    OidRegproc = 24,
    OidText = 25,
    OidOid = 26,
    OidXid = 28,
    OidCid = 29,
    OidFloat4 = 700,
    OidFloat8 = 701,
    OidBpchar = 1042,
    OidVarchar = 1043,
    OidDate = 1082,
    OidTime = 1083,
    OidTimestamp = 1114,
    OidTimestampTz = 1184,
    OidTimeTz = 1266,
    OidNumeric = 1700,
};

using Resposta = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Falls back to the connection's message when there is no result at all, as after a lost
// connection, or when the result has no text. libpq ends its messages with a line break, hence the
// trim.
QString mensagemDe(PGconn *pg, const PGresult *r)
{
    const char *texto = r ? PQresultErrorMessage(r) : "";
    return QString::fromUtf8(*texto ? texto : PQerrorMessage(pg)).trimmed();
}

// One prepared statement as the cache remembers it; the SQL text is its key in the map.
struct Comando
{
    QByteArray nome;
    // The placeholder of each $n, in order.
    QStringList parametros;
    // The relogio value of the last use; the lowest one is the first to go.
    quint64 uso = 0;
};

// The statements this thread prepared on its connection. A connection
// opened again (another handle or another server process) has none of them.
struct CacheComandos
{
    PGconn *pg = nullptr;
    // The server process of the connection. A reopened connection may get the same address as the
    // old one, so the pointer alone would not show the change.
    int processo = 0;
    // Counts uses, not time: it only has to put them in order.
    quint64 relogio = 0;
    // Not reset when the cache is cleared, so a name is not given twice in this thread, even while
    // a statement that could not be deallocated still holds its own.
    quint64 criados = 0;
    std::unordered_map<QString, Comando> comandos;

    // Must run before preparado: a statement remembered from another session would be executed by
    // a name the server does not know. It forgets the entries without sending anything.
    void conferirConexao(PGconn *conexao)
    {
        const int pid = PQbackendPID(conexao);
        if (conexao == pg && pid == processo)
            return;
        comandos.clear();
        pg = conexao;
        processo = pid;
    }

    // Makes room for one more; a statement that cannot be deallocated (the
    // transaction has failed) stays, and so does its name.
    void liberarEspaco()
    {
        if (comandos.size() < MaximoComandos)
            return;
        // A plain scan is enough, as it runs only for a new statement with the cache full.
        auto antigo = comandos.begin();
        for (auto it = comandos.begin(); it != comandos.end(); ++it) {
            if (it->second.uso < antigo->second.uso)
                antigo = it;
        }
        const QByteArray desalocar = QByteArrayLiteral("DEALLOCATE ") + antigo->second.nome;
        const Resposta r(PQexec(pg, desalocar.constData()), &PQclear);
        // Erased only once the server confirms. Otherwise the map grows past the maximum and the
        // next new statement tries again.
        if (PQresultStatus(r.get()) == PGRES_COMMAND_OK)
            comandos.erase(antigo);
    }

    // The reference stays good while other statements are added, since an unordered_map does not
    // move its elements, but ends when liberarEspaco erases the entry.
    const Comando &preparado(const QString &sql)
    {
        const auto it = comandos.find(sql);
        if (it != comandos.end()) {
            it->second.uso = ++relogio;
            return it->second;
        }
        liberarEspaco();
        const TextoPosicional posicional = paraPosicional(sql);
        Comando comando{QByteArrayLiteral("orvik_") + QByteArray::number(++criados), posicional.nomes, ++relogio};
        const QByteArray texto = posicional.sql.toUtf8();
        // No parameter types are given, so the server infers each from its place in the SQL and
        // converts the text sent to it.
        const Resposta r(PQprepare(pg, comando.nome.constData(), texto.constData(), int(comando.parametros.size()),
                                   nullptr),
                         &PQclear);
        // A statement that fails here is not cached, so the next call prepares it again.
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            throw ErroRequisicao::interno(QStringLiteral("SQL inválido: %1 [%2]").arg(mensagemDe(pg, r.get()), sql));
        return comandos.emplace(sql, std::move(comando)).first->second;
    }
};

thread_local CacheComandos t_cache;

// The value bound to a placeholder: its own name's, else one that differs
// only in case; none binds null.
const QVariant *valorDe(const QVariantMap &valores, const QString &nome)
{
    // The exact name goes first so that two keys differing only in case stay distinct. The pointer
    // leads into the caller's map.
    const auto it = valores.constFind(nome);
    if (it != valores.constEnd())
        return &it.value();
    for (auto jt = valores.constBegin(); jt != valores.constEnd(); ++jt) {
        if (jt.key().compare(nome, Qt::CaseInsensitive) == 0)
            return &jt.value();
    }
    return nullptr;
}

// The Qt type Qt's driver gives a column of PostgreSQL's type.
int tipoQt(Oid tipo)
{
    switch (tipo) {
    case OidBool:
        return QMetaType::Bool;
    case OidInt8:
        return QMetaType::LongLong;
    case OidInt2:
    case OidInt4:
    case OidOid:
    case OidRegproc:
    case OidXid:
    case OidCid:
        return QMetaType::Int;
    // For numeric this type is seen only on a null: valor answers a filled one as a string.
    case OidNumeric:
    case OidFloat4:
    case OidFloat8:
        return QMetaType::Double;
    case OidDate:
        return QMetaType::QDate;
    case OidTime:
    case OidTimeTz:
        return QMetaType::QTime;
    case OidTimestamp:
    case OidTimestampTz:
        return QMetaType::QDateTime;
    case OidBytea:
        return QMetaType::QByteArray;
    default:
        return QMetaType::QString;
    }
}

// A floating-point text as PostgreSQL writes it (NaN and the infinities too).
std::optional<double> realDe(QByteArrayView texto)
{
    double d = 0;
    // The whole text has to be a number: "2024-01-31" stops after 2024 and gives nothing, instead
    // of passing for 2024.
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), d);
    if (erro == std::errc() && fim == texto.data() + texto.size())
        return d;
    // A subnormal number: Qt's reading, free of the C locale.
    if (erro == std::errc::result_out_of_range)
        return texto.toByteArray().toDouble();
    return std::nullopt;
}

// Reads a result libpq has already received in full, so moving between rows cannot fail. It
// borrows the result and must not outlive it.
class LeitorResultado final : public LeitorLinhas
{
public:
    explicit LeitorResultado(const PGresult *resultado)
        : m_resultado(resultado), m_linhas(PQntuples(resultado)), m_colunas(PQnfields(resultado))
    {
    }

    // The row starts at -1, so the first call reaches row 0 and no value may be read before it. An
    // empty result answers false at once.
    bool proxima() override { return ++m_linha < m_linhas; }
    int colunas() const override { return m_colunas; }
    QString nome(int coluna) const override { return QString::fromUtf8(PQfname(m_resultado, coluna)); }

    Tipo tipo(int coluna) override
    {
        // Asked first because libpq gives a null as an empty text, which would look like an empty
        // string.
        if (PQgetisnull(m_resultado, m_linha, coluna))
            return Tipo::Nulo;
        switch (PQftype(m_resultado, coluna)) {
        case OidInt2:
        case OidInt4:
        case OidInt8:
            return Tipo::Inteiro;
        case OidFloat4:
        case OidFloat8:
            return Tipo::Real;
        case OidText:
        case OidVarchar:
        case OidBpchar:
        case OidName:
            return Tipo::Texto;
        case OidDate:
        case OidTimestamp:
        case OidTime:
            return Tipo::DataHora;
        // Includes numeric, boolean, bytea and the types with a time zone, whose text needs the
        // conversion done in valor.
        default:
            return Tipo::Outro;
        }
    }
    qint64 inteiro(int coluna) override
    {
        // Reads up to the first character that is no digit; a null, or a number too large for 64
        // bits, answers 0.
        const QByteArrayView t = texto(coluna);
        qint64 n = 0;
        std::from_chars(t.data(), t.data() + t.size(), n);
        return n;
    }
    double real(int coluna) override { return realDe(texto(coluna)).value_or(0.0); }
    QByteArrayView texto(int coluna) override
    {
        return QByteArrayView(PQgetvalue(m_resultado, m_linha, coluna), PQgetlength(m_resultado, m_linha, coluna));
    }
    QVariant valor(int coluna) override
    {
        const Oid oid = PQftype(m_resultado, coluna);
        // The null still carries the column's type, as it does from Qt's driver.
        if (PQgetisnull(m_resultado, m_linha, coluna))
            return QVariant(QMetaType(tipoQt(oid)));
        const char *valor = PQgetvalue(m_resultado, m_linha, coluna);
        const QByteArrayView t = texto(coluna);
        switch (tipoQt(oid)) {
        case QMetaType::Bool:
            return QVariant(valor[0] == 't');
        case QMetaType::LongLong: {
            const QByteArray bruto = QByteArray::fromRawData(t.data(), t.size());
            // The sign picks the variant's type: -5 is a signed 64-bit value, 5 an unsigned one.
            // fromRawData avoids a copy and is used only within this statement.
            return valor[0] == '-' ? QVariant(bruto.toLongLong()) : QVariant(bruto.toULongLong());
        }
        case QMetaType::Int:
            return QVariant(std::atoi(valor));
        case QMetaType::Double:
            // Money's numeric keeps its exact text.
            if (oid == OidNumeric)
                return QVariant(QString::fromLatin1(t));
            // Text that is no number gives an invalid variant, unlike real(), which answers 0.
            if (const auto d = realDe(t))
                return QVariant(*d);
            return QVariant();
        case QMetaType::QDate:
            return QVariant(QDate::fromString(QString::fromLatin1(t), Qt::ISODate));
        case QMetaType::QTime:
            return QVariant(QTime::fromString(QString::fromLatin1(t), Qt::ISODate));
        case QMetaType::QDateTime:
            // A text with an offset is moved to the server's zone: 12:00:00+00 becomes 09:00 at
            // UTC-3. One without an offset is taken as local time and stays as it is.
            return QVariant(QDateTime::fromString(QString::fromLatin1(t), Qt::ISODate).toLocalTime());
        case QMetaType::QByteArray: {
            size_t tamanho = 0;
            // libpq allocates the decoded bytes, so they are copied into Qt's array and then
            // released with libpq's own function.
            unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(valor), &tamanho);
            const QByteArray copia(reinterpret_cast<const char *>(bytes), qsizetype(tamanho));
            PQfreemem(bytes);
            return QVariant(copia);
        }
        default:
            return QVariant(QString::fromUtf8(t));
        }
    }

private:
    const PGresult *m_resultado;
    int m_linha = -1;
    int m_linhas;
    int m_colunas;
};

} // namespace

ErroRequisicao falhaDeExecucao(QByteArrayView estadoSql, const QString &detalhe)
{
    // For example 22003, a number out of range, answers 400, while 42P01, a missing table, is
    // internal. With no SQLSTATE the view is empty and the failure is internal too. The 400 has a
    // fixed text, so the detail with the SQL stays out of it.
    if (estadoSql.startsWith("22"))
        return ErroRequisicao(400, QStringLiteral("Um valor enviado não cabe no tipo da coluna do banco de dados."));
    return ErroRequisicao::interno(detalhe);
}

PGconn *conexaoDe(const QSqlDatabase &conexao)
{
    const QVariant v = conexao.driver()->handle();
    // The driver's metatype is named after the struct behind libpq's typedef.
    if (!v.isValid() || (qstrcmp(v.typeName(), "pg_conn*") != 0 && qstrcmp(v.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant holds the pointer itself, hence the double indirection. The driver still owns
    // the connection, so it must not be closed through this handle.
    return *static_cast<PGconn *const *>(v.constData());
}

void ler(const QSqlDatabase &conexao, const QString &sql, const QVariantMap &valores,
         const std::function<void(LeitorLinhas &)> &usar)
{
    PGconn *pg = conexaoDe(conexao);
    if (!pg)
        throw ErroRequisicao::interno(QStringLiteral("banco de dados: a conexão não é PostgreSQL [%1]").arg(sql));
    t_cache.conferirConexao(pg);
    const Comando &comando = t_cache.preparado(sql);
    // Owns the bytes that ponteiros points to, so it has to live until the statement has run.
    std::vector<QByteArray> textos;
    std::vector<const char *> ponteiros;
    textos.reserve(comando.parametros.size());
    for (const QString &nome : comando.parametros) {
        const QVariant *v = valorDe(valores, nome);
        // libpq takes a null pointer as SQL NULL, while an empty string keeps a real pointer and
        // arrives as ''.
        const bool nulo = !v || v->isNull();
        textos.push_back(nulo ? QByteArray() : textoDoValor(*v));
        ponteiros.push_back(nulo ? nullptr : textos.back().constData());
    }
    // The final 0 asks for results as text, which the parsing in LeitorResultado relies on; binary
    // results would be misread.
    const Resposta r(PQexecPrepared(pg, comando.nome.constData(), int(ponteiros.size()), ponteiros.data(), nullptr,
                                    nullptr, 0),
                     &PQclear);
    const ExecStatusType estado = PQresultStatus(r.get());
    // A statement that returns no rows is a success as well: the callback still runs, with a
    // reader of no rows and no columns.
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK)
        throw falhaDeExecucao(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE),
                              QStringLiteral("banco de dados: %1 [%2]").arg(mensagemDe(pg, r.get()), sql));
    LeitorResultado leitor(r.get());
    usar(leitor);
}

} // namespace LeitorPostgres
