#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The character tables a receipt printer is told to use (ESC t n) and the
// text converted into them.
enum class TPaginaCodigo : std::uint8_t {
    CP850,
    CP860,
    CP1252,
};

namespace PaginasCodigo {

// The printer's number of the table (ESC t n): 2, 3 and 16.
std::uint8_t NumeroEscPos(TPaginaCodigo pagina);
// "CP850", "CP860", "CP1252".
QString Nome(TPaginaCodigo pagina);
// The page of a name ("cp860" too); nothing for another name.
std::optional<TPaginaCodigo> DeNome(const QString &nome);

// The text in the page's bytes; a character the page lacks is "?".
// Control characters are passed as they are: the caller keeps them out.
QByteArray Converter(const QString &texto, TPaginaCodigo pagina);

} // namespace PaginasCodigo
