#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Zip archives as the libraries hand them to the user: one entry per name,
// in order, deflated, with its name in UTF-8. An existing archive of that
// name is replaced, and only once the new one is complete: a failure leaves
// the old file as it was. No names give an empty archive that zip tools
// open. A name given twice, a blank name, or fewer contents than names is
// refused before anything is written. Errors raise Exception with a
// Portuguese message (libzip's own words go to its detail).

// Entry i is named ANomesArquivosCompactar[i] and holds the bytes of
// AArquivosCompactar[i] as they are (an XML text keeps the encoding it
// declares); contents past the names are left out.
void CompactarArquivos(const QList<QByteArray> &AArquivosCompactar, const QStringList &ANomesArquivosCompactar,
                       const QString &ANomeZIP);

// Entry i holds the file ANomesArquivosCompactar[i], named by its file name
// without its folder. A file that cannot be read ends the archive before it
// is written.
void CompactarArquivos(const QStringList &ANomesArquivosCompactar, const QString &ANomeZIP);
