/*
 * Routes copying and printing of the layout version through `Versao()`, so both see 2 when none is
 * stored.
 */
#include "nfe.h"

TInfNFe::TInfNFe(const TInfNFe &outro)
    : ID(outro.ID)
    , m_versao(outro.Versao())
{}

TInfNFe &TInfNFe::operator=(const TInfNFe &outro)
{
    ID = outro.ID;
    m_versao = outro.Versao();
    return *this;
}

double TInfNFe::Versao() const
{
    return m_versao > 0 ? m_versao : 2;
}

QString TInfNFe::VersaoStr() const
{
    // Fixed notation with two decimals turns 3.1 into 3.10.
    return QStringLiteral("versao=\"%1\"").arg(Versao(), 0, 'f', 2);
}

void TSignature::Clear()
{
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}
