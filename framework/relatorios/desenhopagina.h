#pragma once

#include "paginapreparada.h"

class QPainter;

// Paints a prepared page on any device (PDF writer, printer, image,
// preview), at the device's own resolution, with the page's top-left corner
// at the painter's origin.
void DesenharPagina(QPainter &pintor, const PaginaPreparada &pagina);
