#include "currency.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

// Beyond this many ten-thousandths the value does not fit.
constexpr double limite = 9.2e18;

} // namespace

Currency::Currency(double valor)
{
    if (!std::isfinite(valor) || std::abs(valor) * 10000.0 >= limite) {
        m_dezMilesimos = !std::isfinite(valor) ? 0
                         : valor > 0          ? std::numeric_limits<qint64>::max()
                                              : std::numeric_limits<qint64>::min();
        return;
    }

    // Rounded on the shortest decimal text of the number, so "1.00005" is the
    // tie it reads as, not the binary value just above or below it.
    char texto[400];
    const auto [fim, erro] = std::to_chars(texto, texto + sizeof texto, valor,
                                           std::chars_format::fixed);
    std::string_view numero(texto, erro == std::errc() ? std::size_t(fim - texto) : 0);
    const bool negativo = !numero.empty() && numero.front() == '-';
    if (negativo)
        numero.remove_prefix(1);

    qint64 resultado = 0;
    std::size_t i = 0;
    for (; i < numero.size() && numero[i] != '.'; ++i)
        resultado = resultado * 10 + (numero[i] - '0');
    std::string_view fracao = i < numero.size() ? numero.substr(i + 1) : std::string_view();
    for (std::size_t casa = 0; casa < 4; ++casa)
        resultado = resultado * 10 + (casa < fracao.size() ? fracao[casa] - '0' : 0);

    if (fracao.size() > 4) {
        const int quinta = fracao[4] - '0';
        const bool restoNaoNulo = fracao.substr(5).find_first_not_of('0') != std::string_view::npos;
        if (quinta > 5 || (quinta == 5 && (restoNaoNulo || resultado % 2 != 0)))
            ++resultado;
    }
    m_dezMilesimos = negativo ? -resultado : resultado;
}
