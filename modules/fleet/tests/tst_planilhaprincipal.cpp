/*
 * Opens the trip sheet form on sheets prepared in different states and checks which buttons and
 * columns it offers. The records and the state of the cash are set up through the server before
 * the form is created, because the form is judged by what it loads. Colours are checked through a
 * static function that needs no form. The last test follows one trip through payment, closing,
 * checking and undoing, and then tries to delete it both on the form and on the server.
 */
#include "apoiofrota.h"
#include "modeloconjuntodados.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmplanilhaviagens.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QPushButton>
#include <QTableView>

namespace {

// A field with no column in the grid counts as hidden, just like a column that exists but is not
// shown. The grid's model must itself be a ModeloConjuntoDados, since the cast does not look
// through a proxy.
bool colunaOculta(TfrmPlanilhaViagens &form, const char *grade, const char *campo)
{
    auto *g = form.findChild<QTableView *>(QLatin1String(grade));
    const int coluna = qobject_cast<ModeloConjuntoDados *>(g->model())->colunaDoCampo(QLatin1String(campo));
    return coluna < 0 || g->isColumnHidden(coluna);
}

// Finds a button by its object name and gives null if there is none; callers use the result
// directly, so the names in the tests must match the form's.
QPushButton *botao(TfrmPlanilhaViagens &form, const char *nome)
{
    return form.findChild<QPushButton *>(QLatin1String(nome));
}

} // namespace

// The trip sheet's main form against the stand-in: what may be done by the
// cash's state, the columns a list of self-employed drivers hides, the
// colours of the trips and a checked trip that stays.
class TstPlanilhaPrincipal final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void estadoDaEdicao_data();
    void estadoDaEdicao();
    void colunasDosAutonomos_data();
    void colunasDosAutonomos();
    void corDasViagens_data();
    void corDasViagens();
    void viagemConferidaNaoSeExclui();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    // Created once in initTestCase and reused by the sheets of several tests, so tests should not
    // change or delete this car or the driver below.
    int m_carro = 0;
    int m_motorista = 0;
};

void TstPlanilhaPrincipal::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_carro = ApoioFrota::NovoCarro(QStringLiteral("Prisma"), QStringLiteral("PRS-1212"));
    m_motorista = NovaPessoa(QStringLiteral("Elias da Planilha"));
}

// Runs before each data row too, so boxes and replies from one row do not reach the next.
void TstPlanilhaPrincipal::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstPlanilhaPrincipal::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstPlanilhaPrincipal::estadoDaEdicao_data()
{
    QTest::addColumn<int>("estado"); // 0 no sheet, 1 cash open, 2 cash closed
    QTest::addColumn<bool>("escrever");
    QTest::addColumn<bool>("conferir");
    QTest::newRow("sem planilha") << 0 << false << false;
    QTest::newRow("caixa aberto") << 1 << true << false;
    QTest::newRow("caixa fechado") << 2 << false << true;
}

// Rows are written while the cash is open; once closed the check buttons
// take the delete buttons' places and the "Conferida?" column shows.
void TstPlanilhaPrincipal::estadoDaEdicao()
{
    QFETCH(int, estado);
    QFETCH(bool, escrever);
    QFETCH(bool, conferir);
    // A key for which this test creates no sheet, so the form opens with nothing to load.
    int planilha = 987654;
    if (estado > 0) {
        // The state is added to the day, giving 4 November for the open cash and 5 November for
        // the closed one, so the sheets do not share a date.
        planilha = ApoioFrota::NovaPlanilha(QDate(2031, 11, 3 + estado));
        // A driver, an assistant and a trip are added so that the change and delete buttons have a
        // row to act on; on an empty sheet they could be disabled for that reason alone.
        ApoioFrota::NovoMotorista(planilha, m_motorista, QStringLiteral("Elias da Planilha"), m_carro);
        InserirRegistro(QStringLiteral("TBD_AuxiliaresPlanilhaViagem"),
                        {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha}, {QStringLiteral("TDESCRICAO"), QStringLiteral("Aux")}});
        InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                        {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha}, {QStringLiteral("TDESTINO"), QStringLiteral("Praia")}});
    }
    // The cash is closed after the rows are in and before the form is created, so the form finds
    // the final state when it loads.
    if (estado == 2)
        QVERIFY(ApoioFrota::FecharCaixa(planilha));
    TfrmPlanilhaViagens form(nullptr, planilha);
    for (const char *nome : {"btnAdicionarAuxiliar", "btnAlterarAuxiliar", "btnExcluirAuxiliar", "btnAdicionarViagem",
                             "btnAlterarViagem", "btnExcluirViagem", "btnAdicionarVeiculo", "btnAlterarVeiculo",
                             "btnExcluirVeiculo", "btnFecharCaixa"})
        QVERIFY2(botao(form, nome)->isEnabled() == escrever, nome);
    // isVisibleTo tells whether the button would show if the form did. The form is not shown here,
    // so isVisible would be false for every button.
    for (const char *nome : {"btnConferirViagem", "btnConferirVeiculo"})
        QVERIFY2(botao(form, nome)->isVisibleTo(&form) == conferir, nome);
    // With no sheet the delete buttons still hold their place, although the loop above expects
    // them disabled.
    for (const char *nome : {"btnExcluirViagem", "btnExcluirVeiculo"})
        QVERIFY2(botao(form, nome)->isVisibleTo(&form) == !conferir, nome);
    QCOMPARE(colunaOculta(form, "grdViagens", "CONFERIDA"), !conferir);
}

// One driver of another type is enough to keep the columns. The empty list needs its own row: a
// plain "all are type 6" test is true for no drivers, yet the columns must stay.
void TstPlanilhaPrincipal::colunasDosAutonomos_data()
{
    QTest::addColumn<QList<int>>("tipos");
    QTest::addColumn<bool>("ocultas");
    QTest::newRow("só autônomos") << QList<int>{6, 6} << true;
    QTest::newRow("um funcionário") << QList<int>{6, 3} << false;
    QTest::newRow("lista vazia") << QList<int>{} << false;
}

// Only a list of self-employed drivers hides the times and returns.
void TstPlanilhaPrincipal::colunasDosAutonomos()
{
    QFETCH(QList<int>, tipos);
    QFETCH(bool, ocultas);
    // Static so that it keeps counting between data rows: each row gets its own day, starting at 1
    // December.
    static int dia = 1;
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 12, dia++));
    for (int tipo : tipos) {
        // For the types 6 and 6 both drivers have the same name but are separate people, as
        // NovaPessoa is called for each.
        const QString nome = QStringLiteral("Motorista %1").arg(tipo);
        ApoioFrota::NovoMotorista(planilha, NovaPessoa(nome, tipo), nome, m_carro);
    }
    TfrmPlanilhaViagens form(nullptr, planilha);
    for (const char *campo : {"NHORA_ENTRADA_TABELA", "LDEVOLVEU_RADIO", "LDUCHA", "NHORA_SAIDA_REAL"})
        QVERIFY2(colunaOculta(form, "grdVeiculos", campo) == ocultas, campo);
    // The vehicle and the driver must stay visible in every row of the data, including the list
    // where the other columns are hidden.
    QVERIFY(!colunaOculta(form, "grdVeiculos", "VEICULO"));
    QVERIFY(!colunaOculta(form, "grdVeiculos", "MOTORISTA"));
}

// The rows also fix the precedence. Type 2 wins although the trip is lost and checked, and lost
// wins over checked. An ordinary trip gives an invalid QColor, meaning no colour of its own.
void TstPlanilhaPrincipal::corDasViagens_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("perdida");
    QTest::addColumn<bool>("conferida");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("período sem carro") << 2 << true << true << QColor(128, 0, 128);
    QTest::newRow("perdida") << 1 << true << true << QColor(Qt::red);
    QTest::newRow("conferida") << 1 << false << true << QColor(0, 128, 0);
    QTest::newRow("comum") << 1 << false << false << QColor();
}

void TstPlanilhaPrincipal::corDasViagens()
{
    QFETCH(int, tipo);
    QFETCH(bool, perdida);
    QFETCH(bool, conferida);
    QFETCH(QColor, cor);
    QCOMPARE(TfrmPlanilhaViagens::CorTextoViagem(tipo, perdida, conferida), cor);
}

// After the cash closing is undone a checked trip keeps its posting: its
// delete button stays off and the server refuses the delete.
void TstPlanilhaPrincipal::viagemConferidaNaoSeExclui()
{
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 11, 20));
    const int viagem = InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                                       {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                        {QStringLiteral("NCHVEICULO"), m_carro},
                                        {QStringLiteral("NCHFUNCIONARIO"), m_motorista},
                                        {QStringLiteral("TDESTINO"), QStringLiteral("Serra")},
                                        {QStringLiteral("NVALOR"), 45.0}});
    QVERIFY(viagem > 0);
    // The steps depend on their order: the payment of 45 covers the trip's value, the cash is
    // closed, the trip is checked while it is closed, and only then is the closing undone.
    QVERIFY(ApoioFrota::RegistrarPagamentoViagem(viagem, 45, ApoioFrota::NovoTipoPagamentoDinheiro()));
    QVERIFY(ApoioFrota::FecharCaixa(planilha));
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\ConferirLancarViagemPlanilha"), {AddParamInt(viagem)}));
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\DesfazerFechamentoCaixaPLanilha"),
                                    {AddParamInt(planilha)}));
    TfrmPlanilhaViagens form(nullptr, planilha);
    // The enabled add button shows that the cash is open again, so the disabled delete button is
    // due to the checked trip and not to a closed sheet.
    QVERIFY(botao(form, "btnAdicionarViagem")->isEnabled());
    QVERIFY(!botao(form, "btnExcluirViagem")->isEnabled());
    const auto viagens = MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetViagensPlanilha"),
                                        {AddParamInt(QStringLiteral("PLANILHA"), planilha)});
    // The sheet has a single trip, so the record the dataset stands on is the checked one.
    // Deleting through the dataset skips the form's button and tests the server's refusal.
    QVERIFY_THROWS_EXCEPTION(std::exception, viagens->CDS()->Delete());
    // A new read by key confirms that the record is still stored, whatever the dataset above holds
    // after the exception.
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLCadastro"),
                            {AddParamInt(QStringLiteral("CHAVE"), viagem)})
                 ->CDS()
                 ->RecordCount(),
             1);
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstPlanilhaPrincipal>(argc, argv);
}

#include "tst_planilhaprincipal.moc"
