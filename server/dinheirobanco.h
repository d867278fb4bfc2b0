#pragma once

#include "dinheiro.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

struct sqlite3;

// How the databases keep money. SQLite holds an integer count of
// ten-thousandths (the column is declared DINHEIRO_INTEIRO, which SQLite
// stores as an integer), so that SUM is exact; PostgreSQL holds
// NUMERIC(18,4) in reais, exact too. On the wire money is the exact decimal
// text as a JSON number.
//
// SQL that mixes money with a column that is not money (a real kept in
// reais) or with a bound value reads the money through REAIS(column): the
// amount in reais on both databases (a real on SQLite, the numeric itself on
// PostgreSQL). Money added to money, summed, or multiplied by a plain number
// needs nothing: the answer column, declared as money, reads it back.
namespace DinheiroBanco {

// The column's type in CREATE TABLE.
QString tipoSql(bool sqlite);
// Whether a SQLite column declaration is money's.
bool declaracaoSqlite(QStringView declaracao);

// A value in ValorJson's types (a number, or a Brazilian text "1234,56") as
// the database stores it; nothing when it is not a number.
std::optional<QVariant> paraBanco(const QVariant &valor, bool sqlite);
// An amount as the database stores it.
QVariant paraBanco(const Dinheiro &valor, bool sqlite);
// The amount a database value holds: on SQLite an integer count of
// ten-thousandths or a real one from an expression (rounded half to even),
// on PostgreSQL reais as the numeric's text or a double. Nothing for null
// and for what is not a number.
std::optional<Dinheiro> doBanco(const QVariant &valor, bool sqlite);
// A real count of ten-thousandths (SQLite's answer to an expression such as
// SUM(NVALOR) * 0.1), rounded half to even.
Dinheiro deUnidades(double unidades);

// REAIS(x) on a SQLite connection: x / 10000.0, null stays null.
void registrarSqlite(sqlite3 *banco);
// The statements that give PostgreSQL its REAIS(numeric), run when it does
// not have it yet.
QString funcaoPostgres();

} // namespace DinheiroBanco
