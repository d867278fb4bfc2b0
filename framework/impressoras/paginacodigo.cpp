/*
 * Keeps one table that links each code page to its iconv name and its printer number, and converts
 * text through iconv from UTF-8 to the chosen page. The lookups and the conversion go through that
 * table.
 */
#include "paginacodigo.h"

#include <QList>

#include <iconv.h>

#include <array>

namespace PaginasCodigo {

namespace {

struct Pagina
{
    TPaginaCodigo pagina;
    const char *nome;
    std::uint8_t numero;
};

// Indexed by the enum's value in de(), so the rows must keep the order of TPaginaCodigo.
constexpr std::array<Pagina, 3> paginas{{
    {TPaginaCodigo::CP850, "CP850", 2},
    {TPaginaCodigo::CP860, "CP860", 3},
    {TPaginaCodigo::CP1252, "CP1252", 16},
}};

const Pagina &de(TPaginaCodigo pagina)
{
    return paginas[static_cast<std::size_t>(pagina)];
}

} // namespace

std::uint8_t NumeroEscPos(TPaginaCodigo pagina)
{
    return de(pagina).numero;
}

QString Nome(TPaginaCodigo pagina)
{
    return QString::fromLatin1(de(pagina).nome);
}

std::optional<TPaginaCodigo> DeNome(const QString &nome)
{
    for (const Pagina &p : paginas) {
        if (nome.trimmed().compare(QLatin1String(p.nome), Qt::CaseInsensitive) == 0)
            return p.pagina;
    }
    return std::nullopt;
}

QByteArray Converter(const QString &texto, TPaginaCodigo pagina)
{
    QByteArray saida;
    iconv_t conversor = iconv_open(de(pagina).nome, "UTF-8");
    if (conversor == reinterpret_cast<iconv_t>(-1))
        return QByteArray(texto.size(), '?');
    // One character at a time: one the page lacks becomes "?" and the rest
    // goes on. Composed first, so that a letter typed with a separate accent
    // finds its accented form.
    for (const uint ponto : texto.normalized(QString::NormalizationForm_C).toUcs4()) {
        const char32_t c = ponto;
        QByteArray entrada = QString::fromUcs4(&c, 1).toUtf8();
        char bytes[8];
        char *in = entrada.data();
        size_t restaEntrada = size_t(entrada.size());
        char *out = bytes;
        size_t restaSaida = sizeof bytes;
        // Back to the initial state, so a character that failed leaves nothing behind for the
        // next.
        iconv(conversor, nullptr, nullptr, nullptr, nullptr);
        // In CP850 "ã" goes in as two bytes and comes out as 0xC6: restaSaida drops from 8 to 7,
        // so one byte is appended.
        if (iconv(conversor, &in, &restaEntrada, &out, &restaSaida) == size_t(-1) || restaEntrada != 0)
            saida.append('?');
        else
            saida.append(bytes, qsizetype(sizeof bytes - restaSaida));
    }
    iconv_close(conversor);
    return saida;
}

} // namespace PaginasCodigo
