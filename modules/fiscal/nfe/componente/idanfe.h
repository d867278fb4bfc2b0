#pragma once

#include "codigos/dfconversao.h"

#include <memory>

class TNFe;
class TOrvikNFe;

// The printed side of the NF-e component: a DANFE layout that previews,
// prints or writes PDF files of the loaded documents and events. The
// component makes and breaks the two-way link (TOrvikNFe::SetDANFE); this
// side only reads it, and whichever side is destroyed first leaves the
// other unlinked.
class IDANFE
{
public:
    IDANFE() = default;
    // The linked component loses its DANFE.
    virtual ~IDANFE();
    IDANFE(const IDANFE &) = delete;
    IDANFE &operator=(const IDANFE &) = delete;

    // The component whose documents and events this DANFE prints.
    TOrvikNFe *OrvikNFe() const { return m_ligacao ? m_ligacao->nfe : nullptr; }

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
    friend class TOrvikNFe;

    // Shared by both ends, so the one left behind sees the other gone.
    struct Ligacao
    {
        TOrvikNFe *nfe = nullptr;
        IDANFE *danfe = nullptr;
    };
    std::shared_ptr<Ligacao> m_ligacao;
};
