#pragma once

// The names of the NF-e layout's ways of finding the ICMS base and the ICMS
// ST base, by their codes, as the product registry shows a product's rates.
inline constexpr const char *DescricaoDeterminacaoBaseIcms[] = {
    "0 - Margem Valor Agregado (%)",
    "1 - Pauta (Valor)",
    "2 - Preço Tabelado Máx. (valor)",
    "3 - valor da operação",
};

inline constexpr const char *DescricaoDeterminacaoBaseIcmsST[] = {
    "0 – Preço tabelado ou máximo sugerido",
    "1 - Lista Negativa (valor)",
    "2 - Lista Positiva (valor)",
    "3 - Lista Neutra (valor)",
    "4 - Margem Valor Agregado (%)",
    "5 - Pauta (valor)",
};
