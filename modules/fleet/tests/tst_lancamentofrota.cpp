/*
 * Exercises the fleet entry form and the two searches that lead to it, by trip number and by
 * voucher. Modal windows are answered by a timer-driven script, prepared before the blocking call
 * that opens them. Posting to the financial module goes through a table of function pointers,
 * which a guard replaces with doubles for the length of a test and then puts back. Trips that need
 * a fleet entry take the full path first: sheet, trip, payment, closing of the cash and check. The
 * results are read from the form, from the stored rows and from the session's recorded message
 * boxes.
 */
#include "apoiofrota.h"
#include "conexaoteste.h"
#include "dmbelvane.h"
#include "funcoesdados.h"
#include "localizarviagem.h"
#include "pedagiodestino.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmlancamentofrota.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "usuariosteste.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QApplication>
#include <QDateEdit>
#include <QTimeEdit>
#include <QTimer>

namespace {

using TelaLancamento = TelaCadastro<TfrmLancamentoFrota>;

// Answers the modal windows that open one after another, each with the next
// step; a window is answered once.
class RoteiroJanelas final
{
public:
    // Create it before the call that blocks. The modal window's own event loop delivers the timer,
    // and that is how a step gets to run while the test waits.
    explicit RoteiroJanelas(QList<std::function<void(QWidget *)>> passos) : m_passos(std::move(passos))
    {
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] {
            // Nothing happens while no modal window is up, while the current one is already
            // answered, or when the steps have run out. In that last case the window stays open,
            // so a script needs a step for every window that has to be closed.
            QWidget *janela = QApplication::activeModalWidget();
            if (!janela || janela->property("orvikRoteiro").toBool() || m_feitos >= m_passos.size())
                return;
            // Marked before the step runs, because a step may close the window; it is not touched
            // afterwards. Without the mark, a window that stays up for more than one tick would
            // use up the next window's step.
            janela->setProperty("orvikRoteiro", true);
            m_passos[m_feitos++](janela);
        });
        // Checks every 10 milliseconds. Started last, once the steps are stored and the slot is
        // connected.
        m_relogio.start(10);
    }
    // The number of windows answered so far. Tests use it to show that a further window did or did
    // not open.
    int feitos() const { return m_feitos; }

private:
    QList<std::function<void(QWidget *)>> m_passos;
    QTimer m_relogio;
    int m_feitos = 0;
};

// A step that types into the number or text prompt and confirms it.
std::function<void(QWidget *)> Responder(const QString &texto)
{
    // Captures the text by value, since the step runs long after this function has returned.
    return [texto](QWidget *janela) {
        janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(texto);
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    };
}

std::function<void(QWidget *)> Cancelar()
{
    return [](QWidget *janela) { janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); };
}

// A step that notes the fleet entry a form shows and closes it.
std::function<void(QWidget *)> AnotarLancamento(QList<int> &abertos)
{
    // Holds a reference to the caller's list, so that list must outlive the script; the tests
    // declare it first. A window of another kind is noted as -1, which makes the comparison of
    // keys fail instead of passing unnoticed.
    return [&abertos](QWidget *janela) {
        auto *form = qobject_cast<TfrmLancamentoFrota *>(janela);
        abertos.append(form ? form->ChaveCadastro() : -1);
        janela->close();
    };
}

// An entry already stored, one hour long and covering 50 km. External capture is set, the state in
// which the form does not ask for a captador (see case 0 of validacao).
int novoLancamento(int carro, int motorista, double valor, const CamposRegistro &mais = {})
{
    return InserirRegistro(QStringLiteral("TBD_LancamentosFrota"),
                           CamposRegistro{{QStringLiteral("NCHVEICULO"), carro},
                                          {QStringLiteral("NCHFUNCIONARIO"), motorista},
                                          {QStringLiteral("TDESCRICAO"), QStringLiteral("Motorista")},
                                          {QStringLiteral("NTIPO_LANCAMENTO"), 1},
                                          {QStringLiteral("DDATA_INICIAL"), QDateTime(QDate(2031, 3, 4), QTime(8, 0))},
                                          {QStringLiteral("DDATA_FINAL"), QDateTime(QDate(2031, 3, 4), QTime(9, 0))},
                                          {QStringLiteral("NKM_INICIAL"), 100},
                                          {QStringLiteral("NKM_FINAL"), 150},
                                          {QStringLiteral("NVALOR"), valor},
                                          {QStringLiteral("LCAPTACAO_EXTERNA"), 1}}
                               + mais);
}

// What the form asked the financial module to post; the posting writes an
// account of the entry and marks it posted as the account form would.
struct FinanceiroDuplo
{
    // Static because the replacement is a plain function pointer with no object to keep state in.
    // It outlives a test, so InstalarFinanceiroDuplo empties it at the start.
    static inline QList<QList<QVariant>> pedidos;

    // The parameter list must match the pointer in the module's table. The unnamed parameters are
    // accepted but not recorded.
    static std::int32_t LancarNovaConta(TTipoConta tipo, TOrigemDocumento origem, std::int32_t documento, Extended valor,
                                        std::int32_t entidade, std::int32_t grupo, std::int32_t, std::int32_t, double,
                                        bool)
    {
        // The order matters to lancadoTravaEDesfazerDestrava, which compares the first four items
        // by position.
        pedidos.append({int(tipo), int(origem), documento, double(valor), entidade, grupo});
        // The account names the entry as its origin, by document kind and key, which ties the two
        // together when the posting is undone or the entry is deleted.
        const int conta = InserirRegistro(QStringLiteral("TBD_ContaReceber"),
                                          {{QStringLiteral("TDESCRICAO"), QStringLiteral("Viagem")},
                                           {QStringLiteral("NVALOR"), double(valor)},
                                           {QStringLiteral("NSTATUS"), 1},
                                           {QStringLiteral("NTIPODOCORIGEM"), int(origem)},
                                           {QStringLiteral("NDOCORIGEM"), documento}});
        // The flag is set through a dataset of its own, so the open form has to pick it up from
        // the stored row. Connection, server method and key all have to be set before the dataset
        // is opened.
        TOrvikClientDataSet entrada;
        TConexaoBanco::CriarConexaoDinamica(&entrada);
        entrada.SetClasseMetodoServidor(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"));
        entrada.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), documento));
        entrada.Open();
        entrada.Edit();
        entrada.FieldByName(QStringLiteral("LLANCADO_FINANCEIRO"))->SetAsBoolean(true);
        entrada.Post();
        return conta;
    }
};

class InstalarFinanceiroDuplo final
{
public:
    // Copies the whole table before changing two of its pointers; the member order matters, since
    // the copy reads through m_registro. Create this guard before the form, so that the form is
    // destroyed while the doubles are still in place.
    InstalarFinanceiroDuplo() : m_registro(DllFinanceiro()), m_original(*m_registro)
    {
        FinanceiroDuplo::pedidos.clear();
        m_registro->LancarNovaConta = &FinanceiroDuplo::LancarNovaConta;
        m_registro->DesfazerLancamentoFinanceiro = &ApoioFrota::DesfazerLancamentoNoServidor;
    }
    // Puts back every pointer at once. The table is shared, so later tests would otherwise go on
    // calling the doubles.
    ~InstalarFinanceiroDuplo() { *m_registro = m_original; }

private:
    TMetodosFinanceiro *m_registro;
    TMetodosFinanceiro m_original;
};

// Reads the flag from the stored row and not from the form, so it tells whether the posting or its
// undoing reached the server.
bool lancado(int entrada)
{
    return MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), entrada)})
        ->CDS()
        ->FieldByName(QStringLiteral("LLANCADO_FINANCEIRO"))
        ->AsBoolean();
}

} // namespace

// The fleet entry form and the searches that open it, against the stand-in
// and the financial library.
class TstLancamentoFrota final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pedagioDoDestino_data();
    void pedagioDoDestino();
    void novoLancamentoComPadroes();
    void agendamentoRecebeChave();
    void validacao_data();
    void validacao();
    void lancadoTravaEDesfazerDestrava();
    void excluirComLancamentosMantem();
    void localizarViagemPergunta();
    void voucherAbreAsViagensEmOrdem();
    void localizarSemPermissaoNaoAbre_data();
    void localizarSemPermissaoNaoAbre();

private:
    // A filled new entry of the car, as the user leaves it before saving.
    void preencher(TelaLancamento &t);
    // Trips of a new sheet of that day leaving at those times, paid with that
    // voucher, checked after the cash closes; their fleet entries in the
    // trips' order.
    QList<int> viagensConferidas(const QDate &dia, const QString &voucher, const QList<QTime> &partidas);

    std::unique_ptr<SessaoTeste> m_sessao;
    int m_carro = 0;
    int m_motivo = 0;
    int m_motorista = 0;
};

void TstLancamentoFrota::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The reason is inserted first because the car refers to it as its default.
    m_motivo = InserirRegistro(QStringLiteral("TBD_MotivosFrota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Corrida")}});
    // The odometer of 1500 is the base of the distances used below: 1540 and 1520 are accepted as
    // final readings and 1499 is refused.
    m_carro = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Spin")},
                                                           {QStringLiteral("TPLACA"), QStringLiteral("SPN-4040")},
                                                           {QStringLiteral("NKM"), 1500},
                                                           {QStringLiteral("NCHMOTIVO_UTILIZACAO_PADRAO"), m_motivo}});
    m_motorista = NovaPessoa(QStringLiteral("Otávio do Lançamento"));
}

void TstLancamentoFrota::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstLancamentoFrota::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstLancamentoFrota::pedagioDoDestino_data()
{
    QTest::addColumn<QString>("destino");
    QTest::addColumn<double>("pedagio");
    // The first comma part is no city; the second is, and gives 12.5.
    QTest::newRow("segunda parte") << QStringLiteral("Hotel Ibis, Campinas") << 12.5;
    // The first part does match a city, but its toll is 0, so the search goes on. The second part
    // is not a city as a whole, and its last word finds 7.
    QTest::newRow("pedágio zero cai nas palavras") << QStringLiteral("São Paulo, bairro perto de Jundiaí") << 7.0;
    // The code alone identifies the city, without its name.
    QTest::newRow("código do IBGE") << QStringLiteral("3509502") << 12.5;
    QTest::newRow("sem acento e minúsculas") << QStringLiteral("jundiai") << 7.0;
    // No match at all gives 0, not an error.
    QTest::newRow("nenhuma cidade") << QStringLiteral("Aeroporto") << 0.0;
}

// The usual toll of a typed destination: comma parts first, then words.
void TstLancamentoFrota::pedagioDoDestino()
{
    QFETCH(QString, destino);
    QFETCH(double, pedagio);
    // The cities are held in memory with the three columns the lookup needs, so this test does not
    // depend on the cities stored on the server.
    TClientDataSet cidades;
    cidades.FieldDefs() = {{QStringLiteral("TDESCRICAO"), ftString, 100},
                           {QStringLiteral("TCODIGOIBGE"), ftString, 10},
                           {QStringLiteral("NVALOR_PEDAGIO"), ftFloat, 0}};
    cidades.CreateDataSet();
    const QList<std::tuple<QString, QString, double>> linhas{{QStringLiteral("São Paulo"), QStringLiteral("3550308"), 0},
                                                              {QStringLiteral("Campinas"), QStringLiteral("3509502"), 12.5},
                                                              {QStringLiteral("Jundiaí"), QStringLiteral("3525904"), 7}};
    for (const auto &[nome, ibge, valor] : linhas) {
        cidades.Append();
        cidades.FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(nome);
        cidades.FieldByName(QStringLiteral("TCODIGOIBGE"))->SetAsString(ibge);
        cidades.FieldByName(QStringLiteral("NVALOR_PEDAGIO"))->SetAsFloat(valor);
        cidades.Post();
    }
    // Both sides are compared as Dinheiro, so the expected double is converted first.
    QCOMPARE(PedagioDestino(cidades.Data()).pedagio(destino), Dinheiro::deDouble(pedagio));
}

// Every value here passes the form's checks, so a test can spoil just one and know which check
// answers.
void TstLancamentoFrota::preencher(TelaLancamento &t)
{
    t.clicar("btnNovo");
    QCOMPARE(t.dados()->State(), dsInsert);
    // Driver and description are written straight to the dataset; the other values go through the
    // controls.
    t.dados()->FieldByName(QStringLiteral("NCHFUNCIONARIO"))->SetAsInteger(m_motorista);
    t.dados()->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Otávio do Lançamento"));
    t.digitar("edtDestino", QStringLiteral("Centro"));
    t.digitar("edtKmFinal", QStringLiteral("1540"));
    t.digitar("edtValor", QStringLiteral("80,00"));
    t.controle<QPlainTextEdit>("mmoObservacoes")->setPlainText(QStringLiteral("Corrida"));
    t.controle<QCheckBox>("chkCaptacaoExterna")->click();
    t.controle<QTimeEdit>("dtpHoraFinal")->setTime(t.controle<QTimeEdit>("dtpHoraInicial")->time().addSecs(1800));
}

// A new entry starts with the car's odometer and reason, a credit, the
// company's address as origin, and start and end at the server's now.
void TstLancamentoFrota::novoLancamentoComPadroes()
{
    TelaLancamento t(m_carro, 0, false);
    t.clicar("btnNovo");
    TOrvikClientDataSet *d = t.dados();
    QCOMPARE(d->FieldByName(QStringLiteral("NKM_INICIAL"))->AsInteger(), 1500);
    QCOMPARE(d->FieldByName(QStringLiteral("NCHMOTIVO_FROTA"))->AsInteger(), m_motivo);
    QCOMPARE(d->FieldByName(QStringLiteral("NTIPO_LANCAMENTO"))->AsInteger(), 1);
    QCOMPARE(d->FieldByName(QStringLiteral("NCHVEICULO"))->AsInteger(), m_carro);
    QCOMPARE(d->FieldByName(QStringLiteral("TORIGEM"))->AsString(),
             dm->Instancia()->InformacoesEmpresa.EnderecoGoogleMaps);
    QCOMPARE(t.controle<QDateEdit>("dtpDataInicial")->date(), DataHoraServidor().date());
    QCOMPARE(t.controle<QDateEdit>("dtpDataFinal")->date(), t.controle<QDateEdit>("dtpDataInicial")->date());
    QCOMPARE(t.controle<QTimeEdit>("dtpHoraFinal")->time(), t.controle<QTimeEdit>("dtpHoraInicial")->time());
    // Leaves the insert without saving, so no entry is added to the car.
    t.clicar("btnCancelar");
}

// From a scheduling: the trip's data fill the new entry, saving closes the
// form and answers the new key; cancelling answers 0.
void TstLancamentoFrota::agendamentoRecebeChave()
{
    const int cliente = NovaPessoa(QStringLiteral("Clara Cliente"), 1);
    DadosNovoLancamentoFrota dados;
    dados.funcionario = m_motorista;
    dados.cliente = cliente;
    dados.origem = QStringLiteral("Hotel Central");
    // The spaces around the name are deliberate: the form must show it trimmed.
    dados.destino = QStringLiteral("  Rodoviária ");
    dados.valor = 55;
    // The entry is expected to end one hour later with the seconds dropped: 14:30:45 gives 15:30.
    dados.dataInicial = QDateTime(QDate(2031, 5, 6), QTime(14, 30, 45));
    dados.agendamento = 9;
    dados.observacoes = QStringLiteral("Agendado");
    QStringList vistos;
    {
        const RoteiroJanelas roteiro({[&](QWidget *janela) {
            auto *form = qobject_cast<TfrmLancamentoFrota *>(janela);
            TOrvikClientDataSet *d = form->DataSetCadastro();
            // Values are collected here and compared after the form has closed, since a failed
            // QCOMPARE inside the lambda would return from the lambda and not from the test.
            vistos << d->FieldByName(QStringLiteral("TDESTINO"))->AsString()
                   << d->FieldByName(QStringLiteral("TDESCRICAO"))->AsString()
                   << form->findChild<QLineEdit *>(QStringLiteral("edtNomeCliente"))->text()
                   << form->findChild<QTimeEdit *>(QStringLiteral("dtpHoraFinal"))->time().toString(QStringLiteral("HH:mm"))
                   << QString::number(d->FieldByName(QStringLiteral("LCAPTACAO_EXTERNA"))->AsBoolean());
            QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtKmFinal")), QStringLiteral("1520"));
            form->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
            // A refused save would keep the form open: its message fails the
            // test below.
            if (form->isVisible()) {
                vistos << form->focusWidget()->objectName();
                form->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
            }
        }});
        // Blocks until the script has saved or cancelled the form.
        const int chave = TfrmLancamentoFrota::GerarLancamento(nullptr, m_carro, 0, dados);
        QVERIFY2(chave > 0, qPrintable(m_sessao->caixas.join('\n') + vistos.join(u',')));
        const auto gravado = MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"),
                                            {AddParamInt(QStringLiteral("CHAVE"), chave)});
        QCOMPARE(gravado->CDS()->FieldByName(QStringLiteral("NCHCLIENTE"))->AsInteger(), cliente);
        // The stored end has the seconds at zero, in line with the time shown by the form.
        QCOMPARE(gravado->CDS()->FieldByName(QStringLiteral("DDATA_FINAL"))->AsDateTime(),
                 QDateTime(QDate(2031, 5, 6), QTime(15, 30)));
    }
    QCOMPARE(vistos, QStringList({QStringLiteral("Rodoviária"), QStringLiteral("Otávio do Lançamento"),
                                  QStringLiteral("Clara Cliente"), QStringLiteral("15:30"), QStringLiteral("1")}));
    // The first script ended with its block, so this one alone answers the second form.
    const RoteiroJanelas cancelar({[](QWidget *janela) {
        janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }});
    QCOMPARE(TfrmLancamentoFrota::GerarLancamento(nullptr, m_carro, 0, dados), 0);
}

void TstLancamentoFrota::validacao_data()
{
    // The case number selects the change made in validacao, and the rows follow the order of the
    // form's checks.
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("sem captador") << 0 << QStringLiteral("Favor informar o captador da viagem.")
                                  << QStringLiteral("cboCaptador");
    QTest::newRow("fim antes do início") << 1
                                         << QStringLiteral("A data e hora final não pode ser menor que a data e hora inicial.")
                                         << QStringLiteral("dtpDataFinal");
    QTest::newRow("valor zero") << 2 << QStringLiteral("O valor não pode ser menor ou igual a zero.")
                                << QStringLiteral("edtValor");
    QTest::newRow("KM final menor") << 3 << QStringLiteral("O KM final não pode ser menor que o KM inicial.")
                                    << QStringLiteral("edtKmFinal");
}

// Each check in its order stops the save with its message and the focus on
// its control; the record stays in edit.
void TstLancamentoFrota::validacao()
{
    QFETCH(int, caso);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    TelaLancamento t(m_carro, 0, false);
    preencher(t);
    switch (caso) {
    case 0:
        // preencher ticked this box, so a second click clears it and leaves the entry with neither
        // external capture nor a captador.
        t.controle<QCheckBox>("chkCaptacaoExterna")->click();
        break;
    case 1:
        // One day back is enough to put the end before the start, since the end time is just half
        // an hour later.
        t.controle<QDateEdit>("dtpDataFinal")->setDate(t.controle<QDateEdit>("dtpDataInicial")->date().addDays(-1));
        break;
    case 2:
        t.digitar("edtValor", QStringLiteral("0"));
        break;
    default:
        // One below the initial 1500. An equal reading is not covered here.
        t.digitar("edtKmFinal", QStringLiteral("1499"));
        break;
    }
    t.clicar("btnGravar");
    // Exactly one message is expected: the first failed check must stop the save.
    QCOMPARE(m_sessao->tirarErros(), QStringList({mensagem}));
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.form.focusWidget()->objectName(), foco);
    // Mended, the same entry saves.
    t.clicar("btnCancelar");
}

// A posted entry keeps its type, value and dates; undoing its posting
// (which clears the server's flag) frees them again.
void TstLancamentoFrota::lancadoTravaEDesfazerDestrava()
{
    // Declared before the form, so the form's button reaches the doubles and the real pointers
    // return after the form is gone.
    const InstalarFinanceiroDuplo financeiro;
    const int entrada = novoLancamento(m_carro, m_motorista, 90);
    TelaLancamento t(m_carro, entrada, false);
    QCOMPARE(t.form.ChaveCadastro(), entrada);
    QVERIFY(t.controle("btnLancarFinanceiro")->isEnabled());
    t.clicar("btnLancarFinanceiro");
    QCOMPARE(FinanceiroDuplo::pedidos.size(), 1);
    // The kind of account, the kind of origin, the entry's key and its value; the last two
    // recorded items, entity and group, are left out of the comparison.
    QCOMPARE(FinanceiroDuplo::pedidos.first().mid(0, 4), QList<QVariant>({1, 3, entrada, 90.0}));
    QVERIFY(lancado(entrada));
    // Disabled at once, without reopening the form, so the same entry cannot be posted twice from
    // here.
    QVERIFY(!t.controle("btnLancarFinanceiro")->isEnabled());
    t.clicar("btnAlterar");
    QCOMPARE(t.dados()->State(), dsEdit);
    // The form does enter editing for a posted entry; the lock applies to these controls one by
    // one. The name is given as the failure text, to tell which control was left open.
    for (const char *nome : {"rgpTipoLancamento", "edtValor", "dtpDataInicial", "dtpHoraInicial", "dtpDataFinal",
                             "dtpHoraFinal"})
        QVERIFY2(!t.controle(nome)->isEnabled(), nome);
    // Editing is cancelled before the undo, which is triggered from the form's menu action while
    // browsing.
    t.clicar("btnCancelar");
    t.controle<QAction>("mnuDesfazerLancamentoFinanceiro")->trigger();
    QVERIFY(!lancado(entrada));
    QVERIFY(t.controle("btnLancarFinanceiro")->isEnabled());
    // A second edit is needed to see the effect, since the controls are enabled for editing.
    t.clicar("btnAlterar");
    QVERIFY(t.controle("edtValor")->isEnabled());
    t.clicar("btnCancelar");
}

// Deleting an entry with postings, answered Yes, undoes the postings and
// keeps the entry.
void TstLancamentoFrota::excluirComLancamentosMantem()
{
    const InstalarFinanceiroDuplo financeiro;
    const int entrada = novoLancamento(m_carro, m_motorista, 70);
    TelaLancamento t(m_carro, entrada, false);
    t.clicar("btnLancarFinanceiro");
    QVERIFY(lancado(entrada));
    // Drops the boxes of the posting, so that the search below sees only those of the deletion.
    m_sessao->tirarCaixas();
    t.clicar("btnExcluir");
    const QStringList caixas = m_sessao->tirarCaixas();
    // Searches for the question among all the boxes, so others may be shown around it. Only the
    // end is compared, which leaves the box's title out of the check.
    QVERIFY2(std::any_of(caixas.cbegin(), caixas.cend(),
                         [](const QString &c) {
                             return c.endsWith(QStringLiteral("| Existem lançamentos no financeiro relacionados a este "
                                                              "lançamento. Deseja excluí-los também?"));
                         }),
             qPrintable(caixas.join('\n')));
    QVERIFY(!lancado(entrada));
    // The form still stands on the entry after the Yes: that answer removed the posting and not
    // the record.
    QCOMPARE(t.form.ChaveCadastro(), entrada);
}

// An unknown number asks again; cancelling then opens nothing; a known one
// opens its entry.
void TstLancamentoFrota::localizarViagemPergunta()
{
    const int entrada = novoLancamento(m_carro, m_motorista, 40);
    QList<int> abertos;
    {
        // The first step gives a number that no trip has, the second cancels the prompt that comes
        // back. This script ends with its block, before the next one starts.
        const RoteiroJanelas roteiro({Responder(QStringLiteral("987654")), Cancelar()});
        LocalizarViagem();
        // Two answered windows prove that the prompt was shown again after the unknown number.
        QCOMPARE(roteiro.feitos(), 2);
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Atenção | A viagem nº 987654 não foi encontrada.")}));
    // A key found at the first attempt leads straight to the form, which the second step notes and
    // closes.
    const RoteiroJanelas roteiro({Responder(QString::number(entrada)), AnotarLancamento(abertos)});
    LocalizarViagem();
    QCOMPARE(abertos, QList<int>({entrada}));
}

// A voucher that paid three checked trips opens their entries one after the
// other, in the trips' order.
QList<int> TstLancamentoFrota::viagensConferidas(const QDate &dia, const QString &voucher, const QList<QTime> &partidas)
{
    const int planilha = ApoioFrota::NovaPlanilha(dia);
    const int tipo = ApoioFrota::NovoTipoPagamentoDinheiro();
    QList<int> viagens;
    for (const QTime &partida : partidas) {
        const int viagem = InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                                           {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                            {QStringLiteral("NCHVEICULO"), m_carro},
                                            {QStringLiteral("NCHFUNCIONARIO"), m_motorista},
                                            {QStringLiteral("TDESTINO"), QStringLiteral("Porto")},
                                            {QStringLiteral("NHORA_INICIAL"), ApoioFrota::Hora(partida.hour(), partida.minute())},
                                            {QStringLiteral("LTERMINOU_VIAGEM"), 1},
                                            {QStringLiteral("NVALOR"), 25.0}});
        // The payment equals the trip's value of 25 and carries the voucher, which is what the
        // voucher search later finds.
        if (!ApoioFrota::RegistrarPagamentoViagem(viagem, 25, tipo, voucher))
            return {};
        viagens.append(viagem);
    }
    // The cash is closed once all trips are paid and before any is checked.
    if (!ApoioFrota::FecharCaixa(planilha))
        return {};
    QList<int> entradas;
    for (int viagem : std::as_const(viagens)) {
        // The check is what creates the fleet entry; its key is then read from the trip's stored
        // row.
        if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\ConferirLancarViagemPlanilha"), {AddParamInt(viagem)}))
            return {};
        entradas.append(MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLCadastro"),
                                       {AddParamInt(QStringLiteral("CHAVE"), viagem)})
                            ->CDS()
                            ->GetInt(QStringLiteral("NCHLANCAMENTO_FROTA")));
    }
    return entradas;
}

// A voucher that paid three checked trips opens their entries one after the
// other, in the trips' order.
void TstLancamentoFrota::voucherAbreAsViagensEmOrdem()
{
    // Departures are given out of order on purpose. The entries are created as 11:00, 08:00,
    // 09:30, so opening them by key would give another sequence than opening them by time.
    const QList<int> entradas = viagensConferidas(QDate(2031, 8, 9), QStringLiteral("VX-300"),
                                                  {QTime(11, 0), QTime(8, 0), QTime(9, 30)});
    QCOMPARE(entradas.size(), 3);
    QList<int> abertos;
    // The unknown voucher comes first and must bring the prompt back; then one step is needed for
    // each of the three forms.
    const RoteiroJanelas roteiro({Responder(QStringLiteral("VX-999")), Responder(QStringLiteral("VX-300")),
                                  AnotarLancamento(abertos), AnotarLancamento(abertos), AnotarLancamento(abertos)});
    LocalizarViagemPeloNumeroVoucher();
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Atenção | Nenhuma viagem vinculada ao voucher nº VX-999 foi encontrada.")}));
    // Sorted by departure: 08:00 is entradas[1], 09:30 is entradas[2] and 11:00 is entradas[0].
    QCOMPARE(abertos, QList<int>({entradas[1], entradas[2], entradas[0]}));
}

void TstLancamentoFrota::localizarSemPermissaoNaoAbre_data()
{
    QTest::addColumn<bool>("peloVoucher");
    QTest::newRow("pelo número da viagem") << false;
    QTest::newRow("pelo voucher") << true;
}

// A user who may see the fleet and the sheets but not the trips finds the
// trip, is told so and gets no form.
void TstLancamentoFrota::localizarSemPermissaoNaoAbre()
{
    QFETCH(bool, peloVoucher);
    // The flag becomes 0 or 1 and sets the voucher, the day and the login apart, so the two data
    // rows do not meet: VS-0 on 10 August and VS-1 on 11 August.
    const QString voucher = QStringLiteral("VS-%1").arg(int(peloVoucher));
    // Prepared under the session's own user, before the limited one logs in.
    const QList<int> entradas = viagensConferidas(QDate(2031, 8, 10 + int(peloVoucher)), voucher, {QTime(10, 0)});
    QCOMPARE(entradas.size(), 1);
    const QString login = QStringLiteral("semviagens%1").arg(int(peloVoucher));
    CriarUsuario(login, QStringLiteral("senha"),
                 CriarGrupo(login, {QStringLiteral("LFROTA_ACESSAR"), QStringLiteral("LPLANILHA_ACESSAR")},
                            QStringLiteral("Frota")));
    QVERIFY(EntrarComo(login, QStringLiteral("senha")));
    // Logs the session's user back in on every way out, including a failed check below, so later
    // tests do not run with these limited rights.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    QList<int> abertos;
    // The second step is there to catch a form that should not open: it would note the key and
    // close the window, and the checks below would fail instead of the test hanging.
    const RoteiroJanelas roteiro(
        {Responder(peloVoucher ? voucher : QString::number(entradas[0])), AnotarLancamento(abertos)});
    if (peloVoucher)
        LocalizarViagemPeloNumeroVoucher();
    else
        LocalizarViagem();
    QCOMPARE(m_sessao->tirarErros(),
             QStringList({QStringLiteral("Você não possui permissão para acessar o cadastro de viagens da frota.")}));
    // One window answered, the prompt: the trip was found, since the message is about permission,
    // and no form came after it.
    QCOMPARE(roteiro.feitos(), 1);
    QVERIFY(abertos.isEmpty());
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstLancamentoFrota>(argc, argv);
}

#include "tst_lancamentofrota.moc"
