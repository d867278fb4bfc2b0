/*
 * Checks how a dataset, a table model over it and the editors bound to its fields stay in step.
 * Most tests take the two contacts of contatos(), bind widgets by field name, move or edit the
 * record through the dataset, type as a user would, and then read the field or the widget back.
 * Typing needs Edit() first, because bound editors refuse changes while the record is only
 * browsed, and Post() or Cancel() ends it. The dataset is declared before the model or the binding
 * in each test, so that it outlives them.
 */
#include "modeloconjuntodados.h"
#include "vinculoeditores.h"

#include "excecoes.h"
#include "traducaoqt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

namespace {

// Two contacts, the second with every optional field null.
std::unique_ptr<TClientDataSet> contatos()
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs() = {{QStringLiteral("CHAVE"), ftInteger, 0, false},
                       {QStringLiteral("TNOME"), ftString, 40, false},
                       {QStringLiteral("MOBS"), ftMemo, 0, false},
                       {QStringLiteral("NTIPO"), ftInteger, 0, false},
                       {QStringLiteral("LATIVO"), ftString, 1, false},
                       {QStringLiteral("DNASCIMENTO"), ftDate, 0, false},
                       {QStringLiteral("NFILHOS"), ftInteger, 0, false},
                       {QStringLiteral("NSALARIO"), ftFloat, 0, false}};
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Ana"));
    ds->FieldByName(QStringLiteral("MOBS"))->SetAsString(QStringLiteral("cliente antiga"));
    ds->FieldByName(QStringLiteral("NTIPO"))->SetAsInteger(2);
    ds->FieldByName(QStringLiteral("LATIVO"))->SetAsString(QStringLiteral("T"));
    ds->FieldByName(QStringLiteral("DNASCIMENTO"))->SetValue(QDate(1990, 4, 3));
    ds->FieldByName(QStringLiteral("NFILHOS"))->SetAsInteger(2);
    ds->FieldByName(QStringLiteral("NSALARIO"))->SetAsFloat(2500.5);
    ds->Post();
    // Only the key and the name are set, which leaves the other six fields null for the tests of
    // empty values.
    ds->Append();
    ds->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(2);
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Bia"));
    ds->Post();
    ds->MergeChangeLog();
    // The cursor stood on the second contact after the appends; the tests count on starting at the
    // first.
    ds->First();
    return ds;
}

} // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data adds, and once when
// there is none.
class TstVinculoEditores final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void modeloMostraCamposVisiveis();
    void modeloSegueInsercoesEExclusoes();
    void selecaoERegistroAtualJuntos();
    void editoresMostramORegistro();
    void soOQueOUsuarioAlterouEGravado();
    void foraDeEdicaoNaoAceitaDigitacao();
    void textoLimitadoAoTamanhoDoCampo_data();
    void textoLimitadoAoTamanhoDoCampo();
    void mascaraDoCampo_data();
    void mascaraDoCampo();
    void mascaraTrocadaDuranteAEdicao();
    void digitosEmDataEHora();
    void numeroFormatadoDigitadoSemSimbolo();
};

void TstVinculoEditores::initTestCase()
{
    // As every program starts: dates and numbers of the widgets in pt_BR.
    CarregarTraducaoQt();
}

void TstVinculoEditores::modeloMostraCamposVisiveis()
{
    auto ds = contatos();
    ModeloConjuntoDados modelo(ds.get());
    ds->FieldByName(QStringLiteral("MOBS"))->SetVisible(false);
    ds->FieldByName(QStringLiteral("TNOME"))->SetDisplayLabel(QStringLiteral("Nome"));
    // Eight fields less the hidden memo. The model existed before the field was hidden and the
    // label changed, so it must follow both changes.
    QCOMPARE(modelo.columnCount(), 7);
    QCOMPARE(modelo.rowCount(), 2);
    QCOMPARE(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    const int salario = modelo.colunaDoCampo(QStringLiteral("NSALARIO"));
    // The display role gives text with a decimal comma, while the edit role below gives the number
    // itself.
    QCOMPARE(modelo.data(modelo.index(0, salario)).toString(), QStringLiteral("2500,5"));
    QCOMPARE(modelo.data(modelo.index(0, salario), Qt::EditRole).toDouble(), 2500.5);
    QVERIFY(modelo.data(modelo.index(0, salario), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    // A null number shows as empty text, not as zero.
    QVERIFY(modelo.data(modelo.index(1, salario)).toString().isEmpty());
}

void TstVinculoEditores::modeloSegueInsercoesEExclusoes()
{
    auto ds = contatos();
    ModeloConjuntoDados modelo(ds.get());
    // Insert opens the new record before the current one, the first, so Caio lands in row 0;
    // Append would have put it at the end.
    ds->Insert();
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Caio"));
    ds->Post();
    QCOMPARE(modelo.rowCount(), 3);
    QCOMPARE(modelo.data(modelo.index(0, 1)).toString(), QStringLiteral("Caio"));
    // The last record is Bia: three rows become two.
    ds->Last();
    ds->Delete();
    QCOMPARE(modelo.rowCount(), 2);
    ds->Close();
    QCOMPARE(modelo.rowCount(), 0);
}

void TstVinculoEditores::selecaoERegistroAtualJuntos()
{
    auto ds = contatos();
    ModeloConjuntoDados modelo(ds.get());
    QItemSelectionModel selecao(&modelo);
    modelo.sincronizarSelecao(&selecao);
    // Attaching the selection already places it on the dataset's current record, before any move.
    QCOMPARE(selecao.currentIndex().row(), 0);
    ds->Next();
    QCOMPARE(selecao.currentIndex().row(), 1);
    // The other direction: choosing a cell moves the dataset. Rows count from 0 and RecNo from 1,
    // so row 0 is record 1.
    selecao.setCurrentIndex(modelo.index(0, 2), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(ds->RecNo(), 1);
}

void TstVinculoEditores::editoresMostramORegistro()
{
    auto ds = contatos();
    VinculoEditores vinculo(ds.get());
    QLineEdit nome;
    QPlainTextEdit obs;
    QComboBox tipo;
    // The second argument is the item's data, which is matched with the field: NTIPO 2 picks
    // Fornecedor, although its index is 1.
    tipo.addItem(QStringLiteral("Cliente"), 1);
    tipo.addItem(QStringLiteral("Fornecedor"), 2);
    QCheckBox ativo;
    QDateEdit nascimento;
    // Qt shows this text in place of the minimum date, which is how a null date comes to look
    // blank.
    nascimento.setSpecialValueText(QStringLiteral(" "));
    QSpinBox filhos;
    QDoubleSpinBox salario;
    // A double spin box stops at 99.99 by default and would cut 2500.5 down.
    salario.setMaximum(100000);
    vinculo.vincular(&nome, QStringLiteral("TNOME"));
    vinculo.vincular(&obs, QStringLiteral("MOBS"));
    vinculo.vincular(&tipo, QStringLiteral("NTIPO"));
    vinculo.vincular(&ativo, QStringLiteral("LATIVO"));
    vinculo.vincular(&nascimento, QStringLiteral("DNASCIMENTO"));
    vinculo.vincular(&filhos, QStringLiteral("NFILHOS"));
    vinculo.vincular(&salario, QStringLiteral("NSALARIO"));
    QCOMPARE(nome.text(), QStringLiteral("Ana"));
    QCOMPARE(obs.toPlainText(), QStringLiteral("cliente antiga"));
    QCOMPARE(tipo.currentText(), QStringLiteral("Fornecedor"));
    QVERIFY(ativo.isChecked());
    QCOMPARE(nascimento.date(), QDate(1990, 4, 3));
    QCOMPARE(filhos.value(), 2);
    QCOMPARE(salario.value(), 2500.5);

    // On the second contact each editor must drop the first one's value and show its own form of
    // null.
    ds->Next();
    QCOMPARE(nome.text(), QStringLiteral("Bia"));
    QVERIFY(obs.toPlainText().isEmpty());
    QCOMPARE(tipo.currentIndex(), -1);
    QVERIFY(!ativo.isChecked());
    QCOMPARE(nascimento.date(), nascimento.minimumDate());
    QCOMPARE(nascimento.text(), QStringLiteral(" "));
    // A plain QWidget is no editor the binding knows, so it is refused with an exception. Its
    // parent, the name edit, frees it.
    QVERIFY_THROWS_EXCEPTION(Exception, vinculo.vincular(new QWidget(&nome), QStringLiteral("TNOME")));
}

void TstVinculoEditores::soOQueOUsuarioAlterouEGravado()
{
    auto ds = contatos();
    // The second contact has null fields, so a value written without the user's doing would show
    // up in them.
    ds->Next();
    VinculoEditores vinculo(ds.get());
    QLineEdit nome;
    QDateEdit nascimento;
    nascimento.setSpecialValueText(QStringLiteral(" "));
    QSpinBox filhos;
    QCheckBox ativo;
    vinculo.vincular(&nome, QStringLiteral("TNOME"));
    vinculo.vincular(&nascimento, QStringLiteral("DNASCIMENTO"));
    vinculo.vincular(&filhos, QStringLiteral("NFILHOS"));
    vinculo.vincular(&ativo, QStringLiteral("LATIVO"));

    ds->Edit();
    // With the old name selected, the first key replaces it instead of adding to it.
    nome.selectAll();
    QTest::keyClicks(&nome, QStringLiteral("Beatriz"));
    ativo.click();
    // Changes are tracked for each editor: the name is marked, the untouched date is not.
    QVERIFY(vinculo.alterado(&nome));
    QVERIFY(!vinculo.alterado(&nascimento));
    // Nothing moves the focus away first, so the typed text must have reached the field by the end
    // of the post.
    ds->Post();
    QCOMPARE(ds->FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("Beatriz"));
    QCOMPARE(ds->FieldByName(QStringLiteral("LATIVO"))->AsString(), QStringLiteral("T"));
    // The editors showed a date and a number, but the user left them alone.
    QVERIFY(ds->FieldByName(QStringLiteral("DNASCIMENTO"))->IsNull());
    // The spin box cannot be empty and shows a number for null; storing that would turn "unknown"
    // into a real count.
    QVERIFY(ds->FieldByName(QStringLiteral("NFILHOS"))->IsNull());

    // What was typed and then cancelled is dropped from the editor too.
    ds->Edit();
    QTest::keyClicks(&nome, QStringLiteral(" Souza"));
    // The edit held "Beatriz Souza"; cancelling brings back the name posted before.
    ds->Cancel();
    QCOMPARE(nome.text(), QStringLiteral("Beatriz"));
}

void TstVinculoEditores::foraDeEdicaoNaoAceitaDigitacao()
{
    auto ds = contatos();
    VinculoEditores vinculo(ds.get());
    QLineEdit nome;
    QCheckBox ativo;
    vinculo.vincular(&nome, QStringLiteral("TNOME"));
    vinculo.vincular(&ativo, QStringLiteral("LATIVO"));
    // Changing another field's property must not open the name edit for typing while the record is
    // browsed.
    ds->FieldByName(QStringLiteral("CHAVE"))->SetReadOnly(true);
    QVERIFY(nome.isReadOnly());
    // The click must neither stick in the box nor put the dataset into edit state, as the next two
    // checks show.
    ativo.click();
    QVERIFY(ativo.isChecked());
    QCOMPARE(ds->State(), dsBrowse);
    ds->Edit();
    QVERIFY(!nome.isReadOnly());
    // Leaving the edit state locks the edit again.
    ds->Cancel();
    QVERIFY(nome.isReadOnly());
}

// Sixty characters are typed in every row: a field of 40 keeps the first 40, and the memo,
// declared with size 0, keeps all 60.
void TstVinculoEditores::textoLimitadoAoTamanhoDoCampo_data()
{
    QTest::addColumn<bool>("linha");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("guardados");
    QTest::newRow("linha num texto de 40") << true << "TNOME" << 40;
    QTest::newRow("memória num texto de 40") << false << "TNOME" << 40;
    QTest::newRow("memória num memorando") << false << "MOBS" << 60;
}

// As a data-aware edit, an editor takes no more than its field holds: the
// save never fails on a long text after the user typed it all.
void TstVinculoEditores::textoLimitadoAoTamanhoDoCampo()
{
    QFETCH(bool, linha);
    QFETCH(QString, campo);
    QFETCH(int, guardados);
    auto ds = contatos();
    VinculoEditores vinculo(ds.get());
    std::unique_ptr<QWidget> editor;
    if (linha)
        editor = std::make_unique<QLineEdit>();
    else
        editor = std::make_unique<QPlainTextEdit>();
    // The limit comes from the bound field, as the test sets none on the widget.
    vinculo.vincular(editor.get(), campo);
    ds->Edit();
    editor->setFocus();
    if (auto *texto = qobject_cast<QPlainTextEdit *>(editor.get()))
        texto->selectAll();
    else
        static_cast<QLineEdit *>(editor.get())->selectAll();
    // The selection made above is replaced by the first key, so the old text takes up none of the
    // room.
    QTest::keyClicks(editor.get(), QString(60, QLatin1Char('x')));
    ds->Post();
    QCOMPARE(ds->FieldByName(campo)->AsString(), QString(guardados, QLatin1Char('x')));
}

void TstVinculoEditores::mascaraDoCampo_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("guardado");
    // A mask has three parts split by semicolons: the pattern, where 9 is an optional digit and a
    // backslash makes the next character literal; 1 or 0, for storing the literals or not; and the
    // character shown in blank places.
    const QString cpf = QStringLiteral("999\\.999\\.999\\-99;1;_");
    const QString cnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_");
    QTest::newRow("CPF em dígitos") << cpf << "12345678909" << "123.456.789-09";
    QTest::newRow("CPF com a máscara") << cpf << "123.456.789-09" << "123.456.789-09";
    QTest::newRow("CNPJ em dígitos") << cnpj << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("CEP") << "99999\\-999;1;_" << "13010000" << "13010-000";
    // With 0 in the second part the hyphen shows in the edit, but only the eight digits are
    // stored.
    QTest::newRow("CEP sem os literais") << "99999\\-999;0;_" << "13010000" << "13010000";
    // An edit left blank stores empty text, not the bare dots and hyphen of its mask.
    QTest::newRow("nada digitado") << cpf << "" << "";
}

// One value is stored one way: the field's mask shows in the edit and what
// it stores, whether the user typed the digits alone or the whole mask.
void TstVinculoEditores::mascaraDoCampo()
{
    QFETCH(QString, mascara);
    QFETCH(QString, digitado);
    QFETCH(QString, guardado);
    auto ds = contatos();
    ds->FieldByName(QStringLiteral("TNOME"))->SetEditMask(mascara);
    VinculoEditores vinculo(ds.get());
    QLineEdit documento;
    vinculo.vincular(&documento, QStringLiteral("TNOME"));
    // Without a mask on the widget, the rows typed with their punctuation would pass for the wrong
    // reason.
    QVERIFY(!documento.inputMask().isEmpty());
    ds->Edit();
    documento.setFocus();
    documento.selectAll();
    // Delete empties the mask's places of the old name, and home() puts the cursor at the first
    // one, where typing has to begin.
    QTest::keyClick(&documento, Qt::Key_Delete);
    documento.home(false);
    QTest::keyClicks(&documento, digitado);
    ds->Post();
    QCOMPARE(ds->FieldByName(QStringLiteral("TNOME"))->AsString(), guardado);
}

// A person turned from natural into legal while being typed: the CNPJ's
// mask reaches the edit at once.
void TstVinculoEditores::mascaraTrocadaDuranteAEdicao()
{
    auto ds = contatos();
    TField *documento = ds->FieldByName(QStringLiteral("TNOME"));
    documento->SetEditMask(QStringLiteral("999\\.999\\.999\\-99;1;_"));
    VinculoEditores vinculo(ds.get());
    QLineEdit edicao;
    vinculo.vincular(&edicao, QStringLiteral("TNOME"));
    ds->Edit();
    // The mask changes after the binding and within the edit, so the binding has to notice it by
    // itself. The first mask has room for 11 digits and the number typed below has 14, so a stale
    // mask would lose the last three.
    documento->SetEditMask(QStringLiteral("99\\.999\\.999\\/9999\\-99;1;_"));
    edicao.setFocus();
    edicao.selectAll();
    QTest::keyClick(&edicao, Qt::Key_Delete);
    edicao.home(false);
    QTest::keyClicks(&edicao, QStringLiteral("11222333000181"));
    ds->Post();
    QCOMPARE(documento->AsString(), QStringLiteral("11.222.333/0001-81"));
}

// Digits typed into a date and a time editor are taken section by section
// (on a display whose locale named the months, they were ignored), and the
// weekday of a date shows in Portuguese.
void TstVinculoEditores::digitosEmDataEHora()
{
    // A dataset of its own, since the contacts have no time field.
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs() = {{QStringLiteral("DDATA"), ftDate, 0, false}, {QStringLiteral("HHORA"), ftTime, 0, false}};
    ds->CreateDataSet();
    ds->Append();
    ds->FieldByName(QStringLiteral("DDATA"))->SetValue(QDate(2026, 12, 17));
    ds->FieldByName(QStringLiteral("HHORA"))->SetValue(QTime(8, 0));
    ds->Post();
    VinculoEditores vinculo(ds.get());
    QDateEdit data;
    QTimeEdit hora;
    vinculo.vincular(&data, QStringLiteral("DDATA"));
    vinculo.vincular(&hora, QStringLiteral("HHORA"));
    QCOMPARE(data.text(), QStringLiteral("17/12/2026"));
    data.setDisplayFormat(QStringLiteral("dd/MM/yyyy dddd"));
    QCOMPARE(data.text(), QStringLiteral("17/12/2026 quinta-feira"));
    // Back to the short format, because the digits typed below fill only day, month and year.
    data.setDisplayFormat(data.locale().dateFormat(QLocale::ShortFormat));
    for (QAbstractSpinBox *editor : std::initializer_list<QAbstractSpinBox *>{&data, &hora}) {
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
    }

    ds->Edit();
    data.setFocus();
    // Typing starts at the selected section and moves on as each one fills: 01, 02 and 2021 give 1
    // February 2021.
    data.setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(&data, QStringLiteral("01022021"));
    hora.setFocus();
    hora.setSelectedSection(QDateTimeEdit::HourSection);
    // In the same way 09 fills the hour and 30 the minutes.
    QTest::keyClicks(&hora, QStringLiteral("0930"));
    ds->Post();
    QCOMPARE(ds->FieldByName(QStringLiteral("DDATA"))->Value().toDate(), QDate(2021, 2, 1));
    QCOMPARE(ds->FieldByName(QStringLiteral("HHORA"))->Value().toTime(), QTime(9, 30));
    // After the post the editor shows the stored date, with its leading zeros.
    QCOMPARE(data.text(), QStringLiteral("01/02/2021"));
}

// A number with a display format shows through it, and is typed as a plain
// number while the record is edited, so that it reads back.
void TstVinculoEditores::numeroFormatadoDigitadoSemSimbolo()
{
    auto ds = contatos();
    // Set before the binding, so that the edit shows the formatted text from the start.
    ds->FieldByName(QStringLiteral("NSALARIO"))->SetDisplayFormat(QStringLiteral("R$ ###,###,##0.00"));
    VinculoEditores vinculo(ds.get());
    QLineEdit salario;
    vinculo.vincular(&salario, QStringLiteral("NSALARIO"));
    QCOMPARE(salario.text(), QStringLiteral("R$ 2.500,50"));
    ds->Edit();
    // Entering the edit state drops the symbol and the thousands point but keeps the two decimals.
    QCOMPARE(salario.text(), QStringLiteral("2500,50"));
    salario.setFocus();
    salario.selectAll();
    QTest::keyClicks(&salario, QStringLiteral("1234,5"));
    ds->Post();
    QCOMPARE(ds->FieldByName(QStringLiteral("NSALARIO"))->AsFloat(), 1234.5);
    // Once posted, the full format is back: the typed 1234,5 gains its second decimal and its
    // thousands point.
    QCOMPARE(salario.text(), QStringLiteral("R$ 1.234,50"));
}

QTEST_MAIN(TstVinculoEditores)
#include "tst_vinculoeditores.moc"
