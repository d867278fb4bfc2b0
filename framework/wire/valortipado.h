#pragma once

#include "unttipos.h"

#include <QString>
#include <QVariant>

// A named value with its type code and size: one query parameter of the
// parameter JSON, or one field of a delta. `valor` holds one of ValorJson's
// Qt types, or an invalid QVariant for null.
struct ValorTipado
{
    QString nome;
    TTipoDadosParametros tipo = tdpString;
    int tamanho = 0;
    QVariant valor;
    // A parameter whose text is JSON travels embedded instead of as a
    // string; `valor` then holds the compact JSON text.
    bool json = false;
};
