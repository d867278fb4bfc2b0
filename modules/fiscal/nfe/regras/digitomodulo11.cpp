/*
 * Computes a weighted modulo-11 check digit: "261" gives 1*2 + 6*3 + 2*4 = 28, remainder 6, digit
 * 5.
 */
#include "digitomodulo11.h"

int digitoModulo11(QStringView digitos, int pesoInicial, int pesoFinal)
{
    qint64 soma = 0;
    int peso = pesoInicial;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const char16_t c = digitos[i].unicode();
        if (c >= u'0' && c <= u'9')
            soma += qint64(c - u'0') * peso;
        // A character that is not a digit still uses up a weight.
        peso = peso < pesoFinal ? peso + 1 : pesoInicial;
    }
    const int resto = int(soma % 11);
    return resto < 2 ? 0 : 11 - resto;
}
