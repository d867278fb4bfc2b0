/*
 * Converts text between its plain form and the content of an XML element, and reads hexadecimal
 * character codes. FiltrarTextoXML escapes on the way out. Two decoders lead back:
 * ReverterFiltroTextoXML replaces entities over the whole text in successive passes, so nested
 * escapes collapse, while DecodificarTextoXML scans once and decodes each reference a single time.
 * Both share readCharacterReference and so agree on which numeric references are valid.
 */
#include "filtrostextoxml.h"

#include "rotinastexto.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The value of `c` as a digit of `base` (10 or 16); -1 when it is none.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool keptByAccentRemoval(char32_t c)
{
    return (c >= 32 && c <= 126) || c == u'\r' || c == u'\n' || c == 8;
}

// Compatibility decomposition splits "é" into "e" and its accent and turns
// "º" and "ª" into plain letters; the marks are then dropped.
QString removeAccents(const QString &texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString resultado;
    resultado.reserve(decomposto.size());
    for (qsizetype i = 0; i < decomposto.size(); ++i) {
        char32_t c = decomposto[i].unicode();
        // A surrogate pair is joined into one code point so that its category is judged as a whole
        // and an unsupported character yields one blank, not two.
        if (QChar::isHighSurrogate(c) && i + 1 < decomposto.size()
            && decomposto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposto[i], decomposto[i + 1]);
            ++i;
        }
        const QChar::Category categoria = QChar::category(c);
        if (categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_SpacingCombining
            || categoria == QChar::Mark_Enclosing)
            continue;
        // The cast to 16 bits loses nothing, since the kept characters all lie at or below 126.
        resultado.append(keptByAccentRemoval(c) ? QChar(char16_t(c)) : QChar(u' '));
    }
    return resultado;
}

// The character range of XML 1.0. It leaves out the surrogates, so "&#xD800;" is refused as a
// reference.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Reads "&#x...;" or "&#...;" at `inicio`; answers the character and the
// length of the reference, or nothing when it is not a well-formed reference
// to an XML character.
std::optional<std::pair<char32_t, qsizetype>> readCharacterReference(QStringView texto,
                                                                     qsizetype inicio)
{
    // Skips "&#", which the caller has already found. Only a lowercase "x" marks a hexadecimal
    // reference, as XML requires.
    qsizetype i = inicio + 2;
    const bool hexadecimal = i < texto.size() && texto[i] == u'x';
    if (hexadecimal)
        ++i;
    const int base = hexadecimal ? 16 : 10;
    const qsizetype primeiroDigito = i;
    char32_t codigo = 0;
    for (; i < texto.size() && digitValue(texto[i], base) >= 0; ++i) {
        codigo = codigo * base + char32_t(digitValue(texto[i], base));
        // Tested after each digit, so a long run of digits is given up before `codigo` can
        // overflow its 32 bits.
        if (codigo > 0x10FFFF)
            return std::nullopt;
    }
    if (i == primeiroDigito || i >= texto.size() || texto[i] != u';' || !isXmlChar(codigo))
        return std::nullopt;
    // `i` stands on the semicolon, so the length includes it: "&#233;" gives "é" and 6.
    return std::make_pair(codigo, i + 1 - inicio);
}

QString decodeCharacterReferences(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype referencia = texto.indexOf(u"&#", i);
        if (referencia < 0) {
            resultado.append(QStringView(texto).sliced(i));
            break;
        }
        resultado.append(QStringView(texto).sliced(i, referencia - i));
        if (const auto lida = readCharacterReference(texto, referencia)) {
            resultado.append(QChar::fromUcs4(lida->first));
            i = referencia + lida->second;
        } else {
            resultado.append(u"&#");
            // Moving past "&#" guarantees progress, and a valid reference right behind it is still
            // found: "&#&#65;" becomes "&#A".
            i = referencia + 2;
        }
    }
    return resultado;
}

// The named entities a field may hold: XML's own and the HTML names of the
// accented letters.
struct EntidadeNomeada
{
    QStringView nome; // between "&" and ";"
    char16_t caractere;
};

// Names are compared with their case, which is why "aacute" and "Aacute" have separate entries.
constexpr std::array<EntidadeNomeada, 31> entidadesNomeadas = {{
    {u"amp", u'&'},     {u"lt", u'<'},      {u"gt", u'>'},      {u"quot", u'"'},
    {u"apos", u'\''},   {u"aacute", u'á'},  {u"Aacute", u'Á'},  {u"acirc", u'â'},
    {u"Acirc", u'Â'},   {u"atilde", u'ã'},  {u"Atilde", u'Ã'},  {u"agrave", u'à'},
    {u"Agrave", u'À'},  {u"eacute", u'é'},  {u"Eacute", u'É'},  {u"ecirc", u'ê'},
    {u"Ecirc", u'Ê'},   {u"iacute", u'í'},  {u"Iacute", u'Í'},  {u"oacute", u'ó'},
    {u"Oacute", u'Ó'},  {u"otilde", u'õ'},  {u"Otilde", u'Õ'},  {u"ocirc", u'ô'},
    {u"Ocirc", u'Ô'},   {u"uacute", u'ú'},  {u"Uacute", u'Ú'},  {u"uuml", u'ü'},
    {u"Uuml", u'Ü'},    {u"ccedil", u'ç'},  {u"Ccedil", u'Ç'},
}};

// The named entity at `inicio` ("&" included): its character and length.
std::optional<std::pair<char16_t, qsizetype>> readNamedEntity(QStringView texto, qsizetype inicio)
{
    const qsizetype fim = texto.indexOf(u';', inicio + 1);
    // The longest names in the table have six letters, which puts the semicolon seven places after
    // "&". The limit keeps a stray "&" from pairing with a distant semicolon; it must grow if a
    // name of more than seven letters is added.
    if (fim < 0 || fim - inicio > 8)
        return std::nullopt;
    const QStringView nome = texto.sliced(inicio + 1, fim - inicio - 1);
    for (const EntidadeNomeada &entidade : entidadesNomeadas) {
        if (entidade.nome == nome)
            return std::make_pair(entidade.caractere, fim + 1 - inicio);
    }
    return std::nullopt;
}

} // namespace

// Copies plain runs whole and stops at each "&" or "<" to decide what it opens. What has been
// decoded goes straight to the result and is not scanned again: `a&amp;lt;<![CDATA[&amp;]]>` reads
// `a&lt;&amp;`.
QString DecodificarTextoXML(QStringView conteudo)
{
    static constexpr QStringView aberturaCdata = u"<![CDATA[";
    static constexpr QStringView fechoCdata = u"]]>";
    QString resultado;
    resultado.reserve(conteudo.size());
    qsizetype i = 0;
    while (i < conteudo.size()) {
        qsizetype especial = i;
        while (especial < conteudo.size() && conteudo[especial] != u'&'
               && conteudo[especial] != u'<')
            ++especial;
        resultado.append(conteudo.sliced(i, especial - i));
        if (especial == conteudo.size())
            break;
        i = especial;
        if (conteudo[i] == u'<') {
            if (!conteudo.sliced(i).startsWith(aberturaCdata)) {
                resultado.append(u'<');
                ++i;
                continue;
            }
            const qsizetype inicio = i + aberturaCdata.size();
            // A section that is not closed runs to the end of the content. The position after it
            // is then capped, because adding the length of the missing terminator would pass the
            // end.
            qsizetype fim = conteudo.indexOf(fechoCdata, inicio);
            if (fim < 0)
                fim = conteudo.size();
            resultado.append(conteudo.sliced(inicio, fim - inicio));
            i = qMin(conteudo.size(), fim + fechoCdata.size());
        } else if (i + 1 < conteudo.size() && conteudo[i + 1] == u'#') {
            if (const auto lida = readCharacterReference(conteudo, i)) {
                resultado.append(QChar::fromUcs4(lida->first));
                i += lida->second;
            } else {
                // Only the "&" is consumed; the rest of the malformed reference follows as
                // ordinary text.
                resultado.append(u'&');
                ++i;
            }
        } else if (const auto lida = readNamedEntity(conteudo, i)) {
            resultado.append(QChar(lida->first));
            i += lida->second;
        } else {
            resultado.append(u'&');
            ++i;
        }
    }
    // Trimming comes last, so blanks at the ends go even when they came from a CDATA section or a
    // reference such as "&#32;".
    return trimBlanksAndControls(resultado);
}

QString FiltrarTextoXML(bool retirarEspacos, const QString &texto, bool retirarAcentos,
                        bool substituirQuebrasLinha, const QString &quebraLinha)
{
    // Accents are removed before escaping because the decomposition can itself produce markup: a
    // full-width "＜" turns into "<", which the replacements below must still catch.
    QString resultado = retirarAcentos ? removeAccents(texto) : texto;

    // "&" goes first, so an entity already in the text is escaped again.
    resultado.replace(u'&', QStringLiteral("&amp;"));
    resultado.replace(u'<', QStringLiteral("&lt;"));
    resultado.replace(u'>', QStringLiteral("&gt;"));
    resultado.replace(u'"', QStringLiteral("&quot;"));
    resultado.replace(u'\'', QStringLiteral("&#39;"));

    // One replacement only about halves a run of blanks, hence the loop: five become three, then
    // two, then one.
    if (retirarEspacos) {
        while (resultado.contains(u"  "))
            resultado.replace(QStringLiteral("  "), QStringLiteral(" "));
    }

    // Without the emptiness test, a text made only of line breaks would turn into a row of
    // separators, which trimming leaves in place when they are printable.
    if (substituirQuebrasLinha && !trimBlanksAndControls(resultado).isEmpty()) {
        // "\r\n" is reduced first; otherwise it would count as two breaks and yield `quebraLinha`
        // twice.
        resultado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        resultado.replace(u'\r', u'\n');
        // The separator goes in after escaping, so its characters are written as given. A break at
        // the end is replaced before the trim: "A\n" with ";" gives "A;".
        if (quebraLinha != u"\n")
            resultado.replace(u'\n', quebraLinha);
    }

    return trimBlanksAndControls(resultado);
}

QString ReverterFiltroTextoXML(const QString &texto)
{
    QString resultado = texto;
    // "&amp;" goes first, so a doubly escaped "&amp;lt;" ends as "<".
    resultado.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    resultado.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    resultado.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    resultado.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    resultado.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Numeric references are decoded last, so one whose "&" was itself escaped is resolved too:
    // "&amp;#65;" ends as "A", where DecodificarTextoXML would stop at "&#65;".
    return trimBlanksAndControls(decodeCharacterReferences(resultado));
}

QString HexToAscii(const QString &texto)
{
    QString resultado;
    for (qsizetype i = 0; i < texto.size(); i += 2) {
        // The last slice shrinks to one digit when the length is odd: "4142" gives "AB", while
        // "414" gives "A" and the character with code 4.
        const QStringView par = QStringView(texto).sliced(i, qMin<qsizetype>(2, texto.size() - i));
        int codigo = 0;
        for (const QChar c : par) {
            const int valor = digitValue(c, 16);
            if (valor < 0)
                throw std::invalid_argument("HexToAscii: \"" + par.toString().toStdString()
                                            + "\" is not a hexadecimal number");
            codigo = codigo * 16 + valor;
        }
        resultado.append(QChar(char16_t(codigo)));
    }
    return resultado;
}
