/*
 * Turns a date into whole days since the records' base day, so 1900-01-01 gives 2.
 */
#include "apoiocadastros.h"

double DataDoRegistro(const QDate &data)
{
    // An invalid date also gives 0, because daysTo returns 0 for one.
    return double(QDate(1899, 12, 30).daysTo(data));
}
