#include "configuracoesnfe.h"

TConfiguracoesNFe::TConfiguracoesNFe(const TOrvikDFe &owner)
    : TConfiguracoes(std::make_unique<TGeralConfNFe>(), std::make_unique<TArquivosConfNFe>(owner))
{}
