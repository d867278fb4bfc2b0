/*
 * Builds NF-e and event XML from a handful of settings, with the access key computed from the same
 * values that are written into the document. A test fills a `Nota`, passes it to `xml` for the
 * invoice and to `chave` for the key it should find, and may pass that key on to `evento`. Nothing
 * is random or read from the clock, so equal settings give equal text. Several constants are
 * repeated between the functions and have to be changed together.
 */
#pragma once

// Fictitious invoices and events for the DANFE's tests and bench, written
// as the XML the stand-in serves: an issuer and a recipient with accented
// names, a number of items, installments and volumes, a protocol.

#include "chaveacesso.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace NotasTeste {

// The defaults describe an authorised invoice of three items and one volume, without installments
// or additional information; a test changes only what it is about.
struct Nota
{
    int nNF = 1234;
    int serie = 1;
    int itens = 3;
    // 0: no protocol (a plain document).
    int cStat = 100;
    QString xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    QString nProt = QStringLiteral("135180000001234");
    // Layout codes.
    int tpEmis = 1;
    int tpAmb = 1;
    int crt = 3;
    // The accents and the "&" are deliberate test material: the names pass through `escapar` on
    // their way into the XML and should come out of the reader unchanged.
    QString emitente = QStringLiteral("Comércio Fictício Açaí & Irmãos Ltda");
    QString destinatario = QStringLiteral("Padaria São João da Várzea Ltda");
    QString infCpl;
    int duplicatas = 0;
    int volumes = 1;
    // Extra groups inside every item's <prod> (a vehicle, a medicine...).
    QString grupoProduto;
    QString versao = QStringLiteral("4.00");
};

// The same instant as the dhEmi written in `xml`. The access key carries the year and month of
// issue, so moving one without the other would make key and document disagree.
inline QDateTime emissao()
{
    return QDateTime(QDate(2018, 6, 15), QTime(10, 0), QTimeZone(-3 * 3600));
}

// Used for both the key and the issuer's group; `evento` has the same number written out in its
// own text, to be changed along with this one.
inline const QString &cnpjEmitente()
{
    static const QString cnpj = QStringLiteral("11222333000181");
    return cnpj;
}

// The 44 digits.
inline QString chave(const Nota &n)
{
    // GerarChave fills `id` with a three-character prefix before the digits, which mid(3) cuts
    // off.
    QString id;
    // 35, 12345678 and 55 are the cUF, cNF and mod that `xml` writes. Series, number and tpEmis
    // come from the note, so changing any of them changes the key too.
    GerarChave(id, 35, 12345678, 55, n.serie, n.nNF, n.tpEmis, emissao(), cnpjEmitente());
    return id.mid(3);
}

// Needed for free text such as names and corrections: a bare "&" or "<" would make the XML
// malformed.
inline QString escapar(const QString &texto)
{
    return texto.toHtmlEscaped();
}

// The figures agree with one another: 2 units at 10.50 make 21.00, and 18% of that is 3.78. The
// additional product group goes in unescaped, since it is markup itself, and must therefore be
// well formed.
inline QString item(int n, const Nota &nota)
{
    // arg(n) fills all three places of %1 at once. The product group is substituted last, so a
    // percent sign inside it is not taken for a place marker.
    return QStringLiteral("<det nItem=\"%1\"><prod><cProd>P-%1</cProd><cEAN>SEM GTIN</cEAN>"
                          "<xProd>Produto fictício nº %1 – açúcar mascavo</xProd><NCM>17019900</NCM>"
                          "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>10.5000000000</vUnCom>"
                          "<vProd>21.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib>"
                          "<vUnTrib>10.5000000000</vUnTrib><indTot>1</indTot>%2</prod>"
                          "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>21.00</vBC>"
                          "<pICMS>18.00</pICMS><vICMS>3.78</vICMS></ICMS00></ICMS></imposto></det>")
        .arg(n)
        .arg(nota.grupoProduto);
}

inline QString xml(const Nota &n)
{
    const QString digitos = chave(n);
    QString itens;
    for (int i = 1; i <= n.itens; ++i)
        itens += item(i, n);
    // Follows the fixed 21.00 of an item: 3 items give "63.00". QString::number writes a decimal
    // point whatever the locale, as the XML requires.
    const QString total = QString::number(21.0 * n.itens, 'f', 2);
    QString volumes;
    // The volume number is also the whole part of the weights: volume 2 weighs 2.500 net and 2.750
    // gross.
    for (int v = 1; v <= n.volumes; ++v)
        volumes += QStringLiteral("<vol><qVol>%1</qVol><esp>CAIXA</esp><marca>Açaí</marca><nVol>V-%1</nVol>"
                                  "<pesoL>%1.500</pesoL><pesoB>%1.750</pesoB></vol>")
                       .arg(v);
    QString cobranca;
    // Numbers are padded to three digits: "001", "002" and so on.
    for (int d = 1; d <= n.duplicatas; ++d)
        cobranca += QStringLiteral("<dup><nDup>%1</nDup><dVenc>2018-07-15</dVenc><vDup>10.00</vDup></dup>")
                        .arg(d, 3, 10, QLatin1Char('0'));
    // Without installments the whole group is left out, rather than written empty.
    if (!cobranca.isEmpty())
        cobranca = QStringLiteral("<cobr>") + cobranca + QStringLiteral("</cobr>");
    const QString adicional =
        n.infCpl.isEmpty() ? QString() : QStringLiteral("<infAdic><infCpl>%1</infCpl></infAdic>").arg(escapar(n.infCpl));
    // Each arg() chain binds to the literal right before it, ahead of the "+", so the numbering
    // starts again at %1 in every piece. Items, volumes and installments are joined on by "+" and
    // are not searched for place markers. The check digit in cDV is the last digit of the key.
    const QString nfe =
        QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"%2\"><ide>"
                       "<cUF>35</cUF><cNF>12345678</cNF><natOp>Venda de mercadoria</natOp><mod>55</mod>"
                       "<serie>%3</serie><nNF>%4</nNF><dhEmi>2018-06-15T10:00:00-03:00</dhEmi>"
                       "<dhSaiEnt>2018-06-15T11:30:00-03:00</dhSaiEnt><tpNF>1</tpNF><idDest>1</idDest>"
                       "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>%5</tpEmis><cDV>%6</cDV><tpAmb>%7</tpAmb>"
                       "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
                       "<verProc>Orvik</verProc></ide>")
            .arg(digitos, n.versao)
            .arg(n.serie)
            .arg(n.nNF)
            .arg(n.tpEmis)
            .arg(digitos.right(1))
            .arg(n.tpAmb)
        + QStringLiteral("<emit><CNPJ>%1</CNPJ><xNome>%2</xNome><xFant>Açaí</xFant><enderEmit>"
                         "<xLgr>Rua das Palmeiras</xLgr><nro>120</nro><xBairro>Centro</xBairro><cMun>3550308</cMun>"
                         "<xMun>São Paulo</xMun><UF>SP</UF><CEP>1001000</CEP><fone>1130000000</fone></enderEmit>"
                         "<IE>111222333444</IE><CRT>%3</CRT></emit>")
              .arg(cnpjEmitente(), escapar(n.emitente))
              .arg(n.crt)
        + QStringLiteral("<dest><CNPJ>44555666000181</CNPJ><xNome>%1</xNome><enderDest><xLgr>Avenida Brasil</xLgr>"
                         "<nro>4500</nro><xBairro>Jardim América</xBairro><cMun>4106902</cMun><xMun>Curitiba</xMun>"
                         "<UF>PR</UF><CEP>80010000</CEP><fone>41988887777</fone></enderDest><indIEDest>1</indIEDest>"
                         "<IE>9012345678</IE></dest>")
              .arg(escapar(n.destinatario))
        + itens
        + QStringLiteral("<total><ICMSTot><vBC>%1</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
                         "<vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>"
                         "<vIPI>0.00</vIPI><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
                         "<vNF>%1</vNF></ICMSTot></total>")
              .arg(total)
        + QStringLiteral("<transp><modFrete>0</modFrete>") + volumes + QStringLiteral("</transp>") + cobranca
        + QStringLiteral("<pag><detPag><tPag>01</tPag><vPag>%1</vPag></detPag></pag>").arg(total) + adicional
        + QStringLiteral("</infNFe></NFe>");
    // No protocol means no nfeProc envelope either: the bare NFe element is the root.
    if (n.cStat == 0)
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + nfe;
    // The envelope and the protocol stay at version 4.00; `versao` reaches only infNFe.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                          "xmlns=\"http://www.portalfiscal.inf.br/nfe\">")
           + nfe
           + QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>%1</tpAmb><verAplic>SP_NFE</verAplic>"
                            "<chNFe>%2</chNFe><dhRecbto>2018-06-15T10:05:00-03:00</dhRecbto><nProt>%3</nProt>"
                            "<cStat>%4</cStat><xMotivo>%5</xMotivo></infProt></protNFe></nfeProc>")
                 .arg(n.tpAmb)
                 .arg(digitos, n.nProt)
                 .arg(n.cStat)
                 .arg(escapar(n.xMotivo));
}

// An event of the key: a correction letter ("110110") whose correction is
// `texto`, a cancellation ("110111") whose justification it is, or another
// type with the correction letter's detail.
inline QString evento(const QString &chaveNFe, const QString &texto, const QString &tipo = QStringLiteral("110110"))
{
    // Only "110111" selects the cancellation. The text is escaped in both branches, so a
    // correction may contain "&" or "<".
    const QString detalhe =
        tipo == u"110111"
            ? QStringLiteral("<descEvento>Cancelamento</descEvento><nProt>135180000001234</nProt><xJust>%1</xJust>")
                  .arg(escapar(texto))
            : QStringLiteral("<descEvento>Carta de Correcao</descEvento><xCorrecao>%1</xCorrecao>"
                             "<xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do "
                             "Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao de "
                             "erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja relacionado "
                             "com: I - as variaveis que determinam o valor do imposto; II - a correcao de dados "
                             "cadastrais que implique mudanca do remetente ou do destinatario; III - a data de "
                             "emissao ou de saida.</xCondUso>")
                  .arg(escapar(texto));
    // The Id is "ID", the type, the key and the sequence "01", which matches the nSeqEvento of 1
    // written further on. The detail is joined with "+" after the substitution, so a percent sign
    // in the correction stays as it is.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe "
                          "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
                          "<infEvento Id=\"ID%1%2\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>11222333000181</CNPJ>"
                          "<chNFe>%3</chNFe><dhEvento>2018-06-20T14:30:05-03:00</dhEvento><tpEvento>%1</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">")
               .arg(tipo, chaveNFe + QStringLiteral("01"), chaveNFe)
           + detalhe
           + QStringLiteral("</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
                            "<tpAmb>1</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
                            "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe>"
                            "<tpEvento>%2</tpEvento><nSeqEvento>1</nSeqEvento>"
                            "<dhRegEvento>2018-06-20T14:30:09-03:00</dhRegEvento><nProt>135180000009999</nProt>"
                            "</infEvento></retEvento></procEventoNFe>")
                 .arg(chaveNFe, tipo);
}

} // namespace NotasTeste
