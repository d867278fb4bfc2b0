#pragma once

#include "unttipos.h"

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

// The wire code of a data type (JSON dataset, parameter JSON, delta). A blob
// gives the text code here; a blob field's own code depends on the field.
inline constexpr TTipoDadosParametros CodigoDoTipo(TFieldType t)
{
    switch (t) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        return tdpInteger;
    case ftBoolean:
        return tdpBoolean;
    case ftFloat:
    case ftCurrency:
    case ftExtended:
        return tdpExtended;
    case ftDate:
        return tdpDate;
    case ftTime:
        return tdpTime;
    case ftDateTime:
    case ftTimeStamp:
        return tdpDateTime;
    case ftMemo:
    case ftWideMemo:
        return tdpMemo;
    default:
        return tdpString;
    }
}
