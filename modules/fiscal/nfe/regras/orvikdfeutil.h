#pragma once

#include <QString>

#include <cstdint>

// Utilities shared by the document code: the printed access key, the numbers
// of import and export documents an item can carry, and the XML signature
// element. The validations answer false for every malformed value; "the
// current year" is the last two digits of the clock's year.

enum TSSLDgst : std::uint8_t {
    dgstMD2,
    dgstMD4,
    dgstMD5,
    dgstRMD160,
    dgstSHA,
    dgstSHA1,
    dgstSHA256,
    dgstSHA512
};

// The digits in groups of four separated by one blank; the last group holds
// what remains.
QString FormatarChaveAcesso(const QString &valor);

// Import declaration (DI) or simplified import declaration (DSI): 11 or 12
// digits beginning with 2 or 4, the year within one of the current year and
// a modulo-11 check digit.
bool ValidaDIDSI(const QString &valor);

// A DI number in the export-registration form: exactly 12 digits (nothing
// else allowed), the first two a year within one of the current year.
bool ValidaDIRE(const QString &valor);

// Export registration: as ValidaDIRE, with a series (digits 10 to 12) from 1
// to 999.
bool ValidaRE(const QString &valor);

// Drawback act: 9 digits (of 11, the last nine), the year within one of the
// current year and a modulo-11 check digit.
bool ValidaDrawback(const QString &valor);

// RECOPI code: 20 digits closed by two modulo-11 check digits.
bool ValidaRECOPI(const QString &valor);

// NVE codes are not checked.
bool ValidaNVE(const QString &valor);

// Whether the text holds a signature element, in any letter case.
bool XmlEstaAssinado(const QString &xml);

// An empty signature element to be filled by the signer: RSA-SHA256 and
// SHA-256 with dgstSHA256, RSA-SHA1 and SHA-1 otherwise. `idSignature` is
// written verbatim inside the start tag (with its own leading blank).
QString SignatureElement(const QString &URI, bool addX509Data, const QString &idSignature,
                         TSSLDgst digest);

// The quoted value of the first `idAttr` attribute ("Id" when empty); empty
// when there is none. Throws EOrvikDFeException when its quotes are missing.
QString ExtraiURI(const QString &xml, const QString &idAttr);
