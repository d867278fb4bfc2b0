#pragma once

#include "untdll.h"

#include <cstdint>

// The payment-condition document of a document of another module, through
// the installments form in document mode.

// Shows the installments form on the stored condition document.
void CondicaoPagamentoDocumento(std::int32_t AChaveCondicaoDocumento, std::int32_t ATipoConta, Extended AValor);
// A new condition document without a document; its key, 0 when cancelled.
std::int32_t CondicaoPagamentoDocumentoEx(Extended AValor, double ADataVencimento, std::int32_t ATipoConta);
// The condition document bound to the document: a new one when none is
// (refused for a value not above 0), the bound one reviewed when asked, or
// simply its key. 0 when none or cancelled.
std::int32_t CondicaoPagamentoDocumentoEx2(std::int32_t AOrigem, std::int32_t ADocumento, Extended AValor,
                                           double ADataVencimento, std::int32_t ATipoConta,
                                           std::int32_t ACondicaoProposta, bool ARevisar);
