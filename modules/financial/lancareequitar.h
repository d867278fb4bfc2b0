#pragma once

#include "untdll.h"

#include <cstdint>

// Posts and settles several documents of an origin in one server call. The
// payment travels as the JSON text of an array with one payment answer
// (RespostaPagamento) per document; the documents argument is a JSON array
// whose length is the number of documents. Anything else answers false and
// calls nothing.
bool LancarEQuitarDocumentos(std::int32_t AOrigem, TTexto ADocumentos, TTexto APagamento);
