/*
 * Drives two windows the way a user would, the driver record of a trip sheet and the drivers'
 * queue, then checks their controls and the records the server query reads back. One sheet, one
 * car and two people are created once and shared by the record tests, which find their rows by
 * key. The queue window tests each build a fresh sheet instead, because they depend on exactly
 * which rows it holds and in what order. Fila gives the state a row is created with and Botoes the
 * buttons expected from it, so a data table can pair the two. Message boxes are emptied before
 * each test, and an error nobody expected fails the test afterwards.
 */
#include "apoiofrota.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmfilamotoristas.h"
#include "tfrmveiculosmotoristasplanilhaviagens.h"
#include "untmetodosconsulta.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTableView>
#include <QTimeEdit>

namespace {

using TelaMotorista = TelaCadastro<TfrmVeiculosMotoristasPlanilhaViagens>;

// The queue flags of a row: entered, out on the break, back, gone.
struct Fila
{
    // The flags add up instead of replacing one another: a driver back from the break still has
    // the first two set, as in Fila{true, true, true}. The data tables fill the struct by
    // position, so changing the order of the fields changes the meaning of those rows.
    bool entrou = false;
    bool saiuIntervalo = false;
    bool voltou = false;
    bool saiu = false;

    // Sends the four flags together, the false ones too, so a created row leaves none of them to a
    // default.
    CamposRegistro campos() const
    {
        return {{QStringLiteral("LENTRADA"), entrou},
                {QStringLiteral("LSAIU_INTERVALO"), saiuIntervalo},
                {QStringLiteral("LRETORNOU_INTERVALO"), voltou},
                {QStringLiteral("LSAIDA"), saiu}};
    }
};

// What the three queue buttons allow: join, out to the break, leave.
struct Botoes
{
    // Also filled by position, and Botoes{} means that the three buttons are disabled. `entrar`
    // covers two steps, joining the queue and coming back from the break, since the same button
    // serves both.
    bool entrar = false;
    bool intervalo = false;
    bool sair = false;
};

} // namespace

// The test tables carry these structs as QVariant, which needs them declared as meta types. The
// macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Fila)
Q_DECLARE_METATYPE(Botoes)

// The cars and drivers of a trip sheet and the drivers' queue, against the
// stand-in.
class TstVeiculosMotoristas final : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds these slots by name: initTestCase runs once at the start, init and cleanup run
    // around each row of a test, and a slot ending in _data fills the table of the test with the
    // same name.
    void initTestCase();
    void init();
    void cleanup();
    void botoesDaFila_data();
    void botoesDaFila();
    void botaoMarcaAgora_data();
    void botaoMarcaAgora();
    void tipoDoMotoristaTrocaOsControles();
    void marcaPoeZeroHora();
    void botoesDaFilaManual_data();
    void botoesDaFilaManual();
    void semPainelComFilaAutomatica();
    void motoristaMovidoContinuaAtual();

private:
    int linhaComFila(const Fila &fila);
    // A new sheet with `quantidade` drivers in the queue, first to last.
    void planilhaComFila(int quantidade, int *planilha);

    // Created in initTestCase and not in a constructor, so that a session that does not come up is
    // reported as a test failure with its own message.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Keys set once in initTestCase. The tests here never delete the rows they add to this sheet,
    // so a test must look for its own row by key and not count rows.
    int m_planilha = 0;
    int m_carro = 0;
    int m_autonomo = 0;
    int m_funcionario = 0;
};

void TstVeiculosMotoristas::initTestCase()
{
    qRegisterMetaType<Fila>();
    qRegisterMetaType<Botoes>();
    m_sessao = std::make_unique<SessaoTeste>();
    // A failure returns from here, and QTest then skips the test functions, so nothing runs with
    // keys that are still 0.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_planilha = ApoioFrota::NovaPlanilha(QDate(2031, 7, 1));
    m_carro = ApoioFrota::NovoCarro(QStringLiteral("Cobalt"), QStringLiteral("CBT-0707"));
    // The two people differ in the second argument as well as in name. With 6 the form shows the
    // queue panel, with 3 it shows the time groups, and tipoDoMotoristaTrocaOsControles depends on
    // that difference.
    m_autonomo = NovaPessoa(QStringLiteral("Autônomo da Fila"), 6);
    m_funcionario = NovaPessoa(QStringLiteral("Funcionário da Fila"), 3);
}

void TstVeiculosMotoristas::init()
{
    // Boxes left over from an earlier test would otherwise show up in the next check that expects
    // an empty list.
    m_sessao->tirarCaixas();
    // Set again before each test, so a value changed by one test does not reach the next.
    m_sessao->respostaPerguntas = true;
}

void TstVeiculosMotoristas::cleanup()
{
    // QTest runs cleanup after a failed test too, so the unexpected errors are reported with their
    // texts even when another check has already stopped the test.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Each call adds one more row for the same driver and car to the shared sheet. The returned key is
// what tells it from the rows of earlier calls.
int TstVeiculosMotoristas::linhaComFila(const Fila &fila)
{
    return ApoioFrota::NovoMotorista(m_planilha, m_autonomo, QStringLiteral("Autônomo da Fila"), m_carro, fila.campos());
}

void TstVeiculosMotoristas::planilhaComFila(int quantidade, int *planilha)
{
    *planilha = ApoioFrota::NovaPlanilha(QDate(2031, 8, 1));
    // The index serves as the minute of entry, so three drivers enter at 07:00, 07:01 and 07:02
    // and the order of entry matches the number in the name. That also limits `quantidade` to 60.
    for (int i = 0; i < quantidade; ++i) {
        const QString nome = QStringLiteral("Motorista %1").arg(i + 1);
        ApoioFrota::NovoMotorista(*planilha, NovaPessoa(nome, 6), nome, m_carro,
                                  {{QStringLiteral("LENTRADA"), true},
                                   {QStringLiteral("NHORA_ENTRADA_REAL"), ApoioFrota::Hora(7, i)}});
    }
}

void TstVeiculosMotoristas::botoesDaFila_data()
{
    QTest::addColumn<bool>("inserindo");
    QTest::addColumn<Fila>("fila");
    QTest::addColumn<Botoes>("botoes");
    // Same empty flags as the next row, yet no button is expected: the difference is that this row
    // has not been saved.
    QTest::newRow("nova linha") << true << Fila{} << Botoes{};
    QTest::newRow("fora da fila") << false << Fila{} << Botoes{true, false, false};
    QTest::newRow("na fila") << false << Fila{true} << Botoes{false, true, true};
    // The entry button is enabled again here because it now records the return. Once back, in the
    // next row, neither it nor the break is offered a second time.
    QTest::newRow("no intervalo") << false << Fila{true, true} << Botoes{true, false, false};
    QTest::newRow("de volta do intervalo") << false << Fila{true, true, true} << Botoes{false, false, true};
    QTest::newRow("saiu sem intervalo") << false << Fila{true, false, false, true} << Botoes{};
    QTest::newRow("saiu depois do intervalo") << false << Fila{true, true, true, true} << Botoes{};
}

// A self-employed driver moves through the queue by the three buttons, each
// only where the row's state allows it, and only on a saved row in edit.
void TstVeiculosMotoristas::botoesDaFila()
{
    QFETCH(bool, inserindo);
    QFETCH(Fila, fila);
    QFETCH(Botoes, botoes);
    // An insert takes key 0 and no stored row; the other cases first create a row with the wanted
    // flags and open it by its key.
    TelaMotorista t(m_planilha, inserindo ? 0 : linhaComFila(fila), inserindo);
    if (inserindo)
        t.dados()->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(m_autonomo);
    QCOMPARE(t.dados()->State(), inserindo ? dsInsert : dsEdit);
    // isVisibleTo tells whether the panel would be seen if the form were shown, so the result does
    // not depend on the window being on screen.
    QVERIFY(t.controle("pnlFila")->isVisibleTo(&t.form));
    QCOMPARE(t.controle("btnEntrarFila")->isEnabled(), botoes.entrar);
    QCOMPARE(t.controle("btnSairIntervalo")->isEnabled(), botoes.intervalo);
    QCOMPARE(t.controle("btnSairFila")->isEnabled(), botoes.sair);
    t.clicar("btnCancelar");
}

void TstVeiculosMotoristas::botaoMarcaAgora_data()
{
    QTest::addColumn<Fila>("fila");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("marca");
    QTest::addColumn<QString>("hora");
    // Each row starts from the one state that enables its button. btnEntrarFila appears twice:
    // with no flags it must set LENTRADA, and with a break under way it must set
    // LRETORNOU_INTERVALO.
    QTest::newRow("entra") << Fila{} << "btnEntrarFila" << "LENTRADA" << "NHORA_ENTRADA_REAL";
    QTest::newRow("sai para o intervalo") << Fila{true} << "btnSairIntervalo" << "LSAIU_INTERVALO"
                                          << "NHORA_SAIDA_INTERVALO";
    QTest::newRow("volta do intervalo") << Fila{true, true} << "btnEntrarFila" << "LRETORNOU_INTERVALO"
                                        << "NHORA_VOLTA_INTERVALO";
    QTest::newRow("sai da fila") << Fila{true, true, true} << "btnSairFila" << "LSAIDA" << "NHORA_SAIDA_REAL";
}

// A queue button marks its step and stamps the clock's time, without
// seconds; the save keeps both.
void TstVeiculosMotoristas::botaoMarcaAgora()
{
    QFETCH(Fila, fila);
    QFETCH(QString, botao);
    QFETCH(QString, marca);
    QFETCH(QString, hora);
    const int linha = linhaComFila(fila);
    TelaMotorista t(m_planilha, linha, false);
    // The clock has to be fixed before the click that reads it. Its 50 seconds tell cutting from
    // rounding: 14:25:50 must be stored as 14:25, where rounding would give 14:26.
    t.form.DefinirRelogio(ApoioFrota::RelogioParado(QTime(14, 25, 50)));
    t.clicar(qPrintable(botao));
    // The mark must already be in the form's dataset after the click, before anything is saved.
    QVERIFY(t.dados()->GetBln(marca));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Read again through the server query and not from the form, so the checks below see what was
    // stored.
    const auto gravada = MetodoConsulta(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), linha)});
    QVERIFY(gravada->CDS()->GetBln(marca));
    QCOMPARE(gravada->CDS()->GetExt(hora), ApoioFrota::Hora(14, 25));
    QCOMPARE(gravada->CDS()->GetInt(QStringLiteral("NCHPLANILHA_VIAGEM")), m_planilha);
}

// The driver's kind chooses the controls at once: the times and returns of
// an employee, the queue buttons of a self-employed driver.
void TstVeiculosMotoristas::tipoDoMotoristaTrocaOsControles()
{
    TelaMotorista t(m_planilha, 0, false);
    t.clicar("btnNovo");
    TField *motorista = t.dados()->FieldByName(QStringLiteral("NCHFUNCIONARIO"));
    // Counts the visible time groups, looking them up anew at each call because the driver changes
    // between calls.
    const auto manuais = [&] {
        QStringList visiveis;
        for (const char *grupo : {"grpEntrada", "grpIntervalo", "grpSaida", "grpDucha", "grpDevolucao"}) {
            if (t.controle(grupo)->isVisibleTo(&t.form))
                visiveis.append(QLatin1String(grupo));
        }
        return visiveis.size();
    };
    // The employee comes twice, so the change is checked in both directions: 5 groups, then 0 with
    // the queue panel, then 5 again.
    for (const int pessoa : {m_funcionario, m_autonomo, m_funcionario}) {
        motorista->SetAsInteger(pessoa);
        const bool autonomo = pessoa == m_autonomo;
        QCOMPARE(t.controle("pnlFila")->isVisibleTo(&t.form), autonomo);
        QCOMPARE(manuais(), autonomo ? 0 : 5);
    }
    t.clicar("btnCancelar");
}

// Ticking a time box puts 00:00 in its picker and lets it be set; the save
// keeps the hour and minute only.
void TstVeiculosMotoristas::marcaPoeZeroHora()
{
    // Created without queue fields, so the entry box starts unticked and its picker disabled.
    const int linha = ApoioFrota::NovoMotorista(m_planilha, m_funcionario, QStringLiteral("Funcionário da Fila"), m_carro);
    TelaMotorista t(m_planilha, linha, false);
    auto *marca = t.controle<QCheckBox>("chkEntradaReal");
    auto *hora = t.controle<QTimeEdit>("dtpEntradaReal");
    QVERIFY(!hora->isEnabled());
    QVERIFY(!t.controle("pnlFila")->isVisibleTo(&t.form));
    // Puts another time in the disabled picker first. The 00:00 found after the click can then
    // only come from the tick, not from the picker's starting value.
    hora->setTime(QTime(9, 30));
    marca->click();
    QVERIFY(hora->isEnabled());
    QCOMPARE(hora->time(), QTime(0, 0));
    // The 30 seconds are there to be lost: 07:45:30 must come back as 07:45.
    hora->setTime(QTime(7, 45, 30));
    t.controle<QTimeEdit>("dtpEntradaTabela")->setTime(QTime(7, 30));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const auto gravada = MetodoConsulta(QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), linha)});
    QVERIFY(gravada->CDS()->GetBln(QStringLiteral("LENTRADA")));
    QCOMPARE(gravada->CDS()->GetExt(QStringLiteral("NHORA_ENTRADA_REAL")), ApoioFrota::Hora(7, 45));
    QCOMPARE(gravada->CDS()->GetExt(QStringLiteral("NHORA_ENTRADA_TABELA")), ApoioFrota::Hora(7, 30));
}

void TstVeiculosMotoristas::botoesDaFilaManual_data()
{
    QTest::addColumn<int>("motoristas");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<bool>("subir");
    QTest::addColumn<bool>("descer");
    // Positions count from 1. Going up needs a position above 1 and going down one below the
    // number of drivers, so a driver alone in the queue gets neither.
    QTest::newRow("primeiro") << 3 << 1 << false << true;
    QTest::newRow("do meio") << 3 << 2 << true << true;
    QTest::newRow("último") << 3 << 3 << true << false;
    QTest::newRow("único") << 1 << 1 << false << false;
}

// The first driver cannot go up nor the last down.
void TstVeiculosMotoristas::botoesDaFilaManual()
{
    QFETCH(int, motoristas);
    QFETCH(int, posicao);
    QFETCH(bool, subir);
    QFETCH(bool, descer);
    // The setting is stored outside the form and is not put back afterwards, so each queue test
    // sets the value it needs before it opens the window.
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LFILA_PLANILHA_MANUAL"), true);
    int planilha = 0;
    planilhaComFila(motoristas, &planilha);
    TfrmFilaMotoristas fila(nullptr, planilha);
    fila.show();
    QCOMPARE(fila.windowTitle(), QStringLiteral("Fila dos Motoristas"));
    auto *grade = fila.findChild<QTableView *>(QStringLiteral("grdFila"));
    QCOMPARE(grade->model()->rowCount(), motoristas);
    // The position counts from 1 and the model's rows from 0. The buttons follow the current row,
    // so it has to be set before they are checked.
    grade->setCurrentIndex(grade->model()->index(posicao - 1, 0));
    QVERIFY(fila.findChild<QWidget *>(QStringLiteral("pnlBotoes"))->isVisibleTo(&fila));
    QCOMPARE(fila.findChild<QWidget *>(QStringLiteral("btnSubir"))->isEnabled(), subir);
    QCOMPARE(fila.findChild<QWidget *>(QStringLiteral("btnDescer"))->isEnabled(), descer);
}

void TstVeiculosMotoristas::semPainelComFilaAutomatica()
{
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LFILA_PLANILHA_MANUAL"), false);
    int planilha = 0;
    // With two drivers there is a move to be made, so the hidden panel can only come from the
    // setting.
    planilhaComFila(2, &planilha);
    TfrmFilaMotoristas fila(nullptr, planilha);
    fila.show();
    QVERIFY(!fila.findChild<QWidget *>(QStringLiteral("pnlBotoes"))->isVisibleTo(&fila));
}

// After a move the queue is read again in the server's order, and the
// driver moved is still the current row.
void TstVeiculosMotoristas::motoristaMovidoContinuaAtual()
{
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LFILA_PLANILHA_MANUAL"), true);
    int planilha = 0;
    planilhaComFila(3, &planilha);
    TfrmFilaMotoristas fila(nullptr, planilha);
    fila.show();
    auto *grade = fila.findChild<QTableView *>(QStringLiteral("grdFila"));
    // Row 2 is the third driver, and one click is expected to bring him to row 1.
    grade->setCurrentIndex(grade->model()->index(2, 0));
    fila.findChild<QPushButton *>(QStringLiteral("btnSubir"))->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(grade->currentIndex().row(), 1);
    const auto motoristas = [&] {
        QStringList nomes;
        for (int l = 0; l < grade->model()->rowCount(); ++l)
            nomes.append(grade->model()->index(l, 1).data().toString());
        return nomes;
    };
    QCOMPARE(motoristas(), (QStringList{QStringLiteral("Motorista 1"), QStringLiteral("Motorista 3"),
                                        QStringLiteral("Motorista 2")}));
    // The first column holds the position, and it must follow the new order: the driver now in row
    // 1 shows 2.
    QCOMPARE(grade->model()->index(1, 0).data().toInt(), 2);
    // Clicked again without choosing a row, which works only if the moved driver is still current.
    // He goes from row 1 to row 0, where the button must switch itself off.
    fila.findChild<QPushButton *>(QStringLiteral("btnSubir"))->click();
    QCOMPARE(grade->currentIndex().row(), 0);
    QVERIFY(!fila.findChild<QWidget *>(QStringLiteral("btnSubir"))->isEnabled());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstVeiculosMotoristas>(argc, argv);
}

#include "tst_veiculosmotoristas.moc"
