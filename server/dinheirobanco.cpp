/*
 * Converts money between Dinheiro, QVariant and the two databases. SQLite holds an integer count
 * of ten-thousandths, so 12.50 reais is 125000, while PostgreSQL holds a decimal number of reais.
 * The `sqlite` flag must therefore match the database a value goes to or comes from. The SQL
 * function REAIS hides the difference inside queries: it divides on SQLite and returns its
 * argument on PostgreSQL.
 */
#include "dinheirobanco.h"

#include "textobrasileiro.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace DinheiroBanco {

namespace {

// The letters INT in the name give the column INTEGER affinity in SQLite.
const QString declaracao = QStringLiteral("DINHEIRO_INTEIRO");

void reais(sqlite3_context *contexto, int, sqlite3_value **argumentos)
{
    // Floats are accepted because an aggregate such as AVG yields a fractional count; null, text
    // and blobs give NULL.
    switch (sqlite3_value_type(argumentos[0])) {
    case SQLITE_INTEGER:
        sqlite3_result_double(contexto, double(sqlite3_value_int64(argumentos[0])) / Dinheiro::Escala);
        break;
    case SQLITE_FLOAT:
        sqlite3_result_double(contexto, sqlite3_value_double(argumentos[0]) / Dinheiro::Escala);
        break;
    default:
        sqlite3_result_null(contexto);
    }
}

// Reads a number as reais, not as stored units; other types, infinities and NaN give nullopt.
std::optional<Dinheiro> deNumero(const QVariant &valor)
{
    // Whole reais past this have no count of ten-thousandths in 64 bits.
    constexpr qint64 limite = std::numeric_limits<qint64>::max() / Dinheiro::Escala;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 reais = valor.toLongLong();
        if (reais > limite || reais < -limite)
            return std::nullopt;
        return Dinheiro::deReais(reais);
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        if (valor.toULongLong() > quint64(limite))
            return std::nullopt;
        return Dinheiro::deReais(qint64(valor.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        if (!std::isfinite(valor.toDouble()))
            return std::nullopt;
        return Dinheiro::deDouble(valor.toDouble());
    default:
        return std::nullopt;
    }
}

} // namespace

QString tipoSql(bool sqlite)
{
    return sqlite ? declaracao : QStringLiteral("NUMERIC(18,4)");
}

bool declaracaoSqlite(QStringView d)
{
    return d.trimmed().compare(declaracao, Qt::CaseInsensitive) == 0;
}

std::optional<QVariant> paraBanco(const QVariant &valor, bool sqlite)
{
    std::optional<Dinheiro> d = deNumero(valor);
    // Text is tried after the numeric types; if it does not parse, the caller gets nullopt rather
    // than zero.
    if (!d && valor.typeId() == QMetaType::QString) {
        if (const auto real = TextoBrasileiro::paraReal(valor.toString()))
            d = Dinheiro::deDouble(*real);
    }
    if (!d)
        return std::nullopt;
    return paraBanco(*d, sqlite);
}

QVariant paraBanco(const Dinheiro &valor, bool sqlite)
{
    return sqlite ? QVariant(qlonglong(valor.unidades())) : QVariant(valor.texto());
}

std::optional<Dinheiro> doBanco(const QVariant &valor, bool sqlite)
{
    if (valor.isNull() || !valor.isValid())
        return std::nullopt;
    if (!sqlite) {
        if (valor.typeId() == QMetaType::QString)
            return Dinheiro::deTexto(valor.toString());
        return deNumero(valor);
    }
    // Here the number is already a count of units, so deNumero, which would scale it again, must
    // not be used.
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Dinheiro::deUnidades(valor.toLongLong());
    case QMetaType::Double:
        if (!std::isfinite(valor.toDouble()))
            return std::nullopt;
        return deUnidades(valor.toDouble());
    default:
        return std::nullopt;
    }
}

Dinheiro deUnidades(double unidades)
{
    // nearbyint rounds half to even in the default rounding mode.
    const double inteiro = std::nearbyint(unidades);
    // Half the 64-bit range keeps the cast below defined; larger or non-finite input returns a
    // default Dinheiro.
    constexpr double limite = double(std::numeric_limits<qint64>::max() / 2);
    if (!std::isfinite(inteiro) || std::fabs(inteiro) > limite)
        return {};
    return Dinheiro::deUnidades(qint64(inteiro));
}

// SQLite keeps functions per connection, so call it on each one before preparing SQL that uses
// REAIS.
void registrarSqlite(sqlite3 *banco)
{
    sqlite3_create_function_v2(banco, "REAIS", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               reais, nullptr, nullptr, nullptr);
}

QString funcaoPostgres()
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION REAIS(NUMERIC) RETURNS NUMERIC LANGUAGE SQL IMMUTABLE "
                          "PARALLEL SAFE AS 'SELECT $1'");
}

} // namespace DinheiroBanco
