#pragma once

#include "catalogo.h"

#include <QString>
#include <QVariantMap>

// The search filter that the client sends in the parameter PESQUISA is SQL
// text of a fixed shape: conditions joined by AND, each
//   UPPER(<expression>) CONTAINING UPPER('<text>')
//   <expression> <operator> '<text>'  or  <expression> <operator> <number>
//   <expression> IS NULL
// The server never runs that text: it reads it into conditions, accepts only
// expressions the query lists, and writes its own SQL with bound values.
struct FiltroPesquisa
{
    // SQL condition for "{PESQUISA}"; "1 = 1" for an empty filter.
    QString sql;
    // Values of the placeholders the condition uses.
    QVariantMap valores;

    // ErroRequisicao 400 for a filter of another shape, an unknown expression
    // or a value that does not convert.
    static FiltroPesquisa interpretar(const QString &texto, const Consulta &consulta);
};
