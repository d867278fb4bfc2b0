/*
 * Exercises the free routines of untmetodosglobais through Qt Test, mostly with tables of input
 * and expected result. The rows sit on the borders of each rule: the second comma, the minute that
 * rounds up to an hour, the date that does not exist. Failing input is checked too, as a false
 * result, a cancelled key or an EConvertError. The cases share no state, so their order does not
 * matter.
 */
#include "excecoes.h"
#include "untmetodosglobais.h"

#include <QTest>

class TstMetodosGlobais final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: the latter fills the
    // table, and the former then runs once per row.
    void filtrosDeTecla_data();
    void filtrosDeTecla();
    void pedacosDeTexto();
    void pedacoNaoInteiro();
    void juncoes();
    void datas_data();
    void datas();
    void reais_data();
    void reais();
    void acentos();
    void tipoLogradouro_data();
    void tipoLogradouro();
    void parametroDeDataCortaAHora();
    void base64();
    void quantidadeDeHoras_data();
    void quantidadeDeHoras();
    void serialDeData();
};

void TstMetodosGlobais::filtrosDeTecla_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QChar>("tecla");
    QTest::addColumn<bool>("negativo");
    QTest::addColumn<bool>("passa");
    // The text column is what the field already holds before the key arrives, so "1,5" plus
    // another comma must be refused, while "15" may still take its first one.
    QTest::newRow("segunda vírgula") << "1,5" << QChar(',') << false << false;
    QTest::newRow("primeira vírgula") << "15" << QChar(',') << false << true;
    QTest::newRow("menos sem negativo") << "1,5" << QChar('-') << false << false;
    QTest::newRow("menos com negativo") << "15" << QChar('-') << true << true;
    QTest::newRow("dígito") << "1,5" << QChar('7') << false << true;
    // Character 8 is backspace; if the filter cancelled it, the user could not correct a typed
    // number.
    QTest::newRow("retrocesso") << "1,5" << QChar(8) << false << true;
    QTest::newRow("ponto") << "15" << QChar('.') << false << false;
}

void TstMetodosGlobais::filtrosDeTecla()
{
    QFETCH(QString, texto);
    QFETCH(QChar, tecla);
    QFETCH(bool, negativo);
    QFETCH(bool, passa);
    // The filter changes the key through a reference, so it works on a copy and the outcome is
    // read from whether that copy became the null character.
    QChar k = tecla;
    SoNumeros(texto, k, negativo);
    QCOMPARE(!k.isNull(), passa);

    // These checks do not use the row's data; they simply repeat with every row.
    QChar inteiro = QChar('.');
    SoNumeroInteiro(inteiro);
    QVERIFY(inteiro.isNull());
    inteiro = QChar('4');
    SoNumeroInteiro(inteiro);
    QCOMPARE(inteiro, QChar('4'));
}

void TstMetodosGlobais::pedacosDeTexto()
{
    // An empty piece between two delimiters is kept, so positions in the list match positions in
    // the text. The blank before "2" is dropped.
    QCOMPARE(strToMatrizTexto(QStringLiteral("1, 2,,3"), QStringLiteral(",")),
             (TMatrizTexto{"1", "2", "", "3"}));
    // The blank after "a" survives, and a delimiter at the end opens one last, empty piece.
    QCOMPARE(strToMatrizTexto(QStringLiteral("a ,b,"), QStringLiteral(",")), (TMatrizTexto{"a ", "b", ""}));
    QVERIFY(strToMatrizTexto(QString(), QStringLiteral(",")).isEmpty());
    QCOMPARE(strToMatrizInteiro(QStringLiteral("1, 2,3"), QStringLiteral(",")), (TMatrizInteiro{1, 2, 3}));
}

void TstMetodosGlobais::pedacoNaoInteiro()
{
    // The empty middle piece is an error for integers; it is neither skipped nor read as 0.
    QVERIFY_THROWS_EXCEPTION(EConvertError, strToMatrizInteiro(QStringLiteral("1,,3"), QStringLiteral(",")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, strToMatrizInteiro(QStringLiteral("1,x"), QStringLiteral(",")));
}

void TstMetodosGlobais::juncoes()
{
    // Empty items at the front leave no delimiter behind, because one is written only once the
    // result has text.
    QCOMPARE(MatrizTextoToStr({"", "", "a", "b"}, QStringLiteral(", ")), QStringLiteral("a, b"));
    QCOMPARE(MatrizInteiroToStr({}, QStringLiteral(","), QStringLiteral("0")), QStringLiteral("0"));
    QCOMPARE(MatrizInteiroToStr({4, 5}, QStringLiteral(", "), QStringLiteral("0")), QStringLiteral("4, 5"));
    QCOMPARE(MatrizToJSON({7, 8}), (QJsonArray{7, 8}));
}

void TstMetodosGlobais::datas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::newRow("31 de fevereiro") << "31/02/2024" << false;
    QTest::newRow("29 de fevereiro bissexto") << "29/02/2024" << true;
    QTest::newRow("com hora") << "29/02/2024 23:59" << true;
    // The hour ends at 23, so 24:00 is not accepted as midnight of the next day.
    QTest::newRow("24 horas") << "29/02/2024 24:00" << false;
    QTest::newRow("com segundos") << "01/01/2025 10:11:12" << true;
    QTest::newRow("segundos demais") << "01/01/2025 10:11:60" << false;
    // It has the accepted length of 10, but the parts are read at fixed positions: the month comes
    // from "4-", which is no number and counts as 0.
    QTest::newRow("ano na frente") << "2024-02-29" << false;
    // Only the digits at their positions are checked, so the characters between them may differ.
    QTest::newRow("separador qualquer") << "01-12.2025" << true;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("letras") << "aa/bb/cccc" << false;
}

void TstMetodosGlobais::datas()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(DataValida(texto), valida);
}

void TstMetodosGlobais::reais_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("milhar com ponto") << "1.234,56" << false;
    QTest::newRow("vírgula decimal") << "1234,56" << true;
    QTest::newRow("negativo") << "-5" << false;
    // Empty text holds no character to refuse, so it passes; a caller that needs a value must test
    // for that itself.
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("duas vírgulas") << "1,2,3" << false;
}

void TstMetodosGlobais::reais()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(RealValido(texto), valido);
}

void TstMetodosGlobais::acentos()
{
    QCOMPARE(RemoveAcentos(QStringLiteral("Ação")), QStringLiteral("Acao"));
    // RemoveAcentos knows only the letters of its own table, and these two are not in it;
    // TrocarLetrasAcentuadas below does convert them.
    QCOMPARE(RemoveAcentos(QStringLiteral("èñ")), QStringLiteral("èñ"));
    QCOMPARE(TrocarLetrasAcentuadas(QStringLiteral("Ação São José è ñ")), QStringLiteral("Acao Sao Jose e n"));
    QCOMPARE(TrocarLetrasAcentuadas(QStringLiteral("€")), QStringLiteral("?"));
}

void TstMetodosGlobais::tipoLogradouro_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::newRow("vazio") << "  " << int(tlRua);
    QTest::newRow("avenida") << "Avenida Brasil" << int(tlAvenida);
    // The word counts wherever it stands in the name, not just at the start.
    QTest::newRow("praça e rua") << "Rua da Praça Central" << int(tlPraca);
    QTest::newRow("rodovia nunca") << "Rodovia BR-101" << int(tlRua);
    QTest::newRow("minúsculas") << "avenida paulista" << int(tlAvenida);
}

void TstMetodosGlobais::tipoLogradouro()
{
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QCOMPARE(int(TipoLogradouro(nome)), tipo);
}

void TstMetodosGlobais::parametroDeDataCortaAHora()
{
    const TParam p = AddParamDt(QStringLiteral("DATA"), QDateTime(QDate(2026, 12, 16), QTime(18, 0)));
    QCOMPARE(p.DataType, ftDate);
    // 18:00 is past midday, so rounding to the nearest day would give the 17th here.
    QCOMPARE(p.Value.toDate(), QDate(2026, 12, 16));
    QCOMPARE(p.AsString(), QStringLiteral("2026-12-16"));
    QCOMPARE(AddParamBln(true).AsString(), QStringLiteral("True"));
    QVERIFY(AddParamJSon(QJsonArray{1, 2}).EhJson());
}

void TstMetodosGlobais::base64()
{
    // The explicit length states that exactly three bytes are expected, the last one above 127.
    QCOMPARE(DecodeBase64(QStringLiteral("AQL/")), QByteArray("\x01\x02\xff", 3));
    QVERIFY_THROWS_EXCEPTION(EConvertError, DecodeBase64(QStringLiteral("A@==")));
}

void TstMetodosGlobais::quantidadeDeHoras_data()
{
    QTest::addColumn<double>("dias");
    QTest::addColumn<bool>("segundos");
    QTest::addColumn<QString>("texto");
    const double minuto = 1.0 / 1440;
    QTest::newRow("zero") << 0.0 << false << "00:00";
    QTest::newRow("meio dia") << 0.5 << false << "12:00";
    // 0.0625 of a day is 1.5 hours; the sign applies to the whole text, not to the hours alone.
    QTest::newRow("negativo") << -0.0625 << false << "-01:30";
    QTest::newRow("cem horas") << 100.0 / 24 << false << "100:00";
    // A minute that is all but whole rounds up, never to "00:60".
    QTest::newRow("59,996 minutos") << 59.996 * minuto << false << "01:00";
    QTest::newRow("59,994 minutos") << 59.994 * minuto << false << "00:59";
    // This is about 0.14 of a minute, which shows as zero and therefore carries no minus sign.
    QTest::newRow("quase nada negativo") << -0.0001 << false << "00:00";
    QTest::newRow("com segundos") << (8 * 3600 + 30 * 60 + 15) / 86400.0 << true << "08:30:15";
    // The rounded second carries into the minutes instead of showing "00:00:60".
    QTest::newRow("59,6 segundos") << 59.6 / 86400 << true << "00:01:00";
}

void TstMetodosGlobais::quantidadeDeHoras()
{
    QFETCH(double, dias);
    QFETCH(bool, segundos);
    QFETCH(QString, texto);
    QCOMPARE(ObterQtdHoras(segundos, dias), texto);
}

void TstMetodosGlobais::serialDeData()
{
    // The base date itself is day 0.
    QCOMPARE(DataParaSerial(QDate(1899, 12, 30)), 0.0);
    QCOMPARE(DataParaSerial(QDate(2024, 3, 4)), 45355.0);
    // 18:00 is three quarters of a day, hence .75, a fraction a double holds exactly, so comparing
    // for equality works.
    QCOMPARE(DataParaSerial(QDateTime(QDate(2024, 3, 4), QTime(18, 0))), 45355.75);
    QCOMPARE(SerialParaDataHora(45355.75), QDateTime(QDate(2024, 3, 4), QTime(18, 0)));
}

// The appless main creates no application object, so routines tested here must not depend on one.
// The moc include after it is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_APPLESS_MAIN(TstMetodosGlobais)
#include "tst_metodosglobais.moc"
