#pragma once

#include "conjuntodados.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// SQL that administrators wrote (a stored script, the master user's console)
// runs here and nowhere else: one statement that only reads, on a connection
// that can only read, with a cap on the answer's rows and bytes and a
// time-out that covers building the answer too.
//
// SQLite: a connection opened read-only whose authorizer allows reading the
// schema's tables except their secret columns, and nothing else.
// PostgreSQL: a separate read-only login that holds SELECT on the columns
// that are not secret and nothing more, in a READ ONLY transaction with a
// statement time-out.
//
// Every refusal is an ErroRequisicao with a Portuguese text: 400 for text
// that is not one read-only statement or lacks a parameter's value, 403 for
// a protected table or column, 422 when the database fails while running it
// or the time-out stops it, 503 when PostgreSQL has no read-only login.
namespace SqlLeitura {

struct Configuracao
{
    int linhas = 100000;
    qint64 bytes = 64 * 1024 * 1024;
    int segundos = 30;
    // The server's own database: a SQLite file or a postgresql:// URL.
    QString banco;
    // PostgreSQL: the URL of the read-only login (none: nothing runs).
    QString leitor;
};
void configurar(const Configuracao &configuracao);

// PostgreSQL: gives the read-only login SELECT on every column that is not
// secret, and nothing else, on every table (run after the schema is built,
// as the tables' owner), and makes sure that login is not privileged.
// Throws std::runtime_error when it cannot. Nothing to do on SQLite.
void concederLeitura();

struct Descricao
{
    // The result's columns, as the database names them.
    QStringList colunas;
    // The named parameters (":NOME"), upper-cased, in order of first use.
    QStringList parametros;
    // The schema's tables the statement reads, upper-cased.
    QStringList tabelas;
};
// Prepares the text without running it.
Descricao descrever(const QString &sql);

struct Resultado
{
    QList<CampoConjuntoDados> campos;
    // One list per row, in the Qt types of ValorJson.
    QList<QVariantList> linhas;
    // The statement had more rows than the caps allow: only the first are
    // here.
    enum class Corte { Nenhum, Linhas, Bytes };
    Corte corte = Corte::Nenhum;
    // When building the answer must stop too.
    QDeadlineTimer prazo;
};
// Runs the text with the values of its parameters (upper-case names, Qt
// types of ValorJson; an invalid QVariant is null). Every parameter the
// text names must have a value.
Resultado executar(const QString &sql, const QVariantMap &valores);

// The JSON dataset of a result. A cut result carries a third element,
// {"LIMITE_LINHAS": cap} or {"LIMITE_BYTES": cap}, that readers of the first
// two ignore. The time-out stops it as it stops the statement.
QByteArray conjuntoJson(const Resultado &resultado);

} // namespace SqlLeitura
