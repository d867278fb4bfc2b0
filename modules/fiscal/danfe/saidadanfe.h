#pragma once

#include "paginadanfe.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// One print job: the pages of one or more documents, chained in order and
// painted in one run on one device (the printer, the preview or a PDF
// file), each document numbering its own pages.
struct TrabalhoDanfe
{
    enum class Destino : std::uint8_t { Impressora, Previa, Pdf };

    Destino destino = Destino::Impressora;
    QList<DocumentoDanfe> documentos;
    // Blank: the default printer.
    QString impressora;
    int copias = 1;
    // Printer: ask with the print dialog first.
    bool dialogoImpressao = false;
    // Preview window caption.
    QString tituloJanela;

    // PDF: the file and its document information.
    QString arquivo;
    QString titulo;
    QString autor;
    QString palavrasChave;
};

// Where the DANFE component sends its jobs. Tests put a sink of their own
// in place of the devices.
using SaidaDanfe = std::function<void(const TrabalhoDanfe &trabalho)>;

// The devices: the printer (nothing printed when the user cancels the print
// dialog; EOrvikNFeException when the named printer, or any printer, is not
// there), the modal preview, whose print button prints the same pages, and
// the PDF file (EOrvikNFeException when it cannot be written).
void ExecutarTrabalhoDanfe(const TrabalhoDanfe &trabalho);
