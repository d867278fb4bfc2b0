/*
 * Splits a raw request target into class, method and path segments, and decodes each piece on its
 * own. Separators are looked for before any decoding, since a decoded "/" could no longer be told
 * from a real one. A target that lacks the prefix, the class or the method gives nothing.
 */
#include "rota.h"

std::optional<Rota> Rota::interpretar(std::string_view alvo)
{
    static constexpr std::string_view prefixo = "/orvik/rest/";
    // Without a "?", find gives npos and substr keeps the whole target.
    alvo = alvo.substr(0, alvo.find('?'));
    if (alvo.substr(0, prefixo.size()) != prefixo)
        return std::nullopt;
    alvo.remove_prefix(prefixo.size());

    // The class ends at the first "/", "\" or "%5C".
    size_t fimClasse = std::string_view::npos;
    size_t separador = 0;
    // Whichever separator comes first wins; its length, 1 or 3, tells how much to skip before the
    // method.
    for (size_t i = 0; i < alvo.size(); ++i) {
        if (alvo[i] == '/' || alvo[i] == '\\') {
            fimClasse = i;
            separador = 1;
            break;
        }
        if (alvo[i] == '%' && i + 2 < alvo.size() && alvo[i + 1] == '5' && (alvo[i + 2] == 'C' || alvo[i + 2] == 'c')) {
            fimClasse = i;
            separador = 3;
            break;
        }
    }
    if (fimClasse == std::string_view::npos || fimClasse == 0)
        return std::nullopt;
    Rota rota;
    rota.classe = decodificar(alvo.substr(0, fimClasse));
    std::string_view resto = alvo.substr(fimClasse + separador);
    const size_t fimMetodo = resto.find('/');
    rota.metodo = decodificar(resto.substr(0, fimMetodo));
    if (rota.metodo.isEmpty())
        return std::nullopt;
    // "/orvik/rest/A/B" has no segments, while "/orvik/rest/A/B/" goes on to the loop and gets one
    // empty segment.
    if (fimMetodo == std::string_view::npos)
        return rota;
    resto.remove_prefix(fimMetodo + 1);
    while (true) {
        const size_t barra = resto.find('/');
        rota.segmentos.append(decodificar(resto.substr(0, barra)));
        if (barra == std::string_view::npos)
            break;
        resto.remove_prefix(barra + 1);
    }
    return rota;
}

QString Rota::decodificar(std::string_view segmento)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(qsizetype(segmento.size()));
    for (size_t i = 0; i < segmento.size(); ++i) {
        const char c = segmento[i];
        // An incomplete or non-hexadecimal escape is kept as typed: "100%" and "%4" come out
        // unchanged.
        if (c == '%' && i + 2 < segmento.size()) {
            const int alto = hex(segmento[i + 1]);
            const int baixo = hex(segmento[i + 2]);
            if (alto >= 0 && baixo >= 0) {
                bytes.append(char(alto * 16 + baixo));
                i += 2;
                continue;
            }
        }
        bytes.append(c == '+' ? ' ' : c);
    }
    // UTF-8 is decoded only once all bytes are gathered, because one character may span several
    // escapes: "%C3%A3" is a single "ã".
    return QString::fromUtf8(bytes);
}
