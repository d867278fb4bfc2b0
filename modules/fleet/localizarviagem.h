#pragma once

// The library entries that find trips: by the fleet entry's number, and by
// the voucher that paid them (each trip's entry opens after the previous
// one closes). Both ask again after a number that finds nothing.
void LocalizarViagem();
void LocalizarViagemPeloNumeroVoucher();
