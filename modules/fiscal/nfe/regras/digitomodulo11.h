#pragma once

#include <QStringView>

// The modulo-11 check digit of `digitos`: the digits are multiplied from the
// rightmost one leftwards by weights that start at `pesoInicial`, grow by one
// up to `pesoFinal` and then start again; a character that is not a digit
// counts as 0. The digit is 11 minus the remainder of the sum by 11, or 0
// when that remainder is 0 or 1.
int digitoModulo11(QStringView digitos, int pesoInicial = 2, int pesoFinal = 9);
