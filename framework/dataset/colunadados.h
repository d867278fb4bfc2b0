#pragma once

#include "tipocampo.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// The values of one data field for every stored row, kept compact so that a
// dataset of a large answer takes less than the answer's size: one slot per
// row (the number, the day, the time or the date-time in milliseconds, or for
// texts and blobs the offset of their bytes), a null bit per row, and the
// UTF-8 bytes of texts and blobs in one block (a text equal to the one stored
// just before shares its bytes). Slots take 1 byte while every
// value fits, then 2, 4 or 8 as the first that does not arrives (floats and
// date-times always take 8). Copies share the storage until one of them
// writes.
class ColunaDados final
{
public:
    ColunaDados() = default;
    explicit ColunaDados(TFieldType tipo);

    TFieldType tipo() const { return m_tipo; }
    int quantidade() const { return m_quantidade; }
    void reservar(int linhas);
    // Room for this many more bytes of texts and blobs.
    void reservarBytes(qsizetype bytes);
    qsizetype bytesGuardados() const { return m_bytes.size(); }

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
    // The value whose length starts at `deslocamento` of m_bytes.
    QByteArrayView bytesEm(qint64 deslocamento) const;
    qint64 slot(int linha) const;
    void definirSlot(int linha, qint64 valor);
    // Rewrites every slot `largura` bytes wide.
    void alargar(int largura);

    TFieldType m_tipo = ftUnknown;
    int m_quantidade = 0;
    // Bytes per slot: 1, 2, 4 or 8.
    int m_largura = 1;
    QByteArray m_slots;
    QList<quint64> m_nulos;
    QByteArray m_bytes;
    // Where the last text stored starts in m_bytes; -1 before the first.
    qint64 m_ultimoTexto = -1;
};
