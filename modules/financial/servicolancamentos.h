#pragma once

#include <cstdint>

// The postings other modules make by document (origin and key). The
// entries that create, settle and undo accounts join here.

// Whether accounts of either kind were posted for the document.
bool DocumentoLancadoFinanceiro(std::int32_t AOrigem, std::int32_t ADocumento);
// Whether the document's commission was closed.
bool ComissaoLancadaDocumento(std::int32_t AOrigem, std::int32_t ADocumento);
