#pragma once

#include <QString>

// The two filters between a model text and the content of an XML element.

// Makes a model text safe to write into an element: optionally removes
// accents (every other character outside printable ASCII, except carriage
// return, line feed and backspace, becomes a blank), escapes the five XML
// characters, optionally reduces runs of blanks to one and replaces line
// breaks by `quebraLinha`, and trims the result.
QString FiltrarTextoXML(bool retirarEspacos, const QString &texto, bool retirarAcentos,
                        bool substituirQuebrasLinha, const QString &quebraLinha);

// Turns the content read from an element back into plain text: the five
// entities and the decimal and hexadecimal character references are decoded
// and the result trimmed. A reference that is malformed or names no XML
// character stays in the text as written.
QString ReverterFiltroTextoXML(const QString &texto);

// The content of an element as read: one pass, left to right, so every
// reference is decoded once ("&amp;lt;" reads "&lt;"). Decodes the five XML
// entities with "&apos;", the decimal and hexadecimal character references,
// the HTML names of the accented letters some issuers write ("&eacute;"),
// and CDATA sections, whose text is taken as written; anything else stays
// as it is. The result is trimmed of blanks and control characters.
QString DecodificarTextoXML(QStringView conteudo);

// The characters whose codes (0 to 255) are written as consecutive pairs of
// hexadecimal digits; a single digit at the end of an odd-length text is
// read alone. Throws std::invalid_argument for a character that is not a
// hexadecimal digit.
QString HexToAscii(const QString &texto);
