#pragma once

#include <QString>

// Pieces the fleet's catalogue files share.
namespace Frota {

// The vehicle as the lists and reports write it: "Gol - ABC-1234".
inline QString veiculo(const QString &alias)
{
    return QStringLiteral("CASE WHEN %1.CHAVE IS NULL THEN NULL ELSE %1.TDESCRICAO || ' - ' || COALESCE(%1.TPLACA, '') "
                          "END")
        .arg(alias);
}

} // namespace Frota
