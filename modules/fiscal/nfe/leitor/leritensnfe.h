#pragma once

#include <QChar>

class TLeitor;
class TNFe;

// The item step of the invoice reader: every `det` element of the document
// held by `leitor` becomes one item of `nfe.Det`, in document order and
// numbered by that order. `aspas` is the quote the document's attributes
// use. Each item is read from a document holding that item alone; the whole
// document is `leitor`'s again afterwards, unless an item number that is no
// integer stops the read (EOrvikDFeException).
void LerItensNFe(TLeitor &leitor, TNFe &nfe, QChar aspas, double versao);
