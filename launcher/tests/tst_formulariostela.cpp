#include "conexaoteste.h"
#include "interfaceusuario.h"
#include "preparacaojanelas.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "untdll.h"
#include "usuariosteste.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <type_traits>

namespace {

// The part of a compound control (the arrow of a combo box, the buttons of
// a tab bar or a grid's header) is the control's business, not the form's.
bool parteDeControle(const QWidget *w, const QWidget *janela)
{
    for (const QWidget *p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QTabBar *>(p) || qobject_cast<const QScrollBar *>(p)
            || qobject_cast<const QAbstractItemView *>(p))
            return true;
    }
    return false;
}

QString nomeDe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether some of the widget lies outside what its parents show. The body of
// a scroll area may run past its viewport: that part is reached by
// scrolling, so the viewport is what must show.
bool cortado(const QWidget *w, const QWidget *janela)
{
    QRect area = w->rect();
    for (const QWidget *atual = w; atual != janela; atual = atual->parentWidget()) {
        const QWidget *pai = atual->parentWidget();
        area.translate(atual->pos());
        const auto *rolagem = qobject_cast<const QAbstractScrollArea *>(pai->parentWidget());
        if (rolagem && rolagem->viewport() == pai)
            area = pai->rect();
        else if (!pai->rect().contains(area))
            return true;
    }
    return false;
}

// What a user of a 1366x768 screen could not use in the window as it shows:
// a window past the screen, a button or an edit cut by its parents or too
// short for its text.
QStringList problemasDe(QWidget *janela)
{
    QStringList problemas;
    const QRect livre = janela->screen()->availableGeometry();
    // A maximized window's title bar is the window manager's, inside the
    // free area it sizes the window to.
    const int titulo = janela->isMaximized() ? 0 : AlturaTituloJanela;
    if (janela->width() > livre.width() || janela->height() + titulo > livre.height())
        problemas << QStringLiteral("janela de %1x%2 maior que a tela").arg(janela->width()).arg(janela->height());
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || parteDeControle(w, janela))
            continue;
        // A minimum set below what the contents need lets the window squeeze
        // them (with larger fonts than this screen's, the header's edits
        // shrank to a sliver).
        if (QLayout *disposicao = w->layout(); disposicao && w->minimumHeight() > 0
                                               && w->minimumHeight() < disposicao->minimumSize().height())
            problemas << QStringLiteral("%1 pode ficar mais baixo (%2 px) que o seu conteúdo (%3 px)")
                             .arg(nomeDe(w))
                             .arg(w->minimumHeight())
                             .arg(disposicao->minimumSize().height());
        const bool botao = qobject_cast<QAbstractButton *>(w) != nullptr;
        const bool edicao = qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                            || qobject_cast<QAbstractSpinBox *>(w);
        if ((botao || edicao) && cortado(w, janela))
            problemas << QStringLiteral("%1 cortado").arg(nomeDe(w));
        if ((botao || edicao) && w->height() < w->fontMetrics().height())
            problemas << QStringLiteral("%1 com %2 px de altura, menos que a sua fonte (%3 px)")
                             .arg(nomeDe(w))
                             .arg(w->height())
                             .arg(w->fontMetrics().height());
    }
    return problemas;
}

// Opens each entry and looks at every window it shows (on every tab, with
// every collapsible panel open) before closing it. Message boxes are
// answered as a cautious user would ("Não", else their default), their
// titles checked whole; error windows are the session's to close.
class Inspetor final
{
public:
    Inspetor()
    {
        // Boxes have a clock of their own: one may open while a window is
        // looked at (a panel opened reads its list).
        for (QTimer *relogio : {&m_relogio, &m_relogioCaixas})
            relogio->setInterval(10);
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] { olhar(); });
        QObject::connect(&m_relogioCaixas, &QTimer::timeout, &m_relogioCaixas, [this] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                responder(caixa);
        });
    }

    template <typename R, typename... A>
    void entrada(const QString &nome, R (*f)(A...))
    {
        // Entries that take or answer a text are the session's services
        // (login, permissions, audit), and the disconnect opens nothing.
        constexpr bool texto = std::is_same_v<R, TTexto> || (std::is_same_v<A, TTexto> || ...);
        if constexpr (texto) {
            return;
        } else {
            if (!f || nome.endsWith(QStringLiteral(".ForcarDesconexaoHTTP")))
                return;
            m_entrada = nome;
            ++abertas;
            m_relogio.start();
            m_relogioCaixas.start();
            f(A{}...);
            m_relogio.stop();
            m_relogioCaixas.stop();
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->isModal())
                    problemas << m_entrada + QStringLiteral(": ficou aberta a janela ") + w->windowTitle();
            }
        }
    }

    QStringList problemas;
    QStringList caixas;
    int abertas = 0;
    int janelas = 0;

private:
    void olhar()
    {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela || qobject_cast<QMessageBox *>(janela)
            || QByteArray(janela->metaObject()->className()) == "TFrmTelaExcecao")
            return;
        // Looked at once it has had a turn of the event loop to lay out.
        const int vezes = janela->property("orvikVezes").toInt() + 1;
        janela->setProperty("orvikVezes", vezes);
        if (vezes == 2) {
            ++janelas;
            verificar(janela);
            fechar(janela);
        } else if (vezes > 4) {
            // It refused to close (a record in edit): gone all the same.
            janela->hide();
        }
    }

    void responder(QMessageBox *caixa)
    {
        if (caixa->property("orvikRespondida").toBool())
            return;
        caixa->setProperty("orvikRespondida", true);
        caixas << m_entrada + QStringLiteral(": ") + caixa->windowTitle() + QStringLiteral(" | ") + caixa->text();
        QFont fonte = caixa->font();
        fonte.setBold(true);
        if (caixa->width() < QFontMetrics(fonte).horizontalAdvance(caixa->windowTitle()) + LarguraBotoesTitulo)
            problemas << m_entrada + QStringLiteral(": a caixa \"") + caixa->text() + QStringLiteral("\" corta o título");
        QAbstractButton *alvo = caixa->defaultButton();
        for (QAbstractButton *b : caixa->buttons()) {
            if (b->text() == QStringLiteral("Não"))
                alvo = b;
        }
        if (!alvo && !caixa->buttons().isEmpty())
            alvo = caixa->buttons().constFirst();
        QMetaObject::invokeMethod(alvo, &QAbstractButton::click, Qt::QueuedConnection);
    }

    void verificar(QWidget *janela)
    {
        // Every panel the form shows opens, as the user opens them.
        for (QWidget *painel : janela->findChildren<QWidget *>()) {
            if (QByteArray(painel->metaObject()->className()) == "PainelRecolhivel" && painel->isVisibleTo(janela))
                painel->setProperty("recolhido", false);
        }
        QStringList encontrados;
        const auto examinar = [&] {
            QApplication::processEvents();
            for (const QString &p : problemasDe(janela)) {
                if (!encontrados.contains(p))
                    encontrados << p;
            }
        };
        // As it opens, and made as small as it lets itself be.
        const QSize tamanho = janela->size();
        for (const QSize &medida : {tamanho, janela->minimumSize()}) {
            janela->resize(medida);
            examinar();


            for (QTabWidget *abas : janela->findChildren<QTabWidget *>()) {
                for (int i = 0; i < abas->count(); ++i) {
                    abas->setCurrentIndex(i);
                    examinar();
                }
            }
        }
        janela->resize(tamanho);
        for (const QString &p : std::as_const(encontrados))
            problemas << QStringLiteral("%1 (\"%2\"): %3").arg(m_entrada, janela->windowTitle(), p);
    }

    static void fechar(QWidget *janela)
    {
        auto *cancelar = janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"));
        if (cancelar && cancelar->isVisible() && cancelar->isEnabled())
            cancelar->click();
        if (janela->isVisible())
            janela->close();
    }

    QString m_entrada;
    QTimer m_relogio;
    QTimer m_relogioCaixas;
};

#define ORVIK_TESTE_ENTRADA(retorno, nome, parametros) inspetor.entrada(prefixo + QStringLiteral(#nome), registro->nome);
#define ORVIK_TESTE_RESERVADO(nome, quantidade)
#define ORVIK_TESTE_MODULO(ordinal, Registro, nome)                                                  \
    if (Registro *registro = MetodosDoModulo<Registro>()) {                                          \
        const QString prefixo = QStringLiteral(#nome ".");                                           \
        ORVIK_ENTRADAS_##nome(ORVIK_TESTE_ENTRADA, ORVIK_TESTE_RESERVADO)                             \
    }

// Every filled entry of every module, through the modules' own tables.
void abrirTodas(Inspetor &inspetor)
{
    ORVIK_MODULOS(ORVIK_TESTE_MODULO)
}

} // namespace

// Every form of every module, opened by its entry as the launcher opens it,
// on a 1366x768 screen, as the master user and as a salesperson whose group
// grants only the customers: each fits the screen with every button within
// reach and every edit as tall as its text; no form opened by a user who may
// not see its data shows an error window instead of a plain message.
class TstFormulariosTela final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formulariosCabemNaTela_data();
    void formulariosCabemNaTela();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstFormulariosTela::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    CriarUsuario(QStringLiteral("vendedor"), QStringLiteral("senha-vendedor"),
                 CriarGrupo(QStringLiteral("Somente clientes"), PermissoesSomenteClientes));
}

void TstFormulariosTela::formulariosCabemNaTela_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::newRow("master") << QString() << QString();
    QTest::newRow("somente clientes") << QStringLiteral("vendedor") << QStringLiteral("senha-vendedor");
}

void TstFormulariosTela::formulariosCabemNaTela()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    if (!usuario.isEmpty())
        QVERIFY(EntrarComo(usuario, senha));
    const auto voltar = qScopeGuard([this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); });
    Inspetor inspetor;
    abrirTodas(inspetor);
    qInfo("%d entries, %d windows; boxes:\n%s", inspetor.abertas, inspetor.janelas,
          qPrintable(inspetor.caixas.join(u'\n')));
    QVERIFY(inspetor.janelas > 0);
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
    QVERIFY2(inspetor.problemas.isEmpty(), qPrintable(inspetor.problemas.join(u'\n')));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstFormulariosTela>(argc, argv);
}

#include "tst_formulariostela.moc"
