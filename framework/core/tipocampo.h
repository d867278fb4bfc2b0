#pragma once

#include <cstdint>

// The data type of a parameter or dataset field; it decides how a value is
// written on the wire (path segment, POST element, JSON dataset code).
enum TFieldType : std::uint8_t {
    ftUnknown,
    ftString,
    ftWideString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftExtended,
    ftDate,
    ftTime,
    ftDateTime,
    ftTimeStamp,
    ftMemo,
    ftWideMemo,
    ftBlob,
};

inline constexpr bool EhTipoInteiro(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint; }
inline constexpr bool EhTipoReal(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftExtended; }
