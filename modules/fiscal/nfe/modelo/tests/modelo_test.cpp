/*
 * Checks the model by building objects, changing them and reading them back, with no files or
 * network. The slots cover the defaults of a new document and item, the version fallback, deep
 * copying and stable references in collections, fuel captions, rounding to four decimals, date
 * conversion and clearing a signature. Each slot builds its own objects, so none depends on
 * another having run. Slots ending in `_data` fill the table of rows that QtTest feeds to the slot
 * of the same name.
 */
#include "nfe.h"

#include "orvikdfeexception.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

// Lets QCOMPARE print both amounts when they differ. It stands in the global namespace, where
// Currency is, so that argument-dependent lookup finds it.
char *toString(const Currency &valor)
{
    return QTest::toString(QString::number(valor.toDouble(), 'f', 4));
}

class ModeloTest final : public QObject
{
    Q_OBJECT

private slots:
    void documentoNovo();
    void itemNovo();
    void versaoDoLayout_data();
    void versaoDoLayout();
    void copiaProfunda();
    void copiaDeColecao();
    void descricaoDoCombustivel_data();
    void descricaoDoCombustivel();
    void dinheiroQuatroCasas_data();
    void dinheiroQuatroCasas();
    void datas();
    void limparAssinatura();
};

void ModeloTest::documentoNovo()
{
    const TNFe nfe;
    QCOMPARE(nfe.infNFe.Versao(), 2.0);
    QCOMPARE(nfe.infNFe.VersaoStr(), u"versao=\"2.00\""_s);
    QCOMPARE(nfe.Emit.EnderEmit.cPais, 1058);
    QCOMPARE(nfe.Emit.EnderEmit.xPais, u"BRASIL"_s);
    QCOMPARE(nfe.Dest.EnderDest.cPais, 1058);
    QCOMPARE(nfe.Dest.EnderDest.xPais, u"BRASIL"_s);
    QCOMPARE(nfe.Emit.CRT, crtRegimeNormal);
    QCOMPARE(nfe.pag.vTroco, Currency());
    QCOMPARE(nfe.pag.Count(), 0);
    QCOMPARE(nfe.Transp.Vol.Count(), 0);
    // This and tpNF below pin what the `{}` initialisers give; reordering those enumerations could
    // change the defaults and fail here.
    QCOMPARE(nfe.Transp.modFrete, mfContaEmitente);
    QCOMPARE(nfe.Ide.tpNF, tnEntrada);
    QVERIFY(nfe.procNFe.nProt.isEmpty());
    QCOMPARE(nfe.Det.Count(), 0);
}

void ModeloTest::itemNovo()
{
    TNFe nfe;
    const TDetCollectionItem &item = nfe.Det.Add();
    QCOMPARE(nfe.Det.Count(), 1);
    QCOMPARE(item.Prod.nItem, 0);
    QCOMPARE(item.Prod.DI.Count(), 0);
    QCOMPARE(item.Prod.med.Count(), 0);
    QCOMPARE(item.Prod.arma.Count(), 0);
    QCOMPARE(item.Imposto.ICMS.CST, cst00);
    QCOMPARE(item.Imposto.ICMS.vICMS, Currency());
    QCOMPARE(item.Prod.vUnCom, 0.0);
    QCOMPARE(item.Prod.comb.ICMSCons.UFcons, QString());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, nfe.Det.Items(1));
    // The index is converted to std::size_t, so -1 becomes a huge number and at() throws as it
    // does for one past the end.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, nfe.Det.Items(-1));
}

void ModeloTest::versaoDoLayout_data()
{
    QTest::addColumn<double>("gravada");
    QTest::addColumn<double>("lida");
    QTest::addColumn<QString>("atributo");

    QTest::newRow("4") << 4.0 << 4.0 << "versao=\"4.00\"";
    QTest::newRow("3.1") << 3.1 << 3.1 << "versao=\"3.10\"";
    QTest::newRow("zero") << 0.0 << 2.0 << "versao=\"2.00\"";
    // Values of 0 or less count as unset, so a negative version reads as 2 as well.
    QTest::newRow("negative") << -1.0 << 2.0 << "versao=\"2.00\"";
}

void ModeloTest::versaoDoLayout()
{
    QFETCH(double, gravada);
    QFETCH(double, lida);
    QFETCH(QString, atributo);
    TInfNFe info;
    info.SetVersao(gravada);
    QCOMPARE(info.Versao(), lida);
    QCOMPARE(info.VersaoStr(), atributo);
    // Runs the copy constructor, which stores what Versao() answers: for the zero and negative
    // rows the copy really holds 2.
    const TInfNFe copia = info;
    QCOMPARE(copia.Versao(), lida);
}

void ModeloTest::copiaProfunda()
{
    TNFe original;
    original.infNFe.ID = u"NFe35"_s;
    original.infNFe.SetVersao(4);
    TDetCollectionItem &item = original.Det.Add();
    item.Prod.comb.descANP = u"GASOLINA C COMUM"_s;
    item.Prod.comb.pGLP = 1.5;
    item.Imposto.ICMS.vFCP = 2.25;
    // Add returns references, so the chain fills an addition inside a declaration of the original,
    // two collections deep.
    item.Prod.DI.Add().adi.Add().cFabricante = u"FAB"_s;
    original.pag.vTroco = 3;
    original.pag.Add().vPag = 10;

    TNFe copia;
    // Assigned after construction on purpose of the check: this runs operator= of each member,
    // TInfNFe's included, and not the copy constructors.
    copia = original;
    QCOMPARE(copia.infNFe.ID, u"NFe35"_s);
    QCOMPARE(copia.infNFe.Versao(), 4.0);
    QCOMPARE(copia.Det.Items(0).Prod.comb.descANP, u"GASOLINA C COMUM"_s);
    QCOMPARE(copia.Det.Items(0).Prod.comb.pGLP, Currency(1.5));
    QCOMPARE(copia.Det.Items(0).Imposto.ICMS.vFCP, Currency(2.25));
    QCOMPARE(copia.Det.Items(0).Prod.DI.Items(0).adi.Items(0).cFabricante, u"FAB"_s);
    QCOMPARE(copia.pag.vTroco, Currency(3));
    QCOMPARE(copia.pag.Items(0).vPag, Currency(10));

    // The copy owns its own children.
    copia.Det.Items(0).Prod.comb.descANP = u"OUTRO"_s;
    copia.pag.Add();
    QCOMPARE(original.Det.Items(0).Prod.comb.descANP, u"GASOLINA C COMUM"_s);
    QCOMPARE(original.pag.Count(), 1);
}

void ModeloTest::copiaDeColecao()
{
    TNFe nfe;
    {
        // On the heap and gone at the end of the block, so the checks that follow hold only if
        // `nfe.Det` has items of its own.
        auto outra = std::make_unique<TDetCollection>();
        outra->Add().Prod.cProd = u"A"_s;
        outra->Add().Prod.cProd = u"B"_s;
        nfe.Det = *outra;
    }
    QCOMPARE(nfe.Det.Count(), 2);
    QCOMPARE(nfe.Det.Items(1).Prod.cProd, u"B"_s);

    TDetCollectionItem substituto;
    substituto.Prod.cProd = u"C"_s;
    // Taken before SetItem: it sees "C" only because SetItem assigns into the existing item and
    // does not replace the object.
    TDetCollectionItem &primeiro = nfe.Det.Items(0);
    nfe.Det.SetItem(0, substituto);
    QCOMPARE(primeiro.Prod.cProd, u"C"_s);

    // A reference from Add stays valid while more items are added.
    TDetCollectionItem &terceiro = nfe.Det.Add();
    // Enough additions to make the vector grow. Growth moves the owning pointers, not the items,
    // and `terceiro` is still index 2 of 103.
    for (int i = 0; i < 100; ++i)
        nfe.Det.Add();
    terceiro.Prod.cProd = u"D"_s;
    QCOMPARE(nfe.Det.Items(2).Prod.cProd, u"D"_s);
    nfe.Det.Clear();
    QCOMPARE(nfe.Det.Count(), 0);
}

void ModeloTest::descricaoDoCombustivel_data()
{
    QTest::addColumn<QString>("tpComb");
    QTest::addColumn<QString>("descricao");

    QTest::newRow("02") << "02" << "02 - GASOLINA";
    QTest::newRow("2") << "2" << "02 - GASOLINA";
    QTest::newRow("first") << "1" << "01 - ALCOOL";
    QTest::newRow("last") << "18" << "18 - GASOLINA/ELETRICO";
    // 19 and 0 lie just outside the known codes on either side and come back unchanged.
    QTest::newRow("19") << "19" << "19";
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("letters") << "GAS" << "GAS";
    QTest::newRow("empty") << "" << "";
}

void ModeloTest::descricaoDoCombustivel()
{
    QFETCH(QString, tpComb);
    QFETCH(QString, descricao);
    TveicProd veiculo;
    veiculo.tpComb = tpComb;
    QCOMPARE(veiculo.CombDescricao(), descricao);
}

void ModeloTest::dinheiroQuatroCasas_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("dezMilesimos");

    QTest::newRow("three decimals stay") << 0.125 << qint64(1250);
    QTest::newRow("rounded up") << 2.71828 << qint64(27183);
    QTest::newRow("rounded down") << 2.71822 << qint64(27182);
    // The first four decimals give 10000, the fifth digit is 5 with nothing after it, and 10000 is
    // even, so it stays.
    QTest::newRow("tie to even down") << 1.00005 << qint64(10000);
    // The same tie on 10001, which is odd and goes up to 10002.
    QTest::newRow("tie to even up") << 1.00015 << qint64(10002);
    // A digit after the 5 makes it more than a tie, so it goes up although 10000 is even.
    QTest::newRow("above the tie") << 1.000051 << qint64(10001);
    // The sign is taken off before rounding and put back after it, so the result mirrors the
    // positive row.
    QTest::newRow("negative tie") << -1.00015 << qint64(-10002);
    QTest::newRow("negative") << -363.31 << qint64(-3633100);
    QTest::newRow("large") << 178226.99 << qint64(1782269900);
}

void ModeloTest::dinheiroQuatroCasas()
{
    QFETCH(double, valor);
    QFETCH(qint64, dezMilesimos);
    QCOMPARE(Currency(valor).raw(), dezMilesimos);
    // fromRaw takes ten-thousandths as they are, without rounding: 10002 reads as 1.0002.
    QCOMPARE(Currency::fromRaw(dezMilesimos).toDouble(), double(dezMilesimos) / 10000.0);
}

void ModeloTest::datas()
{
    QCOMPARE(EncodeDate(1899, 12, 30), 0.0);
    QCOMPARE(EncodeDate(2024, 3, 15), 45366.0);
    // 18 hours are 64800 of 86400 seconds, or 0.75 of a day.
    QCOMPARE(EncodeTime(18, 0, 0), 0.75);
    QCOMPARE(DateTimeToQDateTime(45366.75), QDateTime(QDate(2024, 3, 15), QTime(18, 0)));
    QCOMPARE(QDateTimeToDateTime(QDateTime(QDate(2024, 3, 15), QTime(18, 0))), 45366.75);
    QVERIFY(!DateTimeToQDateTime(0).isValid());
    QCOMPARE(QDateTimeToDateTime(QDateTime()), 0.0);
    // 2023 is not a leap year, so 29 February does not exist; below, hour 24 is refused because
    // hours end at 23.
    QVERIFY_THROWS_EXCEPTION(EOrvikDFeException, EncodeDate(2023, 2, 29));
    QVERIFY_THROWS_EXCEPTION(EOrvikDFeException, EncodeTime(24, 0, 0));
}

void ModeloTest::limparAssinatura()
{
    TSignature assinatura;
    // All four fields get text first, so a field left out of Clear makes its check fail.
    assinatura.URI = u"#NFe35"_s;
    assinatura.DigestValue = u"a"_s;
    assinatura.SignatureValue = u"b"_s;
    assinatura.X509Certificate = u"c"_s;
    assinatura.Clear();
    QVERIFY(assinatura.URI.isEmpty());
    QVERIFY(assinatura.DigestValue.isEmpty());
    QVERIFY(assinatura.SignatureValue.isEmpty());
    QVERIFY(assinatura.X509Certificate.isEmpty());
}

// Runs the slots without creating an application object, as they need no event loop.
QTEST_APPLESS_MAIN(ModeloTest)
#include "modelo_test.moc"
