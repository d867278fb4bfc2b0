/*
 * Drives the people registration form through its own controls and checks the outcome on the
 * server, in the recorded message boxes and on screen. One session, one reports module and one job
 * record are built once and shared by the tests, while people, accounts and links are inserted by
 * the test that needs them. A typical test inserts its records, opens the form for one kind, types
 * and clicks, takes the boxes shown, then reads the server again. Settings, the logged-in user and
 * the financial entry are global to the program, so tests that change them put them back through
 * objects that act on leaving scope.
 */
#include "apoioregistros.h"
#include "conexaoteste.h"
#include "despesasentidade.h"
#include "dmbelvane.h"
#include "interfaceusuario.h"
#include "paineisrecolhiveis.h"
#include "pastarelatorios.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmboxinteiro.h"
#include "tfrmcadastroentidades.h"
#include "udmrelatorios.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "unttiposfuncionario.h"
#include "usuariosteste.h"
#include "uobjinstancia.h"
#include "validacaocpfcnpj.h"
#include "vigiajanelamodal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using TelaEntidades = TelaCadastro<TfrmCadastroEntidades>;
using ApoioRegistros::inserir;

// The kinds a person is linked to on the server.
QList<int> tiposDe(int pessoa)
{
    // Asks the server once per kind and keeps those whose link key is not 0. The list comes out in
    // enum order, and the callers depend on that: they compare it with lists such as {teCliente,
    // teFornecedor}, so a different loop order would fail them. The loop also needs the kinds to
    // be contiguous from teCliente to teAutonomos.
    QList<int> tipos;
    for (int t = teCliente; t <= teAutonomos; ++t) {
        if (MetodoToInt(QStringLiteral("TBD_RelacionamentoEntidades.SQLChaveRelacaoEntidade"),
                        {AddParamInt(QStringLiteral("CHAVE_ENTIDADE"), pessoa), AddParamInt(QStringLiteral("TIPO_ENTIDADE"), t)})
            != 0)
            tipos.append(t);
    }
    return tipos;
}

// Changes fields of a saved person, as any registry writes them.
void alterarPessoa(int pessoa, const ApoioRegistros::Campos &campos)
{
    // Works without the form: the key parameter narrows the query to one person, the record is put
    // in edit, the given fields are set by name and Post closes the change. The person must
    // already exist. Any form that should show the new values has to be opened after this call, as
    // salarioSobreComissao does.
    TOrvikClientDataSet dados;
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"));
    dados.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), pessoa));
    dados.Open();
    dados.Edit();
    for (const auto &[campo, valor] : campos)
        dados.FieldByName(campo)->SetValue(valor);
    dados.Post();
}

QString nomeDe(int pessoa)
{
    // Reads the description from the server instead of the form's data set, so a test can tell
    // what was stored from what is merely on screen.
    return MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"), {AddParamInt(QStringLiteral("CHAVE"), pessoa)});
}

// Sets the registrations settings that make fields required and reads the
// session's settings again.
void exigir(bool cpfCnpj, bool rgIe, bool telefone, bool email)
{
    // The four switches are written to the record of the current company, each bool going in as 0
    // or 1. They are shared by whatever runs afterwards, so a test that turns them on must turn
    // them off again.
    TOrvikClientDataSet cadastros;
    TConexaoBanco::CriarConexaoDinamica(&cadastros);
    cadastros.SetClasseMetodoServidor(QStringLiteral("TBD_ConfiguracoesCadastros.SQLCadastro"));
    cadastros.Parametros().Add(AddParamInt(QStringLiteral("EMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo));
    cadastros.Open();
    cadastros.Edit();
    cadastros.FieldByName(QStringLiteral("LCPF_CNPJ_OBRIGATORIO"))->SetAsInteger(cpfCnpj);
    cadastros.FieldByName(QStringLiteral("LRG_IE_OBRIGATORIO"))->SetAsInteger(rgIe);
    cadastros.FieldByName(QStringLiteral("LTELEFONE_OBRIGATORIO"))->SetAsInteger(telefone);
    cadastros.FieldByName(QStringLiteral("LEMAIL_OBRIGATORIO"))->SetAsInteger(email);
    cadastros.Post();
    // Has to come after Post: the reload is what brings the stored switches into the session. It
    // loads the same user who is already logged in, so only the settings change, not the identity.
    TInstancia::CarregarInstancia(dm->Instancia()->InformacoesUsuario()->Codigo());
}

QListWidgetItem *categoria(TelaEntidades &t, TTipoEntidade tipo)
{
    // The row number in the list is the enum value itself, so the list must keep its items in the
    // order of TTipoEntidade. Sorting it or inserting a row would make the tests tick the wrong
    // kind.
    return t.controle<QListWidget>("clbTiposEntidade")->item(tipo);
}

// What the people form asked the financial module to post.
struct Lancamento
{
    // FinanceiroDuplo fills this struct by position, so the order of the fields must match its
    // braces. Swapping two of the int fields would still compile and would quietly mix up, say,
    // person and group.
    int origem = 0;
    double valor = 0;
    int pessoa = 0;
    int grupo = 0;
    int tipoPagamento = 0;
    bool semFormulario = true;
};

// The financial module is not built yet: its posting entry is played, in
// this program's view of its record, by a double that records the call.
struct FinanceiroDuplo
{
    // Static because the entry is a plain function pointer and carries no object with it. The list
    // therefore outlives each test and is emptied when InstalarFinanceiroDuplo is constructed.
    static inline QList<Lancamento> lancamentos;

    // The signature must match the pointer in TMetodosFinanceiro exactly. Parameters left without
    // a name are ignored; only the values that salarioSobreComissao compares are kept.
    static std::int32_t LancarNovaConta(TTipoConta, TOrigemDocumento origem, std::int32_t, Extended valor,
                                        std::int32_t pessoa, std::int32_t grupo, std::int32_t tipoPagamento, std::int32_t,
                                        double, bool semFormulario)
    {
        lancamentos.append({origem, valor, pessoa, grupo, tipoPagamento, semFormulario});
        // The number is taken after the append, so the first posting returns 9000 + 1 = 9001, the
        // account number that the success message is expected to quote.
        return 9000 + int(lancamentos.size());
    }
};

// Swaps a single entry of the shared financial record for as long as the object lives. The whole
// record is copied beforehand and written back by the destructor, so the entry is restored even
// when a failed check leaves the test early. Any other entry changed in the meantime is undone as
// well.
class InstalarFinanceiroDuplo final
{
public:
    InstalarFinanceiroDuplo() : m_registro(DllFinanceiro()), m_original(*m_registro)
    {
        // Emptied here so that postings from an earlier data row are not counted and the numbering
        // starts again at 9001.
        FinanceiroDuplo::lancamentos.clear();
        m_registro->LancarNovaConta = &FinanceiroDuplo::LancarNovaConta;
    }
    ~InstalarFinanceiroDuplo() { *m_registro = m_original; }

private:
    // Must stay declared before m_original: members are initialized in declaration order, and
    // m_original is copied through this pointer.
    TMetodosFinanceiro *m_registro;
    TMetodosFinanceiro m_original;
};

// Answers each value prompt that opens with the next of the values (an
// empty one cancels it), while it lives.
class RespostasValor final
{
public:
    // Create it before the action that opens the prompt. A modal prompt keeps its caller waiting
    // inside a nested event loop, and the timer started here still fires in that loop, which is
    // how the answer gets in.
    explicit RespostasValor(QStringList valores) : m_valores(std::move(valores))
    {
        m_relogio.setInterval(10);
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<TfrmBoxInteiro *>(w);
                // The same prompt can still be visible on a later tick, so the one answered last
                // is skipped; without this it would use up a second value and be counted twice.
                if (!d || !d->isVisible() || d == m_ultimo)
                    continue;
                m_ultimo = d;
                // Once the values run out, an extra prompt gets an empty answer and is cancelled.
                // The test then fails on its count of prompts instead of waiting forever on an
                // open dialog.
                const QString valor = m_valores.isEmpty() ? QString() : m_valores.takeFirst();
                ++perguntas;
                if (valor.isEmpty()) {
                    d->reject();
                } else {
                    // The text goes into the edit and OK is clicked, so the prompt's own handling
                    // of its button runs just as for a person typing.
                    d->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(valor);
                    d->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
                }
            }
        });
        m_relogio.start();
    }
    // Counts the prompts seen, including cancelled ones. With the values "400" and "" it ends at
    // 2: one prompt answered and one rejected.
    int perguntas = 0;

private:
    QStringList m_valores;
    QTimer m_relogio;
    // A QPointer becomes null when its dialog is destroyed. A new prompt that happens to be
    // allocated at the same address is therefore not mistaken for the one already answered.
    QPointer<TfrmBoxInteiro> m_ultimo;
};

} // namespace

// The people registry against the stand-in: the CPF/CNPJ check, the fields
// the settings require, the kinds a person is linked to and the save of
// record and links together, the panels of each kind, the expenses with
// their totals and the salary over commission.
class TstCadastroEntidades final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by name: this one once before the others, init and cleanup
    // around each test and each of its data rows, and a slot ending in _data to supply the rows of
    // the test with the same prefix. Renaming one half of such a pair separates the test from its
    // data.
    void initTestCase();
    void init();
    void cleanup();
    void validarCPFCNPJ_data();
    void validarCPFCNPJ();
    void cpfNumaEmpresaGrava();
    void obrigatoriosPelasConfiguracoes_data();
    void obrigatoriosPelasConfiguracoes();
    void categoriasCriadasERemovidas();
    void checagemFalhaNaoMudaRegistroNemVinculos();
    void paineisPorTipo_data();
    void paineisPorTipo();
    void botoesDasListasNaNavegacaoENaEdicao();
    void despesasTotaisEStatus();
    void salarioSobreComissao_data();
    void salarioSobreComissao();
    void impressaoDaComissao_data();
    void impressaoDaComissao();
    void entradasAbremOsTipos();
    void clientesAbrePraQuemSoTemClientes();
    void novaPessoaNaoMostraListasDeOutra();
    void gravacaoRecusadaMantemOQueFoiDigitado();
    void cpfDigitadoGuardadoComMascara();
    void categoriasEBotoesInteiros();

private:
    // Inserts a payable account for the person and returns its key. The last argument is the key
    // of the source document; it stays 0 except where impressaoDaComissao ties the account to a
    // commission closing.
    int novaConta(int pessoa, int status, int origem, double total, double pago, const QDate &vencimento,
                  int documento = 0);

    // Members are destroyed in reverse order, so the reports module goes first, then its temporary
    // folder, and the session last. Keep the session declared on top, since the other objects are
    // built while it is running.
    std::unique_ptr<SessaoTeste> m_sessao;
    QTemporaryDir m_relatorios;
    std::unique_ptr<TDMRelatorios> m_modulo;
    // Key of the job created in initTestCase. Its salary group and payment type are what a posted
    // salary is compared with.
    int m_cargo = 0;
};

void TstCadastroEntidades::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // A failed check in initTestCase makes Qt Test skip the remaining tests, so a session that did
    // not start is reported once, with its own error text.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The models are written to the temporary folder before the module is created on that same
    // path.
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
    // The group and the payment type are inserted ahead of the job because the job stores their
    // keys.
    const int grupo = inserir(QStringLiteral("TBD_GrupoContas"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Salários")},
                                                                  {QStringLiteral("NTIPO"), 2}});
    const int tipoPagamento = inserir(QStringLiteral("TBD_TiposPagamento"),
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Folha")}, {QStringLiteral("NTIPO"), 2}});
    m_cargo = inserir(QStringLiteral("TBD_CargosFuncionarios"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Motorista")},
                                                                 {QStringLiteral("NCHGRUPOCONTA_SALARIO"), grupo},
                                                                 {QStringLiteral("NCHTIPO_PAGAMENTO_SALARIO"), tipoPagamento}});
}

void TstCadastroEntidades::init()
{
    // Drops the texts of boxes left from an earlier test, so that the counts in the next one start
    // from zero.
    m_sessao->tirarCaixas();
    // Set again before each test and data row, so an answer changed by one of them does not carry
    // over to the next.
    m_sessao->respostaPerguntas = true;
}

void TstCadastroEntidades::cleanup()
{
    // Makes the test that caused an unexpected error fail, even if its own checks passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

int TstCadastroEntidades::novaConta(int pessoa, int status, int origem, double total, double pago, const QDate &vencimento,
                                    int documento)
{
    // Status, total and paid amount are stored as given, with no form in between, so a test can
    // build any combination, such as a settled account of 55 with only 50 paid.
    return inserir(QStringLiteral("TBD_ContaPagar"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta")},
                                                      {QStringLiteral("NDOCORIGEM"), documento},
                                                      {QStringLiteral("NCHENTIDADE"), pessoa},
                                                      {QStringLiteral("NSTATUS"), status},
                                                      {QStringLiteral("NTIPODOCORIGEM"), origem},
                                                      {QStringLiteral("NVALORTOTAL"), total},
                                                      {QStringLiteral("NVALORPAGO"), pago},
                                                      {QStringLiteral("DTVENCIMENTO"), vencimento}});
}

void TstCadastroEntidades::validarCPFCNPJ_data()
{
    // A valid number must raise no box, so its message column stays empty and is not read. The
    // length decides the expected wording: 11 digits speak of CPF, 14 of CNPJ, and other lengths
    // of both.
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("CPF com pontuação") << "529.982.247-25" << true << "";
    QTest::newRow("CPF só dígitos") << "52998224725" << true << "";
    // For 529982247 the weights 10 down to 2 add up to 295, and 295 * 10 mod 11 gives 2. With that
    // 2 appended, the weights 11 down to 2 add up to 347, and 3470 mod 11 gives 5. The right
    // ending is therefore 25, and 24 fails on the second digit alone.
    QTest::newRow("CPF com o segundo dígito errado") << "529.982.247-24" << false << "CPF inválido.";
    QTest::newRow("CPF com o primeiro dígito errado") << "529.982.247-35" << false << "CPF inválido.";
    // Repeated digits satisfy the arithmetic: 54 * 10 mod 11 is 1 and 65 * 10 mod 11 is 1. This
    // row and the CNPJ of zeros record that such numbers are accepted, so adding a rule against
    // them would break both.
    QTest::newRow("CPF de dígitos repetidos") << "111.111.111-11" << true << "";
    QTest::newRow("CNPJ com pontuação") << "11.222.333/0001-81" << true << "";
    QTest::newRow("CNPJ errado") << "11222333000182" << false << "CNPJ inválido.";
    QTest::newRow("CNPJ de zeros") << "00.000.000/0000-00" << true << "";
    // Twelve and ten digits fit neither kind, so no check digit is involved and the message names
    // both.
    QTest::newRow("doze dígitos") << "123456789012" << false << "CPF/CNPJ inválido.";
    QTest::newRow("dez dígitos") << "1234567890" << false << "CPF/CNPJ inválido.";
}

void TstCadastroEntidades::validarCPFCNPJ()
{
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QFETCH(QString, mensagem);
    QCOMPARE(ValidarCPFCNPJ(numero), valido);
    const QStringList caixas = m_sessao->tirarCaixas();
    // Exactly one box for a bad number and none for a good one: the function reports the problem
    // itself, so a caller must not show a second message.
    QCOMPARE(caixas.size(), valido ? 0 : 1);
    if (!valido)
        QVERIFY2(caixas.constFirst().endsWith(mensagem), qPrintable(caixas.constFirst()));
}

// The kind of number follows its length, not the person's type.
void TstCadastroEntidades::cpfNumaEmpresaGrava()
{
    TelaEntidades t(teCliente);
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Empresa com CPF"));
    t.escolher("cboTipoPessoa", QStringLiteral("Jurídica"));
    QCOMPARE(t.controle<QLabel>("lblCNPJCPF")->text(), QStringLiteral("CNPJ"));
    // isVisibleTo asks whether the control would show if the form did, so the check does not
    // depend on the form being on screen.
    QVERIFY(!t.controle("cboSexo")->isVisibleTo(&t.form));
    // Eleven digits under a label that reads CNPJ: the save must go through, which it would not if
    // the check were chosen by the type of person.
    t.digitar("edtCNPJCPF", QStringLiteral("52998224725"));
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    QVERIFY2(caixas.isEmpty(), qPrintable(caixas.join(u'\n')));
    QCOMPARE(t.dados()->State(), dsBrowse);
    const int pessoa = t.form.ChaveCadastro();
    QCOMPARE(nomeDe(pessoa), QStringLiteral("Empresa com CPF"));
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NTIPOPESSOA")), int(tpJuridica));
    // The type of a saved person cannot change.
    t.clicar("btnAlterar");
    QVERIFY(!t.controle("cboTipoPessoa")->isEnabled());
    t.clicar("btnCancelar");
}

void TstCadastroEntidades::obrigatoriosPelasConfiguracoes_data()
{
    QTest::addColumn<QString>("tipoPessoa");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("rg");
    QTest::addColumn<QString>("telefone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("mensagem");
    // Each row except the last spoils a single field and fills the others, so the message can only
    // come from that field. The person type picks the wording: the same empty number is a missing
    // CPF for "Física" and a missing CNPJ for "Jurídica".
    QTest::newRow("sem CPF") << "Física" << "" << "12.345" << "1933334444" << "a@b.com" << "Favor informar o CPF.";
    QTest::newRow("sem CNPJ") << "Jurídica" << "" << "12345" << "1933334444" << "a@b.com" << "Favor informar o CNPJ.";
    QTest::newRow("CPF inválido") << "Física" << "529.982.247-24" << "1" << "1" << "a@b.com" << "CPF inválido.";
    // Letters alone count as no RG at all. "MG-12" in the last row is accepted because it has
    // digits too.
    QTest::newRow("RG só de letras") << "Física" << "52998224725" << "ABC" << "1933334444" << "a@b.com"
                                     << "Favor informar o RG.";
    QTest::newRow("sem IE") << "Jurídica" << "11222333000181" << "" << "1933334444" << "a@b.com" << "Favor informar o IE.";
    QTest::newRow("sem telefone") << "Física" << "52998224725" << "12" << "" << "a@b.com" << "Favor informar o telefone.";
    QTest::newRow("sem e-mail") << "Física" << "52998224725" << "12" << "19" << "" << "Favor informar o e-mail.";
    QTest::newRow("tudo informado") << "Física" << "52998224725" << "MG-12" << "19" << "x@y.com" << "";
}

// With every field required by the settings, the first that is missing
// stops the save with its message and nothing reaches the server.
void TstCadastroEntidades::obrigatoriosPelasConfiguracoes()
{
    QFETCH(QString, tipoPessoa);
    QFETCH(QString, cpf);
    QFETCH(QString, rg);
    QFETCH(QString, telefone);
    QFETCH(QString, email);
    QFETCH(QString, mensagem);
    // The switches are turned on before the form is created, so it opens with them already in the
    // session.
    exigir(true, true, true, true);
    // A failed QCOMPARE returns from the function at once, so the switches are cleared by a guard
    // and not by a last line. Being declared before the form, the guard runs after the form is
    // destroyed.
    const auto voltar = qScopeGuard([] { exigir(false, false, false, false); });
    TelaEntidades t(teCliente);
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("Obrigatorios"));
    t.escolher("cboTipoPessoa", tipoPessoa);
    t.digitar("edtCNPJCPF", cpf);
    t.digitar("edtIERG", rg);
    t.digitar("edtTelefone", telefone);
    t.digitar("edtEmail", email);
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    if (mensagem.isEmpty()) {
        QCOMPARE(caixas, QStringList());
        QCOMPARE(nomeDe(t.form.ChaveCadastro()), QStringLiteral("Obrigatorios"));
        return;
    }
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.constFirst().endsWith(mensagem), qPrintable(caixas.constFirst()));
    // Still inserting: the stopped save keeps the new person open for correction, so the test has
    // to cancel it.
    QCOMPARE(t.dados()->State(), dsInsert);
    t.clicar("btnCancelar");
}

// A new customer ticked as a supplier is linked to both; unticking the
// supplier later removes that link; the form's own kind cannot be touched.
void TstCadastroEntidades::categoriasCriadasERemovidas()
{
    TelaEntidades t(teCliente);
    t.clicar("btnNovo");
    QCOMPARE(categoria(t, teCliente)->checkState(), Qt::Checked);
    // The kind the form was opened for is ticked but lacks the user-checkable flag, so a click
    // cannot remove the link that makes the person appear in this form.
    QVERIFY(!(categoria(t, teCliente)->flags() & Qt::ItemIsUserCheckable));
    QVERIFY(categoria(t, teFornecedor)->flags() & Qt::ItemIsUserCheckable);
    t.digitar("edtDescricao", QStringLiteral("Cliente e fornecedor"));
    categoria(t, teFornecedor)->setCheckState(Qt::Checked);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int pessoa = t.form.ChaveCadastro();
    QCOMPARE(tiposDe(pessoa), (QList<int>{teCliente, teFornecedor}));
    QCOMPARE(categoria(t, teFornecedor)->checkState(), Qt::Checked);

    t.clicar("btnAlterar");
    categoria(t, teFornecedor)->setCheckState(Qt::Unchecked);
    // One save both removes a link and adds another. The expected result {teCliente, teSocio}
    // shows that the list on screen is compared with the stored links, not simply added to them.
    categoria(t, teSocio)->setCheckState(Qt::Checked);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(tiposDe(pessoa), (QList<int>{teCliente, teSocio}));

    // The supplier form opens the person too and keeps its own kind.
    TelaEntidades fornecedores(teFornecedor);
    QCOMPARE(fornecedores.form.windowTitle(), QStringLiteral("Cadastro de Fornecedor"));
    // The supplier link was removed by the second save, so the person must not be found among the
    // records of this form.
    QVERIFY(!fornecedores.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
}

// A change whose checks fail sends nothing: neither the new name nor the
// new kinds reach the server (the links used to be written before the
// checks ran).
void TstCadastroEntidades::checagemFalhaNaoMudaRegistroNemVinculos()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Sem mudança"), teCliente);
    TelaEntidades t(teCliente);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    t.clicar("btnAlterar");
    t.digitar("edtDescricao", QStringLiteral("Mudou"));
    // Two good changes and one bad number go into the same save. If name or links were sent
    // separately from the CPF check, one of the reads below would show it.
    categoria(t, teFornecedor)->setCheckState(Qt::Checked);
    t.digitar("edtCNPJCPF", QStringLiteral("529.982.247-24"));
    t.clicar("btnGravar");
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY(caixas.constFirst().endsWith(QStringLiteral("CPF inválido.")));
    QCOMPARE(t.dados()->State(), dsEdit);
    QCOMPARE(nomeDe(pessoa), QStringLiteral("Sem mudança"));
    QCOMPARE(tiposDe(pessoa), QList<int>{teCliente});
    t.clicar("btnCancelar");
}

void TstCadastroEntidades::paineisPorTipo_data()
{
    // An empty expense title means that the panel must be hidden for that kind; otherwise it is
    // the caption the panel must carry. Employees and self-employed people share one panel under
    // different captions.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("funcionario");
    QTest::addColumn<bool>("autonomo");
    QTest::addColumn<QString>("despesas");
    QTest::newRow("cliente") << int(teCliente) << "Cadastro de Cliente" << false << false << "";
    QTest::newRow("sócio") << int(teSocio) << "Cadastro de Sócio" << false << false << "";
    QTest::newRow("funcionário") << int(teFuncionario) << "Cadastro de Funcionário" << true << false
                                 << "Despesas com o Funcionário";
    QTest::newRow("autônomo") << int(teAutonomos) << "Cadastro de Autônomo" << false << true << "Despesas do Autônomo";
}

void TstCadastroEntidades::paineisPorTipo()
{
    QFETCH(int, tipo);
    QFETCH(QString, titulo);
    QFETCH(bool, funcionario);
    QFETCH(bool, autonomo);
    QFETCH(QString, despesas);
    // The braces matter: with parentheses this line would be read as the declaration of a function
    // named t that takes a parameter called tipo.
    TelaEntidades t{TTipoEntidade(tipo)};
    QCOMPARE(t.form.windowTitle(), titulo);
    QCOMPARE(t.controle("ctgDadosFuncionario")->isVisibleTo(&t.form), funcionario);
    QCOMPARE(t.controle("ctgDadosAutonomo")->isVisibleTo(&t.form), autonomo);
    // Fines belong to both employees and self-employed people, unlike the two data panels above,
    // which each serve one kind.
    QCOMPARE(t.controle("ctgMultas")->isVisibleTo(&t.form), funcionario || autonomo);
    auto *painelDespesas = t.controle<PainelRecolhivel>("ctgDespesasFuncionario");
    QCOMPARE(painelDespesas->isVisibleTo(&t.form), !despesas.isEmpty());
    if (!despesas.isEmpty())
        QCOMPARE(painelDespesas->titulo(), despesas);
    // At start only the personal data is expanded.
    QVERIFY(!t.controle<PainelRecolhivel>("ctgDadosPessoais")->recolhido());
    QVERIFY(t.controle<PainelRecolhivel>("ctgEnderecos")->recolhido());
}

// Addresses and contacts change at any time; documents, warnings, fines and
// passports only while the person is being changed.
void TstCadastroEntidades::botoesDasListasNaNavegacaoENaEdicao()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Empregado"), teFuncionario);
    TelaEntidades t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    const QStringList sempre{"btnAdicionarEndereco", "btnAdicionarContato"};
    const QStringList soEditando{"btnAdicionarDocExamesVacinas", "btnAdicionarAdvertencias", "btnAdicionarMulta",
                                 "btnAdicionarPassaporte"};
    for (const QString &b : sempre)
        QVERIFY2(t.controle(b.toLatin1())->isEnabled(), qPrintable(b));
    for (const QString &b : soEditando)
        QVERIFY2(!t.controle(b.toLatin1())->isEnabled(), qPrintable(b));
    // This person has no address, so there is nothing to change even though adding one is allowed.
    QVERIFY(!t.controle("btnAlterarEndereco")->isEnabled());
    t.clicar("btnAlterar");
    for (const QString &b : sempre + soEditando)
        QVERIFY2(t.controle(b.toLatin1())->isEnabled(), qPrintable(b));
    t.clicar("btnCancelar");
    QVERIFY(!t.controle("btnAdicionarMulta")->isEnabled());
    // A button of another module's entry that is not filled yet stays off.
    QCOMPARE(t.controle("btnTabelasPrecos")->isEnabled(), DllVendas()->CadastroTabelasPrecos != nullptr);
    QCOMPARE(t.controle("btnControleRegistroPonto")->isEnabled(), DllFuncionarios()->ControleRegistroPonto != nullptr);
    QCOMPARE(t.controle("btnAdicionarBanco")->isEnabled(), DllFinanceiro()->AbrirBancos != nullptr);
}

// The open total sums the open rows' values, the paid total the paid
// values of the settled and renegotiated; "Somente abertas" sends STATUS 1
// and, unchecked, no STATUS at all.
void TstCadastroEntidades::despesasTotaisEStatus()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com despesas"), teFuncionario);
    const QDate dia(2024, 5, 10);
    novaConta(pessoa, 1, tdDespesaFuncionario, 100, 0, dia);
    novaConta(pessoa, 1, tdDespesaFuncionario, 20, 0, dia);
    novaConta(pessoa, 2, tdDespesaFuncionario, 55, 50, dia);
    novaConta(pessoa, 3, tdDespesaFuncionario, 40, 30, dia);
    // Forty days later, outside the period set below. If the date filter failed, this row would
    // show up as a fifth record and push the open total to 1119.
    novaConta(pessoa, 1, tdDespesaFuncionario, 999, 0, dia.addDays(40));
    TelaEntidades t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    auto *despesas = t.form.findChild<DespesasEntidade *>();
    t.controle<PainelRecolhivel>("ctgDespesasFuncionario")->setRecolhido(false);
    t.controle<QDateEdit>("dtpDespesasDe")->setDate(dia.addDays(-1));
    t.controle<QDateEdit>("dtpDespesasAte")->setDate(dia.addDays(1));
    // From 9 to 11 May four of the five accounts remain. Open: 100 + 20 = 120. Paid: 50 + 30 = 80,
    // taken from the paid amounts and not from the totals of 55 and 40.
    QCOMPARE(despesas->Dados()->RecordCount(), 4);
    QVERIFY(!despesas->Dados()->Parametros().FindParam(QStringLiteral("STATUS")));
    QCOMPARE(despesas->TotalEmAberto(), 120.0);
    QCOMPARE(despesas->TotalPago(), 80.0);
    QCOMPARE(t.controle<QLineEdit>("edtTotalPago")->text(), QStringLiteral("R$ 80,00"));
    QCOMPARE(t.controle<QLineEdit>("edtTotalEmAberto")->text(), QStringLiteral("R$ 120,00"));
    // click() toggles the box and emits its signals as a user's click would. Only the open 100 and
    // 20 are left, so the paid total falls to 0.
    t.controle<QCheckBox>("chkSomenteAbertas")->click();
    QCOMPARE(despesas->Dados()->Parametros().FindParam(QStringLiteral("STATUS"))->AsInteger(), 1);
    QCOMPARE(despesas->Dados()->RecordCount(), 2);
    QCOMPARE(despesas->TotalPago(), 0.0);
}

void TstCadastroEntidades::salarioSobreComissao_data()
{
    // Every row selects two accounts, of 300 and 200, so the commission is 500 wherever both are
    // commissions. A posted value of 0 means that nothing may reach the financial entry.
    QTest::addColumn<QList<int>>("origens");
    QTest::addColumn<QStringList>("respostas");
    QTest::addColumn<bool>("comCargo");
    QTest::addColumn<int>("perguntas");
    QTest::addColumn<double>("lancado");
    QTest::addColumn<QString>("mensagem");
    const QList<int> comissoes{tdComissao, tdComissao};
    // The typed value is the whole pay, commission included: 1200 - 500 = 700 is posted as salary,
    // and the message quotes all three amounts.
    QTest::newRow("1.200 sobre 300 + 200") << comissoes << QStringList{"1200"} << true << 1 << 700.0
                                           << "O salário no valor de R$ 700,00 (R$ 1.200,00 - Comissão de R$ 500,00) "
                                              "foi lançado com sucesso. Foi gerada a conta de número 9001.";
    // 400 is below the commission of 500, so the message appears and the prompt opens a second
    // time. The empty second answer cancels it, which is why two prompts are expected and no
    // posting.
    QTest::newRow("400 contra 500 pergunta de novo") << comissoes << QStringList{"400", ""} << true << 2 << 0.0
                                                     << "O valor do total do salário (incluindo a comissão) deve ser "
                                                        "maior que o valor da comissão.";
    // 900 is enough to cover the 500, so the value is accepted after one prompt and the missing
    // job is what stops the posting.
    QTest::newRow("sem cargo") << comissoes << QStringList{"900"} << false << 1 << 0.0
                               << "O funcionário não está vinculado a um cargo.";
    // One selected account of another origin is enough to refuse the whole selection, before any
    // value is asked for.
    QTest::newRow("uma conta que não é comissão") << QList<int>{tdComissao, tdDespesaFuncionario} << QStringList{}
                                                  << true << 0 << 0.0 << "não é um lançamento de comissão.";
}

void TstCadastroEntidades::salarioSobreComissao()
{
    QFETCH(QList<int>, origens);
    QFETCH(QStringList, respostas);
    QFETCH(bool, comCargo);
    QFETCH(int, perguntas);
    QFETCH(double, lancado);
    QFETCH(QString, mensagem);
    // Declared before the form so that it is destroyed after it: the replaced entry stays in place
    // for the form's whole life.
    const InstalarFinanceiroDuplo financeiro;
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Comissionado"), teFuncionario);
    if (comCargo)
        alterarPessoa(pessoa, {{QStringLiteral("NCHCARGO_FUNCIONARIO"), m_cargo}});
    const QDate dia(2024, 6, 3);
    novaConta(pessoa, 1, origens[0], 300, 0, dia);
    novaConta(pessoa, 1, origens[1], 200, 0, dia);
    TelaEntidades t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    auto *despesas = t.form.findChild<DespesasEntidade *>();
    t.controle<PainelRecolhivel>("ctgDespesasFuncionario")->setRecolhido(false);
    t.controle<QDateEdit>("dtpDespesasDe")->setDate(dia);
    t.controle<QDateEdit>("dtpDespesasAte")->setDate(dia);
    QCOMPARE(despesas->Dados()->RecordCount(), 2);
    auto *grade = t.controle<QTableView>("grdDespesas");
    // The action works on the selected rows, so both accounts have to be selected before it is
    // triggered.
    grade->selectAll();
    QCOMPARE(grade->selectionModel()->selectedRows().size(), 2);
    // Must exist before trigger(), which does not return until the prompts it opens are closed.
    RespostasValor valores(respostas);
    t.form.findChild<QAction *>(QStringLiteral("mnuLancarSalarioSobreComissao"))->trigger();
    QCOMPARE(valores.perguntas, perguntas);
    const QStringList caixas = m_sessao->tirarCaixas();
    // Only the last box is compared, since it tells how the action ended. An empty list fails
    // first, which keeps constLast from being called on nothing.
    QVERIFY2(!caixas.isEmpty() && caixas.constLast().endsWith(mensagem), qPrintable(caixas.join(u'\n')));
    if (lancado == 0) {
        QVERIFY(FinanceiroDuplo::lancamentos.isEmpty());
        return;
    }
    QCOMPARE(FinanceiroDuplo::lancamentos.size(), 1);
    const Lancamento &l = FinanceiroDuplo::lancamentos.constFirst();
    QCOMPARE(l.origem, int(tdDespesaFuncionario));
    QCOMPARE(l.valor, lancado);
    QCOMPARE(l.pessoa, pessoa);
    // The expected group and payment type are read from the job record itself, so the check
    // follows whatever keys initTestCase received.
    const auto cargo = MetodoConsulta(QStringLiteral("TBD_CargosFuncionarios.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), m_cargo)});
    QCOMPARE(l.grupo, cargo->CDS()->GetInt(QStringLiteral("NCHGRUPOCONTA_SALARIO")));
    QCOMPARE(l.tipoPagamento, cargo->CDS()->GetInt(QStringLiteral("NCHTIPO_PAGAMENTO_SALARIO")));
    QVERIFY(!l.semFormulario);
}

void TstCadastroEntidades::impressaoDaComissao_data()
{
    QTest::addColumn<int>("tipoComissao");
    QTest::addColumn<bool>("pergunta");
    QTest::newRow("percentual fixo sobre viagens: pergunta") << int(tccPercentualFixoViagens) << true;
    QTest::newRow("faixa de viagens: não pergunta") << int(tccFaixaViagens) << false;
}

// The commission row of an expense prints its closing in the preview; only
// a fixed percentage over trips asks for the simplified report.
void TstCadastroEntidades::impressaoDaComissao()
{
    QFETCH(int, tipoComissao);
    QFETCH(bool, pergunta);
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Comissão impressa"), teFuncionario);
    const int fechamento = inserir(QStringLiteral("TBD_FechamentoComissao"),
                                   {{QStringLiteral("NCHENTIDADE"), pessoa},
                                    {QStringLiteral("NTIPOCOMISSAO"), tipoComissao},
                                    {QStringLiteral("DDATA_FECHAMENTO"), QDateTime(QDate(2024, 7, 1), QTime(10, 0))}});
    const QDate dia(2024, 7, 5);
    // The closing's key goes in as the source document of the account. That is the tie from the
    // expense row to the commission it prints.
    novaConta(pessoa, 1, tdComissao, 300, 0, dia, fechamento);
    TelaEntidades t(teFuncionario);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    t.controle<PainelRecolhivel>("ctgDespesasFuncionario")->setRecolhido(false);
    t.controle<QDateEdit>("dtpDespesasDe")->setDate(dia);
    t.controle<QDateEdit>("dtpDespesasAte")->setDate(dia);
    QVERIFY(t.controle("btnImprimirComissao")->isEnabled());
    QString janela;
    // Set up before the click, because the preview is modal and the click returns only once it is
    // closed. The callback notes the window's class and closes it; if no window opened, the name
    // would stay empty and the comparison below would fail.
    const VigiaJanelaModal previa([&](QWidget *w) {
        janela = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    t.clicar("btnImprimirComissao");
    QCOMPARE(janela, QStringLiteral("QPrintPreviewDialog"));
    // Both rows expect the same model file, so the question about the simplified report does not
    // decide which file is loaded.
    QCOMPARE(QFileInfo(m_modulo->frxPadrao.arquivo()).fileName(), QStringLiteral("rptComissao.xml"));
    QVERIFY(m_modulo->frxPadrao.elemento(QStringLiteral("txtTitulo"))->texto.startsWith(
        QStringLiteral("Relatório de Comissão - Data de fechamento: ")));
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), pergunta ? 1 : 0);
    if (pergunta)
        QVERIFY(caixas.constFirst().endsWith(QStringLiteral("Deseja imprimir o relatório de comissão simplificado?")));
}

// Each people entry of the library opens the form of its kind.
void TstCadastroEntidades::entradasAbremOsTipos()
{
    TMetodosCadastros *cadastros = DllCadastros();
    const QList<std::pair<void (*)(), QString>> entradas{
        {cadastros->CadastroClientes, QStringLiteral("Cadastro de Cliente")},
        {cadastros->CadastroFornecedores, QStringLiteral("Cadastro de Fornecedor")},
        {cadastros->CadastroVendedores, QStringLiteral("Cadastro de Vendedor")},
        {cadastros->CadastroFuncionarios, QStringLiteral("Cadastro de Funcionário")},
        {cadastros->CadastroFabricantes, QStringLiteral("Cadastro de Fabricante")},
        {cadastros->CadastroSocios, QStringLiteral("Cadastro de Sócio")},
        {cadastros->CadastroAutonomos, QStringLiteral("Cadastro de Autônomo")}};
    for (const auto &[entrada, titulo] : entradas) {
        // Checked before the call, so an entry that was never filled fails the test instead of
        // crashing it.
        QVERIFY(entrada);
        // Fresh for each entry: if a form did not open, the title would be empty and could not
        // match one left over from the previous turn.
        QString visto;
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            visto = janela->windowTitle();
            janela->close();
        });
        entrada();
        QCOMPARE(visto, titulo);
    }
}

// A salesperson whose group grants only the customers opens "Clientes" by
// its entry: the form shows, with what the kind needs and the user's own
// rights, and nothing of the employees' panels is asked of the server.
void TstCadastroEntidades::clientesAbrePraQuemSoTemClientes()
{
    CriarUsuario(QStringLiteral("vendedor"), QStringLiteral("senha-vendedor"),
                 CriarGrupo(QStringLiteral("Somente clientes"), PermissoesSomenteClientes));
    QVERIFY(EntrarComo(QStringLiteral("vendedor"), QStringLiteral("senha-vendedor")));
    // The login is shared by the whole program. The guard brings back the session's original user
    // even if a check fails, or the tests that follow would run with this user's few rights.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    // Taken after the login, so requests made while entering are left out and only those of
    // opening the form are searched below.
    const qsizetype inicioDoLog = m_sessao->servidor().log().size();
    QString titulo;
    QStringList botoes;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        titulo = janela->windowTitle();
        // Enabled buttons are collected in this order, and the expected list follows it.
        // "btnExcluir" is absent there: this group may add and change customers but not delete
        // them.
        for (const char *nome : {"btnNovo", "btnAlterar", "btnExcluir", "btnAdicionarEndereco"}) {
            if (janela->findChild<QPushButton *>(QLatin1String(nome))->isEnabled())
                botoes << QLatin1String(nome);
        }
        janela->close();
    });
    DllCadastros()->CadastroClientes();
    QCOMPARE(titulo, QStringLiteral("Cadastro de Cliente"));
    QCOMPARE(botoes, (QStringList{QStringLiteral("btnNovo"), QStringLiteral("btnAlterar"),
                                  QStringLiteral("btnAdicionarEndereco")}));
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    QVERIFY(!m_sessao->servidor().log().mid(inicioDoLog).contains(u"TBD_DocsExamesFuncionarios"));
}

// The lists below follow the person on screen: a new person shows none of
// the previous one's addresses or contacts, and nothing there to change or
// delete; cancelled, the person shown has its own again.
void TstCadastroEntidades::novaPessoaNaoMostraListasDeOutra()
{
    const int pessoa = ApoioRegistros::novaPessoa(QStringLiteral("Com endereço"), teCliente);
    inserir(QStringLiteral("TBD_EnderecosEntidades"), {{QStringLiteral("NCHENTIDADE"), pessoa},
                                                       {QStringLiteral("TLOGRADOURO"), QStringLiteral("das Flores")},
                                                       {QStringLiteral("TNUMERO"), QStringLiteral("120")}});
    inserir(QStringLiteral("TBD_Contatos"), {{QStringLiteral("NCHENTIDADE"), pessoa},
                                             {QStringLiteral("TDESCRICAO"), QStringLiteral("Recepção")}});
    TelaEntidades t(teCliente);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), pessoa));
    // Asks the grid for its model on each call, so the count is right even if the form gives the
    // grid another model between calls.
    const auto linhas = [&t](const char *grade) { return t.controle<QTableView>(grade)->model()->rowCount(); };
    QCOMPARE(linhas("grdEnderecos"), 1);
    QCOMPARE(linhas("grdContatos"), 1);
    // Selecting the row turns the delete button on first; otherwise finding it off after "btnNovo"
    // would prove nothing.
    t.controle<QTableView>("grdEnderecos")->selectRow(0);
    QVERIFY(t.controle("btnExcluirEndereco")->isEnabled());

    t.clicar("btnNovo");
    QCOMPARE(linhas("grdEnderecos"), 0);
    QCOMPARE(linhas("grdContatos"), 0);
    for (const char *botao : {"btnAlterarEndereco", "btnExcluirEndereco", "btnEditarContato", "btnExcluirContato"})
        QVERIFY2(!t.controle(botao)->isEnabled(), botao);
    t.clicar("btnCancelar");
    // Cancelling must return to the same person, not merely to some record, or the counts of 1
    // below could belong to someone else.
    QCOMPARE(t.form.ChaveCadastro(), pessoa);
    QCOMPARE(linhas("grdEnderecos"), 1);
    QCOMPARE(linhas("grdContatos"), 1);
}

// A name takes no more than its field holds, and a save the server refuses
// (a text over its size, set where no edit holds it) is a plain message that
// leaves the new person on screen as typed, categories and CPF included.
void TstCadastroEntidades::gravacaoRecusadaMantemOQueFoiDigitado()
{
    TelaEntidades t(teCliente);
    t.clicar("btnNovo");
    // 120 letters are typed and 100 remain: the edit cuts the text at the size of the field, so an
    // overlong name cannot get as far as the server from here.
    t.digitar("edtDescricao", QString(120, QLatin1Char('N')));
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QString(100, QLatin1Char('N')));
    t.digitar("edtDescricao", QStringLiteral("Cliente e fornecedor"));
    t.digitar("edtCNPJCPF", QStringLiteral("52998224725"));
    categoria(t, teFornecedor)->setCheckState(Qt::Checked);
    TField *fantasia = t.dados()->FieldByName(QStringLiteral("TNOMEFANTASIA"));
    // One character more than the field's size, written straight to the data set and so past the
    // limit of the edit. This is what makes the server refuse the save after the form's own checks
    // have passed.
    fantasia->SetAsString(QString(fantasia->Size() + 1, QLatin1Char('F')));
    t.clicar("btnGravar");

    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    // The text must name the field, so the user can tell which one to correct.
    QVERIFY2(caixas.constFirst().startsWith(QStringLiteral("Ops! | ")) && caixas.constFirst().contains(u"TNOMEFANTASIA"),
             qPrintable(caixas.constFirst()));
    // A refused save is an expected outcome: it is shown as a message and must not also be
    // recorded as an unexpected error.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(t.controle<QLineEdit>("edtDescricao")->text(), QStringLiteral("Cliente e fornecedor"));
    QCOMPARE(t.controle<QLineEdit>("edtCNPJCPF")->text(), QStringLiteral("529.982.247-25"));
    QCOMPARE(categoria(t, teFornecedor)->checkState(), Qt::Checked);

    // Put right, the same person is saved with both kinds.
    t.digitar("edtNomeFantasia", QStringLiteral("CF"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->State(), dsBrowse);
    QCOMPARE(nomeDe(t.form.ChaveCadastro()), QStringLiteral("Cliente e fornecedor"));
    QCOMPARE(tiposDe(t.form.ChaveCadastro()), (QList<int>{teCliente, teFornecedor}));
}

// A CPF typed as its bare digits is stored as the form's own entries are:
// with the mask.
void TstCadastroEntidades::cpfDigitadoGuardadoComMascara()
{
    TelaEntidades t(teCliente);
    t.clicar("btnNovo");
    t.digitar("edtDescricao", QStringLiteral("CPF em digitos"));
    t.digitar("edtCNPJCPF", QStringLiteral("52998224725"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The stored text is read from the server, as the edit could show a mask that was never saved.
    // The chain is valid because the temporary query result lives until the end of the whole
    // expression.
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"),
                            {AddParamInt(QStringLiteral("CHAVE"), t.form.ChaveCadastro()),
                             AddParamInt(QStringLiteral("ENTIDADE"), teCliente)})
                 ->CDS()
                 ->GetStr(QStringLiteral("TCPF_CNPJ")),
             QStringLiteral("529.982.247-25"));
}

// The seven kinds show whole in "Categoria", and the expense button's
// caption keeps its shortcut.
void TstCadastroEntidades::categoriasEBotoesInteiros()
{
    TelaEntidades t(teFuncionario);
    auto *lista = t.controle<QListWidget>("clbTiposEntidade");
    QCOMPARE(lista->count(), 7);
    // An item that needs scrolling, or is cut at an edge, has a rectangle that leaves the
    // viewport, so this fails as soon as the list is too small for its seven rows. The failure
    // message gives the item's text.
    for (int i = 0; i < lista->count(); ++i)
        QVERIFY2(lista->viewport()->rect().contains(lista->visualItemRect(lista->item(i))),
                 qPrintable(lista->item(i)->text()));
    // The ampersand marks the letter of the keyboard shortcut, here D. Losing it would leave a
    // caption that looks right but no longer answers to the key.
    QCOMPARE(t.controle<QPushButton>("btnLancarDespesas")->text(), QStringLiteral("Lançar &despesa"));
}

int main(int argc, char *argv[])
{
    // The runner receives the test class as a type and not as an object, and its result becomes
    // the exit code of the program.
    return ExecutarTambemEmPostgres<TstCadastroEntidades>(argc, argv);
}

#include "tst_cadastroentidades.moc"
