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

namespace {

// A code the layout writes as a number, read as one and converted from its
// plain decimal text ("01" reads as "1").
template <typename E>
E codigoNumerico(const TLeitor &l, const QString &tag, E (*conversao)(bool &, const QString &))
{
    bool ok = false;
    return conversao(ok, QString::number(lerInteiro(l, tag)));
}

void lerNVE(TLeitor &l, TProd &prod)
{
    prod.NVE.Clear();
    for (int n = 1; !l.rExtrai(3, u"NVE"_s, {}, n).isEmpty(); ++n)
        prod.NVE.Add().NVE = lerTexto(l, u"NVE"_s);
}

void lerDI(TLeitor &l, TProd &prod)
{
    prod.DI.Clear();
    for (int n = 1; !l.rExtrai(3, u"DI"_s, {}, n).isEmpty(); ++n) {
        TDICollectionItem &di = prod.DI.Add();
        di.nDi = lerTexto(l, u"nDI"_s);
        di.dDi = lerData(l, u"dDI"_s);
        di.xLocDesemb = lerTexto(l, u"xLocDesemb"_s);
        di.UFDesemb = lerTexto(l, u"UFDesemb"_s);
        di.dDesemb = lerData(l, u"dDesemb"_s);
        di.tpViaTransp = codigoNumerico(l, u"tpViaTransp"_s, StrToTipoViaTransp);
        di.vAFRMM = lerDecimal(l, u"vAFRMM"_s);
        di.tpIntermedio = codigoNumerico(l, u"tpIntermedio"_s, StrToTipoIntermedio);
        di.CNPJ = l.rCampoCNPJCPF();
        di.UFTerceiro = lerTexto(l, u"UFTerceiro"_s);
        di.cExportador = lerTexto(l, u"cExportador"_s);
        di.adi.Clear();
        for (int m = 1; !l.rExtrai(4, u"adi"_s, {}, m).isEmpty(); ++m) {
            TAdiCollectionItem &adi = di.adi.Add();
            adi.nAdicao = lerInteiro(l, u"nAdicao"_s);
            adi.nSeqAdi = lerInteiro(l, u"nSeqAdic"_s);
            adi.cFabricante = lerTexto(l, u"cFabricante"_s);
            adi.vDescDI = lerDecimal(l, u"vDescDI"_s);
            adi.nDraw = lerTexto(l, u"nDraw"_s);
        }
    }
}

void lerExportacao(TLeitor &l, TProd &prod)
{
    prod.detExport.Clear();
    for (int n = 1; !l.rExtrai(3, u"detExport"_s, {}, n).isEmpty(); ++n) {
        TdetExportCollectionItem &exportacao = prod.detExport.Add();
        exportacao.nDraw = lerTexto(l, u"nDraw"_s);
        // Read from the empty group too: a missing exportInd reads as absent.
        l.rExtrai(4, u"exportInd"_s);
        exportacao.nRE = lerTexto(l, u"nRE"_s);
        exportacao.chNFe = lerTexto(l, u"chNFe"_s);
        exportacao.qExport = lerDecimal(l, u"qExport"_s);
    }
}

void lerRastro(TLeitor &l, TProd &prod)
{
    prod.rastro.Clear();
    for (int n = 1; !l.rExtrai(3, u"rastro"_s, {}, n).isEmpty(); ++n) {
        TrastroCollectionItem &rastro = prod.rastro.Add();
        rastro.nLote = lerTexto(l, u"nLote"_s);
        rastro.qLote = lerDecimal(l, u"qLote"_s);
        rastro.dFab = lerData(l, u"dFab"_s);
        rastro.dVal = lerData(l, u"dVal"_s);
        rastro.cAgreg = lerTexto(l, u"cAgreg"_s);
    }
}

void lerVeiculo(TLeitor &l, TProd &prod)
{
    if (l.rExtrai(3, u"veicProd"_s).isEmpty())
        return;
    TveicProd &v = prod.veicProd;
    v.tpOP = lerCodigo(l, u"tpOp"_s, StrTotpOP);
    v.chassi = lerTexto(l, u"chassi"_s);
    v.cCor = lerTexto(l, u"cCor"_s);
    v.xCor = lerTexto(l, u"xCor"_s);
    v.pot = lerTexto(l, u"pot"_s);
    v.Cilin = lerTexto(l, u"cilin"_s);
    v.pesoL = lerTexto(l, u"pesoL"_s);
    v.pesoB = lerTexto(l, u"pesoB"_s);
    v.nSerie = lerTexto(l, u"nSerie"_s);
    v.tpComb = lerTexto(l, u"tpComb"_s);
    v.nMotor = lerTexto(l, u"nMotor"_s);
    v.CMT = lerTexto(l, u"CMT"_s);
    v.dist = lerTexto(l, u"dist"_s);
    v.anoMod = lerInteiro(l, u"anoMod"_s);
    v.anoFab = lerInteiro(l, u"anoFab"_s);
    v.tpPint = lerTexto(l, u"tpPint"_s);
    v.tpVeic = lerInteiro(l, u"tpVeic"_s);
    v.espVeic = lerInteiro(l, u"espVeic"_s);
    v.VIN = lerTexto(l, u"VIN"_s);
    v.condVeic = lerCodigo(l, u"condVeic"_s, StrTocondVeic);
    v.cMod = lerTexto(l, u"cMod"_s);
    v.cCorDENATRAN = lerTexto(l, u"cCorDENATRAN"_s);
    v.lota = lerInteiro(l, u"lota"_s);
    v.tpRest = lerInteiro(l, u"tpRest"_s);
}

void lerMedicamentos(TLeitor &l, TProd &prod)
{
    prod.med.Clear();
    for (int n = 1; !l.rExtrai(3, u"med"_s, {}, n).isEmpty(); ++n) {
        TmedCollectionItem &med = prod.med.Add();
        med.cProdANVISA = lerTexto(l, u"cProdANVISA"_s);
        med.nLote = lerTexto(l, u"nLote"_s);
        med.qLote = lerDecimal(l, u"qLote"_s);
        med.dFab = lerData(l, u"dFab"_s);
        med.dVal = lerData(l, u"dVal"_s);
        med.vPMC = lerDecimal(l, u"vPMC"_s);
    }
}

void lerArmas(TLeitor &l, TProd &prod)
{
    prod.arma.Clear();
    for (int n = 1; !l.rExtrai(3, u"arma"_s, {}, n).isEmpty(); ++n) {
        TarmaCollectionItem &arma = prod.arma.Add();
        arma.tpArma = lerCodigo(l, u"tpArma"_s, StrTotpArma);
        arma.nSerie = lerTexto(l, u"nSerie"_s);
        arma.nCano = lerTexto(l, u"nCano"_s);
        arma.descr = lerTexto(l, u"descr"_s);
    }
}

void lerCombustivel(TLeitor &l, TProd &prod)
{
    if (l.rExtrai(3, u"comb"_s).isEmpty())
        return;
    TComb &comb = prod.comb;
    comb.cProdANP = lerInteiro(l, u"cProdANP"_s);
    comb.pMixGN = lerDecimal(l, u"qMixGN"_s);
    comb.descANP = lerTexto(l, u"descANP"_s);
    comb.pGLP = lerDecimal(l, u"pGLP"_s);
    comb.pGNn = lerDecimal(l, u"pGNn"_s);
    comb.pGNi = lerDecimal(l, u"pGNi"_s);
    comb.vPart = lerDecimal(l, u"vPart"_s);
    comb.CODIF = lerTextoBruto(l, u"CODIF"_s);
    comb.qTemp = lerDecimal(l, u"qTemp"_s);
    // Names match without regard to case: both take the fuel group's first
    // UFCons, and the consumption group's own replaces it below.
    comb.UFcons = lerTexto(l, u"UFCons"_s);
    comb.ICMSCons.UFcons = comb.UFcons;

    if (!l.rExtrai(4, u"CIDE"_s).isEmpty()) {
        comb.CIDE.qBCProd = lerDecimal(l, u"qBCProd"_s);
        comb.CIDE.vAliqProd = lerDecimal(l, u"vAliqProd"_s);
        comb.CIDE.vCIDE = lerDecimal(l, u"vCIDE"_s);
    }
    if (!l.rExtrai(4, u"encerrante"_s).isEmpty()) {
        comb.encerrante.nBico = lerInteiro(l, u"nBico"_s);
        comb.encerrante.nBomba = lerInteiro(l, u"nBomba"_s);
        comb.encerrante.nTanque = lerInteiro(l, u"nTanque"_s);
        comb.encerrante.vEncIni = lerDecimal(l, u"vEncIni"_s);
        comb.encerrante.vEncFin = lerDecimal(l, u"vEncFin"_s);
    }
    if (!l.rExtrai(4, u"ICMSComb"_s).isEmpty()) {
        comb.ICMS.vBCICMS = lerDecimal(l, u"vBCICMS"_s);
        comb.ICMS.vICMS = lerDecimal(l, u"vICMS"_s);
        comb.ICMS.vBCICMSST = lerDecimal(l, u"vBCICMSST"_s);
        comb.ICMS.vICMSST = lerDecimal(l, u"vICMSST"_s);
    }
    if (!l.rExtrai(4, u"ICMSInter"_s).isEmpty()) {
        comb.ICMSInter.vBCICMSSTDest = lerDecimal(l, u"vBCICMSSTDest"_s);
        comb.ICMSInter.vICMSSTDest = lerDecimal(l, u"vICMSSTDest"_s);
    }
    if (!l.rExtrai(4, u"ICMSCons"_s).isEmpty()) {
        comb.ICMSCons.vBCICMSSTCons = lerDecimal(l, u"vBCICMSSTCons"_s);
        comb.ICMSCons.vICMSSTCons = lerDecimal(l, u"vICMSSTCons"_s);
        comb.ICMSCons.UFcons = lerTexto(l, u"UFCons"_s);
    }
}

void lerProduto(TLeitor &l, TProd &prod, double versao)
{
    if (l.rExtrai(2, u"prod"_s).isEmpty())
        return;
    prod.cProd = lerTexto(l, u"cProd"_s);
    prod.cEAN = lerTexto(l, u"cEAN"_s);
    prod.xProd = lerTexto(l, u"xProd"_s);
    prod.NCM = lerTexto(l, u"NCM"_s);
    prod.CEST = lerTexto(l, u"CEST"_s);
    if (versao >= 4) {
        prod.indEscala = lerCodigo(l, u"indEscala"_s, StrToIndEscala);
        prod.CNPJFab = lerTexto(l, u"CNPJFab"_s);
        prod.cBenef = lerTexto(l, u"cBenef"_s);
    }
    prod.EXTIPI = lerTexto(l, u"EXTIPI"_s);
    prod.CFOP = lerTextoBruto(l, u"CFOP"_s);
    prod.uCom = lerTexto(l, u"uCom"_s);
    prod.qCom = lerDecimal(l, u"qCom"_s);
    prod.vUnCom = lerDecimal(l, u"vUnCom"_s);
    prod.vProd = lerDecimal(l, u"vProd"_s);
    prod.cEANTrib = lerTexto(l, u"cEANTrib"_s);
    prod.uTrib = lerTexto(l, u"uTrib"_s);
    prod.qTrib = lerDecimal(l, u"qTrib"_s);
    prod.vUnTrib = lerDecimal(l, u"vUnTrib"_s);
    prod.vFrete = lerDecimal(l, u"vFrete"_s);
    prod.vSeg = lerDecimal(l, u"vSeg"_s);
    prod.vDesc = lerDecimal(l, u"vDesc"_s);
    prod.vOutro = lerDecimal(l, u"vOutro"_s);
    bool ok = false;
    prod.IndTot = StrToindTot(
        ok, QString::number(lerDecimal(l, u"indTot"_s), 'g', QLocale::FloatingPointShortest));
    prod.xPed = lerTexto(l, u"xPed"_s);
    prod.nItemPed = lerTexto(l, u"nItemPed"_s);
    prod.nRECOPI = lerTexto(l, u"nRECOPI"_s);
    prod.nFCI = lerTexto(l, u"nFCI"_s);

    lerNVE(l, prod);
    lerDI(l, prod);
    lerExportacao(l, prod);
    lerRastro(l, prod);
    lerVeiculo(l, prod);
    lerMedicamentos(l, prod);
    lerArmas(l, prod);
    lerCombustivel(l, prod);
}

void lerICMS(const TLeitor &l, TICMS &icms)
{
    // Every variant group (ICMS00 … ICMSSN900) is read through its wrapper:
    // the fields a variant lacks read as absent.
    icms.orig = lerCodigo(l, u"orig"_s, StrToOrig);
    icms.CST = lerCodigo(l, u"CST"_s, StrToCSTICMS);
    icms.CSOSN = codigoNumerico(l, u"CSOSN"_s, StrToCSOSNIcms);
    icms.modBC = lerCodigo(l, u"modBC"_s, StrTomodBC);
    icms.pRedBC = lerDecimal(l, u"pRedBC"_s);
    icms.vBC = lerDecimal(l, u"vBC"_s);
    icms.pICMS = lerDecimal(l, u"pICMS"_s);
    icms.vICMSOp = lerDecimal(l, u"vICMSOp"_s);
    icms.pDif = lerDecimal(l, u"pDif"_s);
    icms.vICMSDif = lerDecimal(l, u"vICMSDif"_s);
    icms.vICMS = lerDecimal(l, u"vICMS"_s);
    icms.vBCFCP = lerDecimal(l, u"vBCFCP"_s);
    icms.pFCP = lerDecimal(l, u"pFCP"_s);
    icms.vFCP = lerDecimal(l, u"vFCP"_s);
    icms.modBCST = lerCodigo(l, u"modBCST"_s, StrTomodBCST);
    icms.pMVAST = lerDecimal(l, u"pMVAST"_s);
    icms.pRedBCST = lerDecimal(l, u"pRedBCST"_s);
    icms.vBCST = lerDecimal(l, u"vBCST"_s);
    icms.pICMSST = lerDecimal(l, u"pICMSST"_s);
    icms.vICMSST = lerDecimal(l, u"vICMSST"_s);
    icms.vBCFCPST = lerDecimal(l, u"vBCFCPST"_s);
    icms.pFCPST = lerDecimal(l, u"pFCPST"_s);
    icms.vFCPST = lerDecimal(l, u"vFCPST"_s);
    icms.UFST = lerTexto(l, u"UFST"_s);
    icms.pBCOp = lerDecimal(l, u"pBCOp"_s);
    icms.vBCSTRet = lerDecimal(l, u"vBCSTRet"_s);
    icms.vICMSSTRet = lerDecimal(l, u"vICMSSTRet"_s);
    icms.vICMSDeson = lerDecimal(l, u"vICMSDeson"_s);
    icms.vBCFCPSTRet = lerDecimal(l, u"vBCFCPSTRet"_s);
    icms.pFCPSTRet = lerDecimal(l, u"pFCPSTRet"_s);
    icms.vFCPSTRet = lerDecimal(l, u"vFCPSTRet"_s);
    icms.pST = lerDecimal(l, u"pST"_s);
    icms.motDesICMS = lerCodigo(l, u"motDesICMS"_s, StrTomotDesICMS);
    icms.pCredSN = lerDecimal(l, u"pCredSN"_s);
    icms.vCredICMSSN = lerDecimal(l, u"vCredICMSSN"_s);
    icms.vBCSTDest = lerDecimal(l, u"vBCSTDest"_s);
    icms.vICMSSTDest = lerDecimal(l, u"vICMSSTDest"_s);

    // The sharing and retained-tax groups share their situation code with
    // the plain ones; their own fields tell them apart.
    const Currency zero;
    if (icms.CST == cst10 && !icms.UFST.isEmpty())
        icms.CST = cstPart10;
    else if (icms.CST == cst90 && !icms.UFST.isEmpty())
        icms.CST = cstPart90;
    else if (icms.CST == cst41
             && (icms.vBCSTRet > zero || icms.vICMSSTRet > zero || icms.vBCSTDest > zero
                 || icms.vICMSSTDest > zero))
        icms.CST = cstRep41;
}

void lerIPI(TLeitor &l, TIPI &ipi, TdfTipoNFe tipoNota)
{
    ipi.clEnq = lerTexto(l, u"clEnq"_s);
    ipi.CNPJProd = lerTexto(l, u"CNPJProd"_s);
    ipi.cSelo = lerTexto(l, u"cSelo"_s);
    ipi.qSelo = lerInteiro(l, u"qSelo"_s);
    ipi.cEnq = lerTexto(l, u"cEnq"_s);
    ipi.CST = tipoNota == tnEntrada ? ipi53 : ipi03;
    if (!l.rExtrai(3, u"IPITrib"_s).isEmpty()) {
        ipi.CST = lerCodigo(l, u"CST"_s, StrToCSTIPI);
        ipi.vBC = lerDecimal(l, u"vBC"_s);
        ipi.qUnid = lerDecimal(l, u"qUnid"_s);
        ipi.vUnid = lerDecimal(l, u"vUnid"_s);
        ipi.pIPI = lerDecimal(l, u"pIPI"_s);
        ipi.vIPI = lerDecimal(l, u"vIPI"_s);
    }
    if (!l.rExtrai(3, u"IPINT"_s).isEmpty())
        ipi.CST = lerCodigo(l, u"CST"_s, StrToCSTIPI);
}

void lerContribuicoes(TLeitor &l, TImposto &imposto)
{
    if (!l.rExtrai(3, u"PIS"_s).isEmpty()) {
        TPIS &pis = imposto.PIS;
        pis.CST = lerCodigo(l, u"CST"_s, StrToCSTPIS);
        pis.vBC = lerDecimal(l, u"vBC"_s);
        pis.pPIS = lerDecimal(l, u"pPIS"_s);
        pis.vPIS = lerDecimal(l, u"vPIS"_s);
        pis.qBCProd = lerDecimal(l, u"qBCProd"_s);
        pis.vAliqProd = lerDecimal(l, u"vAliqProd"_s);
    }
    if (!l.rExtrai(3, u"PISST"_s).isEmpty()) {
        TPISST &pisST = imposto.PISST;
        pisST.vBc = lerDecimal(l, u"vBC"_s);
        pisST.pPis = lerDecimal(l, u"pPIS"_s);
        pisST.qBCProd = lerDecimal(l, u"qBCProd"_s);
        pisST.vAliqProd = lerDecimal(l, u"vAliqProd"_s);
        pisST.vPIS = lerDecimal(l, u"vPIS"_s);
    }
    if (!l.rExtrai(3, u"COFINS"_s).isEmpty()) {
        TCOFINS &cofins = imposto.COFINS;
        cofins.CST = lerCodigo(l, u"CST"_s, StrToCSTCOFINS);
        cofins.vBC = lerDecimal(l, u"vBC"_s);
        cofins.pCOFINS = lerDecimal(l, u"pCOFINS"_s);
        cofins.qBCProd = lerDecimal(l, u"qBCProd"_s);
        cofins.vAliqProd = lerDecimal(l, u"vAliqProd"_s);
        cofins.vCOFINS = lerDecimal(l, u"vCOFINS"_s);
    }
    if (!l.rExtrai(3, u"COFINSST"_s).isEmpty()) {
        TCOFINSST &cofinsST = imposto.COFINSST;
        cofinsST.vBC = lerDecimal(l, u"vBC"_s);
        cofinsST.pCOFINS = lerDecimal(l, u"pCOFINS"_s);
        cofinsST.qBCProd = lerDecimal(l, u"qBCProd"_s);
        cofinsST.vAliqProd = lerDecimal(l, u"vAliqProd"_s);
        cofinsST.vCOFINS = lerDecimal(l, u"vCOFINS"_s);
    }
}

void lerISSQN(const TLeitor &l, TISSQN &issqn)
{
    issqn.vBC = lerDecimal(l, u"vBC"_s);
    issqn.vAliq = lerDecimal(l, u"vAliq"_s);
    issqn.vISSQN = lerDecimal(l, u"vISSQN"_s);
    issqn.cMunFG = lerInteiro(l, u"cMunFG"_s);
    issqn.cListServ = lerTexto(l, u"cListServ"_s);
    issqn.cSitTrib = lerCodigo(l, u"cSitTrib"_s, StrToISSQNcSitTrib);
    issqn.vDeducao = lerDecimal(l, u"vDeducao"_s);
    issqn.vOutro = lerDecimal(l, u"vOutro"_s);
    issqn.vDescIncond = lerDecimal(l, u"vDescIncond"_s);
    issqn.vDescCond = lerDecimal(l, u"vDescCond"_s);
    issqn.vISSRet = lerDecimal(l, u"vISSRet"_s);
    issqn.indISS = lerCodigo(l, u"indISS"_s, StrToindISS);
    issqn.cServico = lerTexto(l, u"cServico"_s);
    issqn.cMun = lerInteiro(l, u"cMun"_s);
    issqn.cPais = lerInteiro(l, u"cPais"_s);
    issqn.nProcesso = lerTexto(l, u"nProcesso"_s);
    issqn.indIncentivo = lerCodigo(l, u"indIncentivo"_s, StrToindIncentivo);
}

void lerImposto(TLeitor &l, TImposto &imposto, TdfTipoNFe tipoNota)
{
    if (l.rExtrai(2, u"imposto"_s).isEmpty())
        return;
    imposto.vTotTrib = lerDecimal(l, u"vTotTrib"_s);
    if (!l.rExtrai(3, u"ICMS"_s).isEmpty())
        lerICMS(l, imposto.ICMS);
    if (!l.rExtrai(3, u"ICMSUFDest"_s).isEmpty()) {
        TICMSUFDest &uf = imposto.ICMSUFDest;
        uf.vBCUFDest = lerDecimal(l, u"vBCUFDest"_s);
        uf.vBCFCPUFDest = lerDecimal(l, u"vBCFCPUFDest"_s);
        uf.pFCPUFDest = lerDecimal(l, u"pFCPUFDest"_s);
        uf.pICMSUFDest = lerDecimal(l, u"pICMSUFDest"_s);
        uf.pICMSInter = lerDecimal(l, u"pICMSInter"_s);
        uf.pICMSInterPart = lerDecimal(l, u"pICMSInterPart"_s);
        uf.vFCPUFDest = lerDecimal(l, u"vFCPUFDest"_s);
        uf.vICMSUFDest = lerDecimal(l, u"vICMSUFDest"_s);
        uf.vICMSUFRemet = lerDecimal(l, u"vICMSUFRemet"_s);
    }
    if (!l.rExtrai(3, u"IPI"_s).isEmpty())
        lerIPI(l, imposto.IPI, tipoNota);
    if (!l.rExtrai(3, u"II"_s).isEmpty()) {
        imposto.II.vBc = lerDecimal(l, u"vBC"_s);
        imposto.II.vDespAdu = lerDecimal(l, u"vDespAdu"_s);
        imposto.II.vII = lerDecimal(l, u"vII"_s);
        imposto.II.vIOF = lerDecimal(l, u"vIOF"_s);
    }
    lerContribuicoes(l, imposto);
    if (!l.rExtrai(3, u"ISSQN"_s).isEmpty())
        lerISSQN(l, imposto.ISSQN);
}

void lerDevolucao(TLeitor &l, TDetCollectionItem &item)
{
    if (l.rExtrai(2, u"impostoDevol"_s).isEmpty())
        return;
    item.pDevol = lerDecimal(l, u"pDevol"_s);
    if (!l.rExtrai(3, u"IPI"_s).isEmpty())
        item.vIPIDevol = lerDecimal(l, u"vIPIDevol"_s);
}

// The number written in the item's nItem attribute, up to the next quote of
// the document's kind.
int numeroDoItem(QStringView item, QChar aspas)
{
    const QString marca = u"nItem="_s + aspas;
    const qsizetype inicio = item.indexOf(marca);
    QStringView numero;
    if (inicio >= 0) {
        numero = item.sliced(inicio + marca.size());
        const qsizetype fim = numero.indexOf(aspas);
        if (fim >= 0)
            numero = numero.first(fim);
    }
    bool ok = false;
    const int valor = numero.toInt(&ok);
    if (inicio < 0 || !ok)
        throw EOrvikDFeException(
            u"'%1' não é um número de item válido"_s.arg(numero.toString()));
    return valor;
}

} // namespace

void LerItensNFe(const QString &documento, TNFe &nfe, QChar aspas, double versao)
{
    TLeitor leitor;
    const QString aberturaItem = u"<det nItem="_s;
    const QString fechamentoItem = u"</det>"_s;

    // Everything from the first item up to the totals; no totals, no items.
    const qsizetype primeiro = documento.indexOf(aberturaItem);
    const qsizetype totais = documento.indexOf(u"<total"_s);
    QString itens;
    if (primeiro >= 0 && totais > primeiro)
        itens = documento.mid(primeiro, totais - primeiro);
    itens.remove(u"\r\n"_s);

    nfe.Det.Clear();
    // The items are taken in turn from `de` on rather than cut out of the
    // text, so the text is walked once whatever the number of items.
    qsizetype de = 0;
    for (int k = 0;; ++k) {
        const qsizetype inicio = itens.indexOf(aberturaItem, de);
        const qsizetype fim = itens.indexOf(fechamentoItem, de);
        if (inicio < 0 || fim < 0 || fim + fechamentoItem.size() - inicio < aberturaItem.size())
            break;
        const QString item = itens.mid(inicio, fim + fechamentoItem.size() - inicio);
        de = fim + fechamentoItem.size();

        leitor.SetArquivo(item);
        const int numero = numeroDoItem(item, aspas);
        // An attribute written otherwise (leading zeros, the other quote)
        // finds no group: the item is added with every property absent.
        const QString grupo = leitor.rExtrai(
            1, u"det nItem="_s + aspas + QString::number(numero) + aspas, u"det"_s);

        TDetCollectionItem &det = nfe.Det.Add();
        det.Prod.nItem = k + 1;
        if (grupo.isEmpty())
            continue;
        det.infAdProd = lerTexto(leitor, u"infAdProd"_s);
        lerProduto(leitor, det.Prod, versao);
        lerImposto(leitor, det.Imposto, nfe.Ide.tpNF);
        lerDevolucao(leitor, det);
    }
}
