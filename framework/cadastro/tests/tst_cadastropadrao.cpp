/*
 * Drives forms built on TfrmCadastroPadrao by clicks, typed keys and menu events, then checks the
 * boxes shown, the dataset's state and what the server holds. One session, made before the first
 * test, serves them all, so rows stored by one test are still there for the next. Small
 * descendants connect the form to one table each, and helper functions create rows and reread them
 * from the server. A VigiaJanelaModal answers modal windows and has to exist before the step that
 * opens one, because that step returns only after the window has closed.
 */
#include "conexaoteste.h"
#include "dmbelvane.h"
#include "sessaoteste.h"
#include "tfrmcadastropadrao.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjpermissoes.h"
#include "uobjusuario.h"
#include "uorvikclientdataset.h"
#include "usuariosteste.h"
#include "vigiajanelamodal.h"

#include <QLabel>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// A registry that holds one permission group at a time (its query takes the
// key) and moves the group's users to another group when it is deleted.
class TfrmCadastroGruposTeste final : public TfrmCadastroPadrao
{
public:
    TfrmCadastroGruposTeste(int chave, bool transferir) : TfrmCadastroPadrao(nullptr), m_transferir(transferir)
    {
        // With CHAVE in the query the dataset holds that one group, or nothing when the key
        // doesn't exist: tabelaVazia passes 987654 to get an open but empty table. The same
        // parameter makes Localizar reopen the query instead of searching the loaded rows.
        Cadastro().ConectarTabela(QStringLiteral("TBD_GruposPermissoes.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("CHAVE"), chave)}, false, false, cdsCadastro);
    }

    // Takes the route of a click on btnExcluir, through executar, but also works while the button
    // is disabled, when click() would do nothing. The test of the missing permission depends on
    // that.
    void excluir() { executar([this] { btnExcluirClick(); }); }

protected:
    void btnExcluirClick() override
    {
        if (!m_transferir) {
            TfrmCadastroPadrao::btnExcluirClick();
            return;
        }
        // The base method is called here only for its refusal: without the permission it aborts,
        // and the abort skips the transferring delete below.
        if (!permissaoExcluir)
            TfrmCadastroPadrao::btnExcluirClick();
        // Differs from the base class in the third argument and the query name: this delete opens
        // a window that asks which group takes over the users of the deleted one.
        Cadastro().Excluir(false, true, true, QStringLiteral("TBD_GruposPermissoes.SQLListaGrupoPermissoes"));
    }

private:
    bool m_transferir;
};

// A registry of one company's registrations settings: its table has the
// company column.
class TfrmConfiguracoesTeste final : public TfrmCadastroPadrao
{
public:
    // What novoRegistroRecebeAEmpresa needs from this table is its NCHEMPRESA field, which the
    // form looks up by name after an insert.
    TfrmConfiguracoesTeste() : TfrmCadastroPadrao(nullptr)
    {
        Cadastro().ConectarTabela(QStringLiteral("TBD_ConfiguracoesCadastros.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("EMPRESA"), -1)}, false, false, cdsCadastro);
    }
};

// The countries registry, as a registry that asked nobody for the user's
// rights: every session reads the table, keys write it.
class TfrmPaisesTeste final : public TfrmCadastroPadrao
{
public:
    TfrmPaisesTeste() : TfrmCadastroPadrao(nullptr)
    {
        // Has to follow the base constructor, which sets it to true. With false, btnGravarClick
        // goes straight to Gravar, so in the refused-save test the only possible objection is the
        // server's.
        validarPreenchimento = false;
        Cadastro().ConectarTabela(QStringLiteral("TBD_Paises.SQLCadastro"), {}, false, false, cdsCadastro);
    }
};

// The countries registry with an edit whose leaving runs a handler on the
// descendant's own state, as the forms that recalculate on leaving do.
class TfrmSaidaDeEdicaoTeste final : public TfrmCadastroPadrao
{
public:
    explicit TfrmSaidaDeEdicaoTeste(int &saidas) : TfrmCadastroPadrao(nullptr), m_saidas(saidas)
    {
        validarPreenchimento = false;
        Cadastro().ConectarTabela(QStringLiteral("TBD_Paises.SQLCadastro"), {}, false, false, cdsCadastro);
        // As a child of pnlCadastro the edit is deleted by the base part of the form, when the
        // members of this class are already gone.
        edtValor = new QLineEdit(pnlCadastro);
        // Naming the form as the receiver is what lets the base destructor cut this connection,
        // since it disconnects the form's children from the form.
        connect(edtValor, &QLineEdit::editingFinished, this, [this] { ++m_saidas; });
    }

    QLineEdit *edtValor = nullptr;

private:
    // Refers to the test's own variable, because the count is read after the form has been
    // deleted.
    int &m_saidas;
};

// Key 0 stands for a group not stored yet. The key is read after Gravar, as the caller needs the
// one the stored record has.
int criarGrupo(const QString &nome)
{
    TGruposPermissoes g(0);
    g.setDescricao(nome);
    g.setControleTotal(false);
    g.Gravar();
    return g.chave();
}

// The group must be stored already: pass a key that criarGrupo returned.
int criarUsuario(const QString &login, int grupo)
{
    TUsuario u(0);
    u.setDescricao(login);
    u.setAtivo(true);
    u.setGrupoPermissoes(grupo);
    u.Gravar();
    return u.chave();
}

// Asks the server anew on each call and gives 0 when there is no such user. The first query guards
// the second, so the group column isn't read from an empty result.
int grupoDoUsuario(int usuario)
{
    return MetodoToInt(QStringLiteral("TBD_Usuario.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), usuario)})
               ? MetodoConsulta(QStringLiteral("TBD_Usuario.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), usuario)})
                     ->CDS()
                     ->GetInt(QStringLiteral("NCHGRUPOPERMISSOES"))
               : 0;
}

// Looks at the server's data and not at the form's dataset, so a row that vanished only locally
// still counts as existing.
bool grupoExiste(int grupo)
{
    return MetodoToInt(QStringLiteral("TBD_GruposPermissoes.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), grupo)})
           != 0;
}

} // namespace

// Qt Test runs initTestCase once, init and cleanup around each test and each data row, and the
// tests in the order declared here. A slot ending in _data supplies the rows of the test with the
// same name.
class TstCadastroPadrao final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exclusaoTransfereRelacionados();
    void transferenciaCanceladaNaoExclui();
    void exclusaoSemPermissaoNaoChegaAoServidor();
    void localizarReabreComAChave();
    void localizarDuranteEdicaoMantemOQueFoiDigitado();
    void tabelaVazia();
    void novoRegistroRecebeAEmpresa();
    void controleIsentoNaoBloqueia();
    void gravacaoRecusadaMantemOQueFoiDigitado_data();
    void gravacaoRecusadaMantemOQueFoiDigitado();
    void pesquisaSoOndeHa();
    void destruicaoNaoRodaSaidaDaEdicao();

private:
    // Built in initTestCase, when main already has its QApplication, and released with this
    // object, before the QApplication goes.
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstCadastroPadrao::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the tests, so none of them has to ask
    // whether the session is ready.
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

// Boxes left over from an earlier test would appear in the next comparison, and a changed
// respostaPerguntas would alter the course of a delete.
void TstCadastroPadrao::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// Catches an error window that the test itself didn't look for, and fails the test that has just
// run.
void TstCadastroPadrao::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
}

void TstCadastroPadrao::exclusaoTransfereRelacionados()
{
    const int origem = criarGrupo(QStringLiteral("Origem"));
    const int destino = criarGrupo(QStringLiteral("Destino"));
    const int usuario = criarUsuario(QStringLiteral("transferido"), origem);

    TfrmCadastroGruposTeste form(origem, true);
    form.show();
    QString listados;
    // Runs while excluir is still waiting for the window. The row is picked by its text, since
    // groups stored by other tests may be in the list too.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        auto *lista = janela->findChild<QListWidget *>(QStringLiteral("cboTransferirPara"));
        for (int i = 0; i < lista->count(); ++i) {
            listados += lista->item(i)->text() + QLatin1Char(';');
            if (lista->item(i)->text() == QLatin1String("Destino"))
                lista->setCurrentRow(i);
        }
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    form.excluir();

    // Checked before the boxes: if Destino wasn't offered, no row was picked by the watcher, and
    // the names that were offered appear in the failure text.
    QVERIFY2(listados.contains(QLatin1String("Destino;")), qPrintable(listados));
    // The whole list is compared, so a missing box, an additional one or another order fails as
    // well.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Excluir | Deseja realmente excluir o registro?"),
                                                   QStringLiteral("Aviso | Registro excluído com sucesso!")}));
    QVERIFY(!grupoExiste(origem));
    // The user must survive the delete of its group and point to the chosen one.
    QCOMPARE(grupoDoUsuario(usuario), destino);
}

void TstCadastroPadrao::transferenciaCanceladaNaoExclui()
{
    const int grupo = criarGrupo(QStringLiteral("Fica"));
    const int usuario = criarUsuario(QStringLiteral("fica"), grupo);
    TfrmCadastroGruposTeste form(grupo, true);
    form.show();
    // The window's close box counts as Cancel.
    const VigiaJanelaModal vigia([](QWidget *janela) { janela->close(); });
    // init left respostaPerguntas at true, so the confirmation is accepted and it is the closed
    // transfer window that stops the delete.
    form.excluir();

    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Excluir | Deseja realmente excluir o registro?"),
                                                   QStringLiteral("Aviso | O registro não foi excluido..")}));
    QVERIFY(grupoExiste(grupo));
    QCOMPARE(grupoDoUsuario(usuario), grupo);
    // The form also has to keep the record: a local row removed before the cancel would give
    // another key, or 0.
    QCOMPARE(form.ChaveCadastro(), grupo);
}

void TstCadastroPadrao::exclusaoSemPermissaoNaoChegaAoServidor()
{
    // The server's delete control removes the record itself: asking for the
    // permission only when the local row goes would be too late.
    const int grupo = criarGrupo(QStringLiteral("Protegido"));
    TfrmCadastroGruposTeste form(grupo, false);
    form.AplicarPermissoes(true, true, false);
    form.show();
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnExcluir"))->isEnabled());
    // The log covers the whole session and earlier deletes may already be in it, so the count is
    // compared with itself before and after the attempt, not with zero.
    const qsizetype pedidos = m_sessao->servidor().log().count(QLatin1String("ControlarExclusao"));
    form.excluir();

    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral("Ops! | Você não possui permissão para excluir o cadastro.")}));
    QCOMPARE(m_sessao->servidor().log().count(QLatin1String("ControlarExclusao")), pedidos);
    QVERIFY(grupoExiste(grupo));
}

void TstCadastroPadrao::localizarReabreComAChave()
{
    const int primeiro = criarGrupo(QStringLiteral("Primeiro"));
    const int segundo = criarGrupo(QStringLiteral("Segundo"));
    TfrmCadastroGruposTeste form(primeiro, false);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.ChaveCadastro(), primeiro);

    // Presses Ctrl+L, answers the window with the given text and returns its title and label, as
    // in "Localizar/Código". The result stays empty if no window opened.
    const auto localizar = [&](const QString &texto) {
        QString titulo;
        const VigiaJanelaModal vigia([&, texto](QWidget *janela) {
            titulo = janela->windowTitle() + QLatin1Char('/')
                     + janela->findChild<QLabel *>(QStringLiteral("lblLegenda"))->text();
            janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(texto);
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        // Qt delivers a window's shortcut only while that window is active, and the modal window
        // of an earlier call has taken the activation away.
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return QStringLiteral("(o formulário não ficou ativo)");
        QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
        return titulo;
    };
    // The form was opened with the key of the first group, so the second isn't among its rows:
    // finding it proves that the query was asked again with the typed key.
    QCOMPARE(localizar(QString::number(segundo)), QStringLiteral("Localizar/Código"));
    QCOMPARE(form.ChaveCadastro(), segundo);
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("edtDescricao"))->text(), QStringLiteral("Segundo"));
    QVERIFY(m_sessao->tirarCaixas().isEmpty());

    // No group has this key, so the reopened dataset is empty and the notice is the only box
    // expected.
    localizar(QStringLiteral("987654"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Aviso | Registro não localizado.")}));

    // Ctrl+Shift+L is another key: nothing opens.
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstCadastroPadrao::localizarDuranteEdicaoMantemOQueFoiDigitado()
{
    const int grupo = criarGrupo(QStringLiteral("Editado"));
    TfrmCadastroGruposTeste form(grupo, false);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The description is read-only until the record is in edit, so without this click the typed
    // keys would be ignored.
    form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
    descricao->selectAll();
    QTest::keyClicks(descricao, QStringLiteral("Editado e nao salvo"));
    // A prompt would open, and be answered, while the key is handled.
    const VigiaJanelaModal vigia([](QWidget *janela) { static_cast<QDialog *>(janela)->reject(); });
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);

    // The refusal must come before the number is asked for: a window that opened and was then
    // rejected would also leave the text intact.
    QVERIFY(!vigia.agiu());
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList({QStringLiteral(
                 "Ops! | Antes de localizar outro registro salve ou cancele as alterações do registro.")}));
    QCOMPARE(form.DataSetCadastro()->State(), dsEdit);
    QCOMPARE(descricao->text(), QStringLiteral("Editado e nao salvo"));
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    // Makes sure the row can be read back before its description is compared, so a missing row and
    // a wrong text fail at different places.
    QCOMPARE(MetodoToStr(QStringLiteral("TBD_GruposPermissoes.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), grupo)})
                 .isEmpty(),
             false);
    QCOMPARE(MetodoConsulta(QStringLiteral("TBD_GruposPermissoes.SQLCadastro"), {AddParamInt(QStringLiteral("CHAVE"), grupo)})
                 ->CDS()
                 ->GetStr(QStringLiteral("TDESCRICAO")),
             QStringLiteral("Editado e nao salvo"));
}

void TstCadastroPadrao::tabelaVazia()
{
    // The query matches no group, so the form is idle with nothing to act on: inserting, searching
    // and moving stay possible, while what needs a record is off.
    TfrmCadastroGruposTeste form(987654, false);
    form.show();
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("btnNovo"))->isEnabled());
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->isEnabled());
    QVERIFY(form.findChild<QWidget *>(QStringLiteral("btnNavegador"))->isEnabled());
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->isEnabled());
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnExcluir"))->isEnabled());
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->isEnabled());
    // Sent straight to the form, which works out the menu's state and shows it with popup. As
    // popup returns at once, the open menu can be inspected in the next lines.
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5), form.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&form, &evento);
    auto *menu = form.findChild<QMenu *>(QStringLiteral("mnuCadastro"));
    // Index 1 is the audit item: the form adds the search item first. The text compared below
    // confirms it.
    QVERIFY(!menu->actions().at(1)->isEnabled());
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Auditoria"));
    menu->close();
    QCOMPARE(form.ChaveCadastro(), 0);
    QVERIFY(m_sessao->tirarCaixas().isEmpty());
}

void TstCadastroPadrao::novoRegistroRecebeAEmpresa()
{
    TfrmConfiguracoesTeste form;
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("btnNovo"))->click();
    QCOMPARE(form.DataSetCadastro()->State(), dsInsert);
    // Comes first because a company code of 0 would equal the value of a field nobody filled, and
    // the next comparison would prove nothing.
    QVERIFY(dm->Instancia()->InformacoesEmpresa.Codigo > 0);
    QCOMPARE(form.DataSetCadastro()->GetInt(QStringLiteral("NCHEMPRESA")), dm->Instancia()->InformacoesEmpresa.Codigo);
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
}

void TstCadastroPadrao::controleIsentoNaoBloqueia()
{
    const int grupo = criarGrupo(QStringLiteral("Sem nome depois"));
    TfrmCadastroGruposTeste form(grupo, false);
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
    descricao->selectAll();
    // Deletes the selected text, which leaves the required description empty in the editor. The
    // save must notice this although nothing has been posted.
    QTest::keyClick(descricao, Qt::Key_Delete);
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    QCOMPARE(m_sessao->tirarCaixas(), QStringList({QStringLiteral("Ops! | Favor preencher os campo obrigatórios.")}));
    QCOMPARE(form.DataSetCadastro()->State(), dsEdit);

    // Exempts the edit and repeats the same save: now no box appears and the record leaves edit,
    // so it was the form's own check that blocked it.
    form.ObterCamposSemValidarPreenchimento({descricao});
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    QVERIFY(m_sessao->tirarCaixas().isEmpty());
    QCOMPARE(form.DataSetCadastro()->State(), dsBrowse);
}

void TstCadastroPadrao::gravacaoRecusadaMantemOQueFoiDigitado_data()
{
    // One row starts from an insert and the other from an edit, since a refused save has to return
    // to the state it came from.
    QTest::addColumn<bool>("novo");
    QTest::newRow("novo registro") << true;
    QTest::newRow("registro alterado") << false;
}

// A save the server refuses is a plain message with the server's reason,
// not an error report, and the record stays in edit with what was typed:
// the user may fix it, or cancel back to what is stored.
void TstCadastroPadrao::gravacaoRecusadaMantemOQueFoiDigitado()
{
    QFETCH(bool, novo);
    // Stores the country while the session's own user is still logged in, as the next user may not
    // write. The form is never shown, so the record is filled through the dataset; 0 reports a
    // failed save.
    const int pais = [] {
        TfrmPaisesTeste form;
        form.Cadastro().Novo(true);
        form.DataSetCadastro()->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QStringLiteral("Guardado"));
        return form.Cadastro().Gravar() ? form.ChaveCadastro() : 0;
    }();
    QVERIFY(pais > 0);
    // Both data rows run against the same database, so each has a login of its own and no user is
    // created twice.
    const QString login = novo ? QStringLiteral("semdireitos1") : QStringLiteral("semdireitos2");
    CriarUsuario(login, QStringLiteral("senha-") + login, CriarGrupo(login, {}));
    QVERIFY(EntrarComo(login, QStringLiteral("senha-") + login));
    // A failed check returns from the test at once, and the guard restores the session's user even
    // then. Declared before the form, it runs after the form is destroyed.
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });

    TfrmPaisesTeste form;
    form.show();
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
    // Sets the row to which cancelling has to return, for the new record as well as for the
    // changed one.
    QVERIFY(form.DataSetCadastro()->Locate(QStringLiteral("CHAVE"), pais));
    form.findChild<QPushButton *>(novo ? QStringLiteral("btnNovo") : QStringLiteral("btnAlterar"))->click();
    descricao->selectAll();
    QTest::keyClicks(descricao, QStringLiteral("Digitado e recusado"));
    // The form's own permissions are all still true, so its dataset events let the record through
    // and the refusal comes from the server.
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();

    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.constFirst().startsWith(QStringLiteral("Ops! | Você não possui permissão para ")),
             qPrintable(caixas.constFirst()));
    QVERIFY2(caixas.constFirst().contains(u"LPAISES_CADASTRO"), qPrintable(caixas.constFirst()));
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    // The record must go back to the state it was in, and the defaults of a new record must not
    // overwrite the typed text.
    QCOMPARE(form.DataSetCadastro()->State(), novo ? dsInsert : dsEdit);
    QCOMPARE(descricao->text(), QStringLiteral("Digitado e recusado"));
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->isEnabled());

    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    QCOMPARE(form.DataSetCadastro()->State(), dsBrowse);
    QCOMPARE(form.ChaveCadastro(), pais);
    QCOMPARE(descricao->text(), QStringLiteral("Guardado"));
}

// The "..." beside the description searches only where the registry gives
// it a search; elsewhere there is no button that does nothing.
void TstCadastroPadrao::pesquisaSoOndeHa()
{
    // isVisible also depends on the window, so the form has to be shown before the hidden button
    // means anything.
    TfrmPaisesTeste form;
    form.show();
    auto *botao = form.findChild<QPushButton *>(QStringLiteral("btnLocalizar"));
    QVERIFY(!botao->isVisible());
    int pesquisas = 0;
    form.DefinirPesquisa([&pesquisas] { ++pesquisas; });
    QVERIFY(botao->isVisible());
    botao->click();
    QCOMPARE(pesquisas, 1);
}

// Destroying a shown form moves the focus out of the edit being typed in;
// its handler must not run on the half destroyed form.
void TstCadastroPadrao::destruicaoNaoRodaSaidaDaEdicao()
{
    int saidas = 0;
    // Created with new so that the form can be destroyed in the middle of the test and the count
    // read afterwards.
    auto *form = new TfrmSaidaDeEdicaoTeste(saidas);
    form->show();
    QApplication::setActiveWindow(form);
    form->edtValor->setFocus();
    // An edit has the focus only in an active window, and the activation may need some turns of
    // the event loop.
    QTRY_VERIFY(form->edtValor->hasFocus());
    // Qt may emit editingFinished on leaving an edit only if its contents changed, so without
    // typed text a count of 0 would prove little.
    QTest::keyClicks(form->edtValor, QStringLiteral("12"));
    delete form;
    QCOMPARE(saidas, 0);
}

// The QApplication is declared first because widgets need it and the test object must be destroyed
// before it. The result of qExec, the number of failed tests, becomes the exit code.
int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    TstCadastroPadrao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_cadastropadrao.moc"
