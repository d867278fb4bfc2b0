/*
 * Drives the users registry form through its controls against a test server, then logs in with old
 * and new passwords to see which one the server took. A single session, opened before the first
 * test, is shared by them all, and each test reads from it the message boxes it caused. The
 * passwords typed along the way gather in one list, which the closing step looks for in the
 * answers the relay kept. Order matters: the last test replaces the Master password, while earlier
 * ones still log back in as Master with the server's starting one.
 */
#include "conexaoteste.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrousuarios.h"
#include "untdll.h"
#include "uobjacesso.h"
#include "uobjmetodosrest.h"
#include "usuariosteste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {

// Eight characters, the longest the form accepts. It must stay the password gestor is created
// with, since two tests log in with it.
const QString senhaGestor = QStringLiteral("Gestor#1");

// Picks the record of that login.
void localizar(TelaCadastro<TfrmCadastroUsuarios> &t, const QString &login)
{
    // A failed check returns from this helper alone: the test is marked as failed, but the caller
    // goes on with whatever record is current.
    QVERIFY2(t.dados()->Locate(QStringLiteral("TDESCRICAO"), login), qPrintable(login));
}

} // namespace

// The users registry: the password typed here and set by the server, the
// checks before a save, and the master user's protection. Every answer the
// server gives in the run passes a relay that keeps it: none may hold a
// password, its scramble or its hash.
class TstCadastroUsuarios final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void senhaDoNovoUsuario_data();
    void senhaDoNovoUsuario();
    void disposicaoDasSenhas();
    void senhaAtualErradaNaoTrocaASenha();
    void gravacaoRecusadaNaoTrocaASenha();
    void loginRepetidoRecusado();
    void botoesDeOutrasEntradas();
    void masterGuardadoDosOutros();
    void masterTrocaAPropriaSenha();

private:
    void novoUsuario(TelaCadastro<TfrmCadastroUsuarios> &t, const QString &login, const QString &senha,
                     const QString &confirmacao);

    std::unique_ptr<SessaoTeste> m_sessao;
    // Passwords to look for in the server's answers at the end. A test that types a new one adds
    // it here, or the final search does not cover it.
    QStringList m_senhasDigitadas;
};

void TstCadastroUsuarios::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>(QStringList{}, true);
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // This group may open, add, change and delete users but is given no full control. The tests
    // that log in as gestor depend on that: enough rights to reach the form, too few to hand out
    // full control.
    const int grupo = CriarGrupo(QStringLiteral("Gestão"),
                                 {QStringLiteral("LUSUARIOS_ACESSAR"), QStringLiteral("LUSUARIOS_CADASTRAR"),
                                  QStringLiteral("LUSUARIOS_ALTERAR"), QStringLiteral("LUSUARIOS_EXCLUIR")});
    CriarUsuario(QStringLiteral("gestor"), senhaGestor, grupo);
    m_senhasDigitadas << senhaGestor << m_sessao->servidor().senha();
}

void TstCadastroUsuarios::init()
{
    // Drops the boxes left by the previous test, since the tests compare the whole list and a
    // leftover would make them fail.
    m_sessao->tirarCaixas();
}

// Qt Test runs this after each data row as well as after each test, so an unexpected error is
// charged to the row that raised it.
void TstCadastroUsuarios::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastroUsuarios::cleanupTestCase()
{
    const QByteArray respostas = m_sessao->retransmissor()->respostas();
    // Proof that the relay recorded real traffic: with an empty recording, the searches below
    // would find nothing and pass without checking anything.
    QVERIFY(respostas.contains("TCHAVEACESSO"));
    // Fixed marks are searched besides the passwords, because a hash cannot be worked out here
    // from the typed text: encoded Argon2 hashes carry the name of the algorithm.
    QStringList segredos{QStringLiteral("argon2"), QStringLiteral("senha:$")};
    for (const QString &senha : std::as_const(m_senhasDigitadas)) {
        // Text this short could turn up in an answer by chance. The password of seven blanks trims
        // to 0 characters and is skipped, while "Abc#1", with 5, is searched.
        if (senha.trimmed().size() < 4)
            continue;
        // Two forms of each password are searched: as typed, and as scrambled by the application's
        // own class.
        segredos << senha << TCriptografia().Criptografar(senha);
    }
    for (const QString &segredo : std::as_const(segredos))
        QVERIFY2(!respostas.contains(segredo.toUtf8()), qPrintable(segredo));
}

// Fills in a new user and presses save without judging the outcome: the caller reads the boxes and
// the state, as some callers expect a refusal.
void TstCadastroUsuarios::novoUsuario(TelaCadastro<TfrmCadastroUsuarios> &t, const QString &login,
                                      const QString &senha, const QString &confirmacao)
{
    // Both are kept because they can differ, as in the row that types "Abc#12" and confirms
    // "Abc#13".
    m_senhasDigitadas << senha << confirmacao;
    t.clicar("btnNovo");
    QVERIFY(t.controle<QCheckBox>("DBCheckBox1")->isChecked());
    t.digitar("edtDescricao", login);
    // The group must already be in the session's database; the tests here do not create it.
    t.escolher("cboGrupoPermissoes", QStringLiteral("Vendas"));
    t.digitar("edtSenha", senha);
    t.digitar("edtConfirmarSenha", confirmacao);
    t.clicar("btnGravar");
}

// An empty message marks a row whose save must succeed; otherwise it is the whole text of the one
// box expected.
void TstCadastroUsuarios::senhaDoNovoUsuario_data()
{
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("confirmacao");
    QTest::addColumn<QString>("mensagem");
    // The rows sit on both edges of the range: 5 and 9 characters are refused, 6 and 8 are
    // accepted.
    const QString tamanho = QStringLiteral("Ops! | A senha deve ter entre 6 (seis) e 8 (oito) caracteres.");
    QTest::newRow("5 caracteres") << "Abc#1" << "Abc#1" << tamanho;
    QTest::newRow("9 caracteres") << "Abcd#1234" << "Abcd#1234" << tamanho;
    QTest::newRow("6 caracteres") << "Abc#12" << "Abc#12" << "";
    QTest::newRow("8 caracteres") << "Abcd#123" << "Abcd#123" << "";
    // Seven blanks fit the 6 to 8 range, so the length check alone would let them through; this
    // row needs the separate refusal of a blank password.
    QTest::newRow("só espaços") << "       " << "       " << "Ops! | Senha inválida.";
    // With the blank it has 7 characters and without it 6, both valid lengths, so only the logins
    // tried afterwards can tell whether the blank was kept.
    QTest::newRow("espaço no início") << " Abc#12" << " Abc#12" << "";
    QTest::newRow("confirmação diferente") << "Abc#12" << "Abc#13"
                                           << "Ops! | A senha e a confirmação não estão iguais.";
}

void TstCadastroUsuarios::senhaDoNovoUsuario()
{
    QFETCH(QString, senha);
    QFETCH(QString, confirmacao);
    QFETCH(QString, mensagem);
    // Typed as a user types it: letters without accents only.
    QString login = QStringLiteral("usuario");
    // Gives each row a login of its own, so that no row meets a user saved by another. "5
    // caracteres" gives "usuario5caracteres", and "espaço no início" gives "usuarioespaonoincio",
    // its accented letters and blanks dropped.
    for (const QChar c : QString::fromUtf8(QTest::currentDataTag())) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            login += c;
    }
    TelaCadastro<TfrmCadastroUsuarios> t;
    novoUsuario(t, login, senha, confirmacao);
    if (mensagem.isEmpty()) {
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
        QCOMPARE(t.dados()->State(), dsBrowse);
        QVERIFY(t.form.ChaveCadastro() > 0);
        // The typed password opens the session as typed, a blank included.
        QVERIFY(Entra(login, senha));
        // A wrong password must fail too, otherwise the successful login above would prove
        // nothing.
        QVERIFY(!Entra(login, senha.trimmed() + QLatin1Char('x')));
        // Concerns just the row with the leading blank: " Abc#12" must open the session and
        // "Abc#12" must not, which shows that the blank was stored as part of the password.
        if (senha != senha.trimmed())
            QVERIFY(!Entra(login, senha.trimmed()));
        QCOMPARE(t.controle<QLineEdit>("edtSenha")->text(), QStringLiteral("********"));
        return;
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({mensagem}));
    // After a refusal the form stays in insertion, with both password boxes emptied and the focus
    // on the first, even when it was the confirmation that differed.
    QCOMPARE(t.dados()->State(), dsInsert);
    QCOMPARE(QApplication::focusWidget(), t.controle("edtSenha"));
    QCOMPARE(t.controle<QLineEdit>("edtSenha")->text(), QString());
    QCOMPARE(t.controle<QLineEdit>("edtConfirmarSenha")->text(), QString());
    t.clicar("btnCancelar");
    // A key of 0 means that the server knows no user by this login, so the refused save left no
    // record behind.
    QCOMPARE(MetodoToInt(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"), {AddParamStr(QStringLiteral("USUARIO"), login)}),
             0);
}

// Follows the password boxes through browsing, changing and inserting. The same controls are
// shown, hidden and moved from one state to the next, so positions and captions are checked along
// with visibility.
void TstCadastroUsuarios::disposicaoDasSenhas()
{
    TelaCadastro<TfrmCadastroUsuarios> t;
    localizar(t, QStringLiteral("gestor"));
    auto *senha = t.controle<QLineEdit>("edtSenha");
    auto *confirmacao = t.controle<QLineEdit>("edtConfirmarSenha");
    auto *atual = t.controle<QLineEdit>("edtSenhaAtual");
    auto *alterar = t.controle<QCheckBox>("chkAlterarSenha");
    // Browsing: a placeholder, never a stored value.
    QCOMPARE(senha->text(), QStringLiteral("********"));
    QVERIFY(!senha->isEnabled());
    QVERIFY(!confirmacao->isVisible() && !atual->isVisible() && !alterar->isVisible());
    QCOMPARE(senha->x(), 7);

    t.clicar("btnAlterar");
    QVERIFY(alterar->isVisible() && !alterar->isChecked());
    QVERIFY(!senha->isEnabled() && !confirmacao->isVisible());
    alterar->click();
    QVERIFY(atual->isVisible() && confirmacao->isVisible() && senha->isEnabled());
    // The current password takes the first place, at 7, and pushes the new one to 142 and the
    // confirmation to 275.
    QCOMPARE(QList<int>({atual->x(), senha->x(), confirmacao->x()}), QList<int>({7, 142, 275}));
    QCOMPARE(t.controle<QLabel>("lblSenha")->text(), QStringLiteral("Nova senha"));
    QCOMPARE(senha->text(), QString());
    t.clicar("btnCancelar");
    QVERIFY(!alterar->isVisible());

    t.clicar("btnNovo");
    QVERIFY(!alterar->isVisible() && !atual->isVisible() && confirmacao->isVisible() && senha->isEnabled());
    // A new user has no current password to give, so the other two boxes move one place left, to 7
    // and 142, and the caption goes back to its plain form.
    QCOMPARE(QList<int>({senha->x(), confirmacao->x()}), QList<int>({7, 142}));
    QCOMPARE(t.controle<QLabel>("lblSenha")->text(), QStringLiteral("Senha"));
    t.clicar("btnCancelar");
}

// Takes one user through three saves in a row: a wrong current password, the right one, then a
// change of login alone. Each step starts from the password the previous one left.
void TstCadastroUsuarios::senhaAtualErradaNaoTrocaASenha()
{
    const QString antiga = QStringLiteral("Antiga#1");
    const QString nova = QStringLiteral("Nova#123");
    m_senhasDigitadas << antiga << nova << QStringLiteral("Errada#1");
    CriarUsuario(QStringLiteral("trocador"), antiga, MetodoToInt(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"),
                                                                 {AddParamStr(QStringLiteral("USUARIO"), QStringLiteral("gestor"))}));
    TelaCadastro<TfrmCadastroUsuarios> t;
    localizar(t, QStringLiteral("trocador"));
    t.clicar("btnAlterar");
    t.controle<QCheckBox>("chkAlterarSenha")->click();
    t.digitar("edtSenhaAtual", QStringLiteral("Errada#1"));
    t.digitar("edtSenha", nova);
    t.digitar("edtConfirmarSenha", nova);
    t.clicar("btnGravar");
    // The record is saved first; the server then refuses the password.
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Ops! | O usuário foi gravado, mas a senha não foi alterada: a senha atual "
                                         "informada está incorreta.")}));
    QCOMPARE(t.dados()->State(), dsBrowse);
    // The new password's own box is left out of this check; the current password and the
    // confirmation must be empty.
    for (const char *edicao : {"edtSenhaAtual", "edtConfirmarSenha"})
        QVERIFY2(t.controle<QLineEdit>(edicao)->text().isEmpty(), edicao);
    QVERIFY(Entra(QStringLiteral("trocador"), antiga));
    QVERIFY(!Entra(QStringLiteral("trocador"), nova));

    // The refused attempt ended in browsing with the record saved, so a retry has to enter editing
    // and tick the box again.
    t.clicar("btnAlterar");
    t.controle<QCheckBox>("chkAlterarSenha")->click();
    t.digitar("edtSenhaAtual", antiga);
    t.digitar("edtSenha", nova);
    t.digitar("edtConfirmarSenha", nova);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->State(), dsBrowse);
    QVERIFY(Entra(QStringLiteral("trocador"), nova));
    QVERIFY(!Entra(QStringLiteral("trocador"), antiga));

    // A change without the box keeps the password.
    t.clicar("btnAlterar");
    t.digitar("edtDescricao", QStringLiteral("trocador2"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // Logging in under the new login shows that the rename was saved and that the password from
    // the previous step still holds.
    QVERIFY(Entra(QStringLiteral("trocador2"), nova));
}

// The password reaches the server only once the user's record is saved: a
// save the server refuses (a user put in a full-control group by who may
// not) leaves the old password in place, and what was typed on screen.
void TstCadastroUsuarios::gravacaoRecusadaNaoTrocaASenha()
{
    const QString antiga = QStringLiteral("Velha#12");
    const QString nova = QStringLiteral("Nova#456");
    m_senhasDigitadas << antiga << nova;
    // The full-control group is created before the session passes to gestor, who could not be
    // relied on to have the right to save it.
    TGruposPermissoes total(0);
    total.setDescricao(QStringLiteral("Diretoria"));
    total.setControleTotal(true);
    total.Gravar();
    CriarUsuario(QStringLiteral("promovido"), antiga,
                 MetodoToInt(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"),
                             {AddParamStr(QStringLiteral("USUARIO"), QStringLiteral("gestor"))}));
    QVERIFY(EntrarComo(QStringLiteral("gestor"), senhaGestor));
    // Gives the session back to Master on every way out, including the early return of a failed
    // check, because the following tests share it. It is declared before the form, so the form is
    // destroyed first, while gestor is still logged in.
    const auto voltar = qScopeGuard([this] { EntrarComo(QStringLiteral("Master"), m_sessao->servidor().senha()); });
    TelaCadastro<TfrmCadastroUsuarios> t;
    localizar(t, QStringLiteral("promovido"));
    t.clicar("btnAlterar");
    t.escolher("cboGrupoPermissoes", QStringLiteral("Diretoria"));
    t.controle<QCheckBox>("chkAlterarSenha")->click();
    t.digitar("edtSenhaAtual", antiga);
    t.digitar("edtSenha", nova);
    t.digitar("edtConfirmarSenha", nova);
    t.clicar("btnGravar");

    // Just the number of boxes and the prefix are checked, so the wording of the refusal may
    // change without breaking the test.
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.constFirst().startsWith(QStringLiteral("Ops! | ")), qPrintable(caixas.constFirst()));
    // Unlike a wrong current password, which leaves the form browsing, a refused record keeps it
    // in editing with the chosen group still shown.
    QCOMPARE(t.dados()->State(), dsEdit);
    QCOMPARE(t.controle<QComboBox>("cboGrupoPermissoes")->currentText(), QStringLiteral("Diretoria"));
    QVERIFY(Entra(QStringLiteral("promovido"), antiga));
    QVERIFY(!Entra(QStringLiteral("promovido"), nova));
    t.clicar("btnCancelar");
}

void TstCadastroUsuarios::loginRepetidoRecusado()
{
    TelaCadastro<TfrmCadastroUsuarios> t;
    // The blanks around the login are deliberate: " gestor " must count as a repeat of "gestor".
    novoUsuario(t, QStringLiteral(" gestor "), QStringLiteral("Outro#12"), QStringLiteral("Outro#12"));
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Ops! | Já existe outro usuário cadastrado com a mesma descrição")}));
    QCOMPARE(QApplication::focusWidget(), t.controle("edtDescricao"));
    QCOMPARE(t.dados()->State(), dsInsert);
    t.clicar("btnCancelar");
    // A record is not a repeat of itself.
    localizar(t, QStringLiteral("gestor"));
    t.clicar("btnAlterar");
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstCadastroUsuarios::botoesDeOutrasEntradas()
{
    TelaCadastro<TfrmCadastroUsuarios> t;
    // The buttons are compared with the entries themselves rather than with a fixed value, so the
    // test holds whether or not the other library offers the form.
    QCOMPARE(t.controle("btnAdicionarFuncionario")->isEnabled(), DllCadastros()->CadastroFuncionarios != nullptr);
    QCOMPARE(t.controle("btnAdicionarGrupo")->isEnabled(), DllConfiguracoes()->CadastroGrupoPermissoes != nullptr);
}

// Tries to change or delete Master as gestor, first through the form and then by direct requests,
// since disabled controls alone would not prove that the server refuses. Master's own view of the
// record comes last.
void TstCadastroUsuarios::masterGuardadoDosOutros()
{
    QVERIFY(EntrarComo(QStringLiteral("gestor"), senhaGestor));
    {
        TelaCadastro<TfrmCadastroUsuarios> t;
        localizar(t, QStringLiteral("Master"));
        QVERIFY(!t.controle("btnAlterar")->isEnabled());
        QVERIFY(!t.controle("edtDescricao")->isEnabled());
        QVERIFY(!t.controle("cboGrupoPermissoes")->isEnabled());
        t.clicar("btnExcluir");
        QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Não é permitida a exclusão do usuário 'Master'.")}));
        localizar(t, QStringLiteral("Master"));
        // Nor by a request of its own.
        QVERIFY_THROWS_EXCEPTION(EIdHTTPProtocolException,
                                 TMetodosRest::RestToBln(QStringLiteral("TServerMethods/DefinirSenha"),
                                                         {AddParamInt(1), AddParamStr(QStringLiteral("x")),
                                                          AddParamStr(QStringLiteral("Tomada#1"))},
                                                         true));
        // Edits the record of key 1 with no form in between. Edit and the assignment must go
        // through, as the exception is expected from Post alone.
        const auto master = MetodoConsulta(QStringLiteral("TBD_Usuario.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), 1)});
        master->CDS()->Edit();
        master->CDS()->FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(0);
        QVERIFY_THROWS_EXCEPTION(EMetodoExterno, master->CDS()->Post());
    }
    // The block above has closed gestor's form by now, so the one opened next starts under
    // Master's session.
    QVERIFY(EntrarComo(QStringLiteral("Master"), m_sessao->servidor().senha()));
    TelaCadastro<TfrmCadastroUsuarios> t;
    localizar(t, QStringLiteral("Master"));
    // Its own login and group stay even for it.
    QVERIFY(t.controle("btnAlterar")->isEnabled());
    QVERIFY(!t.controle("edtDescricao")->isEnabled());
    QVERIFY(!t.controle("cboGrupoPermissoes")->isEnabled());
}

// Must stay the last test: once it has run, the password returned by the server object no longer
// opens a Master session.
void TstCadastroUsuarios::masterTrocaAPropriaSenha()
{
    const QString nova = QStringLiteral("Mestre#1");
    m_senhasDigitadas << nova;
    TelaCadastro<TfrmCadastroUsuarios> t;
    localizar(t, QStringLiteral("Master"));
    t.clicar("btnAlterar");
    t.controle<QCheckBox>("chkAlterarSenha")->click();
    t.digitar("edtSenhaAtual", m_sessao->servidor().senha());
    t.digitar("edtSenha", nova);
    t.digitar("edtConfirmarSenha", nova);
    t.clicar("btnGravar");
    // The session goes on with the new password.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.dados()->State(), dsBrowse);
    QVERIFY(Entra(QStringLiteral("Master"), nova));
    // The server object still returns the starting password, which makes it the old one to be
    // refused here.
    QVERIFY(!Entra(QStringLiteral("Master"), m_sessao->servidor().senha()));
    // Asks the server for the data again over the session already open, which would fail if
    // changing the password had ended it.
    t.dados()->Refresh();
    QVERIFY(t.dados()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Master")));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Installed once the application object exists and before any test opens a form.
    InstalarInterfaceUsuario();
    TstCadastroUsuarios teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastrousuarios.moc"
