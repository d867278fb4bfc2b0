#pragma once

#include "catalogomenu.h"
#include "vigiajanelamodal.h"

#include <QString>

// The title of the modal window that the menu tile named "band | caption"
// opens, closed at once; when the tile is missing or unavailable, a text
// saying so, which no window's title matches.
inline QString TituloAbertoPeloMenu(const QString &item)
{
    const CatalogoMenu::TItemMenu *tile = CatalogoMenu::ItemPorNome(item);
    if (!tile)
        return QStringLiteral("<sem o item %1>").arg(item);
    if (!tile->entrada.disponivel())
        return QStringLiteral("<item %1 indisponível>").arg(item);
    return TituloDaJanelaModal(tile->entrada.executar);
}
