/*
 * Tests the code conversions in two layers. Small made-up tables first pin down the lookup rules,
 * such as which row wins and what an unknown text returns; the real conversions then run through
 * the helpers of varreduracodigos.h. Qt Test calls each slot ending in _data first and repeats the
 * slot of the same name once for each row it adds.
 */
#include "codigos/dfconversao.h"
#include "codigos/dfconversaonfe.h"
#include "codigos/dfconversaotabela.h"
#include "codigos/dfconversaotransporte.h"
#include "codigos/dfconversaotributos.h"
#include "varreduracodigos.h"

// The fiscal library sees the shared enumerations and the layout's in one
// translation unit; an enumerator named twice stops this build.
#include "unttipos.h"
#include "unttiposcadastro.h"
#include "unttiposfinanceiro.h"
#include "unttiposfuncionario.h"
#include "unttiposimpressorasnf.h"
#include "unttiposvendas.h"

#include <QTest>

#include <array>
#include <stdexcept>

namespace {

// corAzul has ordinal 0 but is not the first row of the table below, so a fallback to the first
// row can be told from a fallback to zero.
enum Cor : std::uint8_t { corAzul, corVerde, corLilas };

// Blue is listed twice and the empty text has a row: the rows that decide
// which row wins.
constexpr auto cores = std::to_array<LinhaCodigo<Cor>>({
    {corVerde, u"V"},
    {corAzul, u"A"},
    {corLilas, u"lilás"},
    {corAzul, u""},
    {corVerde, u"W"},
});

// The first and last names differ only in case, so a reading that ignores case matches both and
// shows which one wins.
constexpr std::array<QStringView, 3> nomes = {u"um", u"dois", u"UM"};

} // namespace

class DfConversaoTest final : public QObject
{
    Q_OBJECT

private slots:
    void tabelaEscrita_data();
    void tabelaEscrita();
    void tabelaLeitura_data();
    void tabelaLeitura();
    void tabelaPorIndice();

    void conversoes_data();
    void conversoes();
    void linhasDocumentadas_data();
    void linhasDocumentadas();
    void CUFtoUF_data();
    void CUFtoUF();
};

void DfConversaoTest::tabelaEscrita_data()
{
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("texto");

    QTest::newRow("listed twice: last row") << int(corVerde) << QStringLiteral("W");
    // The later empty row hides "A", so the result equals that of a value with no row. QCOMPARE
    // treats null and empty QString as equal.
    QTest::newRow("last row is the empty text") << int(corAzul) << QString();
    QTest::newRow("non-ASCII text") << int(corLilas) << QStringLiteral("lilás");
    // Cor has a fixed underlying type, so casting 7 to it is well defined although no enumerator
    // has that value.
    QTest::newRow("no row") << 7 << QString();
}

void DfConversaoTest::tabelaEscrita()
{
    QFETCH(int, valor);
    QFETCH(QString, texto);
    QCOMPARE(EnumeradoToStr(static_cast<Cor>(valor), cores), texto);
}

void DfConversaoTest::tabelaLeitura_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("valor");
    QTest::addColumn<bool>("ok");

    QTest::newRow("listed") << QStringLiteral("A") << int(corAzul) << true;
    QTest::newRow("lower case") << QStringLiteral("w") << int(corVerde) << true;
    // Case is ignored beyond ASCII too: "Á" has to match "á".
    QTest::newRow("accented upper case") << QStringLiteral("LILÁS") << int(corLilas) << true;
    QTest::newRow("empty row") << QString() << int(corAzul) << true;
    // Expects corVerde, the first row's value, and not corAzul, whose ordinal is 0.
    QTest::newRow("unlisted: first row's value") << QStringLiteral("X") << int(corVerde) << false;
    QTest::newRow("no trimming") << QStringLiteral(" A") << int(corVerde) << false;
}

void DfConversaoTest::tabelaLeitura()
{
    QFETCH(QString, texto);
    QFETCH(int, valor);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected result, so the test fails if the reader leaves ok
    // untouched, on success as well as on failure.
    bool lidoOk = !ok;
    QCOMPARE(int(StrToEnumerado(lidoOk, texto, cores)), valor);
    QCOMPARE(lidoOk, ok);
}

void DfConversaoTest::tabelaPorIndice()
{
    bool ok = false;
    // Unlike the value tables, the first matching row answers.
    QCOMPARE(StrToEnumerado2(ok, u"Um", nomes), 0);
    QVERIFY(ok);
    QCOMPARE(StrToEnumerado2(ok, u"DOIS", nomes), 1);
    QVERIFY(ok);
    // ok is still true from the match before, so a failed lookup has to clear it. The returned 0
    // is also the index of "um", and only ok tells the two apart.
    QCOMPARE(StrToEnumerado2(ok, u"três", nomes), 0);
    QVERIFY(!ok);

    // Index 2 writes "UM", yet that text reads back as 0, because the first match wins.
    QCOMPARE(EnumeradoToStr2(2, nomes), QStringLiteral("UM"));
    // 3 is the array's size, the first index past the end; -1 checks the lower bound.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, EnumeradoToStr2(3, nomes));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, EnumeradoToStr2(-1, nomes));
}

// The value after each code list is what an unknown text has to read as; linhasDocumentadas_data
// spells this out for CRT, indTot and tpAmb.
void DfConversaoTest::conversoes_data()
{
    colunasVarredura();
    const QString vazio;

    linhaVarredura("indPag", par<IndpagToStr, StrToIndpag>(), {"0", "1", "2"}, ipVista);
    linhaVarredura("tpImp", par<TpImpToStr, StrToTpImp>(), {"0", "1", "2", "3", "4", "5"},
                   tiSemGeracao);
    linhaVarredura("tpEmis", par<TpEmisToStr, StrToTpEmis>(),
                   {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, teNormal);
    linhaVarredura("tpAmb", par<TpAmbToStr, StrToTpAmb>(), {"1", "2"}, taProducao);
    linhaVarredura("procEmi", par<procEmiToStr, StrToprocEmi>(), {"0", "1", "2", "3"},
                   peAplicativoContribuinte);
    linhaVarredura("CRT", par<CRTToStr, StrToCRT>(), {"1", "2", "3"}, crtRegimeNormal,
                   crtRegimeNormal);
    linhaVarredura("idDest", par<DestinoOperacaoToStr, StrToDestinoOperacao>(), {"1", "2", "3"},
                   doInterna);
    linhaVarredura("indFinal", par<ConsumidorFinalToStr, StrToConsumidorFinal>(), {"0", "1"},
                   cfNao);
    linhaVarredura("indPres", par<PresencaCompradorToStr, StrToPresencaComprador>(),
                   {"0", "1", "2", "3", "4", "5", "9"}, pcNao);
    linhaVarredura("indIEDest", par<indIEDestToStr, StrToindIEDest>(), {"1", "2", "9"},
                   inContribuinte);
    linhaVarredura("indTot", par<indTotToStr, StrToindTot>(), {"1", "0"}, itNaoSomaTotalNFe);
    linhaVarredura("ECF mod", par<ECFModRefToStr, StrToECFModRef>(), {vazio, "2B", "2C", "2D"},
                   ECFModRefVazio, ECFModRefVazio);
    linhaVarredura("indProc", par<indProcToStr, StrToindProc>(), {"0", "1", "2", "3", "9"},
                   ipSEFAZ);
    // The descriptions are tested for writing only, so this row names no reader.
    linhaVarredura("indProc description", soParaTexto<indProcToDescrStr>(),
                   {"SEFAZ", "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL", "SECEX / RFB", "OUTROS"}, 0);
}

void DfConversaoTest::conversoes() { varrer(); }

// Single readings whose outcome is easy to get wrong. CRT "4" and the empty CRT both give
// crtRegimeNormal, but only the empty one with ok true.
void DfConversaoTest::linhasDocumentadas_data()
{
    colunasLeitura();
    linhaLeitura("CRT 4 is unknown", par<CRTToStr, StrToCRT>(), "4", crtRegimeNormal, false);
    linhaLeitura("CRT empty is the normal regime", par<CRTToStr, StrToCRT>(), "", crtRegimeNormal,
                 true);
    linhaLeitura("indTot 2 does not add", par<indTotToStr, StrToindTot>(), "2", itNaoSomaTotalNFe,
                 false);
    // Unlike CRT, an empty tpAmb is a failure, although the value returned is the valid
    // taProducao.
    linhaLeitura("tpAmb empty is unknown", par<TpAmbToStr, StrToTpAmb>(), "", taProducao, false);
    linhaLeitura("ECF model 2b", par<ECFModRefToStr, StrToECFModRef>(), "2b", ECFModRef2B, true);
}

void DfConversaoTest::linhasDocumentadas() { ler(); }

void DfConversaoTest::CUFtoUF_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("uf");

    // Codes 12 and 17 are the two ends of the arrays in dfeuf.h, where an off-by-one search would
    // show.
    QTest::newRow("first") << 12 << QStringLiteral("AC");
    QTest::newRow("SP") << 35 << QStringLiteral("SP");
    QTest::newRow("DF") << 53 << QStringLiteral("DF");
    QTest::newRow("last") << 17 << QStringLiteral("TO");
    QTest::newRow("90") << 90 << QString();
    QTest::newRow("0") << 0 << QString();
    // The sign counts: -35 must not be taken for 35, which is SP.
    QTest::newRow("negative") << -35 << QString();
}

void DfConversaoTest::CUFtoUF()
{
    QFETCH(int, codigo);
    QFETCH(QString, uf);
    // The leading :: is needed because this slot has the same name as the free function and hides
    // it inside the class.
    QCOMPARE(::CUFtoUF(codigo), uf);
}

QTEST_GUILESS_MAIN(DfConversaoTest)
#include "dfconversao_test.moc"
