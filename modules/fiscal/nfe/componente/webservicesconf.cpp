/*
 * Turns the configured state and environment into their numeric codes.
 */
#include "webservicesconf.h"

#include "codigosuf.h"

int TWebServicesConf::UFCodigo() const
{
    return UFparaCodigo(m_uf);
}

int TWebServicesConf::AmbienteCodigo() const
{
    return TpAmbToStr(m_ambiente).toInt();
}
