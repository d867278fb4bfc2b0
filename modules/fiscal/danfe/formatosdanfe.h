#pragma once

#include "currency.h"
#include "tdatetime.h"

#include <QString>

// The value formats the DANFE and the event report print, Brazilian
// whatever the workstation's locale: "," before the decimals and "."
// between the thousands.

// The mask of a count of decimals: "0" for none, else ",0." and that many
// zeros (1.234,50 for two).
QString MascaraCasasDecimais(int casas);

// A model value with that many decimals, halves away from zero.
QString FormatarDecimal(Currency valor, int casas);
// Two decimals.
QString FormatarMoeda(Currency valor);

// Digits only, with the CNPJ mask for 14 digits and the CPF mask for any
// other count (fewer than 11 padded with zeros); empty stays empty.
QString FormatarCNPJouCPF(const QString &documento);

// Digits only, leading zeros dropped, a mask by the count left: 9 digits
// "*****-****", 10 "(**)****-****" ("0***-***-****" for a number written
// with a leading 0 that goes on with "00", as 0800 numbers are), 11
// "(**)*****-****", 12 "+**(**)****-****", 13 or more "+**(**)*****-****",
// fewer "****-****". Empty or "0" prints empty.
QString FormatarFone(const QString &fone);

// Five digits, a hyphen and three, padded with zeros to eight.
QString FormatarCEP(int cep);

// "DD/MM/YYYY", "DD/MM/YYYY HH:MM:SS" and "HH:MM:SS"; empty for the absent
// date 0.
QString FormatarData(TDateTime data);
QString FormatarDataHora(TDateTime dataHora);
QString FormatarHora(TDateTime hora);
