#pragma once

#include "paginapreparada.h"

#include <QString>
#include <QStringList>

// Outputs of a prepared report that need no widgets. Each overwrites the
// file without asking and raises ERelatorio when it cannot be written.

// What a PDF tells of itself beyond the report's title; written into its
// XMP metadata when not blank.
struct MetadadosPdf
{
    QString autor;
    QString palavrasChave;
};

// PDF with real, searchable text and the fonts embedded, on pages of the
// report's size with no margins of the device's own.
void ExportarPdf(const RelatorioPreparado &relatorio, const QString &arquivo, const MetadadosPdf &metadados = {});

// One picture per page at `dpi`, JPEG (quality 95) or PNG by the file's
// suffix: "x.png" for a single page, "x_1.png", "x_2.png"... for more.
// Answers the files written.
QStringList ExportarImagens(const RelatorioPreparado &relatorio, const QString &arquivo, int dpi);

// One self-contained HTML file: the pages laid out in millimetres, the
// pictures and barcodes inline.
void ExportarHtml(const RelatorioPreparado &relatorio, const QString &arquivo);
// The same page kept in memory, for a caller that sends it rather than
// saves it.
QString TextoHtml(const RelatorioPreparado &relatorio);

// The texts of the data bands, one line per printed row (column headers
// once), separated by ";", in UTF-8 with a byte-order mark so that
// spreadsheets read the accents.
void ExportarCsv(const RelatorioPreparado &relatorio, const QString &arquivo);
