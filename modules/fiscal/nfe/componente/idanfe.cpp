#include "idanfe.h"

#include "orviknfe.h"

#include <utility>

IDANFE::~IDANFE()
{
    SetOrvikNFe(nullptr);
}

void IDANFE::SetOrvikNFe(TOrvikNFe *nfe)
{
    if (nfe == m_orvikNFe)
        return;
    TOrvikNFe *anterior = std::exchange(m_orvikNFe, nfe);
    if (anterior && anterior->DANFE() == this)
        anterior->SetDANFE(nullptr);
    if (nfe)
        nfe->SetDANFE(this);
}
