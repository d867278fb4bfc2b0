/*
 * Implements the shared conversions, checks and parameter builders as free functions that work on
 * their arguments alone, apart from the look-ups of host name and temporary folder. Several rest
 * on one another: RealValido replays a text through the key filter SoNumeros, both list splitters
 * use one walker, and the AddParam family funnels into a few builders that return a TParam by
 * value. Bad input is reported in two ways: the validators return false, while the integer list
 * and Base64 conversions throw EConvertError.
 */
#include "untmetodosglobais.h"

#include "constantes.h"
#include "excecoes.h"

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSysInfo>

#include <cmath>

void SoNumeroInteiro(QChar &Key)
{
    // isDigit also accepts digits of other scripts, so the limit of 127 narrows it to 0 to 9.
    // Backspace is let through below.
    if (!Key.isDigit() || Key.unicode() > 127) {
        if (Key != QChar(8))
            Key = QChar(0);
    }
}

// texto is the content before the key is applied; it is needed only to see whether a comma is
// already there.
void SoNumeros(const QString &texto, QChar &Key, bool AceitaNegativo)
{
    const bool digito = Key >= QLatin1Char('0') && Key <= QLatin1Char('9');
    if (digito || Key == QChar(8))
        return;
    if (Key == QLatin1Char(',') && !texto.contains(QLatin1Char(',')))
        return;
    if (Key == QLatin1Char('-') && AceitaNegativo)
        return;
    // Whatever no rule above let through is cancelled, the point included, so thousands separators
    // cannot be typed.
    Key = QChar(0);
}

// Keeps the ASCII digits in their order, leading zeros included: "012.345-6" gives "0123456". The
// result stays text, so its length cannot overflow a number.
QString Numeros(const QString &texto)
{
    QString r;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    }
    return r;
}

namespace {
// Walks the text the way both list splitters read it: leading blanks are
// dropped from every piece after the first, trailing blanks kept.
template <typename F>
void percorrerPedacos(const QString &texto, const QString &delimitador, F &&aoPedaco)
{
    // Empty text means no pieces at all, whereas a text of just "," gives two empty ones.
    if (texto.isEmpty())
        return;
    QString resto = texto;
    qsizetype p;
    do {
        // An empty delimiter would be found at position 0 every time and the loop would not end;
        // -1 makes the whole text a single piece instead.
        p = delimitador.isEmpty() ? -1 : resto.indexOf(delimitador);
        // Once no delimiter is left, the remainder is the last piece, even when it is empty.
        aoPedaco(p < 0 ? resto : resto.left(p));
        if (p >= 0) {
            resto = resto.mid(p + 1);
            qsizetype i = 0;
            while (i < resto.size() && resto.at(i) == QLatin1Char(' '))
                ++i;
            resto = resto.mid(i);
        }
    } while (p >= 0);
}
}

TMatrizTexto strToMatrizTexto(const QString &texto, const QString &delimitador)
{
    TMatrizTexto r;
    percorrerPedacos(texto, delimitador, [&](const QString &pedaco) { r.append(pedaco); });
    return r;
}

TMatrizInteiro strToMatrizInteiro(const QString &texto, const QString &delimitador)
{
    TMatrizInteiro r;
    percorrerPedacos(texto, delimitador, [&](const QString &pedaco) {
        bool ok = false;
        const int v = pedaco.toInt(&ok);
        // The exception leaves through the walker and discards the list built so far, so a caller
        // gets either all the numbers or none.
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(pedaco));
        r.append(v);
    });
    return r;
}

QString MatrizTextoToStr(const TMatrizTexto &matriz, const QString &delimitador)
{
    QString r;
    // The test is on the text so far, not on the position: {"", "a", "", "b"} joined with ","
    // gives "a,,b". Empty items are lost at the front but not later on.
    for (const QString &e : matriz)
        r += (r.isEmpty() ? QString() : delimitador) + e;
    return r;
}

// ASeVazio replaces the result for an empty list, for instance "0" where an empty text would not
// do. A number never gives empty text, so here every item after the first gets its delimiter.
QString MatrizInteiroToStr(const TMatrizInteiro &matriz, const QString &delimitador, const QString &ASeVazio)
{
    if (matriz.isEmpty())
        return ASeVazio;
    QString r;
    for (int v : matriz)
        r += (r.isEmpty() ? QString() : delimitador) + QString::number(v);
    return r;
}

QJsonArray MatrizToJSON(const TMatrizInteiro &AMatriz)
{
    QJsonArray r;
    for (int v : AMatriz)
        r.append(v);
    return r;
}

QString TrocarLetrasAcentuadas(const QString &aTexto)
{
    // Best fit to US-ASCII: take the base letter of a decomposed character,
    // and "?" for what has no ASCII counterpart.
    QString r;
    r.reserve(aTexto.size());
    for (QChar c : aTexto) {
        if (c.unicode() < 128) {
            r += c;
            continue;
        }
        // Decomposition splits "ç" into "c" and a combining cedilla, and only the first character
        // is kept. Each input character yields exactly one output character, so the length does
        // not change.
        const QString d = QString(c).normalized(QString::NormalizationForm_KD);
        const QChar base = d.isEmpty() ? QChar() : d.at(0);
        r += (!base.isNull() && base.unicode() < 128) ? base : QLatin1Char('?');
    }
    return r;
}

QString RemoveAcentos(const QString &Texto)
{
    // The two strings are read in parallel: the letter at a position here becomes the one at the
    // same position below. Extend both together, or the letters after the change are mapped
    // wrongly.
    static const QString comAcento = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString semAcento = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString r = Texto;
    for (QChar &c : r) {
        const qsizetype i = comAcento.indexOf(c);
        if (i >= 0)
            c = semAcento.at(i);
    }
    return r;
}

TTipoLogradouro TipoLogradouro(const QString &ALogradouro)
{
    // Upper case makes the search independent of how the name was typed; the words compared below
    // must be in upper case too.
    const QString texto = ALogradouro.trimmed().toUpper();
    TTipoLogradouro r = tlRua;
    if (texto.isEmpty())
        return r;
    if (texto.contains(QStringLiteral("AVENIDA")))
        r = tlAvenida;
    // Tested last and without an else, so it wins when both words occur: "Avenida da Praça" gives
    // tlPraca.
    if (texto.contains(QStringLiteral("PRAÇA")))
        r = tlPraca;
    return r;
}

QString SiglaMoedaPadrao()
{
    return QStringLiteral("R$");
}

bool DataValida(const QString &data)
{
    // The lengths stand for day, month and year alone (10), with hours and minutes (16), and with
    // seconds too (19). Every part is then read at a fixed position, so single digits need a
    // leading zero.
    const qsizetype n = data.size();
    if (n != 10 && n != 16 && n != 19)
        return false;
    auto numero = [&](int inicio, int tamanho) {
        bool ok = false;
        const int v = data.mid(inicio, tamanho).toInt(&ok);
        // An unreadable part counts as 0, which is no valid day, month or year, so letters in the
        // date fail the check below.
        return ok ? v : 0;
    };
    if (!QDate::isValid(numero(6, 4), numero(3, 2), numero(0, 2)) || numero(6, 4) == 0)
        return false;
    if (n == 10)
        return true;
    return QTime::isValid(numero(11, 2), numero(14, 2), n == 19 ? numero(17, 2) : 0);
}

bool RealValido(const QString &numeroReal)
{
    QString lido;
    for (QChar c : numeroReal) {
        QChar k = c;
        // lido plays the part of the field's content, growing by one accepted character at a time;
        // this is how a second comma is noticed.
        SoNumeros(lido, k, false);
        if (k.isNull())
            return false;
        lido += c;
    }
    return true;
}

QTime HorasSemSegundos(const QDateTime &aHora)
{
    const QTime t = aHora.time();
    // Cuts rather than rounds: 10:59:59 becomes 10:59:00.
    return QTime(t.hour(), t.minute(), 0, 0);
}

QString ObterQtdHoras(bool AExibirSegundos, double AQtdHoras)
{
    // The sign is set aside so that rounding and division act alike on both sides of zero; it is
    // put back at the end.
    const double dias = std::abs(AQtdHoras);
    qint64 horas = 0;
    qint64 minutos = 0;
    qint64 segundos = 0;
    if (AExibirSegundos) {
        // Rounds to whole seconds before splitting, so a carry reaches minutes and hours: 59.6
        // seconds become 60, shown as 00:01:00.
        const qint64 total = qint64(std::nearbyint(dias * 86400));
        horas = total / 3600;
        minutos = total % 3600 / 60;
        segundos = total % 60;
    } else {
        // Hundredths of a minute, ties to even (the default rounding mode).
        const qint64 total = qint64(std::nearbyint(dias * 144000)) / 100;
        horas = total / 60;
        minutos = total % 60;
    }
    QString texto = QStringLiteral("%1:%2").arg(horas, 2, 10, QLatin1Char('0')).arg(minutos, 2, 10, QLatin1Char('0'));
    if (AExibirSegundos)
        texto += QStringLiteral(":%1").arg(segundos, 2, 10, QLatin1Char('0'));
    // The sign depends on the rounded parts, so a tiny negative quantity does not show as
    // "-00:00".
    if (AQtdHoras < 0 && (horas | minutos | segundos) != 0)
        texto.prepend(QLatin1Char('-'));
    return texto;
}

namespace {
// Both directions count from this one date; changing it would shift every serial number exchanged.
const QDate dataBaseSerial(1899, 12, 30);
}

double DataParaSerial(const QDateTime &aDataHora)
{
    // The time is always added forward, also before the base date: 1899-12-29 18:00 is -1 + 0.75 =
    // -0.25.
    return double(dataBaseSerial.daysTo(aDataHora.date())) + aDataHora.time().msecsSinceStartOfDay() / 86400000.0;
}

double DataParaSerial(const QDate &aData)
{
    return double(dataBaseSerial.daysTo(aData));
}

QDateTime SerialParaDataHora(double aSerial)
{
    // floor, not truncation, undoes that for negative values: -0.25 gives day -1 and fraction
    // 0.75, which is 18:00 again.
    const double dias = std::floor(aSerial);
    // Rounding to the nearest millisecond absorbs the error of the binary fraction, which
    // truncation could turn into a time one millisecond early.
    const qint64 ms = qint64(std::llround((aSerial - dias) * 86400000.0));
    return QDateTime(dataBaseSerial.addDays(qint64(dias)), QTime(0, 0)).addMSecs(ms);
}

namespace {
TParam parametro(const QString &nome, TFieldType tipo, const QVariant &valor)
{
    return TParam(nome, tipo, valor);
}

TFieldType tipoDoValor(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // 64-bit values also get ftInteger; CodigoDoTipo gives the same wire code to all integer
        // types.
        return ftInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QString:
        return ftString;
    default:
        // Covers an invalid QVariant as well as types without a counterpart here.
        return ftUnknown;
    }
}
}

TParam AddParamVar(const QVariant &aValor) { return parametro(QString(), tipoDoValor(aValor), aValor); }

TParam AddParamStr(const QString &aNome, const QString &aValor) { return parametro(aNome, ftString, aValor); }
// The overloads without a name pass an empty one, here and in the builders below.
TParam AddParamStr(const QString &aValor) { return AddParamStr(QString(), aValor); }
TParam AddParamInt(const QString &aNome, int aValor) { return parametro(aNome, ftInteger, aValor); }
TParam AddParamInt(int aValor) { return AddParamInt(QString(), aValor); }
TParam AddParamBln(const QString &aNome, bool aValor) { return parametro(aNome, ftBoolean, aValor); }
TParam AddParamBln(bool aValor) { return AddParamBln(QString(), aValor); }
// The time of day is cut off, never rounded into the next day.
TParam AddParamDt(const QString &aNome, const QDateTime &aValor) { return parametro(aNome, ftDate, aValor.date()); }
TParam AddParamDt(const QDateTime &aValor) { return AddParamDt(QString(), aValor); }
TParam AddParamDt(const QString &aNome, const QDate &aValor) { return parametro(aNome, ftDate, aValor); }
TParam AddParamDt(const QDate &aValor) { return AddParamDt(QString(), aValor); }
// Unlike AddParamDt, this one keeps the time of day.
TParam AddParamDtH(const QDateTime &aValor) { return parametro(QString(), ftDateTime, aValor); }
TParam AddParamExt(const QString &aNome, double aValor) { return parametro(aNome, ftExtended, aValor); }
TParam AddParamExt(double aValor) { return AddParamExt(QString(), aValor); }

namespace {
TParam parametroJson(const QJsonDocument &doc)
{
    return AddParamJSon(doc.toJson(QJsonDocument::Compact));
}
}

TParam AddParamJSon(const QJsonArray &aValor) { return parametroJson(QJsonDocument(aValor)); }
TParam AddParamJSon(const QJsonObject &aValor) { return parametroJson(QJsonDocument(aValor)); }

TParam AddParamJSon(const QByteArray &aJson)
{
    // The bytes are taken as UTF-8 and not parsed, so malformed JSON is not noticed here. The type
    // stays ftString; the native type set below is what marks the text as JSON.
    TParam p(QString(), ftString, QString::fromUtf8(aJson));
    p.NativeStr = Ids::TipoNativoJson;
    return p;
}

QString ObterNomeEstacao()
{
    return QSysInfo::machineHostName().left(15);
}

QString GetPastaTemporaria()
{
    return QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
}

QByteArray DecodeBase64(const QString &ADecodificar)
{
    QString limpo = ADecodificar;
    // Strict decoding stops at any character outside the alphabet, so the line breaks of wrapped
    // Base64 have to go first.
    limpo.remove(QRegularExpression(QStringLiteral("\\s")));
    auto r = QByteArray::fromBase64Encoding(limpo.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        throw EConvertError(QStringLiteral("Texto Base64 inválido."));
    return *r;
}
