#pragma once

// The fleet reports that ask only for a period (the period dialog, proposing
// the month so far: PeriodoPadraoRelatorio), run straight from the library's
// entries.
#include "relatorioperiodo.h"

// The library's entries.
void RelatorioComissaoCaptacaoFrota();
void RelatorioComissaoFixaFrota();
void RelatorioPeriodoSemCarro();
void RelatorioViagensPerdidas();
