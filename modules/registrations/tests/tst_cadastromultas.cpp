/*
 * Qt Test program that drives the fine form and the fine-type form and compares what the screen
 * shows with what the server stored. One session and one set of base records are made in
 * initTestCase and shared by the tests, while tests that need an existing fine insert their own
 * through novaMulta. Posting goes through function pointers in the record DllFinanceiro() returns,
 * which a test swaps for doubles or for null and puts back when its scope ends. Message boxes
 * gather in the session until tirarCaixas() takes them, so a comparison covers the boxes raised
 * since the last call.
 */
#include "apoioregistros.h"
#include "dmbelvane.h"
#include "funcoesdados.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastromulta.h"
#include "tfrmcadastrotiposmulta.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "uobjinstancia.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QScopeGuard>
#include <QLabel>
#include <QMenu>
#include <QTest>

namespace {

using TelaMulta = TelaCadastro<TfrmCadastroMulta>;
using TelaTipos = TelaCadastro<TfrmCadastroTiposMulta>;
using ApoioRegistros::abrirMenu;

// What the fine form asked the financial module to post.
struct Lancamento
{
    int tipo = 0;
    int origem = 0;
    int documento = 0;
    double valor = 0;
    int pessoa = 0;
    int grupo = 0;
    // Starts at -1, as does contaBancaria, so the 0 the test expects can only come from a recorded
    // call.
    int tipoPagamento = -1;
    int contaBancaria = -1;
    // A date as a day count whose whole part is the day, in the scale of diaDoRegistro.
    double vencimento = 0;
    // Starts true, the opposite of what lancarNoFinanceiro expects the form to pass.
    bool semFormulario = true;
};

// The financial module is not built yet: its three entries the fine form
// calls are replaced, in this program's view of its record, by doubles that
// record the call and post or undo a payable of the fine on the stand-in,
// as the real posting would.
struct FinanceiroDuplo
{
    // Static because the entries are plain function pointers and have no object to keep state in.
    // The constructor of InstalarFinanceiroDuplo empties both lists, so each installation counts
    // from zero.
    static inline QList<Lancamento> lancamentos;
    static inline QList<QPair<int, int>> listas;
    // Key of the payable inserted last, and the only link between a posting and its undo.
    // Installing the doubles does not reset it, so an undo has meaning only after a posting that
    // succeeded.
    static inline int contaGerada = 0;
    // Makes LancarNovaConta answer 0 and insert nothing. Set it after InstalarFinanceiroDuplo is
    // constructed, since that puts it back to false.
    static inline bool responderZero = false;

    static std::int32_t LancarNovaConta(TTipoConta tipo, TOrigemDocumento origem, std::int32_t documento, Extended valor,
                                        std::int32_t pessoa, std::int32_t grupo, std::int32_t tipoPagamento,
                                        std::int32_t contaBancaria, double vencimento, bool semFormulario)
    {
        // Recorded before the zero answer is considered, so a posting that fails still counts as
        // one call.
        lancamentos.append({tipo, origem, documento, valor, pessoa, grupo, tipoPagamento, contaBancaria, vencimento,
                            semFormulario});
        if (responderZero)
            return 0;
        // The pair NTIPODOCORIGEM and NDOCORIGEM ties the payable to its fine. Other tests insert
        // a payable with the same pair to get a posted fine without going through the form.
        contaGerada = ApoioRegistros::inserir(QStringLiteral("TBD_ContaPagar"),
                                              {{QStringLiteral("TDESCRICAO"), QStringLiteral("Multa")},
                                               {QStringLiteral("NVALOR"), valor},
                                               {QStringLiteral("NCHENTIDADE"), pessoa},
                                               {QStringLiteral("NTIPODOCORIGEM"), int(origem)},
                                               {QStringLiteral("NDOCORIGEM"), documento}});
        return contaGerada;
    }

    // The arguments are ignored: the payable to remove is the one whose key LancarNovaConta left
    // in contaGerada.
    static bool DesfazerLancamentoFinanceiro(std::int32_t, std::int32_t, std::int32_t)
    {
        TOrvikClientDataSet conta;
        TConexaoBanco::CriarConexaoDinamica(&conta);
        conta.SetClasseMetodoServidor(QStringLiteral("TBD_ContaPagar.SQLCadastro"));
        // The key has to be set before Open, so that the record Delete acts on is the payable just
        // posted.
        conta.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), contaGerada));
        conta.Open();
        conta.Delete();
        return true;
    }

    // Only notes the call and opens no window, so the test that triggers the menu item goes
    // straight on.
    static void ListaContasDocumento(std::int32_t origem, std::int32_t documento) { listas.append({origem, documento}); }
};

// Installs the doubles while it lives.
class InstalarFinanceiroDuplo final
{
public:
    // Copies the whole record before any entry is replaced. The new pointers are visible to
    // whatever reads the same record through DllFinanceiro().
    InstalarFinanceiroDuplo() : m_registro(DllFinanceiro()), m_original(*m_registro)
    {
        FinanceiroDuplo::lancamentos.clear();
        FinanceiroDuplo::listas.clear();
        FinanceiroDuplo::responderZero = false;
        m_registro->LancarNovaConta = &FinanceiroDuplo::LancarNovaConta;
        m_registro->DesfazerLancamentoFinanceiro = &FinanceiroDuplo::DesfazerLancamentoFinanceiro;
        m_registro->ListaContasDocumento = &FinanceiroDuplo::ListaContasDocumento;
    }
    // Puts back the whole record, whichever entries were replaced. It also runs when a failed
    // check returns early from the test, so the doubles do not leak into the next one.
    ~InstalarFinanceiroDuplo() { *m_registro = m_original; }

private:
    // Must stay declared before m_original, which is initialised by reading through this pointer.
    TMetodosFinanceiro *m_registro;
    TMetodosFinanceiro m_original;
};

// Counts days from 30 December 1899, which is day 0: 1 January 1900 gives 2 and 5 March 2024 gives
// 45356.
int diaDoRegistro(const QDate &data)
{
    return int(QDate(1899, 12, 30).daysTo(data));
}

// Finds a menu action by its object name among the children of the form. The result is null when
// there is none, and callers use it without a check, so a renamed action has to be renamed here
// too.
QAction *itemDoMenu(QWidget &form, const char *nome)
{
    return form.findChild<QAction *>(QLatin1String(nome));
}


} // namespace

// The fine types and the fines of an employee against the stand-in, with the
// financial module's posting entries played by doubles (see FinanceiroDuplo).
class TstCadastroMultas final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tiposDeMulta();
    void tipoSobrescrevePontosEValor();
    void lancarNoFinanceiro_data();
    void lancarNoFinanceiro();
    void lancamentoRecusado_data();
    void lancamentoRecusado();
    void semFinanceiroOsBotoesFicamDesligados();
    void multaLancadaAbertaPelaChave();
    void soAsMultasDoFuncionario();
    void entradasDaBiblioteca();

private:
    int novaMulta(int funcionario, bool comCarro);

    std::unique_ptr<SessaoTeste> m_sessao;
    int m_funcionario = 0;
    int m_fornecedor = 0;
    int m_grupo = 0;
    int m_carro = 0;
    int m_tipo = 0;
};

// Qt Test runs this once before the tests. If a check fails here, the test functions are not run.
void TstCadastroMultas::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_funcionario = ApoioRegistros::novaPessoa(QStringLiteral("Motorista Multado"));
    m_fornecedor = ApoioRegistros::novaPessoa(QStringLiteral("Departamento de Trânsito"), teFornecedor);
    m_grupo = ApoioRegistros::inserir(QStringLiteral("TBD_GrupoContas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Multas")}});
    // The car carries its own account group for fines. lancarNoFinanceiro expects that group in
    // the posting of a fine that has this car.
    m_carro = ApoioRegistros::inserir(QStringLiteral("TBD_Frota"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Gol")},
                                                                    {QStringLiteral("TPLACA"), QStringLiteral("ABC-1234")},
                                                                    {QStringLiteral("NCHGRUPOCONTA_MULTAS"), m_grupo}});
    // The 7 points and the value 293.47 are the figures the form must copy when this type is
    // chosen, and novaMulta repeats them in the fines it inserts.
    m_tipo = ApoioRegistros::inserir(QStringLiteral("TBD_TiposMulta"),
                                     {{QStringLiteral("TDESCRICAO"), QStringLiteral("Avançar o sinal vermelho")},
                                      {QStringLiteral("NPONTUACAO"), 7},
                                      {QStringLiteral("NVALOR"), 293.47}});
    // The supplier of fines in the fleet settings of the session's company.
    GravarConfiguracao(QStringLiteral("Frota"), QStringLiteral("NCHENTIDADE_MULTAS"), m_fornecedor);
}

void TstCadastroMultas::init()
{
    // Drops boxes left by the test before, which would otherwise show up in the first comparison
    // of this one.
    m_sessao->tirarCaixas();
    // Questions are answered yes unless a test says otherwise. lancamentoRecusado may change this,
    // so it is set again before each run.
    m_sessao->respostaPerguntas = true;
}

void TstCadastroMultas::cleanup()
{
    // Qt Test calls cleanup after a failed test as well. Errors the session gathered along the way
    // fail the test even if its own checks passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Inserts a fine directly, without the form, and returns its key. Without a car the NCHVEICULO
// field is left out altogether, which is the case where the posting must carry group 0.
int TstCadastroMultas::novaMulta(int funcionario, bool comCarro)
{
    ApoioRegistros::Campos campos{{QStringLiteral("TDESCRICAO"), QStringLiteral("Sinal vermelho")},
                                  {QStringLiteral("NCHENTIDADE"), funcionario},
                                  {QStringLiteral("NCHTIPO_MULTA"), m_tipo},
                                  {QStringLiteral("DDATA_MULTA"), QDate(2024, 3, 5)},
                                  {QStringLiteral("TNUMERO_MULTA"), QStringLiteral("SP-123")},
                                  {QStringLiteral("NPONTUACAO_MULTA"), 7},
                                  {QStringLiteral("NVALOR_MULTA"), 293.47}};
    if (comCarro)
        campos.append({QStringLiteral("NCHVEICULO"), m_carro});
    return ApoioRegistros::inserir(QStringLiteral("TBD_Multas"), campos);
}

// Works in two parts: the session's own user saves a type through the form, then a user with only
// the key for fines opens the same form.
void TstCadastroMultas::tiposDeMulta()
{
    {
        TelaTipos t;
        QCOMPARE(t.form.windowTitle(), QStringLiteral("Cadastro de Tipos  de Multa"));
        t.clicar("btnNovo");
        t.digitar("edtDescricao", QStringLiteral("Estacionar em local proibido"));
        // The x must be refused, leaving the 4 that is read back from the server below.
        t.digitar("edtPontuacao", QStringLiteral("4x"));
        // Digits and one comma only.
        t.digitar("edtValor", QStringLiteral("1a30,1,6"));
        // From 1a30,1,6 the letter and the second comma are dropped, which leaves 130,16.
        QCOMPARE(t.controle<QLineEdit>("edtValor")->text(), QStringLiteral("130,16"));
        t.clicar("btnGravar");
        // An empty list means the record was saved without any message.
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        // Reads the record again by its key, so the checks below see what was stored and not what
        // the form still holds.
        const auto tipo = MetodoConsulta(QStringLiteral("TBD_TiposMulta.SQLCadastro"),
                                         {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
        QCOMPARE(tipo->CDS()->GetInt(QStringLiteral("NPONTUACAO")), 4);
        QCOMPARE(tipo->CDS()->GetExt(QStringLiteral("NVALOR")), 130.16);
    }
    // Who keeps fines reads the types, but without their key changes none.
    ApoioRegistros::criarUsuario(QStringLiteral("multas"), {QStringLiteral("LMULTAS_CADASTRO")});
    QVERIFY(EntrarComo(QStringLiteral("multas"), QStringLiteral("senha-multas")));
    // The login is shared by the tests that follow, so it is restored even when a check returns
    // early. Being declared before the form, the guard acts after the form is destroyed.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    TelaTipos t;
    // With at least one record in the list, the disabled change and delete buttons cannot be put
    // down to an empty list.
    QVERIFY(t.dados()->RecordCount() > 0);
    QVERIFY(!t.controle("btnNovo")->isEnabled());
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnExcluir")->isEnabled());
}

// Choosing a type replaces the points and value typed before, on screen and
// in what is saved; a car cleared with Delete is saved as none.
void TstCadastroMultas::tipoSobrescrevePontosEValor()
{
    // Key 0 opens the form on a new fine of the given employee, as the dsInsert state below shows.
    // The employee is then fixed and its box disabled.
    TelaMulta t(m_funcionario, 0);
    QCOMPARE(t.form.windowTitle(), QStringLiteral("Cadastro de Multas"));
    QCOMPARE(t.dados()->State(), dsInsert);
    QVERIFY(!t.controle("cboFuncionario")->isEnabled());
    QCOMPARE(t.controle<QComboBox>("cboFuncionario")->currentText(), QStringLiteral("Motorista Multado"));
    t.digitar("edtDescricao", QStringLiteral("Sinal vermelho na avenida"));
    t.digitar("edtNumeroMulta", QStringLiteral("SP-9"));
    // Points and value are typed before the type is chosen and differ from the type's own 7 and
    // 293,47. With another order or equal figures the test would not show that the type replaces
    // them.
    t.digitar("edtPontos", QStringLiteral("2"));
    t.digitar("edtValorMulta", QStringLiteral("10"));
    t.escolher("cboTipo", QStringLiteral("Avançar o sinal vermelho"));
    // A car chosen and then cleared with Delete leaves the fine without one.
    t.escolher("cboCarro", QStringLiteral("Gol - ABC-1234"));
    QTest::keyClick(t.controle("cboCarro"), Qt::Key_Delete);
    // An index of -1 is how a combo box says that nothing is selected.
    QCOMPARE(t.controle<QComboBox>("cboCarro")->currentIndex(), -1);
    QCOMPARE(t.controle<QLineEdit>("edtPontos")->text(), QStringLiteral("7"));
    QCOMPARE(t.controle<QLineEdit>("edtValorMulta")->text(), QStringLiteral("293,47"));
    // The 29th of February is a valid date here because 2024 is a leap year.
    t.controle<QDateEdit>("dtpDataMulta")->setDate(QDate(2024, 2, 29));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The query takes the employee as well as the key of the fine.
    const auto multa = MetodoConsulta(QStringLiteral("TBD_Multas.SQLCadastro"),
                                      {AddParamInt(QStringLiteral("FUNCIONARIO"), m_funcionario),
                                       AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro())});
    const TOrvikClientDataSet *cds = multa->CDS();
    QCOMPARE(cds->GetInt(QStringLiteral("NPONTUACAO_MULTA")), 7);
    QCOMPARE(cds->GetExt(QStringLiteral("NVALOR_MULTA")), 293.47);
    QCOMPARE(cds->GetInt(QStringLiteral("NCHENTIDADE")), m_funcionario);
    QCOMPARE(cds->GetData(QStringLiteral("DDATA_MULTA")), QDate(2024, 2, 29));
    // The cleared car reads back as 0, not as the key of the car chosen first.
    QCOMPARE(cds->GetInt(QStringLiteral("NCHVEICULO")), 0);
}

// Qt Test reads these rows first and then runs lancarNoFinanceiro once for each, with init and
// cleanup around every run.
void TstCadastroMultas::lancarNoFinanceiro_data()
{
    QTest::addColumn<bool>("comCarro");
    QTest::newRow("com carro: o grupo do carro") << true;
    QTest::newRow("sem carro: CARRO 0, grupo 0") << false;
}

// The posting's arguments, the fine locked once posted and freed once the
// posting is undone.
void TstCadastroMultas::lancarNoFinanceiro()
{
    QFETCH(bool, comCarro);
    // Installed before the form exists and destroyed after it, so the form meets the doubles for
    // its whole life.
    const InstalarFinanceiroDuplo duplo;
    const int multa = novaMulta(m_funcionario, comCarro);
    TelaMulta t(m_funcionario, multa);
    // Leaves the state the form opens in when it is given a key. The posting and change buttons
    // are checked after that.
    t.clicar("btnCancelar");
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), QStringLiteral("Não Lançada no Financeiro"));
    QVERIFY(t.controle("btnlancarFinanceiro")->isEnabled());
    QVERIFY(t.controle("btnAlterar")->isEnabled());

    // The server's date is taken on both sides of the click, so a run that crosses midnight still
    // passes with either day.
    const QDate antes = DataHoraServidor().date();
    t.clicar("btnlancarFinanceiro");
    const QDate depois = DataHoraServidor().date();
    // Each entry is the box title, a bar and the text. The question has no title, so its entry
    // begins with the bar. The order shows that the question comes before the posting is reported.
    QCOMPARE(m_sessao->tirarCaixas(), (QStringList{QStringLiteral(" | Deseja lançar a multa no financeiro?"),
                                                   QStringLiteral("Aviso | A multa foi lançada no financeiro com sucesso.")}));
    // Has to come before the list is indexed, and also shows that one click posts once.
    QCOMPARE(FinanceiroDuplo::lancamentos.size(), 1);
    const Lancamento l = FinanceiroDuplo::lancamentos[0];
    QCOMPARE(l.tipo, int(tcContaPagar));
    QCOMPARE(l.origem, int(tdMulta));
    QCOMPARE(l.documento, multa);
    QCOMPARE(l.valor, 293.47);
    QCOMPARE(l.pessoa, m_fornecedor);
    // The group comes from the car's record, and a fine without a car is posted with group 0.
    QCOMPARE(l.grupo, comCarro ? m_grupo : 0);
    QCOMPARE(l.tipoPagamento, 0);
    QCOMPARE(l.contaBancaria, 0);
    // The whole part of the due date is the server's current day, not the 5 March 2024 of the
    // fine. The cast drops any time of day.
    QVERIFY(int(l.vencimento) == diaDoRegistro(antes) || int(l.vencimento) == diaDoRegistro(depois));
    QCOMPARE(l.semFormulario, false);

    // The server marked the fine; the form read it again.
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), QStringLiteral("Lançada no Financeiro"));
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("btnExcluir")->isEnabled());
    QVERIFY(!t.controle("btnlancarFinanceiro")->isEnabled());
    QVERIFY(t.controle("btnAnexos")->isEnabled());
    // The state of the menu actions is read after the menu has been opened, here and again after
    // the undo.
    abrirMenu(t.form);
    QVERIFY(itemDoMenu(t.form, "mnuExibirContas")->isEnabled());
    QVERIFY(itemDoMenu(t.form, "mnuDesfazerLancamentoFinanceiro")->isEnabled());
    itemDoMenu(t.form, "mnuExibirContas")->trigger();
    // One pair is expected, the origin type and the key of this fine, since the list was emptied
    // when the doubles were installed.
    QCOMPARE(FinanceiroDuplo::listas, (QList<QPair<int, int>>{{int(tdMulta), multa}}));

    // The double deletes the payable, and the form must then show the fine as not posted and let
    // it be changed again.
    itemDoMenu(t.form, "mnuDesfazerLancamentoFinanceiro")->trigger();
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), QStringLiteral("Não Lançada no Financeiro"));
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(t.controle("btnlancarFinanceiro")->isEnabled());
    abrirMenu(t.form);
    QVERIFY(!itemDoMenu(t.form, "mnuDesfazerLancamentoFinanceiro")->isEnabled());
    // Nothing was raised since the posting, so neither listing the accounts nor undoing the
    // posting asks or reports anything.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstCadastroMultas::lancamentoRecusado_data()
{
    QTest::addColumn<bool>("confirmar");
    QTest::addColumn<QStringList>("caixas");
    QTest::addColumn<int>("chamadas");
    const QString pergunta = QStringLiteral(" | Deseja lançar a multa no financeiro?");
    // Refused at the question, the posting entry must not be called at all. In the other row the
    // answer is yes, the entry is called once and returns 0, and a second box reports the failure.
    QTest::newRow("pergunta recusada") << false << QStringList{pergunta} << 0;
    QTest::newRow("conta não gerada") << true
                                      << QStringList{pergunta, QStringLiteral("Ops! | A multa não foi lançada no financeiro.")}
                                      << 1;
}

void TstCadastroMultas::lancamentoRecusado()
{
    QFETCH(bool, confirmar);
    QFETCH(QStringList, caixas);
    QFETCH(int, chamadas);
    const InstalarFinanceiroDuplo duplo;
    // Must follow the line above, whose constructor sets it to false. It has no effect in the row
    // that refuses the question, because the double is not reached there.
    FinanceiroDuplo::responderZero = true;
    TelaMulta t(m_funcionario, novaMulta(m_funcionario, true));
    t.clicar("btnCancelar");
    m_sessao->respostaPerguntas = confirmar;
    t.clicar("btnlancarFinanceiro");
    QCOMPARE(m_sessao->tirarCaixas(), caixas);
    QCOMPARE(FinanceiroDuplo::lancamentos.size(), chamadas);
    // In both rows the fine stays unposted and can still be changed.
    QCOMPARE(t.controle<QLabel>("lblStatus")->text(), QStringLiteral("Não Lançada no Financeiro"));
    QVERIFY(t.controle("btnAlterar")->isEnabled());
}

// A financial library without the posting entries: the posting actions
// stay off, while the list of the fine's accounts opens through its entry.
void TstCadastroMultas::semFinanceiroOsBotoesFicamDesligados()
{
    TMetodosFinanceiro *registro = DllFinanceiro();
    const TMetodosFinanceiro original = *registro;
    // Holds the pointer and the copied record by value and writes the entries back on leaving,
    // even after a failed check.
    const auto restaurar = qScopeGuard([registro, original] { *registro = original; });
    // Cleared before the form is created. ListaContasDocumento keeps its own entry, which the end
    // of the test needs.
    registro->LancarNovaConta = nullptr;
    registro->DesfazerLancamentoFinanceiro = nullptr;
    TelaMulta t(m_funcionario, novaMulta(m_funcionario, false));
    t.clicar("btnCancelar");
    // The attachments button being on shows that a fine is loaded, so the posting button is off
    // for want of its entry.
    QVERIFY(t.controle("btnAnexos")->isEnabled());
    QVERIFY(!t.controle("btnlancarFinanceiro")->isEnabled());
    // Makes the fine a posted one without the form knowing. The Refresh below is what brings that
    // to the screen.
    ApoioRegistros::inserir(QStringLiteral("TBD_ContaPagar"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Multa")},
                                                               {QStringLiteral("NTIPODOCORIGEM"), int(tdMulta)},
                                                               {QStringLiteral("NDOCORIGEM"), t.form.ChaveCadastro()}});
    t.dados()->Refresh();
    abrirMenu(t.form);
    QVERIFY(itemDoMenu(t.form, "mnuExibirContas")->isEnabled());
    // The fine is posted by now, yet undoing stays off because its entry is null.
    QVERIFY(!itemDoMenu(t.form, "mnuDesfazerLancamentoFinanceiro")->isEnabled());
    // Triggers the action and compares the title of the modal window it brings up.
    QCOMPARE(TituloDaJanelaModal([&t] { itemDoMenu(t.form, "mnuExibirContas")->trigger(); }),
             QStringLiteral("Lista de contas"));
}

// Opened to change a posted fine, the form says why it cannot.
void TstCadastroMultas::multaLancadaAbertaPelaChave()
{
    const int multa = novaMulta(m_funcionario, false);
    // The payable has to exist before the form opens, since the refusal is raised during opening.
    ApoioRegistros::inserir(QStringLiteral("TBD_ContaPagar"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Multa")},
                                                               {QStringLiteral("NTIPODOCORIGEM"), int(tdMulta)},
                                                               {QStringLiteral("NDOCORIGEM"), multa}});
    TelaMulta t(m_funcionario, multa);
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Ops! | A multa foi lançada no financeiro e não pode ser alterada.")});
    // The form falls back to browsing but stays on the fine that was asked for.
    QCOMPARE(t.dados()->State(), dsBrowse);
    QCOMPARE(t.form.ChaveCadastro(), multa);
    QVERIFY(!t.controle("btnAlterar")->isEnabled());
}

void TstCadastroMultas::soAsMultasDoFuncionario()
{
    // A person created here has no fines from earlier tests, so the expected count is exactly the
    // one inserted next.
    const int outro = ApoioRegistros::novaPessoa(QStringLiteral("Outro Motorista"));
    const int minha = novaMulta(outro, false);
    // A fine of another employee, which would raise the count to 2 if the form did not filter.
    novaMulta(m_funcionario, false);
    TelaMulta t(outro, 0);
    // Key 0 opened a new record, and cancelling it returns to the employee's list.
    t.clicar("btnCancelar");
    QCOMPARE(t.dados()->RecordCount(), 1);
    QCOMPARE(t.form.ChaveCadastro(), minha);
}

void TstCadastroMultas::entradasDaBiblioteca()
{
    QStringList vistas;
    const auto ver = [&](const std::function<void()> &abrir) {
        // The watcher lives only while abrir runs. It notes the title, cancels a pending edit when
        // the button is enabled and then closes the window, without which the call that opened it
        // would not return.
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            vistas.append(janela->windowTitle());
            if (auto *cancelar = janela->findChild<QPushButton *>(QStringLiteral("btnCancelar")); cancelar && cancelar->isEnabled())
                cancelar->click();
            janela->close();
        });
        abrir();
    };
    ver([] { DllCadastros()->CadastroTiposMulta(); });
    // The entry takes the key of the fine first and the employee second, the reverse of the form's
    // own arguments.
    ver([this] { DllCadastros()->CadastroMultas(0, m_funcionario); });
    // The fine's attachments, through this library's own entry.
    TelaMulta t(m_funcionario, novaMulta(m_funcionario, false));
    t.clicar("btnCancelar");
    ver([&t] { t.clicar("btnAnexos"); });
    // Titles are compared in the order the windows were opened.
    QCOMPARE(vistas, (QStringList{QStringLiteral("Cadastro de Tipos  de Multa"), QStringLiteral("Cadastro de Multas"),
                                  QStringLiteral("Anexos")}));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Done after the QApplication exists and before the first test opens a form. The exit code is
    // the result of qExec, which is 0 when nothing failed.
    InstalarInterfaceUsuario();
    TstCadastroMultas teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastromultas.moc"
