/*
 * Describes one invoice line as a tree: TDetCollectionItem joins the product data in TProd with
 * the taxes in TImposto, and each of these nests its own groups. Groups that occur at most once
 * are plain members and exist even when they do not apply; repeated groups are collections that
 * start empty. Apart from the fuel caption of a vehicle nothing is computed, so amounts, bases and
 * rates stay as the caller stored them. An item type must be default-constructible for Add and
 * copyable for SetItem and for collection copies.
 */
#pragma once

#include "codigos/dfconversao.h"
#include "codigos/dfconversaonfe.h"
#include "codigos/dfconversaotransporte.h"
#include "codigos/dfconversaotributos.h"
#include "colecaonfe.h"
#include "currency.h"
#include "tdatetime.h"

#include <QString>

// The items of an invoice: product, the specialised product groups (import,
// export, traceability, vehicle, medicine, weapon, fuel) and the item taxes.
// Plain data named after the layout's tags; copying an item copies it whole.

class TNVECollectionItem final
{
public:
    QString NVE;
};
using TNVECollection = TColecao<TNVECollectionItem>;

// One addition of an import declaration.
class TAdiCollectionItem final
{
public:
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    Currency vDescDI;
    QString nDraw;
};
using TAdiCollection = TColecao<TAdiCollectionItem>;

// Import declaration.
class TDICollectionItem final
{
public:
    QString nDi;
    TDateTime dDi = 0;
    QString xLocDesemb;
    QString UFDesemb;
    TDateTime dDesemb = 0;
    TdfTipoViaTransp tpViaTransp {};
    Currency vAFRMM;
    TdfTipoIntermedio tpIntermedio {};
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    // Second level of nesting: a caller adds a declaration, then adds to its `adi`. Both Add calls
    // return references, so the calls can be chained.
    TAdiCollection adi;
};
using TDICollection = TColecao<TDICollectionItem>;

class TdetExportCollectionItem final
{
public:
    QString nDraw;
    QString nRE;
    QString chNFe;
    // A quantity in the money type, hence limited to four decimals like an amount.
    Currency qExport;
};
using TdetExportCollection = TColecao<TdetExportCollectionItem>;

// Traceability batch.
class TrastroCollectionItem final
{
public:
    QString nLote;
    Currency qLote;
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    QString cAgreg;
};
using TrastroCollection = TColecao<TrastroCollectionItem>;

// New vehicle.
class TveicProd final
{
public:
    // The fuel's caption for the codes 1 to 18 ("02 - GASOLINA" for "02" and
    // "2" alike); any other value answers `tpComb` as it is.
    QString CombDescricao() const;

    TdfTipoOperacao tpOP {};
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    // Text here, while the weights of TVolCollectionItem are Currency: this one is neither rounded
    // nor checked to be a number.
    QString pesoL;
    QString pesoB;
    QString nSerie;
    // Stays as it was given. CombDescricao is const and works the caption out on each call, so a
    // stored "2" remains "2" even though its caption starts with "02".
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TdfCondicaoVeiculo condVeic {};
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
};

class TmedCollectionItem final
{
public:
    QString cProdANVISA;
    QString nLote;
    Currency qLote;
    // 0 while no date is given, as for dVal below.
    TDateTime dFab = 0;
    TDateTime dVal = 0;
    Currency vPMC;
};
using TmedCollection = TColecao<TmedCollectionItem>;

class TarmaCollectionItem final
{
public:
    TdfTipoArma tpArma {};
    QString nSerie;
    QString nCano;
    QString descr;
};
using TarmaCollection = TColecao<TarmaCollectionItem>;

class TCIDE final
{
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
};

// ICMS of a fuel.
class TICMSComb final
{
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
};

class TICMSInter final
{
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
};

class TICMSCons final
{
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    QString UFcons;
};

// Pump totaliser.
class Tencerrante final
{
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;
};

class TComb final
{
public:
    // An int, so leading zeros of a code read from text are not kept, and 0 is the value before
    // any assignment.
    int cProdANP = 0;
    Currency pMixGN;
    QString descANP;
    // Percentages are held as Currency: 1.5 becomes the raw value 15000, and digits past the
    // fourth decimal are rounded away.
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    QString CODIF;
    Currency qTemp;
    // Separate from ICMSCons.UFcons: setting one does not set the other.
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
};

class TProd final
{
public:
    QString cProd;
    // Add leaves this at 0 and nothing keeps it in step with the collection, whose index is
    // 0-based: the item at Items(0) is to carry 1. Set it after adding and again if the order
    // changes.
    int nItem = 0; // the item's 1-based position in the invoice
    QString cEAN;
    QString xProd;
    QString NCM;
    TNVECollection NVE;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom;
    double vUnCom = 0; // up to ten decimals
    Currency vProd;
    QString cEANTrib;
    QString uTrib;
    Currency qTrib;
    // A double for the same reason as vUnCom.
    double vUnTrib = 0;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    TdfIndicadorTotal IndTot {};
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TrastroCollection rastro;
    // Present in each product, vehicle or not, with no flag to tell; so is `comb`. The medicine
    // and weapon groups are collections instead, where a count of 0 shows that there is none.
    TveicProd veicProd;
    TmedCollection med;
    TarmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    QString CEST;
    TdfIndEscala indEscala {};
    QString CNPJFab;
    QString cBenef;
};

// One flat record for every ICMS variant: `CST` tells the normal-regime
// group (with cstPart10, cstPart90, cstRep41 and cstRep60 for the sharing and
// retained-tax groups), `CSOSN` the simplified-regime one.
class TICMS final
{
public:
    TdfOrigemMercadoria orig {};
    // Starts as cst00, so an item whose taxes were never filled reads as that code.
    TdfCSTIcms CST {};
    // Has a value at the same time as CST; the record itself does not say which of the two
    // applies.
    TdfCSOSNIcms CSOSN {};
    TdfDeterminacaoBaseIcms modBC {};
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TdfDeterminacaoBaseIcmsST modBCST {};
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    TdfMotivoDesoneracaoICMS motDesICMS {};
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
};

// The fields for a base with a rate (vBC, pIPI) and for a quantity with a unit value (qUnid,
// vUnid) stand side by side. Filling one pair does not clear the other.
class TIPI final
{
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TdfCstIpi CST {};
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;
};

// Import tax.
class TII final
{
public:
    // Spelled `vBc` here and in TPISST, but `vBC` in TPIS, TCOFINS and TCOFINSST.
    Currency vBc;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
};

class TPIS final
{
public:
    TdfCstPis CST {};
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;
};

class TPISST final
{
public:
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
};

class TCOFINS final
{
public:
    TdfCstCofins CST {};
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    // Differs from qBCProd below by its first letter only; the two are independent fields.
    Currency vBCProd;
    Currency vAliqProd;
    Currency qBCProd;
};

class TCOFINSST final
{
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
};

// Service tax.
class TISSQN final
{
public:
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    TdfISSQNcSitTrib cSitTrib {};
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TdfindISSRet indISSRet {};
    Currency vISSRet;
    TdfindISS indISS {};
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TdfindIncentivo indIncentivo {};
};

// ICMS shared with the destination state.
class TICMSUFDest final
{
public:
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
};

// Holds all the taxes at once, so ICMS and ISSQN both exist in each item; the fields of an unused
// tax keep their defaults.
class TImposto final
{
public:
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
};

// Needs no copy code of its own: each member copies itself and the nested collections clone their
// items. SetItem relies on this when it assigns over an existing item.
class TDetCollectionItem final
{
public:
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;
    Currency vIPIDevol;
    QString infAdProd;
};
using TDetCollection = TColecao<TDetCollectionItem>;
