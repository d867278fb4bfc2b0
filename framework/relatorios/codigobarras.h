#pragma once

#include "modelorelatorio.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

// Barcodes through libzint's vector output, so they stay sharp at any
// resolution: Code 128 (long digit runs such as a 44-digit access key go in
// subset C), EAN-13 and QR Code.

struct DesenhoCodigoBarras
{
    struct Texto
    {
        // Baseline point; the text is centred on it, starts or ends there.
        QPointF base;
        double tamanho = 0;
        Qt::AlignmentFlag alinhamento = Qt::AlignHCenter;
        QString texto;
    };
    QList<QRectF> barras;
    QList<Texto> textos;
};

// Whether the data can be drawn as bars. EAN-13 takes 12 digits (the check
// digit is added) or 13 whose last is the right check digit, nothing else.
bool CodigoBarrasValido(TipoCodigoBarras tipo, const QString &dados);

// Bars (and the readable text under them) fitted into the box, centred and
// in its units, with y growing down; nothing when the data does not encode.
// With `modulosInteiros` (a box in device pixels) every module of a linear
// code is a whole number of units wide, at least one, starting on a whole
// unit: no bar edge falls between two pixels, where a printer or a
// rasteriser would widen some bars and thin others.
std::optional<DesenhoCodigoBarras> GerarCodigoBarras(TipoCodigoBarras tipo, const QString &dados,
                                                     bool textoLegivel, const QRectF &caixa,
                                                     bool modulosInteiros = false);

// The width of the symbol in modules, quiet zones left out; 0 when the data
// does not encode. A 44-digit access key in Code 128 takes 277.
int ModulosCodigoBarras(TipoCodigoBarras tipo, const QString &dados);

// Draws a barcode made for a box in the painter's device pixels.
void DesenharCodigoBarras(QPainter &pintor, const DesenhoCodigoBarras &desenho, const QFont &fonte,
                          const QColor &cor);
