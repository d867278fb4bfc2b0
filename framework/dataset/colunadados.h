#pragma once

#include "tipocampo.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// The values of one data field for every stored row, kept compact so that a
// dataset of a large answer takes about the answer's size: one 8-byte slot per
// row (the number, the day, the time or the date-time in milliseconds, or for
// texts and blobs the offset of their bytes), a null bit per row, and the
// UTF-8 bytes of texts and blobs in one block. Copies share the storage until
// one of them writes.
class ColunaDados final
{
public:
    ColunaDados() = default;
    explicit ColunaDados(TFieldType tipo) : m_tipo(tipo) {}

    TFieldType tipo() const { return m_tipo; }
    int quantidade() const { return int(m_slots.size()); }
    void reservar(int linhas);

    // Appends a null row and answers its index.
    int acrescentar();
    bool nulo(int linha) const { return (m_nulos[linha >> 6] >> (linha & 63)) & 1u; }
    // The value in the field's Qt type (see TField); invalid when null.
    QVariant valor(int linha) const;
    // `valor` must already be in the field's Qt type, or invalid for null.
    void definir(int linha, const QVariant &valor);
    // Texts straight from UTF-8, without a QString in between.
    void definirTextoUtf8(int linha, QByteArrayView utf8);

    // Bytes held, for the memory check of large datasets.
    qint64 memoriaUsada() const;

private:
    bool guardaBytes() const;
    void marcarNulo(int linha, bool nulo);
    QByteArrayView bytes(int linha) const;

    TFieldType m_tipo = ftUnknown;
    QList<qint64> m_slots;
    QList<quint64> m_nulos;
    QByteArray m_bytes;
};
