#pragma once

#include "modelorelatorio.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>

// A laid-out report: pages as display lists in millimetres from the page's
// top-left corner, ready for any output. Texts are already broken into
// lines, so every output shows the same lines.

enum class TipoItem : std::uint8_t { Texto, Linha, Retangulo, Imagem, CodigoBarras };

struct ItemPagina
{
    TipoItem tipo = TipoItem::Texto;
    // A line goes from the top-left to the bottom-right corner.
    QRectF retangulo;
    QColor cor = Qt::black;
    QColor fundo;
    double espessura = 0.2;
    // Lines and frames: a dashed rule marks where the paper is cut.
    Qt::PenStyle estiloLinha = Qt::SolidLine;
    int moldura = 0;

    QStringList linhas;
    QFont fonte;
    double alturaLinha = 0;
    // From the top of the rectangle to the top of the first line.
    double topoTexto = 0;
    AlinhamentoHorizontal alinhamento = AlinhamentoHorizontal::Esquerda;
    // Lines the engine broke may overhang a little on a coarse device;
    // other lines are cut at the rectangle's sides.
    bool quebraLinha = false;
    // The lines run past the top or bottom of the rectangle: cut them there.
    bool recortar = false;

    // Image: drawn into the rectangle.
    QImage imagem;

    TipoCodigoBarras tipoCodigo = TipoCodigoBarras::Code128;
    QString dadosCodigo;
    bool textoLegivel = true;

    // Index of the band in PaginaPreparada::bandas, and the element's name.
    int banda = -1;
    QString elemento;

    QString texto() const { return linhas.join(u'\n'); }
};

// One printed occurrence of a band.
struct BandaImpressa
{
    TipoBanda tipo = TipoBanda::Detalhe;
    QString nome;
};

struct PaginaPreparada
{
    QSizeF tamanho;
    QList<BandaImpressa> bandas;
    QList<ItemPagina> itens;
};

struct RelatorioPreparado
{
    // The report's title (the template's name when the runner gave none),
    // for window and document titles and the suggested file name.
    QString titulo;
    QList<PaginaPreparada> paginas;
};

// Inner left and right margin of a text in its rectangle.
inline constexpr double MargemInternaTexto = 0.5;
