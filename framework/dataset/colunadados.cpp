#include "colunadados.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <bit>

namespace {

constexpr qint64 MsPorDia = 86400000;

// Lengths are written before the bytes as a base-128 varint, so short texts
// cost one byte of overhead.
void escreverTamanho(QByteArray &destino, quint64 tamanho)
{
    while (tamanho >= 0x80) {
        destino.append(char(tamanho | 0x80));
        tamanho >>= 7;
    }
    destino.append(char(tamanho));
}

} // namespace

bool ColunaDados::guardaBytes() const
{
    switch (m_tipo) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftBlob:
    case ftUnknown:
        return true;
    default:
        return false;
    }
}

void ColunaDados::reservar(int linhas)
{
    m_slots.reserve(linhas);
    m_nulos.reserve((linhas + 63) / 64);
}

int ColunaDados::acrescentar()
{
    const int linha = int(m_slots.size());
    m_slots.append(0);
    if ((linha & 63) == 0)
        m_nulos.append(0);
    marcarNulo(linha, true);
    return linha;
}

void ColunaDados::marcarNulo(int linha, bool nulo)
{
    const quint64 bit = quint64(1) << (linha & 63);
    if (nulo)
        m_nulos[linha >> 6] |= bit;
    else
        m_nulos[linha >> 6] &= ~bit;
}

QByteArrayView ColunaDados::bytes(int linha) const
{
    const char *p = m_bytes.constData() + m_slots[linha];
    quint64 tamanho = 0;
    int deslocamento = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        tamanho |= quint64(b & 0x7f) << deslocamento;
        if (!(b & 0x80))
            break;
        deslocamento += 7;
    }
    return QByteArrayView(p, qsizetype(tamanho));
}

QVariant ColunaDados::valor(int linha) const
{
    if (nulo(linha))
        return {};
    const qint64 slot = m_slots[linha];
    switch (m_tipo) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return QVariant(qlonglong(slot));
    case ftBoolean:
        return QVariant(slot != 0);
    case ftFloat:
    case ftCurrency:
    case ftExtended:
        return QVariant(std::bit_cast<double>(slot));
    case ftDate:
        return QVariant(QDate::fromJulianDay(slot));
    case ftTime:
        return QVariant(QTime::fromMSecsSinceStartOfDay(int(slot)));
    case ftDateTime:
    case ftTimeStamp:
        return QVariant(QDateTime(QDate::fromJulianDay(slot / MsPorDia),
                                  QTime::fromMSecsSinceStartOfDay(int(slot % MsPorDia))));
    case ftBlob:
        return QVariant(bytes(linha).toByteArray());
    default:
        return QVariant(QString::fromUtf8(bytes(linha)));
    }
}

void ColunaDados::definir(int linha, const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid()) {
        marcarNulo(linha, true);
        return;
    }
    if (guardaBytes()) {
        definirTextoUtf8(linha, m_tipo == ftBlob ? valor.toByteArray() : valor.toString().toUtf8());
        return;
    }
    qint64 slot = 0;
    switch (m_tipo) {
    case ftFloat:
    case ftCurrency:
    case ftExtended:
        slot = std::bit_cast<qint64>(valor.toDouble());
        break;
    case ftBoolean:
        slot = valor.toBool() ? 1 : 0;
        break;
    case ftDate:
        slot = valor.toDate().toJulianDay();
        break;
    case ftTime:
        slot = valor.toTime().msecsSinceStartOfDay();
        break;
    case ftDateTime:
    case ftTimeStamp: {
        const QDateTime dh = valor.toDateTime();
        slot = dh.date().toJulianDay() * MsPorDia + dh.time().msecsSinceStartOfDay();
        break;
    }
    default:
        slot = valor.toLongLong();
    }
    m_slots[linha] = slot;
    marcarNulo(linha, false);
}

void ColunaDados::definirTextoUtf8(int linha, QByteArrayView utf8)
{
    // A replaced value's old bytes stay behind until the dataset is reloaded.
    m_slots[linha] = m_bytes.size();
    escreverTamanho(m_bytes, quint64(utf8.size()));
    m_bytes.append(utf8);
    marcarNulo(linha, false);
}

qint64 ColunaDados::memoriaUsada() const
{
    return m_slots.capacity() * qint64(sizeof(qint64)) + m_nulos.capacity() * qint64(sizeof(quint64))
         + m_bytes.capacity();
}
