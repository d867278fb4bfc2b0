#pragma once

#include <QChar>
#include <QString>

class TLeitor;
class TNFe;

// The item step of the invoice reader: every `det` element of the document
// becomes one item of `nfe.Det`, in document order and numbered by that
// order. `aspas` is the quote the document's attributes use. Each item is
// read, by a tag reader of its own, from a document holding that item alone.
// An item number that is no integer stops the read (EOrvikDFeException).
void LerItensNFe(const TLeitor &documento, TNFe &nfe, QChar aspas, double versao);
