#pragma once

#include <QDateTime>
#include <QString>

// The 44-digit access key: state code (2), year and month of emission (4),
// issuer's CNPJ (14), model (2), series (3), number (9), emission type (1),
// numeric code (8) and check digit (1). As an invoice's Id it carries the
// prefix "NFe".

// Builds "NFe" and the 44 digits into `chave`. A numeric code of 0 is drawn
// at random, -1 is derived from the number (GerarCodigoNumerico) and -2
// writes zeros. Each number keeps its rightmost digits in its width; the
// CNPJ's digits are filled with zeros on the right. On failure `chave` is
// emptied and the answer is false.
bool GerarChave(QString &chave, int codigoUF, int codigoNumerico, int modelo, int serie,
                int numero, int tpemi, const QDateTime &emissao, const QString &CNPJ);

// The older key form: prefix "CTe", no emission type and a nine-digit
// numeric code (0 drawn at random, -1 derived from the number).
bool GerarChaveCTe(QString &chave, int codigoUF, int codigoNumerico, int modelo, int serie,
                   int numero, const QDateTime &emissao, const QString &CNPJ);

// A numeric code derived from a document number.
int GerarCodigoNumerico(int numero);

// The check digit of the first 43 digits of `chave` (other characters are
// ignored). False when there are fewer than 43 digits (`digito` stays 0) or
// more (`digito` is still computed from the first 43).
bool GerarDigito(int &digito, const QString &chave);

// The digits of `chave` (other characters ignored) form a key with the
// right check digit, a valid state code, a valid year and month and a valid
// CNPJ.
bool ValidarChave(const QString &chave);

// The numeric code held in a key: 8 digits from layout 2.00 on, 9 before.
// Throws std::invalid_argument when the key's digits end before it begins.
int RetornarCodigoNumerico(const QString &chave, double versao);

// The last character of `chave` as a number. Throws std::invalid_argument
// when it is not a digit or the key is empty.
int RetornarDigito(const QString &chave);

// The model digits of a valid key; empty for any other text.
QString ExtrairModeloChaveAcesso(const QString &chaveNFe);

// The state code at the start of the key's digits; 0 when there is none.
// The key is not validated.
int ExtrairUFChaveAcesso(const QString &chaveNFe);
