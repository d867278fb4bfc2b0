#pragma once

#include "leitor.h"

class TNFe;
class TSignature;

// Fills one invoice model from the XML of one invoice (layouts 2.00, 3.10
// and 4.00, bare or inside a wrapper such as nfeProc, its element names
// with or without a namespace prefix) held in `Leitor`'s document, group by
// group in the layout's order. Entities stay in the text
// until a field is read. The document is not emptied first: values of
// groups the text lacks stay as they were, and every collection the reader
// visits is cleared before it is filled. The document is not owned.
class TNFeR final
{
public:
    explicit TNFeR(TNFe &nfe);

    TLeitor &Leitor() { return m_leitor; }
    TNFe &NFe() { return m_nfe; }

    // Answers true when the whole document was read. Throws
    // EOrvikDFeException with "Não encontrei o atributo: Id" when the Id of
    // infNFe holds no digit, with "Não encontrei o atributo: versao" when its
    // version is not a number, when the infNFe or protNFe group is cut off
    // before its end tag, and for malformed dates, item numbers and the few
    // integers read strictly; what was read before stays in the model. The
    // Id and the protocol's key are kept as written, never rebuilt.
    bool LerXml();

private:
    void lerCabecalho(double versao);
    void lerFechamento(double versao);
    void lerAssinaturaEProtocolo();

    TLeitor m_leitor;
    TNFe &m_nfe;
};

// Reads an invoice XML into `nfe` through a reader of its own; the reader's
// failures propagate.
void SetXMLString(TNFe &nfe, const QString &valor);

// The signature's URI and values, from the reader's current group.
void LerAssinatura(const TLeitor &leitor, TSignature &assinatura);
