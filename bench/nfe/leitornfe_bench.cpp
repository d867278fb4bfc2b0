// Times the invoice reader on invoices of 10, 100, 1,000 and 10,000 items
// against its floor, a plain pass of Qt's XML stream reader over the same
// text touching every element, and shows whether the reading time grows
// linearly with the number of items. Reader and floor run the same number
// of times, interleaved, on the same text; each measure is the median of its
// runs. A ratio is reported, never judged: the program fails only when a
// read goes wrong. `--quick` runs fewer rounds.

#include "nfe.h"
#include "nfer.h"

#include <QElapsedTimer>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A processed layout 4.00 invoice of fictitious data with `itens` items that
// alternate between four tax variants.
QString notaFiscal(int itens)
{
    // Builds the document front to back in one string: heading, one det block for each item, then
    // totals and protocol. The output depends on `itens` alone, so every run of one size parses
    // identical text.
    QString texto;
    // Room for about 1,500 characters an item, 15,000,400 for 10,000 items, so that appending
    // seldom or never has to move the text.
    texto.reserve(400 + itens * 1500);
    // The digits after NFe in this Id come back in the signature's Reference URI and in chNFe near
    // the end, so change the three together. The &amp; in the names makes both readers resolve an
    // entity as well as copy text.
    texto += u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
             "<infNFe Id=\"NFe35240311222333000181550010000010011123456780\" versao=\"4.00\">"
             "<ide><cUF>35</cUF><cNF>12345678</cNF><natOp>Venda</natOp><mod>55</mod><serie>1</serie>"
             "<nNF>1001</nNF><dhEmi>2024-03-15T10:20:30-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
             "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>2</tpAmb>"
             "<finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
             "<verProc>Orvik</verProc></ide>"
             "<emit><CNPJ>11222333000181</CNPJ><xNome>Comércio Fictício Andorinha Ltda</xNome>"
             "<enderEmit><xLgr>Rua das Palmeiras</xLgr><nro>120</nro><xBairro>Centro</xBairro>"
             "<cMun>3550308</cMun><xMun>São Paulo</xMun><UF>SP</UF><CEP>01001000</CEP></enderEmit>"
             "<IE>111222333444</IE><CRT>3</CRT></emit>"
             "<dest><CNPJ>44555666000181</CNPJ><xNome>Padaria Pão &amp; Mel Ltda</xNome>"
             "<enderDest><xLgr>Avenida Brasil</xLgr><nro>4500</nro><xBairro>Jardim América</xBairro>"
             "<cMun>4106902</cMun><xMun>Curitiba</xMun><UF>PR</UF></enderDest>"
             "<indIEDest>1</indIEDest><IE>9012345678</IE></dest>"_s;
    // Static, so the four variants are built on the first call and reused for the later sizes.
    // Within an entry the pieces join into one literal; only the commas after _s separate the
    // variants, and the index below relies on there being four.
    static const QString icms[] = {
        u"<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
        "<vICMS>18.00</vICMS></ICMS00>"_s,
        u"<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
        "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST>"
        "<pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST></ICMS10>"_s,
        u"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"_s,
        u"<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>90.00</vBCSTRet><pST>18.00</pST>"
        "<vICMSSTRet>16.20</vICMSSTRet></ICMS60>"_s,
    };
    // Counts from 1 because the number is written out as nItem.
    for (int i = 1; i <= itens; ++i) {
        // One arg() call fills every %1 in the joined literal, so item 7 gets nItem 7, code P-7
        // and the same number in its description. A literal percent sign followed by a digit would
        // be taken for a placeholder too.
        texto += u"<det nItem=\"%1\"><prod><cProd>P-%1</cProd><cEAN>SEM GTIN</cEAN>"
                 "<xProd>Produto fictício número %1 &amp; acessórios</xProd><NCM>11010010</NCM>"
                 "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>50.0000000000</vUnCom>"
                 "<vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib>"
                 "<qTrib>2.0000</qTrib><vUnTrib>50.0000000000</vUnTrib><indTot>1</indTot></prod>"
                 "<imposto><vTotTrib>12.34</vTotTrib><ICMS>"_s.arg(i);
        // Item 1 takes ICMS10, item 2 ICMSSN102, item 3 ICMS60 and item 4 ICMS00, then the cycle
        // repeats. Even the 10-item invoice therefore holds all four variants.
        texto += icms[i % 4];
        texto += u"</ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI>"
                 "<vIPI>5.00</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST><vBC>100.00</vBC>"
                 "<pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
                 "<vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS>"
                 "</imposto><infAdProd>Lote %1</infAdProd></det>"_s.arg(i);
    }
    // Each item is worth 100.00, so the single argument itens * 100 fits every total here: 10
    // items give 1000.00. The largest size gives 1,000,000, well inside an int.
    texto += u"<total><ICMSTot><vBC>%1.00</vBC><vProd>%1.00</vProd><vNF>%1.00</vNF></ICMSTot></total>"
             "<transp><modFrete>0</modFrete><vol><qVol>1</qVol><esp>CAIXA</esp></vol></transp>"
             "<cobr><fat><nFat>1001</nFat><vLiq>%1.00</vLiq></fat><dup><nDup>001</nDup>"
             "<dVenc>2024-04-15</dVenc><vDup>%1.00</vDup></dup></cobr>"
             "<pag><detPag><tPag>15</tPag><vPag>%1.00</vPag></detPag></pag>"
             "<infAdic><infCpl>Documento de teste de desempenho</infCpl></infAdic></infNFe>"
             "<Signature><SignedInfo><Reference URI=\"#NFe35240311222333000181550010000010011123456780\">"
             "<DigestValue>ZmljdGljaW8=</DigestValue></Reference></SignedInfo>"
             "<SignatureValue>ZmljdGljaW8=</SignatureValue></Signature></NFe>"
             "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>35240311222333000181550010000010011123456780</chNFe>"
             "<dhRecbto>2024-03-15T10:21:05-03:00</dhRecbto><nProt>135240000000001</nProt>"
             "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>"_s
                 .arg(itens * 100);
    return texto;
}

// Takes its own copy, because sorting would otherwise reorder the caller's times. Needs at least
// one time: with none, both branches index outside the vector.
double mediana(std::vector<double> tempos)
{
    std::sort(tempos.begin(), tempos.end());
    const std::size_t meio = tempos.size() / 2;
    // With three times the middle index is 1 and that value is returned; with four it is the mean
    // of those at 1 and 2.
    return tempos.size() % 2 ? tempos[meio] : (tempos[meio - 1] + tempos[meio]) / 2;
}

// Milliseconds taken by `tarefa`.
template <typename Tarefa>
double cronometrar(Tarefa &&tarefa)
{
    QElapsedTimer relogio;
    relogio.start();
    // Whatever the task creates locally is also destroyed before the clock is read, so clean-up
    // counts in the time.
    tarefa();
    return double(relogio.nsecsElapsed()) / 1e6;
}

// The floor: every token of the text read, and of every element its name,
// attributes and text touched.
qint64 varrerComStreamReader(const QString &texto)
{
    QXmlStreamReader xml(texto);
    // Adds up lengths so that each piece is really fetched: <CST>00</CST> adds 3 for the name and
    // 2 for the text. The total has no meaning beyond being positive for a good pass.
    qint64 soma = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            soma += xml.name().size();
            for (const QXmlStreamAttribute &atributo : xml.attributes())
                soma += atributo.value().size();
            break;
        case QXmlStreamReader::Characters:
            soma += xml.text().size();
            break;
        default:
            break;
        }
    }
    // atEnd() also turns true on malformed XML, so leaving the loop does not prove that the whole
    // text was read; only this check tells the two cases apart.
    if (xml.hasError()) {
        std::fprintf(stderr, "XML error: %s\n", qPrintable(xml.errorString()));
        return -1;
    }
    return soma;
}

struct Medida
{
    double leitor = 0; // ms
    double piso = 0; // ms
};

// The median times of `rodadas` interleaved runs of the reader and the
// floor; a negative reader time when a run read wrong.
Medida medir(int itens, int rodadas)
{
    // Made once, outside the timed code, so the cost of generating the invoice enters neither
    // measure.
    const QString texto = notaFiscal(itens);
    std::vector<double> leitor;
    std::vector<double> piso;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        int lidos = 0;
        // The invoice object and its reader are new in each run, so no run starts with items left
        // by the one before. Their construction and destruction are part of the reader's time.
        leitor.push_back(cronometrar([&] {
            TNFe nfe;
            TNFeR leitorNFe(nfe);
            leitorNFe.Leitor().SetArquivo(texto);
            leitorNFe.LerXml();
            // The count has to leave through `lidos`, since the invoice is gone once the lambda
            // returns.
            lidos = nfe.Det.Count();
        }));
        qint64 tocados = 0;
        piso.push_back(cronometrar([&] { tocados = varrerComStreamReader(texto); }));
        // Checked after every round, outside both timings. A reader that skipped items would look
        // fast, so a wrong count ends the whole measurement instead of entering the median.
        if (lidos != itens || tocados <= 0) {
            std::fprintf(stderr, "read %d items of %d\n", lidos, itens);
            return {-1, 0};
        }
    }
    return {mediana(leitor), mediana(piso)};
}

} // namespace

int main(int argc, char **argv)
{
    // Recognised only as the first argument; anything else is ignored and the full rounds run.
    const bool rapido = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
#ifndef NDEBUG
    std::printf("Debug build: build with CMAKE_BUILD_TYPE=Release for meaningful times.\n");
#endif
    std::printf("%8s %12s %12s %8s %14s\n", "items", "reader ms", "stream ms", "ratio",
                "reader us/item");
    struct Tamanho
    {
        int itens;
        int rodadas;
    };
    // Small invoices get more rounds because a single run of them is short and easily disturbed;
    // large ones get few, to keep the total time bounded.
    const Tamanho tamanhos[] = {{10, 400}, {100, 100}, {1000, 21}, {10000, 5}};
    double razaoMil = 0;
    // Starts above any real ratio, so the first size measured replaces it; the maximum starts at 0
    // for the same reason.
    double menorRazao = 1e300;
    double maiorRazao = 0;
    for (const Tamanho &tamanho : tamanhos) {
        // A fifth of the rounds, but at least three: 400 becomes 80, while 5 would become 1 and is
        // raised to 3.
        const int rodadas = rapido ? std::max(3, tamanho.rodadas / 5) : tamanho.rodadas;
        // Setting the lowest bit makes the count odd, so the median is a time that was really
        // measured: 400 runs as 401, 80 as 81, and 21 stays as it is.
        const Medida medida = medir(tamanho.itens, rodadas | 1);
        // Must come before the division below, because a failed measure carries a floor time of 0.
        if (medida.leitor < 0)
            return 1;
        const double razao = medida.leitor / medida.piso;
        if (tamanho.itens == 1000)
            razaoMil = razao;
        menorRazao = std::min(menorRazao, razao);
        maiorRazao = std::max(maiorRazao, razao);
        std::printf("%8d %12.3f %12.3f %8.2f %14.2f\n", tamanho.itens, medida.leitor, medida.piso,
                    razao, medida.leitor * 1000.0 / tamanho.itens);
    }
    // Linear like the floor: the ratio stays flat from 10 to 10,000 items.
    std::printf("razão de tempo a 1000 itens: %.2f (meta <= 1,3); de 10 a 10000 itens: %.2f a %.2f "
                "(meta: linear, a razão constante)\n",
                razaoMil, menorRazao, maiorRazao);
    return 0;
}
