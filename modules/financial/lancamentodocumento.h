#pragma once

#include <cstdint>

// A document of another module posted as accounts: by the server (one
// account per installment of its payment-condition document) or through the
// account form once per installment; settled at once where the settings ask.

// Whether accounts of a document of this origin are settled as soon as they
// are posted: a trip when the fleet settings say "LQUITAR_CONTA_VIAGEM", a
// sales order when the sales settings say "LQUITAR_CONTA_PEDIDO_VENDA".
bool QuitarAoLancar(int aOrigem);

// True when posted (and, under the rule above, when every account settled).
bool LancarDocumentoFinanceiro(std::int32_t ACondicaoDocumento, std::int32_t ATipoConta, std::int32_t AOrigem,
                               std::int32_t ADocumento, std::int32_t APessoa, std::int32_t AGrupoConta,
                               std::int32_t AContaBancaria, double AData, bool ANoServidor, double AValor);
