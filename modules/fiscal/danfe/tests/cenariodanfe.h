#pragma once

// An NF-e component with its portrait DANFE linked, the fictitious
// invoices loaded into it, and their pages laid out.

#include "notasteste.h"
#include "orviknfe.h"
#include "orviknfedanferl.h"
#include "tfrldanferlretrato.h"

#include <QList>

struct CenarioDanfe
{
    CenarioDanfe()
    {
        danfe.SetOrvikNFe(&nfe);
        // As the fiscal library's data module sets them.
        danfe.TamanhoFonte_DemaisCampos = 10;
        danfe.Sistema = QStringLiteral("Orvik");
        danfe.Usuario = QStringLiteral("Maria");
    }

    // The invoice added last.
    TNFe &carregar(const NotasTeste::Nota &nota)
    {
        nfe.NotasFiscais().LoadFromString(NotasTeste::xml(nota));
        return nfe.NotasFiscais().Items(nfe.NotasFiscais().Count() - 1).NFe();
    }

    DocumentoDanfe montar(const TNFe &documento) { return TfrlDANFeRLRetrato(danfe).Montar(documento); }
    DocumentoDanfe montar(const NotasTeste::Nota &nota) { return montar(carregar(nota)); }

    // Jobs the component sent instead of printing.
    void gravarTrabalhos()
    {
        danfe.SetSaida([this](const TrabalhoDanfe &t) { trabalhos.append(t); });
    }

    TOrvikNFe nfe;
    TOrvikNFeDANFeRL danfe;
    QList<TrabalhoDanfe> trabalhos;
};
