/*
 * Checks the tax codes, such as origins, tax situations and ISSQN regimes, against hand-written
 * lists in declaration order. Sweep rows cover writing and reading by ordinal, and the single
 * readings add codes that no value writes or that must be refused. The ICMS and CSOSN rows need
 * the most care: several values share a code or a group, so reading does not always return the
 * value that wrote it.
 */
#include "codigos/dfconversaotributos.h"
#include "varreduracodigos.h"

#include <QTest>

namespace {

// The PIS and COFINS situations: 01 to 09, 49 to 56, 60 to 67, 70 to 75, 98, 99.
QStringList codigosPisCofins()
{
    QStringList codigos;
    // The ranges give 9 + 8 + 8 + 6 + 2 = 33 codes, so "49" is ordinal 9. The first pair names the
    // type, and the others take it from there.
    for (const auto &[de, ate] : {std::pair{1, 9}, {49, 56}, {60, 67}, {70, 75}, {98, 99}}) {
        for (int c = de; c <= ate; ++c)
            codigos << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
    }
    return codigos;
}

} // namespace

class DfConversaoTributosTest final : public QObject
{
    Q_OBJECT

private slots:
    void conversoes_data();
    void conversoes();
    void linhasDocumentadas_data();
    void linhasDocumentadas();
};

void DfConversaoTributosTest::conversoes_data()
{
    colunasVarredura();
    const QString vazio;

    linhaVarredura("orig", par<OrigToStr, StrToOrig>(),
                   {"0", "1", "2", "3", "4", "5", "6", "7", "8"}, oeNacional);
    linhaVarredura("modBC", par<modBCToStr, StrTomodBC>(), {"0", "1", "2", "3"},
                   dbiMargemValorAgregado);
    linhaVarredura("modBCST", par<modBCSTToStr, StrTomodBCST>(), {"0", "1", "2", "3", "4", "5"},
                   dbisPrecoTabelado);
    // The run breaks after "12": "16" is ordinal 12.
    linhaVarredura("motDesICMS", par<motDesICMSToStr, StrTomotDesICMS>(),
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "16"}, mdiTaxi);
    // The first four values are out of number order, which makes "49" ordinal 1 and "01" ordinal
    // 4. Sorting this list would break the row.
    linhaVarredura("CST IPI", par<CSTIPIToStr, StrToCSTIPI>(),
                   {"00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53", "54",
                    "55"},
                   ipi00);
    // PIS and COFINS are separate enumerations with the same codes in the same order, so one list
    // serves both rows.
    linhaVarredura("CST PIS", par<CSTPISToStr, StrToCSTPIS>(), codigosPisCofins(), pis01);
    linhaVarredura("CST COFINS", par<CSTCOFINSToStr, StrToCSTCOFINS>(), codigosPisCofins(), cof01);
    // The empty text is a valid reading of the first value, so it is both the default and the
    // answer with ok true.
    linhaVarredura("ISSQN cSitTrib", par<ISSQNcSitTribToStr, StrToISSQNcSitTrib>(),
                   {vazio, "N", "R", "S", "I"}, ISSQNcSitTribVazio, ISSQNcSitTribVazio);
    linhaVarredura("indISS", par<indISSToStr, StrToindISS>(), {"1", "2", "3", "4", "5", "6", "7"},
                   iiExigivel);
    linhaVarredura("indIncentivo", par<indIncentivoToStr, StrToindIncentivo>(), {"1", "2"}, iiSim);
    // "0" is declared last, at ordinal 6, and its value is also what an unknown text answers.
    linhaVarredura("cRegTrib", par<RegTribISSQNToStr, StrToRegTribISSQN>(),
                   {"1", "2", "3", "4", "5", "6", "0"}, RTISSNenhum);

    // The partition and replacement variants write the plain code and read
    // back as the plain situation; 45 and "empty" write nothing.
    linhaVarredura("CST ICMS", par<CSTICMSToStr, StrToCSTICMS>(),
                   {"00", "10", "20", "30", "40", "41", vazio, "50", "51", "60", "70", "80", "81",
                    "90", "10", "90", "41", vazio, "90", "SN", "60"},
                   cst00, -1, {{"10", cst10}, {"90", cst90}, {"41", cst41}, {"60", cst60}});
    // The items follow the ordinals of the row above, not the codes. Ordinals 1 and 14 both write
    // "10", yet the first belongs to item "03" and the second to "10a".
    linhaVarredura("CST ICMS group item", soParaTexto<CSTICMSToStrTagPos>(),
                   {"02", "03", "04", "05", "06", "06", vazio, "06", "07", "08", "09", "10", "11",
                    "12", "10a", "10a", "10b", vazio, vazio, vazio, "10b"},
                   0);
    // "0" is written for csosnVazio but only the empty text reads as it.
    linhaVarredura("CSOSN", par<CSOSNIcmsToStr, StrToCSOSNIcms>(),
                   {"0", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"},
                   csosnVazio, csosnVazio, {{"0", -1}});
    // Situations that share a group give the group's suffix: 103, 300 and 400 answer "102", and
    // 203 answers "202".
    linhaVarredura("CSOSN group suffix", soParaTexto<CSOSNToStrTagPos>(),
                   {vazio, "101", "102", "102", "201", "202", "202", "102", "102", "500", "900"},
                   0);
    // Must group the values as the suffix row does: 102, 103, 300 and 400 are all "10d", while 202
    // and 203 are "10f".
    linhaVarredura("CSOSN group item", soParaTexto<CSOSNToStrID>(),
                   {vazio, "10c", "10d", "10d", "10e", "10f", "10f", "10d", "10d", "10g", "10h"},
                   0);
}

void DfConversaoTributosTest::conversoes() { varrer(); }

void DfConversaoTributosTest::linhasDocumentadas_data()
{
    colunasLeitura();
    const auto cstIcms = par<CSTICMSToStr, StrToCSTICMS>();
    // No value writes "91", since cstICMSOutraUF writes "90", so the sweep cannot reach this
    // accepted reading.
    linhaLeitura("CST ICMS 91 is another state's", cstIcms, "91", cstICMSOutraUF, true);
    // The value for 45 writes nothing, and its number is refused in turn: cst00 with ok false.
    linhaLeitura("CST ICMS 45 is unknown", cstIcms, "45", cst00, false);
    linhaLeitura("CST ICMS sn", cstIcms, "sn", cstICMSSN, true);
    // "0" is what csosnVazio writes, but it does not read back; the answer is the same value with
    // ok false.
    linhaLeitura("CSOSN 0 is unknown", par<CSOSNIcmsToStr, StrToCSOSNIcms>(), "0", csosnVazio,
                 false);
    linhaLeitura("cRegTrib 7 is unknown", par<RegTribISSQNToStr, StrToRegTribISSQN>(), "7",
                 RTISSNenhum, false);
    linhaLeitura("motDesICMS 13 is unknown", par<motDesICMSToStr, StrTomotDesICMS>(), "13", mdiTaxi,
                 false);
    // Uses the bare ordinal 1 to hold the declaration order, in which "49" comes second.
    linhaLeitura("CST IPI 49 keeps its ordinal", par<CSTIPIToStr, StrToCSTIPI>(), "49", 1, true);
}

void DfConversaoTributosTest::linhasDocumentadas() { ler(); }

// A console application is enough for these checks.
QTEST_GUILESS_MAIN(DfConversaoTributosTest)
#include "dfconversaotributos_test.moc"
