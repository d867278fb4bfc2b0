#pragma once

#include "codigos/dfconversao.h"

class TNFe;
class TOrvikNFe;

// The printed side of the NF-e component: a DANFE layout that previews,
// prints or writes PDF files of the loaded documents and events. The link
// with the component is two-way and kept here, so each side clears the
// other's pointer when it is destroyed or relinked.
class IDANFE
{
public:
    IDANFE() = default;
    // Unlinks from the component.
    virtual ~IDANFE();
    IDANFE(const IDANFE &) = delete;
    IDANFE &operator=(const IDANFE &) = delete;

    TOrvikNFe *OrvikNFe() const { return m_orvikNFe; }
    // Setting the current component does nothing. Otherwise the previous
    // component drops its DANFE when it still points here, and the new one
    // takes this DANFE.
    void SetOrvikNFe(TOrvikNFe *nfe);

    // The layout kind a new document takes as its print type.
    virtual TdfTipoImpressao TipoDANFE() const = 0;

    // With a document, that document alone; without one (nullptr), every
    // document or event loaded in the linked component.
    virtual void ImprimirDANFE(const TNFe *NFe) = 0;
    virtual void ImprimirDANFECancelado(const TNFe *NFe) = 0;
    virtual void ImprimirDANFEResumido(const TNFe *NFe) = 0;
    virtual void ImprimirDANFEPDF(const TNFe *NFe) = 0;
    virtual void ImprimirDANFEResumidoPDF(const TNFe *NFe) = 0;
    virtual void ImprimirEVENTO(const TNFe *NFe) = 0;
    virtual void ImprimirEVENTOPDF(const TNFe *NFe) = 0;
    virtual void ImprimirINUTILIZACAO(const TNFe *NFe) = 0;
    virtual void ImprimirINUTILIZACAOPDF(const TNFe *NFe) = 0;

private:
    TOrvikNFe *m_orvikNFe = nullptr;
};
