#include "modeloconjuntodados.h"
#include "vinculoeditores.h"

#include "excecoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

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
    ds->Append();
    ds->FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(2);
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Bia"));
    ds->Post();
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

} // namespace

class TstVinculoEditores final : public QObject
{
    Q_OBJECT

private slots:
    void modeloMostraCamposVisiveis();
    void modeloSegueInsercoesEExclusoes();
    void selecaoERegistroAtualJuntos();
    void editoresMostramORegistro();
    void soOQueOUsuarioAlterouEGravado();
    void foraDeEdicaoNaoAceitaDigitacao();
};

void TstVinculoEditores::modeloMostraCamposVisiveis()
{
    auto ds = contatos();
    ModeloConjuntoDados modelo(ds.get());
    ds->FieldByName(QStringLiteral("MOBS"))->SetVisible(false);
    ds->FieldByName(QStringLiteral("TNOME"))->SetDisplayLabel(QStringLiteral("Nome"));
    QCOMPARE(modelo.columnCount(), 7);
    QCOMPARE(modelo.rowCount(), 2);
    QCOMPARE(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    const int salario = modelo.colunaDoCampo(QStringLiteral("NSALARIO"));
    QCOMPARE(modelo.data(modelo.index(0, salario)).toString(), QStringLiteral("2500,5"));
    QCOMPARE(modelo.data(modelo.index(0, salario), Qt::EditRole).toDouble(), 2500.5);
    QVERIFY(modelo.data(modelo.index(0, salario), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    QVERIFY(modelo.data(modelo.index(1, salario)).toString().isEmpty());
}

void TstVinculoEditores::modeloSegueInsercoesEExclusoes()
{
    auto ds = contatos();
    ModeloConjuntoDados modelo(ds.get());
    ds->Insert();
    ds->FieldByName(QStringLiteral("TNOME"))->SetAsString(QStringLiteral("Caio"));
    ds->Post();
    QCOMPARE(modelo.rowCount(), 3);
    QCOMPARE(modelo.data(modelo.index(0, 1)).toString(), QStringLiteral("Caio"));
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
    QCOMPARE(selecao.currentIndex().row(), 0);
    ds->Next();
    QCOMPARE(selecao.currentIndex().row(), 1);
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
    tipo.addItem(QStringLiteral("Cliente"), 1);
    tipo.addItem(QStringLiteral("Fornecedor"), 2);
    QCheckBox ativo;
    QDateEdit nascimento;
    nascimento.setSpecialValueText(QStringLiteral(" "));
    QSpinBox filhos;
    QDoubleSpinBox salario;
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

    ds->Next();
    QCOMPARE(nome.text(), QStringLiteral("Bia"));
    QVERIFY(obs.toPlainText().isEmpty());
    QCOMPARE(tipo.currentIndex(), -1);
    QVERIFY(!ativo.isChecked());
    QCOMPARE(nascimento.date(), nascimento.minimumDate());
    QCOMPARE(nascimento.text(), QStringLiteral(" "));
    QVERIFY_THROWS_EXCEPTION(Exception, vinculo.vincular(new QWidget(&nome), QStringLiteral("TNOME")));
}

void TstVinculoEditores::soOQueOUsuarioAlterouEGravado()
{
    auto ds = contatos();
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
    nome.selectAll();
    QTest::keyClicks(&nome, QStringLiteral("Beatriz"));
    ativo.click();
    QVERIFY(vinculo.alterado(&nome));
    QVERIFY(!vinculo.alterado(&nascimento));
    ds->Post();
    QCOMPARE(ds->FieldByName(QStringLiteral("TNOME"))->AsString(), QStringLiteral("Beatriz"));
    QCOMPARE(ds->FieldByName(QStringLiteral("LATIVO"))->AsString(), QStringLiteral("T"));
    // The editors showed a date and a number, but the user left them alone.
    QVERIFY(ds->FieldByName(QStringLiteral("DNASCIMENTO"))->IsNull());
    QVERIFY(ds->FieldByName(QStringLiteral("NFILHOS"))->IsNull());

    // What was typed and then cancelled is dropped from the editor too.
    ds->Edit();
    QTest::keyClicks(&nome, QStringLiteral(" Souza"));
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
    ds->FieldByName(QStringLiteral("CHAVE"))->SetReadOnly(true);
    QVERIFY(nome.isReadOnly());
    ativo.click();
    QVERIFY(ativo.isChecked());
    QCOMPARE(ds->State(), dsBrowse);
    ds->Edit();
    QVERIFY(!nome.isReadOnly());
    ds->Cancel();
    QVERIFY(nome.isReadOnly());
}

QTEST_MAIN(TstVinculoEditores)
#include "tst_vinculoeditores.moc"
