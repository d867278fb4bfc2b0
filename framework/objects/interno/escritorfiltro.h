#pragma once

#include "tipocampo.h"

#include <QList>
#include <QString>

// One filter row of a search as it reaches the server: the column expression
// the program chose, the operator text, what the user typed and the data type
// of the result field that the column shows.
struct CondicaoFiltro
{
    QString expressao;
    QString operador;
    QString texto;
    TFieldType tipo = ftString;
};

// Writes the search filter (the query parameter "PESQUISA") from the rows.
// Rows with no typed text are left out; the others are joined by AND in row
// order. Typed values only ever enter as literals: a text literal with its
// quotes doubled, a number only after it was checked, so nothing the user
// types changes the shape of the filter. A date or number that is not valid
// becomes a condition that never holds (the key column, qualified by
// `aliasTabela`, IS NULL), so the search answers no rows instead of failing.
QString EscreverFiltroPesquisa(const QList<CondicaoFiltro> &condicoes, const QString &aliasTabela);
