#pragma once

#include "modelorelatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

// Measures texts at one fixed resolution, whatever device shows them later:
// glyph advances are rounded per device, so measuring on the screen or the
// printer would break lines and size bands differently on each machine.
// Needs a QGuiApplication (fonts). Results in millimetres.
class MedidorTexto final
{
public:
    MedidorTexto();

    // The font of a text element. "Arial" is served by its metric twin
    // (Liberation Sans) through fontconfig.
    static QFont fonte(const ElementoRelatorio &elemento);

    double alturaLinha(const QFont &fonte);
    double largura(const QFont &fonte, const QString &texto);
    // Lines of the text within the width: explicit line breaks, then word
    // wrap (a word longer than the width is cut).
    QStringList quebrar(const QFont &fonte, const QString &texto, double largura);

private:
    const QFontMetricsF &metricas(const QFont &fonte);

    QImage m_referencia;
    QHash<QString, QFontMetricsF> m_metricas;
};
