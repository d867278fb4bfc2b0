#include "calendariodfe.h"

QDate GetTerceiroDomingoDoMes(int ano, int mes)
{
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        return {};
    const int diasAteDomingo = (Qt::Sunday - primeiro.dayOfWeek()) % 7;
    return primeiro.addDays(diasAteDomingo + 14);
}

QDate GetDataDoCarnaval(int ano)
{
    return GetDataDaPascoa(ano).addDays(-47);
}

QDate GetDataDaPascoa(int ano)
{
    // The anonymous Gregorian computation, right for every year; the short
    // Gauss rule misses the years whose full moon correction moves Easter a
    // week back (1954 and 1981 among them).
    const int a = ano % 19;
    const int b = ano / 100;
    const int c = ano % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}
