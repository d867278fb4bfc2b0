/*
 * Keeps what an invoice states after its item list in records of public fields, with no checks and
 * no arithmetic: a total is the number stored in it, not a sum worked out from other fields.
 * Single groups are nested by value, so they exist even when unused, while repeated ones are
 * TColecao collections that start empty. Amounts start at zero and dates at 0, the absent date.
 * Copying an outer group copies its nested groups and clones the items of its collections.
 */
#pragma once

#include "codigos/dfconversao.h"
#include "codigos/dfconversaotransporte.h"
#include "codigos/dfconversaotributos.h"
#include "colecaonfe.h"
#include "currency.h"
#include "tdatetime.h"

#include <QString>

// The groups after the items of an invoice: totals, transport, billing,
// payments, additional information, export, purchase and sugar-cane supply.
// Plain data named after the layout's tags.

class TICMSTot final
{
public:
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;
};

class TISSQNtot final
{
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    TDateTime dCompet = 0;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TdfRegTribISSQN cRegTrib {};
};

// Withheld taxes.
class TretTrib final
{
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;
};

class TTotal final
{
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
};

// The carrier.
class TTransporta final
{
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
};

// ICMS withheld on the transport.
class TretTransp final
{
public:
    Currency vServ;
    Currency vBCRet;
    // A percentage in the money type, so it is held to four decimals: 12.34567 is stored as
    // 12.3457.
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

class TveicTransp final
{
public:
    QString placa;
    QString UF;
    QString RNTC;
};

// A trailer.
class TreboqueCollectionItem final
{
public:
    QString placa;
    QString UF;
    QString RNTC;
};
using TreboqueCollection = TColecao<TreboqueCollectionItem>;

// A seal of a volume.
class TLacresCollectionItem final
{
public:
    QString nLacre;
};
using TLacresCollection = TColecao<TLacresCollectionItem>;

class TVolCollectionItem final
{
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    // Owned by the volume. TColecao copies an item with the item's own copy constructor, so
    // cloning a volume clones its seals too.
    TLacresCollection Lacres;
};
using TVolCollection = TColecao<TVolCollectionItem>;

class TTransp final
{
public:
    // A new object compares equal to mfContaEmitente, so the default reads as a real choice and
    // not as "not informed".
    TdfModalidadeFrete modFrete {};
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TreboqueCollection Reboque;
    QString vagao;
    QString balsa;
};

// The bill.
class TFat final
{
public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    // Stored on its own: changing vOrig or vDesc does not update it, so whoever changes one must
    // set the others.
    Currency vLiq;
};

// An instalment.
class TDupCollectionItem final
{
public:
    QString nDup;
    // 0 means no due date; DateTimeToQDateTime turns it into an invalid QDateTime.
    TDateTime dVenc = 0;
    Currency vDup;
};
using TDupCollection = TColecao<TDupCollectionItem>;

class TCobr final
{
public:
    TFat Fat;
    TDupCollection Dup;
};

// One payment: `detPag` from layout 4.00 on, `pag` before.
class TpagCollectionItem final
{
public:
    TdfFormaPagamento tPag {};
    Currency vPag;
    TtpIntegra tpIntegra {};
    QString CNPJ;
    TdfBandeiraCartao tBand {};
    QString cAut;
};

// The payments and the change given, copied together.
class TpagCollection final : public TColecao<TpagCollectionItem>
{
public:
    // The inherited Clear empties the payments but leaves this amount as it was, so reusing the
    // object for another invoice means resetting both.
    Currency vTroco;
};

class TobsContCollectionItem final
{
public:
    QString xCampo;
    QString xTexto;
};
using TobsContCollection = TColecao<TobsContCollectionItem>;

// Same fields as TobsContCollectionItem but a distinct type, so neither the items nor the
// collections of the two can be assigned to each other.
class TobsFiscoCollectionItem final
{
public:
    QString xCampo;
    QString xTexto;
};
using TobsFiscoCollection = TColecao<TobsFiscoCollectionItem>;

// A referenced process.
class TprocRefCollectionItem final
{
public:
    QString nProc;
    TdfIndicadorProcesso indProc {};
};
using TprocRefCollection = TColecao<TprocRefCollectionItem>;

class TInfAdic final
{
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

class TExporta final
{
public:
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
};

class TCompra final
{
public:
    QString xNEmp;
    QString xPed;
    QString xCont;
};

// A day's supply of sugar cane.
class TForDiaCollectionItem final
{
public:
    int dia = 0;
    Currency qtde;
};
using TForDiaCollection = TColecao<TForDiaCollectionItem>;

class TDeducCollectionItem final
{
public:
    QString xDed;
    Currency vDed;
};
using TDeducCollection = TColecao<TDeducCollectionItem>;

// Sugar-cane supply.
class TCana final
{
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    // The three quantities here are doubles and keep their decimals, unlike qtde of a day: 1.23456
    // stays as it is here but becomes 1.2346 there.
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;
};
