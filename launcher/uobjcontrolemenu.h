#pragma once

#include <QColor>

#include <functional>

class QObject;

// The menu's building blocks: a tile (TSearchItem), a band of tiles
// (TSearchBand) and the stack of bands (TSearchBandManager).

// The kind of a tile; it only chooses the default picture.
enum TTipoItem { tiModulo = 0, tiPasta = 1, tiFormulario = 2, tiRelatorio = 3, tiLogoff = 4 };

// How a tile answers the typed search (or the last click in its band).
enum TSearchState { ssNone = 0, ssNoMatch = 1, ssPartial = 2, ssFull = 3 };

// A tile's action; receives the clicked tile.
using TMetodoClick = std::function<void(QObject *Sender)>;

// Opaque blue violet: the glow of a matched or clicked tile.
inline const QColor CorBrilhoItem = QColor::fromRgba(0xFF8A2BE2);
