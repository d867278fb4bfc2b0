/*
 * Reads a whole NF-e document into a TNFe. SetXMLString is the short way in: it builds a TNFeR on
 * the invoice, gives it the text and runs LerXml. That checks the identifier, the version and the
 * closing tags, then reads the header, the items, the closing groups and finally the signature and
 * protocol. The steps share one tag reader, whose current group changes with each extraction, and
 * the invoice they fill. Order counts: the version selects table rows, and the header supplies the
 * direction the items' taxes need.
 */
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
using namespace campos;

namespace {

// A value the layout writes as a plain integer and the reader takes strictly:
// an empty or non-numeric text stops the read.
int inteiroEstrito(const QString &texto, const QString &campo)
{
    // Blanks around the number are tolerated, so 12 between spaces gives 12, while 12a raises an
    // exception that names the field.
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EOrvikDFeException(u"'%1' não é um valor inteiro válido para %2"_s.arg(texto, campo));
    return valor;
}

// A group that starts in the text must also end in it.
void verificarFim(const TLeitor &leitor, QStringView grupo)
{
    // The end is searched from the start tag onward, so an end tag further up does not count. A
    // group that never starts passes, which lets optional groups be checked too.
    const qsizetype inicio = leitor.PosicaoTag(grupo, false);
    if (inicio >= 0 && leitor.PosicaoTag(grupo, true, inicio) < 0)
        throw EOrvikDFeException(
            u"Documento incompleto: não encontrei o fim do grupo %1"_s.arg(grupo));
}

// Emission and exit dates have two rows each aimed at one member, because the layouts spell the
// tag differently. The version marks decide which spelling is read; without them the later row,
// finding no tag in a newer document, could replace the date just read.
constexpr Campo<TIde> camposIde[] = {
    {u"cUF", inteiro<&TIde::cUF>},
    {u"cNF", inteiro<&TIde::cNF>},
    {u"natOp", texto<&TIde::natOp>},
    {u"indPag", codigo<&TIde::indPag, StrToIndpag>},
    {u"mod", inteiro<&TIde::modelo>},
    {u"serie", inteiro<&TIde::serie>},
    {u"nNF", inteiro<&TIde::nNF>},
    {u"dhEmi", dataHora<&TIde::dEmi>, Versoes::Desde3},
    {u"dhSaiEnt", dataHora<&TIde::dSaiEnt>, Versoes::Desde3},
    {u"dEmi", data<&TIde::dEmi>, Versoes::Ate3},
    {u"dSaiEnt", data<&TIde::dSaiEnt>, Versoes::Ate3},
    {u"hSaiEnt", hora<&TIde::hSaiEnt>, Versoes::Ate3},
    {u"tpNF", codigo<&TIde::tpNF, StrToTpNF>},
    {u"idDest", codigo<&TIde::idDest, StrToDestinoOperacao>, Versoes::Desde3},
    {u"cMunFG", inteiro<&TIde::cMunFG>},
    {u"tpImp", codigo<&TIde::tpImp, StrToTpImp>},
    {u"tpEmis", codigo<&TIde::tpEmis, StrToTpEmis>},
    {u"cDV", inteiro<&TIde::cDV>},
    {u"tpAmb", codigo<&TIde::tpAmb, StrToTpAmb>},
    {u"finNFe", codigo<&TIde::finNFe, StrToFinNFe>},
    {u"indFinal", codigo<&TIde::indFinal, StrToConsumidorFinal>, Versoes::Desde3},
    {u"indPres", codigo<&TIde::indPres, StrToPresencaComprador>, Versoes::Desde3},
    {u"procEmi", codigo<&TIde::procEmi, StrToprocEmi>},
    {u"verProc", texto<&TIde::verProc>},
    {u"dhCont", dataHora<&TIde::dhCont>},
    {u"xJust", texto<&TIde::xJust>},
};

// The period and the CNPJ are taken as raw text while the neighbouring codes are integers. An
// integer would drop their leading zeros.
constexpr Campo<TRefNF> camposRefNF[] = {
    {u"cUF", inteiro<&TRefNF::cUF>},
    {u"AAMM", textoBruto<&TRefNF::AAMM>},
    {u"CNPJ", textoBruto<&TRefNF::CNPJ>},
    {u"mod", inteiro<&TRefNF::modelo>},
    {u"serie", inteiro<&TRefNF::serie>},
    {u"nNF", inteiro<&TRefNF::nNF>},
};

// The model is kept as the text of an integer: "04" reads "4".
void modeloRefNFP(const TLeitor &l, QStringView tag, TRefNFP &ref)
{
    ref.modelo = QString::number(l.rCampo(tcInt, tag).toInt());
}

// The model needs a reader of its own here because TRefNFP stores it as text, unlike TRefNF, where
// the same tag goes straight to an integer.
constexpr Campo<TRefNFP> camposRefNFP[] = {
    {u"cUF", inteiro<&TRefNFP::cUF>},
    {u"AAMM", textoBruto<&TRefNFP::AAMM>},
    {u"", cnpjCpf<&TRefNFP::CNPJCPF>},
    {u"IE", textoBruto<&TRefNFP::IE>},
    {u"mod", modeloRefNFP},
    {u"serie", inteiro<&TRefNFP::serie>},
    {u"nNF", inteiro<&TRefNFP::nNF>},
};

constexpr Campo<TRefECF> camposRefECF[] = {
    {u"mod", codigo<&TRefECF::modelo, StrToECFModRef>},
    {u"nECF", texto<&TRefECF::nECF>},
    {u"nCOO", texto<&TRefECF::nCOO>},
};

constexpr Campo<TEmit> camposEmit[] = {
    {u"", cnpjCpf<&TEmit::CNPJCPF>},
    {u"xNome", texto<&TEmit::xNome>},
    {u"xFant", texto<&TEmit::xFant>},
    {u"IE", texto<&TEmit::IE>},
    {u"IEST", texto<&TEmit::IEST>},
    {u"IM", texto<&TEmit::IM>},
    {u"CNAE", texto<&TEmit::CNAE>},
    {u"CRT", codigo<&TEmit::CRT, StrToCRT>},
};

// Postal code and city are integers, so a CEP of 01310100 is held as 1310100 and has to be padded
// again for display. A country code of 0 and an empty country name are what lerEndereco takes as
// not given.
constexpr Campo<TEndereco> camposEndereco[] = {
    {u"xLgr", texto<&TEndereco::xLgr>},
    {u"nro", texto<&TEndereco::nro>},
    {u"xCpl", texto<&TEndereco::xCpl>},
    {u"xBairro", texto<&TEndereco::xBairro>},
    {u"cMun", inteiro<&TEndereco::cMun>},
    {u"xMun", texto<&TEndereco::xMun>},
    {u"UF", texto<&TEndereco::UF>},
    {u"CEP", inteiro<&TEndereco::CEP>},
    {u"cPais", inteiro<&TEndereco::cPais>},
    {u"xPais", texto<&TEndereco::xPais>},
    {u"fone", texto<&TEndereco::fone>},
};

constexpr Campo<TAvulsa> camposAvulsa[] = {
    {u"CNPJ", texto<&TAvulsa::CNPJ>},
    {u"xOrgao", texto<&TAvulsa::xOrgao>},
    {u"matr", texto<&TAvulsa::matr>},
    {u"xAgente", texto<&TAvulsa::xAgente>},
    {u"fone", texto<&TAvulsa::fone>},
    {u"UF", texto<&TAvulsa::UF>},
    {u"nDAR", texto<&TAvulsa::nDAR>},
    {u"dEmi", data<&TAvulsa::dEmi>},
    {u"vDAR", decimal<&TAvulsa::vDAR>},
    {u"repEmi", texto<&TAvulsa::repEmi>},
    {u"dPag", data<&TAvulsa::dPag>},
};

// The marked rows apply by version, which lerCabecalho passes with this table. The indIEDest row
// counts only when the group exists; lerCabecalho sets the member itself when there is no dest.
constexpr Campo<TDest> camposDest[] = {
    {u"", cnpjCpf<&TDest::CNPJCPF>},
    {u"idEstrangeiro", texto<&TDest::idEstrangeiro>, Versoes::Desde3},
    {u"xNome", texto<&TDest::xNome>},
    {u"indIEDest", codigo<&TDest::indIEDest, StrToindIEDest>, Versoes::Desde3},
    {u"IE", texto<&TDest::IE>},
    {u"ISUF", texto<&TDest::ISUF>},
    {u"IM", texto<&TDest::IM>, Versoes::Desde3},
    {u"email", texto<&TDest::Email>},
};

// Serves both the pickup and the delivery place, so a row changed here changes how both are read.
constexpr Campo<TLocal> camposLocal[] = {
    {u"", cnpjCpf<&TLocal::CNPJCPF>},
    {u"xLgr", texto<&TLocal::xLgr>},
    {u"nro", texto<&TLocal::nro>},
    {u"xCpl", texto<&TLocal::xCpl>},
    {u"xBairro", texto<&TLocal::xBairro>},
    {u"cMun", inteiro<&TLocal::cMun>},
    {u"xMun", texto<&TLocal::xMun>},
    {u"UF", texto<&TLocal::UF>},
};

constexpr Campo<TautXMLCollectionItem> camposAutXML[] = {
    {u"", cnpjCpf<&TautXMLCollectionItem::CNPJCPF>},
};

constexpr Campo<TICMSTot> camposICMSTot[] = {
    {u"vBC", decimal<&TICMSTot::vBC>},
    {u"vICMS", decimal<&TICMSTot::vICMS>},
    {u"vICMSDeson", decimal<&TICMSTot::vICMSDeson>},
    {u"vFCPUFDest", decimal<&TICMSTot::vFCPUFDest>},
    {u"vICMSUFDest", decimal<&TICMSTot::vICMSUFDest>},
    {u"vICMSUFRemet", decimal<&TICMSTot::vICMSUFRemet>},
    {u"vFCP", decimal<&TICMSTot::vFCP>},
    {u"vBCST", decimal<&TICMSTot::vBCST>},
    {u"vST", decimal<&TICMSTot::vST>},
    {u"vFCPST", decimal<&TICMSTot::vFCPST>},
    {u"vFCPSTRet", decimal<&TICMSTot::vFCPSTRet>},
    {u"vProd", decimal<&TICMSTot::vProd>},
    {u"vFrete", decimal<&TICMSTot::vFrete>},
    {u"vSeg", decimal<&TICMSTot::vSeg>},
    {u"vDesc", decimal<&TICMSTot::vDesc>},
    {u"vII", decimal<&TICMSTot::vII>},
    {u"vIPI", decimal<&TICMSTot::vIPI>},
    {u"vIPIDevol", decimal<&TICMSTot::vIPIDevol>},
    {u"vPIS", decimal<&TICMSTot::vPIS>},
    {u"vCOFINS", decimal<&TICMSTot::vCOFINS>},
    {u"vOutro", decimal<&TICMSTot::vOutro>},
    {u"vNF", decimal<&TICMSTot::vNF>},
    {u"vTotTrib", decimal<&TICMSTot::vTotTrib>},
};

// The rows from dCompet on belong to the newer layouts, and this is the one table of the totals
// that is applied with the version.
constexpr Campo<TISSQNtot> camposISSQNtot[] = {
    {u"vServ", decimal<&TISSQNtot::vServ>},
    {u"vBC", decimal<&TISSQNtot::vBC>},
    {u"vISS", decimal<&TISSQNtot::vISS>},
    {u"vPIS", decimal<&TISSQNtot::vPIS>},
    {u"vCOFINS", decimal<&TISSQNtot::vCOFINS>},
    {u"dCompet", data<&TISSQNtot::dCompet>, Versoes::Desde3},
    {u"vDeducao", decimal<&TISSQNtot::vDeducao>, Versoes::Desde3},
    {u"vOutro", decimal<&TISSQNtot::vOutro>, Versoes::Desde3},
    {u"vDescIncond", decimal<&TISSQNtot::vDescIncond>, Versoes::Desde3},
    {u"vDescCond", decimal<&TISSQNtot::vDescCond>, Versoes::Desde3},
    {u"vISSRet", decimal<&TISSQNtot::vISSRet>, Versoes::Desde3},
    {u"cRegTrib", codigo<&TISSQNtot::cRegTrib, StrToRegTribISSQN>, Versoes::Desde3},
};

constexpr Campo<TretTrib> camposRetTrib[] = {
    {u"vRetPIS", decimal<&TretTrib::vRetPIS>},
    {u"vRetCOFINS", decimal<&TretTrib::vRetCOFINS>},
    {u"vRetCSLL", decimal<&TretTrib::vRetCSLL>},
    {u"vBCIRRF", decimal<&TretTrib::vBCIRRF>},
    {u"vIRRF", decimal<&TretTrib::vIRRF>},
    {u"vBCRetPrev", decimal<&TretTrib::vBCRetPrev>},
    {u"vRetPrev", decimal<&TretTrib::vRetPrev>},
};

constexpr Campo<TTransp> camposTransp[] = {
    {u"modFrete", codigo<&TTransp::modFrete, StrTomodFrete>},
    {u"vagao", texto<&TTransp::vagao>},
    {u"balsa", texto<&TTransp::balsa>},
};

constexpr Campo<TTransporta> camposTransporta[] = {
    {u"", cnpjCpf<&TTransporta::CNPJCPF>},
    {u"xNome", texto<&TTransporta::xNome>},
    {u"IE", texto<&TTransporta::IE>},
    {u"xEnder", texto<&TTransporta::xEnder>},
    {u"xMun", texto<&TTransporta::xMun>},
    {u"UF", texto<&TTransporta::UF>},
};

// Read as text and converted strictly: an empty or non-numeric value
// stops the read.
void municipioRetencao(const TLeitor &l, QStringView tag, TretTransp &ret)
{
    // The tag is passed on as the field name, so that the message of a failed conversion tells
    // which field stopped the read.
    ret.cMunFG = inteiroEstrito(lerTexto(l, tag), tag.toString());
}

constexpr Campo<TretTransp> camposRetTransp[] = {
    {u"vServ", decimal<&TretTransp::vServ>},
    {u"vBCRet", decimal<&TretTransp::vBCRet>},
    {u"pICMSRet", decimal<&TretTransp::pICMSRet>},
    {u"vICMSRet", decimal<&TretTransp::vICMSRet>},
    {u"CFOP", textoBruto<&TretTransp::CFOP>},
    {u"cMunFG", municipioRetencao},
};

constexpr Campo<TveicTransp> camposVeicTransp[] = {
    {u"placa", texto<&TveicTransp::placa>},
    {u"UF", texto<&TveicTransp::UF>},
    {u"RNTC", texto<&TveicTransp::RNTC>},
};

// Repeats the tags of camposVeicTransp because a table is tied to one target type, and a trailer
// is a type of its own.
constexpr Campo<TreboqueCollectionItem> camposReboque[] = {
    {u"placa", texto<&TreboqueCollectionItem::placa>},
    {u"UF", texto<&TreboqueCollectionItem::UF>},
    {u"RNTC", texto<&TreboqueCollectionItem::RNTC>},
};

constexpr Campo<TVolCollectionItem> camposVol[] = {
    {u"qVol", inteiro<&TVolCollectionItem::qVol>},
    {u"esp", texto<&TVolCollectionItem::esp>},
    {u"marca", texto<&TVolCollectionItem::marca>},
    {u"nVol", texto<&TVolCollectionItem::nVol>},
    {u"pesoL", decimal<&TVolCollectionItem::pesoL>},
    {u"pesoB", decimal<&TVolCollectionItem::pesoB>},
};

constexpr Campo<TLacresCollectionItem> camposLacre[] = {
    {u"nLacre", texto<&TLacresCollectionItem::nLacre>},
};

constexpr Campo<TFat> camposFat[] = {
    {u"nFat", texto<&TFat::nFat>},
    {u"vOrig", decimal<&TFat::vOrig>},
    {u"vDesc", decimal<&TFat::vDesc>},
    {u"vLiq", decimal<&TFat::vLiq>},
};

constexpr Campo<TDupCollectionItem> camposDup[] = {
    {u"nDup", texto<&TDupCollectionItem::nDup>},
    {u"dVenc", data<&TDupCollectionItem::dVenc>},
    {u"vDup", decimal<&TDupCollectionItem::vDup>},
};

constexpr Campo<TpagCollectionItem> camposPagamento[] = {
    {u"tPag", codigo<&TpagCollectionItem::tPag, StrToFormaPagamento>},
    {u"vPag", decimal<&TpagCollectionItem::vPag>},
};

// Fills the same payment item as camposPagamento: the fields of the nested card group are stored
// flat beside the form and the value of the payment.
constexpr Campo<TpagCollectionItem> camposCartao[] = {
    {u"tpIntegra", codigo<&TpagCollectionItem::tpIntegra, StrTotpIntegra>},
    {u"CNPJ", texto<&TpagCollectionItem::CNPJ>},
    {u"tBand", codigo<&TpagCollectionItem::tBand, StrToBandeiraCartao>},
    {u"cAut", texto<&TpagCollectionItem::cAut>},
};

constexpr Campo<TInfAdic> camposInfAdic[] = {
    {u"infAdFisco", texto<&TInfAdic::infAdFisco>},
    {u"infCpl", texto<&TInfAdic::infCpl>},
};

// xCampo is an attribute of the observation's own element.
template <typename T>
void atributoXCampo(const TLeitor &l, QStringView tag, T &obs)
{
    // The tag column of the table serves as the attribute's name here. The reader is a template
    // because the two kinds of observation have separate item types with the same member.
    obs.xCampo = l.rAtributo(tag);
}

constexpr Campo<TobsContCollectionItem> camposObsCont[] = {
    {u"xCampo", atributoXCampo<TobsContCollectionItem>},
    {u"xTexto", texto<&TobsContCollectionItem::xTexto>},
};

constexpr Campo<TobsFiscoCollectionItem> camposObsFisco[] = {
    {u"xCampo", atributoXCampo<TobsFiscoCollectionItem>},
    {u"xTexto", texto<&TobsFiscoCollectionItem::xTexto>},
};

constexpr Campo<TprocRefCollectionItem> camposProcRef[] = {
    {u"nProc", texto<&TprocRefCollectionItem::nProc>},
    {u"indProc", codigo<&TprocRefCollectionItem::indProc, StrToindProc>},
};

constexpr Campo<TExporta> camposExporta[] = {
    {u"UFEmbarq", texto<&TExporta::UFembarq>},
    {u"xLocEmbarq", texto<&TExporta::xLocEmbarq>},
    {u"UFSaidaPais", texto<&TExporta::UFSaidaPais>},
    {u"xLocExporta", texto<&TExporta::xLocExporta>},
    {u"xLocDespacho", texto<&TExporta::xLocDespacho>},
};

constexpr Campo<TCompra> camposCompra[] = {
    {u"xNEmp", texto<&TCompra::xNEmp>},
    {u"xPed", texto<&TCompra::xPed>},
    {u"xCont", texto<&TCompra::xCont>},
};

constexpr Campo<TCana> camposCana[] = {
    {u"safra", texto<&TCana::safra>},
    {u"ref", texto<&TCana::ref>},
    {u"qTotMes", decimal<&TCana::qTotMes>},
    {u"qTotAnt", decimal<&TCana::qTotAnt>},
    {u"qTotGer", decimal<&TCana::qTotGer>},
    {u"vFor", decimal<&TCana::vFor>},
    {u"vTotDed", decimal<&TCana::vTotDed>},
    {u"vLiqFor", decimal<&TCana::vLiqFor>},
};

// The day is an attribute, converted strictly.
void diaDoFornecimento(const TLeitor &l, QStringView tag, TForDiaCollectionItem &dia)
{
    // For a forDia whose attribute dia is 5 this stores 5. A missing or non-numeric day ends the
    // whole read, not just this entry.
    dia.dia = inteiroEstrito(l.rAtributo(tag), tag.toString());
}

constexpr Campo<TForDiaCollectionItem> camposForDia[] = {
    {u"dia", diaDoFornecimento},
    {u"qtde", decimal<&TForDiaCollectionItem::qtde>},
};

constexpr Campo<TDeducCollectionItem> camposDeduc[] = {
    {u"xDed", texto<&TDeducCollectionItem::xDed>},
    {u"vDed", decimal<&TDeducCollectionItem::vDed>},
};

// These rows are looked up in whatever group is current, so the caller of LerAssinatura decides
// which signature is read.
constexpr Campo<TSignature> camposAssinatura[] = {
    {u"DigestValue", texto<&TSignature::DigestValue>},
    {u"SignatureValue", texto<&TSignature::SignatureValue>},
    {u"X509Certificate", texto<&TSignature::X509Certificate>},
};

constexpr Campo<TinfNFeSupl> camposSupl[] = {
    {u"qrCode", texto<&TinfNFeSupl::qrCode>},
    {u"urlChave", texto<&TinfNFeSupl::urlChave>},
};

constexpr Campo<TProcNFe> camposProtocolo[] = {
    {u"tpAmb", codigo<&TProcNFe::tpAmb, StrToTpAmb>},
    {u"verAplic", texto<&TProcNFe::verAplic>},
    // The key the document was authorised with, kept as written.
    {u"chNFe", texto<&TProcNFe::chNFe>},
    {u"dhRecbto", dataHora<&TProcNFe::dhRecbto>},
    {u"nProt", texto<&TProcNFe::nProt>},
    {u"digVal", texto<&TProcNFe::digVal>},
    {u"cStat", inteiro<&TProcNFe::cStat>},
    {u"xMotivo", texto<&TProcNFe::xMotivo>},
};

// Fills an address from the current group, which the caller must have extracted just before, and
// then supplies the country where the document leaves it out. An issuer or recipient without an
// address group never gets here and so gets no default country.
void lerEndereco(TLeitor &l, TEndereco &endereco)
{
    lerCampos<TEndereco>(l, endereco, camposEndereco);
    // Code and name are completed independently of each other: an address that gives a name but no
    // code keeps its name and still receives 1058.
    if (endereco.cPais == 0)
        endereco.cPais = 1058;
    if (endereco.xPais.isEmpty())
        endereco.xPais = u"BRASIL"_s;
}

} // namespace

// The reader writes straight into the caller's invoice, which therefore has to outlive it.
TNFeR::TNFeR(TNFe &nfe)
    : m_nfe(nfe)
{}

// Reads the signature from the reader's current group. It extracts nothing itself, so the group
// has to be set beforehand, as lerAssinaturaEProtocolo does with the whole text.
void LerAssinatura(const TLeitor &leitor, TSignature &assinatura)
{
    // The element name is part of the searched text, so that a URI attribute of some other element
    // is not taken for the one of the reference.
    assinatura.URI = leitor.rAtributo(u"Reference URI=");
    lerCampos(leitor, assinatura, camposAssinatura);
}

// Reads an invoice from a string in one call. The result of LerXml is not needed, since its
// failures arrive as exceptions, and these pass through to the caller.
void SetXMLString(TNFe &nfe, const QString &valor)
{
    TNFeR leitor(nfe);
    leitor.Leitor().SetArquivo(valor);
    leitor.LerXml();
}

// Runs the complete read. It returns true or does not return at all: a missing identifier or
// version, a group cut short or a value converted strictly raises an exception. One raised while
// the groups are being read leaves the invoice partly filled.
bool TNFeR::LerXml()
{
    // Has to come before the text is taken and searched, because the lookups that follow name
    // their tags without a prefix.
    m_leitor.SemPrefixos();
    const QString &arquivo = m_leitor.Arquivo();
    // Makes the whole document the current group, so the attributes below are searched from its
    // top.
    m_leitor.SetGrupo(arquivo);
    // Item attributes are quoted like the rest of the document.
    const QChar aspas = arquivo.contains(u"versao=\""_s) ? u'"' : u'\'';

    // Stored exactly as written. The check that follows asks only for at least one digit, so the
    // letters NFe alone are refused, as is an empty value.
    m_nfe.infNFe.ID = m_leitor.rAtributo(u"Id=", u"infNFe");
    if (SomenteNumeros(m_nfe.infNFe.ID).isEmpty())
        throw EOrvikDFeException(u"Não encontrei o atributo: Id"_s);

    // An enclosing element's own version (nfeProc 1.00) is passed over.
    const double versaoLida =
        TLeitor::TextoParaDecimal(m_leitor.rAtributo(u"versao=", u"infNFe"), -1);
    // The fallback value given to the conversion above comes back when the attribute holds no
    // number, and as no layout has a negative version it can stand for a missing one.
    if (versaoLida == -1)
        throw EOrvikDFeException(u"Não encontrei o atributo: versao"_s);
    // The version is set and then read back, so the row selection below works with the value the
    // invoice itself reports, not with the raw attribute.
    m_nfe.infNFe.SetVersao(versaoLida);
    const double versao = m_nfe.infNFe.Versao();

    // A cut-off text would read as an invoice with its tail missing (no
    // items, no totals, no protocol) and still be taken as read.
    verificarFim(m_leitor, u"infNFe");
    // Both checks run before any group is read, so a truncated document leaves only the identifier
    // and version behind in the invoice. A document without a protocol passes.
    verificarFim(m_leitor, u"protNFe");

    lerCabecalho(versao);
    // Needs the header done first: the items' tax step takes its IPI preset from the direction
    // held in Ide.
    LerItensNFe(m_leitor, m_nfe, aspas, versao);
    lerFechamento(versao);
    lerAssinaturaEProtocolo();
    return true;
}

// Reads what comes before the items: identification, issuer, recipient, places and authorised
// readers. Each group is cut at level 1, from the whole document, and an absent one is passed
// over; for the recipient alone absence has a consequence of its own.
void TNFeR::lerCabecalho(double versao)
{
    TLeitor &l = m_leitor;
    if (lerGrupo(l, 1, u"ide", m_nfe.Ide, camposIde, versao)) {
        // -2 makes a rebuilt key carry zeros for a document without its code.
        if (m_nfe.Ide.cNF == 0)
            m_nfe.Ide.cNF = -2;
        // The table is empty because a reference can be of several kinds, and the callback sorts
        // them out for each NFref in turn.
        lerRepetidos(l, 2, u"NFref", m_nfe.Ide.NFref, {}, [&l](TNFrefCollectionItem &ref) {
            ref.refNFe = l.rCampo(tcEsp, u"refNFe").toString();
            // The group's content is read as text merely to see whether it is there. The test
            // matters because refNF and refNFP share tags such as cUF, serie and nNF, and without
            // it the values of one kind would be filled into the other as well.
            if (!l.rCampo(tcEsp, u"refNF").toString().isEmpty())
                lerCampos<TRefNF>(l, ref.RefNF, camposRefNF);
            if (!l.rCampo(tcEsp, u"refNFP").toString().isEmpty())
                lerCampos<TRefNFP>(l, ref.RefNFP, camposRefNFP);
            ref.refCTe = l.rCampo(tcEsp, u"refCTe").toString();
            lerCampos<TRefECF>(l, ref.RefECF, camposRefECF);
        });
    }
    // The address is cut at level 2, out of the emit group that the first call leaves current, so
    // it is tried only when that call succeeds.
    if (lerGrupo(l, 1, u"emit", m_nfe.Emit, camposEmit) && l.Extrair(2, u"enderEmit"))
        lerEndereco(l, m_nfe.Emit.EnderEmit);
    lerGrupo(l, 1, u"avulsa", m_nfe.Avulsa, camposAvulsa);
    // Without a recipient the indicator is set to non-contributor, since no table row will fill
    // it. With one, the value from the document stands and the address is read.
    if (!lerGrupo(l, 1, u"dest", m_nfe.Dest, camposDest, versao))
        m_nfe.Dest.indIEDest = inNaoContribuinte;
    else if (l.Extrair(2, u"enderDest"))
        lerEndereco(l, m_nfe.Dest.EnderDest);
    // Naming TLocal fixes the template to the type of the shared table, so both members can be
    // read through it.
    lerGrupo<TLocal>(l, 1, u"retirada", m_nfe.Retirada, camposLocal);
    lerGrupo<TLocal>(l, 1, u"entrega", m_nfe.Entrega, camposLocal);
    lerRepetidos(l, 1, u"autXML", m_nfe.autXML, camposAutXML);
}

// Reads the groups after the items, from the totals to the sugar cane data. Every block cuts its
// own group at level 1 again, so a missing one does not disturb those that follow.
void TNFeR::lerFechamento(double versao)
{
    TLeitor &l = m_leitor;
    // Only the group is cut here, without a table, because the values lie one level further down
    // in three subgroups.
    if (l.Extrair(1, u"total")) {
        TTotal &total = m_nfe.Total;
        lerGrupo(l, 2, u"ICMSTot", total.ICMSTot, camposICMSTot);
        lerGrupo(l, 2, u"ISSQNtot", total.ISSQNtot, camposISSQNtot, versao);
        lerGrupo(l, 2, u"retTrib", total.retTrib, camposRetTrib);
    }

    if (lerGrupo(l, 1, u"transp", m_nfe.Transp, camposTransp)) {
        TTransp &transp = m_nfe.Transp;
        lerGrupo(l, 2, u"transporta", transp.Transporta, camposTransporta);
        lerGrupo(l, 2, u"retTransp", transp.retTransp, camposRetTransp);
        lerGrupo(l, 2, u"veicTransp", transp.veicTransp, camposVeicTransp);
        lerRepetidos(l, 2, u"reboque", transp.Reboque, camposReboque);
        // The seals are read inside the callback, while their volume is the current group, so that
        // each seal ends up with the volume it belongs to.
        lerRepetidos(l, 2, u"vol", transp.Vol, camposVol, [&l](TVolCollectionItem &vol) {
            lerRepetidos(l, 3, u"lacres", vol.Lacres, camposLacre);
        });
    }

    // The presence of cobr only decides whether the two reads below take place.
    if (l.Extrair(1, u"cobr")) {
        // The bill and its installments are cut from the whole document.
        lerGrupo(l, 1, u"fat", m_nfe.Cobr.Fat, camposFat);
        // At level 1 like fat, so it does not matter that reading fat has already moved the reader
        // away from cobr.
        lerRepetidos(l, 1, u"dup", m_nfe.Cobr.Dup, camposDup);
    }

    // Documents below version 3 have no payments read, and the collection is left as it was.
    if (versao >= 3) {
        // From 4.00 one pag group holds the change and a detPag per payment;
        // before, each payment is a pag group of its own.
        TpagCollection &pagamentos = m_nfe.pag;
        // The change lies directly in pag and is read at once, before the search for the payments
        // replaces the current group.
        if (versao >= 4 && l.Extrair(1, u"pag"))
            pagamentos.vTroco = l.rCampo(tcDe4, u"vTroco").toDouble();
        // Two payments are two detPag elements inside one pag in version 4.00 and two pag elements
        // in 3.10; either way the collection receives two items, since both names are searched at
        // level 1.
        lerRepetidos(l, 1, versao >= 4 ? u"detPag" : u"pag", pagamentos, camposPagamento,
                     [&l](TpagCollectionItem &pagamento) {
                         // The card group is cut from the payment being read. A payment without
                         // one keeps its card members as they were created.
                         if (l.Extrair(2, u"card"))
                             lerCampos(l, pagamento, camposCartao);
                     });
    }

    if (lerGrupo(l, 1, u"infAdic", m_nfe.InfAdic, camposInfAdic)) {
        TInfAdic &info = m_nfe.InfAdic;
        // The three collections are cut at level 2 from infAdic, which is why they are read only
        // when that group was found.
        lerRepetidos(l, 2, u"obsCont", info.obsCont, camposObsCont);
        lerRepetidos(l, 2, u"obsFisco", info.obsFisco, camposObsFisco);
        lerRepetidos(l, 2, u"procRef", info.procRef, camposProcRef);
    }
    lerGrupo(l, 1, u"exporta", m_nfe.exporta, camposExporta);
    lerGrupo(l, 1, u"compra", m_nfe.compra, camposCompra);
    // The daily supplies and the deductions are children of cana at level 2 and depend on it in
    // the same way.
    if (lerGrupo(l, 1, u"cana", m_nfe.cana, camposCana)) {
        lerRepetidos(l, 2, u"forDia", m_nfe.cana.fordia, camposForDia);
        lerRepetidos(l, 2, u"deduc", m_nfe.cana.deduc, camposDeduc);
    }
}

// Reads the signature, the supplement with the QR code and the protocol, the last step of the
// read. The supplement and the protocol are cut from the whole document at level 1, and either may
// be absent.
void TNFeR::lerAssinaturaEProtocolo()
{
    TLeitor &l = m_leitor;
    // The signature's values are the first of their kind in the document.
    l.SetGrupo(l.Arquivo());
    // Works only because the group was just set back to the full text. The closing groups leave
    // the reader on the last piece they cut, where no signature would be found.
    LerAssinatura(l, m_nfe.signature);

    if (lerGrupo(l, 1, u"infNFeSupl", m_nfe.infNFeSupl, camposSupl)) {
        QString &qrCode = m_nfe.infNFeSupl.qrCode;
        // The QR code text may come wrapped in a CDATA section, whose opening mark of nine
        // characters is not part of the value.
        const qsizetype inicioCdata = qrCode.indexOf(u"<![CDATA["_s);
        if (inicioCdata >= 0)
            qrCode.remove(inicioCdata, 9);
        // Searched after the opening mark is gone, because the removal shifts the text. With abc
        // as content the end mark moves from position 12 to 3, and removing its three characters
        // leaves abc.
        const qsizetype fimCdata = qrCode.indexOf(u"]]>"_s);
        if (fimCdata >= 0)
            qrCode.remove(fimCdata, 3);
    }
    lerGrupo(l, 1, u"protNFe", m_nfe.procNFe, camposProtocolo);
}
