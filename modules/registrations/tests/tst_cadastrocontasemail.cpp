/*
 * Drives the mail account form through its own buttons and edits, then compares the message boxes,
 * the form's dataset, the stored rows and what a local SMTP server recorded. The server starts
 * before the session, which takes the path of its certificate as an argument. preencher opens a
 * new record and types it; the tests then save or cancel and drain the boxes with tirarCaixas. All
 * tests share one session, so rows saved by one are there for the next: testeQueFalhaMostraErro
 * looks up the account that senhaGuardadaEnviaOTeste stored.
 */
#include "interfaceusuario.h"
#include "servidorsmtpteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrocontasemail.h"
#include "untmetodosconsulta.h"
#include "vigiajanelamodal.h"

#include <QCheckBox>
#include <QTest>

namespace {

using Tela = TelaCadastro<TfrmCadastroContasEmail>;

const QString obrigatorios = QStringLiteral("Ops! | Favor preencher os campo obrigatórios.");

// Makes a new query at each call, apart from the form's dataset, so counts and scans don't depend
// on what an open form holds.
std::unique_ptr<TConsulta> contas()
{
    return MetodoConsulta(QStringLiteral("TBD_ContasEMail.SQLCadastro"), {});
}

// Answers the recipient prompt: with that address, or cancels it when empty.
std::unique_ptr<VigiaJanelaModal> responderDestinatario(const QString &endereco, QString *titulo)
{
    // The lambda copies the address but keeps just the pointer to titulo, so that string must
    // outlive the watcher. Callers declare it outside the block that holds the watcher.
    return std::make_unique<VigiaJanelaModal>([endereco, titulo](QWidget *janela) {
        *titulo = janela->windowTitle();
        if (endereco.isEmpty()) {
            janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
            return;
        }
        janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(endereco);
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
}

} // namespace

// The mail accounts registry against the stand-in and a local SMTP server
// that asks for STARTTLS before the login: the required fields, the unique
// name, the write-only password and the test send through the account as
// the server keeps it. Every answer passes a relay that keeps it: none may
// hold the account's password.
class TstCadastroContasEmail final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these hooks by name: initTestCase and cleanupTestCase once, init and cleanup
    // around each test and each data row. Tests run in the order of the slots, so the last two
    // must stay in this order.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void modosTLSEmOrdem();
    void camposObrigatorios_data();
    void camposObrigatorios();
    void nomeRepetidoRecusado();
    void senhaGuardadaEnviaOTeste();
    void testeQueFalhaMostraErro();

private:
    // A new account on the SMTP server, every field filled but `semValor`.
    void preencher(Tela &t, const QString &nome, const QString &senha, const char *semValor = nullptr);

    // Declared before the session and so destroyed after it: members go in reverse order.
    std::unique_ptr<ServidorSmtpTeste> m_smtp;
    std::unique_ptr<SessaoTeste> m_sessao;
    // One source for both sides of the login: the server is built from these options and the form
    // gets the same user and password typed.
    ServidorSmtpTeste::Opcoes m_opcoes;
};

void TstCadastroContasEmail::initTestCase()
{
    m_smtp = std::make_unique<ServidorSmtpTeste>(m_opcoes);
    QVERIFY(m_smtp->iniciado());
    m_sessao = std::make_unique<SessaoTeste>(QStringList{QStringLiteral("--smtp-ca"), m_smtp->arquivoCertificado()},
                                             true);
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstCadastroContasEmail::init()
{
    // Drops boxes left by an earlier test, so that the lists compared later hold this test's own.
    m_sessao->tirarCaixas();
}

void TstCadastroContasEmail::cleanup()
{
    // An unexpected error fails the test here even when every check in its body passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstCadastroContasEmail::cleanupTestCase()
{
    const QByteArray respostas = m_sessao->retransmissor()->respostas();
    // The column name must appear: without it the two absences below would also pass on answers
    // that never carried the account's row.
    QVERIFY(respostas.contains("TSENHA_USUARIO"));
    QVERIFY(!respostas.contains(m_opcoes.senha.toUtf8()));
    QVERIFY(!respostas.contains("selado:"));
}

void TstCadastroContasEmail::preencher(Tela &t, const QString &nome, const QString &senha, const char *semValor)
{
    t.clicar("btnNovo");
    const QList<std::pair<const char *, QString>> digitados{
        {"edtDescricao", nome},
        {"edtEnderecoEmail", QStringLiteral("relatorios@orvik.test")},
        {"edtServidorSMTP", QStringLiteral("127.0.0.1")},
        {"edtPorta", QString::number(m_smtp->porta())},
        {"edtNomeUsuario", m_opcoes.usuario},
        {"EdtSenhaUsuario", senha}};
    for (const auto &[edicao, texto] : digitados) {
        // Compares the text, not the pointers. With semValor "edtPorta" the other five edits are
        // typed and the port is left untouched.
        if (!semValor || qstrcmp(edicao, semValor) != 0)
            t.digitar(edicao, texto);
    }
    t.controle<QCheckBox>("chkUsaSSL")->setChecked(true);
    // The TLS mode is picked from a list and not typed, so it needs its own test for the value to
    // leave out.
    if (!semValor || qstrcmp(semValor, "cboTipoTLS") != 0)
        t.escolher("cboTipoTLS", QStringLiteral("Requer TLS"));
}

void TstCadastroContasEmail::modosTLSEmOrdem()
{
    Tela t;
    QCOMPARE(t.itens("cboTipoTLS"), QStringList({QStringLiteral("Sem suporte a TLS"), QStringLiteral("TLS Implícito"),
                                                 QStringLiteral("Requer TLS"), QStringLiteral("TLS Explícito")}));
    // Each mode carries its position as data, from 0 for "Sem suporte a TLS" to 3 for "TLS
    // Explícito"; moving an item would break that match.
    for (int modo = 0; modo < 4; ++modo)
        QCOMPARE(t.controle<QComboBox>("cboTipoTLS")->itemData(modo).toInt(), modo);
    // Nothing to test before an account is saved.
    t.clicar("btnNovo");
    // No mode is chosen beforehand, which is why camposObrigatorios can find this field missing.
    QCOMPARE(t.controle<QComboBox>("cboTipoTLS")->currentIndex(), -1);
    QVERIFY(!t.controle("btnTestarEnvio")->isEnabled());
    t.clicar("btnCancelar");
}

void TstCadastroContasEmail::camposObrigatorios_data()
{
    QTest::addColumn<QByteArray>("semValor");
    // The row takes the control's name, so a failure tells which field was let through.
    for (const char *controle : {"edtPorta", "cboTipoTLS", "EdtSenhaUsuario", "edtServidorSMTP", "edtNomeUsuario"})
        QTest::newRow(controle) << QByteArray(controle);
}

void TstCadastroContasEmail::camposObrigatorios()
{
    QFETCH(QByteArray, semValor);
    const int antes = contas()->CDS()->RecordCount();
    Tela t;
    preencher(t, QStringLiteral("Incompleta"), m_opcoes.senha, semValor.constData());
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({obrigatorios}));
    // The refusal leads the user to the very field left out, and the record stays in insert so
    // that the typing isn't lost.
    QCOMPARE(QApplication::focusWidget(), t.controle(semValor.constData()));
    QCOMPARE(t.dados()->State(), dsInsert);
    t.clicar("btnCancelar");
    QCOMPARE(contas()->CDS()->RecordCount(), antes);
}

void TstCadastroContasEmail::nomeRepetidoRecusado()
{
    Tela t;
    preencher(t, QStringLiteral("Comercial"), QStringLiteral("outra-senha"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    preencher(t, QStringLiteral("Comercial"), QStringLiteral("outra-senha"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Já exixste um registro com esta descrição.")}));
    QCOMPARE(t.dados()->State(), dsInsert);
    t.clicar("btnCancelar");
    int iguais = 0;
    // Held in a variable because CDS() is reached through this object; a temporary would be gone
    // before the loop's first test.
    const auto lidas = contas();
    for (lidas->CDS()->First(); !lidas->CDS()->Eof(); lidas->CDS()->Next())
        iguais += lidas->CDS()->GetStr(QStringLiteral("TDESCRICAO")) == QStringLiteral("Comercial");
    QCOMPARE(iguais, 1);
}

void TstCadastroContasEmail::senhaGuardadaEnviaOTeste()
{
    Tela t;
    preencher(t, QStringLiteral("Envio de relatorios"), m_opcoes.senha);
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // After the save neither the dataset nor the edit gives the password back.
    QVERIFY(t.dados()->FieldByName(QStringLiteral("TSENHA_USUARIO"))->IsNull());
    QCOMPARE(t.controle<QLineEdit>("EdtSenhaUsuario")->text(), QString());

    // Changed without typing the password: the stored one stays.
    t.clicar("btnAlterar");
    QCOMPARE(t.controle<QLineEdit>("EdtSenhaUsuario")->text(), QString());
    t.digitar("edtEnderecoEmail", QStringLiteral("envio@orvik.test"));
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY(t.controle("btnTestarEnvio")->isEnabled());

    // Baseline for both sends: the cancelled prompt must leave the count as it is, the answered
    // one must add exactly one conversation.
    const int antes = m_smtp->conversas().size();
    QString titulo;
    {
        // The block ends this watcher right after the click, before the next prompt gets a watcher
        // of its own.
        const auto vigia = responderDestinatario(QString(), &titulo);
        t.clicar("btnTestarEnvio");
    }
    QCOMPARE(titulo, QStringLiteral("Teste de e-mail"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(m_smtp->conversas().size(), antes);

    {
        const auto vigia = responderDestinatario(QStringLiteral("destino@orvik.test"), &titulo);
        t.clicar("btnTestarEnvio");
    }
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Aviso | Teste de envio de e-mail efetuado com sucesso.")}));
    const auto conversas = m_smtp->conversas(antes + 1);
    QCOMPARE(conversas.size(), antes + 1);
    const ServidorSmtpTeste::Conversa &c = conversas.constLast();
    QVERIFY(c.tlsIniciado);
    QVERIFY(c.autenticado);
    // The sender is the address typed in the second save. With the login accepted, it shows that
    // the blank password of that change did not replace the stored one.
    QCOMPARE(c.remetente, QStringLiteral("<envio@orvik.test>"));
    QCOMPARE(c.destinatarios, QStringList{QStringLiteral("<destino@orvik.test>")});
}

void TstCadastroContasEmail::testeQueFalhaMostraErro()
{
    Tela t;
    QVERIFY(t.dados()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Envio de relatorios")));
    // A password typed on a change replaces the stored one.
    t.clicar("btnAlterar");
    t.digitar("EdtSenhaUsuario", QStringLiteral("senha-errada"));
    t.clicar("btnGravar");
    // Saving raises no box: a wrong password comes to light when the account is used, not when it
    // is stored.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int antes = m_smtp->conversas().size();
    QString titulo;
    {
        const auto vigia = responderDestinatario(QStringLiteral("destino@orvik.test"), &titulo);
        t.clicar("btnTestarEnvio");
    }
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Ops! | Não foi possível enviar o e-mail de teste. Verifique os dados da conta "
                                         "e se o servidor SMTP está acessível.")}));
    const auto conversas = m_smtp->conversas(antes + 1);
    QCOMPARE(conversas.size(), antes + 1);
    // AUTH was sent and the login failed, so the failure comes from the password and not from the
    // connection. The empty message shows that nothing was delivered after the refusal.
    QVERIFY(conversas.constLast().comandos.contains(QStringLiteral("AUTH")));
    QVERIFY(!conversas.constLast().autenticado);
    QVERIFY(conversas.constLast().mensagem.isEmpty());
}

int main(int argc, char *argv[])
{
    // Widgets need the application object, so it comes before anything that may open a form. The
    // result of qExec is the exit code, zero when all tests pass.
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstCadastroContasEmail teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastrocontasemail.moc"
