/*
 * Drives the real main window against a test server shared by the whole run, checking its tiles,
 * permissions, search, logoff, closing and the order of library disconnection. The server and its
 * connection file are prepared once. Each test then logs in, builds its own window and reaches the
 * bands by clicking tiles, so the login has to come before the window. Dialogs that hold up the
 * calling code are answered by a timer or a box closer that is set up before the action that opens
 * them.
 */
#include "catalogomenu.h"
#include "conexaoteste.h"
#include "fechadorcaixas.h"
#include "interfaceusuario.h"
#include "servidorteste.h"
#include "tsearchband.h"
#include "tsearchbandmanager.h"
#include "tsearchitem.h"
#include "ufrmxlogin.h"
#include "ufrmxprincipal.h"
#include "untdll.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {
// Whether a label's text stands out from what is drawn behind it: in its
// window's picture, some pixel of the label differs from the label's corner
// by more than half the grey scale.
bool legivel(QWidget *rotulo)
{
    QWidget *janela = rotulo->window();
    // The grab goes through the window, not the label, so that the background painted by the
    // parents is in the picture too.
    const QImage imagem = janela->grab(QRect(rotulo->mapTo(janela, QPoint()), rotulo->size())).toImage();
    // The corner pixel stands for the background, so the text must not reach it. Black text (0) on
    // white (255) differs by 255 and passes; white text on a grey of 200 differs by only 55 and
    // fails.
    const int fundo = qGray(imagem.pixel(0, 0));
    for (int y = 0; y < imagem.height(); ++y) {
        for (int x = 0; x < imagem.width(); ++x) {
            if (std::abs(qGray(imagem.pixel(x, y)) - fundo) > 128)
                return true;
        }
    }
    return false;
}
}

// The main window over a real session: the tiles each user gets, the
// search, a tile that runs its entry, Logoff and the disconnects at the end.
// This program acts as the launcher (it exports handleDLL).
class TstPrincipal final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the others, then the tests in the order of their
    // declaration.
    void initTestCase();
    void masterTemTodosOsItens();
    void usuarioRestrito();
    void pesquisaEstreitaOsItens();
    void itemAbreSuaEntrada();
    void logoffTrocaOUsuario();
    void sairPerguntaAntes();
    void desligamentoDesconectaOsCarregados();

private:
    // Returns void because QVERIFY leaves the function with a plain return. The helpers below
    // return values, so they report a failure as nullptr or a missing entry instead.
    void entrar(const QString &usuario, const QString &senha);
    // Opens the band of a module and, below it, each folder of the path.
    TSearchBand *abrir(TfrmxPrincipal &janela, const QStringList &caminho);
    // Every tile of the catalogue, each of its bands opened once.
    QMap<QString, TSearchItem *> abrirTudo(TfrmxPrincipal &janela);

    // Both members last for the whole run: every login talks to this server, and the temporary
    // folder is deleted with the object, taking the connection file with it.
    std::unique_ptr<ServidorTeste> m_servidor;
    QTemporaryDir m_pasta;
};

void TstPrincipal::initTestCase()
{
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // The port written to the file below is that of a running server, so a server that failed to
    // start ends the run here with its own error text.
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Read once, when the configuration library starts.
    qputenv("ORVIK_CONEXAO_INI", EscreverConexaoIni(m_pasta.path(), m_servidor->porta()).toUtf8());
}

void TstPrincipal::entrar(const QString &usuario, const QString &senha)
{
    QVERIFY(EntrarComo(usuario, senha));
}

TSearchBand *TstPrincipal::abrir(TfrmxPrincipal &janela, const QStringList &caminho)
{
    // The walk starts at the main band. For {"Cadastros", "Pessoas"} it clicks "Cadastros" there,
    // finds the band "Cadastros", clicks "Pessoas" in it and returns the band "Cadastros >
    // Pessoas". A tile or band missing on the way gives nullptr, which is how a module hidden from
    // the user shows up.
    TSearchBand *banda = janela.SearchBandManager()->BandByName(QStringLiteral("Módulos"));
    for (const QString &passo : caminho) {
        TSearchItem *item = banda ? banda->ItemByName(passo) : nullptr;
        if (!item)
            return nullptr;
        item->InternalOnClick(item);
        // The name is built from the band just left, before the variable is replaced. The main
        // band adds no prefix, so the first step looks for the bare caption.
        banda = janela.SearchBandManager()->BandByName(TSearchBand::MontarNomeCompletoBanda(banda, passo));
    }
    return banda;
}

QMap<QString, TSearchItem *> TstPrincipal::abrirTudo(TfrmxPrincipal &janela)
{
    QMap<QString, TSearchItem *> itens;
    for (const CatalogoMenu::TItemMenu &i : CatalogoMenu::Itens()) {
        const QString banda = QString::fromUtf16(i.banda);
        TSearchBand *b = abrir(janela, banda.split(QStringLiteral(" > ")));
        // The key holds band and caption because captions repeat, as with the price table under
        // both Vendas and Estoque. A band that can't be reached adds nothing, while a missing tile
        // in a band that was reached adds a null pointer. The map's size therefore counts
        // reachable entries, and callers still have to check the pointers.
        if (b)
            itens.insert(banda + QStringLiteral(" | ") + QString::fromUtf16(i.legenda), b->ItemByName(QString::fromUtf16(i.legenda)));
    }
    return itens;
}

void TstPrincipal::masterTemTodosOsItens()
{
    // Created before the login and the window so that a message box at any later point of the test
    // is noted; the list is compared with an empty one at the end.
    FechadorCaixas fechador;
    entrar(QStringLiteral("Master"), m_servidor->senha());
    TfrmxPrincipal janela;
    // The version check the window queued for its start runs now.
    QCoreApplication::processEvents();
    TSearchBand *modulos = janela.SearchBandManager()->BandByName(QStringLiteral("Módulos"));
    QVERIFY(modulos && modulos->Principal());
    QCOMPARE(modulos->GetCount(), 13);
    // Positions count from zero, so 12 is the last of the 13 modules. It is the one the restricted
    // user doesn't get.
    QCOMPARE(modulos->Item(12)->GetText(), QStringLiteral("Banco de dados"));

    const QMap<QString, TSearchItem *> itens = abrirTudo(janela);
    QCOMPARE(itens.size(), 130);
    for (const CatalogoMenu::TItemMenu &i : CatalogoMenu::Itens()) {
        const QString chave = QString::fromUtf16(i.banda) + QStringLiteral(" | ") + QString::fromUtf16(i.legenda);
        TSearchItem *item = itens.value(chave);
        QVERIFY2(item, qPrintable(chave));
        // The master user may use everything.
        QVERIFY2(item->PossuiPermissao(), qPrintable(chave));
        // Only tiles that run a library entry can be unavailable; every other action counts as
        // available. For the master user permission is already proven above, so availability alone
        // decides whether the tile is enabled and whether it carries the explanatory tooltip.
        const bool disponivel = i.acao != CatalogoMenu::TAcaoMenu::Entrada || i.entrada.disponivel();
        QCOMPARE(item->isEnabled(), disponivel);
        QCOMPARE(item->toolTip(), disponivel ? QString() : TfrmxPrincipal::TextoIndisponivel());
    }
    QVERIFY(itens.value(QStringLiteral("Configurações | Baixar Nova Versão"))->isEnabled());
    QVERIFY(itens.value(QStringLiteral("Configurações | Logoff"))->isEnabled());
    // Two bands of the same name under different paths are different bands.
    QVERIFY(janela.SearchBandManager()->BandByName(QStringLiteral("Financeiro > Controle Bancário"))
            != janela.SearchBandManager()->BandByName(QStringLiteral("Financeiro > Cadastros > Controle Bancário")));
    QCOMPARE(fechador.caixas, QStringList());
}

void TstPrincipal::usuarioRestrito()
{
    FechadorCaixas fechador;
    entrar(m_servidor->usuarioDemo(), m_servidor->senhaDemo());
    TfrmxPrincipal janela;
    // The version check the window queued for its start runs now.
    QCoreApplication::processEvents();
    TSearchBand *modulos = janela.SearchBandManager()->BandByName(QStringLiteral("Módulos"));
    // One module fewer than the master user sees: the tile is left out, not merely disabled.
    QCOMPARE(modulos->GetCount(), 12);
    QVERIFY(!modulos->ItemByName(QStringLiteral("Banco de dados")));

    const QMap<QString, TSearchItem *> itens = abrirTudo(janela);
    // Items of the missing module's band are not reachable at all.
    QCOMPARE(itens.size(), 128);
    // False stands both for a refused tile and for one that isn't in the map. The checks that also
    // look at isEnabled use the pointer directly, so there the tile has to exist.
    const auto permitido = [&](const char *chave) {
        TSearchItem *item = itens.value(QString::fromUtf8(chave));
        return item ? item->PossuiPermissao() : false;
    };
    QVERIFY(!permitido("Financeiro | Contas a Pagar"));
    QVERIFY(permitido("Financeiro | Contas a Receber"));
    QVERIFY(permitido("Financeiro | Controle Bancário"));
    QVERIFY(permitido("Financeiro | Cadastros"));
    QVERIFY(permitido("Financeiro | Relatórios"));
    QVERIFY(permitido("Cadastros > Pessoas | Clientes"));
    QVERIFY(!permitido("Cadastros > Pessoas | Fornecedores"));
    QVERIFY(permitido("Vendas | Pedido de venda"));
    QVERIFY(!permitido("Configurações | Baixar Nova Versão"));
    // Without permission the tile stays in its band but is disabled, whereas the same tile is
    // enabled for the master user.
    QVERIFY(!itens.value(QStringLiteral("Configurações | Baixar Nova Versão"))->isEnabled());
    QVERIFY(permitido("Configurações | Logoff"));
    QVERIFY(itens.value(QStringLiteral("Configurações | Logoff"))->isEnabled());
    // The same report under two bands asks the same stock question.
    QCOMPARE(permitido("Vendas > Relatórios | Tabela de Preços dos Produtos"),
             permitido("Estoque > Relatórios | Tabela de Preços dos Produtos"));
    QCOMPARE(fechador.caixas, QStringList());
}

void TstPrincipal::pesquisaEstreitaOsItens()
{
    entrar(QStringLiteral("Master"), m_servidor->senha());
    TfrmxPrincipal janela;
    // The window must be shown, since the search field counts as visible only when its parents
    // are, and the keys are typed into it.
    janela.show();
    // Opened before typing, so that the search is checked on the tiles of this band and on those
    // of the main band at once.
    TSearchBand *financeiro = abrir(janela, {QStringLiteral("Financeiro")});
    QVERIFY(financeiro);
    auto *pesquisa = janela.findChild<QLineEdit *>(QStringLiteral("edtPesquisar"));
    QVERIFY(pesquisa && pesquisa->isVisible());
    QTest::keyClicks(pesquisa, QStringLiteral("contas"));
    // The typed text is lower case and still matches. "contas" is a whole word of the caption and
    // gives ssFull, while "ban" further down only begins "Bancário" and "Banco" and gives
    // ssPartial.
    QCOMPARE(int(financeiro->ItemByName(QStringLiteral("Contas a Pagar"))->SearchState()), int(ssFull));
    QCOMPARE(int(financeiro->ItemByName(QStringLiteral("Contas a Receber"))->SearchState()), int(ssFull));
    QCOMPARE(int(financeiro->ItemByName(QStringLiteral("Cheques"))->SearchState()), int(ssNoMatch));
    TSearchBand *modulos = janela.SearchBandManager()->BandByName(QStringLiteral("Módulos"));
    QCOMPARE(int(modulos->ItemByName(QStringLiteral("Vendas"))->SearchState()), int(ssNoMatch));
    // Key clicks add to what the field holds; without clearing it the next search would be for
    // "contasban".
    pesquisa->clear();
    QTest::keyClicks(pesquisa, QStringLiteral("ban"));
    QCOMPARE(int(financeiro->ItemByName(QStringLiteral("Controle Bancário"))->SearchState()), int(ssPartial));
    QCOMPARE(int(modulos->ItemByName(QStringLiteral("Banco de dados"))->SearchState()), int(ssPartial));
    QCOMPARE(int(financeiro->ItemByName(QStringLiteral("Contas a Pagar"))->SearchState()), int(ssNoMatch));
    pesquisa->clear();
    // An empty search is different from a failed one: the tiles go back to ssNone, not to
    // ssNoMatch.
    QCOMPARE(int(financeiro->ItemByName(QStringLiteral("Cheques"))->SearchState()), int(ssNone));
}

void TstPrincipal::itemAbreSuaEntrada()
{
    entrar(QStringLiteral("Master"), m_servidor->senha());
    TfrmxPrincipal janela;
    janela.show();
    TSearchBand *configuracoes = abrir(janela, {QStringLiteral("Configurações")});
    TSearchItem *baixar = configuracoes->ItemByName(QStringLiteral("Baixar Nova Versão"));
    // The configuration library's download entry asks where to save first.
    QString titulo, tituloJanela;
    QStringList botoes;
    // Declared after the variables its handler captures by reference, so it is destroyed first and
    // can't fire into dead locals.
    QTimer relogio;
    // The click below doesn't return while the dialog is open, so the dialog is read and dismissed
    // from this timer, which keeps firing in the dialog's own event loop.
    connect(&relogio, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialogo = qobject_cast<QFileDialog *>(w); dialogo && dialogo->isVisible()) {
                // Only the part after the last slash is kept, since the suggested folder depends
                // on the machine. With nothing selected, value(0) gives an empty string and the
                // comparison below fails instead of crashing.
                titulo = dialogo->selectedFiles().value(0).section(QLatin1Char('/'), -1);
                tituloJanela = dialogo->windowTitle();
                for (const QAbstractButton *b : dialogo->findChild<QDialogButtonBox *>()->buttons())
                    botoes.append(b->text());
                // Rejecting hides the dialog, so later ticks skip it and the button captions are
                // collected once.
                dialogo->reject();
            }
        }
    });
    // Must run before the click, which would otherwise wait for a dialog that nobody closes.
    relogio.start(20);
    // A real mouse click on the tile's inner widget, so the path from the mouse to the entry is
    // tested too; abrir calls InternalOnClick directly.
    QTest::mouseClick(baixar->findChild<QWidget *>(QStringLiteral("BackGroundRec")), Qt::LeftButton);
    QCOMPARE(titulo, QStringLiteral("Atualizador.exe"));
    // Qt's own dialog, in Portuguese.
    QCOMPARE(tituloJanela, QStringLiteral("Instalador da versão"));
    // The order of the buttons varies with the platform's style. Sorted, "&Salvar" comes first
    // because the ampersand precedes the letters.
    botoes.sort();
    QCOMPARE(botoes, (QStringList{QStringLiteral("&Salvar"), QStringLiteral("Cancelar")}));
    // Cancelled: nothing saved, nothing asked, the window stays.
    QCOMPARE(janela.CaminhoInstalador(), QString());
    QVERIFY(janela.isVisible());
    // The band marks the tile chosen last with ssPartial after clearing the search, and cancelling
    // the dialog doesn't take that mark away.
    QCOMPARE(int(baixar->SearchState()), int(ssPartial));
}

void TstPrincipal::logoffTrocaOUsuario()
{
    FechadorCaixas fechador;
    entrar(QStringLiteral("Master"), m_servidor->senha());
    TfrmxPrincipal janela;
    janela.show();
    // The same label is read before and after the logoff, which shows that the window stays and
    // only its user changes.
    auto *rodape = janela.findChild<QLabel *>(QStringLiteral("lblNomeUsuario"));
    QVERIFY(rodape->text().startsWith(QStringLiteral("Usuário: Master (logou em ")));
    TSearchBand *configuracoes = abrir(janela, {QStringLiteral("Configurações")});
    bool legiveis = false;
    QTimer relogio;
    connect(&relogio, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *login = qobject_cast<TfrmxLogin *>(w);
            // The login window can remain visible for several ticks of 20 ms. The property set
            // below marks it as answered, so it is filled in and confirmed only once.
            if (!login || !login->isVisible() || login->property("respondido").toBool())
                continue;
            login->setProperty("respondido", true);
            // Each showing starts empty.
            QCOMPARE(login->findChild<QLineEdit *>(QStringLiteral("edtUsuario"))->text(), QString());
            // Measured here because the labels can be grabbed as shown only while the login window
            // is open; the result is checked after the logoff returns.
            legiveis = legivel(login->findChild<QLabel *>(QStringLiteral("lblUsuario")))
                       && legivel(login->findChild<QLabel *>(QStringLiteral("lblSenha")));
            login->findChild<QLineEdit *>(QStringLiteral("edtUsuario"))->setText(m_servidor->usuarioDemo());
            login->findChild<QLineEdit *>(QStringLiteral("edtSenha"))->setText(m_servidor->senhaDemo());
            // Queued so that the login is confirmed after this handler has returned, not in the
            // middle of its loop over the windows. With the login window as context, the call is
            // dropped if that window is destroyed first.
            QTimer::singleShot(0, login, [login] { login->btnEntrarClick(); });
        }
    });
    relogio.start(20);
    TSearchItem *logoff = configuracoes->ItemByName(QStringLiteral("Logoff"));
    // The new login takes place inside this call, so the footer can be checked on the next line.
    logoff->InternalOnClick(logoff);
    QVERIFY(rodape->text().startsWith(QStringLiteral("Usuário: demo (logou em ")));
    // Drawn as at start-up, not in the main window's colours.
    QVERIFY(legiveis);
    // Objects released with deleteLater wait for an event loop this test doesn't return to, so
    // their deletion is forced before the bands are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The bands opened by the previous user are gone: only the main band is left, with the 12
    // modules of the restricted user.
    QCOMPARE(janela.SearchBandManager()->GetCount(), 1);
    QCOMPARE(janela.SearchBandManager()->GetSBItem(0)->GetCount(), 12);
    QCOMPARE(fechador.caixas, QStringList());
}

void TstPrincipal::sairPerguntaAntes()
{
    entrar(QStringLiteral("Master"), m_servidor->senha());
    TfrmxPrincipal janela;
    janela.show();
    {
        // The inner block ends this closer before the one that answers "Sim" is created, so that
        // the two never compete for the same question.
        FechadorCaixas fechador(QStringLiteral("Não"));
        // A refused close makes close() answer false and leaves the window on screen.
        QVERIFY(!janela.close());
        QVERIFY(janela.isVisible());
        QCOMPARE(fechador.caixas, QStringList{QStringLiteral(" | Deseja sair do sistema?")});
    }
    FechadorCaixas fechador(QStringLiteral("Sim"));
    QVERIFY(janela.close());
    QVERIFY(!janela.isVisible());
}

void TstPrincipal::desligamentoDesconectaOsCarregados()
{
    entrar(QStringLiteral("Master"), m_servidor->senha());
    QList<TDlls> pedidos;
    // Stands in for the real disconnection and only records which libraries would be asked, in
    // order.
    const auto anotar = [&](TDlls d) { pedidos.append(d); };
    {
        TfrmxPrincipal janela;
        abrirTudo(janela);
    }
    // Looking at a library's entries does not load it for the launcher.
    QCOMPARE(HandleDll(TDllCadastros), nullptr);
    TfrmxPrincipal::DesconectarModulosCarregados(anotar);
    QCOMPARE(pedidos, QList<TDlls>{TDllConfiguracoes});

    // The recorder appends, so the first round has to be cleared before the second is compared.
    pedidos.clear();
    // Loaded as Fiscal, Viagens, Financeiro, but expected below as Financeiro, Fiscal,
    // Configuracoes: the order of loading must not matter.
    QVERIFY(DllFiscal());
    QVERIFY(DllViagens());
    QVERIFY(DllFinanceiro());
    TfrmxPrincipal::DesconectarModulosCarregados(anotar);
    // Fixed order, configuration last; the travel library has no such entry.
    QCOMPARE(pedidos, (QList<TDlls>{TDllFinanceiro, TDllFiscal, TDllConfiguracoes}));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Needs the application object and comes before the tests, so that every window they create
    // finds it in place.
    InstalarInterfaceUsuario();
    TstPrincipal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_principal.moc"
