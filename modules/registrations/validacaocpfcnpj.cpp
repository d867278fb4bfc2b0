/*
 * Reduces the text to its digits, picks the CPF or CNPJ weights by how many there are, and
 * recomputes both check digits to compare them with the last two. A rejection shows its message
 * here, so callers need only the result.
 */
#include "validacaocpfcnpj.h"

#include "uobjmensagens.h"
#include "untmetodosglobais.h"

#include <span>

namespace {

// The check digit of the digits under the weights: 11 minus the remainder
// of the weighted sum by 11, 0 when that is 10 or 11.
int digitoVerificador(const QString &digitos, std::span<const int> pesos)
{
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += digitos.at(qsizetype(i)).digitValue() * pesos[i];
    // For 111444777 under the weights 10 down to 2 the sum is 162, the remainder 8 and the digit
    // 3.
    const int digito = 11 - soma % 11;
    return digito >= 10 ? 0 : digito;
}

bool digitosConferem(const QString &digitos, std::span<const int> pesos1, std::span<const int> pesos2)
{
    const qsizetype n = digitos.size();
    return digitoVerificador(digitos, pesos1) == digitos.at(n - 2).digitValue()
           && digitoVerificador(digitos, pesos2) == digitos.at(n - 1).digitValue();
}

} // namespace

bool ValidarCPFCNPJ(const QString &texto)
{
    static constexpr int pesosCPF1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    // One weight longer than the first table, so the second sum takes in the first check digit
    // too.
    static constexpr int pesosCPF2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int pesosCNPJ1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int pesosCNPJ2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const QString digitos = Numeros(texto);
    // Must come before the comparison: the weight tables index fixed positions and would read past
    // the end of a shorter number.
    if (digitos.size() != 11 && digitos.size() != 14) {
        TMensagens::Erro(QStringLiteral("CPF/CNPJ inválido."));
        return false;
    }
    const bool cpf = digitos.size() == 11;
    const bool confere = cpf ? digitosConferem(digitos, pesosCPF1, pesosCPF2)
                             : digitosConferem(digitos, pesosCNPJ1, pesosCNPJ2);
    if (!confere)
        TMensagens::Erro(QStringLiteral("%1 inválido.").arg(cpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ")));
    return confere;
}
