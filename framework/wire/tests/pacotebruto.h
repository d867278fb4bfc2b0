#pragma once

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

// The raw side of an attachment package for the tests that check its bytes
// or forge damaged ones: what the package reader must accept or refuse,
// built without the code under test.
namespace PacoteBruto {

inline QByteArray inteiroLE(quint32 valor)
{
    char bytes[4];
    qToLittleEndian(valor, bytes);
    return QByteArray(bytes, 4);
}

inline QByteArray comprimir(const QByteArray &bruto)
{
    uLongf tamanho = compressBound(uLong(bruto.size()));
    QByteArray saida(qsizetype(tamanho), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(saida.data()), &tamanho, reinterpret_cast<const Bytef *>(bruto.constData()),
              uLong(bruto.size()), Z_BEST_COMPRESSION);
    saida.truncate(qsizetype(tamanho));
    return saida;
}

// Empty when the package is not a whole zlib stream of at most 1 MiB.
inline QByteArray descomprimir(const QByteArray &pacote)
{
    QByteArray saida(1 << 20, Qt::Uninitialized);
    uLongf tamanho = uLongf(saida.size());
    if (uncompress(reinterpret_cast<Bytef *>(saida.data()), &tamanho, reinterpret_cast<const Bytef *>(pacote.constData()),
                   uLong(pacote.size()))
        != Z_OK)
        return {};
    saida.truncate(qsizetype(tamanho));
    return saida;
}

// The inflated content of a package of the file "a.txt": 1, L = 5, the first
// five bytes of the name in UTF-16LE, the size `n` as the header says it,
// the bytes and what ends it.
inline QByteArray aTxt(quint32 n, const QByteArray &arquivo, const QByteArray &fim = QByteArray(1, '\0'))
{
    return inteiroLE(1) + inteiroLE(5) + QByteArray::fromHex("61002e0074") + inteiroLE(n) + arquivo + fim;
}

} // namespace PacoteBruto
