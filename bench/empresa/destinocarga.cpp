/*
 * Loads rows into SQLite or PostgreSQL through the database's own C library, behind one interface;
 * abrir() chooses the class by the form of the destination. A table is begun, given its rows and
 * concluded before the next one starts, since each class holds the state of a single load: SQLite
 * a prepared statement inside an open transaction, PostgreSQL a COPY in progress fed from a text
 * buffer. Other statements belong between tables. Failures while loading are thrown, and abrir()
 * turns those of opening into a message.
 */
#include "destinocarga.h"

#include "conexaobanco.h"
#include "dinheiro.h"

#include <QFileInfo>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <stdexcept>

namespace {

using Valor = DestinoCarga::Valor;

class CargaSqlite final : public DestinoCarga
{
public:
    explicit CargaSqlite(const QString &arquivo) : m_arquivo(arquivo)
    {
        // Without the create flag the file must already exist.
        if (sqlite3_open_v2(arquivo.toUtf8().constData(), &m_banco, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(m_banco));
        // A new database being filled: nothing to recover if the load stops.
        exec("PRAGMA synchronous=OFF");
        // A negative size is in KiB: 262144 KiB are 256 MiB of page cache.
        exec("PRAGMA cache_size=-262144");
    }
    ~CargaSqlite() override
    {
        if (m_comando)
            sqlite3_finalize(m_comando);
        sqlite3_close(m_banco);
    }

    void iniciarTabela(const QString &tabela, const std::vector<QString> &colunas) override
    {
        QStringList marcas;
        QStringList nomes;
        for (const QString &c : colunas) {
            nomes.append(c);
            marcas.append(QStringLiteral("?"));
        }
        // Three columns A, B and C give INSERT INTO T (A,B,C) VALUES (?,?,?). Names go in
        // unquoted, so they must be plain identifiers.
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(tabela, nomes.join(u','), marcas.join(u','))
                                   .toUtf8();
        exec("BEGIN");
        if (sqlite3_prepare_v2(m_banco, sql.constData(), int(sql.size()), &m_comando, nullptr) != SQLITE_OK)
            falha();
    }

    void gravarLinha(const std::vector<Valor> &valores) override
    {
        for (size_t i = 0; i < valores.size(); ++i) {
            const Valor &v = valores[i];
            const int n = int(i) + 1;
            switch (v.tipo) {
            case Valor::Tipo::Nulo: sqlite3_bind_null(m_comando, n); break;
            case Valor::Tipo::Inteiro:
            case Valor::Tipo::Dinheiro: sqlite3_bind_int64(m_comando, n, v.inteiro); break;
            case Valor::Tipo::Real: sqlite3_bind_double(m_comando, n, v.real); break;
            case Valor::Tipo::Texto:
                // SQLITE_STATIC makes SQLite keep the pointer and not copy the text. That holds
                // because the row is stepped before this method returns, while the caller's values
                // are still alive.
                sqlite3_bind_text(m_comando, n, v.texto.data(), int(v.texto.size()), SQLITE_STATIC);
                break;
            }
        }
        if (sqlite3_step(m_comando) != SQLITE_DONE)
            falha();
        sqlite3_reset(m_comando);
    }

    void concluirTabela() override
    {
        // Set to null after the release so that the destructor does not finalize the statement a
        // second time.
        sqlite3_finalize(m_comando);
        m_comando = nullptr;
        exec("COMMIT");
    }

    void executar(const QString &sql) override { exec(sql.toUtf8().constData()); }

    std::int64_t tamanhoBytes() override
    {
        // Moves what is still in the write-ahead log into the main file, whose size is all that is
        // measured.
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
        return QFileInfo(m_arquivo).size();
    }

private:
    void exec(const char *sql)
    {
        char *mensagem = nullptr;
        if (sqlite3_exec(m_banco, sql, nullptr, nullptr, &mensagem) != SQLITE_OK) {
            const std::string texto = std::string("sqlite: ") + (mensagem ? mensagem : "") + " [" + sql + "]";
            sqlite3_free(mensagem);
            throw std::runtime_error(texto);
        }
    }
    [[noreturn]] void falha() { throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(m_banco)); }

    QString m_arquivo;
    sqlite3 *m_banco = nullptr;
    sqlite3_stmt *m_comando = nullptr;
};

class CargaPostgres final : public DestinoCarga
{
public:
    explicit CargaPostgres(const QString &url)
    {
        m_conexao = PQconnectdb(url.toUtf8().constData());
        if (PQstatus(m_conexao) != CONNECTION_OK)
            falha();
        // Keeps notices quiet, such as the one DROP INDEX IF EXISTS sends for an index that is not
        // there.
        exec("SET client_min_messages = warning");
        exec("SET synchronous_commit = off");
    }
    ~CargaPostgres() override { PQfinish(m_conexao); }

    void iniciarTabela(const QString &tabela, const std::vector<QString> &colunas) override
    {
        QStringList nomes;
        for (const QString &c : colunas)
            nomes.append(c);
        const QByteArray sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(tabela, nomes.join(u',')).toUtf8();
        PGresult *r = PQexec(m_conexao, sql.constData());
        // From here until PQputCopyEnd() the connection is in COPY mode and takes rows, not other
        // commands.
        const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!ok)
            falha();
        m_buffer.clear();
    }

    void gravarLinha(const std::vector<Valor> &valores) override
    {
        for (size_t i = 0; i < valores.size(); ++i) {
            if (i > 0)
                m_buffer += '\t';
            const Valor &v = valores[i];
            switch (v.tipo) {
            // \N is null in COPY's text form. A text with those same two characters goes out as
            // \\N, since texto() doubles the backslash.
            case Valor::Tipo::Nulo: m_buffer += "\\N"; break;
            case Valor::Tipo::Inteiro: numero(v.inteiro); break;
            case Valor::Tipo::Dinheiro: dinheiro(v.inteiro); break;
            case Valor::Tipo::Real: m_buffer += std::to_string(v.real); break;
            case Valor::Tipo::Texto: texto(v.texto); break;
            }
        }
        m_buffer += '\n';
        // Rows are gathered and sent about a MiB at a time, which bounds the memory and keeps the
        // calls to libpq few.
        if (m_buffer.size() > (1 << 20))
            enviar();
    }

    void concluirTabela() override
    {
        enviar();
        if (PQputCopyEnd(m_conexao, nullptr) != 1)
            falha();
        PGresult *r = PQgetResult(m_conexao);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        // The connection takes a new command only after PQgetResult() has returned null, so the
        // results are drained before an error is thrown.
        while ((r = PQgetResult(m_conexao)))
            PQclear(r);
        if (!ok)
            falha();
    }

    void executar(const QString &sql) override { exec(sql.toUtf8().constData()); }

    std::int64_t tamanhoBytes() override
    {
        PGresult *r = PQexec(m_conexao, "SELECT pg_database_size(current_database())");
        // A failed query gives -1 here instead of an exception.
        const std::int64_t tamanho = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoll(PQgetvalue(r, 0, 0)) : -1;
        PQclear(r);
        return tamanho;
    }

private:
    void numero(std::int64_t n)
    {
        char texto[24];
        const auto fim = std::to_chars(texto, texto + sizeof texto, n).ptr;
        m_buffer.append(texto, fim);
    }
    // NUMERIC in reais from the count of ten-thousandths.
    void dinheiro(std::int64_t unidades)
    {
        // The sign goes out first because the whole part may be zero: -5000 ten-thousandths are
        // -0.5000, and the division alone would give a 0 without sign.
        if (unidades < 0) {
            m_buffer += '-';
            unidades = -unidades;
        }
        numero(unidades / Dinheiro::Escala);
        char fracao[8];
        std::snprintf(fracao, sizeof fracao, ".%04lld", static_cast<long long>(unidades % Dinheiro::Escala));
        m_buffer += fracao;
    }
    void texto(std::string_view t)
    {
        for (char c : t) {
            switch (c) {
            case '\\': m_buffer += "\\\\"; break;
            case '\t': m_buffer += "\\t"; break;
            case '\n': m_buffer += "\\n"; break;
            case '\r': m_buffer += "\\r"; break;
            default: m_buffer += c;
            }
        }
    }
    void enviar()
    {
        // Nothing is sent for an empty buffer, as when a table has no rows.
        if (!m_buffer.empty() && PQputCopyData(m_conexao, m_buffer.data(), int(m_buffer.size())) != 1)
            falha();
        m_buffer.clear();
    }
    void exec(const char *sql)
    {
        PGresult *r = PQexec(m_conexao, sql);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string("postgres: ") + PQerrorMessage(m_conexao) + " [" + sql + "]");
    }
    [[noreturn]] void falha() { throw std::runtime_error(std::string("postgres: ") + PQerrorMessage(m_conexao)); }

    PGconn *m_conexao = nullptr;
    std::string m_buffer;
};

} // namespace

std::unique_ptr<DestinoCarga> DestinoCarga::abrir(const QString &destino, QString *erro)
{
    // The constructors report failure by throwing; here that becomes nullptr and the text in erro,
    // which must not be null.
    try {
        if (DestinoPostgres(destino))
            return std::make_unique<CargaPostgres>(destino);
        return std::make_unique<CargaSqlite>(destino);
    } catch (const std::exception &e) {
        *erro = QString::fromUtf8(e.what());
        return nullptr;
    }
}
