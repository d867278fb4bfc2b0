/*
 * Reads whole invoices through TNFeR and compares the model it fills with literal values, field by
 * field. Long invoices come from fixture files and cover layouts 2.00, 3.10 and 4.00; short ones
 * are written inline to isolate one rule, such as item numbering, quotes or line breaks. The
 * helper ler runs a read that must succeed, and falhaDe turns a failing read into its message.
 * Reading does not empty the model first, so tests start from a new TNFe and read into a used one
 * only where that is the subject.
 */
#include "nfer.h"

#include "chaveacesso.h"
#include "codigos/dfconversao.h"
#include "codigos/dfconversaonfe.h"
#include "codigos/dfconversaotransporte.h"
#include "codigos/dfconversaotributos.h"
#include "nfe.h"
#include "orvikdfeexception.h"
#include "tdatetime.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// QCOMPARE finds this overload through argument-dependent lookup and uses it to print failed
// comparisons. It must therefore stay in Currency's own namespace, not in the unnamed one below.
// Qt Test frees the returned buffer.
char *toString(const Currency &valor)
{
    return QTest::toString(QString::number(valor.toDouble(), 'f', 4));
}

namespace {

QString lerFixture(const QString &nome)
{
    QFile arquivo(QFINDTESTDATA(u"fixtures/"_s + nome));
    // A missing fixture stops the whole run. Going on with an empty text would look like an
    // invoice without an Id, which is a failure that some tests expect.
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("fixture %s not found", qPrintable(nome));
    return QString::fromUtf8(arquivo.readAll());
}

// Reads `texto` into `nfe` through a reader, as the document collection does.
void ler(TNFe &nfe, const QString &texto)
{
    // The reader lives for this call only. What it read stays in the model, which belongs to the
    // test.
    TNFeR leitor(nfe);
    leitor.Leitor().SetArquivo(texto);
    // A failed QVERIFY leaves this helper and not the test that called it, so the test's
    // comparisons still run. Exceptions pass through to the caller.
    QVERIFY(leitor.LerXml());
}

// Compared as QDateTime, a failure prints a readable date instead of a count of days.
QDateTime dataHora(TDateTime valor)
{
    return DateTimeToQDateTime(valor);
}

// Without a time the result is midnight, which is how a date-only field reads.
QDateTime em(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo));
}

// The message of the read's failure; empty when it read.
QString falhaDe(const QString &texto)
{
    TNFe nfe;
    try {
        // Only the reader's own exception is turned into a message. Another type escapes and fails
        // the test, so it is not taken for the expected failure.
        ler(nfe, texto);
    } catch (const EOrvikDFeException &e) {
        return e.message();
    }
    return {};
}

// Answers what a conversion gives for a text, ignoring whether it was recognised. With an empty
// text it yields the value of an absent code, so the tests need not name that enumerator.
template <typename E>
E codigo(E (*conversao)(bool &, const QString &), const QString &texto)
{
    bool ok = false;
    return conversao(ok, texto);
}

} // namespace

// The processada400 tests read the same authorised invoice and split its checks by part of the
// layout, so the name of a failing test tells which part broke.
class NFeRTest final : public QObject
{
    Q_OBJECT

private slots:
    void processada400Cabecalho();
    void processada400Itens();
    void processada400Fechamento();
    void processada400ProtocoloEAssinatura();
    void mesmaNotaEscritaDeOutroModo_data();
    void mesmaNotaEscritaDeOutroModo();
    void versao310ReferenciasEPagamentos();
    void versao200();
    void itensEspeciais();
    void gruposEspeciaisDoFechamento();
    void textoEscapadoNaoViraMarcacao();
    void apostrofoESecoesCdata();
    void chaveMantidaComoLida();
    void versaoLida_data();
    void versaoLida();
    void falhas_data();
    void falhas();
    void numeracaoDosItens();
    void itemComQuebraDeLinhaNoTexto();
    void aspasDosAtributos();
    void semDestinatarioNemCodigoNumerico();
    void releituraLimpaColecoes();
};

void NFeRTest::processada400Cabecalho()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_proc.xml"_s));

    // The Id keeps its "NFe" letters before the 44 digits of the key.
    QCOMPARE(nfe.infNFe.ID, u"NFe35240311222333000181550010000010011123456780"_s);
    QCOMPARE(nfe.infNFe.Versao(), 4.0);

    const TIde &ide = nfe.Ide;
    // The fields below agree with the key: 35 state, 2403 year and month, 11222333000181 issuer,
    // 55 model, 001 series, 000001001 number, 1 emission type, 12345678 numeric code and 0 check
    // digit.
    QCOMPARE(ide.cUF, 35);
    QCOMPARE(ide.cNF, 12345678);
    QCOMPARE(ide.natOp, u"Venda de mercadoria adquirida de terceiros"_s);
    QCOMPARE(ide.modelo, 55);
    QCOMPARE(ide.serie, 1);
    QCOMPARE(ide.nNF, 1001);
    QCOMPARE(dataHora(ide.dEmi), em(2024, 3, 15, 10, 20, 30));
    QCOMPARE(dataHora(ide.dSaiEnt), em(2024, 3, 15, 11));
    // In this layout the hour comes inside dSaiEnt, 11:00 above, so the separate hour stays zero.
    // The test of layout 2.00 shows it filled.
    QCOMPARE(ide.hSaiEnt, 0.0);
    QCOMPARE(ide.tpNF, tnSaida);
    QCOMPARE(ide.idDest, doInterestadual);
    QCOMPARE(ide.cMunFG, 3550308);
    QCOMPARE(ide.tpImp, tiRetrato);
    QCOMPARE(ide.tpEmis, teNormal);
    QCOMPARE(ide.tpAmb, taHomologacao);
    QCOMPARE(ide.finNFe, fnNormal);
    QCOMPARE(ide.indFinal, cfConsumidorFinal);
    QCOMPARE(ide.indPres, pcPresencial);
    QCOMPARE(ide.procEmi, peAplicativoContribuinte);
    QCOMPARE(ide.verProc, u"Orvik 3424"_s);
    QCOMPARE(ide.NFref.Count(), 0);

    const TEmit &emitente = nfe.Emit;
    QCOMPARE(emitente.CNPJCPF, u"11222333000181"_s);
    QCOMPARE(emitente.xNome, u"Comércio Fictício Andorinha Ltda"_s);
    QCOMPARE(emitente.xFant, u"Andorinha"_s);
    QCOMPARE(emitente.IEST, u"222333444555"_s);
    QCOMPARE(emitente.CNAE, u"4751201"_s);
    QCOMPARE(emitente.CRT, crtRegimeNormal);
    QCOMPARE(emitente.EnderEmit.xMun, u"São Paulo"_s);
    // CEP is held as a number, so the leading zero of an eight-digit code is not kept: 01001000 is
    // 1001000.
    QCOMPARE(emitente.EnderEmit.CEP, 1001000);
    QCOMPARE(emitente.EnderEmit.xPais, u"Brasil"_s);
    QCOMPARE(emitente.EnderEmit.fone, u"1130000000"_s);

    const TDest &dest = nfe.Dest;
    QCOMPARE(dest.CNPJCPF, u"44555666000181"_s);
    // XML does not allow a bare ampersand in text, so this name also shows that the entity was
    // decoded.
    QCOMPARE(dest.xNome, u"Padaria Pão & Mel Ltda"_s);
    QCOMPARE(dest.indIEDest, inContribuinte);
    QCOMPARE(dest.IE, u"9012345678"_s);
    QCOMPARE(dest.Email, u"compras@paoemel.example"_s);
    QCOMPARE(dest.EnderDest.xBairro, u"Jardim América"_s);
    QCOMPARE(dest.EnderDest.cPais, 1058);
    QCOMPARE(dest.EnderDest.xPais, u"BRASIL"_s);

    QCOMPARE(nfe.Retirada.CNPJCPF, u"11222333000181"_s);
    QCOMPARE(nfe.Retirada.xLgr, u"Rua do Depósito"_s);
    // CNPJCPF takes either kind of document: 14 digits in Retirada, 11 here.
    QCOMPARE(nfe.Entrega.CNPJCPF, u"12345678909"_s);
    QCOMPARE(nfe.Entrega.xCpl, u"Fundos"_s);
    QCOMPARE(nfe.Entrega.cMun, 4106902);

    // Repeated groups must come out complete and in the order of the text.
    QCOMPARE(nfe.autXML.Count(), 2);
    QCOMPARE(nfe.autXML.Items(0).CNPJCPF, u"77888999000181"_s);
    QCOMPARE(nfe.autXML.Items(1).CNPJCPF, u"12345678909"_s);
}

void NFeRTest::processada400Itens()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_proc.xml"_s));
    QCOMPARE(nfe.Det.Count(), 4);

    const TDetCollectionItem &normal = nfe.Det.Items(0);
    // The item's own number starts at 1, while Items() counts from 0.
    QCOMPARE(normal.Prod.nItem, 1);
    QCOMPARE(normal.Prod.cProd, u"A-100"_s);
    QCOMPARE(normal.Prod.xProd, u"Farinha de trigo tipo 1 & fermento"_s);
    QCOMPARE(normal.Prod.CEST, u"1700100"_s);
    QCOMPARE(normal.Prod.indEscala, ieRelevante);
    QCOMPARE(normal.Prod.cBenef, u"SP000001"_s);
    QCOMPARE(normal.Prod.CFOP, u"6102"_s);
    QCOMPARE(normal.Prod.qCom, Currency(25));
    // The unit price has nine decimal places. It is compared as a double because Currency holds
    // only four.
    QCOMPARE(normal.Prod.vUnCom, 4.123456789);
    QCOMPARE(normal.Prod.vProd, Currency(103.09));
    QCOMPARE(normal.Prod.vFrete, Currency(5));
    QCOMPARE(normal.Prod.vDesc, Currency(3.09));
    QCOMPARE(normal.Prod.IndTot, itSomaTotalNFe);
    QCOMPARE(normal.Prod.xPed, u"PED-77"_s);
    QCOMPARE(normal.infAdProd, u"Lote 12 – validade 90 dias"_s);
    QCOMPARE(normal.Imposto.vTotTrib, Currency(12.34));
    QCOMPARE(normal.Imposto.ICMS.CST, cst00);
    QCOMPARE(normal.Imposto.ICMS.modBC, dbiValorOperacao);
    // The fixture's numbers agree with each other: 103.09 of goods plus 5.00 of freight less 3.09
    // of discount is 105, and 12% of that is the 12.6 of tax below. Change them together.
    QCOMPARE(normal.Imposto.ICMS.vBC, Currency(105));
    QCOMPARE(normal.Imposto.ICMS.vICMS, Currency(12.6));
    QCOMPARE(normal.Imposto.IPI.cEnq, u"999"_s);
    QCOMPARE(normal.Imposto.IPI.CST, ipi50);
    QCOMPARE(normal.Imposto.IPI.vIPI, Currency(5));
    QCOMPARE(normal.Imposto.PIS.CST, pis01);
    QCOMPARE(normal.Imposto.PIS.vPIS, Currency(1.65));
    QCOMPARE(normal.Imposto.COFINS.CST, cof01);
    QCOMPARE(normal.Imposto.COFINS.pCOFINS, Currency(7.6));

    // The sharing group carries situation 10 with the state owed the tax.
    const TDetCollectionItem &partilha = nfe.Det.Items(1);
    QCOMPARE(partilha.Prod.vUnCom, 20.5);
    QCOMPARE(partilha.Imposto.ICMS.orig, oeEstrangeiraImportacaoDireta);
    // The text holds the plain code 10. The separate value records which group it came from, which
    // the code alone would lose.
    QCOMPARE(partilha.Imposto.ICMS.CST, cstPart10);
    QCOMPARE(partilha.Imposto.ICMS.UFST, u"PR"_s);
    QCOMPARE(partilha.Imposto.ICMS.modBCST, dbisMargemValorAgregado);
    QCOMPARE(partilha.Imposto.ICMS.vICMSST, Currency(27.06));
    QCOMPARE(partilha.Imposto.ICMS.pBCOp, Currency(100));
    QCOMPARE(partilha.Imposto.IPI.CST, ipi52);
    QCOMPARE(partilha.Imposto.PIS.CST, pis07);
    QCOMPARE(partilha.Imposto.COFINS.CST, cof07);
    // An item without additional text reads as empty, with nothing carried over from the item
    // before it.
    QCOMPARE(partilha.infAdProd, QString());

    // Simplified regime: the situation code is absent, the CSOSN tells it.
    const TDetCollectionItem &simples = nfe.Det.Items(2);
    QCOMPARE(simples.Prod.qCom, Currency(2.5));
    QCOMPARE(simples.Prod.vOutro, Currency(1.25));
    QCOMPARE(simples.Prod.IndTot, itNaoSomaTotalNFe);
    // The test states only that the value equals that of an empty code, so it holds whichever
    // enumerator the conversion picks.
    QCOMPARE(simples.Imposto.ICMS.CST, codigo(StrToCSTICMS, {}));
    QCOMPARE(simples.Imposto.ICMS.CSOSN, csosn102);
    // An exit invoice's IPI without IPITrib or IPINT keeps the preset code.
    QCOMPARE(simples.Imposto.IPI.CST, ipi03);
    QCOMPARE(simples.Imposto.PIS.CST, pis99);
    // This PIS is charged by quantity, so a quantity and a price per unit are read in place of a
    // base and a percentage: 2.5 units at 0.1 each.
    QCOMPARE(simples.Imposto.PIS.qBCProd, Currency(2.5));
    QCOMPARE(simples.Imposto.PIS.vAliqProd, Currency(0.1));
    QCOMPARE(simples.Imposto.COFINS.vCOFINS, Currency(0.6));

    // Situation 41 with tax retained before is the replacement group.
    const TDetCollectionItem &servico = nfe.Det.Items(3);
    QCOMPARE(servico.Prod.nItem, 4);
    QCOMPARE(servico.Imposto.ICMS.CST, cstRep41);
    QCOMPARE(servico.Imposto.ICMS.vBCSTRet, Currency(10));
    QCOMPARE(servico.Imposto.ICMSUFDest.pICMSInterPart, Currency(100));
    QCOMPARE(servico.Imposto.ICMSUFDest.vICMSUFDest, Currency(9));
    QCOMPARE(servico.Imposto.ISSQN.vAliq, Currency(5));
    QCOMPARE(servico.Imposto.ISSQN.cMunFG, 4106902);
    QCOMPARE(servico.Imposto.ISSQN.cListServ, u"14.06"_s);
    // The 7.5 is the 5% rate above applied to the 150 of services found in the totals.
    QCOMPARE(servico.Imposto.ISSQN.vISSRet, Currency(7.5));
    QCOMPARE(servico.Imposto.ISSQN.indISS, iiExigivel);
    QCOMPARE(servico.Imposto.ISSQN.cPais, 1058);
    QCOMPARE(servico.Imposto.ISSQN.indIncentivo, iiNao);
}

void NFeRTest::processada400Fechamento()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_proc.xml"_s));

    const TICMSTot &tot = nfe.Total.ICMSTot;
    QCOMPARE(tot.vBC, Currency(310));
    QCOMPARE(tot.vFCPUFDest, Currency(3));
    QCOMPARE(tot.vST, Currency(27.06));
    QCOMPARE(tot.vProd, Currency(328.09));
    QCOMPARE(tot.vOutro, Currency(1.25));
    // The total can be rebuilt from the fixture: 328.09 of goods, 27.06 of ST, 5.00 of freight,
    // 1.25 of other costs and 5.00 of IPI, less 3.09 of discount, make 363.31.
    QCOMPARE(tot.vNF, Currency(363.31));
    QCOMPARE(tot.vTotTrib, Currency(12.34));
    QCOMPARE(nfe.Total.ISSQNtot.vServ, Currency(150));
    // The field holds a date only, so the time is midnight.
    QCOMPARE(dataHora(nfe.Total.ISSQNtot.dCompet), em(2024, 3, 15));
    QCOMPARE(nfe.Total.ISSQNtot.cRegTrib, RTISSMEEPP);
    QCOMPARE(nfe.Total.retTrib.vIRRF, Currency(2.25));

    const TTransp &transp = nfe.Transp;
    QCOMPARE(transp.modFrete, mfContaEmitente);
    QCOMPARE(transp.Transporta.CNPJCPF, u"77888999000181"_s);
    QCOMPARE(transp.Transporta.xEnder, u"Rodovia BR-116, km 10"_s);
    QCOMPARE(transp.veicTransp.placa, u"ABC1D23"_s);
    // A single trailer still goes into a collection, as the layout lets it repeat.
    QCOMPARE(transp.Reboque.Count(), 1);
    QCOMPARE(transp.Reboque.Items(0).placa, u"XYZ9K87"_s);
    QCOMPARE(transp.Vol.Count(), 2);
    QCOMPARE(transp.Vol.Items(0).qVol, 3);
    // Three decimal places fit in Currency without rounding.
    QCOMPARE(transp.Vol.Items(0).pesoB, Currency(78.125));
    QCOMPARE(transp.Vol.Items(0).Lacres.Count(), 2);
    QCOMPARE(transp.Vol.Items(0).Lacres.Items(1).nLacre, u"L-002"_s);
    QCOMPARE(transp.Vol.Items(1).esp, u"FARDO"_s);
    // Seals are nested in their volume. The second volume must not show the two seals of the
    // first.
    QCOMPARE(transp.Vol.Items(1).Lacres.Count(), 0);

    QCOMPARE(nfe.Cobr.Fat.nFat, u"1001"_s);
    QCOMPARE(nfe.Cobr.Fat.vLiq, Currency(363.31));
    QCOMPARE(nfe.Cobr.Dup.Count(), 2);
    // Instalment numbers are text, so their leading zeros survive.
    QCOMPARE(nfe.Cobr.Dup.Items(1).nDup, u"002"_s);
    QCOMPARE(dataHora(nfe.Cobr.Dup.Items(1).dVenc), em(2024, 5, 15));
    // Splitting 363.31 in two leaves an odd cent, and the second instalment carries it.
    QCOMPARE(nfe.Cobr.Dup.Items(1).vDup, Currency(181.66));

    QCOMPARE(nfe.pag.Count(), 2);
    // The change belongs to the payment group as a whole, so it sits on the collection and not on
    // one payment.
    QCOMPARE(nfe.pag.vTroco, Currency(50));
    QCOMPARE(nfe.pag.Items(0).tPag, fpBoletoBancario);
    QCOMPARE(nfe.pag.Items(0).vPag, Currency(363.31));
    QCOMPARE(nfe.pag.Items(1).tPag, fpCartaoCredito);
    QCOMPARE(nfe.pag.Items(1).tpIntegra, tiPagNaoIntegrado);
    QCOMPARE(nfe.pag.Items(1).tBand, bcMasterCard);
    QCOMPARE(nfe.pag.Items(1).cAut, u"AUT123"_s);

    const TInfAdic &info = nfe.InfAdic;
    QCOMPARE(info.infAdFisco, u"Tributação conforme regime normal"_s);
    QCOMPARE(info.infCpl, u"Pedido PED-77; entregar após as 8h"_s);
    QCOMPARE(info.obsCont.Count(), 2);
    // The field's name is an attribute and its text an element, so an entry needs both of the
    // reader's lookups to be complete.
    QCOMPARE(info.obsCont.Items(0).xCampo, u"Vendedor"_s);
    QCOMPARE(info.obsCont.Items(0).xTexto, u"Maria José"_s);
    QCOMPARE(info.obsCont.Items(1).xCampo, u"Rota"_s);
    QCOMPARE(info.obsFisco.Count(), 1);
    QCOMPARE(info.obsFisco.Items(0).xTexto, u"Normal"_s);
    QCOMPARE(info.procRef.Count(), 1);
    QCOMPARE(info.procRef.Items(0).indProc, ipSEFAZ);
    QCOMPARE(nfe.compra.xCont, u"CT-2024"_s);
}

void NFeRTest::processada400ProtocoloEAssinatura()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_proc.xml"_s));

    // The signature refers to the signed group by its Id, so the URI is "#" followed by the value
    // of infNFe.ID.
    QCOMPARE(nfe.signature.URI, u"#NFe35240311222333000181550010000010011123456780"_s);
    QCOMPARE(nfe.signature.DigestValue, u"ZmljdGljaW9kaWdlc3Q="_s);
    QCOMPARE(nfe.signature.SignatureValue, u"ZmljdGljaWFhc3NpbmF0dXJh"_s);
    QCOMPARE(nfe.signature.X509Certificate, u"TUlJQ2ZpY3RpY2lv"_s);
    QCOMPARE(nfe.infNFeSupl.qrCode,
             u"https://nfce.example/qrcode?p=35240311222333000181550010000010011123456780|2|2|1|ABCDEF"_s);
    QCOMPARE(nfe.infNFeSupl.urlChave, u"https://nfce.example/consulta"_s);

    const TProcNFe &proc = nfe.procNFe;
    QCOMPARE(proc.tpAmb, taHomologacao);
    QCOMPARE(proc.verAplic, u"SP_NFE_PL009_V4"_s);
    // The protocol gives the bare 44 digits, without the "NFe" letters of the Id.
    QCOMPARE(proc.chNFe, u"35240311222333000181550010000010011123456780"_s);
    QCOMPARE(dataHora(proc.dhRecbto), em(2024, 3, 15, 10, 21, 5));
    QCOMPARE(proc.nProt, u"135240000000001"_s);
    QCOMPARE(proc.cStat, 100);
    QCOMPARE(proc.xMotivo, u"Autorizado o uso da NF-e"_s);
    // Reading fills the protocol's fields but leaves no XML text of the invoice here.
    QVERIFY(proc.XML_NFe.isEmpty());

    // The same invoice without its protocol leaves the protocol empty.
    const QString processada = lerFixture(u"nfe400_proc.xml"_s);
    // The blank after the name belongs to the search text: the start tag is followed by an
    // attribute. The wrapper's tag, spelled in lower case, does not match.
    const qsizetype inicio = processada.indexOf(u"<NFe "_s);
    // Six is the length of the closing tag, which must be part of the cut.
    const qsizetype fim = processada.indexOf(u"</NFe>"_s) + 6;
    TNFe semProtocolo;
    ler(semProtocolo, processada.mid(inicio, fim - inicio));
    QCOMPARE(semProtocolo.Det.Count(), 4);
    QCOMPARE(semProtocolo.Total.ICMSTot.vNF, Currency(363.31));
    // The model is new, so empty means never filled. In a used model the earlier protocol would
    // still be there.
    QVERIFY(semProtocolo.procNFe.nProt.isEmpty());
    QCOMPARE(semProtocolo.procNFe.cStat, 0);
}

void NFeRTest::mesmaNotaEscritaDeOutroModo_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("pretty-printed with CRLF") << u"nfe400_proc_crlf.xml"_s;
    // Every element written "nfe:…", the signature's "ds:…": never read as
    // an empty invoice.
    QTest::newRow("prefixed element names") << u"nfe400_proc_prefixado.xml"_s;
}

// Reads the invoice in its usual form and in another one and expects the same model from both, so
// a difference in writing must not change a value.
void NFeRTest::mesmaNotaEscritaDeOutroModo()
{
    QFETCH(QString, arquivo);
    TNFe linha;
    ler(linha, lerFixture(u"nfe400_proc.xml"_s));
    TNFe outra;
    ler(outra, lerFixture(arquivo));

    QCOMPARE(outra.infNFe.ID, linha.infNFe.ID);
    QCOMPARE(outra.Ide.dEmi, linha.Ide.dEmi);
    // Literals are mixed in on purpose: comparing the two models alone would also pass if both had
    // been read as empty.
    QCOMPARE(outra.Ide.nNF, 1001);
    QCOMPARE(outra.Emit.xNome, linha.Emit.xNome);
    QCOMPARE(outra.Emit.EnderEmit.xLgr, linha.Emit.EnderEmit.xLgr);
    QCOMPARE(outra.Dest.EnderDest.xMun, u"Curitiba"_s);
    // A failed comparison leaves the test, so the loop below can use one count for both
    // collections.
    QCOMPARE(outra.Det.Count(), linha.Det.Count());
    for (int i = 0; i < linha.Det.Count(); ++i) {
        const TDetCollectionItem &a = outra.Det.Items(i);
        const TDetCollectionItem &b = linha.Det.Items(i);
        QCOMPARE(a.Prod.nItem, b.Prod.nItem);
        QCOMPARE(a.Prod.xProd, b.Prod.xProd);
        QCOMPARE(a.Prod.vProd, b.Prod.vProd);
        QCOMPARE(a.infAdProd, b.infAdProd);
        QCOMPARE(a.Imposto.ICMS.CST, b.Imposto.ICMS.CST);
        QCOMPARE(a.Imposto.ICMS.CSOSN, b.Imposto.ICMS.CSOSN);
        QCOMPARE(a.Imposto.IPI.CST, b.Imposto.IPI.CST);
        QCOMPARE(a.Imposto.PIS.vPIS, b.Imposto.PIS.vPIS);
        QCOMPARE(a.Imposto.ISSQN.vISSQN, b.Imposto.ISSQN.vISSQN);
    }
    QCOMPARE(outra.Total.ICMSTot.vNF, linha.Total.ICMSTot.vNF);
    // Line breaks and prefixes must neither hide a repeated group nor add one, even when it is
    // nested in another.
    QCOMPARE(outra.Transp.Vol.Count(), 2);
    QCOMPARE(outra.Transp.Vol.Items(0).Lacres.Count(), 2);
    QCOMPARE(outra.Cobr.Dup.Count(), 2);
    QCOMPARE(outra.pag.Count(), 2);
    QCOMPARE(outra.pag.vTroco, linha.pag.vTroco);
    QCOMPARE(outra.InfAdic.obsCont.Items(1).xTexto, linha.InfAdic.obsCont.Items(1).xTexto);
    QCOMPARE(outra.infNFeSupl.qrCode, linha.infNFeSupl.qrCode);
    QCOMPARE(outra.signature.URI, linha.signature.URI);
    // The signature uses a prefix different from the rest of the invoice, so this literal shows
    // that both were dropped.
    QCOMPARE(outra.signature.DigestValue, u"ZmljdGljaW9kaWdlc3Q="_s);
    QCOMPARE(outra.signature.X509Certificate, linha.signature.X509Certificate);
    QCOMPARE(outra.procNFe.nProt, linha.procNFe.nProt);
}

void NFeRTest::versao310ReferenciasEPagamentos()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe310.xml"_s));

    QCOMPARE(nfe.infNFe.Versao(), 3.1);
    QCOMPARE(nfe.Ide.indPag, ipPrazo);
    QCOMPARE(nfe.Ide.tpNF, tnEntrada);
    QCOMPARE(nfe.Ide.finNFe, fnDevolucao);
    QCOMPARE(nfe.Ide.indPres, pcOutros);
    // The hour is the one written in the text, with no conversion by its offset.
    QCOMPARE(dataHora(nfe.Ide.dEmi), em(2016, 6, 1, 8));
    QCOMPARE(nfe.Emit.CRT, crtSimplesNacional);
    QCOMPARE(nfe.Emit.EnderEmit.nro, u"S/N"_s);
    QCOMPARE(nfe.Emit.EnderEmit.cPais, 1058);
    QCOMPARE(nfe.Emit.EnderEmit.xPais, u"BRASIL"_s);
    // A foreign buyer has neither CNPJ nor CPF; idEstrangeiro identifies it instead.
    QCOMPARE(nfe.Dest.CNPJCPF, QString());
    QCOMPARE(nfe.Dest.idEstrangeiro, u"X12345"_s);
    QCOMPARE(nfe.Dest.indIEDest, inNaoContribuinte);

    // The references are of five kinds, and an entry fills only the member of its own kind. The
    // others must keep the values of a new entry.
    const TNFrefCollection &refs = nfe.Ide.NFref;
    QCOMPARE(refs.Count(), 5);
    QCOMPARE(refs.Items(0).refNFe, u"35240311222333000181550010000010011123456780"_s);
    // The check digit of the referenced key is right, so the fixture can also serve code that
    // validates it.
    QVERIFY(ValidarChave(refs.Items(0).refNFe));
    // This entry holds only a key, so its ECF model must equal the conversion of an empty code.
    QCOMPARE(refs.Items(0).RefECF.modelo, codigo(StrToECFModRef, {}));
    QCOMPARE(refs.Items(1).RefNF.cUF, 35);
    QCOMPARE(refs.Items(1).RefNF.AAMM, u"1605"_s);
    QCOMPARE(refs.Items(1).RefNF.CNPJ, u"44555666000181"_s);
    QCOMPARE(refs.Items(1).RefNF.modelo, 1);
    QCOMPARE(refs.Items(1).RefNF.nNF, 4455);
    QCOMPARE(refs.Items(2).RefNFP.CNPJCPF, u"12345678909"_s);
    QCOMPARE(refs.Items(2).RefNFP.IE, u"ISENTO"_s);
    // The model is text in RefNFP but a number in RefNF, so the two need different field types.
    QCOMPARE(refs.Items(2).RefNFP.modelo, u"4"_s);
    QCOMPARE(refs.Items(2).RefNFP.nNF, 88);
    // The state 35 of the entry before must not leak into this one.
    QCOMPARE(refs.Items(2).RefNF.cUF, 0);
    QCOMPARE(refs.Items(3).RefECF.modelo, ECFModRef2D);
    QCOMPARE(refs.Items(3).RefECF.nECF, u"12"_s);
    QCOMPARE(refs.Items(3).RefECF.nCOO, u"345678"_s);
    QCOMPARE(refs.Items(4).refCTe, u"41160677888999000181570010000000011100000018"_s);

    // Layout 3.10 has no scale, manufacturer or benefit fields to read.
    const TProd &prod = nfe.Det.Items(0).Prod;
    QCOMPARE(prod.indEscala, ieRelevante);
    QCOMPARE(prod.CNPJFab, QString());
    QCOMPARE(prod.cBenef, QString());
    QCOMPARE(prod.vUnCom, 500.0);
    QCOMPARE(nfe.Det.Items(0).Imposto.ICMS.CST, cst90);
    // An entry invoice's IPI without IPITrib or IPINT keeps the preset code.
    QCOMPARE(nfe.Det.Items(0).Imposto.IPI.CST, ipi53);

    QCOMPARE(nfe.Transp.modFrete, mfSemFrete);
    QCOMPARE(nfe.pag.Count(), 2);
    QCOMPARE(nfe.pag.vTroco, Currency());
    QCOMPARE(nfe.pag.Items(0).tPag, fpDinheiro);
    QCOMPARE(nfe.pag.Items(0).vPag, Currency(300));
    QCOMPARE(nfe.pag.Items(1).tPag, fpCartaoDebito);
    QCOMPARE(nfe.pag.Items(1).tBand, bcVisa);
    QCOMPARE(nfe.pag.Items(1).CNPJ, u"77888999000181"_s);
    // This invoice comes without a protocol, and a new model therefore has no key there.
    QVERIFY(nfe.procNFe.chNFe.isEmpty());
}

void NFeRTest::versao200()
{
    TNFe nfe;
    // Payments are not part of layout 2.00: what the document held stays.
    nfe.pag.Add().vPag = 1;
    ler(nfe, lerFixture(u"nfe200.xml"_s));

    QCOMPARE(nfe.infNFe.Versao(), 2.0);
    // The version is written back with two decimals and a point: 2.0 gives "2.00".
    QCOMPARE(nfe.infNFe.VersaoStr(), u"versao=\"2.00\""_s);
    // Layout 2.00 writes dates without a time, so both read as midnight.
    QCOMPARE(dataHora(nfe.Ide.dEmi), em(2011, 9, 20));
    QCOMPARE(dataHora(nfe.Ide.dSaiEnt), em(2011, 9, 21));
    // The exit hour is a field of its own here. Being a time without a date, it falls on 30
    // December 1899, day zero of TDateTime.
    QCOMPARE(dataHora(nfe.Ide.hSaiEnt), em(1899, 12, 30, 14, 30));
    QCOMPARE(nfe.Ide.indPag, ipVista);
    QCOMPARE(nfe.Dest.CNPJCPF, u"12345678909"_s);
    QCOMPARE(nfe.Dest.xNome, u"João da Silva"_s);
    // Layout 2.00 has no such field, so the enumeration keeps its zero value. The preset for later
    // layouts is not applied.
    QCOMPARE(nfe.Dest.indIEDest, TdfindIEDest {});
    QCOMPARE(nfe.Det.Count(), 1);
    QCOMPARE(nfe.Det.Items(0).Prod.qCom, Currency(4));
    QCOMPARE(nfe.Det.Items(0).Prod.vUnCom, 80.0);
    QCOMPARE(nfe.Det.Items(0).Imposto.ICMS.pICMS, Currency(17));
    QCOMPARE(nfe.Total.ICMSTot.vICMS, Currency(54.4));
    QCOMPARE(nfe.Total.ISSQNtot.dCompet, 0.0);
    QCOMPARE(nfe.Transp.modFrete, mfContaDestinatario);
    // The one payment is the one added before the read: the collection was neither cleared nor
    // added to.
    QCOMPARE(nfe.pag.Count(), 1);
    QCOMPARE(nfe.procNFe.chNFe, u"43110911222333000181550030000003031112233449"_s);
    QCOMPARE(dataHora(nfe.procNFe.dhRecbto), em(2011, 9, 20, 15, 1, 2));
}

// Each item of this fixture brings a different product group: vehicle, medicine, weapons, fuel,
// import and export. A group read for the wrong item would show in the counts and values below.
void NFeRTest::itensEspeciais()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_especiais.xml"_s));
    QCOMPARE(nfe.Det.Count(), 6);

    const TveicProd &veiculo = nfe.Det.Items(0).Prod.veicProd;
    QCOMPARE(veiculo.tpOP, toVendaConcessionaria);
    QCOMPARE(veiculo.chassi, u"9BWZZZ377VT004251"_s);
    QCOMPARE(veiculo.Cilin, u"1600"_s);
    // The value is text and keeps its trailing zeros, which a number would lose.
    QCOMPARE(veiculo.CMT, u"1.7000"_s);
    // The description is built from the fuel code that was read and puts that code before the
    // name.
    QCOMPARE(veiculo.CombDescricao(), u"16 - ALCOOL/GASOLINA"_s);
    QCOMPARE(veiculo.anoMod, 2024);
    QCOMPARE(veiculo.anoFab, 2023);
    QCOMPARE(veiculo.tpVeic, 6);
    QCOMPARE(veiculo.condVeic, cvAcabado);
    QCOMPARE(veiculo.cCorDENATRAN, u"10"_s);
    QCOMPARE(veiculo.lota, 5);

    const TDetCollectionItem &medicamento = nfe.Det.Items(1);
    QCOMPARE(medicamento.Prod.rastro.Count(), 2);
    QCOMPARE(medicamento.Prod.rastro.Items(0).cAgreg, u"AG1"_s);
    // Two batches are read, and checking the second shows that its dates are not those of the
    // first.
    QCOMPARE(dataHora(medicamento.Prod.rastro.Items(1).dVal), em(2026, 2, 10));
    QCOMPARE(medicamento.Prod.rastro.Items(1).qLote, Currency(4));
    QCOMPARE(medicamento.Prod.med.Count(), 1);
    QCOMPARE(medicamento.Prod.med.Items(0).cProdANVISA, u"1234567890123"_s);
    QCOMPARE(medicamento.Prod.med.Items(0).vPMC, Currency(15.9));
    QCOMPARE(dataHora(medicamento.Prod.med.Items(0).dFab), em(2024, 1, 10));
    QCOMPARE(medicamento.Imposto.ICMS.CST, cst40);
    QCOMPARE(medicamento.Imposto.ICMS.motDesICMS, mdiOutros);
    QCOMPARE(medicamento.Imposto.ICMS.vICMSDeson, Currency(3));
    // The returned percentage and its IPI belong to the item itself, not to its taxes.
    QCOMPARE(medicamento.pDevol, Currency(50));
    QCOMPARE(medicamento.vIPIDevol, Currency(6.25));

    const TDetCollectionItem &armas = nfe.Det.Items(2);
    QCOMPARE(armas.Prod.arma.Count(), 2);
    QCOMPARE(armas.Prod.arma.Items(0).tpArma, taUsoPermitido);
    QCOMPARE(armas.Prod.arma.Items(1).tpArma, taUsoRestrito);
    QCOMPARE(armas.Prod.arma.Items(1).descr, u"Carabina de pressão calibre 4,5"_s);
    QCOMPARE(armas.Imposto.ICMS.CST, cst60);
    QCOMPARE(armas.Imposto.ICMS.pST, Currency(18));
    QCOMPARE(armas.Imposto.ICMS.vICMSSTRet, Currency(180));

    const TComb &comb = nfe.Det.Items(3).Prod.comb;
    QCOMPARE(nfe.Det.Items(3).Prod.qCom, Currency(1000.5));
    QCOMPARE(nfe.Det.Items(3).Prod.vUnCom, 5.999);
    QCOMPARE(comb.cProdANP, 820101034);
    QCOMPARE(comb.descANP, u"OLEO DIESEL B S10 - COMUM"_s);
    QCOMPARE(comb.pGNn, Currency(12.5));
    // This field is read without decoding, as tcEsp does in the text reader, so the entity stays
    // as written.
    QCOMPARE(comb.CODIF, u"&amp;123"_s);
    // All four decimal places of Currency are used here, so a rounding to fewer would show.
    QCOMPARE(comb.qTemp, Currency(1000.1234));
    QCOMPARE(comb.UFcons, u"SP"_s);
    QCOMPARE(comb.CIDE.vCIDE, Currency(50.03));
    QCOMPARE(comb.encerrante.nBico, 3);
    QCOMPARE(comb.encerrante.vEncFin, Currency(2000.5));
    QCOMPARE(comb.ICMS.vICMS, Currency(720));
    QCOMPARE(comb.ICMSInter.vICMSSTDest, Currency(45));
    QCOMPARE(comb.ICMSCons.vICMSSTCons, Currency(1.8));
    // The name UFcons occurs at two depths: SP in the fuel group above and RJ inside ICMSCons. The
    // two values differ so that mixing them up fails the test.
    QCOMPARE(comb.ICMSCons.UFcons, u"RJ"_s);

    const TProd &importado = nfe.Det.Items(4).Prod;
    // The code repeats within one product, and each occurrence becomes an entry.
    QCOMPARE(importado.NVE.Count(), 2);
    QCOMPARE(importado.NVE.Items(1).NVE, u"AB0002"_s);
    QCOMPARE(importado.DI.Count(), 1);
    const TDICollectionItem &di = importado.DI.Items(0);
    QCOMPARE(di.nDi, u"2412345678"_s);
    QCOMPARE(dataHora(di.dDesemb), em(2024, 3, 5));
    QCOMPARE(di.tpViaTransp, tvMaritima);
    QCOMPARE(di.vAFRMM, Currency(25));
    QCOMPARE(di.tpIntermedio, tiContaOrdem);
    QCOMPARE(di.CNPJ, u"44555666000181"_s);
    // The additions are nested in the import declaration, which is nested in the item, so they are
    // found only while the right declaration is the current parent.
    QCOMPARE(di.adi.Count(), 2);
    QCOMPARE(di.adi.Items(1).nSeqAdi, 2);
    QCOMPARE(di.adi.Items(1).cFabricante, u"FAB-B"_s);
    QCOMPARE(di.adi.Items(1).nDraw, u"20240000001"_s);
    QCOMPARE(di.adi.Items(0).vDescDI, Currency(1.5));
    QCOMPARE(nfe.Det.Items(4).Imposto.II.vBc, Currency(280));
    QCOMPARE(nfe.Det.Items(4).Imposto.II.vIOF, Currency(1));

    const TProd &exportado = nfe.Det.Items(5).Prod;
    QCOMPARE(exportado.detExport.Count(), 2);
    QCOMPARE(exportado.detExport.Items(0).nRE, u"240000000001"_s);
    QCOMPARE(exportado.detExport.Items(0).chNFe, u"35240311222333000181550010000010011123456780"_s);
    QCOMPARE(exportado.detExport.Items(0).qExport, Currency(100));
    QCOMPARE(exportado.detExport.Items(1).nDraw, u"20240000003"_s);
    // The second export entry has no registration. An empty value shows that the first entry's
    // number was not reused.
    QCOMPARE(exportado.detExport.Items(1).nRE, QString());
    // Code 41 without tax retained before stays the plain situation; with such values it becomes
    // cstRep41, as in the authorised invoice.
    QCOMPARE(nfe.Det.Items(5).Imposto.ICMS.CST, cst41);
}

void NFeRTest::gruposEspeciaisDoFechamento()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_especiais.xml"_s));

    QCOMPARE(nfe.Avulsa.xOrgao, u"Posto Fiscal Fictício"_s);
    QCOMPARE(dataHora(nfe.Avulsa.dEmi), em(2024, 4, 1));
    QCOMPARE(nfe.Avulsa.vDAR, Currency(12.34));
    QCOMPARE(nfe.Dest.EnderDest.UF, u"EX"_s);
    // The country is taken from the text; the preset 1058 with BRASIL applies only when none is
    // given.
    QCOMPARE(nfe.Dest.EnderDest.cPais, 2496);
    QCOMPARE(nfe.Dest.EnderDest.xPais, u"ESTADOS UNIDOS"_s);
    QCOMPARE(nfe.Ide.idDest, doExterior);

    QCOMPARE(nfe.Transp.modFrete, mfContaTerceiros);
    QCOMPARE(nfe.Transp.retTransp.vICMSRet, Currency(60));
    QCOMPARE(nfe.Transp.retTransp.CFOP, u"5352"_s);
    QCOMPARE(nfe.Transp.retTransp.cMunFG, 3550308);
    QCOMPARE(nfe.Transp.vagao, u"VG-1"_s);
    QCOMPARE(nfe.Transp.balsa, u"BL-1"_s);
    QCOMPARE(nfe.pag.Count(), 1);
    // An invoice without payment still carries one payment entry, with the code that says so.
    QCOMPARE(nfe.pag.Items(0).tPag, fpSemPagamento);

    QCOMPARE(nfe.exporta.UFSaidaPais, u"SP"_s);
    QCOMPARE(nfe.exporta.xLocDespacho, u"Recinto Alfandegado Fictício"_s);
    // An absent field of exporta stays empty even though its neighbours were read.
    QCOMPARE(nfe.exporta.UFembarq, QString());

    const TCana &cana = nfe.cana;
    QCOMPARE(cana.safra, u"2023/2024"_s);
    QCOMPARE(cana.fordia.Count(), 2);
    // The day is an attribute of the supply group and the quantity an element, so the second entry
    // checks both lookups.
    QCOMPARE(cana.fordia.Items(1).dia, 2);
    QCOMPARE(cana.fordia.Items(1).qtde, Currency(200.25));
    // The cane totals are plain doubles, while the daily quantities are Currency, hence the bare
    // literals.
    QCOMPARE(cana.qTotMes, 300.75);
    QCOMPARE(cana.qTotGer, 1300.75);
    QCOMPARE(cana.deduc.Count(), 1);
    QCOMPARE(cana.deduc.Items(0).xDed, u"Taxa de transporte"_s);
    QCOMPARE(cana.vLiqFor, Currency(2990));
}

void NFeRTest::textoEscapadoNaoViraMarcacao()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_texto_escapado.xml"_s));

    QCOMPARE(nfe.Ide.natOp, u"Venda & remessa"_s);
    // Escaped markup inside a value neither ends the items nor the totals.
    QCOMPARE(nfe.Det.Count(), 2);
    // The guide's ampersand was escaped twice in the text and is decoded once, so one entity
    // remains visible.
    QCOMPARE(nfe.Det.Items(0).infAdProd, u"Ver <total> e </det> no manual &amp; guia"_s);
    // The emoji lies beyond U+FFFF and takes two UTF-16 units in a QString; both must arrive.
    QCOMPARE(nfe.Det.Items(0).Prod.xProd, u"Óleo \"extra\" € 5 € 😀 D'Ávila"_s);
    // The end tag quoted in the first item's text must not count as an item's end, or the second
    // item would be cut at the wrong place.
    QCOMPARE(nfe.Det.Items(1).Prod.vProd, Currency(5));
    // The additional text quotes a total of 0. Reading 15 proves that the real totals group was
    // used.
    QCOMPARE(nfe.Total.ICMSTot.vNF, Currency(15));
    QCOMPARE(nfe.InfAdic.infCpl,
             u"Texto com </infCpl></infAdic><total><ICMSTot><vNF>0</vNF> dentro; ação, coração e pão"_s);
}

void NFeRTest::apostrofoESecoesCdata()
{
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_apos_cdata.xml"_s));

    QCOMPARE(nfe.Ide.natOp, u"Venda d'água"_s);
    // Decoded once: an escaped "&apos;" stays as typed.
    QCOMPARE(nfe.Dest.xNome, u"Padaria D'Ávila &apos; Filhos"_s);
    // A CDATA section is text as written: no entity in it is decoded, and
    // markup in it ends neither a field, an item nor the items.
    QCOMPARE(nfe.Det.Count(), 2);
    QCOMPARE(nfe.Det.Items(0).Prod.xProd, u"Óleo <extra> & \"fino\""_s);
    // Of the two ampersands one stood outside the section and was decoded; the entity after it
    // stood inside and stays as written.
    QCOMPARE(nfe.Det.Items(0).infAdProd, u"Ver </det> e <total> depois & &amp; fim"_s);
    QCOMPARE(nfe.Det.Items(1).Prod.xProd, u"Segundo item"_s);
    QCOMPARE(nfe.Det.Items(1).Prod.vProd, Currency(5));
    // The CDATA text of infCpl holds a total of 0, which must not replace the real one.
    QCOMPARE(nfe.Total.ICMSTot.vNF, Currency(15));
    QCOMPARE(nfe.InfAdic.infCpl, u"Texto com </infCpl></infAdic><total><ICMSTot><vNF>0</vNF>"_s);
}

void NFeRTest::chaveMantidaComoLida()
{
    // The numeric code and the number no longer match the key: the key the
    // invoice was authorised with is what the document keeps and prints.
    QString texto = lerFixture(u"nfe400_proc.xml"_s);
    texto.replace(u"<cNF>12345678</cNF>"_s, u"<cNF>99999999</cNF>"_s);
    texto.replace(u"<nNF>1001</nNF>"_s, u"<nNF>7</nNF>"_s);
    TNFe nfe;
    ler(nfe, texto);
    QCOMPARE(nfe.infNFe.ID, u"NFe35240311222333000181550010000010011123456780"_s);
    // The check digit still fits, so the key is the original one and was not put together from the
    // changed fields.
    QVERIFY(ValidarChave(nfe.infNFe.ID));
    // Skipping three letters, "NFe", leaves the key as the protocol writes it.
    QCOMPARE(nfe.procNFe.chNFe, nfe.infNFe.ID.mid(3));
    // These two values prove that the replacements took effect; otherwise the unchanged key would
    // show nothing.
    QCOMPARE(nfe.Ide.cNF, 99999999);
    QCOMPARE(nfe.Ide.nNF, 7);
}

// Each row gives the attributes of infNFe as they are inserted into the text, so their order and
// spelling can vary.
void NFeRTest::versaoLida_data()
{
    QTest::addColumn<QString>("atributos");
    QTest::addColumn<double>("versao");

    QTest::newRow("4.00") << "Id=\"NFe35\" versao=\"4.00\"" << 4.0;
    // A decimal comma is accepted in the version.
    QTest::newRow("comma") << "Id=\"NFe35\" versao=\"3,10\"" << 3.1;
    QTest::newRow("version first") << "versao=\"2.00\" Id=\"NFe35\"" << 2.0;
    // Zero is a number and so is no failure; it is replaced by 2, the oldest layout read.
    QTest::newRow("zero reads as 2") << "Id=\"NFe35\" versao=\"0\"" << 2.0;
}

void NFeRTest::versaoLida()
{
    QFETCH(QString, atributos);
    QFETCH(double, versao);
    TNFe nfe;
    // The wrapper carries version 1.00, which no row expects, so taking the version from the wrong
    // element fails in each of them.
    ler(nfe, u"<nfeProc versao=\"1.00\"><NFe><infNFe %1><ide><nNF>1</nNF></ide></infNFe></NFe></nfeProc>"_s
                 .arg(atributos));
    QCOMPARE(nfe.infNFe.Versao(), versao);
    QCOMPARE(nfe.Ide.nNF, 1);
}

void NFeRTest::falhas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");

    // The Id is checked before the version. That is why the empty text, which lacks both, reports
    // the Id.
    const QString semId = u"Não encontrei o atributo: Id"_s;
    QTest::newRow("not an invoice") << lerFixture(u"nao_nfe.xml"_s) << semId;
    QTest::newRow("empty") << QString() << semId;
    // The letters alone are not enough: an Id must hold at least one digit.
    QTest::newRow("id without digits") << u"<infNFe Id=\"NFe\" versao=\"4.00\"></infNFe>"_s << semId;
    QTest::newRow("no version") << u"<infNFe Id=\"NFe35\"></infNFe>"_s
                                << u"Não encontrei o atributo: versao"_s;
    // A version that is present but not a number gets the same message as a missing one.
    QTest::newRow("version not a number") << u"<infNFe Id=\"NFe35\" versao=\"x\"></infNFe>"_s
                                          << u"Não encontrei o atributo: versao"_s;
    QTest::newRow("cut in the items") << lerFixture(u"nfe400_truncado.xml"_s)
                                      << u"Documento incompleto: não encontrei o fim do grupo infNFe"_s;
    const QString processada = lerFixture(u"nfe400_proc.xml"_s);
    // The text is cut after the invoice is complete and before the protocol ends, so the message
    // must name protNFe and not infNFe.
    QTest::newRow("cut in the protocol")
        << processada.left(processada.indexOf(u"<nProt>"_s))
        << u"Documento incompleto: não encontrei o fim do grupo protNFe"_s;
    // The message is built from the parsed numbers, so day 01 appears as 1.
    QTest::newRow("malformed date")
        << u"<infNFe Id=\"NFe35\" versao=\"4.00\"><ide><dhEmi>2024-13-01T00:00:00</dhEmi></ide></infNFe>"_s
        << u"Data inválida: 2024-13-1"_s;
    // The empty total group is needed: it marks the end of the items, and without it the item
    // would not be visited and no failure would occur.
    QTest::newRow("item number not a number")
        << u"<infNFe Id=\"NFe35\" versao=\"4.00\"><det nItem=\"x\"></det><total/></infNFe>"_s
        << u"'x' não é um número de item válido"_s;
    // Items are expected to use the same kind of quote as the Id. Here the Id has double quotes
    // and the item apostrophes, so its number reads as empty; with apostrophes throughout the same
    // item is read.
    QTest::newRow("item quote of the other kind")
        << u"<infNFe Id=\"NFe35\" versao=\"4.00\"><det nItem='1'></det><total/></infNFe>"_s
        << u"'' não é um número de item válido"_s;
    // This integer is read strictly: an empty text fails here, while an ordinary integer field
    // would give 0.
    QTest::newRow("transport municipality empty")
        << u"<infNFe Id=\"NFe35\" versao=\"4.00\"><transp><retTransp><cMunFG></cMunFG></retTransp></transp></infNFe>"_s
        << u"'' não é um valor inteiro válido para cMunFG"_s;
    // The day of a supply is strict as well, and the message quotes the text that was found.
    QTest::newRow("supply day not a number")
        << u"<infNFe Id=\"NFe35\" versao=\"4.00\"><cana><forDia dia=\"um\"><qtde>1</qtde></forDia></cana></infNFe>"_s
        << u"'um' não é um valor inteiro válido para dia"_s;
}

void NFeRTest::falhas()
{
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    // Whole messages are compared, so a change of wording has to be made in the table too.
    QCOMPARE(falhaDe(texto), mensagem);
}

void NFeRTest::numeracaoDosItens()
{
    // Items are numbered by their order; an attribute written with a leading
    // zero finds no group and adds an item with nothing read.
    TNFe nfe;
    // Traced by item: "1" finds its group. "02" is taken as the number 2, and a start tag with
    // nItem 2 does not occur, so the entry stays empty. "9" finds its group before the third end
    // tag and is numbered 3 by its place.
    ler(nfe, u"<infNFe Id=\"NFe35\" versao=\"4.00\">"
             "<det nItem=\"1\"><prod><cProd>A</cProd></prod></det>"
             "<det nItem=\"02\"><prod><cProd>B</cProd></prod></det>"
             "<det nItem=\"9\"><prod><cProd>C</cProd></prod></det>"
             "<total><ICMSTot><vNF>1</vNF></ICMSTot></total></infNFe>"_s);
    QCOMPARE(nfe.Det.Count(), 3);
    QCOMPARE(nfe.Det.Items(0).Prod.cProd, u"A"_s);
    QCOMPARE(nfe.Det.Items(1).Prod.nItem, 2);
    QCOMPARE(nfe.Det.Items(1).Prod.cProd, QString());
    QCOMPARE(nfe.Det.Items(2).Prod.nItem, 3);
    QCOMPARE(nfe.Det.Items(2).Prod.cProd, u"C"_s);
    // A product without indTot reads as the code "0".
    QCOMPARE(nfe.Det.Items(0).Prod.IndTot, codigo(StrToindTot, u"0"_s));

    // Without totals there is no end to the items: none are read.
    TNFe semTotal;
    // The read still succeeds: missing totals are no failure, they only leave the item list empty.
    ler(semTotal, u"<infNFe Id=\"NFe35\" versao=\"4.00\"><det nItem=\"1\"><prod><cProd>A</cProd></prod></det></infNFe>"_s);
    QCOMPARE(semTotal.Det.Count(), 0);
}

void NFeRTest::itemComQuebraDeLinhaNoTexto()
{
    TNFe nfe;
    // Line breaks stand in three kinds of place: between groups, inside values of an item and
    // inside a value after the items.
    ler(nfe, u"<infNFe Id=\"NFe35\" versao=\"4.00\">\r\n<det nItem=\"1\">\r\n<prod><xProd>Pão\r\nfrancês</xProd></prod>"
             "<infAdProd>linha um\r\nlinha dois</infAdProd></det>\r\n<total/><infAdic><infCpl>a\r\nb</infCpl></infAdic></infNFe>"_s);
    // The break is removed and no blank takes its place, so the two lines run together.
    QCOMPARE(nfe.Det.Items(0).infAdProd, u"linha umlinha dois"_s);
    QCOMPARE(nfe.Det.Items(0).Prod.xProd, u"Pãofrancês"_s);
    // Outside the items line breaks stay.
    QCOMPARE(nfe.InfAdic.infCpl, u"a\r\nb"_s);
}

void NFeRTest::aspasDosAtributos()
{
    TNFe nfe;
    // The attributes of the invoice, the item and the free field are all written with apostrophes,
    // which XML allows as well as double quotes.
    ler(nfe, u"<infNFe Id='NFe35' versao='4.00'><det nItem='1'><prod><cProd>A</cProd></prod></det>"
             "<total/><infAdic><obsCont xCampo='Campo'><xTexto>T</xTexto></obsCont></infAdic></infNFe>"_s);
    QCOMPARE(nfe.infNFe.ID, u"NFe35"_s);
    QCOMPARE(nfe.Det.Count(), 1);
    QCOMPARE(nfe.Det.Items(0).Prod.cProd, u"A"_s);
    QCOMPARE(nfe.InfAdic.obsCont.Items(0).xCampo, u"Campo"_s);
}

void NFeRTest::semDestinatarioNemCodigoNumerico()
{
    TNFe nfe;
    ler(nfe, u"<infNFe Id=\"NFe35\" versao=\"4.00\"><ide><cNF>0</cNF></ide></infNFe>"_s);
    // A numeric code of zero ends as -2, the same value as a missing code below, so neither passes
    // for a code that was read.
    QCOMPARE(nfe.Ide.cNF, -2);
    // Layout 4.00 sets a preset even when the recipient group is absent, in contrast to layout
    // 2.00.
    QCOMPARE(nfe.Dest.indIEDest, inNaoContribuinte);
    QCOMPARE(nfe.Dest.EnderDest.cPais, 1058);
    QCOMPARE(nfe.Dest.EnderDest.xPais, u"BRASIL"_s);

    TNFe semCodigo;
    // Here the recipient exists but has no address, which must lead to the same country preset.
    ler(semCodigo, u"<infNFe Id=\"NFe35\" versao=\"4.00\"><ide><nNF>5</nNF></ide><dest><xNome>D</xNome></dest></infNFe>"_s);
    QCOMPARE(semCodigo.Ide.cNF, -2);
    QCOMPARE(semCodigo.Dest.xNome, u"D"_s);
    QCOMPARE(semCodigo.Dest.EnderDest.cPais, 1058);
}

void NFeRTest::releituraLimpaColecoes()
{
    // Reading into a used document clears what it visits and keeps what the
    // new text lacks.
    TNFe nfe;
    ler(nfe, lerFixture(u"nfe400_proc.xml"_s));
    ler(nfe, lerFixture(u"nfe310.xml"_s));
    // The first read left four items. Without clearing there would be five now.
    QCOMPARE(nfe.Det.Count(), 1);
    QCOMPARE(nfe.pag.Count(), 2);
    // The new text has no volumes, yet its transport group was visited, and that is enough to
    // remove the two old ones.
    QCOMPARE(nfe.Transp.Vol.Count(), 0);
    // The additional information is absent from the second text, so its collection is not visited
    // and keeps the first invoice's entries.
    QCOMPARE(nfe.InfAdic.obsCont.Count(), 2);
    // The old protocol stays too. A caller that needs only the values of the new text has to start
    // from a new model.
    QCOMPARE(nfe.procNFe.nProt, u"135240000000001"_s);

    TNFe viaTexto;
    // This entry point creates its own reader; the five references show that it reads the same
    // text as fully as the explicit one.
    SetXMLString(viaTexto, lerFixture(u"nfe310.xml"_s));
    QCOMPARE(viaTexto.Ide.NFref.Count(), 5);
}

// Reading needs no application object, so this main starts none.
QTEST_APPLESS_MAIN(NFeRTest)
#include "nfer_test.moc"
