/*
 * Clears this DANFE from the shared link, if one was made.
 */
#include "idanfe.h"

IDANFE::~IDANFE()
{
    if (m_ligacao)
        m_ligacao->danfe = nullptr;
}
