#pragma once

#include <QByteArray>
#include <QString>

// The text of a file read as its lines: a byte-order mark says UTF-8 or
// UTF-16 (little or big endian); without one the bytes are Windows-1252,
// the code page the time clocks' programs write. Each line is followed by
// CR LF, a last line break adding no empty line.
QString TextoDoArquivo(const QByteArray &bytes);
