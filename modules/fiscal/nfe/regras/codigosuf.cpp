/*
 * Translates between state codes and abbreviations by searching two shared arrays, while the
 * national codes and "EX" are handled by separate tests.
 */
#include "codigosuf.h"

#include "codigos/dfconversao.h"
#include "codigos/dfeuf.h"

#include <algorithm>

namespace {

constexpr int codigoNacional1 = 90;
constexpr int codigoNacional2 = 91;

bool isNationalCode(int codigo)
{
    return codigo == codigoNacional1 || codigo == codigoNacional2;
}

} // namespace

bool ValidarCodigoUF(int codigo)
{
    return isNationalCode(codigo)
        || std::find(DFeUFCodigo.cbegin(), DFeUFCodigo.cend(), codigo) != DFeUFCodigo.cend();
}

bool ValidarUF(const QString &UF)
{
    return UF == u"EX"
        || std::any_of(DFeUF.cbegin(), DFeUF.cend(),
                       [&UF](const char *sigla) { return UF == QLatin1StringView(sigla); });
}

QString CodigoParaUF(int codigo)
{
    if (isNationalCode(codigo))
        return QStringLiteral("DF");
    return CUFtoUF(codigo);
}

int UFparaCodigo(const QString &UF)
{
    // The arrays are parallel: the position of an abbreviation in DFeUF picks its code in
    // DFeUFCodigo, so both must keep the same order.
    for (std::size_t i = 0; i < DFeUF.size(); ++i) {
        if (UF == QLatin1StringView(DFeUF[i]))
            return DFeUFCodigo[i];
    }
    return 0;
}
