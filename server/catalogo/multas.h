#pragma once

// Whether a fine has been posted to the payables is the server's to keep:
// a fine is posted while a payable of origin 17 (a fine) names it. Runs
// after every write of the payables, inside its transaction.
void SincronizarMultasLancadas();
