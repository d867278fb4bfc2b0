#pragma once

#include "emissorescpos.h"

#include <QList>
#include <QString>

// The layout language of receipt texts (docs/impressoras.md): plain text
// with the tags <negrito>, <sublinhado>, <expandido>, <condensado>,
// <centro> and <direita>, each closed by its "</...>" form (names in any
// letter case). A backslash makes the next character plain text ("\<" is
// "<", "\\" is "\"). Anything else, an unknown tag included, prints as
// written.
namespace TextoTag {

struct TTrecho
{
    TEstiloTexto Estilo;
    QString Texto;
};

// The stretches of the text in order, each with the style it prints in.
QList<TTrecho> Interpretar(const QString &texto);

// A value to place in a tagged text so that it prints exactly as written:
// no tag or escape of it is read.
QString Escapar(const QString &valor);

} // namespace TextoTag
