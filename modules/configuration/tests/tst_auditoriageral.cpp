/*
 * Tests the general audit form by working its controls and then reading the parameters and records
 * of its query. One session serves the whole class: initTestCase opens it and renames a district,
 * which leaves a known change in the audit. Each test builds its own form through Tela, so choices
 * do not leak from one to the next. After each test cleanup logs the main user in again and fails
 * on errors nobody expected.
 */
#include "conexaoteste.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "interfaceusuario.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmauditoriageral.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

// The general audit on the screen, driven through its controls.
struct Tela
{
    // The window must be active before the tests go on, since apagar sends a key to the box that
    // has the focus. A failed check returns only from this constructor, not from the test.
    Tela()
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    template <typename T = QWidget>
    T *controle(const char *nome) { return form.findChild<T *>(QLatin1String(nome)); }
    QComboBox *combo(const char *nome) { return controle<QComboBox>(nome); }
    // Chooses by visible text, so the order of the list does not matter. A missing text is
    // reported by name, and the check then leaves only this helper.
    void escolher(const char *nome, const QString &texto)
    {
        QComboBox *c = combo(nome);
        const int i = c->findText(texto);
        QVERIFY2(i >= 0, qPrintable(texto));
        c->setCurrentIndex(i);
    }
    // Clears the choice as a user would, with the Delete key, so the form's own key handling is
    // tested as well.
    void apagar(const char *nome)
    {
        combo(nome)->setFocus();
        QTest::keyClick(combo(nome), Qt::Key_Delete);
    }
    void consultar() { controle<QPushButton>("btnConsultar")->click(); }
    // The changes of a district's name: the table chosen after the kind
    // (choosing it reads its fields).
    void escolherAlteracaoDoBairro()
    {
        // The kind comes first because it reads the tables again and picks the first one. Clearing
        // the table next makes the choice of TBAIRROS a real change even if it was already
        // selected; without a change of index the combo would send no signal and the fields would
        // not be read.
        escolher("cboTipoAuditoria", QStringLiteral("Alteração na tabela"));
        apagar("cboTabela");
        escolher("cboTabela", QStringLiteral("TBAIRROS"));
        escolher("cboCampo", QStringLiteral("TDESCRICAO"));
    }
    TOrvikClientDataSet *resultado() { return controle<TOrvikClientDataSet>("cdsAuditoriaGeral"); }
    QVariant parametro(const char *nome)
    {
        // A parameter the query lacks comes back as an invalid QVariant, which reads as 0 or as an
        // empty text.
        const TParam *p = resultado()->Parametros().FindParam(QLatin1String(nome));
        return p ? p->Value : QVariant();
    }
    QStringList itens(const char *nome)
    {
        QStringList r;
        for (int i = 0; i < combo(nome)->count(); ++i)
            r.append(combo(nome)->itemText(i));
        return r;
    }

    TfrmAuditoriaGeral form{nullptr};
};

// Renames a district, which the server audits with the field written.
int bairroRenomeado(const QString &antes, const QString &depois)
{
    // Two saves are needed: the first creates the district under its old name, and the second is
    // the change that the audit records. The key returned lets a test filter on this district
    // alone.
    TConsulta bairro;
    bairro.ConectarTabela(QStringLiteral("TBD_Bairros.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), 0)});
    bairro.Novo(false);
    bairro.CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(antes);
    bairro.Gravar();
    // Read right after the insert, before the record is opened again for the change.
    const int chave = bairro.UltimaChaveInserida();
    bairro.Alterar();
    bairro.CDS()->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(depois);
    bairro.Gravar();
    return chave;
}

} // namespace

class TstAuditoriaGeral final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parametros_data();
    void parametros();
    void periodoDataEHora();
    void tipoRelerTabelas();
    void tipoMantemOsCampos();
    void consultaMostraOValor();
    void semODireitoORecusaDoServidor();
    void entradaDaBiblioteca();

private:
    // Held by pointer because the session is created in initTestCase, not together with the test
    // object.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Key of the district renamed at the start, used by consultaMostraOValor as its filter.
    int m_bairro = 0;
};

void TstAuditoriaGeral::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_bairro = bairroRenomeado(QStringLiteral("Guanabara"), QStringLiteral("Jardim Guanabara"));
    QVERIFY(m_bairro > 0);
}

void TstAuditoriaGeral::init()
{
    // Throws away message boxes left from before, so a test that checks them sees only its own.
    m_sessao->tirarCaixas();
}

void TstAuditoriaGeral::cleanup()
{
    // semODireitoORecusaDoServidor logs in as the demo user; going back here keeps the following
    // tests from running without the right.
    QVERIFY(EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()));
    // Errors gathered during the test fail it here, even when its own checks passed. The list is
    // then emptied for the next one.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstAuditoriaGeral::parametros_data()
{
    // The first three columns are what is entered on the form; the last three are what the query
    // must receive. A kind of -1 means no filter by kind, and 0 means no filter by key or user.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<int>("tipoLog");
    QTest::addColumn<int>("chaveTabela");
    QTest::addColumn<bool>("comUsuario");
    // A kind or user of "-" is chosen and then cleared with Delete.
    QTest::newRow("nada escolhido") << QString() << QString() << QString() << -1 << 0 << false;
    QTest::newRow("todos os tipos") << QStringLiteral("(Todos os tipos)") << QString() << QString() << -1 << 0 << false;
    // The login kind is number 0, which is why "no kind" has to be -1 and not 0.
    QTest::newRow("login") << QStringLiteral("Login no sistema") << QString() << QString() << 0 << 0 << false;
    QTest::newRow("viagem desfeita") << QStringLiteral("Lançamento de viagem desfeito") << QString() << QString() << 14
                                     << 0 << false;
    QTest::newRow("tipo apagado") << QStringLiteral("-") << QString() << QString() << -1 << 0 << false;
    // The spaces around the number are dropped, so " 42 " filters by key 42.
    QTest::newRow("chave") << QString() << QStringLiteral(" 42 ") << QString() << -1 << 42 << false;
    // Text that is not wholly a number gives 0; the leading 4 is not used by itself.
    QTest::newRow("chave que não é número") << QString() << QStringLiteral("4a2") << QString() << -1 << 0 << false;
    QTest::newRow("usuário") << QString() << QString() << QStringLiteral("Master") << -1 << 0 << true;
    QTest::newRow("usuário apagado") << QString() << QString() << QStringLiteral("-") << -1 << 0 << false;
}

void TstAuditoriaGeral::parametros()
{
    QFETCH(QString, tipo);
    QFETCH(QString, chave);
    QFETCH(QString, usuario);
    QFETCH(int, tipoLog);
    QFETCH(int, chaveTabela);
    QFETCH(bool, comUsuario);
    Tela t;
    // Choosing and then clearing must give the same parameters as never having chosen.
    if (tipo == u"-") {
        t.escolher("cboTipoAuditoria", QStringLiteral("Login no sistema"));
        t.apagar("cboTipoAuditoria");
    } else if (!tipo.isEmpty()) {
        t.escolher("cboTipoAuditoria", tipo);
    }
    if (usuario == u"-") {
        t.escolher("cboUsuario", QStringLiteral("Master"));
        t.apagar("cboUsuario");
    } else if (!usuario.isEmpty()) {
        t.escolher("cboUsuario", usuario);
    }
    // As pasted: the box takes digits only from the keyboard.
    t.controle<QLineEdit>("edtChaveRegistro")->setText(chave);
    t.consultar();
    // Not even the malformed key may raise a message box.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(t.parametro("TIPOLOG").toInt(), tipoLog);
    QCOMPARE(t.parametro("CHAVE_TABELA").toInt(), chaveTabela);
    // The rows that choose a user choose Master, who is also the one logged in, so the expected
    // code comes from the session.
    QCOMPARE(t.parametro("USUARIO").toInt(), comUsuario ? dm->Instancia()->InformacoesUsuario()->Codigo() : 0);
    QCOMPARE(t.resultado()->Active(), true);
}

void TstAuditoriaGeral::periodoDataEHora()
{
    Tela t;
    // From the server's day at midnight to its time of day.
    const QDateTime servidor = DataHoraServidor();
    QCOMPARE(t.controle<QDateEdit>("dtpDataDe")->date(), servidor.date());
    QCOMPARE(t.controle<QTimeEdit>("dtpHoraDe")->time(), QTime(0, 0));
    QCOMPARE(t.controle<QDateEdit>("dtpDataAte")->date(), servidor.date());
    // The form read the clock a little before the test did, so up to two minutes between the two
    // times are accepted.
    QVERIFY(t.controle<QTimeEdit>("dtpHoraAte")->time().secsTo(servidor.time()) < 120);

    // Each end of the period gets its own day and hour, so a mix-up between the two ends or
    // between date and time would show.
    t.controle<QDateEdit>("dtpDataDe")->setDate(QDate(2024, 3, 5));
    t.controle<QTimeEdit>("dtpHoraDe")->setTime(QTime(7, 30));
    t.controle<QDateEdit>("dtpDataAte")->setDate(QDate(2024, 3, 6));
    t.controle<QTimeEdit>("dtpHoraAte")->setTime(QTime(18, 45));
    // With table and field cleared, both parameters must be empty, which the last two checks
    // confirm.
    t.apagar("cboTabela");
    t.apagar("cboCampo");
    t.consultar();
    QCOMPARE(t.parametro("DATA_INI").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(7, 30)));
    QCOMPARE(t.parametro("DATA_FIN").toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(18, 45)));
    QCOMPARE(t.parametro("TABELA").toString(), QString());
    QCOMPARE(t.parametro("CAMPO").toString(), QString());
}

void TstAuditoriaGeral::tipoRelerTabelas()
{
    Tela t;
    // Before any kind is chosen the list already offers the tables that have entries, among them
    // the one of the renamed district.
    QVERIFY(t.itens("cboTabela").contains(u"TBAIRROS"));
    t.escolher("cboTipoAuditoria", QStringLiteral("Login no sistema"));
    // Logins name no table.
    QCOMPARE(t.itens("cboTabela"), QStringList());
    QCOMPARE(t.itens("cboCampo"), QStringList());
    // Going back to a kind that names tables must fill the list again and select its first item.
    t.escolher("cboTipoAuditoria", QStringLiteral("Alteração na tabela"));
    QVERIFY(t.itens("cboTabela").contains(u"TBAIRROS"));
    QCOMPARE(t.combo("cboTabela")->currentIndex(), 0);
    // Choosing a table reads its fields, the first one chosen.
    t.apagar("cboTabela");
    // The table was cleared just before, so this choice changes the index and has the fields read.
    t.escolher("cboTabela", QStringLiteral("TBAIRROS"));
    QVERIFY(t.itens("cboCampo").contains(u"TDESCRICAO"));
    QCOMPARE(t.combo("cboCampo")->currentIndex(), 0);
}

// Another kind reads its tables again and picks the first, but the field
// box keeps the fields it had, the first chosen.
void TstAuditoriaGeral::tipoMantemOsCampos()
{
    Tela t;
    t.escolherAlteracaoDoBairro();
    // Copied before the kind changes, to be compared with the list after it.
    const QStringList campos = t.itens("cboCampo");
    QVERIFY(campos.contains(u"TDESCRICAO"));
    // Logins name no table: the field box still has the district's fields.
    t.escolher("cboTipoAuditoria", QStringLiteral("Login no sistema"));
    QCOMPARE(t.itens("cboTabela"), QStringList());
    QCOMPARE(t.itens("cboCampo"), campos);
    // The list is the same but the choice is not: TDESCRICAO had been picked, and the box is back
    // on its first field.
    QCOMPARE(t.combo("cboCampo")->currentIndex(), 0);
}

void TstAuditoriaGeral::consultaMostraOValor()
{
    Tela t;
    t.escolherAlteracaoDoBairro();
    // Together with the kind, table and field, the key narrows the search to the single change
    // made in initTestCase.
    t.controle<QLineEdit>("edtChaveRegistro")->setText(QString::number(m_bairro));
    // Entries written after the form opened need a later end.
    t.controle<QDateEdit>("dtpDataAte")->setDate(t.controle<QDateEdit>("dtpDataAte")->date().addDays(1));
    t.consultar();
    // Creating the district is not counted, because the search asks only for changes: one rename,
    // one record.
    QCOMPARE(t.resultado()->RecordCount(), 1);
    // The box shows the value written by the change, not the former name "Guanabara".
    QCOMPARE(t.controle<QPlainTextEdit>("memValor")->toPlainText(), QStringLiteral("Jardim Guanabara"));
    auto *grade = t.controle<QTableView>("grdAuditoriaGeral");
    QStringList titulos;
    // Hidden columns are skipped, so the list below is what the user sees, in the order of the
    // model's columns.
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (!grade->isColumnHidden(c))
            titulos.append(grade->model()->headerData(c, Qt::Horizontal).toString());
    }
    QCOMPARE(titulos, (QStringList{QStringLiteral("Usuário"), QStringLiteral("Data/Hora"), QStringLiteral("Estação"),
                                   QStringLiteral("Descrição"), QStringLiteral("Chave do registro"),
                                   QStringLiteral("Tabela"), QStringLiteral("Campo")}));
}

void TstAuditoriaGeral::semODireitoORecusaDoServidor()
{
    // The demo user lacks the right to the audit; the main user comes back in cleanup.
    QVERIFY(EntrarComo(m_sessao->servidor().usuarioDemo(), m_sessao->servidor().senhaDemo()));
    QString recusa;
    try {
        // Building the form is enough to be refused, so it is never shown. If nothing were thrown,
        // `recusa` would stay empty and the check below would fail.
        TfrmAuditoriaGeral form(nullptr);
    } catch (const Exception &e) {
        recusa = e.Message();
    }
    QVERIFY2(recusa.contains(u"LCONSULTAAUDITORIA_ACESSAR"), qPrintable(recusa));
    // The search itself too, whoever asks it.
    QString pesquisa;
    try {
        // Calls the query without the form, which shows that the server refuses it by itself and
        // does not depend on the screen.
        MetodoConsulta(QStringLiteral("TBD_Auditoria.SQLPesquisa"), {});
    } catch (const Exception &e) {
        pesquisa = e.Message();
    }
    QVERIFY2(pesquisa.contains(u"LCONSULTAAUDITORIA_ACESSAR"), qPrintable(pesquisa));
}

void TstAuditoriaGeral::entradaDaBiblioteca()
{
    // Opens the form through the library's entry, as other modules do, and recognises it by the
    // title of the modal window.
    QCOMPARE(TituloDaJanelaModal([] { DllConfiguracoes()->TelaAuditoriaGeral(); }), QStringLiteral("Auditoria geral do sistema"));
}

int main(int argc, char *argv[])
{
    // Stands where QTEST_MAIN would be; what it returns becomes the exit code, so a failure
    // reaches whoever started the program.
    return ExecutarTambemEmPostgres<TstAuditoriaGeral>(argc, argv);
}

#include "tst_auditoriageral.moc"
