/*
 * Drives the tree picker as a user would and compares its answers with known keys. initTestCase
 * builds two small trees of sub-stocks and one product group, whose keys the tests share. Each
 * test installs a window watcher before calling the picker, because the call blocks until its
 * modal window closes; the watcher's action reads the tree, clicks and leaves results in local
 * variables that are checked afterwards. Message boxes are gathered by the session: init empties
 * them, and the tests take them out to check refusals.
 */
#include "apoioestoque.h"
#include "tfrmlistaarvore.h"

#include "principalteste.h"
#include "vigiajanelamodal.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The tree picker of sub-stocks and product groups, through the stock
// library's entries, offscreen against the stand-in: what it shows, what
// each choice answers, and what it refuses.
class TstArvoreEstoque final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void orfaosNaoAparecem();
    void respostas_data();
    void respostas();
    void okSemEscolhaRecusado();

private:
    // One session serves all the tests, and the keys below are 0 until initTestCase fills them.
    std::unique_ptr<SessaoTeste> m_sessao;
    int m_loja = 0;
    int m_folha = 0;
    int m_salao = 0;
    int m_prateleira = 0;
    int m_fundo = 0;
    int m_doca = 0;
    int m_orfao = 0;
    int m_grupo = 0;
};

namespace {

QTreeWidget *arvore(QWidget *janela)
{
    return janela->findChild<QTreeWidget *>(QStringLiteral("tvLista"));
}

// Every node's text, each with its depth in front ("-" per level).
QStringList nos(QTreeWidget *tv)
{
    // Walks the tree depth first, parent before children, so the list shows both order and
    // nesting: a node two levels down comes out as "--Fundo da prateleira".
    QStringList lista;
    // Held in a std::function so that the lambda can call itself for the children.
    const std::function<void(QTreeWidgetItem *, int)> visitar = [&](QTreeWidgetItem *no, int nivel) {
        lista.append(QString(nivel, u'-') + no->text(0));
        for (int i = 0; i < no->childCount(); ++i)
            visitar(no->child(i), nivel + 1);
    };
    for (int i = 0; i < tv->topLevelItemCount(); ++i)
        visitar(tv->topLevelItem(i), 0);
    return lista;
}

QTreeWidgetItem *no(QTreeWidget *tv, const QString &texto)
{
    // Without MatchRecursive just the top level would be searched, and nodes such as "Prateleira"
    // would not be found. No match gives null.
    const QList<QTreeWidgetItem *> achados = tv->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    return achados.value(0);
}

void clicar(QWidget *janela, const char *botao)
{
    janela->findChild<QPushButton *>(QLatin1String(botao))->click();
}

} // namespace

// Builds the loja's tree: Vitrine is a leaf at the first level, and Salão holds Prateleira, which
// holds Fundo da prateleira. Parents come before their children because a child's record needs its
// parent's key.
void TstArvoreEstoque::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    using namespace ApoioEstoque;
    m_loja = NovoEstoque(QStringLiteral("Loja da árvore"));
    const int outro = NovoEstoque(QStringLiteral("Outro estoque"));
    m_folha = NovoSubestoque(QStringLiteral("Vitrine"), m_loja);
    m_salao = NovoSubestoque(QStringLiteral("Salão"), m_loja);
    m_prateleira = NovoSubestoque(QStringLiteral("Prateleira"), m_loja, m_salao);
    m_fundo = NovoSubestoque(QStringLiteral("Fundo da prateleira"), m_loja, m_prateleira);
    m_doca = NovoSubestoque(QStringLiteral("Doca"), outro);
    // Its parent belongs to the other stock: the loja's tree has no place for it.
    m_orfao = NovoSubestoque(QStringLiteral("Canto"), m_loja, m_doca);
    m_grupo = InserirRegistro(QStringLiteral("TBD_GruposProdutos"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Papelaria da árvore")}});
}

void TstArvoreEstoque::init()
{
    // Discards boxes left over from an earlier test, so that each test counts just its own.
    m_sessao->tirarCaixas();
}

void TstArvoreEstoque::cleanup()
{
    // An error the session didn't expect fails the test even when its own checks passed.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// Opens the picker twice, for one stock and for all of them, and compares which nodes each tree
// shows. Both visits end with Cancel, since only the contents matter here.
void TstArvoreEstoque::orfaosNaoAparecem()
{
    QStringList daLoja;
    QStringList deTodos;
    QString preSelecionado;
    {
        // The block ends the watcher's life before the second one is created, so the two never
        // compete for a window.
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            daLoja = nos(arvore(janela));
            // The item may be null when nothing is preselected; empty text then makes the
            // comparison below fail instead of crashing here.
            preSelecionado = arvore(janela)->currentItem() ? arvore(janela)->currentItem()->text(0) : QString();
            clicar(janela, "btnCancelar");
        });
        SelecionarSubEstoque(m_loja, m_fundo, false);
    }
    // Salão is expected before Vitrine although it was created later, so siblings don't follow the
    // order of creation. Canto is absent, as its parent Doca isn't in this stock.
    QCOMPARE(daLoja, (QStringList{"Salão", "-Prateleira", "--Fundo da prateleira", "Vitrine"}));
    QCOMPARE(preSelecionado, QStringLiteral("Fundo da prateleira"));
    // With every stock the corner has its parent.
    {
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            deTodos = nos(arvore(janela));
            clicar(janela, "btnCancelar");
        });
        // Stock 0 asks for the sub-stocks of every stock.
        SelecionarSubEstoque(0, 0, false);
    }
    // Looks for single nodes instead of comparing the whole list, which may hold sub-stocks of
    // other stocks. The one dash in "-Canto" shows that it hangs directly under Doca.
    QVERIFY2(deTodos.contains(QStringLiteral("Doca")) && deTodos.contains(QStringLiteral("-Canto")),
             qPrintable(deTodos.join(u',')));
}

// Each row names the picker, the node to choose, the button and the outcome. The answer is a word
// that respostas() turns into a key, and an empty refusal text means that the window must close
// without a message.
void TstArvoreEstoque::respostas_data()
{
    QTest::addColumn<bool>("grupos");
    QTest::addColumn<bool>("somenteFilhos");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("recusa");
    // The current key is the deepest shelf.
    QTest::newRow("folha de primeiro nível, só folhas") << false << true << "Vitrine" << false << "folha" << "";
    QTest::newRow("folha funda, só folhas") << false << true << "Fundo da prateleira" << false << "fundo" << "";
    // OK is refused here, so the window is cancelled and the answer falls back to the current key,
    // "fundo".
    QTest::newRow("pai recusado, só folhas")
        << false << true << "Salão" << false << "fundo"
        << "Você selecionou uma item pai. Favor selecionar um item filho.";
    // With leaves not required, a first-level sub-stock is accepted but answers 0, whereas the
    // leaf Vitrine above answers its own key.
    QTest::newRow("primeiro nível não permitido") << false << false << "Salão" << false << "0" << "";
    QTest::newRow("segundo nível sem exigir folha") << false << false << "Prateleira" << false << "prateleira" << "";
    QTest::newRow("cancelado responde o atual") << false << false << "Vitrine" << true << "fundo" << "";
    // Groups differ from sub-stocks here: a first-level group answers its own key.
    QTest::newRow("grupo de primeiro nível") << true << false << "Papelaria da árvore" << false << "grupo" << "";
}

// Chooses one node, presses one button and checks four things: that the window was handled, the
// key answered, whether the window stayed open and which message appeared.
void TstArvoreEstoque::respostas()
{
    QFETCH(bool, grupos);
    QFETCH(bool, somenteFilhos);
    QFETCH(QString, escolhido);
    QFETCH(bool, cancelar);
    QFETCH(QString, resposta);
    QFETCH(QString, recusa);
    const QHash<QString, int> chaves{{QStringLiteral("folha"), m_folha}, {QStringLiteral("fundo"), m_fundo},
                                     {QStringLiteral("prateleira"), m_prateleira}, {QStringLiteral("grupo"), m_grupo},
                                     {QStringLiteral("0"), 0}};
    bool aindaAberta = false;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        QTreeWidget *tv = arvore(janela);
        tv->setCurrentItem(no(tv, escolhido));
        clicar(janela, cancelar ? "btnCancelar" : "btnOK");
        // Read straight after the click: an accepted choice has already hidden the window, a
        // refused one leaves it visible.
        aindaAberta = janela->isVisible();
        // A refused choice keeps the picker open: it is cancelled then.
        if (aindaAberta)
            clicar(janela, "btnCancelar");
    });
    // Sub-stock rows start from the deepest shelf, so a cancelled or refused choice is told apart
    // from an answer of 0.
    const int atual = grupos ? 0 : m_fundo;
    const int r = grupos ? SelecionarGrupoProduto(atual) : SelecionarSubEstoque(m_loja, atual, somenteFilhos);
    // Checked first, because without a handled window the other values would say nothing about the
    // picker.
    QVERIFY(vigia.agiu());
    QCOMPARE(r, chaves.value(resposta));
    QCOMPARE(aindaAberta, !recusa.isEmpty());
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), recusa.isEmpty() ? 0 : 1);
    // Compares the end of the box's text, since the session may put something in front of the
    // message.
    if (!recusa.isEmpty())
        QVERIFY2(caixas.constFirst().endsWith(recusa), qPrintable(caixas.constFirst()));
}

// Nothing chosen (no current key, nothing clicked): OK is refused.
void TstArvoreEstoque::okSemEscolhaRecusado()
{
    bool aindaAberta = false;
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        // A current item that isn't selected counts as no choice, so either state will do.
        QVERIFY(!arvore(janela)->currentItem() || !arvore(janela)->currentItem()->isSelected());
        clicar(janela, "btnOK");
        aindaAberta = janela->isVisible();
        clicar(janela, "btnCancelar");
    });
    // Cancel answers the current key, here 0, after OK has been refused.
    QCOMPARE(SelecionarSubEstoque(m_loja, 0, true), 0);
    QVERIFY(aindaAberta);
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas.constFirst().endsWith(QStringLiteral("Nenhum item foi selecionado.")), qPrintable(caixas.join(u',')));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstArvoreEstoque>(argc, argv);
}

#include "tst_arvoreestoque.moc"
