/*
 * Drives the trip-checking form as a user would, by selecting grid rows and pressing its button,
 * then reads the stored trips back to see which ones gained a fleet entry. Each test builds its
 * own closed sheet, keeps the returned keys in grid order and opens the form on it, so a selected
 * row number is also an index into those keys. The session records the message boxes and supplies
 * the answer to questions, which is why it is reset before each test. The car, the driver and the
 * payment type are made once and shared.
 */
#include "apoiofrota.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmconferenciaviagensveiculomotorista.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace {

// A trip of the sheet, finished, worth `valor`, leaving at that time.
int novaViagem(int planilha, int carro, int motorista, const QTime &partida, double valor)
{
    return InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                           {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                            {QStringLiteral("NCHVEICULO"), carro},
                            {QStringLiteral("NCHFUNCIONARIO"), motorista},
                            {QStringLiteral("TDESTINO"), QStringLiteral("Centro")},
                            {QStringLiteral("NHORA_INICIAL"), ApoioFrota::Hora(partida.hour(), partida.minute())},
                            {QStringLiteral("LTERMINOU_VIAGEM"), 1},
                            {QStringLiteral("NVALOR"), valor}});
}

// Zero stands for a trip without a fleet entry, and the tests rely on that. The row is queried
// anew on each call, so the answer comes from what was stored and not from the form's dataset.
int lancamentoDaViagem(int viagem)
{
    const auto linha = MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLCadastro"),
                                      {AddParamInt(QStringLiteral("CHAVE"), viagem)});
    return linha->CDS()->GetInt(QStringLiteral("NCHLANCAMENTO_FROTA"));
}

} // namespace

// The batch check of a car's trips against the stand-in: the selected trip
// rows go in one request in the order they were selected, other rows are
// skipped, and a No sends nothing.
class TstConferenciaViagens final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loteNaOrdemDaSelecao();
    void naoEnviaNada();
    void linhaQueNaoEViagem();

private:
    // A closed sheet with three trips of the car (08:00, 09:00, 10:00) and
    // a period without car at 08:30: the rows in the grid's order.
    QList<int> planilhaFechada(const QDate &dia);
    void selecionar(TfrmConferenciaViagensVeiculoMotorista &form, const QList<int> &linhas);

    std::unique_ptr<SessaoTeste> m_sessao;
    int m_carro = 0;
    int m_motorista = 0;
    int m_planilha = 0;
    int m_tipoPagamento = 0;
};

void TstConferenciaViagens::initTestCase()
{
    // The session has to be ready before the records below are inserted. A failed check in this
    // function makes Qt Test skip the tests themselves.
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_carro = ApoioFrota::NovoCarro(QStringLiteral("Cobalt"), QStringLiteral("CBT-2525"));
    m_motorista = NovaPessoa(QStringLiteral("Dario da Conferência"));
    m_tipoPagamento = ApoioFrota::NovoTipoPagamentoDinheiro();
}

void TstConferenciaViagens::init()
{
    m_sessao->tirarCaixas();
    // naoEnviaNada sets the answer to No, so it goes back to Yes before each test.
    m_sessao->respostaPerguntas = true;
}

void TstConferenciaViagens::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Returns four keys, or an empty list when a payment or the closing fails; callers compare the
// size with 4 before they index it. It also leaves the new sheet in m_planilha, which the tests
// pass to the form.
QList<int> TstConferenciaViagens::planilhaFechada(const QDate &dia)
{
    m_planilha = ApoioFrota::NovaPlanilha(dia);
    QList<int> linhas;
    for (const QTime &partida : {QTime(8, 0), QTime(9, 0), QTime(10, 0)}) {
        // The value is 30 plus the hour, so the trips are worth 38, 39 and 40, and each is paid in
        // full by the next call.
        const int viagem = novaViagem(m_planilha, m_carro, m_motorista, partida, 30 + partida.hour());
        if (!ApoioFrota::RegistrarPagamentoViagem(viagem, 30 + partida.hour(), m_tipoPagamento))
            return {};
        linhas.append(viagem);
    }
    const int periodo = InserirRegistro(QStringLiteral("TBD_PeriodoSemCarro"),
                                        {{QStringLiteral("NCHPLANILHA_VIAGEM"), m_planilha},
                                         {QStringLiteral("TDESCRICAO"), QStringLiteral("Abastecimento")},
                                         {QStringLiteral("NHORA_INICIO"), ApoioFrota::Hora(8, 30)},
                                         {QStringLiteral("NHORA_FIM"), ApoioFrota::Hora(8, 45)}});
    // Inserting at 1 turns {08:00, 09:00, 10:00} into {08:00, period, 09:00, 10:00}. The period's
    // key belongs to another table, so it must not be passed to lancamentoDaViagem.
    linhas.insert(1, periodo);
    return ApoioFrota::FecharCaixa(m_planilha) ? linhas : QList<int>{};
}

void TstConferenciaViagens::selecionar(TfrmConferenciaViagensVeiculoMotorista &form, const QList<int> &linhas)
{
    // A click on the first, Ctrl and a click on each of the others.
    auto *grade = form.findChild<QTableView *>(QStringLiteral("grdViagens"));
    // One select call per row, in the caller's order, since that order is what
    // loteNaOrdemDaSelecao tests. The first call drops any earlier selection and the later ones
    // add to it; the Rows flag widens the cell in column 0 to its whole row.
    for (int i = 0; i < linhas.size(); ++i)
        grade->selectionModel()->select(grade->model()->index(linhas[i], 0),
                                        (i == 0 ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select)
                                            | QItemSelectionModel::Rows);
}

// Rows selected 10:00, the period, 08:00: the trips of 10:00 and 08:00
// are posted in that order (their fleet entries numbered so), 09:00 is not.
void TstConferenciaViagens::loteNaOrdemDaSelecao()
{
    const QList<int> linhas = planilhaFechada(QDate(2031, 10, 6));
    QCOMPARE(linhas.size(), 4);
    TfrmConferenciaViagensVeiculoMotorista form(nullptr, m_planilha, m_carro);
    selecionar(form, {3, 1, 0});
    form.findChild<QPushButton *>(QStringLiteral("btnConferir"))->click();
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 2);
    QVERIFY(caixas[0].contains(QStringLiteral("Você selecionou mais de uma linha")));
    QVERIFY(caixas[1].contains(QStringLiteral("Viagens conferidas e lançadas com sucesso.")));
    const int dasDez = lancamentoDaViagem(linhas[3]), dasOito = lancamentoDaViagem(linhas[0]);
    // Row 3 (10:00) was selected before row 0 (08:00), so its entry must have the smaller key, the
    // opposite of the grid's order.
    QVERIFY(dasDez > 0 && dasOito > dasDez);
    QCOMPARE(lancamentoDaViagem(linhas[2]), 0);
}

void TstConferenciaViagens::naoEnviaNada()
{
    const QList<int> linhas = planilhaFechada(QDate(2031, 10, 13));
    QCOMPARE(linhas.size(), 4);
    m_sessao->respostaPerguntas = false;
    TfrmConferenciaViagensVeiculoMotorista form(nullptr, m_planilha, m_carro);
    // Rows 0 and 2 are both trips (08:00 and 09:00), so the answer No is what keeps them from
    // being posted.
    selecionar(form, {0, 2});
    form.findChild<QPushButton *>(QStringLiteral("btnConferir"))->click();
    // The single box is the question itself; no success message may follow it.
    QCOMPARE(m_sessao->tirarCaixas().size(), 1);
    QCOMPARE(lancamentoDaViagem(linhas[0]), 0);
    QCOMPARE(lancamentoDaViagem(linhas[2]), 0);
}

// One selected row that is not a trip does nothing.
void TstConferenciaViagens::linhaQueNaoEViagem()
{
    const QList<int> linhas = planilhaFechada(QDate(2031, 10, 20));
    QCOMPARE(linhas.size(), 4);
    TfrmConferenciaViagensVeiculoMotorista form(nullptr, m_planilha, m_carro);
    selecionar(form, {1});
    form.findChild<QPushButton *>(QStringLiteral("btnConferir"))->click();
    // The answer is still Yes here, so an empty list shows that the form did not even ask.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    for (int viagem : {linhas[0], linhas[2], linhas[3]})
        QCOMPARE(lancamentoDaViagem(viagem), 0);
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstConferenciaViagens>(argc, argv);
}

#include "tst_conferenciaviagens.moc"
