/*
 * Looks up primitives and bands by name with linear scans, gathers a page's visible text, and
 * converts paper measures to report pixels. The pointers returned point into the page's own lists,
 * so adding or removing entries can invalidate them.
 */
#include "paginadanfe.h"

const Primitiva *PaginaDanfe::item(QStringView nome) const
{
    for (const Primitiva &p : itens) {
        if (p.nome == nome)
            return &p;
    }
    return nullptr;
}

Primitiva *PaginaDanfe::item(QStringView nome)
{
    for (Primitiva &p : itens) {
        if (p.nome == nome)
            return &p;
    }
    return nullptr;
}

QList<const Primitiva *> PaginaDanfe::todos(QStringView nome) const
{
    QList<const Primitiva *> achados;
    for (const Primitiva &p : itens) {
        if (p.nome == nome)
            achados.append(&p);
    }
    return achados;
}

const BandaImpressaDanfe *PaginaDanfe::banda(QStringView nome) const
{
    for (const BandaImpressaDanfe &b : bandas) {
        if (b.nome == nome)
            return &b;
    }
    return nullptr;
}

QString PaginaDanfe::textoVisivel() const
{
    QStringList textos;
    for (const Primitiva &p : itens) {
        // Texts without lines are skipped so that they leave no blank line in the result.
        if (p.visivel && p.tipo == TipoPrimitiva::Texto && !p.linhas.isEmpty())
            textos.append(p.texto());
    }
    return textos.join(u'\n');
}

QSizeF TamanhoA4Pixels()
{
    // About 793.7 by 1122.5 pixels; the fractions are kept.
    return {210 / 25.4 * PixelsPorPolegada, 297 / 25.4 * PixelsPorPolegada};
}

double CentimetrosEmPixels(double centimetros)
{
    // A margin of 0.7 cm gives about 26.5 pixels.
    return centimetros / 2.54 * PixelsPorPolegada;
}
