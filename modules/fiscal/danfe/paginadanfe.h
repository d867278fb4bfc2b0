#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>

// The page model of the DANFE and the event report: pages of primitives in
// report pixels (96 per inch) from the page's top-left corner. Every
// primitive keeps the name of the layout control it stands for, so what a
// page shows (texts, visibility, positions) can be read without painting
// it. Texts are already broken into lines, measured on one reference device
// (MedidorDanfe), so every output shows the same lines.

inline constexpr double PixelsPorPolegada = 96;

enum class TipoPrimitiva : std::uint8_t { Texto, Linha, Retangulo, Imagem, CodigoBarras };

struct Primitiva
{
    TipoPrimitiva tipo = TipoPrimitiva::Texto;
    QString nome;
    // The control's tag: the layout's font rules are chosen by it.
    int tag = 0;
    // A line goes from the top-left to the bottom-right corner.
    QRectF retangulo;
    bool visivel = true;
    QColor cor = Qt::black;
    // Texts and rectangles: filled behind when valid.
    QColor fundo;
    // Lines and frames, in report pixels.
    double espessura = 1;
    Qt::PenStyle estilo = Qt::SolidLine;

    QStringList linhas;
    QFont fonte;
    double alturaLinha = 0;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;

    QImage imagem;
    // Code 128 data of a barcode.
    QString dadosCodigo;

    QString texto() const { return linhas.join(u'\n'); }
};

// Where a band was printed on its page.
struct BandaImpressaDanfe
{
    QString nome;
    QRectF retangulo;
};

struct PaginaDanfe
{
    QSizeF tamanho;
    QList<BandaImpressaDanfe> bandas;
    QList<Primitiva> itens;

    // The first primitive of that name, visible or not; null when none.
    const Primitiva *item(QStringView nome) const;
    Primitiva *item(QStringView nome);
    // Every primitive of that name, in drawing order.
    QList<const Primitiva *> todos(QStringView nome) const;
    // The band of that name printed on this page; null when it was not.
    const BandaImpressaDanfe *banda(QStringView nome) const;
    // The texts a reader sees: visible text primitives, one per line.
    QString textoVisivel() const;
};

// One document laid out: its pages numbered from 1.
struct DocumentoDanfe
{
    QString titulo;
    QList<PaginaDanfe> paginas;
};

// The A4 sheet in report pixels.
QSizeF TamanhoA4Pixels();

// Centimetres (the margin settings) in report pixels.
double CentimetrosEmPixels(double centimetros);
