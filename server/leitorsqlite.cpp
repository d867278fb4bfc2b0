/*
 * Runs SQL on the SQLite handle behind a Qt connection and passes the rows to a callback. ler()
 * finds the handle, borrows a prepared statement for the text, binds the values by name and lets
 * the callback step through the rows; leaving ler(), by return or by exception, resets the
 * statement. Statements wait for reuse in a per-thread cache keyed by SQL text, so the cache takes
 * no lock. A failed prepare, bind or step throws with SQLite's message and the SQL.
 */
#include "leitorsqlite.h"

#include "errorequisicao.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <unordered_map>

namespace LeitorSqlite {

namespace {

// Queries with a search filter make a new text per filter: the cache of a
// connection is emptied when it grows past this.
constexpr size_t MaximoComandos = 128;

[[noreturn]] void falhar(sqlite3 *banco, const QString &sql)
{
    throw ErroRequisicao::interno(QStringLiteral("banco de dados: %1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(banco)), sql));
}

struct Comando
{
    sqlite3_stmt *comando = nullptr;
    // True while an Emprestimo holds the statement: esvaziar() then leaves it alone, and a second
    // read of the same text prepares its own instead of disturbing this one midway.
    bool emUso = false;
};

// The prepared statements of this thread's connection.
struct CacheComandos
{
    sqlite3 *banco = nullptr;
    std::unordered_map<QString, Comando> comandos;

    ~CacheComandos() { esvaziar(); }

    // Frees the statements nobody is reading with. One in use keeps its entry, since an Emprestimo
    // further up the call stack still points at it.
    void esvaziar()
    {
        for (auto it = comandos.begin(); it != comandos.end();) {
            if (it->second.emUso) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second.comando);
            it = comandos.erase(it);
        }
    }
};

thread_local CacheComandos t_cache;

void vincular(sqlite3 *banco, sqlite3_stmt *comando, const QVariantMap &valores, const QString &sql)
{
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        // SQLite counts the prefix as part of the name: key NOME is looked up as :NOME. A value
        // the statement has no placeholder for gives index 0 and is skipped.
        const QByteArray nome = ':' + it.key().toUtf8();
        const int indice = sqlite3_bind_parameter_index(comando, nome.constData());
        if (indice == 0)
            continue;
        const QVariant &v = it.value();
        int rc = SQLITE_OK;
        // Tested before the type, because a null QVariant can still carry a type and would
        // otherwise be bound as 0 or an empty text.
        if (v.isNull()) {
            rc = sqlite3_bind_null(comando, indice);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(comando, indice, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(comando, indice, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is
                // gone before the first step.
                rc = sqlite3_bind_blob64(comando, indice, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray texto = v.toString().toUtf8();
                rc = sqlite3_bind_text64(comando, indice, texto.constData(), sqlite3_uint64(texto.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
            }
        }
        if (rc != SQLITE_OK)
            falhar(banco, sql);
    }
}

class LeitorComando final : public LeitorLinhas
{
public:
    LeitorComando(sqlite3 *banco, sqlite3_stmt *comando, const QString &sql)
        : m_banco(banco), m_comando(comando), m_sql(sql)
    {
    }

    bool proxima() override
    {
        // A finished statement starts over if stepped again, so callers stop at the first false.
        const int rc = sqlite3_step(m_comando);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            falhar(m_banco, m_sql);
        return false;
    }
    int colunas() const override { return sqlite3_column_count(m_comando); }
    QString nome(int coluna) const override { return QString::fromUtf8(sqlite3_column_name(m_comando, coluna)); }
    QString declaracao(int coluna) const override
    {
        // SQLite has no declared type for an expression and returns null, which becomes an empty
        // text here.
        return QString::fromUtf8(sqlite3_column_decltype(m_comando, coluna));
    }

    Tipo tipo(int coluna) override
    {
        switch (sqlite3_column_type(m_comando, coluna)) {
        case SQLITE_NULL:
            return Tipo::Nulo;
        case SQLITE_INTEGER:
            return Tipo::Inteiro;
        case SQLITE_FLOAT:
            return Tipo::Real;
        case SQLITE_TEXT:
            return Tipo::Texto;
        default:
            return Tipo::Outro;
        }
    }
    qint64 inteiro(int coluna) override { return sqlite3_column_int64(m_comando, coluna); }
    double real(int coluna) override { return sqlite3_column_double(m_comando, coluna); }
    QByteArrayView texto(int coluna) override
    {
        // The text is fetched before its length: sqlite3_column_text() may convert the value, and
        // sqlite3_column_bytes() then counts the converted form. The view points into SQLite's
        // memory and is good only until the next proxima().
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_comando, coluna));
        return QByteArrayView(p, sqlite3_column_bytes(m_comando, coluna));
    }
    QVariant valor(int coluna) override
    {
        switch (sqlite3_column_type(m_comando, coluna)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(inteiro(coluna)));
        case SQLITE_FLOAT:
            return QVariant(real(coluna));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(texto(coluna)));
        case SQLITE_BLOB: {
            const auto *p = static_cast<const char *>(sqlite3_column_blob(m_comando, coluna));
            return QVariant(QByteArray(p, sqlite3_column_bytes(m_comando, coluna)));
        }
        default:
            return QVariant();
        }
    }

private:
    sqlite3 *m_banco;
    sqlite3_stmt *m_comando;
    const QString &m_sql;
};

// Takes a statement for one read and gives it back reset, so that the
// connection holds no read open between requests.
class Emprestimo final
{
public:
    Emprestimo(sqlite3 *banco, const QString &sql)
    {
        if (t_cache.banco != banco) {
            t_cache.esvaziar();
            t_cache.banco = banco;
        }
        auto it = t_cache.comandos.find(sql);
        if (it != t_cache.comandos.end() && !it->second.emUso) {
            m_entrada = &it->second;
        } else if (it == t_cache.comandos.end()) {
            if (t_cache.comandos.size() >= MaximoComandos)
                t_cache.esvaziar();
            // The pointer stays good while nested reads add entries, because an unordered_map does
            // not move its elements when it grows.
            m_entrada = &t_cache.comandos[sql];
        }
        if (m_entrada && m_entrada->comando) {
            m_entrada->emUso = true;
            m_comando = m_entrada->comando;
            return;
        }
        // The same text read again inside its own read gets a statement of
        // its own, freed afterwards.
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v3(banco, texto.constData(), int(texto.size()), m_entrada ? SQLITE_PREPARE_PERSISTENT : 0,
                               &m_comando, nullptr)
            != SQLITE_OK) {
            // A constructor that throws gets no destructor call, so the new entry is removed here;
            // left behind, it would be a cached text with no statement.
            sqlite3_finalize(m_comando);
            if (m_entrada)
                t_cache.comandos.erase(sql);
            falhar(banco, sql);
        }
        if (m_entrada) {
            m_entrada->comando = m_comando;
            m_entrada->emUso = true;
        }
    }
    ~Emprestimo()
    {
        // The reset ends the read. Clearing the bindings matters to the next borrower: a
        // placeholder that vincular() gets no value for would otherwise keep this request's.
        sqlite3_reset(m_comando);
        sqlite3_clear_bindings(m_comando);
        if (m_entrada)
            m_entrada->emUso = false;
        else
            sqlite3_finalize(m_comando);
    }
    Emprestimo(const Emprestimo &) = delete;
    Emprestimo &operator=(const Emprestimo &) = delete;

    sqlite3_stmt *comando() const { return m_comando; }

private:
    Comando *m_entrada = nullptr;
    sqlite3_stmt *m_comando = nullptr;
};

} // namespace

sqlite3 *bancoDe(const QSqlDatabase &conexao)
{
    const QVariant v = conexao.driver()->handle();
    // The handle comes wrapped in a QVariant, and the cast below is right only for this exact
    // pointer type.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

void configurarProcesso()
{
    // Fails harmlessly when SQLite is already in use.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

void ler(const QSqlDatabase &conexao, const QString &sql, const QVariantMap &valores,
         const std::function<void(LeitorLinhas &)> &usar)
{
    sqlite3 *banco = bancoDe(conexao);
    if (!banco)
        throw ErroRequisicao::interno(QStringLiteral("banco de dados: a conexão não é SQLite [%1]").arg(sql));
    // Gives the statement back when the scope ends, also when vincular() or the callback throws.
    const Emprestimo emprestimo(banco, sql);
    vincular(banco, emprestimo.comando(), valores, sql);
    LeitorComando leitor(banco, emprestimo.comando(), sql);
    usar(leitor);
}

} // namespace LeitorSqlite
