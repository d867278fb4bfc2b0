/*
 * Qt Test checks for reading a JSON packet into a dataset and for the column storage that holds
 * its values. Valid packets go through both TOrvikClientDataSet and ConjuntoDados::ler, and the
 * two results are compared field by field, so the second reader supplies the expected answer.
 * Refused packets are compared by the message of the exception they raise. The last two tests skip
 * JSON and drive ColunaDados directly. Where a slot ends in _data, it fills a table and its
 * namesake runs once per row; tests share no dataset or column.
 */
#include "colunadados.h"
#include "conjuntodados.h"
#include "excecoes.h"
#include "uorvikclientdataset.h"

#include <QTest>

namespace {

// What a cell holds, comparable between the dataset and the tree reader
// (which keep integers and booleans in different integer types).
QString celula(const QVariant &valor)
{
    // Null is tested first because a null variant also turns into an empty string, and would then
    // compare equal to a real "".
    if (valor.isNull())
        return QStringLiteral("<nulo>");
    // Hex keeps bytes that are not valid text apart: 1, 2, 255 gives "0102ff", whereas decoding as
    // UTF-8 would replace the 255.
    if (valor.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(valor.toByteArray().toHex());
    return valor.toString();
}

QString mensagemAoLer(const QByteArray &json)
{
    // Other exception types are not caught here, so they fail the test instead of passing as a
    // message.
    try {
        TOrvikClientDataSet::JSonToOrvikClientDataSet(json);
    } catch (const EConvertError &e) {
        return e.Message();
    }
    // A packet that is unexpectedly accepted yields this mark, which matches none of the expected
    // messages.
    return QStringLiteral("<leu>");
}

const QString NaoEJson = QStringLiteral("O conjunto de dados recebido não é um JSON válido.");

} // namespace

class TstPacoteJson : public QObject
{
    Q_OBJECT

private slots:
    void igualAoLeitorDeArvore_data();
    void igualAoLeitorDeArvore();
    void textosDecodificados_data();
    void textosDecodificados();
    void textoRecusado_data();
    void textoRecusado();
    void colunaAlargaSemPerderValores();
    void textoRepetidoNaoSeMisturaAoTrocar();
};

// Every valid text reads as the reader built on QJsonDocument reads it: the
// same fields, rows and values.
void TstPacoteJson::igualAoLeitorDeArvore_data()
{
    // The column name and type must match the QFETCH in the test, or the fetch fails at run time.
    QTest::addColumn<QByteArray>("json");
    // A packet is an array: first an object mapping each field name to a pair whose first number
    // selects the type, then the array of rows. Row values are matched to fields by position.
    QTest::newRow("every type") << QByteArray(
        R"([{"CHAVE":[0,0],"TNOME":[1,20],"NVALOR":[2,0],"DDATA":[3,0],"DDH":[4,0],"MOBS":[5,0],"BARQ":[6,0],)"
        R"("LATIVO":[7,0],"HENTRADA":[8,0]},[[1,"Ana",1.5,"17/05/2024","17/05/2024 10:11:12","memo",)"
        R"(["1, 2, 255", 3],1,"08:05:09"],[-2,"",-0.25,null,"17/05/2024",null,"abc",0,null]]])");
    // Exponents also appear in the integer field N (1E2, 1e15). 12345678901234567890 is above the
    // signed 64-bit maximum, 9223372036854775807, so it goes in R.
    QTest::newRow("numbers in every spelling") << QByteArray(
        R"([{"N":[0,0],"R":[2,0],"L":[7,0]},[[0,0,0],[-0,1e2,5],[1E2,-1.5e-3,-1],[123456789012345,12345678901234567890,2.0],)"
        R"([1e15,1e308,1e0]]])");
    QTest::newRow("texts for numbers, numbers for texts") << QByteArray(
        R"([{"N":[0,0],"R":[2,0],"T":[1,5],"L":[7,0]},[["12","2,5",42,"S"],[" 7 ","-1,25",0.1,"false"],)"
        R"([null,null,-3.5e1,true]]])");
    // A field left out still occupies its place in the row: the nested value for A must be skipped
    // whole for B to receive "b". The second row ends before B.
    QTest::newRow("unknown codes left out with their values") << QByteArray(
        R"([{"A":[9,0],"B":[1,3],"C":[-1,0],"D":["0","8"],"E":[{},[]]},[[[1,{"x":[2]}],"b",7,4,5],["a"]]])");
    QTest::newRow("short, long and odd rows") << QByteArray(
        R"([{"A":[0,0],"B":[1,3]},[[1],[2,"x","extra",[3]],[],5,"row",{"a":1},null,[3,"y"]]])");
    QTest::newRow("blanks everywhere") << QByteArray(
        " \n[ {\t\"A\" : [ 0 , 0 ] , \"B\":[1,2] } ,\r\n [ [ 1 , \"a\" ] , [ 2,null ] ] ] \n");
    QTest::newRow("only the fields") << QByteArray(R"([{"A":[0,0]}])");
    QTest::newRow("rows not an array") << QByteArray(R"([{"A":[0,0]},{"linhas":[[1]]}])");
    QTest::newRow("elements after the rows") << QByteArray(R"([{"A":[0,0]},[[1]],"mais",[[2]],{"b":null}])");
    QTest::newRow("names in another case") << QByteArray(R"([{"chave":[0,0],"Nome":[1,9]},[[1,"a"]]])");
    // A repeats directly, after a different text and as ""; B has a null between equal texts,
    // which must not pick up the previous value.
    QTest::newRow("repeated texts") << QByteArray(
        R"([{"A":[1,9],"B":[5,0]},[["x","m"],["x","m"],["y","m"],["x",null],["x","m"],["","m"],["",""]]])");
}

void TstPacoteJson::igualAoLeitorDeArvore()
{
    QFETCH(QByteArray, json);
    QString erro;
    const auto esperado = ConjuntoDados::ler(json, &erro);
    // The pointer is dereferenced below, so a packet the reference reader refuses must stop the
    // test here.
    QVERIFY2(esperado, qPrintable(erro));
    const auto ds = TOrvikClientDataSet::JSonToOrvikClientDataSet(json);
    QStringList nomes;
    for (const CampoConjuntoDados &campo : esperado->campos)
        nomes.append(campo.nome);
    // Names and row count are compared before the values; a mismatch returns at once, so the loops
    // never index a field or row that one side lacks.
    QCOMPARE(ds->FieldNames(), nomes);
    QCOMPARE(ds->RecordCount(), esperado->linhas.size());
    for (int linha = 0; linha < esperado->linhas.size(); ++linha) {
        for (int c = 0; c < nomes.size(); ++c) {
            const QVariant lido = ds->ValorNoRegistro(linha, ds->Fields(c));
            // value(c) gives a null variant past the end of a short row, so missing cells are
            // expected to read as null.
            QCOMPARE(celula(lido), celula(esperado->linhas[linha].value(c)));
        }
    }
}

void TstPacoteJson::textosDecodificados_data()
{
    // The text includes its JSON quotes, as the test pastes it straight into a packet.
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("escapes") << QByteArray(R"("a\"b\\c\/d\b\f\n\r\t")") << QStringLiteral("a\"b\\c/d\b\f\n\r\t");
    QTest::newRow("escaped letters") << QByteArray(R"("a\u00e7\u00E3o")") << QStringLiteral("ação");
    QTest::newRow("raw UTF-8") << QByteArray("\"a\xC3\xA7\xC3\xA3o \xF0\x9F\x98\x80\"") << QStringLiteral("ação 😀");
    // D83D and DE00 combine into the single code point U+1F600.
    QTest::newRow("surrogate pair") << QByteArray(R"("\ud83d\ude00!")") << QStringLiteral("😀!");
    QTest::newRow("surrogate alone") << QByteArray(R"("a\ud800b")") << QStringLiteral("a\uFFFDb");
    // After a high surrogate the reader looks for its partner; finding \n instead, it must still
    // deliver the line feed.
    QTest::newRow("surrogate before another escape") << QByteArray(R"("\ud800\n")") << QStringLiteral("\uFFFD\n");
    // The expected text has three characters with a NUL in the middle; treating it as a C string
    // would cut it to "a".
    QTest::newRow("NUL escaped") << QByteArray(R"("a\u0000b")") << QString(QStringLiteral("a_b")).replace(u'_', QChar(0));
    // QString compares null and empty as equal, so this row does not tell them apart.
    QTest::newRow("empty") << QByteArray(R"("")") << QString();
}

void TstPacoteJson::textosDecodificados()
{
    QFETCH(QByteArray, texto);
    QFETCH(QString, esperado);
    // The same text fills fields of two types, 1 and 5, to cover both ways of storing it.
    const auto ds = TOrvikClientDataSet::JSonToOrvikClientDataSet(R"([{"T":[1,50],"M":[5,0]},[[)" + texto + ","
                                                                  + texto + "]]]");
    QCOMPARE(ds->GetStr(QStringLiteral("T")), esperado);
    QCOMPARE(ds->GetStr(QStringLiteral("M")), esperado);
}

// A text that is not JSON never opens, wherever the fault lies; a value that
// does not convert is told only when the text as a whole is JSON.
void TstPacoteJson::textoRecusado_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("mensagem");
    // This prefix leaves the outer array open, so each row using it must add the rows and the
    // closing bracket.
    const QByteArray campos = R"([{"A":[0,0],"T":[1,9]},)";
    QTest::newRow("empty text") << QByteArray() << NaoEJson;
    QTest::newRow("object") << QByteArray(R"({"A":[0,0]})") << NaoEJson;
    QTest::newRow("unclosed") << campos + R"([[1,"a"]])" << NaoEJson;
    QTest::newRow("garbage after") << campos + R"([[1,"a"]]] x)" << NaoEJson;
    QTest::newRow("missing comma") << campos + R"([[1 "a"]]])" << NaoEJson;
    QTest::newRow("trailing comma") << campos + R"([[1,"a"],]])" << NaoEJson;
    // C's strtod accepts 01, 1. and +1, so number syntax has to be checked apart from conversion.
    QTest::newRow("leading zero") << campos + R"([[01,"a"]]])" << NaoEJson;
    QTest::newRow("bare point") << campos + R"([[1.,"a"]]])" << NaoEJson;
    QTest::newRow("bare minus") << campos + R"([[-,"a"]]])" << NaoEJson;
    QTest::newRow("plus sign") << campos + R"([[+1,"a"]]])" << NaoEJson;
    QTest::newRow("bare exponent") << campos + R"([[1e,"a"]]])" << NaoEJson;
    QTest::newRow("bad literal") << campos + R"([[nul,"a"]]])" << NaoEJson;
    QTest::newRow("single quotes") << campos + R"([[1,'a']]])" << NaoEJson;
    QTest::newRow("raw control character") << campos + "[[1,\"a\x01\"]]]" << NaoEJson;
    QTest::newRow("bad escape") << campos + R"([[1,"a\x"]]])" << NaoEJson;
    QTest::newRow("short escape") << campos + R"([[1,"\u12"]]])" << NaoEJson;
    QTest::newRow("escape not hex") << campos + R"([[1,"\u12zz"]]])" << NaoEJson;
    QTest::newRow("escape with a sign") << campos + R"([[1,"\u-123"]]])" << NaoEJson;
    // C3 needs a continuation byte from 80 to BF, and 28 is not one.
    QTest::newRow("not UTF-8") << campos + "[[1,\"a\xC3\x28\"]]]" << NaoEJson;
    QTest::newRow("unterminated text") << campos + R"([[1,"a]]])" << NaoEJson;
    QTest::newRow("bad key in a skipped object") << campos + R"([[1,"a",{a:1}]]])" << NaoEJson;
    // The brackets balance, so nesting depth alone is the reason for refusal.
    QTest::newRow("too deep") << campos + "[[1,\"a\"," + QByteArray(2000, '[') + QByteArray(2000, ']') + "]]]"
                              << NaoEJson;
    QTest::newRow("fields not an object") << QByteArray(R"([5,[[1]]])")
                                          << QStringLiteral("O conjunto de dados recebido não tem a lista de campos.");
    QTest::newRow("fraction for an integer") << campos + R"([[2.5,"a"]]])"
                                             << QStringLiteral("Campo A: O valor \"2.5\" não pode ser convertido para inteiro.");
    // Above 2^53 doubles are two apart here, so 12345678901234567 becomes 12345678901234568, and
    // the message shows the rounded value.
    QTest::newRow("beyond exact integers") << campos + R"([[12345678901234567,"a"]]])"
                                           << QStringLiteral("Campo A: O valor \"12345678901234568\" não pode ser convertido para inteiro.");
    QTest::newRow("date not Brazilian") << QByteArray(R"([{"D":[3,0]},[["2024-04-03"]]])")
                                        << QStringLiteral("Campo D: O valor \"2024-04-03\" não pode ser convertido para data.");
    // The 2.5 is met first, yet the stray x decides the message, so a conversion error cannot be
    // reported as soon as it is found.
    QTest::newRow("conversion before a syntax fault") << campos + R"([[2.5,"a"],[1,"b"]] x)" << NaoEJson;
}

void TstPacoteJson::textoRecusado()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, mensagem);
    QCOMPARE(mensagemAoLer(json), mensagem);
}

// Slots start one byte wide and widen as larger values arrive; every value
// read back is the one written, nulls included.
void TstPacoteJson::colunaAlargaSemPerderValores()
{
    // 300 outgrows one byte, -40000 two and 2^40 four. The nulls precede later widenings, and -128
    // and the 64-bit minimum, at the edge of their widths, must not read back as null.
    const QList<QVariant> valores{QVariant(qlonglong(1)), QVariant(), QVariant(qlonglong(-128)),
                                  QVariant(qlonglong(300)), QVariant(qlonglong(-40000)), QVariant(),
                                  QVariant(qlonglong(1) << 40), QVariant(std::numeric_limits<qlonglong>::min()),
                                  QVariant(qlonglong(127))};
    ColunaDados coluna(ftInteger);
    for (int i = 0; i < valores.size(); ++i) {
        coluna.definir(coluna.acrescentar(), valores[i]);
        // Rereading the earlier rows after each append shows which widening damaged a value.
        for (int j = 0; j <= i; ++j)
            QCOMPARE(coluna.valor(j), valores[j]);
    }
    // A copy keeps its values when the original widens.
    ColunaDados estreita(ftInteger);
    estreita.definir(estreita.acrescentar(), qlonglong(5));
    const ColunaDados copia = estreita;
    // 2^33 does not fit in four bytes, so the original widens after the copy was taken.
    estreita.definir(estreita.acrescentar(), qlonglong(1) << 33);
    QCOMPARE(copia.quantidade(), 1);
    QCOMPARE(copia.valor(0), QVariant(qlonglong(5)));
    QCOMPARE(estreita.valor(0), QVariant(qlonglong(5)));
    QCOMPARE(estreita.valor(1), QVariant(qlonglong(1) << 33));
}

// Rows that share the bytes of a repeated text keep their own values when
// one of them is changed.
void TstPacoteJson::textoRepetidoNaoSeMisturaAoTrocar()
{
    ColunaDados coluna(ftString);
    for (int i = 0; i < 3; ++i)
        coluna.definirTextoUtf8(coluna.acrescentar(), "igual");
    // "outro" is as long as "igual", so overwriting shared bytes in place would fit and silently
    // change rows 0 and 2.
    coluna.definir(1, QStringLiteral("outro"));
    coluna.definir(2, QStringLiteral("igual"));
    // Clearing row 0 last checks that dropping its text leaves the equal text in row 2 intact.
    coluna.definir(0, QVariant());
    QCOMPARE(coluna.valor(0), QVariant());
    QCOMPARE(coluna.valor(1), QVariant(QStringLiteral("outro")));
    QCOMPARE(coluna.valor(2), QVariant(QStringLiteral("igual")));
}

// Provides a main without a GUI application. The moc include must follow the class, since Q_OBJECT
// is used inside a source file.
QTEST_GUILESS_MAIN(TstPacoteJson)
#include "tst_pacotejson.moc"
