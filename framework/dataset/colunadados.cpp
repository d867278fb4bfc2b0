/*
 * Stores one dataset column compactly. Each row has a fixed-width slot and a bit that marks null;
 * the slot holds the number itself, or for texts and blobs an offset into a shared byte buffer.
 * Slots widen for the whole column when a value no longer fits. Rows are appended as null first
 * and then filled, and the null bit must be checked before a slot is read as a value.
 */
#include "colunadados.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <bit>
#include <cstring>

namespace {

constexpr qint64 MsPorDia = 86400000;

// Lengths are written before the bytes as a base-128 varint, so short texts
// cost one byte of overhead.
void escreverTamanho(QByteArray &destino, quint64 tamanho)
{
    // Seven bits go out per byte, lowest first, with the high bit saying that more follow. A
    // length of 300 is written as 0xAC 0x02.
    while (tamanho >= 0x80) {
        destino.append(char(tamanho | 0x80));
        tamanho >>= 7;
    }
    destino.append(char(tamanho));
}

// A value that fits `largura` bytes, written in that many.
void escreverSlot(char *p, int largura, qint64 valor)
{
    // The cast drops the upper bytes, so the caller must have made sure that the value fits.
    // Copying with memcpy avoids any demand on the address's alignment.
    switch (largura) {
    case 1:
        *p = char(valor);
        break;
    case 2: {
        const auto v = qint16(valor);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    case 4: {
        const auto v = qint32(valor);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    default:
        std::memcpy(p, &valor, sizeof valor);
    }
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
    // A column of unknown type is kept as text.
    case ftUnknown:
        return true;
    default:
        return false;
    }
}

ColunaDados::ColunaDados(TFieldType tipo) : m_tipo(tipo)
{
    switch (tipo) {
    case ftFloat:
    case ftCurrency:
    case ftExtended:
    case ftDateTime:
    case ftTimeStamp:
        // Always 8 bytes wide: start there.
        m_largura = 8;
        break;
    default:
        break;
    }
}

void ColunaDados::reservar(int linhas)
{
    // Asks for room only when more is needed, so an earlier, larger reservation stays.
    if (qsizetype(linhas) * m_largura > m_slots.capacity())
        m_slots.reserve(qsizetype(linhas) * m_largura);
    // One 64-bit word serves 64 rows, rounded up: 65 rows need two words.
    if ((linhas + 63) / 64 > m_nulos.capacity())
        m_nulos.reserve((linhas + 63) / 64);
}

void ColunaDados::reservarBytes(qsizetype bytes)
{
    if (m_bytes.size() + bytes > m_bytes.capacity())
        m_bytes.reserve(m_bytes.size() + bytes);
}

// Returns the new row's index. The row is null until a value is set.
int ColunaDados::acrescentar()
{
    const int linha = m_quantidade++;
    m_slots.append(m_largura, '\0');
    // Rows 0, 64, 128 and so on begin a new word, which must exist before marcarNulo touches its
    // bit.
    if ((linha & 63) == 0)
        m_nulos.append(0);
    marcarNulo(linha, true);
    return linha;
}

void ColunaDados::acrescentarNulos(int linhas)
{
    const int primeira = m_quantidade;
    m_quantidade += linhas;
    m_slots.append(qsizetype(linhas) * m_largura, '\0');
    m_nulos.resize((m_quantidade + 63) / 64);
    // Marked row by row because the first new rows may share a word with existing ones, whose bits
    // must stay.
    for (int linha = primeira; linha < m_quantidade; ++linha)
        marcarNulo(linha, true);
}

void ColunaDados::definirInteiro(int linha, qint64 valor)
{
    definirSlot(linha, valor);
    marcarNulo(linha, false);
}

void ColunaDados::definirReal(int linha, double valor)
{
    // The double's bits are kept unchanged as an integer, which valor turns back with the reverse
    // cast; a numeric conversion would lose the fraction.
    definirSlot(linha, std::bit_cast<qint64>(valor));
    marcarNulo(linha, false);
}

qint64 ColunaDados::slot(int linha) const
{
    const char *p = m_slots.constData() + qsizetype(linha) * m_largura;
    switch (m_largura) {
    case 1:
        // Read as signed, so a stored -1 (0xFF) comes back as -1 and not 255.
        return qint8(*p);
    case 2: {
        qint16 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case 4: {
        qint32 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default: {
        qint64 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    }
}

void ColunaDados::definirSlot(int linha, qint64 valor)
{
    // Finds the narrowest signed width that returns the same value: 127 takes one byte, 128 two,
    // 40000 four. A column widens when needed and does not narrow again here.
    const int largura = valor == qint8(valor) ? 1 : valor == qint16(valor) ? 2 : valor == qint32(valor) ? 4 : 8;
    if (largura > m_largura)
        alargar(largura);
    escreverSlot(m_slots.data() + qsizetype(linha) * m_largura, m_largura, valor);
}

void ColunaDados::alargar(int largura)
{
    // Copies into a new buffer because slot still reads the old one with the old width. m_slots
    // and m_largura may change only after the loop, and together.
    QByteArray largos;
    // Keeps room for as many rows as were reserved before, now at the new width.
    largos.reserve(m_slots.capacity() / m_largura * largura);
    largos.resize(qsizetype(m_quantidade) * largura);
    for (int linha = 0; linha < m_quantidade; ++linha)
        escreverSlot(largos.data() + qsizetype(linha) * largura, largura, slot(linha));
    m_slots = std::move(largos);
    m_largura = largura;
}

void ColunaDados::marcarNulo(int linha, bool nulo)
{
    // Row 70 is bit 6 (70 & 63) of word 1 (70 >> 6). A set bit means null.
    const quint64 bit = quint64(1) << (linha & 63);
    if (nulo)
        m_nulos[linha >> 6] |= bit;
    else
        m_nulos[linha >> 6] &= ~bit;
}

QByteArrayView ColunaDados::bytes(int linha) const
{
    // Only for rows that are not null: a null row's slot need not hold the offset of its value.
    return bytesEm(slot(linha));
}

// The view points into m_bytes without copying, so it is good only until the buffer is changed.
QByteArrayView ColunaDados::bytesEm(qint64 deslocamento) const
{
    const char *p = m_bytes.constData() + deslocamento;
    quint64 tamanho = 0;
    int bits = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        // Undoes escreverTamanho: 0xAC gives 44 and 0x02 gives 2 << 7 = 256, together 300.
        // Afterwards p stands on the first byte of the content.
        tamanho |= quint64(b & 0x7f) << bits;
        if (!(b & 0x80))
            break;
        bits += 7;
    }
    return QByteArrayView(p, qsizetype(tamanho));
}

QVariant ColunaDados::valor(int linha) const
{
    if (nulo(linha))
        return {};
    const qint64 slot = this->slot(linha);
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
        // Splits the single number again: the quotient is the Julian day, the remainder the
        // milliseconds since midnight.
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
        // Only the bit changes. The old slot and any bytes it points to remain, unread while the
        // row is null.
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
        definirReal(linha, valor.toDouble());
        return;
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
        // Day and time share one integer. Julian day 2451545 at noon is 2451545 * 86400000 +
        // 43200000 = 211813531200000, which is why these columns start 8 bytes wide.
        slot = dh.date().toJulianDay() * MsPorDia + dh.time().msecsSinceStartOfDay();
        break;
    }
    default:
        definirInteiro(linha, valor.toLongLong());
        return;
    }
    definirSlot(linha, slot);
    marcarNulo(linha, false);
}

void ColunaDados::definirTextoUtf8(int linha, QByteArrayView utf8)
{
    // The same text as the last one stored (a status, a city) points to
    // its bytes: values are never changed where they lie. A replaced value's
    // old bytes stay behind until the dataset is reloaded.
    if (m_ultimoTexto >= 0 && bytesEm(m_ultimoTexto) == utf8) {
        definirSlot(linha, m_ultimoTexto);
    } else {
        // The offset is taken before the length is appended, so it points at the length that
        // bytesEm reads first. Offsets beyond 127 widen the column like any other number. Only the
        // latest text is compared, so A, B, A stores A twice.
        m_ultimoTexto = m_bytes.size();
        definirSlot(linha, m_ultimoTexto);
        escreverTamanho(m_bytes, quint64(utf8.size()));
        m_bytes.append(utf8);
    }
    marcarNulo(linha, false);
}

void ColunaDados::ajustarMemoria()
{
    // Gives back the reserve left over after loading; a later append may have to allocate again.
    m_slots.squeeze();
    m_nulos.squeeze();
    m_bytes.squeeze();
}

qint64 ColunaDados::memoriaUsada() const
{
    // Counts the reserved capacity in bytes, not just the part in use; the null words count eight
    // bytes each.
    return m_slots.capacity() + m_nulos.capacity() * qint64(sizeof(quint64)) + m_bytes.capacity();
}
