#include "ambientedfe.h"

#include <QRandomGenerator>

AmbienteDFe ambienteDFePadrao()
{
    return AmbienteDFe{
        [] { return QDateTime::currentDateTime(); },
        [] { return QDateTime::currentDateTime().offsetFromUtc(); },
        [](quint32 maximo) {
            // bounded() excludes its limit; the widest draw asked for stays
            // far below the top of the range.
            return QRandomGenerator::global()->bounded(maximo + 1);
        },
    };
}

AmbienteDFe &ambienteDFe()
{
    static AmbienteDFe ambiente = ambienteDFePadrao();
    return ambiente;
}
