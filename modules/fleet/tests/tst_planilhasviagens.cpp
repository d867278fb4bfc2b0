/*
 * Drives the sheet, auxiliary and period forms through their own controls, then checks the message
 * boxes, the enabled buttons and the rows read back by query. The tests share one session: init
 * empties its boxes, sets the answer to questions to yes and turns the shifts off, and cleanup
 * fails a test that met an unexpected error. tirarCaixas hands over the boxes so far and empties
 * them, so a test reads it after each step that may raise one. Saved sheets are not removed
 * between tests, and a day and shift admit one sheet, so the tests keep to separate dates.
 */
#include "apoiofrota.h"
#include "conexaoteste.h"
#include "grupoopcoes.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastroauxiliaresplanilha.h"
#include "tfrmcadastroplanilhasviagens.h"
#include "tfrmlistaperiodosemcarroplanilha.h"
#include "tfrmperiodosemcarroplanilha.h"
#include "usuariosteste.h"
#include "untmetodosconsulta.h"
#include "vigiajanelamodal.h"

#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>

namespace {

using TelaPlanilhas = TelaCadastro<TfrmCadastroPlanilhasViagens>;

// One constant for the person that initTestCase creates and for the text that gravarNovaPlanilha
// picks in the combo; the two have to match for the choice to be found.
const QString conferente = QStringLiteral("Conferente da Frota");

// The rows of a sheet's cars and drivers: their drivers.
QList<int> motoristasDaPlanilha(int planilha)
{
    // Queries again on each call, so the answer is what is stored for the sheet and not what an
    // open form still holds.
    const auto linhas = MetodoConsulta(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro"),
                                       {AddParamInt(QStringLiteral("PLANILHA"), planilha)});
    // Keeps the query's order and any repeated driver, and stays empty for a sheet without rows;
    // the comparisons with {ana, bia} depend on that order.
    QList<int> motoristas;
    for (linhas->CDS()->First(); !linhas->CDS()->Eof(); linhas->CDS()->Next())
        motoristas.append(linhas->CDS()->GetInt(QStringLiteral("NCHFUNCIONARIO")));
    return motoristas;
}

// Opens and closes the form's context menu, which sets its items.
void abrirMenu(QWidget &form)
{
    // The event carries the same point twice, in the form's coordinates and in the screen's.
    // sendEvent delivers it before returning, so the form's handler has finished when the menu is
    // closed below; this needs a handler that pops the menu up without waiting for it.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), form.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&form, &evento);
    // Closing takes the popup out of the way of later clicks, while the actions keep the enabled
    // state they got on opening, which is what the tests look at.
    form.findChild<QMenu *>(QStringLiteral("mnuCadastro"))->close();
}

// A new sheet of that day, typed in the form and saved.
void gravarNovaPlanilha(TelaPlanilhas &t, const QDate &dia)
{
    // The new record has to be started before the fields are filled, since the values typed below
    // belong to it.
    t.clicar("btnNovo");
    t.controle<QDateEdit>("dtpData")->setDate(dia);
    t.escolher("cboCaixaInicialConferidoPor", conferente);
    // Typed with a decimal comma, as a user would; periodoPeloRelogio expects it stored as the
    // number 150.5.
    t.digitar("edtValorInicialCaixa", QStringLiteral("150,50"));
    // The save may be refused, as in segundaPlanilhaDoPeriodoRecusada. The helper does not check
    // it: the caller reads the boxes and the dataset's state.
    t.clicar("btnGravar");
}

} // namespace

// The trip sheets' registry with its cash, and the auxiliaries and periods
// without car of a sheet, against the stand-in.
class TstPlanilhasViagens final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, and init and cleanup around each test, or around each row
    // when a test has a _data function.
    void initTestCase();
    void init();
    void cleanup();
    void periodoPeloRelogio_data();
    void periodoPeloRelogio();
    void segundaPlanilhaDoPeriodoRecusada();
    void copiaSoNaPrimeiraGravacao();
    void caixaFechadoTravaAPlanilha();
    void desfazerPedeAPermissao();
    void novoPeriodoComecaAgora();
    void listaDePeriodos();
    void auxiliarSemCobertura();

private:
    // Created in initTestCase and not with the object, so that a session that cannot start is
    // reported as a failed check with its message.
    std::unique_ptr<SessaoTeste> m_sessao;
    int m_conferente = 0;
};

void TstPlanilhasViagens::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // When initTestCase fails, Qt Test skips the tests, so none of them runs without a session.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_conferente = NovaPessoa(conferente);
}

void TstPlanilhasViagens::init()
{
    // A test that stops at a failed comparison may leave boxes unread; dropping them here keeps
    // its failure from spreading to the next test.
    m_sessao->tirarCaixas();
    // caixaFechadoTravaAPlanilha answers no for a while, and a failure there would leave the
    // session refusing; the answer is put back before each test and not at the end of that one.
    m_sessao->respostaPerguntas = true;
    // The setting outlives the form that uses it, so each test starts without shifts and the ones
    // that need them turn them on.
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LCONTROLAR_PERIODO_PLANILHA"), false);
}

void TstPlanilhasViagens::cleanup()
{
    // An error nobody expected fails the test even when its own comparisons passed; the texts, one
    // per line, become the failure message.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstPlanilhasViagens::periodoPeloRelogio_data()
{
    QTest::addColumn<bool>("comTurnos");
    QTest::addColumn<QTime>("hora");
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<int>("periodo");
    QTest::addColumn<QString>("descricao");
    // The rows stand on both sides of each change of shift: 11:59:59 is still period 0, 12:00 is
    // already 1, 17:59:59 is still 1 and 18:00 is 2. Each row has its own day, because the sheet
    // saved by the row before would otherwise be in the way.
    QTest::newRow("11:59") << true << QTime(11, 59, 59) << QDate(2031, 2, 3) << 0 << "Caixa 03/02/2031 - Manhã";
    QTest::newRow("12:00") << true << QTime(12, 0) << QDate(2031, 2, 4) << 1 << "Caixa 04/02/2031 - Tarde";
    QTest::newRow("17:59") << true << QTime(17, 59, 59) << QDate(2031, 2, 5) << 1 << "Caixa 05/02/2031 - Tarde";
    QTest::newRow("18:00") << true << QTime(18, 0) << QDate(2031, 2, 6) << 2 << "Caixa 06/02/2031 - Noite";
    // The same hour as the row above, so the setting alone makes the difference: period 3 in place
    // of 2, and a description that ends at the date.
    QTest::newRow("sem turnos") << false << QTime(18, 0) << QDate(2031, 2, 7) << 3 << "Caixa 07/02/2031";
}

// The shift of a new sheet follows the clock, and the description the day
// and the shift; without shifts the sheet has none and no " - " part.
void TstPlanilhasViagens::periodoPeloRelogio()
{
    QFETCH(bool, comTurnos);
    QFETCH(QTime, hora);
    QFETCH(QDate, dia);
    QFETCH(int, periodo);
    QFETCH(QString, descricao);
    // Set before the form is built, so that the form finds the setting in place from the start.
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LCONTROLAR_PERIODO_PLANILHA"), comTurnos);
    TelaPlanilhas t(0, false);
    // The clock has to be stopped before btnNovo is clicked, because the new sheet takes its shift
    // from it; with the real time the result would change along the day.
    t.form.DefinirRelogio(ApoioFrota::RelogioParado(hora));
    gravarNovaPlanilha(t, dia);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Back in browse, the record is posted, so the values compared below are those of the saved
    // sheet and not of a pending insert.
    QCOMPARE(t.dados()->State(), dsBrowse);
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NTIPO_PERIODO_VIAGEM")), periodo);
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TDESCRICAO")), descricao);
    // isVisibleTo asks whether the group would show if the form did, so the check does not depend
    // on the form being on screen.
    QCOMPARE(t.controle<GrupoOpcoes>("rgpPeriodos")->isVisibleTo(&t.form), comTurnos);
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), descricao);
    QCOMPARE(t.controle<QLabel>("lblSituacao")->text(), QStringLiteral("Caixa aberto"));
    QCOMPARE(t.dados()->GetExt(QStringLiteral("NVALOR_CAIXA_INICIAL")), 150.5);
}

// One sheet per day and shift: the same pair is refused and the new sheet
// stays on screen; another shift of the day is a sheet of its own.
void TstPlanilhasViagens::segundaPlanilhaDoPeriodoRecusada()
{
    // Overrides the value from init: without shifts, changing the shift could not make the second
    // sheet acceptable.
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LCONTROLAR_PERIODO_PLANILHA"), true);
    const QDate dia(2031, 2, 10);
    TelaPlanilhas t(0, false);
    // At 9:00 both attempts propose period 0, so the second one repeats the day and the shift of
    // the first.
    t.form.DefinirRelogio(ApoioFrota::RelogioParado(QTime(9, 0)));
    gravarNovaPlanilha(t, dia);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    gravarNovaPlanilha(t, dia);
    // A box is recorded as its title, " | " and its text, and is compared letter for letter with
    // what the form shows.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Já exixste um registro com esta descrição.")});
    // Still in insert, so what was typed is kept and the sheet needs only another shift to be
    // saved.
    QCOMPARE(t.dados()->State(), dsInsert);
    const auto opcoes = t.controle<GrupoOpcoes>("rgpPeriodos")->findChildren<QRadioButton *>();
    for (QRadioButton *opcao : opcoes) {
        // The option is found by its caption, so the test does not depend on the order of the
        // radio buttons.
        if (opcao->text() == u"Tarde")
            opcao->click();
    }
    // Saves the same pending record, with no new btnNovo. The description follows the new choice:
    // it ends in "Tarde" although the clock still says 9:00.
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TDESCRICAO")), QStringLiteral("Caixa 10/02/2031 - Tarde"));
}

// A new sheet takes last week's cars and drivers when it is first saved;
// a later save of it asks for no copy (a driver taken off stays off).
void TstPlanilhasViagens::copiaSoNaPrimeiraGravacao()
{
    // The earlier sheet is dated 10/03/2031, seven days before and so on the same weekday. Both
    // dates are free of sheets from the other tests.
    const QDate dia(2031, 3, 17);
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Corsa"), QStringLiteral("CRS-1717"));
    const int ana = NovaPessoa(QStringLiteral("Ana da Frota")), bia = NovaPessoa(QStringLiteral("Bia da Frota"));
    const int anterior = ApoioFrota::NovaPlanilha(dia.addDays(-7));
    // Ana goes in before Bia; the expected order after the copy, and the row that Last finds
    // below, rest on this.
    ApoioFrota::NovoMotorista(anterior, ana, QStringLiteral("Ana da Frota"), carro);
    ApoioFrota::NovoMotorista(anterior, bia, QStringLiteral("Bia da Frota"), carro);

    TelaPlanilhas t(0, false);
    gravarNovaPlanilha(t, dia);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int nova = t.form.ChaveCadastro();
    QCOMPARE(motoristasDaPlanilha(nova), (QList<int>{ana, bia}));

    // A dataset kept open for the deletion, while motoristasDaPlanilha gives back just the
    // numbers. The comparison above has shown that Bia is its last row.
    const auto linhaBia = MetodoConsulta(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro"),
                                         {AddParamInt(QStringLiteral("PLANILHA"), nova)});
    linhaBia->CDS()->Last();
    linhaBia->CDS()->Delete();
    // The second save needs a change of the sheet itself, so the cash goes from 150,50 to 200.
    // Were the copy made again here, Bia would be back and the list below would be {ana, bia}.
    t.clicar("btnAlterar");
    t.digitar("edtValorInicialCaixa", QStringLiteral("200"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(motoristasDaPlanilha(nova), QList<int>{ana});
}

// A closed cash leaves the sheet unchanged: no change, delete or second
// closing; undoing the closing opens it again.
void TstPlanilhasViagens::caixaFechadoTravaAPlanilha()
{
    // Stored before the form is built, so that the form's dataset already has it when Locate looks
    // for it.
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 4, 1));
    TelaPlanilhas t(0, false);
    // The sheets of earlier tests may be in the dataset too; the buttons and the label checked
    // below follow the current row, so it has to be this one.
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), planilha));
    QVERIFY(t.controle("btnFecharCaixa")->isEnabled());
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(t.controle("btnExcluir")->isEnabled());
    QVERIFY(t.controle("btnVisualizarPlanilha")->isEnabled());
    QCOMPARE(t.controle<QLabel>("lblSituacao")->text(), QStringLiteral("Caixa aberto"));

    // First the refusal: the question is raised, no notice follows it and the cash can still be
    // closed.
    m_sessao->respostaPerguntas = false;
    t.clicar("btnFecharCaixa");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral(" | Você confirma o fechamento do caixa?")});
    QVERIFY(t.controle("btnFecharCaixa")->isEnabled());

    m_sessao->respostaPerguntas = true;
    t.clicar("btnFecharCaixa");
    // The order counts: the question first, and the notice only after the yes.
    QCOMPARE(m_sessao->tirarCaixas(), (QStringList{QStringLiteral(" | Você confirma o fechamento do caixa?"),
                                                   QStringLiteral("Aviso | Caixa fechado com sucesso.")}));
    // Closing must not move the form to another sheet, or the checks below would speak of the
    // wrong one.
    QCOMPARE(t.form.ChaveCadastro(), planilha);
    QCOMPARE(t.controle<QLabel>("lblSituacao")->text(), QStringLiteral("Caixa fechado"));
    QVERIFY(!t.controle("btnFecharCaixa")->isEnabled());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnExcluir")->isEnabled());
    // The lock belongs to the closed sheet; starting another one remains possible.
    QVERIFY(t.controle("btnNovo")->isEnabled());
    {
        // Opened by its key, as the sheet's main form opens it, it is not edited.
        TelaPlanilhas pelaChave(planilha, false);
        // The box is already there when the constructor returns, with no click, so it is the
        // opening by key that raises it.
        QCOMPARE(m_sessao->tirarCaixas(),
                 QStringList{QStringLiteral("Ops! | O caixa desta planilha está fechado. Desfaça o fechamento do caixa "
                                            "antes de alterar a planilha.")});
        // In browse and not in edit, yet standing on the sheet that was asked for: the refusal
        // stops the change, not the viewing.
        QCOMPARE(pelaChave.dados()->State(), dsBrowse);
        QCOMPARE(pelaChave.form.ChaveCadastro(), planilha);
    }

    // The menu sets its items when it opens, so without this the action's state could date from
    // before the closing.
    abrirMenu(t.form);
    auto *desfazer = t.form.findChild<QAction *>(QStringLiteral("mnuDesfazerFechamentoCaixa"));
    // Not just a check of the state: trigger does nothing on a disabled action, and the boxes
    // expected below would then be missing without a clear reason.
    QVERIFY(desfazer->isEnabled());
    desfazer->trigger();
    QCOMPARE(m_sessao->tirarCaixas(),
             (QStringList{QStringLiteral(" | Você realmente deseja desfazer o fechamento do caixa?"),
                          QStringLiteral("Aviso | Fechamento de caixa desfeito com sucesso.")}));
    QCOMPARE(t.controle<QLabel>("lblSituacao")->text(), QStringLiteral("Caixa aberto"));
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(t.controle("btnFecharCaixa")->isEnabled());
}

// Who keeps the sheets closes a cash, but reopens it only with the key of
// the undo.
void TstPlanilhasViagens::desfazerPedeAPermissao()
{
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 4, 2));
    const QString login = QStringLiteral("planilhas");
    // The group gets the keys to open and to change sheets, but neither the one to delete nor the
    // one to undo a closing; hence btnExcluir is off below while btnAlterar is on.
    CriarUsuario(login, QStringLiteral("senha-planilhas"),
                 CriarGrupo(login, {QStringLiteral("LPLANILHA_ACESSAR"), QStringLiteral("LPLANILHA_CADASTRAR_ALTERAR")},
                            QStringLiteral("Frota")));
    QVERIFY(EntrarComo(login, QStringLiteral("senha-planilhas")));
    // Returns to the session's own login when the test ends, also when a failed check leaves
    // early; the tests that follow would otherwise run with this user's few permissions. Declared
    // before the form, it acts after the form is destroyed.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    TelaPlanilhas t(0, false);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), planilha));
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnExcluir")->isEnabled());
    t.clicar("btnFecharCaixa");
    // value(1) passes over the question at position 0 and gives an empty text if the notice did
    // not come, so the comparison fails instead of reading past the end.
    QCOMPARE(m_sessao->tirarCaixas().value(1), QStringLiteral("Aviso | Caixa fechado com sucesso."));
    abrirMenu(t.form);
    // The cash is closed, the state in which caixaFechadoTravaAPlanilha finds this action enabled,
    // so the permission is what turns it off here.
    QVERIFY(!t.form.findChild<QAction *>(QStringLiteral("mnuDesfazerFechamentoCaixa"))->isEnabled());
}

// A new period starts at the clock's time (its minutes) and ends at 00:00;
// what is saved is the sheet's and has no seconds.
void TstPlanilhasViagens::novoPeriodoComecaAgora()
{
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 4, 3));
    TelaCadastro<TfrmPeriodoSemCarroPlanilha> t(planilha, 0, false);
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Período sem carro"));
    t.form.DefinirRelogio(ApoioFrota::RelogioParado(QTime(10, 37, 45)));
    t.clicar("btnNovo");
    // The 45 seconds are cut and not rounded: 10:37:45 proposes 10:37, not 10:38.
    QCOMPARE(t.controle<QTimeEdit>("dtpInicio")->time(), QTime(10, 37));
    QCOMPARE(t.controle<QTimeEdit>("dtpFim")->time(), QTime(0, 0));
    t.digitar("edtDescricao", QStringLiteral("Todos os carros na rua"));
    t.controle<QTimeEdit>("dtpFim")->setTime(QTime(11, 5));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Read back by the key the form holds after saving, so the checks see the stored row.
    const auto periodo = MetodoConsulta(QStringLiteral("TBD_PeriodoSemCarro.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(periodo->CDS()->GetInt(QStringLiteral("NCHPLANILHA_VIAGEM")), planilha);
    // Times are stored as numbers, and Hora builds the expected one from hour and minute; seconds
    // left in the stored value would make the two differ.
    QCOMPARE(periodo->CDS()->GetExt(QStringLiteral("NHORA_INICIO")), ApoioFrota::Hora(10, 37));
    QCOMPARE(periodo->CDS()->GetExt(QStringLiteral("NHORA_FIM")), ApoioFrota::Hora(11, 5));
}

// The list of a sheet's periods: add opens the period form, and deleting
// the last period leaves nothing to change or delete.
void TstPlanilhasViagens::listaDePeriodos()
{
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 4, 4));
    // Written straight to the table before the list is built, so the list opens with one period
    // already in it.
    InserirRegistro(QStringLiteral("TBD_PeriodoSemCarro"), {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                                            {QStringLiteral("TDESCRICAO"), QStringLiteral("Chuva")},
                                                            {QStringLiteral("NHORA_INICIO"), ApoioFrota::Hora(8, 0)},
                                                            {QStringLiteral("NHORA_FIM"), ApoioFrota::Hora(8, 45)}});
    TfrmListaPeriodoSemCarroPlanilha lista(nullptr, planilha);
    lista.show();
    QCOMPARE(lista.windowTitle(), QStringLiteral("Período Sem Carro"));
    const auto *grade = lista.findChild<QTableView *>(QStringLiteral("grdPeriodos"));
    QCOMPARE(grade->model()->rowCount(), 1);
    QCOMPARE(grade->model()->index(0, 0).data().toString(), QStringLiteral("08:00"));
    auto *alterar = lista.findChild<QPushButton *>(QStringLiteral("btnAlterar"));
    auto *excluir = lista.findChild<QPushButton *>(QStringLiteral("btnExcluir"));
    QVERIFY(alterar->isEnabled() && excluir->isEnabled());

    // The period form of the library, on a new period; cancelling closes it.
    QString aberta;
    {
        // The watcher has to exist before the click, since the click does not return until the
        // modal form closes. The title is noted first, then cancelling lets the click return.
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            aberta = janela->windowTitle();
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        });
        lista.findChild<QPushButton *>(QStringLiteral("btnAdicionar"))->click();
    }
    // The capitals tell the windows apart: "sem carro" is the period form, "Sem Carro" the list
    // itself.
    QCOMPARE(aberta, QStringLiteral("Período sem carro"));
    QCOMPARE(grade->model()->rowCount(), 1);

    // init left the answer at yes, so the question is confirmed and the period is deleted.
    excluir->click();
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral(" | Você realmente deseja excluir esse período sem carro?")});
    QCOMPARE(grade->model()->rowCount(), 0);
    QVERIFY(!alterar->isEnabled());
    QVERIFY(!excluir->isEnabled());
}

// An auxiliary needs the employee, found by the people search, and not who
// covered the break.
void TstPlanilhasViagens::auxiliarSemCobertura()
{
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 4, 5));
    const int auxiliar = NovaPessoa(QStringLiteral("Auxiliar Único da Frota"));
    TelaCadastro<TfrmCadastroAuxiliaresPlanilha> t(planilha, 0, false);
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Auxiliar"));
    t.clicar("btnNovo");
    t.clicar("btnGravar");
    // Saved with nothing filled, the form refuses; the new record stays pending, and the steps
    // below complete that same record.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Favor preencher os campo obrigatórios.")});
    ApoioFrota::EscolherNaPesquisa(t.controle<QToolButton>("btnPesquisarFuncionario"),
                                   QStringLiteral("Auxiliar Único da Frota"));
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Auxiliar Único da Frota"));
    t.controle<QTimeEdit>("dtpEntrada")->setTime(QTime(6, 0));
    t.controle<QTimeEdit>("dtpSaida")->setTime(QTime(14, 30));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto gravado = MetodoConsulta(QStringLiteral("TBD_AuxiliaresPlanilhaViagem.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    TOrvikClientDataSet *d = gravado->CDS();
    // The key from NovaPessoa shows that the search brought the right person, which the name on
    // screen alone would not prove.
    QCOMPARE(d->GetInt(QStringLiteral("NCHFUNCIONARIO")), auxiliar);
    QCOMPARE(d->GetInt(QStringLiteral("NCHPLANILHA_VIAGEM")), planilha);
    // Asks the field whether it is null, since a number read from it could not tell an absent
    // employee from a key of zero.
    QVERIFY(d->FieldByName(QStringLiteral("NCHFUNCIONARIO_INTERVALO"))->IsNull());
    QCOMPARE(d->GetExt(QStringLiteral("NHORA_ENTRADA")), ApoioFrota::Hora(6, 0));
    QCOMPARE(d->GetExt(QStringLiteral("NHORA_SAIDA")), ApoioFrota::Hora(14, 30));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstPlanilhasViagens>(argc, argv);
}

#include "tst_planilhasviagens.moc"
