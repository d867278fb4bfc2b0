#pragma once

#include "untdll.h"

#include <cstdint>

// How a document of another module is paid, through the payment entry.
// The answer travels as the JSON text of a RespostaPagamento; null is none.

// A new entry for the kind; null when cancelled.
TTexto LancarPagamento(std::int32_t ATipoCondicao, Extended AValorTotal, double ADataVencimento);
// Re-edits an earlier answer; cancelled, the earlier answer unchanged.
TTexto LancarPagamentoEx(TTexto ADados, Extended AValorTotal, double ADataVencimento);
// The entry on what the server holds for the document (a new receivable
// entry when nothing), recorded there when confirmed.
bool LancarPagamentoEx2(std::int32_t AOrigem, std::int32_t ADocumento, Extended AValorTotal, double ADataVencimento);
