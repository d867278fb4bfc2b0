#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

// The rows of a SELECT as a reader walks them once, for answers written
// straight from the database: no QVariant or UTF-16 copy is made per value
// of the common types. What a value answers stays valid until the next row.
class LeitorLinhas
{
public:
    virtual ~LeitorLinhas() = default;

    // Moves to the next row; false after the last.
    virtual bool proxima() = 0;
    virtual int colunas() const = 0;
    virtual QString nome(int coluna) const = 0;
    // The declared type of a column read straight from a table, as the
    // database keeps it; empty for an expression or where the database does
    // not tell.
    virtual QString declaracao(int) const { return {}; }

    // How the database holds a value of the current row: the typed reads
    // below answer only for the matching kinds (any number for real()). A
    // database with types of its own for dates answers DataHora for a date,
    // a time or a date-time, whose texto() is its ISO text: only a date or
    // time column reads it straight, a text column reads valor().
    enum class Tipo { Nulo, Inteiro, Real, Texto, DataHora, Outro };
    virtual Tipo tipo(int coluna) = 0;

    virtual qint64 inteiro(int coluna) = 0;
    virtual double real(int coluna) = 0;
    // A text value in the database's UTF-8 (a date as the database keeps it).
    virtual QByteArrayView texto(int coluna) = 0;
    // The value as Qt's driver would answer it.
    virtual QVariant valor(int coluna) = 0;
};
