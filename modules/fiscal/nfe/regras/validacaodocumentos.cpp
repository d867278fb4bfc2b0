#include "validacaodocumentos.h"

#include "digitomodulo11.h"

#include <optional>

namespace {

// The digits of a number written with its usual punctuation; nothing when
// it holds any other character or not exactly `quantidade` digits.
std::optional<QString> digitsOfDocument(const QString &numero, qsizetype quantidade)
{
    QString digitos;
    for (const QChar c : numero) {
        if (c >= u'0' && c <= u'9')
            digitos.append(c);
        else if (c != u'.' && c != u'/' && c != u'-' && c != u' ')
            return std::nullopt;
    }
    if (digitos.size() != quantidade)
        return std::nullopt;
    // A number of one repeated digit passes the arithmetic but is never issued.
    if (digitos.count(digitos.front()) == quantidade)
        return std::nullopt;
    return digitos;
}

bool checkDigitsMatch(const QString &digitos, int pesoFinalPrimeiro, int pesoFinalSegundo)
{
    const qsizetype base = digitos.size() - 2;
    const QStringView texto(digitos);
    return digitos[base].digitValue() == digitoModulo11(texto.first(base), 2, pesoFinalPrimeiro)
        && digitos[base + 1].digitValue()
               == digitoModulo11(texto.first(base + 1), 2, pesoFinalSegundo);
}

} // namespace

bool ValidarCNPJ(const QString &numero)
{
    const auto digitos = digitsOfDocument(numero, 14);
    return digitos && checkDigitsMatch(*digitos, 9, 9);
}

bool ValidarCPF(const QString &numero)
{
    const auto digitos = digitsOfDocument(numero, 11);
    return digitos && checkDigitsMatch(*digitos, 10, 11);
}
