#pragma once

#include <QString>

// Validations of the coded fields of the layout. None of them fails.

// Exactly four digits whose last two (the month) lie between 01 and 12; the
// year is not tested.
bool ValidarAAMM(const QString &AAMM);

// 1 when the four-digit code is in the central bank's country table; else 0
// when its fourth digit is the right check digit of the first three, and -1
// when it is not.
int ValidarCodigoPais(int iPais);

// Whether the number (group × 100 + item) is an item of the national list of
// services.
bool ValidarCListServ(int cListServ);

// The model of a referenced paper invoice: 1 or 2 from layout 4.00 on, only 1
// before.
bool ValidarMod(int modelo, double versao);

// An IBGE municipality code: 9999999 (abroad), one of the published codes
// whose check digit breaks the rule, or seven digits of a valid state with
// a valid check digit.
bool ValidarMunicipio(int municipio);

// Not empty and only decimal digits.
bool ValidarNumeros(const QString &s);

// A SUFRAMA inscription: its ninth digit is the modulo-11 check digit of the
// first eight (weights 9 down to 2); further digits are ignored.
bool ValidarISUF(const QString &ISUF);
