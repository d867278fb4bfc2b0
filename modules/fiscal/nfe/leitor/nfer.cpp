#include "nfer.h"

#include "camposleitor.h"
#include "codigos/dfconversao.h"
#include "codigos/dfconversaonfe.h"
#include "codigos/dfconversaotransporte.h"
#include "codigos/dfconversaotributos.h"
#include "leritensnfe.h"
#include "nfe.h"
#include "orvikdfeexception.h"
#include "rotinastexto.h"

using namespace Qt::StringLiterals;

namespace {

// A value the layout writes as a plain integer and the reader takes strictly:
// an empty or non-numeric text stops the read.
int inteiroEstrito(const QString &texto, const QString &campo)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EOrvikDFeException(u"'%1' não é um valor inteiro válido para %2"_s.arg(texto, campo));
    return valor;
}

// A group that starts in the text must also end in it.
void verificarFim(const QString &arquivo, const QString &grupo)
{
    if (arquivo.contains(u'<' + grupo) && !arquivo.contains(u"</"_s + grupo))
        throw EOrvikDFeException(
            u"Documento incompleto: não encontrei o fim do grupo %1"_s.arg(grupo));
}

void lerEndereco(const TLeitor &l, TEndereco &endereco)
{
    endereco.xLgr = lerTexto(l, u"xLgr"_s);
    endereco.nro = lerTexto(l, u"nro"_s);
    endereco.xCpl = lerTexto(l, u"xCpl"_s);
    endereco.xBairro = lerTexto(l, u"xBairro"_s);
    endereco.cMun = lerInteiro(l, u"cMun"_s);
    endereco.xMun = lerTexto(l, u"xMun"_s);
    endereco.UF = lerTexto(l, u"UF"_s);
    endereco.CEP = lerInteiro(l, u"CEP"_s);
    endereco.cPais = lerInteiro(l, u"cPais"_s);
    if (endereco.cPais == 0)
        endereco.cPais = 1058;
    endereco.xPais = lerTexto(l, u"xPais"_s);
    if (endereco.xPais.isEmpty())
        endereco.xPais = u"BRASIL"_s;
    endereco.fone = lerTexto(l, u"fone"_s);
}

void lerLocal(const TLeitor &l, TLocal &local)
{
    local.CNPJCPF = l.rCampoCNPJCPF();
    local.xLgr = lerTexto(l, u"xLgr"_s);
    local.nro = lerTexto(l, u"nro"_s);
    local.xCpl = lerTexto(l, u"xCpl"_s);
    local.xBairro = lerTexto(l, u"xBairro"_s);
    local.cMun = lerInteiro(l, u"cMun"_s);
    local.xMun = lerTexto(l, u"xMun"_s);
    local.UF = lerTexto(l, u"UF"_s);
}

} // namespace

TNFeR::TNFeR(TNFe &nfe)
    : m_nfe(nfe)
{}

void SetXMLString(TNFe &nfe, const QString &valor)
{
    TNFeR leitor(nfe);
    leitor.Leitor().SetArquivo(valor);
    leitor.LerXml();
}

bool TNFeR::LerXml()
{
    const QString arquivo = m_leitor.Arquivo();
    m_leitor.SetGrupo(arquivo);
    // Item attributes are quoted like the rest of the document.
    const QChar aspas = arquivo.contains(u"versao=\""_s) ? u'"' : u'\'';

    m_nfe.infNFe.ID = m_leitor.rAtributo(u"Id="_s, u"infNFe"_s);
    if (SomenteNumeros(m_nfe.infNFe.ID).isEmpty())
        throw EOrvikDFeException(u"Não encontrei o atributo: Id"_s);

    // An enclosing element's own version (nfeProc 1.00) is passed over.
    const double versaoLida =
        TLeitor::TextoParaDecimal(m_leitor.rAtributo(u"versao="_s, u"infNFe"_s), -1);
    if (versaoLida == -1)
        throw EOrvikDFeException(u"Não encontrei o atributo: versao"_s);
    m_nfe.infNFe.SetVersao(versaoLida);
    const double versao = m_nfe.infNFe.Versao();

    // A cut-off text would read as an invoice with its tail missing (no
    // items, no totals, no protocol) and still be taken as read.
    verificarFim(arquivo, u"infNFe"_s);
    verificarFim(arquivo, u"protNFe"_s);

    lerIde(versao);
    lerEmit();
    lerAvulsa();
    lerDest(versao);
    lerLocais();
    lerAutXML();
    LerItensNFe(arquivo, m_nfe, aspas, versao);
    lerTotal(versao);
    lerTransp();
    lerCobr();
    lerPagamentos(versao);
    lerInfAdic();
    lerExportaCompraCana();
    lerAssinatura();
    lerSupl();
    lerProtocolo();
    return true;
}

void TNFeR::lerIde(double versao)
{
    if (m_leitor.rExtrai(1, u"ide"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TIde &ide = m_nfe.Ide;
    ide.cUF = lerInteiro(l, u"cUF"_s);
    // -2 makes a rebuilt key carry zeros for a document without its code.
    ide.cNF = lerInteiro(l, u"cNF"_s);
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = lerTexto(l, u"natOp"_s);
    ide.indPag = lerCodigo(l, u"indPag"_s, StrToIndpag);
    ide.modelo = lerInteiro(l, u"mod"_s);
    ide.serie = lerInteiro(l, u"serie"_s);
    ide.nNF = lerInteiro(l, u"nNF"_s);
    if (versao >= 3) {
        ide.dEmi = lerDataHora(l, u"dhEmi"_s);
        ide.dSaiEnt = lerDataHora(l, u"dhSaiEnt"_s);
    } else {
        ide.dEmi = lerData(l, u"dEmi"_s);
        ide.dSaiEnt = lerData(l, u"dSaiEnt"_s);
        ide.hSaiEnt = lerHora(l, u"hSaiEnt"_s);
    }
    ide.tpNF = lerCodigo(l, u"tpNF"_s, StrToTpNF);
    if (versao >= 3)
        ide.idDest = lerCodigo(l, u"idDest"_s, StrToDestinoOperacao);
    ide.cMunFG = lerInteiro(l, u"cMunFG"_s);
    ide.tpImp = lerCodigo(l, u"tpImp"_s, StrToTpImp);
    ide.tpEmis = lerCodigo(l, u"tpEmis"_s, StrToTpEmis);
    ide.cDV = lerInteiro(l, u"cDV"_s);
    ide.tpAmb = lerCodigo(l, u"tpAmb"_s, StrToTpAmb);
    ide.finNFe = lerCodigo(l, u"finNFe"_s, StrToFinNFe);
    if (versao >= 3) {
        ide.indFinal = lerCodigo(l, u"indFinal"_s, StrToConsumidorFinal);
        ide.indPres = lerCodigo(l, u"indPres"_s, StrToPresencaComprador);
    }
    ide.procEmi = lerCodigo(l, u"procEmi"_s, StrToprocEmi);
    ide.verProc = lerTexto(l, u"verProc"_s);
    ide.dhCont = lerDataHora(l, u"dhCont"_s);
    ide.xJust = lerTexto(l, u"xJust"_s);

    lerNFref();
}

void TNFeR::lerNFref()
{
    TNFrefCollection &referencias = m_nfe.Ide.NFref;
    referencias.Clear();
    const TLeitor &l = m_leitor;
    for (int n = 1; !m_leitor.rExtrai(2, u"NFref"_s, {}, n).isEmpty(); ++n) {
        TNFrefCollectionItem &ref = referencias.Add();
        ref.refNFe = lerTextoBruto(l, u"refNFe"_s);
        if (!lerTextoBruto(l, u"refNF"_s).isEmpty()) {
            ref.RefNF.cUF = lerInteiro(l, u"cUF"_s);
            ref.RefNF.AAMM = lerTextoBruto(l, u"AAMM"_s);
            ref.RefNF.CNPJ = lerTextoBruto(l, u"CNPJ"_s);
            ref.RefNF.modelo = lerInteiro(l, u"mod"_s);
            ref.RefNF.serie = lerInteiro(l, u"serie"_s);
            ref.RefNF.nNF = lerInteiro(l, u"nNF"_s);
        }
        if (!lerTextoBruto(l, u"refNFP"_s).isEmpty()) {
            ref.RefNFP.cUF = lerInteiro(l, u"cUF"_s);
            ref.RefNFP.AAMM = lerTextoBruto(l, u"AAMM"_s);
            ref.RefNFP.CNPJCPF = l.rCampoCNPJCPF();
            ref.RefNFP.IE = lerTextoBruto(l, u"IE"_s);
            ref.RefNFP.modelo = QString::number(lerInteiro(l, u"mod"_s));
            ref.RefNFP.serie = lerInteiro(l, u"serie"_s);
            ref.RefNFP.nNF = lerInteiro(l, u"nNF"_s);
        }
        ref.refCTe = lerTextoBruto(l, u"refCTe"_s);
        ref.RefECF.modelo = lerCodigo(l, u"mod"_s, StrToECFModRef);
        ref.RefECF.nECF = lerTexto(l, u"nECF"_s);
        ref.RefECF.nCOO = lerTexto(l, u"nCOO"_s);
    }
}

void TNFeR::lerEmit()
{
    if (m_leitor.rExtrai(1, u"emit"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TEmit &emitente = m_nfe.Emit;
    emitente.CNPJCPF = l.rCampoCNPJCPF();
    emitente.xNome = lerTexto(l, u"xNome"_s);
    emitente.xFant = lerTexto(l, u"xFant"_s);
    emitente.IE = lerTexto(l, u"IE"_s);
    emitente.IEST = lerTexto(l, u"IEST"_s);
    emitente.IM = lerTexto(l, u"IM"_s);
    emitente.CNAE = lerTexto(l, u"CNAE"_s);
    emitente.CRT = lerCodigo(l, u"CRT"_s, StrToCRT);
    if (!m_leitor.rExtrai(2, u"enderEmit"_s).isEmpty())
        lerEndereco(l, emitente.EnderEmit);
}

void TNFeR::lerAvulsa()
{
    if (m_leitor.rExtrai(1, u"avulsa"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TAvulsa &avulsa = m_nfe.Avulsa;
    avulsa.CNPJ = lerTexto(l, u"CNPJ"_s);
    avulsa.xOrgao = lerTexto(l, u"xOrgao"_s);
    avulsa.matr = lerTexto(l, u"matr"_s);
    avulsa.xAgente = lerTexto(l, u"xAgente"_s);
    avulsa.fone = lerTexto(l, u"fone"_s);
    avulsa.UF = lerTexto(l, u"UF"_s);
    avulsa.nDAR = lerTexto(l, u"nDAR"_s);
    avulsa.dEmi = lerData(l, u"dEmi"_s);
    avulsa.vDAR = lerDecimal(l, u"vDAR"_s);
    avulsa.repEmi = lerTexto(l, u"repEmi"_s);
    avulsa.dPag = lerData(l, u"dPag"_s);
}

void TNFeR::lerDest(double versao)
{
    TDest &dest = m_nfe.Dest;
    if (m_leitor.rExtrai(1, u"dest"_s).isEmpty()) {
        dest.indIEDest = inNaoContribuinte;
        return;
    }
    const TLeitor &l = m_leitor;
    dest.CNPJCPF = l.rCampoCNPJCPF();
    if (versao >= 3)
        dest.idEstrangeiro = lerTexto(l, u"idEstrangeiro"_s);
    dest.xNome = lerTexto(l, u"xNome"_s);
    if (versao >= 3)
        dest.indIEDest = lerCodigo(l, u"indIEDest"_s, StrToindIEDest);
    dest.IE = lerTexto(l, u"IE"_s);
    dest.ISUF = lerTexto(l, u"ISUF"_s);
    if (versao >= 3)
        dest.IM = lerTexto(l, u"IM"_s);
    dest.Email = lerTexto(l, u"email"_s);
    if (!m_leitor.rExtrai(2, u"enderDest"_s).isEmpty())
        lerEndereco(l, dest.EnderDest);
}

void TNFeR::lerLocais()
{
    if (!m_leitor.rExtrai(1, u"retirada"_s).isEmpty())
        lerLocal(m_leitor, m_nfe.Retirada);
    if (!m_leitor.rExtrai(1, u"entrega"_s).isEmpty())
        lerLocal(m_leitor, m_nfe.Entrega);
}

void TNFeR::lerAutXML()
{
    m_nfe.autXML.Clear();
    for (int n = 1; !m_leitor.rExtrai(1, u"autXML"_s, {}, n).isEmpty(); ++n)
        m_nfe.autXML.Add().CNPJCPF = m_leitor.rCampoCNPJCPF();
}

void TNFeR::lerTotal(double versao)
{
    if (m_leitor.rExtrai(1, u"total"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TTotal &total = m_nfe.Total;
    if (!m_leitor.rExtrai(2, u"ICMSTot"_s).isEmpty()) {
        TICMSTot &t = total.ICMSTot;
        t.vBC = lerDecimal(l, u"vBC"_s);
        t.vICMS = lerDecimal(l, u"vICMS"_s);
        t.vICMSDeson = lerDecimal(l, u"vICMSDeson"_s);
        t.vFCPUFDest = lerDecimal(l, u"vFCPUFDest"_s);
        t.vICMSUFDest = lerDecimal(l, u"vICMSUFDest"_s);
        t.vICMSUFRemet = lerDecimal(l, u"vICMSUFRemet"_s);
        t.vFCP = lerDecimal(l, u"vFCP"_s);
        t.vBCST = lerDecimal(l, u"vBCST"_s);
        t.vST = lerDecimal(l, u"vST"_s);
        t.vFCPST = lerDecimal(l, u"vFCPST"_s);
        t.vFCPSTRet = lerDecimal(l, u"vFCPSTRet"_s);
        t.vProd = lerDecimal(l, u"vProd"_s);
        t.vFrete = lerDecimal(l, u"vFrete"_s);
        t.vSeg = lerDecimal(l, u"vSeg"_s);
        t.vDesc = lerDecimal(l, u"vDesc"_s);
        t.vII = lerDecimal(l, u"vII"_s);
        t.vIPI = lerDecimal(l, u"vIPI"_s);
        t.vIPIDevol = lerDecimal(l, u"vIPIDevol"_s);
        t.vPIS = lerDecimal(l, u"vPIS"_s);
        t.vCOFINS = lerDecimal(l, u"vCOFINS"_s);
        t.vOutro = lerDecimal(l, u"vOutro"_s);
        t.vNF = lerDecimal(l, u"vNF"_s);
        t.vTotTrib = lerDecimal(l, u"vTotTrib"_s);
    }
    if (!m_leitor.rExtrai(2, u"ISSQNtot"_s).isEmpty()) {
        TISSQNtot &t = total.ISSQNtot;
        t.vServ = lerDecimal(l, u"vServ"_s);
        t.vBC = lerDecimal(l, u"vBC"_s);
        t.vISS = lerDecimal(l, u"vISS"_s);
        t.vPIS = lerDecimal(l, u"vPIS"_s);
        t.vCOFINS = lerDecimal(l, u"vCOFINS"_s);
        if (versao >= 3) {
            t.dCompet = lerData(l, u"dCompet"_s);
            t.vDeducao = lerDecimal(l, u"vDeducao"_s);
            t.vOutro = lerDecimal(l, u"vOutro"_s);
            t.vDescIncond = lerDecimal(l, u"vDescIncond"_s);
            t.vDescCond = lerDecimal(l, u"vDescCond"_s);
            t.vISSRet = lerDecimal(l, u"vISSRet"_s);
            t.cRegTrib = lerCodigo(l, u"cRegTrib"_s, StrToRegTribISSQN);
        }
    }
    if (!m_leitor.rExtrai(2, u"retTrib"_s).isEmpty()) {
        TretTrib &t = total.retTrib;
        t.vRetPIS = lerDecimal(l, u"vRetPIS"_s);
        t.vRetCOFINS = lerDecimal(l, u"vRetCOFINS"_s);
        t.vRetCSLL = lerDecimal(l, u"vRetCSLL"_s);
        t.vBCIRRF = lerDecimal(l, u"vBCIRRF"_s);
        t.vIRRF = lerDecimal(l, u"vIRRF"_s);
        t.vBCRetPrev = lerDecimal(l, u"vBCRetPrev"_s);
        t.vRetPrev = lerDecimal(l, u"vRetPrev"_s);
    }
}

void TNFeR::lerTransp()
{
    if (m_leitor.rExtrai(1, u"transp"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TTransp &transp = m_nfe.Transp;
    transp.modFrete = lerCodigo(l, u"modFrete"_s, StrTomodFrete);
    transp.vagao = lerTexto(l, u"vagao"_s);
    transp.balsa = lerTexto(l, u"balsa"_s);

    if (!m_leitor.rExtrai(2, u"transporta"_s).isEmpty()) {
        TTransporta &t = transp.Transporta;
        t.CNPJCPF = l.rCampoCNPJCPF();
        t.xNome = lerTexto(l, u"xNome"_s);
        t.IE = lerTexto(l, u"IE"_s);
        t.xEnder = lerTexto(l, u"xEnder"_s);
        t.xMun = lerTexto(l, u"xMun"_s);
        t.UF = lerTexto(l, u"UF"_s);
    }
    if (!m_leitor.rExtrai(2, u"retTransp"_s).isEmpty()) {
        TretTransp &t = transp.retTransp;
        t.vServ = lerDecimal(l, u"vServ"_s);
        t.vBCRet = lerDecimal(l, u"vBCRet"_s);
        t.pICMSRet = lerDecimal(l, u"pICMSRet"_s);
        t.vICMSRet = lerDecimal(l, u"vICMSRet"_s);
        t.CFOP = lerTextoBruto(l, u"CFOP"_s);
        t.cMunFG = inteiroEstrito(lerTexto(l, u"cMunFG"_s), u"cMunFG"_s);
    }
    if (!m_leitor.rExtrai(2, u"veicTransp"_s).isEmpty()) {
        transp.veicTransp.placa = lerTexto(l, u"placa"_s);
        transp.veicTransp.UF = lerTexto(l, u"UF"_s);
        transp.veicTransp.RNTC = lerTexto(l, u"RNTC"_s);
    }
    transp.Reboque.Clear();
    for (int n = 1; !m_leitor.rExtrai(2, u"reboque"_s, {}, n).isEmpty(); ++n) {
        TreboqueCollectionItem &reboque = transp.Reboque.Add();
        reboque.placa = lerTexto(l, u"placa"_s);
        reboque.UF = lerTexto(l, u"UF"_s);
        reboque.RNTC = lerTexto(l, u"RNTC"_s);
    }
    transp.Vol.Clear();
    for (int n = 1; !m_leitor.rExtrai(2, u"vol"_s, {}, n).isEmpty(); ++n) {
        TVolCollectionItem &vol = transp.Vol.Add();
        vol.qVol = lerInteiro(l, u"qVol"_s);
        vol.esp = lerTexto(l, u"esp"_s);
        vol.marca = lerTexto(l, u"marca"_s);
        vol.nVol = lerTexto(l, u"nVol"_s);
        vol.pesoL = lerDecimal(l, u"pesoL"_s);
        vol.pesoB = lerDecimal(l, u"pesoB"_s);
        vol.Lacres.Clear();
        for (int m = 1; !m_leitor.rExtrai(3, u"lacres"_s, {}, m).isEmpty(); ++m)
            vol.Lacres.Add().nLacre = lerTexto(l, u"nLacre"_s);
    }
}

void TNFeR::lerCobr()
{
    if (m_leitor.rExtrai(1, u"cobr"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TCobr &cobr = m_nfe.Cobr;
    if (!m_leitor.rExtrai(1, u"fat"_s).isEmpty()) {
        cobr.Fat.nFat = lerTexto(l, u"nFat"_s);
        cobr.Fat.vOrig = lerDecimal(l, u"vOrig"_s);
        cobr.Fat.vDesc = lerDecimal(l, u"vDesc"_s);
        cobr.Fat.vLiq = lerDecimal(l, u"vLiq"_s);
    }
    cobr.Dup.Clear();
    for (int n = 1; !m_leitor.rExtrai(1, u"dup"_s, {}, n).isEmpty(); ++n) {
        TDupCollectionItem &dup = cobr.Dup.Add();
        dup.nDup = lerTexto(l, u"nDup"_s);
        dup.dVenc = lerData(l, u"dVenc"_s);
        dup.vDup = lerDecimal(l, u"vDup"_s);
    }
}

void TNFeR::lerPagamentos(double versao)
{
    if (versao < 3)
        return;
    const TLeitor &l = m_leitor;
    TpagCollection &pagamentos = m_nfe.pag;
    pagamentos.Clear();
    // From 4.00 one pag group holds the change and a detPag per payment;
    // before, each payment is a pag group of its own.
    QString grupoPagamento = u"pag"_s;
    if (versao >= 4) {
        if (!m_leitor.rExtrai(1, u"pag"_s).isEmpty())
            pagamentos.vTroco = lerDecimal(l, u"vTroco"_s);
        grupoPagamento = u"detPag"_s;
    }
    for (int n = 1; !m_leitor.rExtrai(1, grupoPagamento, {}, n).isEmpty(); ++n) {
        TpagCollectionItem &pagamento = pagamentos.Add();
        pagamento.tPag = lerCodigo(l, u"tPag"_s, StrToFormaPagamento);
        pagamento.vPag = lerDecimal(l, u"vPag"_s);
        if (!m_leitor.rExtrai(2, u"card"_s).isEmpty()) {
            pagamento.tpIntegra = lerCodigo(l, u"tpIntegra"_s, StrTotpIntegra);
            pagamento.CNPJ = lerTexto(l, u"CNPJ"_s);
            pagamento.tBand = lerCodigo(l, u"tBand"_s, StrToBandeiraCartao);
            pagamento.cAut = lerTexto(l, u"cAut"_s);
        }
    }
}

void TNFeR::lerInfAdic()
{
    if (m_leitor.rExtrai(1, u"infAdic"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TInfAdic &info = m_nfe.InfAdic;
    info.infAdFisco = lerTexto(l, u"infAdFisco"_s);
    info.infCpl = lerTexto(l, u"infCpl"_s);

    info.obsCont.Clear();
    for (int n = 1; !m_leitor.rExtrai(2, u"obsCont"_s, {}, n).isEmpty(); ++n) {
        TobsContCollectionItem &obs = info.obsCont.Add();
        obs.xCampo = l.rAtributo(u"xCampo"_s);
        obs.xTexto = lerTexto(l, u"xTexto"_s);
    }
    info.obsFisco.Clear();
    for (int n = 1; !m_leitor.rExtrai(2, u"obsFisco"_s, {}, n).isEmpty(); ++n) {
        TobsFiscoCollectionItem &obs = info.obsFisco.Add();
        obs.xCampo = l.rAtributo(u"xCampo"_s);
        obs.xTexto = lerTexto(l, u"xTexto"_s);
    }
    info.procRef.Clear();
    for (int n = 1; !m_leitor.rExtrai(2, u"procRef"_s, {}, n).isEmpty(); ++n) {
        TprocRefCollectionItem &proc = info.procRef.Add();
        proc.nProc = lerTexto(l, u"nProc"_s);
        proc.indProc = lerCodigo(l, u"indProc"_s, StrToindProc);
    }
}

void TNFeR::lerExportaCompraCana()
{
    const TLeitor &l = m_leitor;
    if (!m_leitor.rExtrai(1, u"exporta"_s).isEmpty()) {
        TExporta &exporta = m_nfe.exporta;
        exporta.UFembarq = lerTexto(l, u"UFEmbarq"_s);
        exporta.xLocEmbarq = lerTexto(l, u"xLocEmbarq"_s);
        exporta.UFSaidaPais = lerTexto(l, u"UFSaidaPais"_s);
        exporta.xLocExporta = lerTexto(l, u"xLocExporta"_s);
        exporta.xLocDespacho = lerTexto(l, u"xLocDespacho"_s);
    }
    if (!m_leitor.rExtrai(1, u"compra"_s).isEmpty()) {
        m_nfe.compra.xNEmp = lerTexto(l, u"xNEmp"_s);
        m_nfe.compra.xPed = lerTexto(l, u"xPed"_s);
        m_nfe.compra.xCont = lerTexto(l, u"xCont"_s);
    }
    if (m_leitor.rExtrai(1, u"cana"_s).isEmpty())
        return;
    TCana &cana = m_nfe.cana;
    cana.safra = lerTexto(l, u"safra"_s);
    cana.ref = lerTexto(l, u"ref"_s);
    cana.qTotMes = lerDecimal(l, u"qTotMes"_s);
    cana.qTotAnt = lerDecimal(l, u"qTotAnt"_s);
    cana.qTotGer = lerDecimal(l, u"qTotGer"_s);
    cana.vFor = lerDecimal(l, u"vFor"_s);
    cana.vTotDed = lerDecimal(l, u"vTotDed"_s);
    cana.vLiqFor = lerDecimal(l, u"vLiqFor"_s);
    cana.fordia.Clear();
    for (int n = 1; !m_leitor.rExtrai(2, u"forDia"_s, {}, n).isEmpty(); ++n) {
        TForDiaCollectionItem &dia = cana.fordia.Add();
        dia.dia = inteiroEstrito(l.rAtributo(u"dia"_s), u"dia"_s);
        dia.qtde = lerDecimal(l, u"qtde"_s);
    }
    cana.deduc.Clear();
    for (int n = 1; !m_leitor.rExtrai(2, u"deduc"_s, {}, n).isEmpty(); ++n) {
        TDeducCollectionItem &deducao = cana.deduc.Add();
        deducao.xDed = lerTexto(l, u"xDed"_s);
        deducao.vDed = lerDecimal(l, u"vDed"_s);
    }
}

void TNFeR::lerAssinatura()
{
    m_leitor.SetGrupo(m_leitor.Arquivo());
    const TLeitor &l = m_leitor;
    TSignature &assinatura = m_nfe.signature;
    assinatura.URI = l.rAtributo(u"Reference URI="_s);
    assinatura.DigestValue = lerTexto(l, u"DigestValue"_s);
    assinatura.SignatureValue = lerTexto(l, u"SignatureValue"_s);
    assinatura.X509Certificate = lerTexto(l, u"X509Certificate"_s);
}

void TNFeR::lerSupl()
{
    if (m_leitor.rExtrai(1, u"infNFeSupl"_s).isEmpty())
        return;
    QString qrCode = lerTexto(m_leitor, u"qrCode"_s);
    const qsizetype inicioCdata = qrCode.indexOf(u"<![CDATA["_s);
    if (inicioCdata >= 0)
        qrCode.remove(inicioCdata, 9);
    const qsizetype fimCdata = qrCode.indexOf(u"]]>"_s);
    if (fimCdata >= 0)
        qrCode.remove(fimCdata, 3);
    m_nfe.infNFeSupl.qrCode = qrCode;
    m_nfe.infNFeSupl.urlChave = lerTexto(m_leitor, u"urlChave"_s);
}

void TNFeR::lerProtocolo()
{
    if (m_leitor.rExtrai(1, u"protNFe"_s).isEmpty())
        return;
    const TLeitor &l = m_leitor;
    TProcNFe &proc = m_nfe.procNFe;
    proc.tpAmb = lerCodigo(l, u"tpAmb"_s, StrToTpAmb);
    proc.verAplic = lerTexto(l, u"verAplic"_s);
    // The key the document was authorised with, kept as written.
    proc.chNFe = lerTexto(l, u"chNFe"_s);
    proc.dhRecbto = lerDataHora(l, u"dhRecbto"_s);
    proc.nProt = lerTexto(l, u"nProt"_s);
    proc.digVal = lerTexto(l, u"digVal"_s);
    proc.cStat = lerInteiro(l, u"cStat"_s);
    proc.xMotivo = lerTexto(l, u"xMotivo"_s);
}
