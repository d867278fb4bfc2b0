/*
 * Exercises the form helpers with Qt Test: number, money and phone formatting, required-field
 * checks, adding a calculated field, grid column lookup, fixed combo lists and the stock pickers.
 * Table-driven tests read their rows from the slot of the same name ending in _data, and run once
 * per row. The dataset tests build a small TClientDataSet on the stack, call one helper and then
 * read the fields back. The picker test swaps entries in the stock module's method table for
 * recording functions, which report through the shared escolhaEstoque; it resets that record for
 * each row and puts the entries back on exit.
 */
#include "excecoes.h"
#include "formatfloat.h"
#include "gravadormensagens.h"
#include "modeloconjuntodados.h"
#include "tclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untdll.h"
#include "unttiposestoque.h"
#include "unttiposfuncionario.h"
#include "uobjmensagens.h"
#include "vinculoeditores.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A dataset with a key and two text columns, open on one empty record.
void prepararCadastro(TClientDataSet &ds)
{
    ds.FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger},
                      {QStringLiteral("TDESCRICAO"), ftString, 60},
                      {QStringLiteral("TTELEFONE"), ftString, 20}};
    ds.CreateDataSet();
    // Leaves the new record in insert state, so the tests can write fields without calling Edit()
    // first.
    ds.Append();
}

// What the stock module's pickers were asked and will answer.
struct EscolhaEstoque
{
    // The key both pickers hand back; the last row of selecaoNoEstoque_data uses 0 for "nothing
    // chosen".
    int resposta = 0;
    // Counts calls to either picker, so a row that reaches both ends at 2.
    int perguntas = 0;
    // The current key passed in the latest call; -1 until a picker is called.
    int atualPerguntado = -1;
};
// Kept outside the test class because the replacement pickers are free functions and have nowhere
// else to leave what they were asked.
EscolhaEstoque escolhaEstoque;

std::int32_t escolherSubestoque(std::int32_t, std::int32_t atual, bool)
{
    ++escolhaEstoque.perguntas;
    escolhaEstoque.atualPerguntado = atual;
    return escolhaEstoque.resposta;
}

// Goes through the other picker so that both share one counter; the 0 and false only fill
// parameters that it ignores.
std::int32_t escolherGrupoProduto(std::int32_t atual)
{
    return escolherSubestoque(0, atual, false);
}

} // namespace

class TstFuncoesProcedures final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by name alone: renaming formatFloat without
    // formatFloat_data would leave the test with no rows to fetch.
    void formatFloat_data();
    void formatFloat();
    void dinheiroSemSessaoDuasCasas();
    void formatosDosCampos_data();
    void formatosDosCampos();
    void telefoneMantemManipuladorExistente();
    void telefone_data();
    void telefone();
    void campoObrigatorio();
    void campoCalculadoVoltaAoRegistro();
    void colunaDaGrade();
    void listasFixas_data();
    void listasFixas();
    void selecaoNoEstoque_data();
    void selecaoNoEstoque();
};

void TstFuncoesProcedures::formatFloat_data()
{
    // Formats are written with "," for thousands and "." for decimals, while the expected texts
    // use the Brazilian signs: 1234.5 under "###,###,##0.00" reads 1.234,50.
    QTest::addColumn<QString>("formato");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("dinheiro") << QStringLiteral("R$ ###,###,##0.00") << 1234.5 << QStringLiteral("R$ 1.234,50");
    QTest::newRow("milhões") << QStringLiteral("###,###,##0.00") << 1234567.891 << QStringLiteral("1.234.567,89");
    // 0.125 is exact in binary, so this is a real tie at two decimals: rounding half to even would
    // give 0,12.
    QTest::newRow("meio arredonda para longe do zero") << QStringLiteral("###,###,##0.00") << 0.125
                                                      << QStringLiteral("0,13");
    // The sign goes in front of the whole text, not between the "R$ " and the digits.
    QTest::newRow("negativo antes do símbolo") << QStringLiteral("R$ ###,###,##0.00") << -2.5
                                               << QStringLiteral("-R$ 2,50");
    // -0.001 is negative but rounds to zero at two decimals, so the sign has to be decided after
    // rounding.
    QTest::newRow("menos zero não tem sinal") << QStringLiteral("###,###,##0.00") << -0.001 << QStringLiteral("0,00");
    // The "%" is plain text after the number: 12.5 is not multiplied by 100.
    QTest::newRow("percentual") << QStringLiteral("###,###,##0.0000%") << 12.5 << QStringLiteral("12,5000%");
    QTest::newRow("distância") << QStringLiteral("###,###,##0.00Km") << 3.0 << QStringLiteral("3,00Km");
    // No decimals in the format still means rounding: 1234.6 becomes 1.235, where cutting it off
    // would give 1.234.
    QTest::newRow("inteiro") << QStringLiteral("###,###,##0") << 1234.6 << QStringLiteral("1.235");
    // A "#" after the point shows a digit only if there is one, so 10.5 gives 10,5 and not 10,50.
    QTest::newRow("decimais opcionais") << QStringLiteral("####.##") << 10.5 << QStringLiteral("10,5");
    // A leading "," asks for grouping, as in ",0.00": it is no text.
    QTest::newRow("vírgula inicial agrupa") << QStringLiteral(",0.00") << 1234.5 << QStringLiteral("1.234,50");
    // Below a thousand there is nothing to group, and the leading comma must leave no trace in the
    // text.
    QTest::newRow("vírgula inicial sem milhar") << QStringLiteral(",0.0000") << 3.0 << QStringLiteral("3,0000");
}

void TstFuncoesProcedures::formatFloat()
{
    // QFETCH finds a column by the variable's name and checks its type, so both must match the
    // addColumn calls.
    QFETCH(QString, formato);
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(FormatFloat(formato, valor), texto);
}

void TstFuncoesProcedures::dinheiroSemSessaoDuasCasas()
{
    // No session is set up here, so this pins the default of two decimals. The flag changes only
    // the "R$ " prefix, not the digits.
    QCOMPARE(CasasDecimaisMoeda(), 2);
    QCOMPARE(FormatarCampoMonetario(1234.5, true), QStringLiteral("R$ 1.234,50"));
    QCOMPARE(FormatarCampoMonetario(1234.5, false), QStringLiteral("1.234,50"));
}

void TstFuncoesProcedures::formatosDosCampos_data()
{
    // The kind travels as an int, which Qt Test can store without registering the enum;
    // formatosDosCampos casts it back.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("exibicao");
    QTest::addColumn<QString>("edicao");
    QTest::addColumn<QString>("mascara");
    // The display format carries grouping and unit, while the edit format is bare, so the text
    // being edited holds just the number.
    QTest::newRow("dinheiro") << int(cfDinheiro) << QStringLiteral("R$ ###,###,##0.00") << QStringLiteral("####.##")
                              << QString();
    QTest::newRow("real") << int(cfReal) << QStringLiteral("###,###,##0.00") << QStringLiteral("####.##") << QString();
    QTest::newRow("percentual") << int(cfPercentual) << QStringLiteral("###,###,##0.00%") << QStringLiteral("####.##")
                                << QString();
    QTest::newRow("distância") << int(cfDistancia) << QStringLiteral("###,###,##0.00Km") << QStringLiteral("####.##")
                               << QString();
    QTest::newRow("inteiro") << int(cfInteiro) << QStringLiteral("###,###,##0") << QString() << QString();
    // Document numbers get a mask and no formats. The doubled backslashes are C++ escapes: the
    // mask itself has one before each literal dot, slash or dash.
    QTest::newRow("CPF") << int(cfCPF) << QString() << QString() << QStringLiteral("999\\.999\\.999\\-99;1;_");
    QTest::newRow("CNPJ") << int(cfCNPJ) << QString() << QString() << QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_");
    QTest::newRow("CEP") << int(cfCEP_Brasil) << QString() << QString() << QStringLiteral("99999\\-999;1;_");
}

void TstFuncoesProcedures::formatosDosCampos()
{
    QFETCH(int, tipo);
    QFETCH(QString, exibicao);
    QFETCH(QString, edicao);
    QFETCH(QString, mascara);
    TClientDataSet ds;
    // One float field serves for the mask kinds too, since only the field's format properties are
    // compared and no value is written.
    ds.FieldDefs() = {{QStringLiteral("NVALOR"), ftFloat}};
    ds.CreateDataSet();
    TField *campo = ds.FieldByName(QStringLiteral("NVALOR"));
    FormatarCampos({campo}, TTipoCamposFormatar(tipo));
    QCOMPARE(campo->DisplayFormat(), exibicao);
    QCOMPARE(campo->EditFormat(), edicao);
    QCOMPARE(campo->EditMask(), mascara);
    // Formatting again with cfNenhum must clear the display format set above, not leave it in
    // place.
    FormatarCampos({campo}, cfNenhum);
    QCOMPARE(campo->DisplayFormat(), QString());
}

void TstFuncoesProcedures::telefoneMantemManipuladorExistente()
{
    TClientDataSet ds;
    prepararCadastro(ds);
    TField *campo = ds.FieldByName(QStringLiteral("TTELEFONE"));
    // Installed before FormatarCampos, since that order is what the test is about. If the phone
    // format replaced this handler, the ten digits would be stored as a phone number. It writes
    // with SetAsString because SetText would call the handler again.
    campo->OnSetText = [](TField &c, const QString &) { c.SetAsString(QStringLiteral("próprio")); };
    FormatarCampos({campo}, cfTelefone);
    campo->SetText(QStringLiteral("1932345678"));
    QCOMPARE(campo->AsString(), QStringLiteral("próprio"));
}

void TstFuncoesProcedures::telefone_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    // Only the digits count. Ten of them split as 19, 3234 and 5678, and the area code gains a
    // leading zero: (019)3234-5678.
    QTest::newRow("DDD entre parênteses e traço") << QStringLiteral("(19) 3234-5678") << QStringLiteral("(019)3234-5678");
    QTest::newRow("celular de onze dígitos") << QStringLiteral("19987654321") << QStringLiteral("(019)98765-4321");
    // The area code already has its zero, so the result equals that of the eleven-digit row above
    // and the zero is not doubled.
    QTest::newRow("doze dígitos com zero") << QStringLiteral("019987654321") << QStringLiteral("(019)98765-4321");
    // These are also eleven digits, but the 0800 prefix must win: split like a mobile number they
    // would read (008)00123-4567.
    QTest::newRow("0800 com brancos") << QStringLiteral("0800 123 4567") << QStringLiteral("0800 123 4567");
    QTest::newRow("sem DDD") << QStringLiteral("32345678") << QStringLiteral("3234-5678");
    // The dash goes before the last four digits. With only three there is nothing to its left,
    // hence "-123".
    QTest::newRow("quatro dígitos ou menos") << QStringLiteral("123") << QStringLiteral("-123");
    QTest::newRow("sem dígitos") << QStringLiteral("abc") << QString();
}

void TstFuncoesProcedures::telefone()
{
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    TClientDataSet ds;
    prepararCadastro(ds);
    TField *campo = ds.FieldByName(QStringLiteral("TTELEFONE"));
    FormatarCampos({campo}, cfTelefone);
    // SetText is the path that runs the field's OnSetText handler, where the typed text is turned
    // into the stored form.
    campo->SetText(digitado);
    QCOMPARE(campo->AsString(), gravado);
}

void TstFuncoesProcedures::campoObrigatorio()
{
    TClientDataSet ds;
    prepararCadastro(ds);
    QWidget formulario;
    auto *layout = new QVBoxLayout(&formulario);
    auto *edtDescricao = new QLineEdit(&formulario);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    layout->addWidget(edtDescricao);
    // The dataset is declared before the form, so on return the form and the binding it owns are
    // destroyed while the dataset still exists.
    auto *vinculo = new VinculoEditores(&ds, &formulario);
    vinculo->vincular(edtDescricao, QStringLiteral("TDESCRICAO"));
    // Children of a window that is not shown report as not visible. Showing the form first makes
    // the edit's own hide() and show() the only difference between the two calls.
    formulario.show();

    // Its only editor hidden: the field is not required.
    edtDescricao->hide();
    ValidarCampos(&ds, &formulario);

    edtDescricao->show();
    // Created just before the call that should fail, so caixas holds only what that call reported.
    GravadorMensagens gravador;
    // A failure shows twice: as a message box for the user and as EAbort, which stops the caller.
    // CHAVE and TTELEFONE are empty as well, but have no editor here.
    QVERIFY_THROWS_EXCEPTION(EAbort, ValidarCampos(&ds, &formulario));
    QCOMPARE(gravador.caixas, QStringList{QStringLiteral("Ops! | Favor preencher os campo obrigatórios.")});
    // The exceptions are skipped by name.
    ValidarCampos(&ds, &formulario, {edtDescricao});

    // Written straight to the field, with nothing typed in the edit: filling the field is enough
    // to pass.
    ds.FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Centro"));
    ValidarCampos(&ds, &formulario);
}

void TstFuncoesProcedures::campoCalculadoVoltaAoRegistro()
{
    TClientDataSet ds;
    ds.FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger}, {QStringLiteral("TDESCRICAO"), ftString, 20}};
    ds.CreateDataSet();
    for (int chave : {7, 8, 9}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(chave);
        ds.Post();
    }
    // The handler names DOBRO, which does not exist until CriarCampoCalculado adds it below.
    ds.OnCalcFields = [](TClientDataSet &d) {
        d.FieldByName(QStringLiteral("DOBRO"))->SetAsInteger(d.FieldByName(QStringLiteral("CHAVE"))->AsInteger() * 2);
    };
    // Starts on the middle of three records, so landing on the first or the last cannot pass for
    // having come back. Key 8 must then give DOBRO 16.
    QVERIFY(ds.Locate(QStringLiteral("CHAVE"), 8));
    try {
        CriarCampoCalculado(&ds, QStringLiteral("DOBRO"), ftInteger, 0);
    } catch (const Exception &e) {
        QFAIL(qPrintable(e.Message()));
    }
    // The dataset must end up open, on the same record, and with its three rows kept.
    QVERIFY(ds.Active());
    QCOMPARE(ds.FieldByName(QStringLiteral("CHAVE"))->AsInteger(), 8);
    QCOMPARE(ds.FieldByName(QStringLiteral("DOBRO"))->AsInteger(), 16);
    QCOMPARE(ds.RecordCount(), 3);
}

void TstFuncoesProcedures::colunaDaGrade()
{
    TClientDataSet ds;
    ds.FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false}, {QStringLiteral("TDESCRICAO"), ftString, 40, false},
                      {QStringLiteral("NVALOR"), ftFloat, 0, false}};
    ds.CreateDataSet();
    // Hiding the first field shifts the others: TDESCRICAO is the second field but column 0.
    ds.FieldByName(QStringLiteral("CHAVE"))->SetVisible(false);
    QTableView grade;
    // A grid with no model yet answers -1, the same as for a name that is not found.
    QCOMPARE(GetColunaGrid(&grade, QStringLiteral("TDESCRICAO")), -1);
    ModeloConjuntoDados modelo(&ds);
    grade.setModel(&modelo);
    // Hidden fields have no column; names are compared exactly.
    QCOMPARE(GetColunaGrid(&grade, QStringLiteral("TDESCRICAO")), 0);
    QCOMPARE(GetColunaGrid(&grade, QStringLiteral("NVALOR")), 1);
    QCOMPARE(GetColunaGrid(&grade, QStringLiteral("CHAVE")), -1);
    QCOMPARE(GetColunaGrid(&grade, QStringLiteral("tdescricao")), -1);
}

void TstFuncoesProcedures::listasFixas_data()
{
    QTest::addColumn<int>("lista");
    QTest::addColumn<int>("itens");
    QTest::addColumn<int>("primeiraChave");
    QTest::addColumn<bool>("temAvulsa");
    // "Nenhum" is never a choice; the one-off commission only when asked.
    QTest::newRow("comissões com avulsa") << 0 << 8 << 1 << true;
    // One item fewer than the row above, with the first key still 1.
    QTest::newRow("comissões sem avulsa") << 1 << 7 << 1 << false;
    // Product and stock keys start at 0, unlike the commission keys, so position and key happen to
    // agree at the first item.
    QTest::newRow("tipos de produto") << 2 << 12 << 0 << false;
    QTest::newRow("tipos de estoque") << 3 << 3 << 0 << false;
}

void TstFuncoesProcedures::listasFixas()
{
    QFETCH(int, lista);
    QFETCH(int, itens);
    QFETCH(int, primeiraChave);
    QFETCH(bool, temAvulsa);
    QComboBox combo;
    TClientDataSet *dados = nullptr;
    switch (lista) {
    case 0:
    case 1:
        dados = ListaTiposComissoesFuncionarios(&combo, lista == 0);
        break;
    case 2:
        dados = ListaTiposProduto(&combo);
        break;
    default:
        dados = ListaTiposEstoque(&combo);
    }
    QVERIFY(dados);
    // The combo owns the dataset returned, so the test deletes nothing.
    QCOMPARE(dados->parent(), &combo);
    QCOMPARE(combo.count(), itens);
    QCOMPARE(combo.itemData(0).toInt(), primeiraChave);
    QCOMPARE(combo.findText(QStringLiteral("Avulsa")) >= 0, temAvulsa);
    // Each text is the one of its key, wherever the list starts.
    for (int i = 0; i < combo.count(); ++i) {
        // The key, not the position, indexes the description table: item 0 of the commissions has
        // key 1 and must show DescricaoTipoComissaoCargo[1].
        const int chave = combo.itemData(i).toInt();
        const char *texto = lista <= 1   ? DescricaoTipoComissaoCargo[chave]
                            : lista == 2 ? DescricaoTipoProduto[chave]
                                         : DescricaoTipoEstoque[chave];
        QCOMPARE(combo.itemText(i), QString::fromUtf8(texto));
    }
}

void TstFuncoesProcedures::selecaoNoEstoque_data()
{
    // An invalid QVariant in "valor" means the field must end up null. Two questions mean one from
    // each picker.
    QTest::addColumn<bool>("comEntrada");
    QTest::addColumn<bool>("editando");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("perguntas");
    QTest::addColumn<QVariant>("valor");
    // Without the stock module's entry, or outside an edit, the field stays.
    QTest::newRow("sem o módulo de estoque") << false << true << 9 << 0 << QVariant(5);
    QTest::newRow("fora de edição") << true << false << 9 << 0 << QVariant(5);
    QTest::newRow("escolhido") << true << true << 9 << 2 << QVariant(9);
    // An answer of 0 clears the field instead of being stored as a key.
    QTest::newRow("nenhum escolhido limpa") << true << true << 0 << 2 << QVariant();
}

void TstFuncoesProcedures::selecaoNoEstoque()
{
    QFETCH(bool, comEntrada);
    QFETCH(bool, editando);
    QFETCH(int, resposta);
    QFETCH(int, perguntas);
    QFETCH(QVariant, valor);
    TMetodosEstoque *estoque = nullptr;
    try {
        estoque = DllEstoque();
    } catch (const Exception &e) {
        QFAIL(qPrintable(e.Message()));
    }
    // The stock module's own entries stand aside for the recording ones, or
    // for none, and come back afterwards.
    const auto subestoqueDoModulo = estoque->SelecionarSubEstoque;
    const auto grupoDoModulo = estoque->SelecionarGrupoProduto;
    estoque->SelecionarSubEstoque = comEntrada ? escolherSubestoque : nullptr;
    estoque->SelecionarGrupoProduto = comEntrada ? escolherGrupoProduto : nullptr;
    // A failing QCOMPARE returns from the function at once, so a plain restore at the end would be
    // skipped and the next rows would find the replaced entries.
    const auto restaurar = qScopeGuard([estoque, subestoqueDoModulo, grupoDoModulo] {
        estoque->SelecionarSubEstoque = subestoqueDoModulo;
        estoque->SelecionarGrupoProduto = grupoDoModulo;
    });
    escolhaEstoque = {resposta, 0, -1};

    TClientDataSet ds;
    ds.FieldDefs() = {{QStringLiteral("NCHSUBESTOQUE"), ftInteger, 0, false},
                      {QStringLiteral("NCHGRUPO"), ftInteger, 0, false}};
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("NCHSUBESTOQUE"))->SetAsInteger(5);
    ds.FieldByName(QStringLiteral("NCHGRUPO"))->SetAsInteger(5);
    // Posting first leaves a stored 5 in both fields, and the dataset out of edit state unless the
    // row asks for Edit().
    ds.Post();
    if (editando)
        ds.Edit();
    QWidget janela;
    auto *combo = new QComboBox(&janela);
    SelecionarSubestoque(combo, ds.FieldByName(QStringLiteral("NCHSUBESTOQUE")), 1, true);
    SelecionarGrupoProduto(combo, *ds.FieldByName(QStringLiteral("NCHGRUPO")));
    QCOMPARE(escolhaEstoque.perguntas, perguntas);
    if (perguntas)
        QCOMPARE(escolhaEstoque.atualPerguntado, 5);
    // Both fields must end the same way, since both pickers gave the same answer.
    for (const char *campo : {"NCHSUBESTOQUE", "NCHGRUPO"}) {
        TField *f = ds.FieldByName(QString::fromLatin1(campo));
        QCOMPARE(f->IsNull(), !valor.isValid());
        if (valor.isValid())
            QCOMPARE(f->AsInteger(), valor.toInt());
    }
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TstFuncoesProcedures)
#include "tst_funcoesprocedures.moc"
