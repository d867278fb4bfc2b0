#pragma once

#include "esquema.h"
#include "leitorlinhas.h"

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

// The server's database: a SQLite file (the default) or a PostgreSQL
// database, reached through Qt's drivers with one connection per thread.
// Every value reaches SQL as a bound parameter.
class BancoDados final
{
public:
    // `destino` is a file name or a postgresql://user:pass@host:port/db URL.
    // Throws std::runtime_error when it cannot be opened.
    static void configurar(const QString &destino);
    static BancoDados &instancia();

    bool ehSqlite() const { return m_sqlite; }

    // This thread's connection, opened on first use.
    QSqlDatabase conexao();

    // Creates the missing tables, columns and indexes of the schema.
    void criarEsquema();

    // Prepares, binds every placeholder named in `valores` and runs `sql`.
    // A database failure is logged and thrown as ErroRequisicao 500.
    QSqlQuery executar(const QString &sql, const QVariantMap &valores = {});

    // A SELECT whose rows are read once, in order, by `usar`: requests and
    // their rights read this way. The statement is prepared once per
    // connection through the database's own interface, and the common values
    // reach `usar` as the database sends them. Failures as executar().
    void ler(const QString &sql, const QVariantMap &valores, const std::function<void(LeitorLinhas &)> &usar);

    // Whether `tabela` (a name from the code, never from a request) has the
    // row of key `chave`.
    bool existe(const QString &tabela, qint64 chave);

    // A value of ValorJson's Qt types turned into what the column stores;
    // throws ErroRequisicao 400 when it does not fit the column.
    QVariant paraBanco(const QVariant &valor, const Coluna &coluna) const;
    // What the driver answered for a column, in ValorJson's Qt types (money
    // as its double in reais).
    static QVariant doBanco(const QVariant &valor, TipoColuna tipo);

    // A write transaction on this thread's connection: rolled back unless
    // confirmed. SQLite allows one writer, so writers queue here instead of
    // failing with a busy database.
    class Transacao final
    {
    public:
        Transacao();
        ~Transacao();
        void confirmar();

    private:
        std::unique_ptr<QMutexLocker<QMutex>> m_trava;
        QSqlDatabase m_conexao;
        bool m_confirmada = false;
    };

private:
    explicit BancoDados(const QString &destino);
    QString tipoSql(const Coluna &coluna) const;
    QString ddlColuna(const Coluna &coluna, bool chavePrimaria) const;
    // A column of an older database that held amounts as reals.
    void converterEmDinheiro(const Tabela &tabela, const Coluna &coluna);
    // PostgreSQL's pg_trgm in the database, added when it is missing and the
    // user may add it.
    bool trigramas();

    QString m_destino;
    bool m_sqlite = true;
    QMutex m_escrita;
};
