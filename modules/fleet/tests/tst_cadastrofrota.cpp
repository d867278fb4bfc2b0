/*
 * Drives the vehicle registry form through its widgets under Qt Test and compares what comes out:
 * dataset rows, message boxes, colours, filter texts and calls to the financial module. A typical
 * test inserts its own rows, opens the form on the vehicle through TelaVeiculo, sets the period
 * and tick boxes, clicks a button and then compares. Calls to the financial module land in the
 * static lists of FinanceiroDuplo while an InstalarFinanceiroDuplo is alive. One session, created
 * in initTestCase, serves all the tests, and init resets its boxes and its answer to questions
 * before each of them.
 */
#include "apoiofrota.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrofrota.h"
#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>

namespace {

using TelaFrota = TelaCadastro<TfrmCadastroFrota>;

// Fixed day that the trips, the due dates, the period and the fake clock are counted from, so
// results do not depend on the day the tests run.
const QDate dia(2031, 5, 10);

// What the vehicle form asked of the financial module. The posting and the
// undo of postings are the financial module's: doubles play them here and
// answer as told.
struct FinanceiroDuplo
{
    // One inner list per call, with the arguments in parameter order turned into double so that a
    // slice can be compared at once: index 0 is tipo, 2 is documento, 4 is entidade. 32-bit
    // integers fit a double exactly, so keys survive the conversion. The lists are static because
    // the functions that fill them are static and have no object to write to.
    static inline QList<QList<double>> novasContas;
    // One {origem, documento, tipo} per call, recorded even when the answer given is a refusal.
    static inline QList<QList<int>> desfeitos;
    static inline bool respostaDesfazer = true;

    static std::int32_t LancarNovaConta(TTipoConta tipo, TOrigemDocumento origem, std::int32_t documento,
                                        Extended valor, std::int32_t entidade, std::int32_t grupo,
                                        std::int32_t tipoPagamento, std::int32_t conta, double data, bool mostrar)
    {
        novasContas.append({double(tipo), double(origem), double(documento), valor, double(entidade), double(grupo),
                            double(tipoPagamento), double(conta), data, double(mostrar)});
        return 0;
    }

    static bool DesfazerLancamentoFinanceiro(std::int32_t origem, std::int32_t documento, std::int32_t tipo)
    {
        desfeitos.append({origem, documento, tipo});
        return respostaDesfazer;
    }
};

// Scope guard that swaps two entries of the table DllFinanceiro() points to and puts the table
// back when it goes out of scope. Tests declare it before the form, so the form is destroyed
// first, while the doubles are still in place.
class InstalarFinanceiroDuplo final
{
public:
    InstalarFinanceiroDuplo() : m_registro(DllFinanceiro()), m_original(*m_registro)
    {
        // The lists are static and keep what an earlier test or data row recorded; without
        // clearing them, the exact comparisons on calls would count old ones too.
        FinanceiroDuplo::novasContas.clear();
        FinanceiroDuplo::desfeitos.clear();
        FinanceiroDuplo::respostaDesfazer = true;
        m_registro->LancarNovaConta = &FinanceiroDuplo::LancarNovaConta;
        m_registro->DesfazerLancamentoFinanceiro = &FinanceiroDuplo::DesfazerLancamentoFinanceiro;
    }
    ~InstalarFinanceiroDuplo() { *m_registro = m_original; }

private:
    // Must stay declared before m_original: members are initialised in declaration order, and
    // m_original is copied through this pointer before the constructor body overwrites the
    // entries.
    TMetodosFinanceiro *m_registro;
    TMetodosFinanceiro m_original;
};

// The expense belongs to the vehicle through NTIPODOCORIGEM 2 together with NDOCORIGEM. The same 2
// is the origem that despesaAtualizaKm expects when the form posts an expense.
int novaDespesa(int carro, const QDate &vencimento, int status)
{
    return InserirRegistro(QStringLiteral("TBD_ContaPagar"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Pneu")},
                                                              {QStringLiteral("NVALOR"), 150.25},
                                                              {QStringLiteral("NVALORTOTAL"), 150.25},
                                                              {QStringLiteral("NSTATUS"), status},
                                                              {QStringLiteral("DTVENCIMENTO"), vencimento},
                                                              {QStringLiteral("NTIPODOCORIGEM"), 2},
                                                              {QStringLiteral("NDOCORIGEM"), carro}});
}

// The trip runs from 9:00 to 10:00 on dia, inside the window that periodo sets. In tipo, 1 is a
// credit and 2 a debit, as the counts in caixasFiltramViagens_data show. The returned key is what
// existeViagem looks up.
int novaViagem(int carro, bool lancada, int tipo)
{
    return InserirRegistro(QStringLiteral("TBD_LancamentosFrota"),
                           {{QStringLiteral("NCHVEICULO"), carro},
                            {QStringLiteral("TDESCRICAO"), QStringLiteral("Viagem")},
                            {QStringLiteral("NTIPO_LANCAMENTO"), tipo},
                            {QStringLiteral("DDATA_INICIAL"), dia.startOfDay().addSecs(9 * 3600)},
                            {QStringLiteral("DDATA_FINAL"), dia.startOfDay().addSecs(10 * 3600)},
                            {QStringLiteral("NVALOR"), 80.0},
                            {QStringLiteral("LLANCADO_FINANCEIRO"), lancada}});
}

// Queries by key again instead of looking at the form's list, so it tells whether the row is still
// stored and not merely whether it is still shown.
bool existeViagem(int viagem)
{
    const auto v = MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("CHAVE"), viagem)});
    return !v->CDS()->IsEmpty();
}

// Opened on a vehicle, the registry edits it: the tabs' actions wait for
// the vehicle to be left as it is.
struct TelaVeiculo
{
    explicit TelaVeiculo(int carro) : t(carro, false) { t.clicar("btnCancelar"); }
    TelaFrota t;
};

// Sets a window of five days either side of dia, 5 to 15 May 2031, which takes in the trips and
// the due dates from one day before to one day after.
void periodo(TelaFrota &t, const char *de, const char *ate)
{
    t.controle<QDateEdit>(de)->setDate(dia.addDays(-5));
    t.controle<QDateEdit>(ate)->setDate(dia.addDays(5));
}

} // namespace

// The vehicle registry against the stand-in: its expenses coloured against
// the moment of the query, its trips listed, printed and undone, the
// odometer asked before an expense, the document buttons.
class TstCadastroFrota final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void corDaDespesa_data();
    void corDaDespesa();
    void filtroImpressaoViagens_data();
    void filtroImpressaoViagens();
    void filtroImpressaoDespesas();
    void caixasFiltramViagens_data();
    void caixasFiltramViagens();
    void desfazerViagem_data();
    void desfazerViagem();
    void despesaAtualizaKm_data();
    void despesaAtualizaKm();
    void botoesDocumentos();
    void novoVeiculoNormal();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstCadastroFrota::initTestCase()
{
    // Created here and not with the test object because a failed check in initTestCase makes Qt
    // Test skip the remaining tests, with the session's own error as the message.
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstCadastroFrota::init()
{
    // Qt Test runs init before each data row as well. The boxes taken here are dropped so that
    // later exact comparisons see only the row's own, and the answer goes back to Yes because
    // desfazerViagem sets it to No in some rows.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstCadastroFrota::cleanup()
{
    // Runs after each data row, so an error nobody expected fails the row even when its own
    // comparisons passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastroFrota::corDaDespesa_data()
{
    QTest::addColumn<int>("diasAteVencer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QTime>("horaConsulta");
    QTest::addColumn<QColor>("cor");
    QTest::newRow("aberta, vence amanhã") << 1 << 1 << QTime(23, 59) << QColor(Qt::darkBlue);
    // This row and the next bracket the limit. With the due date on 10 May, a query at 00:00:00
    // that day still gives blue and one at 00:00:01 gives red, so the comparison is strict.
    QTest::newRow("aberta, vence hoje, à meia-noite") << 0 << 1 << QTime(0, 0) << QColor(Qt::darkBlue);
    QTest::newRow("aberta, vence hoje, dia começado") << 0 << 1 << QTime(0, 0, 1) << QColor(Qt::red);
    QTest::newRow("aberta, venceu ontem") << -1 << 1 << QTime(8, 0) << QColor(Qt::red);
    // Status 2 and 3 give green whatever the date: this one was due the day before, and the next
    // is queried at 8:00 on its due day, when an open expense would already be red.
    QTest::newRow("quitada e vencida") << -1 << 2 << QTime(8, 0) << QColor(Qt::darkGreen);
    QTest::newRow("renegociada") << 0 << 3 << QTime(8, 0) << QColor(Qt::darkGreen);
}

// An open expense is late once the moment of the query (the server's)
// passed its due date's midnight.
void TstCadastroFrota::corDaDespesa()
{
    QFETCH(int, diasAteVencer);
    QFETCH(int, status);
    QFETCH(QTime, horaConsulta);
    QFETCH(QColor, cor);
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Uno"), QStringLiteral("COR-1234"));
    novaDespesa(carro, dia.addDays(diasAteVencer), status);
    TelaVeiculo v(carro);
    TelaFrota &t = v.t;
    // The clock has to be replaced before the query button is clicked, since the colour is judged
    // against the moment of the query.
    t.form.DefinirRelogio([horaConsulta] { return QDateTime(dia, horaConsulta); });
    periodo(t, "dtpDespesasDe", "dtpDespesasAte");
    t.clicar("btnConsultarDespesas");
    // Also guards the next line, which asks for the colour of row 0.
    QCOMPARE(t.form.Despesas()->RecordCount(), 1);
    QCOMPARE(t.form.CorTextoDespesa(0), cor);
    QCOMPARE(t.controle<QLineEdit>("edtTotalDespesas")->text(), QStringLiteral("R$ 150,25"));
}

void TstCadastroFrota::filtroImpressaoViagens_data()
{
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<QString>("fim");
    QTest::newRow("nenhuma") << QStringList() << QString();
    QTest::newRow("não lançadas e débito")
        << QStringList{"chkDebito", "chkNaoLancadas"} << QStringLiteral(", Não lançadas, Lanç. de débito");
    // Ticked in exactly the reverse of the order expected in the text, so a filter that followed
    // the ticking order would fail here.
    QTest::newRow("todas") << QStringList{"chkCredito", "chkDebito", "chkNaoLancadas", "chkLancadasFinanceiro"}
                           << QStringLiteral(", Lanç. no financeiro, Não lançadas, Lanç. de débito, Lanç. de crédito");
}

// The boxes ticked are printed in the screen's order, whatever the order
// they were ticked in.
void TstCadastroFrota::filtroImpressaoViagens()
{
    QFETCH(QStringList, marcadas);
    QFETCH(QString, fim);
    // The percent sign in the name has to reach the printed text unchanged.
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Fox 50%"), QStringLiteral("IMP-2031"));
    TelaVeiculo v(carro);
    TelaFrota &t = v.t;
    t.controle<QDateEdit>("dtpViagensDe")->setDate(QDate(2031, 5, 1));
    t.controle<QDateEdit>("dtpViagensAte")->setDate(QDate(2031, 5, 31));
    for (const QString &caixa : marcadas)
        t.controle<QCheckBox>(qPrintable(caixa))->setChecked(true);
    // No query is clicked before this: the text comes from the vehicle, the dates and the boxes
    // alone. The variable part, fim, goes before the closing parenthesis, so with no box ticked
    // the text ends right after the plate.
    QCOMPARE(t.form.FiltroImpressaoViagens(),
             QStringLiteral("(De 01/05/2031 até 31/05/2031 - Carro: Fox 50%, Placa: IMP-2031") + fim + u')');
}

// Vencidas is ticked before Quitadas but expected after it, the same rule of screen order as for
// the trips.
void TstCadastroFrota::filtroImpressaoDespesas()
{
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Kombi"), QStringLiteral("DSP-0001"));
    TelaVeiculo v(carro);
    TelaFrota &t = v.t;
    t.controle<QDateEdit>("dtpDespesasDe")->setDate(QDate(2031, 5, 1));
    t.controle<QDateEdit>("dtpDespesasAte")->setDate(QDate(2031, 5, 31));
    t.controle<QCheckBox>("chkVencidas")->setChecked(true);
    t.controle<QCheckBox>("chkQuitadas")->setChecked(true);
    QCOMPARE(t.form.FiltroImpressaoDespesas(),
             QStringLiteral("(De 01/05/2031 até 31/05/2031 - Carro: Kombi, Placa: DSP-0001, Quitadas, Vencidas)"));
    // Nothing listed: nothing printed.
    t.clicar("btnImprimirDespesas");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Ops! | Não há registros para imprimir.")});
}

void TstCadastroFrota::caixasFiltramViagens_data()
{
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<int>("quantas");
    // The counts come from three trips: a posted credit, an unposted credit and an unposted debit.
    // One is posted, two are not, and one is a debit. The last row ticks one box of each pair and
    // both conditions must hold, which leaves just the unposted credit.
    QTest::newRow("nenhuma") << QStringList() << 3;
    QTest::newRow("lançadas") << QStringList{"chkLancadasFinanceiro"} << 1;
    QTest::newRow("não lançadas") << QStringList{"chkNaoLancadas"} << 2;
    QTest::newRow("lançadas e não lançadas") << QStringList{"chkLancadasFinanceiro", "chkNaoLancadas"} << 3;
    QTest::newRow("débito") << QStringList{"chkDebito"} << 1;
    QTest::newRow("crédito não lançadas") << QStringList{"chkCredito", "chkNaoLancadas"} << 1;
}

// Of each pair of boxes, one ticked narrows the trips; none or both do not.
void TstCadastroFrota::caixasFiltramViagens()
{
    QFETCH(QStringList, marcadas);
    QFETCH(int, quantas);
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Doblo"), QStringLiteral("FLT-2031"));
    novaViagem(carro, true, 1);
    novaViagem(carro, false, 1);
    novaViagem(carro, false, 2);
    // Another car's trip is never listed.
    novaViagem(ApoioFrota::NovoCarro(QStringLiteral("Outro"), QStringLiteral("OUT-0001")), false, 1);
    TelaVeiculo v(carro);
    TelaFrota &t = v.t;
    periodo(t, "dtpViagensDe", "dtpViagensAte");
    for (const QString &caixa : marcadas)
        t.controle<QCheckBox>(qPrintable(caixa))->setChecked(true);
    t.clicar("btnConsultarViagens");
    QCOMPARE(t.form.Viagens()->RecordCount(), quantas);
}

void TstCadastroFrota::desfazerViagem_data()
{
    QTest::addColumn<bool>("lancada");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<bool>("financeiroDesfaz");
    QTest::addColumn<bool>("excluida");
    QTest::addColumn<QStringList>("caixas");
    const QString perguntaLancada = QStringLiteral(
        " | A viagem está lançada no financeiro. Deseja desfazer o lançamento no financeiro?");
    const QString pergunta = QStringLiteral(" | Você deseja excluir o lançamento da viagem?");
    const QString excluida = QStringLiteral("Aviso | Viagem excluída.");
    // The boxes are listed in the order they appear: the question, then the notice when the trip
    // is gone. The financeiroDesfaz column matters only for a posted trip answered Yes. When the
    // undo is refused, the trip stays and no notice follows.
    QTest::newRow("lançada, Sim") << true << true << true << true << QStringList{perguntaLancada, excluida};
    QTest::newRow("lançada, Sim, desfazer recusado") << true << true << false << false << QStringList{perguntaLancada};
    QTest::newRow("lançada, Não") << true << false << true << false << QStringList{perguntaLancada};
    QTest::newRow("não lançada, Não") << false << false << true << false << QStringList{pergunta};
    QTest::newRow("não lançada, Sim") << false << true << true << true << QStringList{pergunta, excluida};
}

void TstCadastroFrota::desfazerViagem()
{
    QFETCH(bool, lancada);
    QFETCH(bool, resposta);
    QFETCH(bool, financeiroDesfaz);
    QFETCH(bool, excluida);
    QFETCH(QStringList, caixas);
    const InstalarFinanceiroDuplo financeiro;
    // Must come after the guard is built, because its constructor sets this answer back to true.
    FinanceiroDuplo::respostaDesfazer = financeiroDesfaz;
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Ducato"), QStringLiteral("DSF-2031"));
    const int viagem = novaViagem(carro, lancada, 2);
    TelaVeiculo v(carro);
    TelaFrota &t = v.t;
    periodo(t, "dtpViagensDe", "dtpViagensAte");
    t.clicar("btnConsultarViagens");
    QCOMPARE(t.form.Viagens()->RecordCount(), 1);
    // Set only now, so that opening the form and listing the trips run with the default Yes from
    // init.
    m_sessao->respostaPerguntas = resposta;
    t.controle<QAction>("mnuDesfazerLancamentoViagem")->trigger();
    QCOMPARE(m_sessao->tirarCaixas(), caixas);
    QCOMPARE(existeViagem(viagem), !excluida);
    const bool perguntouFinanceiro = lancada && resposta;
    // The financial module is called only for a posted trip answered Yes, and then once, with
    // origem 3, the trip's key as documento and tipo 2. In the other rows the list must stay
    // empty.
    const QList<QList<int>> esperados = perguntouFinanceiro ? QList<QList<int>>{{3, viagem, 2}} : QList<QList<int>>();
    QCOMPARE(FinanceiroDuplo::desfeitos, esperados);
    // The query button is not clicked again, so the form itself has to refresh its list after a
    // deletion.
    QCOMPARE(t.form.Viagens()->RecordCount(), excluida ? 0 : 1);
}

void TstCadastroFrota::despesaAtualizaKm_data()
{
    QTest::addColumn<bool>("informarKm");
    QTest::newRow("com KM") << true;
    QTest::newRow("sem KM") << false;
}

// With the setting on, the odometer read is asked and written before the
// expense is posted with the vehicle's defaults.
void TstCadastroFrota::despesaAtualizaKm()
{
    QFETCH(bool, informarKm);
    const InstalarFinanceiroDuplo financeiro;
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LINFORMAR_KM_LANC_DESPESA"), informarKm);
    const int fornecedor = NovaPessoa(QStringLiteral("Posto Central"), teFornecedor);
    // Inserted field by field because the test needs a starting odometer of 1000 and a default
    // expense entity, which NovoCarro is not given.
    const int carro = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Sprinter")},
                                                                   {QStringLiteral("TPLACA"), QStringLiteral("KMS-2031")},
                                                                   {QStringLiteral("NKM"), 1000},
                                                                   {QStringLiteral("NCHENTIDADE_DESPESAS_PADRAO"), fornecedor}});
    TelaVeiculo v(carro);
    TelaFrota &t = v.t;
    // The watcher has to exist before the click: a modal window holds the click until it is
    // closed, so nothing written after it could fill in the window. With the setting off no window
    // is expected, and agiu() must be false.
    const VigiaJanelaModal vigia([](QWidget *janela) {
        auto *km = janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"));
        // Selects the whole field so that the typed digits replace its content; otherwise 12345
        // would be joined to whatever was there.
        km->selectAll();
        QTest::keyClicks(km, QStringLiteral("12345"));
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    t.clicar("btnLancarDespesa");
    QCOMPARE(vigia.agiu(), informarKm);
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NKM"))->AsInteger(), informarKm ? 12345 : 1000);
    QCOMPARE(FinanceiroDuplo::novasContas.size(), 1);
    const QList<double> conta = FinanceiroDuplo::novasContas.constFirst();
    // Compares the first five arguments only: tipo 2, origem 2, the vehicle as documento, valor 0
    // and the vehicle's default entity. The remaining ones are left unchecked.
    QCOMPARE(conta.mid(0, 5), (QList<double>{2, 2, double(carro), 0, double(fornecedor)}));
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LINFORMAR_KM_LANC_DESPESA"), false);
}

// Documents are added to a saved vehicle being edited; edited and deleted
// only when there is one.
void TstCadastroFrota::botoesDocumentos()
{
    const int carro = ApoioFrota::NovoCarro(QStringLiteral("Strada"), QStringLiteral("DOC-0001"));
    TelaVeiculo v(carro);
    TelaFrota &t = v.t;
    // The tests walks through three states of the form: viewing, where adding is off; editing,
    // where adding is on but the vehicle has no document to change or delete; and inserting, where
    // the vehicle has no saved row yet and adding is off again.
    QVERIFY(!t.controle("btnAdicionarDocumento")->isEnabled());
    t.clicar("btnAlterar");
    QVERIFY(t.controle("btnAdicionarDocumento")->isEnabled());
    QVERIFY(!t.controle("btnAlterarDocumento")->isEnabled());
    QVERIFY(!t.controle("btnExcluirDocumento")->isEnabled());
    t.clicar("btnCancelar");
    t.clicar("btnNovo");
    QVERIFY(!t.controle("btnAdicionarDocumento")->isEnabled());
    t.clicar("btnCancelar");
}

void TstCadastroFrota::novoVeiculoNormal()
{
    // Key 0 with true opens the form already inserting, without a click on btnNovo, unlike
    // TelaVeiculo, which passes a key and false.
    TelaFrota t(0, true);
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("NSITUACAO_VEICULO"))->AsInteger(), 0);
    t.digitar("edtDescricao", QStringLiteral("Voyage"));
    t.digitar("edtPlaca", QStringLiteral("NOV-2031"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Reads the row back by key to check what was stored, not what the form holds. The key is
    // asked for only after saving, since the form was opened with 0.
    const auto gravado = MetodoConsulta(QStringLiteral("TBD_Frota.SQLCadastro"),
                                        {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    QCOMPARE(gravado->CDS()->GetInt(QStringLiteral("NSITUACAO_VEICULO")), 0);
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstCadastroFrota>(argc, argv);
}

#include "tst_cadastrofrota.moc"
