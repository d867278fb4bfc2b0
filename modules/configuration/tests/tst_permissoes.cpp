/*
 * Tests permission groups from end to end: the list of permissions the client knows, the forms
 * that edit them and what the server then allows. The tests drive the real forms through their
 * controls and read the result back with fresh server queries, so a form can't pass by merely
 * showing the right thing. One session serves the whole class, and users are switched on it with
 * entrarComo(). Since cleanup() logs in as Master again, every test starts with that user, but
 * groups and permissions saved by one test are still there for the next. Tests therefore use group
 * names of their own and set the demo group's starting values themselves.
 */
#include "catalogomenu.h"
#include "conexaoteste.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "interfaceusuario.h"
#include "matrizpermissoes.h"
#include "paineisrecolhiveis.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "tfrmgrupopermissoes.h"
#include "tfrmpermissoes.h"
#include "untdll.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjpermissoes.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// A group's row of an area, as the server keeps it: column and value of
// every permission.
QHash<QString, int> linhaDoGrupo(const AreaPermissoes &area, int grupo)
{
    // The server method is found by name, from the area's class, so every area class must offer
    // SQLObterPermissoesGrupo. Each call asks the server again, which lets tests compare the row
    // before and after a change.
    const auto c = MetodoConsulta(QLatin1String(area.classe) + QStringLiteral(".SQLObterPermissoesGrupo"),
                                  {AddParamInt(QStringLiteral("GRUPO"), grupo)});
    QHash<QString, int> linha;
    if (c->GetVazio())
        return linha;
    // Column names are put in upper case because the callers look them up that way. Everything is
    // read as an integer, keys as well as permissions.
    for (int i = 0; i < c->CDS()->FieldCount(); ++i)
        linha.insert(c->CDS()->Fields(i)->FieldName().toUpper(), c->CDS()->Fields(i)->AsInteger());
    return linha;
}

// The rows of a group in every area (an empty map for a row it lacks).
QList<QHash<QString, int>> linhasDoGrupo(int grupo)
{
    // Lists keep the order of AreasPermissoes(), so an index from indiceArea() is also valid here.
    QList<QHash<QString, int>> linhas;
    for (const AreaPermissoes &area : AreasPermissoes())
        linhas.append(linhaDoGrupo(area, grupo));
    return linhas;
}

int indiceArea(const char *tabela)
{
    const QList<AreaPermissoes> &areas = AreasPermissoes();
    for (int i = 0; i < areas.size(); ++i) {
        if (qstrcmp(areas[i].tabela, tabela) == 0)
            return i;
    }
    // An unknown table is a mistake in the test itself, so the run is aborted. qFatal() does not
    // return, which is why no value follows.
    qFatal("sem a área %s", tabela);
}

const AreaPermissoes &area(const char *tabela)
{
    return AreasPermissoes()[indiceArea(tabela)];
}

// The key of the group of that description, 0 when there is none.
int grupoDe(const QString &descricao)
{
    // Fetches the list anew instead of looking at a form's dataset, so it tells what was really
    // saved.
    const auto lista = MetodoConsulta(QStringLiteral("TBD_GruposPermissoes.SQLListaGrupoPermissoes"));
    return lista->CDS()->Locate(QStringLiteral("TDESCRICAO"), descricao) ? lista->CDS()->GetInt(QStringLiteral("CHAVE")) : 0;
}

// A group with no row in any area, as groups made before an area existed.
int grupoSemLinhas(const QString &descricao)
{
    // Key 0 starts a new record, and the key is read after Gravar() because saving assigns it.
    // Tests that want the area rows call CriarRegistrosPermissoes() themselves.
    TGruposPermissoes grupo(0);
    grupo.setDescricao(descricao);
    grupo.Gravar();
    return grupo.chave();
}

// Whether the session's user may run the action (the server's word).
bool permitido(const std::function<void()> &acao)
{
    // A refusal arrives as an Exception. Anything else thrown is not caught here, so it isn't
    // mistaken for a refusal.
    try {
        acao();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

bool verReceitas()
{
    return permitido([] {
        // The result is thrown away: what counts is whether the server answers or refuses. The
        // tests expect this query to follow LCONFIG_ACESSAR.
        MetodoConsulta(QStringLiteral("TBD_Financeiro.SQLReceitasAnoPorMes"), {AddParamInt(QStringLiteral("ANO"), 2000)});
    });
}

bool permissaoConfiguracoes(const char16_t *chave)
{
    // Asks through the library's interface, while verReceitas() goes to a server method, so the
    // two together show that client and server agree.
    return DllConfiguracoes()->PermissoesConfiguracoes(chave);
}

// The matrix on the screen, driven through its controls.
struct Matriz
{
    // The form is shown and active before anything is driven, since marcar() insists on a box that
    // is visible.
    Matriz()
    {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    TOrvikClientDataSet *dados(const char *nome) { return form.findChild<TOrvikClientDataSet *>(QLatin1String(nome)); }
    // Moves the form's own dataset, as picking a group in the list would. The form reacts by
    // saving the ticks of the group it leaves and loading, or creating, the rows of the new one.
    void escolher(int grupo) { QVERIFY(dados("cdsGruposPermissoes")->Locate(QStringLiteral("CHAVE"), grupo)); }
    // Opens the box's panel and tab, as the user does, and clicks it.
    void marcar(const char *coluna)
    {
        // Boxes are named "chk" plus the column, without the table, so column names have to be
        // unique across areas. matrizEServidorConcordam() checks that.
        auto *caixa = form.findChild<QCheckBox *>(QStringLiteral("chk") + QLatin1String(coluna));
        QVERIFY2(caixa, coluna);
        // Climbs from the box to the window, expanding every collapsed panel on the way. A tab
        // widget is switched only if the box's direct parent is one of its pages.
        for (QWidget *w = caixa->parentWidget(); w; w = w->parentWidget()) {
            if (auto *painel = qobject_cast<PainelRecolhivel *>(w); painel && painel->recolhido())
                painel->cabecalho()->click();
            if (auto *abas = qobject_cast<QTabWidget *>(w); abas && abas->indexOf(caixa->parentWidget()) >= 0)
                abas->setCurrentWidget(caixa->parentWidget());
        }
        // click() does nothing on a disabled button but does work on a hidden one, so without this
        // check a test could change a box the user can't reach.
        QVERIFY(caixa->isVisible() && caixa->isEnabled());
        // A click toggles, so marcar() on a ticked box clears it. direitoMarcadoValeNoServidor()
        // uses this to take the permission away.
        caixa->click();
    }
    // Lives as long as the Matriz, so the tests put it in a block where the form must be gone
    // before they go on.
    TfrmPermissoes form{nullptr};
};

} // namespace

class TstPermissoes final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void matrizEServidorConcordam();
    void chavesDoMenuSaoDaMatriz();
    void grupoNovoTemOnzeLinhas();
    void linhaQueFaltaCriadaAoEscolher();
    void marcasGravadasAoTrocarEAoFechar();
    void direitoMarcadoValeNoServidor();
    void usuarioComumSemControleTotal();
    void exclusaoDeGrupo();
    void adicionarPelaMatriz();
    void entradasDaBiblioteca();

private:
    void entrarComo(const QString &usuario);
    void concederAoGrupoDemo(const char *tabela, const char *coluna, bool valor);

    // Created in initTestCase() and shared by all tests, as is the data on its server.
    std::unique_ptr<SessaoTeste> m_sessao;
    // Key of the "Vendas" group, which the demo user belongs to. It stays 0 until initTestCase()
    // finds it.
    int m_grupoDemo = 0;
};

void TstPermissoes::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    m_grupoDemo = grupoDe(QStringLiteral("Vendas"));
    QVERIFY(m_grupoDemo > 0);
}

void TstPermissoes::init()
{
    // Drops boxes left by an earlier test, so that each test counts its own. The answer is set
    // back to yes because exclusaoDeGrupo() changes it to no.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstPermissoes::cleanup()
{
    // Comes first because a test may end, or fail, while logged in as demo, and the next one needs
    // Master's rights.
    entrarComo(QStringLiteral("Master"));
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstPermissoes::entrarComo(const QString &usuario)
{
    ServidorTeste &s = m_sessao->servidor();
    // Master has its own password; any other name gets the demo one.
    QVERIFY(EntrarComo(usuario, usuario == u"Master" ? s.senha() : s.senhaDemo()));
}

void TstPermissoes::concederAoGrupoDemo(const char *tabela, const char *coluna, bool valor)
{
    // Writes the permission straight to the server row, without the matrix, to give a test a known
    // start. The callers are logged in as Master at that point. The row must already exist, and
    // Alterar() has to come before the field is set.
    const AreaPermissoes &a = area(tabela);
    const auto c = MetodoConsulta(QLatin1String(a.classe) + QStringLiteral(".SQLObterPermissoesGrupo"),
                                  {AddParamInt(QStringLiteral("GRUPO"), m_grupoDemo)});
    c->Alterar();
    c->CDS()->FieldByName(QLatin1String(coluna))->SetAsInteger(valor ? 1 : 0);
    c->Gravar();
}

void TstPermissoes::matrizEServidorConcordam()
{
    // The server answers every column of an area's table for a group's row.
    QSet<QString> naMatriz;
    // Group 1 serves as the sample and needs a row in every area: with none, no columns are known
    // and the checks below fail.
    for (const AreaPermissoes &a : AreasPermissoes()) {
        QSet<QString> doServidor;
        for (const QString &coluna : linhaDoGrupo(a, 1).keys()) {
            // Permission columns start with L; keys and other columns are left out of the
            // comparison.
            if (coluna.startsWith(u'L'))
                doServidor.insert(coluna);
        }
        QSet<QString> conhecidas;
        for (const PermissaoMatriz &p : MatrizPermissoes()) {
            // Areas are compared by address, which works as long as AreaDaPermissao() returns a
            // reference into the same list as AreasPermissoes().
            if (&AreaDaPermissao(p) != &a)
                continue;
            const QString coluna = QLatin1String(p.coluna);
            QVERIFY2(doServidor.contains(coluna), qPrintable(QLatin1String(a.tabela) + u'.' + coluna));
            // One box per column: the boxes are found by it.
            QVERIFY2(!naMatriz.contains(coluna), qPrintable(coluna));
            naMatriz.insert(coluna);
            conhecidas.insert(coluna);
        }
        for (const PermissaoForaDaMatriz &f : PermissoesForaDaMatriz()) {
            if (qstrcmp(f.tabela, a.tabela) == 0) {
                QVERIFY2(doServidor.contains(QLatin1String(f.coluna)), f.coluna);
                conhecidas.insert(QLatin1String(f.coluna));
            }
        }
        // The checks above prove that known columns exist on the server; this one proves the
        // reverse. A new server column fails here until it is put in the matrix or in the list of
        // those outside it.
        QCOMPARE(doServidor - conhecidas, QSet<QString>());
    }
}

void TstPermissoes::chavesDoMenuSaoDaMatriz()
{
    using C = TMetodosConfiguracoes;
    // Menu items hold their area as a pointer to a member function, which carries no name, so this
    // list maps each pointer to its table. A menu item that uses another area method fails at the
    // find below until it is added here.
    const QList<std::pair<bool (*C::*)(TTexto), const char *>> areas{
        {&C::PermissoesFinanceiro, "TPERMISSOES_FINANCEIRO"}, {&C::PermissoesCadastros, "TPERMISSOES_CADASTROS"},
        {&C::PermissoesFuncionarios, "TPERMISSOES_FUNCIONARIOS"}, {&C::PermissoesFrota, "TPERMISSOES_FROTA"},
        {&C::PermissoesConfiguracoes, "TPERMISSOES_CONFIG"}, {&C::PermissoesVendas, "TPERMISSOES_VENDAS"},
        {&C::PermissoesCompras, "TPERMISSOES_COMPRAS"}, {&C::PermissoesEstoque, "TPERMISSOES_ESTOQUE"},
        {&C::PermissoesEventos, "TPERMISSOES_EVENTOS"}, {&C::PermissoesFiscal, "TPERMISSOES_FISCAL"},
        {&C::PermissoesViagens, "TPERMISSOES_VIAGENS"}};
    // Keys are joined as table.column, so a menu item that asks for a real column in the wrong
    // area is caught too.
    QSet<QString> conhecidas;
    for (const PermissaoMatriz &p : MatrizPermissoes())
        conhecidas.insert(QLatin1String(AreaDaPermissao(p).tabela) + u'.' + QLatin1String(p.coluna));
    for (const PermissaoForaDaMatriz &f : PermissoesForaDaMatriz())
        conhecidas.insert(QLatin1String(f.tabela) + u'.' + QLatin1String(f.coluna));
    int perguntas = 0;
    for (const CatalogoMenu::TItemMenu &item : CatalogoMenu::Itens()) {
        // Items without an area ask for no permission.
        if (!item.permissao.area)
            continue;
        const auto it = std::find_if(areas.begin(), areas.end(), [&](const auto &a) { return a.first == item.permissao.area; });
        QVERIFY(it != areas.end());
        const QString chave = QLatin1String(it->second) + u'.' + QString::fromUtf16(item.permissao.chave);
        QVERIFY2(conhecidas.contains(chave), qPrintable(QString::fromUtf16(item.legenda) + u' ' + chave));
        ++perguntas;
    }
    // Guards against the loop passing because it checked few items or none.
    QVERIFY(perguntas > 100);
}

void TstPermissoes::grupoNovoTemOnzeLinhas()
{
    TfrmGrupoPermissoes form(nullptr, 0, true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Grupo de permissões"));
    // The registry has no search: no "..." that would do nothing.
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("btnLocalizar"))->isVisible());
    // Key 0 opens the form on a new record, already in insert state, so typing can start at once.
    QCOMPARE(form.DataSetCadastro()->State(), dsInsert);
    auto *descricao = form.findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
    descricao->setFocus();
    QTest::keyClicks(descricao, QStringLiteral("Conferentes"));
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    // No box at all means the form saved without a question or an error.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    const int grupo = grupoDe(QStringLiteral("Conferentes"));
    QVERIFY(grupo > 0);
    // One row in each area, pointing at the group, nothing granted.
    for (const QHash<QString, int> &linha : linhasDoGrupo(grupo)) {
        // A missing row is an empty map, whose value here is 0, so this also fails when an area
        // got no row.
        QCOMPARE(linha.value(QStringLiteral("NCHGRUPOPERMISSOES")), grupo);
        for (auto it = linha.constBegin(); it != linha.constEnd(); ++it) {
            if (it.key().startsWith(u'L'))
                QVERIFY2(it.value() == 0, qPrintable(it.key()));
        }
    }
}

void TstPermissoes::linhaQueFaltaCriadaAoEscolher()
{
    // Starts with no rows and gets just the sales one, with a single permission granted, so that a
    // row created over it would show as a lost grant.
    const int grupo = grupoSemLinhas(QStringLiteral("Antigos"));
    TPermissoesVendas vendas(0);
    vendas.setChaveGrupoPermissoes(grupo);
    vendas.Gravar();
    {
        const auto c = MetodoConsulta(QStringLiteral("TBD_PermissoesVendas.SQLObterPermissoesGrupo"),
                                      {AddParamInt(QStringLiteral("GRUPO"), grupo)});
        c->Alterar();
        c->CDS()->FieldByName(QStringLiteral("LSERVICOS_ALTERAR"))->SetAsInteger(1);
        c->Gravar();
    }
    const QHash<QString, int> antes = linhaDoGrupo(area("TPERMISSOES_VENDAS"), grupo);

    Matriz m;
    // Choosing the group is what creates the missing rows; nothing else in the test does.
    m.escolher(grupo);
    const QList<QHash<QString, int>> linhas = linhasDoGrupo(grupo);
    for (int i = 0; i < linhas.size(); ++i)
        QVERIFY2(linhas[i].value(QStringLiteral("NCHGRUPOPERMISSOES")) == grupo, AreasPermissoes()[i].tabela);
    // The row it had is the same row, with what it granted.
    QCOMPARE(linhaDoGrupo(area("TPERMISSOES_VENDAS"), grupo), antes);
    QVERIFY(m.form.findChild<QCheckBox *>(QStringLiteral("chkLSERVICOS_ALTERAR"))->isChecked());
}

void TstPermissoes::marcasGravadasAoTrocarEAoFechar()
{
    const int grupo = grupoSemLinhas(QStringLiteral("Instaladores"));
    // The rows are made before the snapshot, so the only differences left to find are the two
    // ticks.
    TGruposPermissoes::CriarRegistrosPermissoes(grupo);
    const QList<QHash<QString, int>> antes = linhasDoGrupo(grupo);
    {
        Matriz m;
        m.escolher(grupo);
        m.marcar("LSERVICOS_ALTERAR");
        // Moving to another group saves the tick.
        m.escolher(m_grupoDemo);
        QCOMPARE(linhaDoGrupo(area("TPERMISSOES_VENDAS"), grupo).value(QStringLiteral("LSERVICOS_ALTERAR")), 1);
        m.escolher(grupo);
        m.marcar("LCHEQUES_DEPOSITAR");
        // Closing saves it too.
        m.form.close();
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    }
    // Compares whole rows of all areas, not just the two columns, so a tick written to the wrong
    // column, table or group would show up.
    QList<QHash<QString, int>> esperado = antes;
    esperado[indiceArea("TPERMISSOES_VENDAS")].insert(QStringLiteral("LSERVICOS_ALTERAR"), 1);
    esperado[indiceArea("TPERMISSOES_FINANCEIRO")].insert(QStringLiteral("LCHEQUES_DEPOSITAR"), 1);
    // Those two and nothing else.
    QCOMPARE(linhasDoGrupo(grupo), esperado);
}

void TstPermissoes::direitoMarcadoValeNoServidor()
{
    // The clicks below toggle, so the permission must start cleared: the first round sets it and
    // the second clears it again.
    concederAoGrupoDemo("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR", false);
    entrarComo(QStringLiteral("demo"));
    QVERIFY(!permissaoConfiguracoes(u"LCONFIG_ACESSAR"));
    QVERIFY(!verReceitas());
    // Asking about a permission is silent: a refusal comes back as false or as an exception, with
    // no message box.
    QCOMPARE(m_sessao->tirarCaixas().size(), 0);

    // Ticked in the matrix, then unticked the same way: the demo user's
    // next requests follow each time.
    for (const bool concedido : {true, false}) {
        // The matrix is edited as Master, and the answers are then asked as demo, since they
        // depend on the session's user.
        entrarComo(QStringLiteral("Master"));
        {
            Matriz m;
            m.escolher(m_grupoDemo);
            m.marcar("LCONFIG_ACESSAR");
            m.form.close();
        }
        entrarComo(QStringLiteral("demo"));
        QCOMPARE(permissaoConfiguracoes(u"LCONFIG_ACESSAR"), concedido);
        QCOMPARE(verReceitas(), concedido);
    }
}

void TstPermissoes::usuarioComumSemControleTotal()
{
    concederAoGrupoDemo("TPERMISSOES_CONFIG", "LPERMISSOES_CRIAR_GRUPO", false);
    entrarComo(QStringLiteral("demo"));
    // Without the key the entry says so and opens nothing.
    {
        // The library's own message box, not a form.
        QString texto;
        // Has to exist before the call below, which blocks while the box is open. It closes
        // whatever window appears, so an unexpected one leaves the text empty and fails the
        // comparison instead of hanging the test.
        const VigiaJanelaModal caixa([&texto](QWidget *janela) {
            if (auto *mensagem = qobject_cast<QMessageBox *>(janela))
                texto = mensagem->windowTitle() + QStringLiteral(" | ") + mensagem->text();
            janela->close();
        });
        DllConfiguracoes()->CadastroGrupoPermissoes(0, true);
        QCOMPARE(texto, QStringLiteral("Ops! | Você não possui permissão para acessar o cadastro de grupos de permissões."));
    }

    entrarComo(QStringLiteral("Master"));
    concederAoGrupoDemo("TPERMISSOES_CONFIG", "LPERMISSOES_CRIAR_GRUPO", true);
    entrarComo(QStringLiteral("demo"));
    {
        TfrmGrupoPermissoes form(nullptr, 0, true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.DataSetCadastro()->State(), dsInsert);
        // The right to create groups lets demo open the form, but full control stays locked for
        // that user.
        QVERIFY(!form.findChild<QCheckBox *>(QStringLiteral("chkControleTotal"))->isEnabled());
        form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }
    // The server refuses it to that user whatever the client does.
    const bool gravou = permitido([] {
        TGruposPermissoes grupo(0);
        grupo.setDescricao(QStringLiteral("Tudo pode"));
        grupo.setControleTotal(true);
        grupo.Gravar();
    });
    QVERIFY(!gravou);
    entrarComo(QStringLiteral("Master"));
    // Proves that the refused group left no record behind, not just that an exception was thrown.
    QCOMPARE(grupoDe(QStringLiteral("Tudo pode")), 0);
    // Master sees the box and may tick it.
    TfrmGrupoPermissoes form(nullptr, 0, true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.findChild<QCheckBox *>(QStringLiteral("chkControleTotal"))->isEnabled());
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
}

void TstPermissoes::exclusaoDeGrupo()
{
    // The group gets its rows so the test can show that deleting it removes them as well.
    const int livre = grupoSemLinhas(QStringLiteral("Temporários"));
    TGruposPermissoes::CriarRegistrosPermissoes(livre);
    Matriz m;
    // The demo user belongs to "Vendas": refused, the group stays.
    m.escolher(m_grupoDemo);
    m.form.findChild<QPushButton *>(QStringLiteral("btnExcluir"))->click();
    // Boxes are collected as "title | text" in the order they appeared: the question, answered yes
    // as init() set it, then the refusal.
    QCOMPARE(m_sessao->tirarCaixas(),
             (QStringList{QStringLiteral("Excluir | Deseja realmente excluir o grupo de permissões?"),
                          QStringLiteral("Ops! | Não foi possível excluir o registro porque o mesmo está relacionado a "
                                         "outro registro.")}));
    QCOMPARE(grupoDe(QStringLiteral("Vendas")), m_grupoDemo);
    // Its rows stay in edit: a tick still takes.
    QCOMPARE(m.dados("cdsVendas")->State(), dsEdit);

    // A group nobody uses goes, with its rows.
    m.escolher(livre);
    m.form.findChild<QPushButton *>(QStringLiteral("btnExcluir"))->click();
    QCOMPARE(m_sessao->tirarCaixas(),
             QStringList{QStringLiteral("Excluir | Deseja realmente excluir o grupo de permissões?")});
    QCOMPARE(grupoDe(QStringLiteral("Temporários")), 0);
    // An empty map means that the area has no row for the group any more.
    for (const QHash<QString, int> &linha : linhasDoGrupo(livre))
        QVERIFY(linha.isEmpty());
    // The form's own list must have dropped the group too, not just the server.
    QVERIFY(!m.dados("cdsGruposPermissoes")->Locate(QStringLiteral("CHAVE"), livre));

    // Answering no deletes nothing.
    m_sessao->respostaPerguntas = false;
    m.escolher(m_grupoDemo);
    m.form.findChild<QPushButton *>(QStringLiteral("btnExcluir"))->click();
    // One box means the question alone; an attempt to delete this group would have added the
    // refusal as a second.
    QCOMPARE(m_sessao->tirarCaixas().size(), 1);
    QCOMPARE(grupoDe(QStringLiteral("Vendas")), m_grupoDemo);
}

void TstPermissoes::adicionarPelaMatriz()
{
    Matriz m;
    // The group form opens through this library's entry, over the matrix.
    QString titulo;
    // Runs while the click on btnAdicionar is still blocked in the modal form, so it must be in
    // place before that click. It fills in and saves the form as a user would, and saving is what
    // lets the click return.
    const VigiaJanelaModal vigia([&titulo](QWidget *janela) {
        titulo = janela->windowTitle();
        auto *descricao = janela->findChild<QLineEdit *>(QStringLiteral("edtDescricao"));
        descricao->setFocus();
        QTest::keyClicks(descricao, QStringLiteral("Motoristas"));
        janela->findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    });
    m.form.findChild<QPushButton *>(QStringLiteral("btnAdicionar"))->click();
    // Shows that a modal window really came up, as the lambda would otherwise never have run.
    QVERIFY(vigia.agiu());
    QCOMPARE(titulo, QStringLiteral("Grupo de permissões"));
    const int grupo = grupoDe(QStringLiteral("Motoristas"));
    QVERIFY(grupo > 0);
    // The matrix has to reload its list after the form closes, or the new group could not be
    // chosen.
    QVERIFY(m.dados("cdsGruposPermissoes")->Locate(QStringLiteral("CHAVE"), grupo));
    QCOMPARE(linhasDoGrupo(grupo).size(), AreasPermissoes().size());
}

void TstPermissoes::entradasDaBiblioteca()
{
    // The entry is passed as a lambda so that the helper makes the call itself and can deal with
    // the modal window it opens.
    QCOMPARE(TituloDaJanelaModal([] { DllConfiguracoes()->ConfigurarPermissoes(); }), QStringLiteral("Permissões"));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstPermissoes>(argc, argv);
}

#include "tst_permissoes.moc"
