/*
 * Narrows the general and file groups of the base settings to their NF-e types, so callers reach
 * the NF-e options without casting.
 */
#pragma once

#include "arquivosconfnfe.h"
#include "configuracoes.h"
#include "geralconfnfe.h"

class TOrvikDFe;

// The settings the NF-e component owns.
class TConfiguracoesNFe final : public TConfiguracoes
{
public:
    explicit TConfiguracoesNFe(const TOrvikDFe &owner);

    // The unchecked cast holds because the constructor creates this group as TGeralConfNFe and the
    // base offers no way to replace it.
    TGeralConfNFe &Geral() { return static_cast<TGeralConfNFe &>(TConfiguracoes::Geral()); }
    const TGeralConfNFe &Geral() const
    {
        return static_cast<const TGeralConfNFe &>(TConfiguracoes::Geral());
    }
    TArquivosConfNFe &Arquivos()
    {
        return static_cast<TArquivosConfNFe &>(TConfiguracoes::Arquivos());
    }
    const TArquivosConfNFe &Arquivos() const
    {
        return static_cast<const TArquivosConfNFe &>(TConfiguracoes::Arquivos());
    }

    // Takes every value of `origem`, group by group.
    void Assign(const TConfiguracoesNFe &origem);
};
