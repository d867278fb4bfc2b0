/*
 * Reads, writes and converts the value of one dataset column, and turns it into Brazilian text for
 * screens and the wire. A field keeps no value of its own: Value and OldValue ask the owning
 * dataset each time, so the result follows its current record. SetValue passes what it is given
 * through Converter before the dataset stores it, which lets the As getters switch on a small set
 * of Qt types. Null reads as zero, false, empty or an invalid date-time, depending on the getter.
 * Changes of label, visibility and mask are announced through the dataset's signals.
 */
#include "tfield.h"

#include "constanteswire.h"
#include "tclientdataset.h"

#include "excecoes.h"
#include "formatfloat.h"
#include "textobrasileiro.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

// The date that a time alone stands on, as the platform's date-time does.
const QDate DataBaseHora(1899, 12, 30);

// Being noreturn, it can end a switch case or a whole function that returns a value without a
// return statement after it.
[[noreturn]] void naoConverte(const QVariant &valor, const TField &campo)
{
    throw EConvertError(QStringLiteral("'%1' não é um valor válido para o campo '%2'.")
                            .arg(valor.toString(), campo.FieldName()));
}

// An empty text is false in a field.
std::optional<bool> lerLogico(const QString &texto)
{
    return texto.trimmed().isEmpty() ? std::optional<bool>(false) : TextoBrasileiro::paraLogico(texto);
}

} // namespace

QString TField::TextoDeValor(const QVariant &valor)
{
    // The choice follows the type the value holds, not a field's type, so values without a field,
    // such as parameters, can use it too. Texts and integers take the default branch, and a null
    // gives an empty text.
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoBrasileiro::deReal(valor.toDouble());
    case QMetaType::QDate:
        return TextoBrasileiro::deData(valor.toDate());
    case QMetaType::QTime:
        return TextoBrasileiro::deHora(valor.toTime());
    case QMetaType::QDateTime:
        return TextoBrasileiro::deDataHora(valor.toDateTime());
    case QMetaType::Bool:
        return QString(Wire::Logico(valor.toBool()));
    case QMetaType::QByteArray:
        return QString::fromUtf8(valor.toByteArray());
    default:
        return valor.toString();
    }
}

namespace {

bool ehTexto(const QVariant &valor)
{
    return valor.metaType().id() == QMetaType::QString;
}

} // namespace

TField::TField(TClientDataSet *dataSet, QString nome, TFieldType tipo, int tamanho, TFieldKind tipoCampo)
    : m_dataSet(dataSet), m_nome(std::move(nome)), m_tipo(tipo), m_tamanho(tamanho), m_tipoCampo(tipoCampo)
{
}

int TField::Index() const
{
    // Finds itself by address, not by name; -1 means the dataset no longer lists this field.
    for (int i = 0; i < m_dataSet->FieldCount(); ++i) {
        if (m_dataSet->Fields(i) == this)
            return i;
    }
    return -1;
}

bool TField::EhTexto() const
{
    return m_tipo == ftString || m_tipo == ftWideString || m_tipo == ftMemo || m_tipo == ftWideMemo;
}

QVariant TField::Value() const
{
    return m_dataSet->valorCampo(this);
}

QVariant TField::OldValue() const
{
    return m_dataSet->valorAntigo(this);
}

void TField::SetValue(const QVariant &valor)
{
    // Only stored fields obey the read-only flag, so calculated and lookup fields can still be
    // filled. The test comes before the conversion: a locked field raises this error even when the
    // value is also bad.
    if (m_somenteLeitura && m_tipoCampo == fkData)
        throw Exception(QStringLiteral("O campo '%1' não pode ser modificado.").arg(m_nome));
    // Converter runs first, as the argument, so a value that does not convert raises before the
    // dataset is touched.
    m_dataSet->definirValorCampo(this, Converter(valor));
}

QVariant TField::Converter(const QVariant &valor) const
{
    // A null of any type leaves as the invalid QVariant, the one form of null that the rows hold.
    if (valor.isNull() || !valor.isValid())
        return {};
    const QString texto = ehTexto(valor) ? valor.toString() : QString();
    switch (m_tipo) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
    case ftUnknown:
        // Text passes unchanged, blanks included. Two spaces stay two spaces here, become null in
        // a number or date field, and become false in a boolean one.
        return QVariant(TextoDeValor(valor));
    case ftBlob:
        return QVariant(ehTexto(valor) ? texto.toUtf8() : valor.toByteArray());
    case ftSmallint:
    case ftInteger:
    case ftLargeint: {
        if (ehTexto(valor)) {
            if (texto.trimmed().isEmpty())
                return {};
            if (const auto v = TextoBrasileiro::paraInteiro(texto))
                return QVariant(qlonglong(*v));
            naoConverte(valor, *this);
        }
        // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
        if (valor.metaType().id() == QMetaType::Double)
            return QVariant(qlonglong(std::llround(valor.toDouble())));
        bool ok = false;
        const qlonglong v = valor.toLongLong(&ok);
        if (!ok)
            naoConverte(valor, *this);
        return QVariant(v);
    }
    case ftBoolean: {
        if (ehTexto(valor)) {
            if (const auto v = lerLogico(texto))
                return QVariant(*v);
            naoConverte(valor, *this);
        }
        return QVariant(valor.toBool());
    }
    case ftFloat:
    case ftCurrency:
    case ftExtended: {
        if (ehTexto(valor)) {
            if (texto.trimmed().isEmpty())
                return {};
            if (const auto v = TextoBrasileiro::paraReal(texto))
                return QVariant(*v);
            naoConverte(valor, *this);
        }
        bool ok = false;
        const double v = valor.toDouble(&ok);
        if (!ok)
            naoConverte(valor, *this);
        return QVariant(v);
    }
    case ftDate: {
        if (ehTexto(valor)) {
            if (texto.trimmed().isEmpty())
                return {};
            if (const auto v = TextoBrasileiro::paraData(texto))
                return QVariant(*v);
            naoConverte(valor, *this);
        }
        // A date-time gives up its time part. An invalid date becomes null, while an invalid time
        // in the ftTime case raises.
        const QDate d = valor.metaType().id() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
        if (!d.isValid())
            return {};
        return QVariant(d);
    }
    case ftTime: {
        if (ehTexto(valor)) {
            if (texto.trimmed().isEmpty())
                return {};
            if (const auto v = TextoBrasileiro::paraHora(texto))
                return QVariant(*v);
            naoConverte(valor, *this);
        }
        const QTime t = valor.metaType().id() == QMetaType::QDateTime ? valor.toDateTime().time() : valor.toTime();
        if (!t.isValid())
            naoConverte(valor, *this);
        return QVariant(t);
    }
    case ftDateTime:
    case ftTimeStamp: {
        if (ehTexto(valor)) {
            if (texto.trimmed().isEmpty())
                return {};
            if (const auto v = TextoBrasileiro::paraDataHora(texto))
                return QVariant(*v);
            naoConverte(valor, *this);
        }
        // A date alone becomes midnight of that day, and an invalid date becomes null.
        if (valor.metaType().id() == QMetaType::QDate)
            return valor.toDate().isValid() ? QVariant(QDateTime(valor.toDate(), QTime(0, 0))) : QVariant();
        const QDateTime dh = valor.toDateTime();
        if (!dh.isValid())
            return {};
        // Only the wall-clock reading is kept: the server knows no time zones.
        return QVariant(QDateTime(dh.date(), dh.time()));
    }
    }
    // Reached for a field type that has no case above.
    naoConverte(valor, *this);
}

QString TField::AsString() const
{
    const QVariant v = Value();
    if (v.isNull())
        return {};
    return TextoDeValor(v);
}

void TField::SetAsString(const QString &texto)
{
    SetValue(QVariant(texto));
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    // Dates, times and bytes have no integer reading and fall through to the error; null and blank
    // text read as 0.
    switch (v.metaType().id()) {
    case QMetaType::QString:
        if (v.toString().trimmed().isEmpty())
            return 0;
        if (const auto n = TextoBrasileiro::paraInteiro(v.toString()))
            return *n;
        break;
    case QMetaType::Double:
        return std::llround(v.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    default:
        break;
    }
    naoConverte(v, *this);
}

int TField::AsInteger() const
{
    // Narrows to int, so a field that can go beyond 2147483647 has to be read with AsLargeInt.
    return int(AsLargeInt());
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        const QString t = v.toString();
        if (t.trimmed().isEmpty())
            return 0;
        if (const auto n = TextoBrasileiro::paraReal(t))
            return *n;
        break;
    }
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return v.toDouble();
    default:
        break;
    }
    naoConverte(v, *this);
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    // Null needs no test up front: an invalid QVariant matches no case and reaches the default. A
    // time of 08:30 reads as 30/12/1899 08:30, while numbers and booleans raise.
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(DataBaseHora, v.toTime());
    case QMetaType::QString: {
        if (v.toString().trimmed().isEmpty())
            return {};
        if (const auto dh = TextoBrasileiro::paraDataHora(v.toString()))
            return *dh;
        break;
    }
    default:
        if (v.isNull())
            return {};
        break;
    }
    naoConverte(v, *this);
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.isNull())
        return false;
    if (ehTexto(v)) {
        if (const auto b = lerLogico(v.toString()))
            return *b;
        naoConverte(v, *this);
    }
    // Text is done with by now; a number reads as true when it is not 0.
    return v.toBool();
}

QByteArray TField::AsBytes() const
{
    const QVariant v = Value();
    return ehTexto(v) ? v.toString().toUtf8() : v.toByteArray();
}

QString TField::DisplayText() const
{
    // The handler comes before any null test, so it must cope with a null field. It should read
    // AsString or AsFloat, since calling DisplayText or Text from inside it would call it again
    // without end.
    if (OnGetText)
        return OnGetText(*this);
    // Null is kept away from the format because AsFloat would turn it into 0; it shows as an empty
    // text instead.
    if (EhNumerico() && !m_formatoExibicao.isEmpty() && !IsNull())
        return FormatFloat(m_formatoExibicao, AsFloat());
    return AsString();
}

QString TField::Text() const
{
    if (OnGetText)
        return OnGetText(*this);
    if (!EhNumerico() || m_formatoExibicao.isEmpty() || IsNull())
        return AsString();
    // Counts the digit places after the format's point and builds a plain mask from them. In
    // "#,##0.00" the point is at index 5 and two zeros follow, so the mask is "0.00" and 1234.5 is
    // edited as "1234,50". An optional "#" place counts like a "0", the first other character ends
    // the count, and a format without a point gives "0".
    int decimais = 0;
    const qsizetype ponto = m_formatoExibicao.indexOf(QLatin1Char('.'));
    for (qsizetype i = ponto + 1; ponto >= 0 && i < m_formatoExibicao.size(); ++i) {
        if (m_formatoExibicao[i] != QLatin1Char('0') && m_formatoExibicao[i] != QLatin1Char('#'))
            break;
        ++decimais;
    }
    return FormatFloat(decimais > 0 ? QStringLiteral("0.") + QString(decimais, QLatin1Char('0')) : QStringLiteral("0"),
                       AsFloat());
}

void TField::SetText(const QString &texto)
{
    // A handler replaces the default write altogether: SetAsString is not called after it, so the
    // handler itself must store what should be kept.
    if (OnSetText)
        OnSetText(*this, texto);
    else
        SetAsString(texto);
}

void TField::SetDisplayLabel(const QString &rotulo)
{
    m_rotulo = rotulo;
    emit m_dataSet->camposAlterados();
}

void TField::SetVisible(bool visivel)
{
    m_visivel = visivel;
    emit m_dataSet->camposAlterados();
}

void TField::SetEditMask(const QString &mascara)
{
    // An equal mask stops here, so the signal marks a real change; the label and visibility
    // setters signal on each call.
    if (m_mascara == mascara)
        return;
    m_mascara = mascara;
    // Sent after the assignment, so that a receiver reading EditMask gets the new mask.
    emit m_dataSet->mascaraAlterada(this);
}
