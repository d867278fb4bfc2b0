#pragma once

#include <QString>
#include <QStringList>

// Breaks the additional information of the DANFE into lines of at most
// `largura` characters: a line ends after each ";" (a forced break), or
// after the last blank that fits, or, for a word longer than a line, at the
// width. A line's one leading blank is dropped. Every character of the
// text ends up in a line, however many breaks it holds.
QStringList QuebrarLinhasDanfe(const QString &texto, int largura);
