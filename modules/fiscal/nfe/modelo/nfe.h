#pragma once

#include "codigos/dfconversao.h"
#include "codigos/dfconversaonfe.h"
#include "colecaonfe.h"
#include "currency.h"
#include "fechamentonfe.h"
#include "itemnfe.h"
#include "tdatetime.h"

#include <QString>

// One electronic invoice of the national layout (2.00, 3.10, 4.00) with its
// authorisation protocol and signature: the document root and the header
// groups. Plain data named after the layout's tags; every object owns its
// children, and copying a document (`=`) copies it whole.

// The attributes of the `infNFe` element.
class TInfNFe final
{
public:
    TInfNFe() = default;
    // A copy takes the version as it reads, so an unset one copies as 2.
    TInfNFe(const TInfNFe &outro);
    TInfNFe &operator=(const TInfNFe &outro);

    // The layout version; 2 while none (0 or less) is stored.
    double Versao() const;
    void SetVersao(double versao) { m_versao = versao; }

    // versao="4.00": the version with two decimals and a decimal point.
    QString VersaoStr() const;

    QString ID; // "NFe" and the 44-digit access key

private:
    double m_versao = 0;
};

// Referenced paper invoice.
class TRefNF final
{
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
};

// Referenced producer invoice.
class TRefNFP final
{
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;
};

// Referenced fiscal-printer coupon.
class TRefECF final
{
public:
    TdfECFModRef modelo {};
    QString nECF;
    QString nCOO;
};

class TNFrefCollectionItem final
{
public:
    QString refNFe;
    QString refCTe;
    TRefNF RefNF;
    TRefNFP RefNFP;
    TRefECF RefECF;
};
using TNFrefCollection = TColecao<TNFrefCollectionItem>;

// Identification.
class TIde final
{
public:
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TdfIndicadorPagamento indPag {};
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    TDateTime dEmi = 0;
    TDateTime dSaiEnt = 0;
    TDateTime hSaiEnt = 0;
    TdfTipoNFe tpNF {};
    TdfDestinoOperacao idDest {};
    int cMunFG = 0;
    TNFrefCollection NFref;
    TdfTipoImpressao tpImp {};
    TdfTipoEmissao tpEmis {};
    int cDV = 0;
    TdfTipoAmbiente tpAmb {};
    TdfFinalidadeNFe finNFe {};
    TdfConsumidorFinal indFinal {};
    TdfPresencaComprador indPres {};
    TdfProcessoEmissao procEmi {};
    QString verProc;
    TDateTime dhCont = 0;
    QString xJust;
};

// An address of the issuer or the recipient; the country starts as Brazil.
class TEndereco
{
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 1058;
    QString xPais = QStringLiteral("BRASIL");
    QString fone;
};

class TenderEmit final : public TEndereco
{
};

class TenderDest final : public TEndereco
{
};

// The issuer.
class TEmit final
{
public:
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TdfCRT CRT = crtRegimeNormal;
};

// Issue by the tax office.
class TAvulsa final
{
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    TDateTime dEmi = 0;
    Currency vDAR;
    QString repEmi;
    TDateTime dPag = 0;
};

// The recipient.
class TDest final
{
public:
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TenderDest EnderDest;
    TdfindIEDest indIEDest {};
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;
};

// A pick-up or delivery place.
class TLocal
{
public:
    QString CNPJCPF;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
};

class TRetirada final : public TLocal
{
};

class TEntrega final : public TLocal
{
};

// A party authorised to obtain the XML.
class TautXMLCollectionItem final
{
public:
    QString CNPJCPF;
};
using TautXMLCollection = TColecao<TautXMLCollectionItem>;

// Supplementary data of the consumer invoice.
class TinfNFeSupl final
{
public:
    QString qrCode;
    QString urlChave;
};

class TSignature final
{
public:
    void Clear();

    QString URI; // the URI attribute of Reference
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate; // Base64, as written in the document
};

// The authorisation protocol. The paths, `Versao` and the two XML texts are
// not filled by this system.
class TProcNFe final
{
public:
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    TdfTipoAmbiente tpAmb {};
    QString verAplic;
    QString chNFe;
    TDateTime dhRecbto = 0;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    QString XML_NFe;
    QString XML_prot;
};

class TNFe final
{
public:
    TInfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    TCana cana;
    TinfNFeSupl infNFeSupl;
    TSignature signature;
    TProcNFe procNFe;
};
