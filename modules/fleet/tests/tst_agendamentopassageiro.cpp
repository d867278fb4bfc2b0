/*
 * Drives the passenger scheduling form through its widgets and then reads the stored record back,
 * so that both the screen and the database are checked. The session, the mail server, the report
 * folder, the client, the car and the drivers are made once and shared, while the cases that need
 * a stored scheduling insert their own. Windows that open modally are answered by watchers set up
 * before the click that opens them. Message boxes collect in the session until a case takes them,
 * and the list is emptied before each row.
 */
#include "apoiofrota.h"
#include "conexaoteste.h"
#include "dialogoarquivo.h"
#include "pastarelatorios.h"
#include "principalteste.h"
#include "servidorsmtpteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmagendamentopassageiro.h"
#include "tfrmlancamentofrota.h"
#include "udmrelatorios.h"
#include "untmetodosconsulta.h"
#include "usuariosteste.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QScopeGuard>
#include <QTableView>
#include <QToolButton>

namespace {

using TelaAgendamento = TelaCadastro<TfrmAgendamentoPassageiro>;

// The same name and address go into the client's record, into the schedulings of novoAgendamento
// and into the checks of search, print and mail, so they have to stay equal in all of these.
const QString nomeCliente = QStringLiteral("Clara Passageira");
const QString emailCliente = QStringLiteral("clara.passageira@exemplo.test");

// Reads the company through dm, so it may be called only once the session is up.
int empresa()
{
    return dm->Instancia()->InformacoesEmpresa.Codigo;
}

// Runs a new query on each call instead of looking at the form's dataset, which could still hold
// values that were never saved. The caller owns the result and must keep it while using its
// dataset.
std::unique_ptr<TConsulta> gravado(int chave)
{
    return MetodoConsulta(QStringLiteral("TBD_AgendamentoPassagerio.SQLCadastro"),
                          {AddParamInt(QStringLiteral("CHAVE"), chave), AddParamInt(QStringLiteral("EMPRESA"), empresa())});
}

QVariant campoGravado(int chave, const char *campo)
{
    // The temporary query lives until the end of this expression, and the value leaves as a
    // QVariant of its own. Keeping the field pointer instead would leave it dangling.
    return gravado(chave)->CDS()->FieldByName(QLatin1String(campo))->Value();
}

// Opens the scheduling of that key as the user does: Ctrl+L and its number.
void localizar(TelaAgendamento &t, int chave)
{
    // The responder is a named variable so that it is still alive when the action opens the
    // prompt; as a temporary it would be gone before the trigger.
    const auto resposta = ResponderTexto(QString::number(chave));
    t.form.findChild<QAction *>(QStringLiteral("mnuLocalizar"))->trigger();
    // A failed QCOMPARE returns only from this helper. The row is marked as failed, but the
    // calling test goes on with its next line.
    QCOMPARE(t.form.ChaveCadastro(), chave);
}

// In the search a button opens, every row whose `campo` holds `texto` is
// chosen; no text cancels the search.
void escolherTodosNaPesquisa(QAbstractButton *botao, const QString &campo, const QString &texto)
{
    // The watcher has to exist before the click, because the click opens the window and the code
    // after it cannot answer. The texts are captured by value.
    const VigiaJanelaModal vigia([campo, texto](QWidget *janela) {
        if (texto.isEmpty()) {
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
            return;
        }
        // The order counts: choose the column, type the text, run the filter with Return, and only
        // then select the rows. Selecting first would take rows the filter is about to drop. With
        // "Rota Sul" the three seeded destinations are left and chosen together.
        janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(campo);
        auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
        filtro->setText(texto);
        QTest::keyClick(filtro, Qt::Key_Return);
        janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"))->selectAll();
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    botao->click();
    // Without this check a button that opens no search would go unnoticed, since the lambda would
    // simply never run.
    QVERIFY(vigia.agiu());
}

// What the printed scheduling shows, as its preview exports it to CSV.
QString textoImpresso(QPushButton *imprimir)
{
    // The folder and the exported file vanish when the function ends, so the text is read into the
    // returned string before that.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("agendamento.csv"));
    // Two watchers are nested: the outer one handles the preview, and the inner one, made just
    // before the export is triggered, fills in the file dialog the export opens. The preview is
    // closed last so that the print click can return.
    const VigiaJanelaModal previa([arquivo](QWidget *janela) {
        const VigiaJanelaModal dialogo([arquivo](QWidget *d) {
            EscolherArquivoNoDialogo(qobject_cast<QFileDialog *>(d), arquivo);
        });
        janela->findChild<QAction *>(QStringLiteral("acaoExportarCsv"))->trigger();
        janela->close();
    });
    imprimir->click();
    QFile csv(arquivo);
    // If the export wrote nothing the result is an empty string, and the caller's search for the
    // client's name then fails.
    return csv.open(QIODevice::ReadOnly) ? QString::fromUtf8(csv.readAll()) : QString();
}

// Compares only the end of each box, because a collected box may carry its title in front of the
// message.
bool temCaixa(const QStringList &caixas, const QString &texto)
{
    return std::any_of(caixas.cbegin(), caixas.cend(), [&](const QString &c) { return c.endsWith(texto); });
}

} // namespace

// The passenger scheduling form and its actions against the stand-in: the
// price rules, the address cascade, the marker, posting as a fleet trip and
// its undo, cancelling, cloning, printing and the quote by e-mail.
class TstAgendamentoPassageiro final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, and init and cleanup around each data row. A slot ending in
    // _data supplies the rows of the test with the same name, so the two names must be changed
    // together.
    void initTestCase();
    void init();
    void cleanup();
    void textoEndereco_data();
    void textoEndereco();
    void diasDaClonagem_data();
    void diasDaClonagem();
    void validadeOrcamento_data();
    void validadeOrcamento();
    void preco_data();
    void preco();
    void estadoLimpaCidadeEBairro();
    void enderecoDaEmpresa();
    void marcador_data();
    void marcador();
    void lancarSemCarroRecusado();
    void lancarViagem_data();
    void lancarViagem();
    void cancelarEImprimir();
    void clonar_data();
    void clonar();
    void orcamentoPorEmail_data();
    void orcamentoPorEmail();

private:
    // Inserts an open scheduling for the shared client and returns its key; the argument adds
    // fields or gives other values for the default ones.
    int novoAgendamento(const CamposRegistro &mais = {});

    // Members are destroyed in reverse order, so the session ends before the mail server whose
    // certificate it was given, and the report module goes before the folder it reads from.
    std::unique_ptr<ServidorSmtpTeste> m_smtp;
    std::unique_ptr<SessaoTeste> m_sessao;
    QTemporaryDir m_relatorios;
    std::unique_ptr<TDMRelatorios> m_modulo;
    // These keys are 0 until initTestCase has inserted the records, and later cases only read
    // them.
    int m_cliente = 0;
    int m_carro = 0;
    int m_motorista = 0;
    int m_captador = 0;
};

int TstAgendamentoPassageiro::novoAgendamento(const CamposRegistro &mais)
{
    // The caller's fields are joined after the defaults, so a field given again, as preco does
    // with LTAXIMETRO, is in the list twice with the caller's value last. Other cases lean on
    // these defaults: the clone expects the day after 6 May 2031, and a cancelled price search
    // expects to find 50 unchanged.
    return ApoioFrota::NovoAgendamento(
        CamposRegistro{{QStringLiteral("NCHENTIDADE"), m_cliente},
                       {QStringLiteral("TDESCRICAO"), nomeCliente},
                       {QStringLiteral("TEMAIL"), emailCliente},
                       {QStringLiteral("DDATA_HORA"), QDateTime(QDate(2031, 5, 6), QTime(14, 30))},
                       {QStringLiteral("NSTATUS"), 0},
                       {QStringLiteral("NVALOR"), 50.0},
                       {QStringLiteral("LTAXIMETRO"), 0},
                       {QStringLiteral("LVALOR_FIXO"), 0},
                       {QStringLiteral("LMARCADOR_MANUAL"), 0},
                       {QStringLiteral("NCHFUNCIONARIO_CAPTACAO"), m_captador}}
        + mais);
}

void TstAgendamentoPassageiro::initTestCase()
{
    // The mail server comes first because the session takes the path of its certificate as a start
    // argument.
    m_smtp = std::make_unique<ServidorSmtpTeste>();
    QVERIFY(m_smtp->iniciado());
    m_sessao = std::make_unique<SessaoTeste>(QStringList{QStringLiteral("--smtp-ca"), m_smtp->arquivoCertificado()});
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The report templates are written into the folder before the module is created on it.
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
    m_cliente = NovaPessoa(nomeCliente, 0,
                           {{QStringLiteral("TEMAIL"), emailCliente}, {QStringLiteral("TTELEFONE"), QStringLiteral("1933334444")}});
    // The reason has to exist before the car, which stores its key as the default reason for use.
    const int motivo =
        InserirRegistro(QStringLiteral("TBD_MotivosFrota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Corrida")}});
    // The car starts at 1500 km. lancarViagem types 1520 as the final reading, so a higher number
    // here would put the end of that trip before its start.
    m_carro = InserirRegistro(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Spin")},
                                                           {QStringLiteral("TPLACA"), QStringLiteral("AGD-2031")},
                                                           {QStringLiteral("NKM"), 1500},
                                                           {QStringLiteral("NCHMOTIVO_UTILIZACAO_PADRAO"), motivo}});
    m_motorista = NovaPessoa(QStringLiteral("Mário Motorista"));
    m_captador = NovaPessoa(QStringLiteral("Célia Captadora"));
    // The server was created without options, so a default Opcoes gives the user and password for
    // the account to log in with.
    const ServidorSmtpTeste::Opcoes smtp;
    const int conta = InserirRegistro(QStringLiteral("TBD_ContasEMail"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Orçamentos")},
                                       {QStringLiteral("TEMAIL"), QStringLiteral("frota@orvik.test")},
                                       {QStringLiteral("TSERVIDOR_SMTP"), QStringLiteral("127.0.0.1")},
                                       {QStringLiteral("NPORTA"), m_smtp->porta()},
                                       {QStringLiteral("LSSL"), 1},
                                       {QStringLiteral("NTIPO_TLS"), 2},
                                       {QStringLiteral("TNOME_USUARIO"), smtp.usuario},
                                       {QStringLiteral("TSENHA_USUARIO"), smtp.senha}});
    // Stores the key of the account just created in the quote setting, which ties the quotes to
    // the local test server.
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NNCHCONTA_EMAIL_ORCAMENTO"), conta);
    // Fixed-value destinations: only the second and third are priced by a
    // fixed value.
    const QList<std::pair<QString, int>> destinos{
        {QStringLiteral("Rota Sul A"), 0}, {QStringLiteral("Rota Sul B"), 2}, {QStringLiteral("Rota Sul C"), 2}};
    // Runs parallel to destinos. The first destination has type 0, so its 99 is there to be
    // ignored: the right sum is 30 + 45.5 = 75.5, while adding it by mistake would give 174.5.
    const double fixos[] = {99, 30, 45.5};
    for (int i = 0; i < 3; ++i)
        InserirRegistro(QStringLiteral("TBD_DestinosValorFixo"), {{QStringLiteral("TDESCRICAO"), destinos[i].first},
                                                                  {QStringLiteral("NTIPO_VALOR"), destinos[i].second},
                                                                  {QStringLiteral("NVALOR_BANDEIRAI"), 12.0},
                                                                  {QStringLiteral("NVALOR_FIXO"), fixos[i]}});
}

void TstAgendamentoPassageiro::init()
{
    // Boxes left by an earlier row would otherwise be counted in this one, and the answer to
    // questions is set again so that no row inherits another.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstAgendamentoPassageiro::cleanup()
{
    // An error the session did not expect fails the row here, even when the checks of the test
    // itself have passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstAgendamentoPassageiro::textoEndereco_data()
{
    QTest::addColumn<QStringList>("partes");
    QTest::addColumn<QString>("texto");
    // Type, street, number, district, city, state, country, complement.
    QTest::newRow("completo") << QStringList{"Rua", "das Flores", "120", "Centro", "Campinas", "SP", "Brasil", "Sala 3"}
                              << "Rua das Flores, nº 120, Centro, Campinas - SP, Brasil (Sala 3)";
    // Without a street its type and number are left out as well, although both are given here. A
    // complement made only of spaces counts as empty and brings no brackets.
    QTest::newRow("sem rua nem complemento") << QStringList{"Rua", "", "120", "Centro", "Campinas", "SP", "Brasil", "  "}
                                             << "Centro, Campinas - SP, Brasil";
    // The separator after the city stays even when there is no state, so the text ends in a dash
    // and a space.
    QTest::newRow("só a cidade") << QStringList{"", "", "", "", "Campinas", "", "", ""} << "Campinas - ";
    // A street with no number still gets its "nº " label. Only the missing district drops out
    // together with its comma.
    QTest::newRow("sem bairro") << QStringList{"Avenida", "Brasil", "", "", "Campinas", "SP", "Brasil", ""}
                                << "Avenida Brasil, nº , Campinas - SP, Brasil";
}

// The origin and destination texts a posted trip takes.
void TstAgendamentoPassageiro::textoEndereco()
{
    QFETCH(QStringList, partes);
    QFETCH(QString, texto);
    QCOMPARE(TextoEnderecoViagem(partes[0], partes[1], partes[2], partes[3], partes[4], partes[5], partes[6], partes[7]),
             texto);
}

void TstAgendamentoPassageiro::diasDaClonagem_data()
{
    QTest::addColumn<QList<int>>("dias");
    QTest::addColumn<QList<bool>>("flags");
    // The flags run from Sunday to Saturday, so Sunday must land in the first place and Saturday
    // in the last. The two ends would show a list that is shifted by one or starts on Monday.
    QTest::newRow("domingo") << QList<int>{dsDomingo} << QList<bool>{true, false, false, false, false, false, false};
    QTest::newRow("sábado") << QList<int>{dsSabado} << QList<bool>{false, false, false, false, false, false, true};
    QTest::newRow("segunda e sexta") << QList<int>{dsSegunda, dsSexta}
                                     << QList<bool>{false, true, false, false, false, true, false};
}

// The clone's parameters: key, dates, Sunday to Saturday, holidays.
void TstAgendamentoPassageiro::diasDaClonagem()
{
    QFETCH(QList<int>, dias);
    QFETCH(QList<bool>, flags);
    ClonagemAgendamento c;
    c.DataInicial = QDate(2031, 5, 1);
    c.DataFinal = QDate(2031, 5, 31);
    for (int d : dias)
        c.DiasSemana.incluir(TDiasSemana(d));
    c.ExcetoFeriado = true;
    const QList<TParam> p = ParametrosClonagem(7, c);
    // The eleven parameters are the key at 0, the two dates at 1 and 2, seven weekday flags from 3
    // to 9 and the holiday flag at 10. A parameter put in between would shift the ones read below.
    QCOMPARE(p.size(), 11);
    QCOMPARE(p[0].AsInteger(), 7);
    QList<bool> obtidos;
    // Index 3 is Sunday, so for Monday and Friday the flags at 4 and 8 are true and land in places
    // 1 and 5 of obtidos.
    for (int i = 3; i < 10; ++i)
        obtidos.append(p[i].AsBoolean());
    QCOMPARE(obtidos, flags);
    QVERIFY(p[10].AsBoolean());
}

void TstAgendamentoPassageiro::validadeOrcamento_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("filtro");
    const QString base = QStringLiteral("Data e hora prevista: 06/05/2031 14:30 (Dependemos de disponibilidade).");
    // Zero days means no limit, and the text then ends without the validity note.
    QTest::newRow("sem validade") << 0 << base;
    QTest::newRow("cinco dias") << 5 << base + " *** Orçamento válido até 20/01/2031. ***";
}

// A quote valid for some days says until when, counted from the server's day.
void TstAgendamentoPassageiro::validadeOrcamento()
{
    QFETCH(int, dias);
    QFETCH(QString, filtro);
    // The limit is counted from the second argument, not from the trip: 15 January plus 5 days
    // gives 20 January, while the trip is in May. The 59 seconds are passed to show that the text
    // stops at the minutes.
    QCOMPARE(FiltroOrcamento(QDateTime(QDate(2031, 5, 6), QTime(14, 30, 59)), QDate(2031, 1, 15), dias), filtro);
}

void TstAgendamentoPassageiro::preco_data()
{
    // The first two columns are the stored state before the click, clicar names the box to click,
    // and destinos is the search text, where an empty one cancels the search. The remaining
    // columns are what the form must show afterwards.
    QTest::addColumn<bool>("taximetro");
    QTest::addColumn<bool>("fixo");
    QTest::addColumn<QString>("clicar");
    QTest::addColumn<QString>("destinos");
    QTest::addColumn<bool>("taximetroDepois");
    QTest::addColumn<bool>("fixoDepois");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<bool>("valorHabilitado");
    // Three destinations are chosen but only B and C are priced by a fixed value, so the sum is 30
    // + 45.5 = 75.5 and the label leaves A out.
    QTest::newRow("três destinos, dois fixos") << false << false << "chkValorFixo" << "Rota Sul" << false << true
                                               << 75.5 << "(Rota Sul B; Rota Sul C)" << false;
    QTest::newRow("valor fixo desmarca o taxímetro") << true << false << "chkValorFixo" << "Rota Sul C" << false << true
                                                     << 45.5 << "(Rota Sul C)" << false;
    // A cancelled search must undo the tick: neither box stays checked, the old 50 is kept and the
    // value can still be typed.
    QTest::newRow("nenhum destino") << false << false << "chkValorFixo" << "" << false << false << 50.0 << ""
                                    << true;
    // The taximeter leaves nothing to price beforehand, so the value drops to 0 and its field is
    // locked.
    QTest::newRow("taxímetro desmarca o valor fixo") << false << true << "chkTaximetro" << "" << true << false << 0.0
                                                     << "" << false;
}

// Taximeter and fixed value exclude each other; the fixed value is the sum
// of the chosen destinations priced by a fixed value, listed in the label.
void TstAgendamentoPassageiro::preco()
{
    QFETCH(bool, taximetro);
    QFETCH(bool, fixo);
    QFETCH(QString, clicar);
    QFETCH(QString, destinos);
    QFETCH(bool, taximetroDepois);
    QFETCH(bool, fixoDepois);
    QFETCH(double, valor);
    QFETCH(QString, rotulo);
    QFETCH(bool, valorHabilitado);
    const int chave = novoAgendamento({{QStringLiteral("LTAXIMETRO"), int(taximetro)},
                                       {QStringLiteral("LVALOR_FIXO"), int(fixo)}});
    TelaAgendamento t;
    localizar(t, chave);
    t.clicar("btnAlterar");
    auto *caixa = t.controle<QCheckBox>(qPrintable(clicar));
    // Only the fixed-value box opens a search. The taximeter box is clicked directly, because
    // waiting for a window there would fail the row.
    if (clicar == u"chkValorFixo")
        escolherTodosNaPesquisa(caixa, QStringLiteral("Destino"), destinos);
    else
        caixa->click();
    TOrvikClientDataSet *d = t.dados();
    QCOMPARE(d->FieldByName(QStringLiteral("LTAXIMETRO"))->AsBoolean(), taximetroDepois);
    QCOMPARE(d->FieldByName(QStringLiteral("LVALOR_FIXO"))->AsBoolean(), fixoDepois);
    // The field and its box are checked apart, since a dataset that changed without the screen
    // following, or the reverse, would pass if only one were read.
    QCOMPARE(t.controle<QCheckBox>("chkTaximetro")->isChecked(), taximetroDepois);
    QCOMPARE(t.controle<QCheckBox>("chkValorFixo")->isChecked(), fixoDepois);
    QCOMPARE(d->FieldByName(QStringLiteral("NVALOR"))->AsFloat(), valor);
    QCOMPARE(t.controle<QLabel>("lblDestinosFixos")->text(), rotulo);
    QCOMPARE(t.controle("edtValor")->isEnabled(), valorHabilitado);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Reads the record again after saving, which shows that the price was stored and not just
    // displayed.
    QCOMPARE(campoGravado(chave, "NVALOR").toDouble(), valor);
}

// Another state of the pick-up leaves no city or district chosen but keeps
// the country; the destination is left alone.
void TstAgendamentoPassageiro::estadoLimpaCidadeEBairro()
{
    // The case builds its own country, states, city and district, so it does not depend on places
    // already registered.
    const int pais = InserirRegistro(QStringLiteral("TBD_Paises"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Terra")}});
    const auto estado = [pais](const QString &sigla) {
        return InserirRegistro(QStringLiteral("TBD_Estados"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Estado ") + sigla},
                                                              {QStringLiteral("TSIGLA"), sigla},
                                                              {QStringLiteral("NCHPAIS"), pais}});
    };
    const int ta = estado(QStringLiteral("TA"));
    // The key of TB is not kept, because the form picks this state by its abbreviation. No city is
    // made for it.
    estado(QStringLiteral("TB"));
    const int cidade = InserirRegistro(QStringLiteral("TBD_Cidades"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Vila A")},
                                                                      {QStringLiteral("NCHESTADO"), ta}});
    const int bairro = InserirRegistro(QStringLiteral("TBD_Bairros"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Centro A")},
                                                                      {QStringLiteral("NCHCIDADE"), cidade}});
    CamposRegistro lugares;
    // Pick-up and destination get the same four keys, so a difference between the two sides
    // afterwards can only come from the change of state.
    for (const char *lado : {"_BUSCAR", "_DESTINO"}) {
        const QString l = QLatin1String(lado);
        lugares << qMakePair(QStringLiteral("NCHPAIS") + l, QVariant(pais))
                << qMakePair(QStringLiteral("NCHESTADO") + l, QVariant(ta))
                << qMakePair(QStringLiteral("NCHCIDADE") + l, QVariant(cidade))
                << qMakePair(QStringLiteral("NCHBAIRRO") + l, QVariant(bairro));
    }
    const int chave = novoAgendamento(lugares);
    TelaAgendamento t;
    localizar(t, chave);
    // Makes sure the district was loaded before the edit; otherwise finding it empty later would
    // prove nothing.
    QCOMPARE(t.controle<QComboBox>("cboBairroBuscar")->currentText(), QStringLiteral("Centro A"));
    t.clicar("btnAlterar");
    t.escolher("cboEstadoBuscar", QStringLiteral("TB"));
    TOrvikClientDataSet *d = t.dados();
    QCOMPARE(d->FieldByName(QStringLiteral("NCHPAIS_BUSCAR"))->AsInteger(), pais);
    QVERIFY(d->FieldByName(QStringLiteral("NCHCIDADE_BUSCAR"))->IsNull());
    QVERIFY(d->FieldByName(QStringLiteral("NCHBAIRRO_BUSCAR"))->IsNull());
    QCOMPARE(d->FieldByName(QStringLiteral("NCHBAIRRO_DESTINO"))->AsInteger(), bairro);
    // The edit is dropped on purpose: only the effect on the open form is under test.
    t.clicar("btnCancelar");
}

// Ticking the company's address copies it into the destination, unticks
// the client's and locks the typed address.
void TstAgendamentoPassageiro::enderecoDaEmpresa()
{
    // This local name hides the function empresa() within the test. campoGravado is not affected
    // and still calls the function.
    const TInstancia::TInformacoesEmpresa &empresa = dm->Instancia()->InformacoesEmpresa;
    QVERIFY(!empresa.Logradouro.isEmpty());
    // The scheduling starts with the client's address ticked, so the destination is already locked
    // when editing begins. The other street makes the copy from the company visible.
    const int chave = novoAgendamento({{QStringLiteral("LENDERECO_CADASTRO_DESTINO"), 1},
                                       {QStringLiteral("TLOGRADOURO_DESTINO"), QStringLiteral("Outra rua")}});
    TelaAgendamento t;
    localizar(t, chave);
    t.clicar("btnAlterar");
    QVERIFY(!t.controle("edtLogradouroDestino")->isEnabled());
    t.controle<QCheckBox>("chkEnderecoEmpresaDestino")->click();
    TOrvikClientDataSet *d = t.dados();
    QCOMPARE(d->FieldByName(QStringLiteral("LENDERECO_CADASTRO_DESTINO"))->AsInteger(), 0);
    QVERIFY(!t.controle<QCheckBox>("chkEnderecoCadastroDestino")->isChecked());
    QCOMPARE(d->FieldByName(QStringLiteral("TLOGRADOURO_DESTINO"))->AsString(), empresa.Logradouro);
    QCOMPARE(d->FieldByName(QStringLiteral("TNUMERO_DESTINO"))->AsString(), empresa.Numero);
    QCOMPARE(d->FieldByName(QStringLiteral("NTIPOENDERECO_DESTINO"))->AsInteger(), int(empresa.TipoEndereco));
    QCOMPARE(d->FieldByName(QStringLiteral("NCHCIDADE_DESTINO"))->AsInteger(), empresa.ChaveCidade);
    QVERIFY(!t.controle("edtLogradouroDestino")->isEnabled());
    // The lock belongs to the destination alone, and the pick-up street can still be typed.
    QVERIFY(t.controle("edtLogradouroBuscar")->isEnabled());
    // The second click unticks the box and frees the field, but the copied text stays. That is why
    // the street stored after saving is still the company's.
    t.controle<QCheckBox>("chkEnderecoEmpresaDestino")->click();
    QVERIFY(t.controle("edtLogradouroDestino")->isEnabled());
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(campoGravado(chave, "TLOGRADOURO_DESTINO").toString(), empresa.Logradouro);
}

void TstAgendamentoPassageiro::marcador_data()
{
    QTest::addColumn<bool>("configurado");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("caixas");
    // Holds the title and the message parted by a bar; the test compares only what follows the
    // bar.
    const QStringList recusa{QStringLiteral("Aviso | Informe o texto da informação adicional.")};
    // Three spaces must count as no text, so a check for an empty string alone would let this row
    // save.
    QTest::newRow("ligado, sem texto") << true << "   " << recusa;
    QTest::newRow("ligado, com texto") << true << "Cadeirante" << QStringList();
    QTest::newRow("desligado, sem texto") << false << "" << QStringList();
}

// With the marker setting the marker replaces the price boxes and a ticked
// marker needs its text; without it the marker is ignored.
void TstAgendamentoPassageiro::marcador()
{
    QFETCH(bool, configurado);
    QFETCH(QString, texto);
    QFETCH(QStringList, caixas);
    ApoioFrota::DefinirConfiguracao(QStringLiteral("LAGENDAMENTO_MARCADOR_MANUAL"), int(configurado));
    // The setting is shared by the cases that follow, and a failed check returns from the test
    // early. The guard switches it off on either path.
    const auto desligar = qScopeGuard([] { ApoioFrota::DefinirConfiguracao(QStringLiteral("LAGENDAMENTO_MARCADOR_MANUAL"), 0); });
    const int chave = novoAgendamento();
    TelaAgendamento t;
    // The form is created after the setting is stored, because which boxes are visible is checked
    // as soon as it has opened.
    localizar(t, chave);
    QCOMPARE(t.controle("chkMarcador")->isVisible(), configurado);
    QCOMPARE(t.controle("chkTaximetro")->isVisible(), !configurado);
    t.clicar("btnAlterar");
    // The fields are set straight in the dataset because the marker box is hidden when the setting
    // is off, and both kinds of row need to reach the save with the marker on.
    t.dados()->FieldByName(QStringLiteral("LMARCADOR_MANUAL"))->SetAsInteger(1);
    t.dados()->FieldByName(QStringLiteral("TTEXTO_MARCADOR_MANUAL"))->SetAsString(texto);
    t.clicar("btnGravar");
    QStringList obtidas = m_sessao->tirarCaixas();
    // Comparing the sizes first means that constFirst below is never called on an empty list.
    QCOMPARE(obtidas.size(), caixas.size());
    if (!caixas.isEmpty()) {
        QVERIFY2(obtidas.constFirst().endsWith(caixas.constFirst().section(QStringLiteral(" | "), 1)),
                 qPrintable(obtidas.join(u'\n')));
        // A refused save leaves the dataset in edit mode, so the edit has to be cancelled before
        // the form is destroyed. An accepted one is already back to browsing.
        QCOMPARE(t.dados()->State(), dsEdit);
        t.clicar("btnCancelar");
    } else {
        QCOMPARE(t.dados()->State(), dsBrowse);
    }
}

// Posting needs a car: the fleet entry form does not open without one.
void TstAgendamentoPassageiro::lancarSemCarroRecusado()
{
    const int chave = novoAgendamento();
    TelaAgendamento t;
    localizar(t, chave);
    // The button is enabled even without a car, so the refusal has to come from the click itself.
    QVERIFY(t.controle("btnLancarViagem")->isEnabled());
    // Should the entry form open after all, the watcher closes it, and the test then fails on
    // agiu() instead of waiting for someone to answer.
    const VigiaJanelaModal vigia([](QWidget *janela) { janela->close(); });
    t.clicar("btnLancarViagem");
    QVERIFY(!vigia.agiu());
    QVERIFY(temCaixa(m_sessao->tirarCaixas(), QStringLiteral("Favor informar o veículo antes de lançar a viagem.")));
    QCOMPARE(campoGravado(chave, "NSTATUS").toInt(), 0);
}

void TstAgendamentoPassageiro::lancarViagem_data()
{
    QTest::addColumn<bool>("gravar");
    QTest::newRow("lançamento gravado") << true;
    QTest::newRow("lançamento cancelado") << false;
}

// The fleet entry form opens with the trip; saved, the scheduling is posted
// with the entry's key (and its undo removes the entry); cancelled, it
// stays open.
void TstAgendamentoPassageiro::lancarViagem()
{
    QFETCH(bool, gravar);
    // No city, state or country is given for either end, which makes the expected address texts
    // below stop after the street and number, plus the complement for the destination.
    const int chave = novoAgendamento({{QStringLiteral("NCHVEICULO"), m_carro},
                                       {QStringLiteral("NCHMOTORISTA"), m_motorista},
                                       {QStringLiteral("MOBSERVACOES"), QStringLiteral("Duas malas")},
                                       {QStringLiteral("NTIPOENDERECO_BUSCAR"), 0},
                                       {QStringLiteral("TLOGRADOURO_BUSCAR"), QStringLiteral("XV de Novembro")},
                                       {QStringLiteral("TNUMERO_BUSCAR"), QStringLiteral("7")},
                                       {QStringLiteral("NTIPOENDERECO_DESTINO"), 1},
                                       {QStringLiteral("TLOGRADOURO_DESTINO"), QStringLiteral("Rodoviária")},
                                       {QStringLiteral("TNUMERO_DESTINO"), QStringLiteral("100")},
                                       {QStringLiteral("TCOMPLEMENTO_DESTINO"), QStringLiteral("Plataforma 2")}});
    TelaAgendamento t;
    localizar(t, chave);
    // The values are copied out of the watcher and compared later, because a failed check inside
    // the lambda would leave only the lambda and the test would carry on.
    QString origem, destino, foco;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *form = qobject_cast<TfrmLancamentoFrota *>(janela);
        origem = form->DataSetCadastro()->FieldByName(QStringLiteral("TORIGEM"))->AsString();
        destino = form->DataSetCadastro()->FieldByName(QStringLiteral("TDESTINO"))->AsString();
        if (gravar) {
            QTest::keyClicks(form->findChild<QLineEdit *>(QStringLiteral("edtKmFinal")), QStringLiteral("1520"));
            form->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        }
        // A save that succeeds closes the form. If it is still visible, either this is the
        // cancelled row or the save was refused; in both cases it is cancelled so that the click
        // can return. The focused control is noted first to help the failure message name the
        // field that was at fault.
        if (form->isVisible()) {
            foco = form->focusWidget() ? form->focusWidget()->objectName() : QString();
            form->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
        }
    });
    t.clicar("btnLancarViagem");
    QVERIFY(vigia.agiu());
    // Address type 0 reads Rua and type 1 reads Avenida. The comma after the number stays although
    // no district follows.
    QCOMPARE(origem, QStringLiteral("Rua XV de Novembro, nº 7,"));
    // No place chosen: the parts end as they are joined.
    QCOMPARE(destino, QStringLiteral("Avenida Rodoviária, nº 100,  (Plataforma 2)"));
    const QStringList erros = m_sessao->tirarErros();
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'\n') + foco));
    // An empty key reads as 0, so testing for a value above 0 tells a posted scheduling from an
    // open one.
    const int lancamento = campoGravado(chave, "NCHLANCAMENTO_FROTA").toInt();
    QCOMPARE(campoGravado(chave, "NSTATUS").toInt(), gravar ? 1 : 0);
    QCOMPARE(lancamento > 0, gravar);
    QCOMPARE(t.controle("btnLancarViagem")->isEnabled(), !gravar);
    QCOMPARE(t.controle("btnAlterar")->isEnabled(), !gravar);
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), gravar ? QStringLiteral("Lançado") : QStringLiteral("Aberto"));
    // Only a saved entry can be undone, so the cancelled row ends here.
    if (!gravar)
        return;
    t.form.findChild<QAction *>(QStringLiteral("mnuDesfazerLancamento"))->trigger();
    QVERIFY(temCaixa(m_sessao->tirarCaixas(), QStringLiteral("Lançamento desfeito com suscesso.")));
    QCOMPARE(campoGravado(chave, "NSTATUS").toInt(), 0);
    // Looks the entry up by its old key: undoing must delete the fleet entry itself and not merely
    // clear the link in the scheduling.
    QVERIFY(MetodoConsulta(QStringLiteral("TBD_LancamentosFrota.SQLCadastro"),
                           {AddParamInt(QStringLiteral("CHAVE"), lancamento)})
                ->CDS()
                ->IsEmpty());
    QVERIFY(t.controle("btnLancarViagem")->isEnabled());
}

// Cancelled with a reason, the scheduling is locked and prints as such.
void TstAgendamentoPassageiro::cancelarEImprimir()
{
    const int chave = novoAgendamento();
    TelaAgendamento t;
    localizar(t, chave);
    {
        // The block ends the text responder right after the action, so it cannot answer a window
        // opened later in the test.
        const auto motivo = ResponderTexto(QStringLiteral("O cliente desistiu"));
        t.form.findChild<QAction *>(QStringLiteral("mnuCancelarAgendamento"))->trigger();
    }
    QVERIFY(temCaixa(m_sessao->tirarCaixas(), QStringLiteral("Cancelamento realizado com suscesso.")));
    // Status 2 is cancelled, next to 0 for open and 1 for posted in the cases above.
    QCOMPARE(campoGravado(chave, "NSTATUS").toInt(), 2);
    QCOMPARE(campoGravado(chave, "TMOTIVO_CANCELAMENTO").toString(), QStringLiteral("O cliente desistiu"));
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), QStringLiteral("Cancelado"));
    QVERIFY(!t.controle("btnLancarViagem")->isEnabled());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    // The print click runs inside the helper, which gives back the title of the modal window it
    // opened. The status was checked before, so this shows that a cancelled scheduling can still
    // be printed.
    const QString titulo = TituloDaJanelaModal([&] { t.clicar("btnImprimir"); });
    QVERIFY2(titulo.contains(QStringLiteral("Agendamento do passageiro")), qPrintable(titulo));
    QCOMPARE(m_sessao->tirarErros(), QStringList());
}

void TstAgendamentoPassageiro::clonar_data()
{
    QTest::addColumn<QString>("desmarcar");
    QTest::addColumn<QString>("mensagem");
    // The day after the scheduling (a Tuesday) is a Wednesday.
    QTest::newRow("dia seguinte") << "" << "1 agendamentos foram criados com sucesso.";
    // The period the window offers covers just the Wednesday, so unticking that day leaves no date
    // to create a clone on, and the form must say so instead of reporting zero clones.
    QTest::newRow("só um dia não escolhido") << "chkQuarta" << "O agendamento não foi clonado, porque dentro do período";
}

// The clone runs on the progress worker and tells how many it created.
void TstAgendamentoPassageiro::clonar()
{
    QFETCH(QString, desmarcar);
    QFETCH(QString, mensagem);
    const int chave = novoAgendamento();
    TelaAgendamento t;
    localizar(t, chave);
    QDate de;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        // Read before OK is clicked, since the window is gone once the click on the clone button
        // returns.
        de = janela->findChild<QDateEdit *>(QStringLiteral("dtpDataDe"))->date();
        if (!desmarcar.isEmpty())
            janela->findChild<QCheckBox *>(desmarcar)->setChecked(false);
        janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    t.clicar("btnClonarAgendamento");
    QVERIFY(vigia.agiu());
    // The window must suggest the day after the scheduling as its start: 6 May gives 7 May.
    QCOMPARE(de, QDate(2031, 5, 7));
    const QStringList caixas = m_sessao->tirarCaixas();
    // Searches inside the box text rather than at its end, because the message expected when
    // nothing is cloned is only the beginning of a longer sentence.
    QVERIFY2(std::any_of(caixas.cbegin(), caixas.cend(), [&](const QString &c) { return c.contains(mensagem); }),
             qPrintable(caixas.join(u'\n')));
}

void TstAgendamentoPassageiro::orcamentoPorEmail_data()
{
    QTest::addColumn<bool>("verContatos");
    QTest::newRow("vê os contatos") << true;
    QTest::newRow("não vê os contatos") << false;
}

// The quote reaches the client's address as HTML and stamps the
// scheduling; no page is left in the temporary folder, and a user who may
// not see the contacts neither sees nor prints the address, though
// choosing the client still copies it.
void TstAgendamentoPassageiro::orcamentoPorEmail()
{
    QFETCH(bool, verContatos);
    const int chave = novoAgendamento();
    // Set before the other user logs in, so the session's own user comes back even if a check
    // fails midway. The form is declared later and is therefore destroyed before that login.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    if (!verContatos) {
        const QString login = QStringLiteral("agenda");
        // The group holds just the permission to open the schedulings. What the form hides from
        // this user follows from the permissions left out.
        CriarUsuario(login, QStringLiteral("senha"),
                     CriarGrupo(login, {QStringLiteral("LAGEND_PASSAGEIRO_ACESSAR")}, QStringLiteral("Frota")));
        QVERIFY(EntrarComo(login, QStringLiteral("senha")));
    }
    // Earlier rows may have sent mail already, so the conversations are counted from this number
    // on.
    const int antes = m_smtp->conversas().size();
    // The form is opened after the login, since the contact fields are shown or hidden according
    // to the user who is logged in.
    TelaAgendamento t;
    QCOMPARE(t.controle("edtEmail")->isVisible(), verContatos);
    QCOMPARE(t.controle("edtTelefone")->isVisible(), verContatos);
    t.clicar("btnNovo");
    // Choosing the client on a new scheduling must copy the address into the dataset for both
    // users, even where the field is hidden. The new record is then cancelled and only the stored
    // one is used below.
    ApoioFrota::EscolherNaPesquisa(t.controle<QToolButton>("btnPesquisarCliente"), nomeCliente);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("TEMAIL"))->AsString(), emailCliente);
    QCOMPARE(t.dados()->FieldByName(QStringLiteral("TDESCRICAO"))->AsString(), nomeCliente);
    t.clicar("btnCancelar");

    localizar(t, chave);
    const QString impresso = textoImpresso(t.controle<QPushButton>("btnImprimir"));
    // The name is checked first, so that a missing address means it was left out and not that the
    // export came back empty.
    QVERIFY2(impresso.contains(nomeCliente), qPrintable(impresso));
    QCOMPARE(impresso.contains(emailCliente), verContatos);
    t.form.findChild<QAction *>(QStringLiteral("mnuEnviarOrcamento"))->trigger();
    const QStringList caixas = m_sessao->tirarCaixas();
    // The user without access to contacts must get a message that does not show the address, and
    // the check below looks for it in each collected box, not only in this one.
    const QString enviado = verContatos ? QStringLiteral("E-mail enviado com sucesso para ") + emailCliente + u'.'
                                        : QStringLiteral("E-mail enviado com sucesso para o cliente.");
    QVERIFY2(temCaixa(caixas, enviado), qPrintable(caixas.join(u'\n')));
    if (!verContatos)
        QVERIFY(!caixas.join(u'\n').contains(emailCliente));
    const QList<ServidorSmtpTeste::Conversa> conversas = m_smtp->conversas(antes + 1);
    // Exactly one more conversation than before means that the quote went out once.
    QCOMPARE(conversas.size(), antes + 1);
    // The address is checked at the receiving end, which shows that hiding it on the screen does
    // not keep the mail from reaching the client.
    QCOMPARE(conversas.constLast().destinatarios, QStringList{u'<' + emailCliente + u'>'});
    QVERIFY(conversas.constLast().mensagem.contains("text/html"));
    QVERIFY(campoGravado(chave, "LEMAIL_ORCAMENTO_ENVIADO").toBool());
    QVERIFY(t.controle<QLabel>("lblOrcamentoEnviado")->text().startsWith(QStringLiteral("Orçamento enviado por e-mail em ")));
    // The page written for the mail must be gone from the temporary folder after sending.
    QCOMPARE(QDir(GetPastaTemporaria()).entryList({QStringLiteral("OrcamentoViagem*")}), QStringList());
}

int main(int argc, char *argv[])
{
    // The helper is given the class and not an object, so it makes the test object itself. The moc
    // file included below is needed because the Q_OBJECT class is declared in a .cpp.
    return ExecutarTambemEmPostgres<TstAgendamentoPassageiro>(argc, argv);
}

#include "tst_agendamentopassageiro.moc"
