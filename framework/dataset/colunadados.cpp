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

ColunaDados::ColunaDados(TFieldType tipo) : m_tipo(tipo)
{
    switch (tipo) {
    case ftFloat:
    case ftCurrency:
    case ftExtended:
    case ftDateTime:
    case ftTimeStamp:
        // Always 8 bytes wide: start there.
        m_largo = true;
        break;
    default:
        break;
    }
}

void ColunaDados::reservar(int linhas)
{
    if (m_largo)
        m_largos.reserve(linhas);
    else
        m_estreitos.reserve(linhas);
    m_nulos.reserve((linhas + 63) / 64);
}

int ColunaDados::acrescentar()
{
    const int linha = m_quantidade++;
    if (m_largo)
        m_largos.append(0);
    else
        m_estreitos.append(0);
    if ((linha & 63) == 0)
        m_nulos.append(0);
    marcarNulo(linha, true);
    return linha;
}

void ColunaDados::acrescentarNulos(int linhas)
{
    const int primeira = m_quantidade;
    m_quantidade += linhas;
    if (m_largo)
        m_largos.resize(m_quantidade);
    else
        m_estreitos.resize(m_quantidade);
    m_nulos.resize((m_quantidade + 63) / 64);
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
    definirSlot(linha, std::bit_cast<qint64>(valor));
    marcarNulo(linha, false);
}

void ColunaDados::definirSlot(int linha, qint64 valor)
{
    if (m_largo) {
        m_largos[linha] = valor;
        return;
    }
    if (valor == qint64(qint32(valor))) {
        m_estreitos[linha] = qint32(valor);
        return;
    }
    m_largos.reserve(m_estreitos.capacity());
    for (qint32 v : std::as_const(m_estreitos))
        m_largos.append(v);
    m_estreitos = QList<qint32>();
    m_largo = true;
    m_largos[linha] = valor;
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
    const char *p = m_bytes.constData() + slot(linha);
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
    // A replaced value's old bytes stay behind until the dataset is reloaded.
    definirSlot(linha, m_bytes.size());
    escreverTamanho(m_bytes, quint64(utf8.size()));
    m_bytes.append(utf8);
    marcarNulo(linha, false);
}

void ColunaDados::ajustarMemoria()
{
    m_estreitos.squeeze();
    m_largos.squeeze();
    m_nulos.squeeze();
    m_bytes.squeeze();
}

qint64 ColunaDados::memoriaUsada() const
{
    return m_estreitos.capacity() * qint64(sizeof(qint32)) + m_largos.capacity() * qint64(sizeof(qint64))
         + m_nulos.capacity() * qint64(sizeof(quint64))
         + m_bytes.capacity();
}
