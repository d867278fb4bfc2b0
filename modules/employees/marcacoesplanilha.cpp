/*
 * Turns times of day into instants, moving to the next day whenever a time goes backwards; equal
 * times stay on the same day.
 */
#include "marcacoesplanilha.h"

// From day 10, the times 22:00, 02:00, 03:00 and 06:00 give one instant on day 10 and three on day
// 11.
QList<QDateTime> InstantesDasMarcacoes(const QDate &ADia, const QList<QTime> &AHoras)
{
    QList<QDateTime> instantes;
    QDate dia = ADia;
    for (qsizetype i = 0; i < AHoras.size(); ++i) {
        if (i > 0 && AHoras[i] < AHoras[i - 1])
            dia = dia.addDays(1);
        instantes.append(QDateTime(dia, AHoras[i]));
    }
    return instantes;
}
