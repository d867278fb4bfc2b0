#pragma once

// The library entry: asks a period, has the server compute every
// employee's worked hours under the progress window and prints them.
void RelatorioTotaisHorasTrabalhadas();
