#pragma once

#include <array>

// The federative units and their IBGE state codes, as parallel arrays in the
// order the layout publishes them.
inline constexpr std::array<const char *, 27> DFeUF = {
    "AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
    "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

inline constexpr std::array<int, 27> DFeUFCodigo = {
    12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15,
    25, 41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17};
