/*
 * Decides whether an invoice would be refused and writes the XML a tax authority answers for an
 * authorised invoice or a registered event. recusa has to come first, since procNFe writes status
 * 100 without checking the invoice again; the key from chaveAcesso and the number from protocolo
 * are then passed to it. Each document is written top to bottom through one Escritor that the
 * helpers share by reference, so the order of the calls is the order of the elements. Column
 * values are read by name from maps, where a missing column gives empty text or zero.
 */
#include "autoridadefiscal.h"

#include "chaveacesso.h"
#include "codigosuf.h"
#include "dinheiro.h"
#include "rotinastexto.h"
#include "validacaodocumentos.h"

#include <QCryptographicHash>
#include <QXmlStreamWriter>

namespace AutoridadeFiscal {

namespace {

// Written as a plain xmlns attribute, it becomes the default namespace of the unprefixed elements
// inside.
const QString espacoNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString versaoAplicativo = QStringLiteral("ORVIK-HOMOLOGACAO-1.0");
// Homologation: documents "SEM VALOR FISCAL".
const QString ambiente = QStringLiteral("2");
// Goes into xCondUso of a correction letter. The NF-e layout prescribes this wording, so it is not
// free text to be reworded.
const QString condicaoUsoCCe = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja "
    "relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, "
    "diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");

// A missing or NULL column gives an empty string, which callers take as absent. Trimming makes a
// value of blanks count as absent too.
QString texto(const QVariantMap &m, const char *coluna)
{
    return m.value(QLatin1String(coluna)).toString().trimmed();
}

// Text that is not a number reads as 0, like a missing column, so a caller that needs another
// default has to replace the 0 itself.
qint64 inteiro(const QVariantMap &m, const char *coluna)
{
    return m.value(QLatin1String(coluna)).toLongLong();
}

Dinheiro valor(const QVariantMap &m, const char *coluna)
{
    return Dinheiro::deDouble(m.value(QLatin1String(coluna)).toDouble());
}

// An amount as the layout writes it: a point and two decimals, rounded as
// the server stores money.
QString decimal2(const Dinheiro &v)
{
    // Rounding to cents first makes the division below exact: with an Escala that is a multiple of
    // 100, it drops only zeros.
    const Dinheiro r = v.arredondado(2, Arredondamento::MeioAfastandoDoZero);
    const qint64 centavos = r.unidades() / (Dinheiro::Escala / 100);
    // The sign is taken off and written by hand because -5 / 100 is 0 and would lose it: -5 cents
    // give "-", "0" and "05", so "-0.05".
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// QString::number ignores the locale, so the separator stays a point on a machine set to
// Portuguese: 2.5 gives "2.5000".
QString decimal4(double v)
{
    return QString::number(v, 'f', 4);
}

// The state's abbreviation the invoice is emitted in: its own, else its
// issuer's.
QString uf(const Documento &d)
{
    const QString propria = texto(d.nota, "UF");
    return propria.isEmpty() ? texto(d.nota, "EMIT_UF") : propria;
}

// Codes 1 and 2 send icms to the CSOSN groups; 3, for instance, sends it to the CST groups.
bool simplesNacional(const Documento &d)
{
    const qint64 crt = inteiro(d.nota, "NEMIT_REGIME");
    return crt == 1 || crt == 2;
}

// A thin layer over QXmlStreamWriter that collects the document in a string. The stream writer
// escapes characters such as & and < in values, so callers pass raw text.
class Escritor
{
public:
    // The declaration names the encoding the text is stored and sent in.
    Escritor() : m_texto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")), m_xml(&m_texto) {}

    void abrir(const QString &tag) { m_xml.writeStartElement(tag); }
    // Closes the innermost open element, whatever its name, so a missing or extra call puts what
    // follows under the wrong parent.
    void fechar() { m_xml.writeEndElement(); }
    // Has to follow abrir directly, before any campo: the start tag is complete once content is
    // written.
    void atributo(const QString &nome, const QString &valor) { m_xml.writeAttribute(nome, valor); }
    void campo(const QString &tag, const QString &valor) { m_xml.writeTextElement(tag, valor); }
    // Optional fields of the layout are left out when empty.
    void opcional(const QString &tag, const QString &valor)
    {
        if (!valor.isEmpty())
            campo(tag, valor);
    }
    // Closes whatever is still open and returns the text, so it has to be the last call on the
    // writer.
    QString terminar()
    {
        m_xml.writeEndDocument();
        return m_texto;
    }

private:
    // Declared before m_xml because members are initialised in declaration order: the constructor
    // puts the XML declaration here, then the stream writer appends after it through the pointer.
    QString m_texto;
    QXmlStreamWriter m_xml;
};

// Writes one address under `grupo` from the columns whose names start with `lado`: "EMIT" and
// "_XLGR" read EMIT_XLGR. Issuer and recipient share this routine, so their columns must keep the
// same suffixes.
void endereco(Escritor &x, const QString &grupo, const QVariantMap &n, const QString &lado)
{
    // The byte array is returned by value, and in `t` it lives until the whole expression ends, so
    // the constData() pointer is valid while texto runs. Keeping that pointer in a variable would
    // leave it dangling.
    const auto col = [&](const char *sufixo) { return (lado + QLatin1String(sufixo)).toLatin1(); };
    const auto t = [&](const char *sufixo) { return texto(n, col(sufixo).constData()); };
    x.abrir(grupo);
    x.campo(QStringLiteral("xLgr"), t("_XLGR"));
    // The layout requires nro, so a missing street number becomes "S/N" instead of an empty tag.
    x.campo(QStringLiteral("nro"), t("_NUMERO").isEmpty() ? QStringLiteral("S/N") : t("_NUMERO"));
    x.opcional(QStringLiteral("xCpl"), t("_COMPLEMENTO"));
    x.campo(QStringLiteral("xBairro"), t("_XBAIRRO"));
    x.campo(QStringLiteral("cMun"), SomenteNumeros(t("_CODIGO_MUNICIPIO")));
    x.campo(QStringLiteral("xMun"), t("_XMUN"));
    x.campo(QStringLiteral("UF"), t("_UF"));
    x.opcional(QStringLiteral("CEP"), SomenteNumeros(t("_CEP")));
    // A missing country is taken as Brazil, 1058 in the country table the layout uses.
    x.campo(QStringLiteral("cPais"), t("_CODIGO_PAIS").isEmpty() ? QStringLiteral("1058") : t("_CODIGO_PAIS"));
    x.campo(QStringLiteral("xPais"), t("_XPAIS").isEmpty() ? QStringLiteral("Brasil") : t("_XPAIS"));
    x.opcional(QStringLiteral("fone"), SomenteNumeros(t("_TELEFONE")));
    x.fechar();
}

// Eleven digits make a CPF; any other length is written as a CNPJ. recusa splits the same way to
// choose its check-digit test, so the two must change together.
void documentoPessoa(Escritor &x, const QString &numero)
{
    const QString digitos = SomenteNumeros(numero);
    x.campo(digitos.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), digitos);
}

// The ICMS group of an item: by the CSOSN for the Simples Nacional, by the
// CST otherwise, with the fields each situation carries.
void icms(Escritor &x, const Documento &d, const QVariantMap &item)
{
    const QString origem = QString::number(inteiro(item, "NORIGEM_MERCADORIA"));
    // The two lambdas write the item's own ICMS and the ICMS by tax substitution. They hold only
    // the fields; the branches below decide which situations carry them.
    const auto proprio = [&] {
        x.campo(QStringLiteral("modBC"), QString::number(inteiro(item, "NDETERMINACAO_BASE_ICMS")));
        x.campo(QStringLiteral("vBC"), decimal2(valor(item, "NBASE_CALCULO_ICMS")));
        x.campo(QStringLiteral("pICMS"), decimal4(item.value(QStringLiteral("NALIQUOTA_ICMS")).toDouble()));
        x.campo(QStringLiteral("vICMS"), decimal2(valor(item, "NVALOR_ICMS")));
    };
    const auto substituicao = [&] {
        x.campo(QStringLiteral("modBCST"), QString::number(inteiro(item, "NDETERMINACAO_BASE_ICMS_ST")));
        x.campo(QStringLiteral("pMVAST"), decimal4(item.value(QStringLiteral("NMVA_ST")).toDouble()));
        x.campo(QStringLiteral("vBCST"), decimal2(valor(item, "NBASE_CALCULO_ST")));
        x.campo(QStringLiteral("pICMSST"), decimal4(item.value(QStringLiteral("NALIQUOTA_ICMS_ST")).toDouble()));
        x.campo(QStringLiteral("vICMSST"), decimal2(valor(item, "NVALOR_ICMS_ST")));
    };
    x.abrir(QStringLiteral("ICMS"));
    if (simplesNacional(d)) {
        const qint64 csosn = inteiro(item, "NCSOSN");
        // Situations that share a layout share a group: 203 goes into ICMSSN202, and codes not
        // listed, such as 103, 300 or 400, into ICMSSN102. The CSOSN element still carries the
        // item's own code.
        const QString grupo = csosn == 101 ? QStringLiteral("ICMSSN101")
                              : csosn == 201 ? QStringLiteral("ICMSSN201")
                              : csosn == 202 || csosn == 203 ? QStringLiteral("ICMSSN202")
                              : csosn == 500 ? QStringLiteral("ICMSSN500")
                              : csosn == 900 ? QStringLiteral("ICMSSN900")
                                             : QStringLiteral("ICMSSN102");
        x.abrir(grupo);
        x.campo(QStringLiteral("orig"), origem);
        x.campo(QStringLiteral("CSOSN"), QString::number(csosn));
        if (csosn == 201 || csosn == 202 || csosn == 203 || csosn == 900)
            substituicao();
        if (csosn == 900)
            proprio();
        x.fechar();
    } else {
        const qint64 cst = inteiro(item, "NCST_ICMS");
        // CST 41 and 50 have no group of their own and go into ICMS40, while the CST element keeps
        // 41 or 50. Padding to two digits matters for CST 0, which gives ICMS00 and "00".
        const qint64 grupo = cst == 41 || cst == 50 ? 40 : cst;
        x.abrir(QStringLiteral("ICMS%1").arg(grupo, 2, 10, QLatin1Char('0')));
        x.campo(QStringLiteral("orig"), origem);
        x.campo(QStringLiteral("CST"), QStringLiteral("%1").arg(cst, 2, 10, QLatin1Char('0')));
        // Each of the three tests adds a block of fields, and one CST can match several: 10 takes
        // its own tax and the substitution, 70 takes all three, and 40 matches none and keeps just
        // origin and code.
        if (cst == 20 || cst == 70 || cst == 90)
            x.campo(QStringLiteral("pRedBC"),
                    decimal4(item.value(QStringLiteral("NPERC_RED_BASE_CALCULO_ICMS")).toDouble()));
        if (cst == 0 || cst == 10 || cst == 20 || cst == 51 || cst == 70 || cst == 90)
            proprio();
        if (cst == 10 || cst == 30 || cst == 70 || cst == 90)
            substituicao();
        x.fechar();
    }
    x.fechar();
}

void item(Escritor &x, const Documento &d, const QVariantMap &i, int numero)
{
    const double quantidade = i.value(QStringLiteral("NQUANTIDADE")).toDouble();
    const Dinheiro unitario = valor(i, "NVALOR_UNITARIO");
    // The product total comes from the price before decimal4 shortens it for vUnCom, and decimal2
    // then rounds it to cents: 3 units at 2.50 give 7.50. Freight and discount stay out of it and
    // go in their own fields.
    const Dinheiro produtos = unitario.multiplicado(Dinheiro::deDouble(quantidade), Arredondamento::MeioAfastandoDoZero);
    // The layout expects the literal "SEM GTIN" for a product without a bar code, not an empty
    // tag.
    const QString ean = texto(i, "TCODIGO_BARRAS").isEmpty() ? QStringLiteral("SEM GTIN") : texto(i, "TCODIGO_BARRAS");
    const QString unidade = texto(i, "UNIDADE").isEmpty() ? QStringLiteral("UN") : texto(i, "UNIDADE");
    x.abrir(QStringLiteral("det"));
    x.atributo(QStringLiteral("nItem"), QString::number(numero));
    x.abrir(QStringLiteral("prod"));
    x.campo(QStringLiteral("cProd"), texto(i, "TCODIGO_PRODUTO"));
    x.campo(QStringLiteral("cEAN"), ean);
    x.campo(QStringLiteral("xProd"), texto(i, "TDESCRICAO"));
    x.campo(QStringLiteral("NCM"), SomenteNumeros(texto(i, "NCM")));
    x.opcional(QStringLiteral("EXTIPI"), texto(i, "TEX_TIPI"));
    x.campo(QStringLiteral("CFOP"), SomenteNumeros(texto(i, "CFOP")));
    x.campo(QStringLiteral("uCom"), unidade);
    x.campo(QStringLiteral("qCom"), decimal4(quantidade));
    x.campo(QStringLiteral("vUnCom"), decimal4(unitario.paraDouble()));
    x.campo(QStringLiteral("vProd"), decimal2(produtos));
    // The taxable unit is taken to be the commercial one, so these four fields repeat the code,
    // unit, quantity and price above.
    x.campo(QStringLiteral("cEANTrib"), ean);
    x.campo(QStringLiteral("uTrib"), unidade);
    x.campo(QStringLiteral("qTrib"), decimal4(quantidade));
    x.campo(QStringLiteral("vUnTrib"), decimal4(unitario.paraDouble()));
    // The deduction guide of std::pair turns the literals into const char *, so the four pairs
    // have one type and can form the list. Their order is the order in the XML.
    for (const auto &[tag, coluna] : {std::pair{"vFrete", "NVALOR_FRETE"}, std::pair{"vSeg", "NVALOR_SEGURO"},
                                      std::pair{"vDesc", "NVALOR_DESCONTO"}, std::pair{"vOutro", "NVALOR_OUTROS"}}) {
        // An item leaves out a zero amount, and so a missing column too, whereas totais writes its
        // zeros.
        if (valor(i, coluna) != Dinheiro())
            x.campo(QLatin1String(tag), decimal2(valor(i, coluna)));
    }
    // 1 makes the item's vProd count in the invoice's product total.
    x.campo(QStringLiteral("indTot"), QStringLiteral("1"));
    x.fechar();
    x.abrir(QStringLiteral("imposto"));
    icms(x, d, i);
    x.fechar();
    x.opcional(QStringLiteral("infAdProd"), texto(i, "MINFO_ADICIONAIS"));
    x.fechar();
}

// The amounts come from the invoice's own columns, not from a sum over the items, so the stored
// totals have to agree with the stored items beforehand.
void totais(Escritor &x, const QVariantMap &n)
{
    // The sequence is that of ICMSTot in the layout, so a new total goes in its place and not at
    // the end. A null column marks a total with no source here, written as 0.00.
    const std::pair<const char *, const char *> campos[] = {
        {"vBC", "NBASE_CALCULO_ICMS"}, {"vICMS", "NVALOR_ICMS"},     {"vICMSDeson", nullptr},
        {"vFCP", nullptr},             {"vBCST", "NBASE_CALCULO_ST"}, {"vST", "NVALOR_ST"},
        {"vFCPST", nullptr},           {"vFCPSTRet", nullptr},        {"vProd", "NVALOR_TOTAL_PRODUTOS"},
        {"vFrete", "NVALOR_FRETE"},    {"vSeg", "NVALOR_SEGURO"},     {"vDesc", "NVALOR_DESCONTO"},
        {"vII", "NVALOR_II"},          {"vIPI", "NVALOR_IPI"},        {"vIPIDevol", nullptr},
        {"vPIS", "NVALOR_PIS"},        {"vCOFINS", "NVALOR_COFINS"},  {"vOutro", "NVALOR_OUTROS"},
        {"vNF", "NVALOR_TOTAL"},       {"vTotTrib", "NVALOR_TOTAL_TRIBUTOS"}};
    x.abrir(QStringLiteral("total"));
    x.abrir(QStringLiteral("ICMSTot"));
    for (const auto &[tag, coluna] : campos)
        x.campo(QLatin1String(tag), decimal2(coluna ? valor(n, coluna) : Dinheiro()));
    x.fechar();
    x.fechar();
}

// SHA-1 gives 20 bytes, which Base64 turns into 28 characters.
QString hashBase64(const QString &texto)
{
    return QString::fromLatin1(QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha1).toBase64());
}

} // namespace

// The refusal test, the access key and cUF all use this, so they follow the same choice between
// the invoice's state and the issuer's.
int codigoUF(const Documento &documento)
{
    return UFparaCodigo(uf(documento));
}

// The tests run in order and the first failure is returned, so an invoice with several problems
// reports one at a time.
std::optional<QString> recusa(const Documento &d)
{
    if (d.itens.isEmpty())
        return QStringLiteral("a nota fiscal não tem itens");
    const QString destinatario = SomenteNumeros(texto(d.nota, "TDEST_CPF_CNPJ"));
    if (destinatario.isEmpty())
        return QStringLiteral("o destinatário não tem CPF nem CNPJ");
    // A number of any length other than 11, say 10 digits, goes to the CNPJ test. The test runs on
    // the digits alone, while the message shows the document as stored, punctuation included.
    if (destinatario.size() == 11 ? !ValidarCPF(destinatario) : !ValidarCNPJ(destinatario))
        return QStringLiteral("o CPF/CNPJ do destinatário (%1) tem dígito verificador errado")
            .arg(texto(d.nota, "TDEST_CPF_CNPJ"));
    if (!ValidarCNPJ(SomenteNumeros(texto(d.nota, "TEMIT_CNPJ"))))
        return QStringLiteral("o CNPJ do emitente (%1) tem dígito verificador errado").arg(texto(d.nota, "TEMIT_CNPJ"));
    // The access key starts with this code, so an unknown state has to be refused before a key is
    // built.
    if (codigoUF(d) == 0)
        return QStringLiteral("a UF da nota fiscal (%1) não é uma unidade da federação").arg(uf(d));
    return std::nullopt;
}

QString chaveAcesso(const Documento &d, const QDateTime &emissao)
{
    QString chave;
    const int tipoEmissao = int(inteiro(d.nota, "NTIPO_EMISSAO"));
    // With -1 the numeric code is left to GerarChave. An emission type of 0, which a missing
    // column also gives, counts as 1, normal emission.
    GerarChave(chave, codigoUF(d), -1, int(inteiro(d.nota, "NMODELO")), int(inteiro(d.nota, "NSERIE")),
               int(inteiro(d.nota, "NNUMERO")), tipoEmissao == 0 ? 1 : tipoEmissao, emissao,
               texto(d.nota, "TEMIT_CNPJ"));
    // procNFe puts "NFe" in front of the key and cuts fields out of it by position, so it has to
    // be bare digits.
    return SomenteNumeros(chave);
}

// State 35, year 2024 and counter 42 give "1", "35", "24" and "0000000042", that is
// 135240000000042, fifteen digits. Uniqueness rests on the caller not repeating a counter within a
// state and year.
QString protocolo(int codigoUF, const QDate &data, qint64 sequencia)
{
    return QStringLiteral("1") + IntToStrZero(codigoUF, 2) + IntToStrZero(data.year() % 100, 2)
           + IntToStrZero(sequencia, 10);
}

QString dataHoraXml(const QDateTime &momento)
{
    // The pattern below writes only date and clock time, so the offset is worked out in minutes
    // and appended: -10800 seconds give -180, hence "-", "03" and "00". With the sign kept apart,
    // -30 minutes still gives "-00:30".
    const int deslocamento = momento.offsetFromUtc() / 60;
    const int absoluto = deslocamento < 0 ? -deslocamento : deslocamento;
    return momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(deslocamento < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                 .arg(absoluto / 60, 2, 10, QLatin1Char('0'))
                 .arg(absoluto % 60, 2, 10, QLatin1Char('0'));
}

// `emissao` has to be the moment the key was built with, because dhEmi is written from it and the
// key already holds its year and month.
QString procNFe(const Documento &d, const QString &chave, const QDateTime &emissao, const QString &protocoloAutorizacao,
                const QDateTime &recebimento)
{
    const QVariantMap &n = d.nota;
    Escritor x;
    x.abrir(QStringLiteral("nfeProc"));
    x.atributo(QStringLiteral("xmlns"), espacoNFe);
    x.atributo(QStringLiteral("versao"), QStringLiteral("4.00"));
    x.abrir(QStringLiteral("NFe"));
    // Repeated here so that NFe keeps its namespace when it is taken out of nfeProc.
    x.atributo(QStringLiteral("xmlns"), espacoNFe);
    x.abrir(QStringLiteral("infNFe"));
    x.atributo(QStringLiteral("Id"), QStringLiteral("NFe") + chave);
    x.atributo(QStringLiteral("versao"), QStringLiteral("4.00"));

    const QString ufEmitente = texto(n, "EMIT_UF");
    const QString ufDestinatario = texto(n, "DEST_UF");
    const QString destinatario = SomenteNumeros(texto(n, "TDEST_CPF_CNPJ"));
    // The invoice's own municipality wins; the issuer's stands in when it is empty.
    const QString municipio = texto(n, "TCODIGO_MUNICIPIO").isEmpty() ? texto(n, "EMIT_CODIGO_MUNICIPIO")
                                                                      : texto(n, "TCODIGO_MUNICIPIO");
    x.abrir(QStringLiteral("ide"));
    x.campo(QStringLiteral("cUF"), QString::number(codigoUF(d)));
    // cNF, tpEmis and cDV are cut from the key so that they agree with it. Counting from 0, the
    // first 34 digits are state (2), year and month (4), CNPJ (14), model (2), series (3) and
    // number (9); position 34 is the emission type, 35 to 42 the numeric code and 43 the check
    // digit.
    x.campo(QStringLiteral("cNF"), chave.mid(35, 8));
    x.campo(QStringLiteral("natOp"), texto(n, "TNATUREZA_OPERACAO"));
    x.campo(QStringLiteral("mod"), QString::number(inteiro(n, "NMODELO")));
    x.campo(QStringLiteral("serie"), QString::number(inteiro(n, "NSERIE")));
    x.campo(QStringLiteral("nNF"), QString::number(inteiro(n, "NNUMERO")));
    x.campo(QStringLiteral("dhEmi"), dataHoraXml(emissao));
    x.campo(QStringLiteral("tpNF"), QString::number(inteiro(n, "NTIPO_NOTA_FISCAL")));
    // 1 is an operation within the state and 2 one between states. A recipient without a state
    // counts as within it.
    x.campo(QStringLiteral("idDest"), ufDestinatario.isEmpty() || ufDestinatario == ufEmitente ? QStringLiteral("1")
                                                                                                : QStringLiteral("2"));
    x.campo(QStringLiteral("cMunFG"), SomenteNumeros(municipio));
    x.campo(QStringLiteral("tpImp"), QStringLiteral("1"));
    x.campo(QStringLiteral("tpEmis"), chave.mid(34, 1));
    x.campo(QStringLiteral("cDV"), chave.right(1));
    x.campo(QStringLiteral("tpAmb"), ambiente);
    // A missing or zero purpose becomes 1, a normal invoice.
    x.campo(QStringLiteral("finNFe"), QString::number(qMax<qint64>(1, inteiro(n, "NFINALIDADE"))));
    // A recipient with a CPF is taken as a final consumer, one with a CNPJ is not.
    x.campo(QStringLiteral("indFinal"), destinatario.size() == 11 ? QStringLiteral("1") : QStringLiteral("0"));
    x.campo(QStringLiteral("indPres"), QStringLiteral("1"));
    x.campo(QStringLiteral("procEmi"), QStringLiteral("0"));
    x.campo(QStringLiteral("verProc"), versaoAplicativo);
    if (const QString referenciada = SomenteNumeros(texto(n, "TNFE_REFERENCIADA")); !referenciada.isEmpty()) {
        x.abrir(QStringLiteral("NFref"));
        x.campo(QStringLiteral("refNFe"), referenciada);
        x.fechar();
    }
    x.fechar();

    x.abrir(QStringLiteral("emit"));
    x.campo(QStringLiteral("CNPJ"), SomenteNumeros(texto(n, "TEMIT_CNPJ")));
    x.campo(QStringLiteral("xNome"), texto(n, "TEMIT_NOME"));
    x.opcional(QStringLiteral("xFant"), texto(n, "TEMIT_FANTASIA"));
    endereco(x, QStringLiteral("enderEmit"), n, QStringLiteral("EMIT"));
    x.campo(QStringLiteral("IE"), SomenteNumeros(texto(n, "TEMIT_IE")));
    x.opcional(QStringLiteral("IM"), texto(n, "TEMIT_IM"));
    x.opcional(QStringLiteral("CNAE"), SomenteNumeros(texto(n, "TEMIT_CNAE")));
    x.campo(QStringLiteral("CRT"), QString::number(qMax<qint64>(1, inteiro(n, "NEMIT_REGIME"))));
    x.fechar();

    x.abrir(QStringLiteral("dest"));
    documentoPessoa(x, destinatario);
    x.campo(QStringLiteral("xNome"), texto(n, "TDEST_NOME"));
    endereco(x, QStringLiteral("enderDest"), n, QStringLiteral("DEST"));
    const QString ieDestinatario = SomenteNumeros(texto(n, "TDEST_IE"));
    // 9 marks a recipient that is not an ICMS taxpayer. A stored "ISENTO" has no digits, so it
    // ends as 9 with no IE element.
    x.campo(QStringLiteral("indIEDest"), ieDestinatario.isEmpty() ? QStringLiteral("9") : QStringLiteral("1"));
    x.opcional(QStringLiteral("IE"), ieDestinatario);
    x.opcional(QStringLiteral("ISUF"), texto(n, "TDEST_INSCRICAO_SUFRAMA"));
    x.opcional(QStringLiteral("email"), texto(n, "TDEST_EMAIL"));
    x.fechar();

    int numero = 0;
    for (const QVariantMap &i : d.itens) {
        ++numero;
        // The stored item number wins; without one the position is used. The count advances for
        // every item, so the third gets 3 even when the first two carry their own numbers.
        item(x, d, i, i.value(QStringLiteral("NITEM")).isNull() ? numero : int(inteiro(i, "NITEM")));
    }
    totais(x, n);
    x.abrir(QStringLiteral("transp"));
    x.campo(QStringLiteral("modFrete"), QStringLiteral("9"));
    x.fechar();
    x.abrir(QStringLiteral("pag"));
    x.abrir(QStringLiteral("detPag"));
    // Code 90 declares that there is no payment, which goes with an amount of 0.00.
    x.campo(QStringLiteral("tPag"), QStringLiteral("90"));
    x.campo(QStringLiteral("vPag"), decimal2(Dinheiro()));
    x.fechar();
    x.fechar();
    // Tested before opening so that infAdic does not appear as an empty element.
    if (!texto(n, "MINFO_ADICIONAIS_FISCO").isEmpty() || !texto(n, "MINFO_COMPLEMENTARES").isEmpty()) {
        x.abrir(QStringLiteral("infAdic"));
        x.opcional(QStringLiteral("infAdFisco"), texto(n, "MINFO_ADICIONAIS_FISCO"));
        x.opcional(QStringLiteral("infCpl"), texto(n, "MINFO_COMPLEMENTARES"));
        x.fechar();
    }
    // Closes infNFe and NFe, which makes protNFe a sibling of NFe inside nfeProc.
    x.fechar();
    x.fechar();

    x.abrir(QStringLiteral("protNFe"));
    x.atributo(QStringLiteral("versao"), QStringLiteral("4.00"));
    x.abrir(QStringLiteral("infProt"));
    x.campo(QStringLiteral("tpAmb"), ambiente);
    x.campo(QStringLiteral("verAplic"), versaoAplicativo);
    x.campo(QStringLiteral("chNFe"), chave);
    x.campo(QStringLiteral("dhRecbto"), dataHoraXml(recebimento));
    x.campo(QStringLiteral("nProt"), protocoloAutorizacao);
    // Derived from the key and the protocol, not from the XML, so it does not vary with the rest
    // of the invoice's content.
    x.campo(QStringLiteral("digVal"), hashBase64(chave + protocoloAutorizacao));
    x.campo(QStringLiteral("cStat"), QStringLiteral("100"));
    x.campo(QStringLiteral("xMotivo"), QStringLiteral("Autorizado o uso da NF-e"));
    x.fechar();
    x.fechar();
    x.fechar();
    return x.terminar();
}

// Puts the event and the authority's answer to it side by side in one document. Any type other
// than the correction letter is written as a cancellation, so a new Evento::Tipo needs its own
// branches here.
QString procEvento(const Evento &e)
{
    const bool carta = e.tipo == Evento::Tipo::CartaCorrecao;
    const QString tipo = carta ? QStringLiteral("110110") : QStringLiteral("110111");
    const QString orgao = QString::number(e.codigoUF);
    const QString momento = dataHoraXml(e.momento);
    Escritor x;
    x.abrir(QStringLiteral("procEventoNFe"));
    x.atributo(QStringLiteral("xmlns"), espacoNFe);
    x.atributo(QStringLiteral("versao"), QStringLiteral("1.00"));
    x.abrir(QStringLiteral("evento"));
    x.atributo(QStringLiteral("versao"), QStringLiteral("1.00"));
    x.abrir(QStringLiteral("infEvento"));
    // "ID", six digits of type, the 44 of the key and two of sequence make 54 characters. Sequence
    // 1 is "01" here but stays "1" in nSeqEvento.
    x.atributo(QStringLiteral("Id"), QStringLiteral("ID") + tipo + e.chave + IntToStrZero(e.sequencia, 2));
    x.campo(QStringLiteral("cOrgao"), orgao);
    x.campo(QStringLiteral("tpAmb"), ambiente);
    x.campo(QStringLiteral("CNPJ"), SomenteNumeros(e.cnpjEmitente));
    x.campo(QStringLiteral("chNFe"), e.chave);
    x.campo(QStringLiteral("dhEvento"), momento);
    x.campo(QStringLiteral("tpEvento"), tipo);
    x.campo(QStringLiteral("nSeqEvento"), QString::number(e.sequencia));
    x.campo(QStringLiteral("verEvento"), QStringLiteral("1.00"));
    x.abrir(QStringLiteral("detEvento"));
    x.atributo(QStringLiteral("versao"), QStringLiteral("1.00"));
    if (carta) {
        x.campo(QStringLiteral("descEvento"), QStringLiteral("Carta de Correcao"));
        x.campo(QStringLiteral("xCorrecao"), e.texto);
        x.campo(QStringLiteral("xCondUso"), condicaoUsoCCe);
    } else {
        x.campo(QStringLiteral("descEvento"), QStringLiteral("Cancelamento"));
        // The protocol of the invoice's authorisation, which the cancellation cites; e.protocolo,
        // used in the answer below, is the event's own.
        x.campo(QStringLiteral("nProt"), e.protocoloNFe);
        x.campo(QStringLiteral("xJust"), e.texto);
    }
    // Closes detEvento, infEvento and evento, so that retEvento stands next to evento and not
    // inside it.
    x.fechar();
    x.fechar();
    x.fechar();
    x.abrir(QStringLiteral("retEvento"));
    x.atributo(QStringLiteral("versao"), QStringLiteral("1.00"));
    x.abrir(QStringLiteral("infEvento"));
    x.atributo(QStringLiteral("Id"), QStringLiteral("ID") + e.protocolo);
    x.campo(QStringLiteral("tpAmb"), ambiente);
    x.campo(QStringLiteral("verAplic"), versaoAplicativo);
    x.campo(QStringLiteral("cOrgao"), orgao);
    x.campo(QStringLiteral("cStat"), QStringLiteral("135"));
    x.campo(QStringLiteral("xMotivo"), QStringLiteral("Evento registrado e vinculado a NF-e"));
    x.campo(QStringLiteral("chNFe"), e.chave);
    x.campo(QStringLiteral("tpEvento"), tipo);
    x.campo(QStringLiteral("xEvento"),
            carta ? QStringLiteral("Carta de Correção registrada") : QStringLiteral("Cancelamento registrado"));
    x.campo(QStringLiteral("nSeqEvento"), QString::number(e.sequencia));
    const QString destinatario = SomenteNumeros(e.documentoDestinatario);
    if (!destinatario.isEmpty())
        x.campo(destinatario.size() == 11 ? QStringLiteral("CPFDest") : QStringLiteral("CNPJDest"), destinatario);
    x.opcional(QStringLiteral("emailDest"), e.emailDestinatario);
    // The same instant as dhEvento: the event counts as registered the moment it happens.
    x.campo(QStringLiteral("dhRegEvento"), momento);
    x.campo(QStringLiteral("nProt"), e.protocolo);
    x.fechar();
    x.fechar();
    x.fechar();
    return x.terminar();
}

} // namespace AutoridadeFiscal
