#pragma once

// For the programs that act as the launcher (their include path has the
// launcher's folder).

#include "catalogomenu.h"
#include "vigiajanelamodal.h"

#include <QString>
#include <QStringList>

// The title of the modal window that the launcher's tile "Band | Caption"
// opens, closed at once; empty when there is no such tile, its entry is not
// available or no window opened.
inline QString TituloDoItemDoMenu(const QString &item)
{
    const QStringList caminho = item.split(QStringLiteral(" | "));
    const CatalogoMenu::TItemMenu *tile = CatalogoMenu::Item(caminho.value(0), caminho.value(1));
    if (!tile || !tile->entrada.disponivel())
        return QString();
    return TituloDaJanelaModal(tile->entrada.executar);
}
