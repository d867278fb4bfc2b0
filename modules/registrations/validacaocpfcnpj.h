#pragma once

#include <QString>

// Checks a CPF or CNPJ: only its digits count, eleven make a CPF and
// fourteen a CNPJ (whatever the person's type), and both check digits must
// fit the modulus-11 rules. Shows "CPF/CNPJ inválido.", "CPF inválido." or
// "CNPJ inválido." when it does not pass. A number of one repeated digit
// passes when its check digits fit.
bool ValidarCPFCNPJ(const QString &texto);
