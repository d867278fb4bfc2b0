#pragma once

#include <QDate>
#include <utility>

// The fleet reports that ask only for a period (the period dialog), run
// straight from the library's entries.

// The period the dialog proposes on `hoje`: the first day of its month to
// that day.
std::pair<QDate, QDate> PeriodoPadraoRelatorio(const QDate &hoje);

// The library's entries.
void RelatorioComissaoCaptacaoFrota();
void RelatorioComissaoFixaFrota();
void RelatorioPeriodoSemCarro();
void RelatorioViagensPerdidas();
