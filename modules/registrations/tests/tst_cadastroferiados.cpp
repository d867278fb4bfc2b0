/*
 * Drives the holiday form as a user would, by typing, clicking and reading the boxes it raises,
 * then checks the data set state and rereads the saved record through a new TFeriados. One
 * SessaoTeste serves the whole run: it keeps the text of the message boxes, answers questions with
 * respostaPerguntas and gathers unexpected errors. Saved records stay for the tests that follow,
 * so a new test needs a description and a date that do not disturb the others. Modal windows are
 * worked by a watcher that must exist before the click or key that opens them. The last test
 * leaves the form out and puts its question to TFeriados directly.
 */
#include "grupoopcoes.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroferiados.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjferiados.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

using Tela = TelaCadastro<TfrmCadastroFeriados>;

// What one holiday holds once saved, copied into plain values so that a test can compare field by
// field after the object that read it is gone. doServidor fills it by position, so the order of
// the members must match the order of its braced list.
struct Gravado
{
    QString descricao;
    int tipo = -1;
    int dia = 0;
    int mes = 0;
    int ano = 0;
    bool fixo = false;
};

// Loads the record by key into a new TFeriados instead of looking at the form, so a value that
// changed on screen but was not saved makes the comparison fail.
Gravado doServidor(int chave)
{
    TFeriados f(chave);
    return {f.Descricao(), f.TipoFeriado(), f.DiaFeriado(), f.MesFeriado(), f.AnoFeriado(), f.Fixo()};
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls init and cleanup around
// each one, and around each row of a test that has a _data twin. The helpers stay outside the
// slots section, or they would be taken for tests.
class TstCadastroFeriados final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void novoFeriadoFixoGravaSemAno();
    void alterarCancelarEGravarMovel();
    void dataDoFeriado_data();
    void dataDoFeriado();
    void campoObrigatorio();
    void descricaoRepetida();
    void excluirComESemPermissao();
    void localizarPorChave();
    void escapeDuranteEdicaoNaoFecha();
    void abertoParaNovoRegistroFechaComOk();
    void abertoParaUmaChave();
    void auditoriaMostraAsAlteracoes();
    void pesquisaPosicionaORegistro();
    void entradaDaBiblioteca();
    void dataEFeriado_data();
    void dataEFeriado();

private:
    int criarFeriado(const QString &descricao, int dia, int mes);

    // Created in initTestCase, not in the constructor, and shared by all the tests. It goes away
    // with the test object, which main declares after the QApplication and which is therefore
    // destroyed before it.
    std::unique_ptr<SessaoTeste> m_sessao;
};

// A failure here makes Qt Test skip the test functions, so none of them has to check that the
// session is ready.
void TstCadastroFeriados::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

// Drops the boxes left by the test before and goes back to answering yes, since
// excluirComESemPermissao changes the answer and may stop halfway through.
void TstCadastroFeriados::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// Fails a test whose own checks passed if the session gathered an error nobody expected. The list
// is then emptied so the next test starts from none.
void TstCadastroFeriados::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Saves a fixed state holiday without going through the form, for tests that need a record to
// exist beforehand. Key 0 starts a new record, and the key is read after Gravar so the caller can
// find what was saved. Call it before building the Tela that has to locate the record.
int TstCadastroFeriados::criarFeriado(const QString &descricao, int dia, int mes)
{
    TFeriados f(0);
    f.setDescricao(descricao);
    f.setTipoFeriado(ttfEstadual);
    f.setDiaFeriado(dia);
    f.setMesFeriado(mes);
    f.setFixo(true);
    f.Gravar();
    return f.Chave();
}

void TstCadastroFeriados::novoFeriadoFixoGravaSemAno()
{
    Tela t;
    QVERIFY(t.controle("btnNovo")->isEnabled());
    // Today is read by the form: it may turn midnight meanwhile.
    const QDate antes = QDate::currentDate();
    // The click stands between two readings of the date, and either is accepted: if it falls
    // across midnight from 31/1 to 1/2, both "31/1" and "1/2" pass.
    t.clicar("btnNovo");
    const QDate depois = QDate::currentDate();
    QCOMPARE(t.dados()->State(), dsInsert);
    // A new holiday: national, today, the same day every year.
    const QString diaMes = t.controle<QLineEdit>("edtDia")->text() + QLatin1Char('/') + t.controle<QLineEdit>("edtMes")->text();
    // Day and month are written without leading zeros, as the edits show them: 5 March gives
    // "5/3", not "05/03".
    const auto comoDiaMes = [](const QDate &d) { return QStringLiteral("%1/%2").arg(d.day()).arg(d.month()); };
    QVERIFY2(diaMes == comoDiaMes(antes) || diaMes == comoDiaMes(depois), qPrintable(diaMes));
    QVERIFY(t.controle<QRadioButton>("rdgTipoFeriado0")->isChecked());
    QVERIFY(!t.controle<QCheckBox>("chkNaoFixo")->isChecked());
    QVERIFY(!t.controle("edtAno")->isVisible());
    QVERIFY(!t.controle("btnNovo")->isEnabled());
    QVERIFY(t.controle("btnGravar")->isEnabled());
    // Focus must already be in the description, ready for typing without a click.
    QCOMPARE(QApplication::focusWidget(), t.controle("edtDescricao"));

    t.digitar("edtDescricao", QStringLiteral("Aniversario da cidade"));
    t.digitar("edtDia", QStringLiteral("15"));
    t.digitar("edtMes", QStringLiteral("8"));
    // The third radio button, index 2, is the one saved as ttfMunicipal, as the check on the
    // server record shows.
    t.controle<QRadioButton>("rdgTipoFeriado2")->click();
    t.clicar("btnGravar");

    // Looks at the boxes without taking them, so that a refused save puts their text in the
    // failure message.
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    QCOMPARE(t.dados()->State(), dsBrowse);
    const int chave = t.form.ChaveCadastro();
    QVERIFY(chave > 0);
    QCOMPARE(t.controle<QLineEdit>("edtCodigo")->text(), QString::number(chave));
    const Gravado g = doServidor(chave);
    QCOMPARE(g.descricao, QStringLiteral("Aniversario da cidade"));
    QCOMPARE(g.tipo, int(ttfMunicipal));
    QCOMPARE(g.dia, 15);
    QCOMPARE(g.mes, 8);
    // The year edit was hidden and never typed in, so a fixed holiday is saved with year 0.
    QCOMPARE(g.ano, 0);
    QVERIFY(g.fixo);
    // The form stays open after a save when it was not opened for a new record.
    QVERIFY(t.form.isVisible());
}

// Makes two edits on one record. The first is cancelled and must leave both the screen and the
// server as they were; the second turns the fixed holiday into a moving one and is saved.
void TstCadastroFeriados::alterarCancelarEGravarMovel()
{
    const int chave = criarFeriado(QStringLiteral("Carnaval"), 16, 2);
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    // In browse state the edits are read-only, so a record changes only after btnAlterar.
    QVERIFY(t.controle<QLineEdit>("edtDescricao")->isReadOnly());

    t.clicar("btnAlterar");
    QCOMPARE(t.dados()->State(), dsEdit);
    t.digitar("edtDescricao", QStringLiteral("Carnaval alterado"));
    t.clicar("btnCancelar");
    QCOMPARE(t.dados()->State(), dsBrowse);
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Carnaval"));
    QCOMPARE(doServidor(chave).descricao, QStringLiteral("Carnaval"));

    t.clicar("btnAlterar");
    // The box is the reverse of the stored field: checked means Fixo is false. Checking it also
    // brings up the year edit, which has to be visible before it is typed in.
    t.controle<QCheckBox>("chkNaoFixo")->click();
    QVERIFY(t.controle("edtAno")->isVisible());
    t.digitar("edtAno", QStringLiteral("2027"));
    t.digitar("edtDia", QStringLiteral("9"));
    t.clicar("btnGravar");
    QVERIFY2(m_sessao->caixas.isEmpty(), qPrintable(m_sessao->caixas.join('\n')));
    const Gravado g = doServidor(chave);
    QCOMPARE(g.dia, 9);
    // Month 2 was not typed again: 16/2 with only the day changed to 9 and the year added becomes
    // 9/2/2027. The description is also the one from before the cancelled edit.
    QCOMPARE(g.mes, 2);
    QCOMPARE(g.ano, 2027);
    QVERIFY(!g.fixo);
    QCOMPARE(g.descricao, QStringLiteral("Carnaval"));
    // After the save the form shows the record again, and a moving holiday keeps its year in view.
    QVERIFY(t.controle("edtAno")->isVisible());
}

// Each row is one date typed into a new record. A null year means a fixed holiday and leaves the
// box alone; a year that is not null, even an empty one, makes the row a moving holiday.
void TstCadastroFeriados::dataDoFeriado_data()
{
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // A fixed holiday has no year of its own, so 29/02 is judged by the current one. The row
    // expects a save in a leap year and the invalid date box in any other, so it holds whatever
    // year it runs in.
    const bool bissexto = QDate::isLeapYear(QDate::currentDate().year());
    const QString invalida = QStringLiteral("Ops! | A data do feriado não é válida.");
    QTest::newRow("fixo 31/04") << "31" << "4" << QString() << false << invalida << "edtDia";
    QTest::newRow("fixo 29/02 no ano corrente") << "29" << "2" << QString() << bissexto << invalida << "edtDia";
    QTest::newRow("fixo mês 13") << "1" << "13" << QString() << false << invalida << "edtDia";
    QTest::newRow("móvel 29/02/2028") << "29" << "2" << "2028" << true << QString() << QString();
    QTest::newRow("móvel 29/02/2027") << "29" << "2" << "2027" << false << invalida << "edtDia";
    // The year edit shows for a moving holiday: left empty it is a required field.
    QTest::newRow("móvel sem ano") << "10" << "3" << "" << false
                                   << QStringLiteral("Ops! | Favor preencher os campo obrigatórios.") << "edtAno";
}

void TstCadastroFeriados::dataDoFeriado()
{
    QFETCH(QString, dia);
    QFETCH(QString, mes);
    QFETCH(QString, ano);
    QFETCH(bool, valida);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    Tela t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Data %1/%2/%3").arg(dia, mes, ano));
    t.digitar("edtDia", dia);
    t.digitar("edtMes", mes);
    // isNull, not isEmpty: the row without a year passes "", which is empty but not null, so it
    // still checks the box and reaches the required year. With isEmpty it would be saved as a
    // fixed 10/3.
    if (!ano.isNull()) {
        t.controle<QCheckBox>("chkNaoFixo")->click();
        t.digitar("edtAno", ano);
    }
    t.clicar("btnGravar");
    if (valida) {
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // A null year converts to 0, so the same line serves the fixed 29/02 of a leap year and
        // the moving one of 2028.
        QCOMPARE(doServidor(t.form.ChaveCadastro()).ano, ano.toInt());
        return;
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({mensagem}));
    // A refused save keeps the record in insert state with focus on the edit at fault. Cancelling
    // afterwards matters because the form will not close on Escape while a record is being edited.
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(QApplication::focusWidget(), t.controle(qPrintable(foco)));
    t.clicar("btnCancelar");
}

// Month and type keep the values a new record starts with, so the description is the one required
// field left empty and must receive the focus. Once it is filled the same record is saved.
void TstCadastroFeriados::campoObrigatorio()
{
    Tela t;
    t.clicar("btnNovo");
    t.digitar("edtDia", QStringLiteral("2"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Favor preencher os campo obrigatórios.")}));
    QCOMPARE(QApplication::focusWidget(), t.controle("edtDescricao"));
    QCOMPARE(t.dados()->State(), dsInsert);
    // The year of a fixed holiday is hidden: its empty field blocks nothing.
    t.digitar("edtDescricao", QStringLiteral("Finados"));
    t.digitar("edtMes", QStringLiteral("11"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(doServidor(t.form.ChaveCadastro()).descricao, QStringLiteral("Finados"));
}

// Turns on the check for repeated descriptions and counts on a holiday called "Natal" already
// being in the database. "  natal " must match it, so outer spaces and letter case make no
// difference.
void TstCadastroFeriados::descricaoRepetida()
{
    Tela t;
    t.form.validarDescricaoRepetida = true;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("  natal "));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Já exixste um registro com esta descrição.")}));
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(QApplication::focusWidget(), t.controle("edtDescricao"));

    // A record does not count against itself.
    t.digitar("edtDescricao", QStringLiteral("Natal dos comerciarios"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Saves the same record again with only the day changed. Its own description is in the
    // database by now, and comparing it with itself would block every later change.
    t.clicar("btnAlterar");
    t.digitar("edtDia", QStringLiteral("26"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Covers the delete button without the right, then with the question refused, then accepted. The
// third argument of AplicarPermissoes governs the delete and leaves btnAlterar enabled.
void TstCadastroFeriados::excluirComESemPermissao()
{
    const int chave = criarFeriado(QStringLiteral("Para excluir"), 3, 3);
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    t.form.AplicarPermissoes(true, true, false);
    QVERIFY(!t.controle("btnExcluir")->isEnabled());
    QVERIFY(t.controle("btnAlterar")->isEnabled());

    t.form.AplicarPermissoes(true, true, true);
    m_sessao->respostaPerguntas = false;
    t.clicar("btnExcluir");
    // Answered no, the question is the only box and the record is still on the server.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Excluir | Deseja realmente excluir o registro?")}));
    QCOMPARE(doServidor(chave).descricao, QStringLiteral("Para excluir"));

    m_sessao->respostaPerguntas = true;
    t.clicar("btnExcluir");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Excluir | Deseja realmente excluir o registro?"),
                                                   QStringLiteral("Aviso | Registro excluído com sucesso!")}));
    QVERIFY(!t.dados()->Locate(QStringLiteral("CHAVE"), chave));
    // The form's data set no longer finds the record, but that could be true of the screen alone.
    // The record query giving 0 for the key shows that the server lost it too.
    QCOMPARE(MetodoToInt(QStringLiteral("TBD_Feriados.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), chave)}), 0);
}

// Ctrl+L opens a window that asks for a key. Starting from the first record makes the move
// visible, and an unknown key must warn and leave the form on the record it was showing.
void TstCadastroFeriados::localizarPorChave()
{
    const int chave = criarFeriado(QStringLiteral("Localizavel"), 4, 4);
    Tela t;
    t.dados()->First();
    // The watcher comes before the key press, because the modal window opens inside it and the
    // callback has to fill in and confirm the window. The form is activated first, as a shortcut
    // needs an active window.
    const auto localizar = [&](const QString &texto) {
        const VigiaJanelaModal vigia([texto](QWidget *janela) {
            janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(texto);
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        t.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.form));
        QTest::keyClick(&t.form, Qt::Key_L, Qt::ControlModifier);
    };
    localizar(QString::number(chave));
    QCOMPARE(t.form.ChaveCadastro(), chave);
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Localizavel"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    localizar(QStringLiteral("999999"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Aviso | Registro não localizado.")}));
    QCOMPARE(t.form.ChaveCadastro(), chave);
}

// Escape closes the form only in browse state. During an insert it raises a warning and leaves the
// record as it is; after btnCancelar the same key closes the form.
void TstCadastroFeriados::escapeDuranteEdicaoNaoFecha()
{
    Tela t;
    t.clicar("btnNovo");
    QTest::keyClick(t.controle("edtDescricao"), Qt::Key_Escape);
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Ops! | Antes de sair salve ou cancele as alterações do registro.")}));
    QVERIFY(t.form.isVisible());
    QCOMPARE(t.dados()->State(), dsInsert);
    // Enter in a text field presses no button.
    QTest::keyClick(t.controle("edtDescricao"), Qt::Key_Return);
    QCOMPARE(t.dados()->State(), dsInsert);
    QVERIFY(m_sessao->tirarCaixas().isEmpty());
    t.clicar("btnCancelar");
    QTest::keyClick(t.controle("edtDescricao"), Qt::Key_Escape);
    QVERIFY(!t.form.isVisible());
}

// Opened with the second argument true, the form starts in insert state and works like a dialog:
// saving closes it as Accepted, cancelling as Rejected. The saved key can still be read after it
// closes.
void TstCadastroFeriados::abertoParaNovoRegistroFechaComOk()
{
    {
        Tela t(0, true);
        QCOMPARE(t.dados()->State(), dsInsert);
        QCOMPARE(QApplication::focusWidget(), t.controle("edtDescricao"));
        t.digitar("edtDescricao", QStringLiteral("Dia do trabalho"));
        t.digitar("edtDia", QStringLiteral("1"));
        t.digitar("edtMes", QStringLiteral("5"));
        t.clicar("btnGravar");
        QCOMPARE(t.form.result(), int(QDialog::Accepted));
        QVERIFY(!t.form.isVisible());
        QCOMPARE(doServidor(t.form.ChaveCadastro()).descricao, QStringLiteral("Dia do trabalho"));
    }
    Tela t(0, true);
    t.clicar("btnCancelar");
    QCOMPARE(t.form.result(), int(QDialog::Rejected));
    QVERIFY(!t.form.isVisible());
}

// Opened with a key, the form goes straight to editing that record. A key that does not exist
// gives a warning and leaves the form browsing at record 1.
void TstCadastroFeriados::abertoParaUmaChave()
{
    const int chave = criarFeriado(QStringLiteral("Aberto pela chave"), 5, 5);
    {
        Tela t(chave);
        QCOMPARE(t.dados()->State(), dsEdit);
        QCOMPARE(t.form.ChaveCadastro(), chave);
        t.clicar("btnCancelar");
    }
    QVERIFY(m_sessao->tirarCaixas().isEmpty());
    {
        Tela t(777777);
        QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Registro não localizado.")}));
        QCOMPARE(t.dados()->State(), dsBrowse);
        QCOMPARE(t.dados()->RecNo(), 1);
    }
    // Without permission to change, the record does not enter edit state.
    TfrmCadastroFeriados form(nullptr, chave, false);
    form.AplicarPermissoes(true, false, true);
    form.show();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Você não possui permissão para alterar o cadastro.")}));
    QCOMPARE(form.DataSetCadastro()->State(), dsBrowse);
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->isEnabled());
}

// Saves a record, changes its description and saves again, which leaves two audit entries. It then
// opens the audit window from the context menu and reads both the entries and the details of the
// change.
void TstCadastroFeriados::auditoriaMostraAsAlteracoes()
{
    Tela t;
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Auditado"));
    t.digitar("edtDia", QStringLiteral("7"));
    t.digitar("edtMes", QStringLiteral("9"));
    t.clicar("btnGravar");
    t.clicar("btnAlterar");
    t.digitar("edtDescricao", QStringLiteral("Auditado de novo"));

    // While editing the audit item is off.
    auto *menu = t.form.findChild<QMenu *>(QStringLiteral("mnuCadastro"));
    QAction *auditoria = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->text() == QLatin1String("Auditoria"))
            auditoria = a;
    }
    QVERIFY(auditoria);
    // The item's enabled state is brought up to date when the context menu is asked for, so the
    // event is sent again after the save. Reading the action without it would give the state of
    // the earlier menu.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), t.form.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&t.form, &evento);
    QVERIFY(!auditoria->isEnabled());
    menu->close();
    t.clicar("btnGravar");
    QApplication::sendEvent(&t.form, &evento);
    QVERIFY(auditoria->isEnabled());
    menu->close();

    QStringList entradas;
    QString valor;
    // What the callback reads is kept in entradas and valor and compared after trigger returns, so
    // a wrong value fails the test and not the callback.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdAuditoriaRegistro"));
        auto *modelo = grade->model();
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            entradas.append(modelo->index(linha, 2).data().toString());
        entradas.append(modelo->headerData(0, Qt::Horizontal).toString() + QLatin1Char('/')
                        + modelo->headerData(1, Qt::Horizontal).toString());
        // The second entry is the change.
        grade->selectRow(1);
        auto *detalhes = janela->findChild<QTableView *>(QStringLiteral("grdDetalhesAuditoriaRegistro"));
        for (int linha = 0; linha < detalhes->model()->rowCount(); ++linha) {
            // The changed field is found by its name in the first column, since its row depends on
            // how many fields the audit lists. Selecting the row is what puts the value in
            // memValor.
            if (detalhes->model()->index(linha, 0).data().toString() == QLatin1String("TDESCRICAO")) {
                detalhes->selectRow(linha);
                valor = janela->findChild<QPlainTextEdit *>(QStringLiteral("memValor"))->toPlainText();
            }
        }
        // A period that ends before it starts goes as it is and finds nothing.
        janela->findChild<QDateEdit *>(QStringLiteral("dtpDataInicial"))->setDate(QDate::currentDate().addDays(1));
        janela->findChild<QPushButton *>(QStringLiteral("btnConsultar"))->click();
        entradas.append(QString::number(grade->model()->rowCount()));
        janela->close();
    });
    auditoria->trigger();
    // Two audit entries, one line with the headings and one with the row count after the empty
    // period make 4, at indexes 0 to 3 in that order.
    QCOMPARE(entradas.size(), 4);
    QCOMPARE(entradas[3], QStringLiteral("0"));
    QVERIFY2(entradas[0].contains(QLatin1String("TFERIADOS")), qPrintable(entradas.join('\n')));
    QCOMPARE(entradas[2], QStringLiteral("Data e Hora/Usuário"));
    QCOMPARE(valor, QStringLiteral("Auditado de novo"));
}

// Searches by the "Data" field with "20/11", day before month. Return runs the search and btnOk
// takes the row found, after which the form must have left the first record for the one created
// here.
void TstCadastroFeriados::pesquisaPosicionaORegistro()
{
    const int chave = criarFeriado(QStringLiteral("Consciencia Negra"), 20, 11);
    Tela t;
    t.dados()->First();
    const VigiaJanelaModal vigia([](QWidget *janela) {
        janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Data"));
        QTest::keyClicks(janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro")), QStringLiteral("20/11"));
        QTest::keyClick(janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro")), Qt::Key_Return);
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    t.clicar("btnLocalizar");
    QCOMPARE(t.form.ChaveCadastro(), chave);
    QVERIFY(m_sessao->tirarCaixas().isEmpty());
}

// Opens the form through the library's entry point and compares its title, in which two spaces
// stand after "Cadastro".
void TstCadastroFeriados::entradaDaBiblioteca()
{
    QCOMPARE(TituloDaJanelaModal([] { DllCadastros()->CadastroFeriados(); }), QStringLiteral("Cadastro  de feriados"));
}

void TstCadastroFeriados::dataEFeriado_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("feriado");
    QTest::addColumn<QString>("nome");
    QTest::newRow("fixo em qualquer ano") << QDate(2031, 12, 25) << true << "Natal";
    QTest::newRow("móvel no seu ano") << QDate(2029, 2, 13) << true << "Carnaval de 2029";
    QTest::newRow("móvel em outro ano") << QDate(2030, 2, 13) << false << "";
    QTest::newRow("dia comum") << QDate(2030, 3, 1) << false << "";
}

void TstCadastroFeriados::dataEFeriado()
{
    QFETCH(QDate, data);
    QFETCH(bool, feriado);
    QFETCH(QString, nome);
    // The first row saves the moving holiday of 13/2/2029 that the next two rows ask about, so it
    // has to stay first. Creating it in every row would leave repeated records.
    if (QTest::currentDataTag() == QLatin1String("fixo em qualquer ano")) {
        TFeriados movel(0);
        movel.setDescricao(QStringLiteral("Carnaval de 2029"));
        movel.setDiaFeriado(13);
        movel.setMesFeriado(2);
        movel.setAnoFeriado(2029);
        movel.setFixo(false);
        movel.Gravar();
    }
    // Starts with text in it so that a date which is no holiday must also clear the description:
    // nome is empty in those rows, and a leftover would fail.
    QString descricao = QStringLiteral("resto de outra consulta");
    QCOMPARE(TFeriados::DataEFeriado(data, descricao), feriado);
    QCOMPARE(descricao, nome);
}

// The QApplication has to exist before any widget, and the user interface is installed before the
// first form opens. qExec returns the number of failed tests, so the exit code is 0 when all pass.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstCadastroFeriados teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastroferiados.moc"
