#pragma once

#include "tipocampo.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// The values of one data field for every stored row, kept compact so that a
// dataset of a large answer takes about the answer's size: one slot per row
// (the number, the day, the time or the date-time in milliseconds, or for
// texts and blobs the offset of their bytes), a null bit per row, and the
// UTF-8 bytes of texts and blobs in one block. Slots take 4 bytes while every
// value fits, 8 after the first that does not (floats and date-times always
// take 8). Copies share the storage until one of them writes.
class ColunaDados final
{
public:
    ColunaDados() = default;
    explicit ColunaDados(TFieldType tipo);

    TFieldType tipo() const { return m_tipo; }
    int quantidade() const { return m_quantidade; }
    void reservar(int linhas);

    // Appends a null row and answers its index.
    int acrescentar();
    // Appends `linhas` null rows at once.
    void acrescentarNulos(int linhas);
    bool nulo(int linha) const { return (m_nulos[linha >> 6] >> (linha & 63)) & 1u; }
    // The value in the field's Qt type (see TField); invalid when null.
    QVariant valor(int linha) const;
    // `valor` must already be in the field's Qt type, or invalid for null.
    void definir(int linha, const QVariant &valor);
    // Texts straight from UTF-8, without a QString in between.
    void definirTextoUtf8(int linha, QByteArrayView utf8);
    // Numbers without a QVariant in between, for integer and float columns.
    void definirInteiro(int linha, qint64 valor);
    void definirReal(int linha, double valor);

    // Gives back what growing left unused, once a load is done.
    void ajustarMemoria();

    // Bytes held, for the memory check of large datasets.
    qint64 memoriaUsada() const;

private:
    bool guardaBytes() const;
    void marcarNulo(int linha, bool nulo);
    QByteArrayView bytes(int linha) const;
    qint64 slot(int linha) const { return m_largo ? m_largos[linha] : m_estreitos[linha]; }
    void definirSlot(int linha, qint64 valor);

    TFieldType m_tipo = ftUnknown;
    int m_quantidade = 0;
    // One of the two is in use: the narrow one until a value needs 8 bytes.
    bool m_largo = false;
    QList<qint32> m_estreitos;
    QList<qint64> m_largos;
    QList<quint64> m_nulos;
    QByteArray m_bytes;
};
