/*
 * Builds the settings with the NF-e's own general and file groups, and copies them through the
 * derived accessors so the NF-e fields go along.
 */
#include "configuracoesnfe.h"

TConfiguracoesNFe::TConfiguracoesNFe(const TOrvikDFe &owner)
    : TConfiguracoes(std::make_unique<TGeralConfNFe>(), std::make_unique<TArquivosConfNFe>(owner))
{
    WebServices().SetResourceName(QStringLiteral("OrvikServicosNFe"));
}

void TConfiguracoesNFe::Assign(const TConfiguracoesNFe &origem)
{
    Geral().Assign(origem.Geral());
    WebServices().Assign(origem.WebServices());
    Certificados().Assign(origem.Certificados());
    Arquivos().Assign(origem.Arquivos());
}
