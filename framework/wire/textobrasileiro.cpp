/*
 * Converts between C++ values and the Brazilian texts, with writers named de... and readers named
 * para.... Readers trim the text, check its shape digit by digit and only then build the value,
 * letting Qt decide on ranges and the calendar. Date and time readers share lerData and lerHora,
 * and the date and time writers share escreverDigitos. There is no shared state.
 */
#include "textobrasileiro.h"

#include <QLocale>

namespace TextoBrasileiro {

namespace {

// Accepts ASCII digits only, where QChar::isDigit would also take digits of other scripts. An
// empty piece fails, which is how "10//2024" is refused.
bool soDigitos(QStringView texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Reads "d/M/yyyy" with one or two digit day and month and a four digit year.
std::optional<QDate> lerData(QStringView texto)
{
    const auto partes = texto.split(u'/');
    // The length limits come before toInt, so no piece can overflow an int.
    if (partes.size() != 3 || partes[0].size() > 2 || partes[1].size() > 2 || partes[2].size() != 4)
        return std::nullopt;
    for (const auto &p : partes) {
        if (!soDigitos(p))
            return std::nullopt;
    }
    const QDate data(partes[2].toInt(), partes[1].toInt(), partes[0].toInt());
    // Catches well-formed dates that don't exist, such as 31/02/2024.
    if (!data.isValid())
        return std::nullopt;
    return data;
}

std::optional<QTime> lerHora(QStringView texto)
{
    const auto partes = texto.split(u':');
    if (partes.size() < 2 || partes.size() > 3)
        return std::nullopt;
    for (const auto &p : partes) {
        if (p.size() > 2 || !soDigitos(p))
            return std::nullopt;
    }
    // Missing seconds count as zero, and single digits are accepted: "8:5" reads as 08:05:00.
    const QTime hora(partes[0].toInt(), partes[1].toInt(), partes.size() == 3 ? partes[2].toInt() : 0);
    if (!hora.isValid())
        return std::nullopt;
    return hora;
}

} // namespace

QString deInteiro(qint64 valor)
{
    return QString::number(valor);
}

QString deReal(double valor)
{
    // QString::number formats in the C locale, so the point is the only separator to replace. Very
    // large or small values come out with an exponent, which paraReal also reads.
    QString texto = QString::number(valor, 'g', QLocale::FloatingPointShortest);
    texto.replace(u'.', u',');
    return texto;
}

namespace {

// Writes n as `largura` digits; large answers format many dates.
void escreverDigitos(QChar *&p, int n, int largura)
{
    // Fills from the right, so 5 with width 2 gives "05", then moves the caller's pointer past the
    // digits. n must not be negative, and digits beyond the width are lost.
    for (int i = largura - 1; i >= 0; --i) {
        p[i] = QChar(u'0' + n % 10);
        n /= 10;
    }
    p += largura;
}

} // namespace

QString deData(const QDate &data)
{
    // The fast path below has room for exactly four year digits; other years and invalid dates are
    // left to Qt.
    if (!data.isValid() || data.year() < 1 || data.year() > 9999)
        return data.toString(u"dd/MM/yyyy");
    QString texto(10, Qt::Uninitialized);
    QChar *p = texto.data();
    escreverDigitos(p, data.day(), 2);
    *p++ = u'/';
    escreverDigitos(p, data.month(), 2);
    *p++ = u'/';
    escreverDigitos(p, data.year(), 4);
    return texto;
}

QString deHora(const QTime &hora)
{
    if (!hora.isValid())
        return hora.toString(u"HH:mm:ss");
    // The 8 characters start uninitialized, so the three pairs and two colons must cover all of
    // them. Milliseconds are not written.
    QString texto(8, Qt::Uninitialized);
    QChar *p = texto.data();
    escreverDigitos(p, hora.hour(), 2);
    *p++ = u':';
    escreverDigitos(p, hora.minute(), 2);
    *p++ = u':';
    escreverDigitos(p, hora.second(), 2);
    return texto;
}

QString deDataHora(const QDateTime &dataHora)
{
    return deData(dataHora.date()) + u' ' + deHora(dataHora.time());
}

std::optional<qint64> paraInteiro(QStringView texto)
{
    texto = texto.trimmed();
    // The sign is removed only for the digit check, so "+-5" is refused; the conversion below sees
    // the whole text.
    const QStringView digitos = texto.startsWith(u'-') || texto.startsWith(u'+') ? texto.mid(1) : texto;
    if (!soDigitos(digitos))
        return std::nullopt;
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    // Digits alone can still exceed 64 bits, and then toLongLong reports failure.
    if (!ok)
        return std::nullopt;
    return valor;
}

std::optional<double> paraReal(QStringView texto)
{
    texto = texto.trimmed();
    if (texto.isEmpty() || texto.contains(u'.'))
        return std::nullopt;
    QString comPonto = texto.toString();
    comPonto.replace(u',', u'.');
    bool ok = false;
    // toDouble of QString reads the C format, never the system locale.
    const double valor = comPonto.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return valor;
}

std::optional<QDate> paraData(QStringView texto)
{
    return lerData(texto.trimmed());
}

std::optional<QDateTime> paraDataHora(QStringView texto)
{
    texto = texto.trimmed();
    const qsizetype espaco = texto.indexOf(u' ');
    const auto data = lerData(espaco < 0 ? texto : texto.left(espaco));
    if (!data)
        return std::nullopt;
    // A date alone means midnight.
    if (espaco < 0)
        return QDateTime(*data, QTime(0, 0));
    const auto hora = lerHora(texto.mid(espaco + 1).trimmed());
    if (!hora)
        return std::nullopt;
    return QDateTime(*data, *hora);
}

std::optional<QTime> paraHora(QStringView texto)
{
    return lerHora(texto.trimmed());
}

std::optional<bool> paraLogico(QStringView texto)
{
    const QString t = texto.trimmed().toString().toUpper();
    if (t == u"1" || t == u"TRUE" || t == u"T" || t == u"S")
        return true;
    if (t == u"0" || t == u"FALSE" || t == u"F" || t == u"N")
        return false;
    return std::nullopt;
}

} // namespace TextoBrasileiro
