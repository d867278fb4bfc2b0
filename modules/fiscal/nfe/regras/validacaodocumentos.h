#pragma once

#include <QString>

// Check-digit validation of the national registries' numbers, shared by the
// document rules and the registrations. The number may carry its usual
// punctuation (dots, slash, hyphen, blanks); any other character, a wrong
// count of digits, a wrong check digit or one digit repeated throughout
// answers false.
bool ValidarCNPJ(const QString &numero);
bool ValidarCPF(const QString &numero);
