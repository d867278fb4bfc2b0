#pragma once

#include "excecoes.h"

#include <QByteArray>
#include <QString>

// The form in which an attached file travels and is stored, shared by the
// client and the stand-in server: a zlib stream at level 9 whose content is
//   int32 LE 1;
//   int32 LE L, the UTF-16 units of the file's name (no folder);
//   the first L bytes (not 2L) of the name in UTF-16LE, which readers skip;
//   int32 LE N, the file's size;
//   the N bytes of the file;
//   one byte 0.
// On the wire the package is Base64 in lines of 76 characters, as MIME
// writes it.
namespace PacoteAnexo {

// A package that does not hold what the layout says: cut short, longer
// than its header, or not zlib at all.
ORVIK_EXCECAO(EPacoteAnexo, Exception);
// A package whose file is larger than the limit it was read with.
ORVIK_EXCECAO(ETamanhoAnexo, EPacoteAnexo);

QByteArray montar(const QString &nomeArquivo, const QByteArray &conteudo);

// The file inside a package. Inflates no more than the header announces
// and never a file over `limite` bytes, so a small package cannot make the
// reader allocate what it claims.
QByteArray ler(const QByteArray &pacote, qint64 limite);

// The Base64 text of any bytes, in lines of 76 characters ended by CR LF.
QString base64(const QByteArray &dados);

} // namespace PacoteAnexo
