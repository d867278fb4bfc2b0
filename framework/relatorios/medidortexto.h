#pragma once

#include "modelorelatorio.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>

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
    struct Metricas
    {
        QFontMetricsF metricas;
        // Widths of short texts already measured: the cells of a table
        // repeat theirs ("UN", "0,00").
        QHash<QString, double> larguras;
    };

    Metricas &metricas(const QFont &fonte);
    // In reference pixels.
    double larguraPixels(Metricas &m, const QString &texto);

    QImage m_referencia;
    // By the font's key; each entry stays where it is made.
    std::unordered_map<QString, std::unique_ptr<Metricas>> m_metricas;
    // The font asked last: a table asks the same font cell after cell, and
    // a font's key is costly to build.
    QFont m_ultimaFonte;
    Metricas *m_ultimas = nullptr;
};
