/*
 * Converts single values between QVariant and JSON according to a type code, leaving the text
 * formats to TextoBrasileiro. There are two ways to write: escrever keeps numbers native, and
 * escreverParametro turns them into text. ler accepts both, so one reader serves either form.
 * Binary data has its own form, a list of decimal byte values with a count, handled by listaBytes
 * and lerListaBytes.
 */
#include "valorjson.h"

#include "textobrasileiro.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace ValorJson {

namespace {

QString naoConverte(const QJsonValue &valor, TTipoDadosParametros tipo)
{
    // Indexed by the type code, so the order must follow the enum and a new type needs a name
    // here.
    static const char *const nomes[] = {"inteiro", "texto", "número", "data", "data e hora",
                                        "memo", "binário", "lógico", "hora"};
    const QString textoValor = valor.isString() ? valor.toString()
                             : valor.isDouble() ? QString::number(valor.toDouble(), 'g', 17)
                                                : QStringLiteral("(estrutura JSON)");
    // Both arguments go in one arg call, so a "%2" inside the value is not taken for a
    // placeholder.
    return QStringLiteral("O valor \"%1\" não pode ser convertido para %2.")
        .arg(textoValor, QString::fromUtf8(nomes[tipo]));
}

} // namespace

std::optional<qint64> inteiroExato(double d)
{
    // JSON numbers arrive as doubles, which stop representing every integer just above 9.0e15.
    // Beyond that limit, or with a fraction such as 1.5, the value is refused instead of rounded.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(d);
}

// Meant for a code read from outside, before it is cast to the enum; both ends are included.
bool codigoValido(qint64 codigo)
{
    return codigo >= tdpInteger && codigo <= tdpTime;
}

// Doesn't tell null apart: a null integer would come out as "0". Both writers below therefore deal
// with null before calling it.
QString texto(const QVariant &valor, TTipoDadosParametros tipo)
{
    switch (tipo) {
    case tdpInteger:
    case tdpBoolean:
        return TextoBrasileiro::deInteiro(valor.toLongLong());
    case tdpExtended:
        return TextoBrasileiro::deReal(valor.toDouble());
    case tdpDate:
        return TextoBrasileiro::deData(valor.toDate());
    case tdpDateTime:
        return TextoBrasileiro::deDataHora(valor.toDateTime());
    case tdpTime:
        return TextoBrasileiro::deHora(valor.toTime());
    case tdpBlob:
        return QString::fromUtf8(valor.toByteArray());
    case tdpString:
    case tdpMemo:
        break;
    }
    return valor.toString();
}

QJsonValue escrever(const QVariant &valor, TTipoDadosParametros tipo)
{
    if (valor.isNull())
        return QJsonValue::Null;
    switch (tipo) {
    case tdpInteger:
        return QJsonValue(valor.toLongLong());
    case tdpExtended:
        return QJsonValue(valor.toDouble());
    case tdpBoolean:
        // Any true value becomes 1, whatever number the variant holds.
        return QJsonValue(valor.toBool() ? 1 : 0);
    case tdpBlob:
        return listaBytes(valor.toByteArray());
    default:
        return QJsonValue(texto(valor, tipo));
    }
}

QJsonValue escreverParametro(const QVariant &valor, TTipoDadosParametros tipo)
{
    if (valor.isNull())
        return QJsonValue::Null;
    if (tipo == tdpBoolean)
        return QJsonValue(valor.toBool() ? 1 : 0);
    // Numbers become text here, 12.5 giving "12,5", and binary data is written as UTF-8 text
    // instead of a byte list.
    return QJsonValue(texto(valor, tipo));
}

// There are two kinds of empty answer: an optional holding a null QVariant means the value was
// null or absent, and an empty optional means it didn't convert. Only the second sets erro, and
// erro itself may be null.
std::optional<QVariant> ler(const QJsonValue &valor, TTipoDadosParametros tipo, QString *erro)
{
    if (valor.isNull() || valor.isUndefined())
        return QVariant();
    auto falha = [&]() -> std::optional<QVariant> {
        if (erro)
            *erro = naoConverte(valor, tipo);
        return std::nullopt;
    };
    const QString textoValor = valor.toString();
    switch (tipo) {
    case tdpString:
    case tdpMemo:
        if (valor.isString())
            return QVariant(textoValor);
        if (valor.isDouble())
            return QVariant(QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest));
        return falha();
    case tdpInteger: {
        // Either form is accepted, 5 or "5", but a number with a fraction fails.
        const auto v = valor.isDouble() ? inteiroExato(valor.toDouble())
                     : valor.isString() ? TextoBrasileiro::paraInteiro(textoValor)
                                        : std::nullopt;
        return v ? std::optional<QVariant>(QVariant(qlonglong(*v))) : falha();
    }
    case tdpExtended: {
        const auto v = valor.isDouble() ? std::optional<double>(valor.toDouble())
                     : valor.isString() ? TextoBrasileiro::paraReal(textoValor)
                                        : std::nullopt;
        return v ? std::optional<QVariant>(QVariant(*v)) : falha();
    }
    case tdpBoolean: {
        if (valor.isBool())
            return QVariant(valor.toBool() ? 1 : 0);
        if (valor.isDouble())
            return QVariant(valor.toDouble() != 0 ? 1 : 0);
        // For an array or object textoValor is empty, which paraLogico refuses, so no separate
        // type check is needed.
        const auto v = TextoBrasileiro::paraLogico(textoValor);
        return v ? std::optional<QVariant>(QVariant(*v ? 1 : 0)) : falha();
    }
    case tdpDate: {
        const auto v = valor.isString() ? TextoBrasileiro::paraData(textoValor) : std::nullopt;
        return v ? std::optional<QVariant>(QVariant(*v)) : falha();
    }
    case tdpDateTime: {
        const auto v = valor.isString() ? TextoBrasileiro::paraDataHora(textoValor) : std::nullopt;
        return v ? std::optional<QVariant>(QVariant(*v)) : falha();
    }
    case tdpTime: {
        const auto v = valor.isString() ? TextoBrasileiro::paraHora(textoValor) : std::nullopt;
        return v ? std::optional<QVariant>(QVariant(*v)) : falha();
    }
    case tdpBlob: {
        // A string is taken as the content itself in UTF-8, matching what escreverParametro
        // writes; an array is read as a byte list.
        if (valor.isString())
            return QVariant(textoValor.toUtf8());
        const auto v = lerListaBytes(valor);
        return v ? std::optional<QVariant>(QVariant(*v)) : falha();
    }
    }
    return falha();
}

QJsonArray listaBytes(const QByteArray &bytes)
{
    QString lista;
    // Five characters per byte is the most it can take: three digits, a comma and a space.
    lista.reserve(bytes.size() * 5);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            lista += QLatin1String(", ");
        // Without the unsigned cast, byte 0xFF would be written as -1 where char is signed, and
        // the reader would refuse it.
        lista += QString::number(static_cast<unsigned char>(bytes[i]));
    }
    return QJsonArray{lista, static_cast<qint64>(bytes.size())};
}

std::optional<QByteArray> lerListaBytes(const QJsonValue &lista)
{
    if (!lista.isArray())
        return std::nullopt;
    const QJsonArray partes = lista.toArray();
    if (partes.size() != 2 || !partes[0].isString())
        return std::nullopt;
    // The count may be a number or its text.
    const auto contagem = partes[1].isDouble() ? inteiroExato(partes[1].toDouble())
                                               : TextoBrasileiro::paraInteiro(partes[1].toString());
    if (!contagem || *contagem < 0)
        return std::nullopt;
    QByteArray bytes;
    const QString texto = partes[0].toString();
    // Splitting an empty text would give one empty piece, which paraInteiro refuses, so the empty
    // list is answered first.
    if (texto.trimmed().isEmpty())
        return bytes;
    const auto valores = QStringView(texto).split(u',');
    for (const auto &v : valores) {
        // The count is a ceiling: ["1, 2, 255", 2] gives the bytes 1 and 2, and values past it are
        // not even checked.
        if (bytes.size() >= *contagem)
            break;
        // paraInteiro trims each piece, so "1, 2" and "1,2" read alike.
        const auto byte = TextoBrasileiro::paraInteiro(v);
        if (!byte || *byte < 0 || *byte > 255)
            return std::nullopt;
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}

} // namespace ValorJson
