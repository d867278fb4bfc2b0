/*
 * Fills the item collection of an NF-e invoice from its XML. Constant tables pair a tag with a
 * reader for one member, and the functions after them cut out nested groups by depth and apply the
 * tables to each. LerItensNFe takes the stretch from the first item to the totals, isolates one
 * item at a time in a second reader, and hands it to the product, tax and returned-tax steps.
 * Those steps share that reader and its current group, so fields lying directly in a group are
 * read before a deeper group is cut. The invoice's direction must already be known, because the
 * tax step uses it.
 */
#include "leritensnfe.h"

#include "camposleitor.h"
#include "codigos/dfconversao.h"
#include "codigos/dfconversaonfe.h"
#include "codigos/dfconversaotransporte.h"
#include "codigos/dfconversaotributos.h"
#include "leitor.h"
#include "nfe.h"
#include "orvikdfeexception.h"

#include <QLocale>

using namespace Qt::StringLiterals;
using namespace campos;

namespace {

constexpr Campo<TNVECollectionItem> camposNVE[] = {
    {u"NVE", texto<&TNVECollectionItem::NVE>},
};

// Tags keep the spelling of the XML while members may differ, as with nDI and nDi. The row with an
// empty tag names no element: cnpjCpf fills CNPJ without a tag from the table.
constexpr Campo<TDICollectionItem> camposDI[] = {
    {u"nDI", texto<&TDICollectionItem::nDi>},
    {u"dDI", data<&TDICollectionItem::dDi>},
    {u"xLocDesemb", texto<&TDICollectionItem::xLocDesemb>},
    {u"UFDesemb", texto<&TDICollectionItem::UFDesemb>},
    {u"dDesemb", data<&TDICollectionItem::dDesemb>},
    {u"tpViaTransp", codigoNumerico<&TDICollectionItem::tpViaTransp, StrToTipoViaTransp>},
    {u"vAFRMM", decimal<&TDICollectionItem::vAFRMM>},
    {u"tpIntermedio", codigoNumerico<&TDICollectionItem::tpIntermedio, StrToTipoIntermedio>},
    {u"", cnpjCpf<&TDICollectionItem::CNPJ>},
    {u"UFTerceiro", texto<&TDICollectionItem::UFTerceiro>},
    {u"cExportador", texto<&TDICollectionItem::cExportador>},
};

constexpr Campo<TAdiCollectionItem> camposAdi[] = {
    {u"nAdicao", inteiro<&TAdiCollectionItem::nAdicao>},
    {u"nSeqAdic", inteiro<&TAdiCollectionItem::nSeqAdi>},
    {u"cFabricante", texto<&TAdiCollectionItem::cFabricante>},
    {u"vDescDI", decimal<&TAdiCollectionItem::vDescDI>},
    {u"nDraw", texto<&TAdiCollectionItem::nDraw>},
};

constexpr Campo<TdetExportCollectionItem> camposDetExport[] = {
    {u"nDraw", texto<&TdetExportCollectionItem::nDraw>},
};

// Aimed at the same item type as the table above: the fields of the nested exportInd group are
// stored flat in the detExport item that holds it, so two tables fill one object.
constexpr Campo<TdetExportCollectionItem> camposExportInd[] = {
    {u"nRE", texto<&TdetExportCollectionItem::nRE>},
    {u"chNFe", texto<&TdetExportCollectionItem::chNFe>},
    {u"qExport", decimal<&TdetExportCollectionItem::qExport>},
};

constexpr Campo<TrastroCollectionItem> camposRastro[] = {
    {u"nLote", texto<&TrastroCollectionItem::nLote>},
    {u"qLote", decimal<&TrastroCollectionItem::qLote>},
    {u"dFab", data<&TrastroCollectionItem::dFab>},
    {u"dVal", data<&TrastroCollectionItem::dVal>},
    {u"cAgreg", texto<&TrastroCollectionItem::cAgreg>},
};

// Power, weights and similar measures go through texto here, whereas the transport volumes read
// pesoL and pesoB with decimal. Code that uses these members has to expect text.
constexpr Campo<TveicProd> camposVeiculo[] = {
    {u"tpOp", codigo<&TveicProd::tpOP, StrTotpOP>},
    {u"chassi", texto<&TveicProd::chassi>},
    {u"cCor", texto<&TveicProd::cCor>},
    {u"xCor", texto<&TveicProd::xCor>},
    {u"pot", texto<&TveicProd::pot>},
    {u"cilin", texto<&TveicProd::Cilin>},
    {u"pesoL", texto<&TveicProd::pesoL>},
    {u"pesoB", texto<&TveicProd::pesoB>},
    {u"nSerie", texto<&TveicProd::nSerie>},
    {u"tpComb", texto<&TveicProd::tpComb>},
    {u"nMotor", texto<&TveicProd::nMotor>},
    {u"CMT", texto<&TveicProd::CMT>},
    {u"dist", texto<&TveicProd::dist>},
    {u"anoMod", inteiro<&TveicProd::anoMod>},
    {u"anoFab", inteiro<&TveicProd::anoFab>},
    {u"tpPint", texto<&TveicProd::tpPint>},
    {u"tpVeic", inteiro<&TveicProd::tpVeic>},
    {u"espVeic", inteiro<&TveicProd::espVeic>},
    {u"VIN", texto<&TveicProd::VIN>},
    {u"condVeic", codigo<&TveicProd::condVeic, StrTocondVeic>},
    {u"cMod", texto<&TveicProd::cMod>},
    {u"cCorDENATRAN", texto<&TveicProd::cCorDENATRAN>},
    {u"lota", inteiro<&TveicProd::lota>},
    {u"tpRest", inteiro<&TveicProd::tpRest>},
};

constexpr Campo<TmedCollectionItem> camposMedicamento[] = {
    {u"cProdANVISA", texto<&TmedCollectionItem::cProdANVISA>},
    {u"nLote", texto<&TmedCollectionItem::nLote>},
    {u"qLote", decimal<&TmedCollectionItem::qLote>},
    {u"dFab", data<&TmedCollectionItem::dFab>},
    {u"dVal", data<&TmedCollectionItem::dVal>},
    {u"vPMC", decimal<&TmedCollectionItem::vPMC>},
};

constexpr Campo<TarmaCollectionItem> camposArma[] = {
    {u"tpArma", codigo<&TarmaCollectionItem::tpArma, StrTotpArma>},
    {u"nSerie", texto<&TarmaCollectionItem::nSerie>},
    {u"nCano", texto<&TarmaCollectionItem::nCano>},
    {u"descr", texto<&TarmaCollectionItem::descr>},
};

// Names match without regard to case: both take the fuel group's first
// UFCons, and the consumption group's own replaces the second below.
void ufConsumo(const TLeitor &l, QStringView tag, TComb &comb)
{
    // One tag feeds two members, which a plain table row cannot express. That is why this is a
    // function with the reader, tag and target parameters a table row calls for.
    comb.UFcons = lerTexto(l, tag);
    // Depends on order: lerProduto reads the ICMSCons group after this one, so a state found there
    // has the last word for this member. Were that group read first, its state would be
    // overwritten here.
    comb.ICMSCons.UFcons = comb.UFcons;
}

// The tag qMixGN is stored in pMixGN, so a search for the tag name alone does not lead to the
// member.
constexpr Campo<TComb> camposCombustivel[] = {
    {u"cProdANP", inteiro<&TComb::cProdANP>},
    {u"qMixGN", decimal<&TComb::pMixGN>},
    {u"descANP", texto<&TComb::descANP>},
    {u"pGLP", decimal<&TComb::pGLP>},
    {u"pGNn", decimal<&TComb::pGNn>},
    {u"pGNi", decimal<&TComb::pGNi>},
    {u"vPart", decimal<&TComb::vPart>},
    {u"CODIF", textoBruto<&TComb::CODIF>},
    {u"qTemp", decimal<&TComb::qTemp>},
    {u"UFCons", ufConsumo},
};

constexpr Campo<TCIDE> camposCIDE[] = {
    {u"qBCProd", decimal<&TCIDE::qBCProd>},
    {u"vAliqProd", decimal<&TCIDE::vAliqProd>},
    {u"vCIDE", decimal<&TCIDE::vCIDE>},
};

constexpr Campo<Tencerrante> camposEncerrante[] = {
    {u"nBico", inteiro<&Tencerrante::nBico>},
    {u"nBomba", inteiro<&Tencerrante::nBomba>},
    {u"nTanque", inteiro<&Tencerrante::nTanque>},
    {u"vEncIni", decimal<&Tencerrante::vEncIni>},
    {u"vEncFin", decimal<&Tencerrante::vEncFin>},
};

constexpr Campo<TICMSComb> camposICMSComb[] = {
    {u"vBCICMS", decimal<&TICMSComb::vBCICMS>},
    {u"vICMS", decimal<&TICMSComb::vICMS>},
    {u"vBCICMSST", decimal<&TICMSComb::vBCICMSST>},
    {u"vICMSST", decimal<&TICMSComb::vICMSST>},
};

constexpr Campo<TICMSInter> camposICMSInter[] = {
    {u"vBCICMSSTDest", decimal<&TICMSInter::vBCICMSSTDest>},
    {u"vICMSSTDest", decimal<&TICMSInter::vICMSSTDest>},
};

// The UFCons row writes the member that ufConsumo has already filled from the enclosing fuel
// group.
constexpr Campo<TICMSCons> camposICMSCons[] = {
    {u"vBCICMSSTCons", decimal<&TICMSCons::vBCICMSSTCons>},
    {u"vICMSSTCons", decimal<&TICMSCons::vICMSSTCons>},
    {u"UFCons", texto<&TICMSCons::UFcons>},
};

// Read as a decimal and converted from its shortest text: 1 gives "1".
void indicadorTotal(const TLeitor &l, QStringView tag, TProd &prod)
{
    // The conversion reports its outcome through this flag, and the value it returns is stored
    // whatever the flag says.
    bool ok = false;
    prod.IndTot = StrToindTot(
        ok, QString::number(l.rCampo(tcDe4, tag).toDouble(), 'g', QLocale::FloatingPointShortest));
}

// The rows marked Desde4 depend on the layout version, which lerProduto passes along with this
// table. The other tables of the item step carry no such marks and are applied without a version.
constexpr Campo<TProd> camposProduto[] = {
    {u"cProd", texto<&TProd::cProd>},
    {u"cEAN", texto<&TProd::cEAN>},
    {u"xProd", texto<&TProd::xProd>},
    {u"NCM", texto<&TProd::NCM>},
    {u"CEST", texto<&TProd::CEST>},
    {u"indEscala", codigo<&TProd::indEscala, StrToIndEscala>, Versoes::Desde4},
    {u"CNPJFab", texto<&TProd::CNPJFab>, Versoes::Desde4},
    {u"cBenef", texto<&TProd::cBenef>, Versoes::Desde4},
    {u"EXTIPI", texto<&TProd::EXTIPI>},
    {u"CFOP", textoBruto<&TProd::CFOP>},
    {u"uCom", texto<&TProd::uCom>},
    {u"qCom", decimal<&TProd::qCom>},
    {u"vUnCom", decimal<&TProd::vUnCom>},
    {u"vProd", decimal<&TProd::vProd>},
    {u"cEANTrib", texto<&TProd::cEANTrib>},
    {u"uTrib", texto<&TProd::uTrib>},
    {u"qTrib", decimal<&TProd::qTrib>},
    {u"vUnTrib", decimal<&TProd::vUnTrib>},
    {u"vFrete", decimal<&TProd::vFrete>},
    {u"vSeg", decimal<&TProd::vSeg>},
    {u"vDesc", decimal<&TProd::vDesc>},
    {u"vOutro", decimal<&TProd::vOutro>},
    {u"indTot", indicadorTotal},
    {u"xPed", texto<&TProd::xPed>},
    {u"nItemPed", texto<&TProd::nItemPed>},
    {u"nRECOPI", texto<&TProd::nRECOPI>},
    {u"nFCI", texto<&TProd::nFCI>},
};

// Every variant group (ICMS00 … ICMSSN900) is read through its wrapper:
// the fields a variant lacks read as absent.
constexpr Campo<TICMS> camposICMS[] = {
    {u"orig", codigo<&TICMS::orig, StrToOrig>},
    {u"CST", codigo<&TICMS::CST, StrToCSTICMS>},
    {u"CSOSN", codigoNumerico<&TICMS::CSOSN, StrToCSOSNIcms>},
    {u"modBC", codigo<&TICMS::modBC, StrTomodBC>},
    {u"pRedBC", decimal<&TICMS::pRedBC>},
    {u"vBC", decimal<&TICMS::vBC>},
    {u"pICMS", decimal<&TICMS::pICMS>},
    {u"vICMSOp", decimal<&TICMS::vICMSOp>},
    {u"pDif", decimal<&TICMS::pDif>},
    {u"vICMSDif", decimal<&TICMS::vICMSDif>},
    {u"vICMS", decimal<&TICMS::vICMS>},
    {u"vBCFCP", decimal<&TICMS::vBCFCP>},
    {u"pFCP", decimal<&TICMS::pFCP>},
    {u"vFCP", decimal<&TICMS::vFCP>},
    {u"modBCST", codigo<&TICMS::modBCST, StrTomodBCST>},
    {u"pMVAST", decimal<&TICMS::pMVAST>},
    {u"pRedBCST", decimal<&TICMS::pRedBCST>},
    {u"vBCST", decimal<&TICMS::vBCST>},
    {u"pICMSST", decimal<&TICMS::pICMSST>},
    {u"vICMSST", decimal<&TICMS::vICMSST>},
    {u"vBCFCPST", decimal<&TICMS::vBCFCPST>},
    {u"pFCPST", decimal<&TICMS::pFCPST>},
    {u"vFCPST", decimal<&TICMS::vFCPST>},
    {u"UFST", texto<&TICMS::UFST>},
    {u"pBCOp", decimal<&TICMS::pBCOp>},
    {u"vBCSTRet", decimal<&TICMS::vBCSTRet>},
    {u"vICMSSTRet", decimal<&TICMS::vICMSSTRet>},
    {u"vICMSDeson", decimal<&TICMS::vICMSDeson>},
    {u"vBCFCPSTRet", decimal<&TICMS::vBCFCPSTRet>},
    {u"pFCPSTRet", decimal<&TICMS::pFCPSTRet>},
    {u"vFCPSTRet", decimal<&TICMS::vFCPSTRet>},
    {u"pST", decimal<&TICMS::pST>},
    {u"motDesICMS", codigo<&TICMS::motDesICMS, StrTomotDesICMS>},
    {u"pCredSN", decimal<&TICMS::pCredSN>},
    {u"vCredICMSSN", decimal<&TICMS::vCredICMSSN>},
    {u"vBCSTDest", decimal<&TICMS::vBCSTDest>},
    {u"vICMSSTDest", decimal<&TICMS::vICMSSTDest>},
};

constexpr Campo<TICMSUFDest> camposICMSUFDest[] = {
    {u"vBCUFDest", decimal<&TICMSUFDest::vBCUFDest>},
    {u"vBCFCPUFDest", decimal<&TICMSUFDest::vBCFCPUFDest>},
    {u"pFCPUFDest", decimal<&TICMSUFDest::pFCPUFDest>},
    {u"pICMSUFDest", decimal<&TICMSUFDest::pICMSUFDest>},
    {u"pICMSInter", decimal<&TICMSUFDest::pICMSInter>},
    {u"pICMSInterPart", decimal<&TICMSUFDest::pICMSInterPart>},
    {u"vFCPUFDest", decimal<&TICMSUFDest::vFCPUFDest>},
    {u"vICMSUFDest", decimal<&TICMSUFDest::vICMSUFDest>},
    {u"vICMSUFRemet", decimal<&TICMSUFDest::vICMSUFRemet>},
};

// There is no CST row here because the situation code sits in the child groups IPITrib and IPINT.
// lerImposto relies on that: it presets the code after this table has run and before the two child
// tables do.
constexpr Campo<TIPI> camposIPI[] = {
    {u"clEnq", texto<&TIPI::clEnq>},
    {u"CNPJProd", texto<&TIPI::CNPJProd>},
    {u"cSelo", texto<&TIPI::cSelo>},
    {u"qSelo", inteiro<&TIPI::qSelo>},
    {u"cEnq", texto<&TIPI::cEnq>},
};

constexpr Campo<TIPI> camposIPITrib[] = {
    {u"CST", codigo<&TIPI::CST, StrToCSTIPI>},
    {u"vBC", decimal<&TIPI::vBC>},
    {u"qUnid", decimal<&TIPI::qUnid>},
    {u"vUnid", decimal<&TIPI::vUnid>},
    {u"pIPI", decimal<&TIPI::pIPI>},
    {u"vIPI", decimal<&TIPI::vIPI>},
};

// Shares its target with camposIPITrib but has the situation code alone, so reading it leaves the
// amounts of the IPI untouched.
constexpr Campo<TIPI> camposIPINT[] = {
    {u"CST", codigo<&TIPI::CST, StrToCSTIPI>},
};

constexpr Campo<TII> camposII[] = {
    {u"vBC", decimal<&TII::vBc>},
    {u"vDespAdu", decimal<&TII::vDespAdu>},
    {u"vII", decimal<&TII::vII>},
    {u"vIOF", decimal<&TII::vIOF>},
};

// One table covers both ways of charging, by rate (vBC and pPIS) and by quantity (qBCProd and
// vAliqProd). As with the ICMS, the fields a variant lacks read as absent.
constexpr Campo<TPIS> camposPIS[] = {
    {u"CST", codigo<&TPIS::CST, StrToCSTPIS>},
    {u"vBC", decimal<&TPIS::vBC>},
    {u"pPIS", decimal<&TPIS::pPIS>},
    {u"vPIS", decimal<&TPIS::vPIS>},
    {u"qBCProd", decimal<&TPIS::qBCProd>},
    {u"vAliqProd", decimal<&TPIS::vAliqProd>},
};

// Differs from the plain PIS table in having no situation code, and its members vBc and pPis are
// spelled unlike their tags. The tag must keep the XML spelling when a row is changed.
constexpr Campo<TPISST> camposPISST[] = {
    {u"vBC", decimal<&TPISST::vBc>},
    {u"pPIS", decimal<&TPISST::pPis>},
    {u"qBCProd", decimal<&TPISST::qBCProd>},
    {u"vAliqProd", decimal<&TPISST::vAliqProd>},
    {u"vPIS", decimal<&TPISST::vPIS>},
};

constexpr Campo<TCOFINS> camposCOFINS[] = {
    {u"CST", codigo<&TCOFINS::CST, StrToCSTCOFINS>},
    {u"vBC", decimal<&TCOFINS::vBC>},
    {u"pCOFINS", decimal<&TCOFINS::pCOFINS>},
    {u"qBCProd", decimal<&TCOFINS::qBCProd>},
    {u"vAliqProd", decimal<&TCOFINS::vAliqProd>},
    {u"vCOFINS", decimal<&TCOFINS::vCOFINS>},
};

constexpr Campo<TCOFINSST> camposCOFINSST[] = {
    {u"vBC", decimal<&TCOFINSST::vBC>},
    {u"pCOFINS", decimal<&TCOFINSST::pCOFINS>},
    {u"qBCProd", decimal<&TCOFINSST::qBCProd>},
    {u"vAliqProd", decimal<&TCOFINSST::vAliqProd>},
    {u"vCOFINS", decimal<&TCOFINSST::vCOFINS>},
};

constexpr Campo<TISSQN> camposISSQN[] = {
    {u"vBC", decimal<&TISSQN::vBC>},
    {u"vAliq", decimal<&TISSQN::vAliq>},
    {u"vISSQN", decimal<&TISSQN::vISSQN>},
    {u"cMunFG", inteiro<&TISSQN::cMunFG>},
    {u"cListServ", texto<&TISSQN::cListServ>},
    {u"cSitTrib", codigo<&TISSQN::cSitTrib, StrToISSQNcSitTrib>},
    {u"vDeducao", decimal<&TISSQN::vDeducao>},
    {u"vOutro", decimal<&TISSQN::vOutro>},
    {u"vDescIncond", decimal<&TISSQN::vDescIncond>},
    {u"vDescCond", decimal<&TISSQN::vDescCond>},
    {u"vISSRet", decimal<&TISSQN::vISSRet>},
    {u"indISS", codigo<&TISSQN::indISS, StrToindISS>},
    {u"cServico", texto<&TISSQN::cServico>},
    {u"cMun", inteiro<&TISSQN::cMun>},
    {u"cPais", inteiro<&TISSQN::cPais>},
    {u"nProcesso", texto<&TISSQN::nProcesso>},
    {u"indIncentivo", codigo<&TISSQN::indIncentivo, StrToindIncentivo>},
};

// Reads the product group and all that hangs below it. The numbers passed to the readers are
// nesting depths inside the item: 1 is det itself, 2 is prod, 3 its children and 4 their children.
// A group is cut from the one a level above it, so a child has to be read while its parent is
// still the current one.
void lerProduto(TLeitor &l, TProd &prod, double versao)
{
    // An item without a prod group stops here, and its product keeps only the number that
    // LerItensNFe gave it.
    if (!lerGrupo(l, 2, u"prod", prod, camposProduto, versao))
        return;
    lerRepetidos(l, 3, u"NVE", prod.NVE, camposNVE);
    // The nested call runs once per DI, while that DI is the current level 3 group, so each adi
    // lands in the declaration it was written in. Reading the additions after the loop would find
    // those of one declaration at most.
    lerRepetidos(l, 3, u"DI", prod.DI, camposDI, [&l](TDICollectionItem &di) {
        lerRepetidos(l, 4, u"adi", di.adi, camposAdi);
    });
    // The item is filled in two passes: nDraw from the detExport group by the table, then the
    // exportInd fields by the callback, into the same object.
    lerRepetidos(l, 3, u"detExport", prod.detExport, camposDetExport,
                 [&l](TdetExportCollectionItem &exportacao) {
                     // Read from the empty group too: a missing exportInd reads as absent.
                     l.Extrair(4, u"exportInd");
                     lerCampos(l, exportacao, camposExportInd);
                 });
    lerRepetidos(l, 3, u"rastro", prod.rastro, camposRastro);
    // A product holds a single vehicle, read as a group into one member, while batches, medicines
    // and weapons around it are repeated and go to collections.
    lerGrupo(l, 3, u"veicProd", prod.veicProd, camposVeiculo);
    lerRepetidos(l, 3, u"med", prod.med, camposMedicamento);
    lerRepetidos(l, 3, u"arma", prod.arma, camposArma);
    // The five groups below are children of comb and are looked for only when comb was found,
    // since level 4 is cut from the level 3 group this call leaves current.
    if (lerGrupo(l, 3, u"comb", prod.comb, camposCombustivel)) {
        TComb &comb = prod.comb;
        lerGrupo(l, 4, u"CIDE", comb.CIDE, camposCIDE);
        lerGrupo(l, 4, u"encerrante", comb.encerrante, camposEncerrante);
        lerGrupo(l, 4, u"ICMSComb", comb.ICMS, camposICMSComb);
        lerGrupo(l, 4, u"ICMSInter", comb.ICMSInter, camposICMSInter);
        // Comes after the comb table on purpose, so that the state given in this group replaces
        // the one ufConsumo copied.
        lerGrupo(l, 4, u"ICMSCons", comb.ICMSCons, camposICMSCons);
    }
}

// Reads the ICMS of an item, then refines the situation code where the code alone is ambiguous.
// The refinement needs the whole table read first, because it looks at the state and the retained
// amounts.
void lerICMS(TLeitor &l, TICMS &icms)
{
    if (!lerGrupo(l, 3, u"ICMS", icms, camposICMS))
        return;
    // The sharing and retained-tax groups share their situation code with
    // the plain ones; their own fields tell them apart.
    const Currency zero;
    // A code 10 with UFST filled becomes cstPart10, and one without it stays cst10; code 90
    // follows the same rule. Code 41 turns into cstRep41 as soon as one of its four amounts is
    // above zero, for instance vBCSTRet 100.00 with the other three at zero.
    if (icms.CST == cst10 && !icms.UFST.isEmpty())
        icms.CST = cstPart10;
    else if (icms.CST == cst90 && !icms.UFST.isEmpty())
        icms.CST = cstPart90;
    else if (icms.CST == cst41
             && (icms.vBCSTRet > zero || icms.vICMSSTRet > zero || icms.vBCSTDest > zero
                 || icms.vICMSSTDest > zero))
        icms.CST = cstRep41;
}

// Reads the taxes of an item from its imposto group. The direction of the invoice comes in as a
// parameter because the item's own text does not hold it, and it decides the preset of the IPI
// code.
void lerImposto(TLeitor &l, TImposto &imposto, TdfTipoNFe tipoNota)
{
    if (!l.Extrair(2, u"imposto"))
        return;
    // Lies directly in imposto, so it is read while that group is current. After lerICMS the
    // reader stands on a level 3 group and the field would be looked for there.
    imposto.vTotTrib = l.rCampo(tcDe4, u"vTotTrib").toDouble();
    lerICMS(l, imposto.ICMS);
    lerGrupo(l, 3, u"ICMSUFDest", imposto.ICMSUFDest, camposICMSUFDest);
    // The situation code is settled in three steps: the group's own fields, the preset, then the
    // child groups. An IPI with neither child keeps ipi53 on an inbound invoice and ipi03 on any
    // other.
    if (lerGrupo(l, 3, u"IPI", imposto.IPI, camposIPI)) {
        TIPI &ipi = imposto.IPI;
        // Preset by the invoice's direction; its own groups may say otherwise.
        ipi.CST = tipoNota == tnEntrada ? ipi53 : ipi03;
        // Asked for at level 3 like IPI itself, so both child groups are cut from imposto and take
        // the place of IPI as the current group. The fields of IPI therefore have to be read
        // before.
        lerGrupo(l, 3, u"IPITrib", ipi, camposIPITrib);
        lerGrupo(l, 3, u"IPINT", ipi, camposIPINT);
    }
    lerGrupo(l, 3, u"II", imposto.II, camposII);
    lerGrupo(l, 3, u"PIS", imposto.PIS, camposPIS);
    lerGrupo(l, 3, u"PISST", imposto.PISST, camposPISST);
    lerGrupo(l, 3, u"COFINS", imposto.COFINS, camposCOFINS);
    lerGrupo(l, 3, u"COFINSST", imposto.COFINSST, camposCOFINSST);
    lerGrupo(l, 3, u"ISSQN", imposto.ISSQN, camposISSQN);
}

// Reads the returned-tax group, a sibling of imposto at level 2. Its two values are kept on the
// item itself, and an item without the group keeps the values it was created with.
void lerDevolucao(TLeitor &l, TDetCollectionItem &item)
{
    if (!l.Extrair(2, u"impostoDevol"))
        return;
    // Read before the IPI group below is cut, since that moves the reader one level deeper, away
    // from pDevol.
    item.pDevol = l.rCampo(tcDe4, u"pDevol").toDouble();
    if (l.Extrair(3, u"IPI"))
        item.vIPIDevol = l.rCampo(tcDe4, u"vIPIDevol").toDouble();
}

// The number written in the item's nItem attribute, up to the next quote of
// the document's kind.
int numeroDoItem(QStringView item, QChar aspas)
{
    // The quote is part of the searched text, so the slice below starts at the first digit. With
    // the quote, the mark is seven characters long.
    const QString marca = u"nItem="_s + aspas;
    const qsizetype inicio = item.indexOf(marca);
    QStringView numero;
    if (inicio >= 0) {
        numero = item.sliced(inicio + marca.size());
        // For nItem="12" the slice starts at 12 and the next quote is found at position 2, which
        // leaves the text 12. Without a closing quote the rest of the item stays in the text and
        // the conversion below rejects it.
        const qsizetype fim = numero.indexOf(aspas);
        if (fim >= 0)
            numero = numero.first(fim);
    }
    bool ok = false;
    const int valor = numero.toInt(&ok);
    // A missing attribute and an unreadable number end in the same exception. In the first case
    // the message quotes an empty text.
    if (inicio < 0 || !ok)
        throw EOrvikDFeException(
            u"'%1' não é um número de item válido"_s.arg(numero.toString()));
    return valor;
}

constexpr QStringView aberturaItem = u"<det nItem=";

// The first item start tag ("<det nItem=") at or after `de`; -1 when none.
qsizetype proximoItem(const TLeitor &leitor, qsizetype de)
{
    // PosicaoTag only proposes candidates. The comparison inside is exact, so a det with two
    // spaces before nItem, or with another attribute first, is passed over. Resuming at p + 1
    // keeps the search from finding the same tag for ever.
    for (qsizetype p = leitor.PosicaoTag(u"det", false, de); p >= 0;
         p = leitor.PosicaoTag(u"det", false, p + 1)) {
        if (leitor.Documento().sliced(p).startsWith(aberturaItem))
            return p;
    }
    return -1;
}

} // namespace

// Replaces the items of the invoice with those of the document. The ide group must have been read
// before, as its tpNF goes to the tax step, and the quote must be the one the attributes use. When
// an item number cannot be read the exception leaves the earlier items in the collection.
void LerItensNFe(const TLeitor &documento, TNFe &nfe, QChar aspas, double versao)
{
    // Everything from the first item up to the totals; no totals, no items.
    // Line breaks between the items' elements go, as they would from the
    // items' text values; without any, the items share the document's text.
    TLeitor itens;
    const qsizetype primeiro = proximoItem(documento, 0);
    const qsizetype totais = documento.PosicaoTag(u"total", false);
    // The totals must lie after the first item, otherwise the length of the slice would be
    // negative. When the test fails, the reader of the items stays empty and the loop below ends
    // on its first turn.
    if (primeiro >= 0 && totais > primeiro) {
        // A view on the document's text, not a copy. The copy is made only when there are line
        // breaks to take out, so the document itself keeps them; single line feeds stay in either
        // case.
        const QStringView trecho = documento.Documento().sliced(primeiro, totais - primeiro);
        if (trecho.contains(u"\r\n"))
            itens.SetArquivo(trecho.toString().remove(u"\r\n"_s));
        else
            itens.SetArquivo(documento, primeiro, totais);
    }

    // Done even when the document has no items, so that a second read into the same invoice does
    // not add to the first.
    nfe.Det.Clear();
    // The items are taken in turn from `de` on, each read from a document
    // holding that item alone, so the text is walked once whatever the
    // number of items.
    TLeitor leitor;
    qsizetype de = 0;
    // The loop has no condition of its own and ends at the break, when no further start or end tag
    // is found.
    for (int k = 0;; ++k) {
        const qsizetype inicio = proximoItem(itens, de);
        const qsizetype fim = itens.PosicaoTag(u"det", true, de);
        // The det end tag has six characters, so fim + 6 - inicio is the length of the item. With
        // a start at 50 and an end at 10 this gives -34, less than the eleven characters of the
        // opening, and the loop stops instead of cutting a negative slice.
        if (inicio < 0 || fim < 0 || fim + 6 - inicio < aberturaItem.size())
            break;
        // Just past the end tag, which is both the end of this item's text and the point where the
        // next search begins.
        de = fim + 6;
        leitor.SetArquivo(itens, inicio, de);
        // Comes before the item is added, so a number that stops the read leaves no blank item
        // behind. The number serves only to find the group again.
        const int numero = numeroDoItem(leitor.Documento(), aspas);
        // An attribute written otherwise (leading zeros, the other quote)
        // finds no group: the item is added with every property absent.
        const QString abertura = u"det nItem="_s + aspas + QString::number(numero) + aspas;

        TDetCollectionItem &det = nfe.Det.Add();
        // Numbered by position, not by the attribute: a second item written with nItem 5 still
        // gets 2.
        det.Prod.nItem = k + 1;
        // The opening text includes the attribute, so the name of the end tag is given apart.
        // Skipping to the next item keeps this one in the collection, and the items after it keep
        // their positions.
        if (!leitor.Extrair(1, abertura, u"det"))
            continue;
        // A direct child of det, read while det is the current group and before lerProduto moves
        // into prod.
        det.infAdProd = lerTexto(leitor, u"infAdProd");
        lerProduto(leitor, det.Prod, versao);
        lerImposto(leitor, det.Imposto, nfe.Ide.tpNF);
        lerDevolucao(leitor, det);
    }
}
