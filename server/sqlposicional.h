#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// The text with its :NOME parameters as $1, $2... (libpq knows positions
// only), skipping strings, quoted names, comments, dollar quotes and "::"
// casts; and whether more than one statement or nothing at all is there.
struct TextoPosicional
{
    QString sql;
    QStringList nomes;
    bool varias = false;
    bool vazio = true;
};

TextoPosicional paraPosicional(const QString &sql);

// A bound value as PostgreSQL's text form of it (dates in ISO, bytes in hex).
QByteArray textoDoValor(const QVariant &valor);
