/*
 * Pins the exact JSON and text forms of values, datasets, parameters, deltas and access keys. Most
 * tests compare the written bytes with a literal and then read them back, so a change made equally
 * to a writer and its reader still fails. The table-driven tests take their rows from the slot of
 * the same name ending in _data. Readers answer an optional and fill an error text, which is shown
 * when a read fails unexpectedly.
 */
#include "conjuntodados.h"
#include "deltajson.h"
#include "parametrosjson.h"
#include "textobrasileiro.h"
#include "uobjacesso.h"
#include "valorjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QtTest>

class TesteWire final : public QObject
{
    Q_OBJECT

private slots:
    void textos_data();
    void textos();
    void textosInvalidos_data();
    void textosInvalidos();
    void localeDaMaquinaNaoInfluencia();

    void conjuntoDadosLeitura();
    void conjuntoDadosIdaEVolta();
    void listaBytes_data();
    void listaBytes();

    void parametros();
    void parametroQueNaoConverte();
    void delta();

    void criptografia_data();
    void criptografia();
};

// Each row: the value, its type code and the Brazilian text.
void TesteWire::textos_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("texto");
    // Integers are held as qlonglong because that is the type ValorJson::ler puts in the variant
    // compared below.
    QTest::newRow("inteiro negativo") << QVariant(qlonglong(-42)) << int(tdpInteger) << "-42";
    QTest::newRow("real com vírgula") << QVariant(1234.5) << int(tdpExtended) << "1234,5";
    QTest::newRow("real inteiro") << QVariant(3.0) << int(tdpExtended) << "3";
    QTest::newRow("data") << QVariant(QDate(2024, 5, 17)) << int(tdpDate) << "17/05/2024";
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9))) << int(tdpDateTime)
                                 << "17/05/2024 08:05:09";
    QTest::newRow("hora") << QVariant(QTime(23, 59, 1)) << int(tdpTime) << "23:59:01";
}

void TesteWire::textos()
{
    QFETCH(QVariant, valor);
    QFETCH(int, tipo);
    QFETCH(QString, texto);
    const auto t = static_cast<TTipoDadosParametros>(tipo);
    QCOMPARE(ValorJson::texto(valor, t), texto);
    QString erro;
    // The text just checked is read back under the same type code, so each row proves both
    // directions.
    const auto lido = ValorJson::ler(QJsonValue(texto), t, &erro);
    QVERIFY2(lido, qPrintable(erro));
    QCOMPARE(*lido, valor);
}

// Texts that must not convert: the other side would read another value.
void TesteWire::textosInvalidos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tipo");
    QTest::newRow("ponto decimal") << "12.5" << int(tdpExtended);
    QTest::newRow("duas vírgulas") << "1,2,3" << int(tdpExtended);
    // This one has the right shape, two digits, two digits and four, and falls only at the
    // calendar check.
    QTest::newRow("31 de fevereiro") << "31/02/2024" << int(tdpDate);
    QTest::newRow("data ISO") << "2024-05-17" << int(tdpDate);
    QTest::newRow("hora 25") << "17/05/2024 25:00:00" << int(tdpDateTime);
    QTest::newRow("inteiro com letras") << "12a" << int(tdpInteger);
    QTest::newRow("lógico desconhecido") << "talvez" << int(tdpBoolean);
}

void TesteWire::textosInvalidos()
{
    QFETCH(QString, texto);
    QFETCH(int, tipo);
    QString erro;
    QVERIFY(!ValorJson::ler(QJsonValue(texto), static_cast<TTipoDadosParametros>(tipo), &erro));
    // The message has to quote the refused text, so that a user can find the bad value.
    QVERIFY(erro.contains(texto));
}

void TesteWire::localeDaMaquinaNaoInfluencia()
{
    // A default-constructed QLocale copies the current default, so it must be taken before
    // setDefault replaces it.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A failing QCOMPARE returns from the function at once; the guard still restores the locale
    // for the tests that follow.
    const auto restaurar = qScopeGuard([&] { QLocale::setDefault(anterior); });
    QCOMPARE(TextoBrasileiro::deReal(0.25), QStringLiteral("0,25"));
    // Day first gives 3 April. The month-first order of the United States would give 4 March, so
    // the two readings can't be confused.
    QCOMPARE(TextoBrasileiro::paraData(u"03/04/2024"), std::optional<QDate>(QDate(2024, 4, 3)));
    QCOMPARE(TextoBrasileiro::paraReal(u"1,5"), std::optional<double>(1.5));
}

void TesteWire::conjuntoDadosLeitura()
{
    // Field order is the text's order (Z before A), a null stays null, an
    // unknown code (9) drops its field and its values, a short row is padded
    // with nulls, and field names are upper-cased.
    const QByteArray json = R"([{"Zeta":[1,20],"desconhecido":[9,0],"A":[0,0],"L":[7,0],"D":["3","0"]},)"
                            R"([["um","x",1,1,"17/05/2024"],[null,"y",2]]])";
    QString erro;
    const auto conjunto = ConjuntoDados::ler(json, &erro);
    QVERIFY2(conjunto, qPrintable(erro));
    QCOMPARE(conjunto->campos.size(), 4);
    QCOMPARE(conjunto->campos[0].nome, QStringLiteral("ZETA"));
    QCOMPARE(conjunto->campos[0].tamanho, 20);
    QCOMPARE(conjunto->campos[1].nome, QStringLiteral("A"));
    // Type code and size came as the strings "3" and "0", which are accepted like numbers.
    QCOMPARE(conjunto->campos[3].tipo, tdpDate);
    // The "x" under the unknown field is skipped along with its column, so the values after it
    // stay aligned with their own fields. The boolean is kept as the integer 1.
    QCOMPARE(conjunto->linhas[0], (QVariantList{QStringLiteral("um"), qlonglong(1), 1, QDate(2024, 5, 17)}));
    QVERIFY(conjunto->linhas[1][0].isNull());
    // The short row [null,"y",2] becomes null, 2, null, null: "y" is dropped and the last two
    // fields are filled in.
    QCOMPARE(conjunto->linhas[1][1], QVariant(qlonglong(2)));
    QVERIFY(conjunto->linhas[1][3].isNull());

    // One value that doesn't convert refuses the whole dataset, unlike an unknown type code, which
    // only drops its field.
    QVERIFY(!ConjuntoDados::ler(R"([{"D":[3,0]},[["2024-05-17"]]])", &erro));
    QVERIFY(!ConjuntoDados::ler("não é json", &erro));
}

void TesteWire::conjuntoDadosIdaEVolta()
{
    ConjuntoDados original;
    original.campos = {{QStringLiteral("CHAVE"), tdpInteger, 0},     {QStringLiteral("TNOME"), tdpString, 60},
                       {QStringLiteral("NVALOR"), tdpExtended, 0},   {QStringLiteral("LATIVO"), tdpBoolean, 0},
                       {QStringLiteral("DHORA"), tdpDateTime, 0},    {QStringLiteral("HHORA"), tdpTime, 0},
                       {QStringLiteral("MTEXTO"), tdpMemo, 0},       {QStringLiteral("MARQUIVO"), tdpBlob, 0}};
    // One row has a value for each type, with quotes, a backslash, a line break and accents to
    // exercise escaping, and the other is null throughout.
    original.linhas = {{qlonglong(7), QStringLiteral("Aspas \" e \\ barra\ne linha"), 12.5, 1,
                        QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), QTime(6, 0), QStringLiteral("ação"),
                        QByteArray("\x01\x02\xff", 3)},
                       {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}};
    const QByteArray json = original.escrever();
    QVERIFY(QJsonDocument::fromJson(json).isArray());
    QVERIFY(json.startsWith(R"([{"CHAVE":[0,0],"TNOME":[1,60],"NVALOR":[2,0],"LATIVO":[7,0])"));
    // In a dataset a real is a JSON number with a point, while dates and times are Brazilian
    // texts.
    QVERIFY(json.contains(R"(12.5,1,"31/12/2024 23:59:59","06:00:00")"));
    QString erro;
    const auto lido = ConjuntoDados::ler(json, &erro);
    QVERIFY2(lido, qPrintable(erro));
    QCOMPARE(lido->linhas, original.linhas);

    ConjuntoDados vazio;
    vazio.campos = original.campos.mid(0, 1);
    // Without rows the fields are still described and the row list is written as an empty array.
    QCOMPARE(vazio.escrever(), QByteArray(R"([{"CHAVE":[0,0]},[]])"));
}

void TesteWire::listaBytes_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("três bytes") << QByteArray(R"(["1, 2, 255", 3])") << QByteArray("\x01\x02\xff", 3);
    // The second element limits how many values are taken: with 2, the 255 is left out.
    QTest::newRow("contagem menor") << QByteArray(R"(["1, 2, 255", 2])") << QByteArray("\x01\x02", 2);
    QTest::newRow("sem espaços") << QByteArray(R"(["1,2", 2])") << QByteArray("\x01\x02", 2);
    QTest::newRow("vazia") << QByteArray(R"(["", 0])") << QByteArray();
}

void TesteWire::listaBytes()
{
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, bytes);
    const auto lidos = ValorJson::lerListaBytes(QJsonDocument::fromJson(json).array());
    QVERIFY(lidos);
    QCOMPARE(*lidos, bytes);
    // Writing has a single form, with a comma and a space, although reading also takes the list
    // without spaces.
    QCOMPARE(ValorJson::listaBytes(QByteArray("\x01\x02\xff", 3)), (QJsonArray{QStringLiteral("1, 2, 255"), 3}));
}

void TesteWire::parametros()
{
    // The third entry has no name, and the last one carries JSON text, marked by the final true.
    const QList<ValorTipado> lista{
        {QStringLiteral("CHAVE"), tdpInteger, 0, qlonglong(5)},
        {QStringLiteral("ATIVO"), tdpBoolean, 0, 1},
        {QString(), tdpExtended, 0, 12.5},
        {QStringLiteral("DATA"), tdpDate, 0, QDate(2024, 5, 17)},
        {QStringLiteral("NADA"), tdpString, 0, QVariant()},
        {QStringLiteral("LISTA"), tdpString, 0, QStringLiteral("[1,2,3]"), true},
    };
    // Parameters carry numbers as text, so 5 becomes "5" and 12.5 becomes "12,5", while a boolean
    // stays the number 1. The unnamed entry is keyed by its position counted from 0, here "2", and
    // the JSON entry is embedded as an array, not as a quoted string.
    const QByteArray json = ParametrosJson::escrever(lista);
    QCOMPARE(json, QByteArray(R"([{"CHAVE":["5",0,0],"ATIVO":[1,7,0],"2":["12,5",2,0],"DATA":["17/05/2024",3,0],)"
                              R"("NADA":[null,1,0],"LISTA":[[1,2,3],1,0]}])"));
    QString erro;
    const auto lidos = ParametrosJson::ler(json, &erro);
    QVERIFY2(lidos, qPrintable(erro));
    QCOMPARE(lidos->size(), lista.size());
    for (int i = 0; i < lista.size(); ++i) {
        QCOMPARE(lidos->at(i).valor, lista[i].valor);
        QCOMPARE(lidos->at(i).json, lista[i].json);
    }
    // The position used as a key comes back as the name, which is why the loop above compares
    // values and flags but not names.
    QCOMPARE(lidos->at(2).nome, QStringLiteral("2"));
}

void TesteWire::parametroQueNaoConverte()
{
    QString erro;
    QVERIFY(!ParametrosJson::ler(R"([{"CHAVE":["abc",0,0]}])", &erro));
    QVERIFY(erro.contains(QStringLiteral("CHAVE")));
    // An unknown type code refuses the parameters, whereas a dataset merely drops such a field.
    QVERIFY(!ParametrosJson::ler(R"([{"CHAVE":["1",42,0]}])", &erro));
    QVERIFY(!ParametrosJson::ler("[{", &erro));
    // An empty array is a valid list with no parameters, not an error.
    QVERIFY(ParametrosJson::ler("[]", &erro)->isEmpty());
}

void TesteWire::delta()
{
    Delta d;
    d.classeServidor = QStringLiteral("TBD_Empresa");
    d.campos = {{QStringLiteral("TDESCRICAO"), tdpString, 100, QStringLiteral("Nova")},
                {QStringLiteral("CHAVE"), tdpInteger, 0, QVariant()},
                {QStringLiteral("NVALOR"), tdpExtended, 0, 2.25},
                {QStringLiteral("LPADRAO"), tdpBoolean, 0, 1}};
    // A delta writes numbers natively, 2.25 and not "2,25", which sets it apart from parameters.
    // The server class goes in an object of its own ahead of the fields.
    const QByteArray json = d.escrever();
    QCOMPARE(json, QByteArray(R"([{"ClasseServidor":"TBD_Empresa"},{"TDESCRICAO":["Nova",1,100],"CHAVE":[null,0,0],)"
                              R"("NVALOR":[2.25,2,0],"LPADRAO":[1,7,0]}])"));
    QString erro;
    const auto lido = Delta::ler(json, &erro);
    QVERIFY2(lido, qPrintable(erro));
    QCOMPARE(lido->classeServidor, d.classeServidor);
    QCOMPARE(lido->campos.size(), 4);
    QCOMPARE(lido->campos[0].nome, QStringLiteral("TDESCRICAO"));
    QCOMPARE(lido->campos[2].valor, QVariant(2.25));

    // Without a server class the field object is the only element.
    const auto semClasse = Delta::ler(R"([{"tdescricao":["x",1,10]}])", &erro);
    QVERIFY(semClasse && semClasse->classeServidor.isEmpty());
    QCOMPARE(semClasse->campos[0].nome, QStringLiteral("TDESCRICAO"));
    QVERIFY(!Delta::ler(R"([{"D":["31/02/2024",3,0]}])", &erro));
}

void TesteWire::criptografia_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<int>("zerosNoFim");
    QTest::newRow("vazia") << QString() << QString(255, u'0') << 255;
    QTest::newRow("longa demais") << QString(256, u'a') << QString(255, u'0') << 255;
    // For 'a' (97) and length 3 the first index is (3 + 97) mod 36 = 28, the letter S, and the
    // second is (3 + 97 * 2) mod 36 = 17, the letter H.
    QTest::newRow("abc") << "abc" << "SH6VK9YNC1" << 0;
    // 255 / 7 is 36 symbols per character, which fills 252 places and leaves 3 zeros of padding.
    QTest::newRow("sete caracteres") << "abcdefg" << QString() << 3;
    // (1 + 35) mod 36 is symbol 0.
    QTest::newRow("cerquilha") << "#" << "0" << 0;
}

void TesteWire::criptografia()
{
    QFETCH(QString, senha);
    QFETCH(QString, inicio);
    QFETCH(int, zerosNoFim);
    const QString chave = TCriptografia().Criptografar(senha);
    QCOMPARE(chave.size(), 255);
    QVERIFY2(chave.startsWith(inicio), qPrintable(chave));
    QVERIFY(chave.endsWith(QString(zerosNoFim, u'0')));
    // Checks that the padding is no longer than expected, by looking at the symbol just before it.
    // A key made only of zeros has no such symbol and the index would be -1, hence the condition.
    if (zerosNoFim < 255)
        QVERIFY(chave.at(255 - zerosNoFim - 1) != u'0' || zerosNoFim == 0);
    QCOMPARE(TCriptografia().Descriptografar(senha), senha);
}

QTEST_APPLESS_MAIN(TesteWire)
#include "tst_wire.moc"
