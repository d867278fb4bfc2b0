/*
 * Runs Qt Test cases against the menu widgets, the table of tiles and the windows around them, in
 * one process. The menu cases each build a fresh window, manager, bands and tiles through the Menu
 * helper, then drive them by search text, resize or click and read back state, size and
 * visibility. The catalogue case only walks static tables. The backdrop cases that run a form
 * enter a blocking call, so their checks or the closing of the form happen in a callback that must
 * be set up before that call.
 */
#include "catalogomenu.h"
#include "excecoes.h"
#include "vigiajanelamodal.h"
#include "tsearchband.h"
#include "tsearchbandmanager.h"
#include "tsearchitem.h"
#include "ufrmfundo.h"
#include "ufrmxfundo.h"
#include "ufrmxlogin.h"
#include "untmetodosglobaislauncher.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

// The menu's building blocks, the catalogue's shape, the Caps Lock repair
// of the user name and the backdrops, without a server.
class TstMenu final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by the _data suffix, so renaming one of the two without
    // the other leaves the test with no data to fetch.
    void inverterMaiusculaMinuscula_data();
    void inverterMaiusculaMinuscula();
    void pesquisaDoItem_data();
    void pesquisaDoItem();
    void linhasDaBanda_data();
    void linhasDaBanda();
    void legendaRepetidaNaoDuplica();
    void itemSemPermissaoNaoAge();
    void cliqueOcultaBandasForaDoCaminho();
    void nomeCompletoDaBanda();
    void indiceForaDaLista();
    void catalogoCompleto();
    void fundoDevolveResultadoELiberaForm_data();
    void fundoDevolveResultadoELiberaForm();
    void fundoDasBibliotecasClareia();
    void fundoDevolveOFocoAoForm();
    void teclasDoLogin();

private:
    // Each test has its own Menu, so no band or search state passes from one to the next. The
    // window is declared before the manager because the manager's initializer takes its address.
    struct Menu
    {
        QWidget janela;
        TSearchBandManager *gerenciador = new TSearchBandManager(&janela, true);
        // Callers give the short name; the band is built with the full path made from its parent,
        // and that path is what GetText and BandByName work with. The band is registered at once,
        // so searches and clicks reach it.
        TSearchBand *banda(const QString &nome, TSearchBand *pai = nullptr, bool principal = false)
        {
            auto *b = new TSearchBand(&janela, true, TSearchBand::MontarNomeCompletoBanda(pai, nome), 100, 100,
                                      principal, pai);
            gerenciador->Add(b);
            return b;
        }
        // The caption doubles as the search text, so a search in a test is matched against the
        // words the tile shows. The tile is already in the band on return.
        TSearchItem *item(TSearchBand *b, const QString &legenda, bool permitido = true, TMetodoClick acao = {})
        {
            auto *i = new TSearchItem(&janela, Qt::white, CorBrilhoItem, QPixmap(8, 8), legenda);
            i->SetSearchText(legenda);
            i->SetPossuiPermissao(permitido);
            i->SetOnClick(std::move(acao));
            b->Add(i);
            return i;
        }
    };
};

// Only a small first character followed by nothing but capitals is turned round: "mARIA" becomes
// "Maria", while "JOÃO" and "joão" do not fit the pattern and stay. In " mARIA" the blank takes
// the first place, so the small m breaks the run of capitals and the text is left alone.
void TstMenu::inverterMaiusculaMinuscula_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("capsLock");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("typed with Caps Lock on") << "mARIA" << true << "Maria";
    QTest::newRow("accented") << "jOÃO" << true << "João";
    QTest::newRow("Caps Lock off leaves it") << "mARIA" << false << "mARIA";
    QTest::newRow("all capitals") << "JOÃO" << true << "JOÃO";
    QTest::newRow("all small") << "joão" << true << "joão";
    QTest::newRow("single character") << "j" << true << "j";
    QTest::newRow("blanks only") << "   " << true << "   ";
    QTest::newRow("digits count as capitals") << "aNA2" << true << "Ana2";
    QTest::newRow("leading blank counts as small") << " mARIA" << true << " mARIA";
}

void TstMenu::inverterMaiusculaMinuscula()
{
    QFETCH(QString, texto);
    QFETCH(bool, capsLock);
    QFETCH(QString, esperado);
    QCOMPARE(InverterMaiusculaMinuscula(texto, capsLock), esperado);
}

// A search equal to a whole word gives ssFull and one that is only part of a word gives ssPartial.
// The last three rows fix where a word ends: a comma or blank splits, a slash does not, and quotes
// hold several words together.
void TstMenu::pesquisaDoItem_data()
{
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("pesquisa");
    QTest::addColumn<int>("estado");
    QTest::newRow("empty search") << "Contas a Pagar" << "" << int(ssNone);
    QTest::newRow("whole word, any case") << "Contas a Pagar" << "PAGAR" << int(ssFull);
    QTest::newRow("part of a word") << "Contas a Pagar" << "pag" << int(ssPartial);
    QTest::newRow("no match") << "Contas a Pagar" << "banco" << int(ssNoMatch);
    QTest::newRow("slash keeps one word") << "Recebimentos/Pagamentos com Cartão" << "cartão" << int(ssFull);
    QTest::newRow("comma splits words") << "Bancos,Cheques" << "cheques" << int(ssFull);
    QTest::newRow("quotes group words") << "\"Banco de dados\"" << "banco de dados" << int(ssFull);
}

void TstMenu::pesquisaDoItem()
{
    QFETCH(QString, legenda);
    QFETCH(QString, pesquisa);
    QFETCH(int, estado);
    Menu menu;
    TSearchItem *item = menu.item(menu.banda(QStringLiteral("Financeiro")), legenda);
    // Starts from a state other than ssNone, so the empty search passes only if TextSearch really
    // resets the tile.
    item->SetSearchState(ssPartial);
    menu.gerenciador->TextSearch(pesquisa);
    QCOMPARE(int(item->SearchState()), estado);
    QCOMPARE(item->Brilhando(), estado == ssPartial || estado == ssFull);
    // Partial and full matches both glow, but only the full one changes the background; a tile
    // that does not match is faded to half instead of hidden.
    QCOMPARE(item->CorFundoBrilho(), estado == ssFull ? CorBrilhoItem : QColor(Qt::white));
    auto *opacidade = qobject_cast<QGraphicsOpacityEffect *>(item->graphicsEffect());
    QVERIFY(opacidade);
    QCOMPARE(opacidade->opacity(), estado == ssNoMatch ? 0.5 : 1.0);
}

// Tiles are 100 pixels wide, so a row holds the width divided by 100, rounded down, but never less
// than one. At 350 that is 3, and 7 tiles fill rows of 3, 3 and 1; at 60 the division gives 0, so
// 2 tiles take 2 rows.
void TstMenu::linhasDaBanda_data()
{
    QTest::addColumn<int>("itens");
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("linhas");
    QTest::newRow("empty") << 0 << 350 << 0;
    QTest::newRow("one row") << 3 << 350 << 1;
    // Three whole tiles fit in 350: seven of them need three rows.
    QTest::newRow("wraps by whole tiles") << 7 << 350 << 3;
    QTest::newRow("narrower than a tile") << 2 << 60 << 2;
}

void TstMenu::linhasDaBanda()
{
    QFETCH(int, itens);
    QFETCH(int, largura);
    QFETCH(int, linhas);
    Menu menu;
    TSearchBand *banda = menu.banda(QStringLiteral("Estoque"));
    banda->resize(largura, banda->height());
    // Measured before any tile is added, so the check counts only the rows of 100 pixels and does
    // not depend on how tall the empty band is.
    const int alturaVazia = banda->height();
    for (int i = 0; i < itens; ++i)
        menu.item(banda, QStringLiteral("Item %1").arg(i));
    QCOMPARE(banda->height(), alturaVazia + linhas * 100);
    for (int i = 0; i < itens; ++i) {
        const QRect r = banda->Item(i)->geometry();
        // right() is the last pixel inside, so a tile at 0 ends at 99. The qMax covers the 60
        // pixel band, where a single tile is wider than the band itself.
        QVERIFY2(r.right() < qMax(largura, 100), qPrintable(QStringLiteral("tile %1 hangs over").arg(i)));
        QCOMPARE(r.size(), QSize(100, 100));
    }
}

void TstMenu::legendaRepetidaNaoDuplica()
{
    Menu menu;
    TSearchBand *banda = menu.banda(QStringLiteral("Vendas"));
    TSearchItem *primeiro = menu.item(banda, QStringLiteral("Cadastros"));
    // The helper has already added this tile; a second Add of the same one must leave the count at
    // 1.
    banda->Add(primeiro);
    QCOMPARE(banda->GetCount(), 1);
    QCOMPARE(banda->ItemByName(QStringLiteral("Cadastros")), primeiro);
    // Lookup by name tells capitals from small letters, unlike the text search.
    QCOMPARE(banda->ItemByName(QStringLiteral("cadastros")), nullptr);
}

// Both tiles raise the same counter, so 0 after the first click and 1 after the second show which
// of them acted. The clicks go to the child BackGroundRec, not to the tile. An allowed tile is
// left in ssPartial by its click, a blocked one stays at ssNone.
void TstMenu::itemSemPermissaoNaoAge()
{
    Menu menu;
    TSearchBand *principal = menu.banda(QStringLiteral("Módulos"), nullptr, true);
    TSearchBand *financeiro = menu.banda(QStringLiteral("Financeiro"), principal);
    int cliques = 0;
    TSearchItem *bloqueado = menu.item(financeiro, QStringLiteral("Contas a Pagar"), false, [&](QObject *) { ++cliques; });
    TSearchItem *livre = menu.item(financeiro, QStringLiteral("Contas a Receber"), true, [&](QObject *) { ++cliques; });
    menu.janela.resize(800, 600);
    menu.janela.show();
    QVERIFY(!bloqueado->isEnabled());
    QTest::mouseClick(bloqueado->findChild<QWidget *>(QStringLiteral("BackGroundRec")), Qt::LeftButton);
    QCOMPARE(cliques, 0);
    QCOMPARE(int(bloqueado->SearchState()), int(ssNone));
    QTest::mouseClick(livre->findChild<QWidget *>(QStringLiteral("BackGroundRec")), Qt::LeftButton);
    QCOMPARE(cliques, 1);
    QCOMPARE(int(livre->SearchState()), int(ssPartial));
}

// Two bands share the short name "Controle Bancário" under different parents, so only the full
// path tells them apart. A click keeps the bands on the way to the clicked tile and hides the
// sibling branch and the other module.
void TstMenu::cliqueOcultaBandasForaDoCaminho()
{
    Menu menu;
    TSearchBand *principal = menu.banda(QStringLiteral("Módulos"), nullptr, true);
    TSearchBand *financeiro = menu.banda(QStringLiteral("Financeiro"), principal);
    TSearchBand *cadastros = menu.banda(QStringLiteral("Cadastros"), financeiro);
    TSearchBand *controle = menu.banda(QStringLiteral("Controle Bancário"), financeiro);
    TSearchBand *bancos = menu.banda(QStringLiteral("Controle Bancário"), cadastros);
    TSearchBand *vendas = menu.banda(QStringLiteral("Vendas"), principal);
    // The main band "Módulos" is left out of the path, though it is the parent of "Financeiro".
    QCOMPARE(bancos->GetText(), QStringLiteral("Financeiro > Cadastros > Controle Bancário"));
    QCOMPARE(controle->GetText(), QStringLiteral("Financeiro > Controle Bancário"));
    TSearchItem *pasta = menu.item(cadastros, QStringLiteral("Controle Bancário"));
    TSearchItem *outro = menu.item(vendas, QStringLiteral("Pedido de venda"));
    outro->SetSearchState(ssPartial);
    // isVisible() is false for every child of a window that is not shown, so the checks below need
    // this.
    menu.janela.show();

    pasta->InternalOnClick(pasta);
    QVERIFY(principal->isVisible());
    QVERIFY(financeiro->isVisible());
    QVERIFY(cadastros->isVisible());
    QVERIFY(!controle->isVisible());
    QVERIFY(!vendas->isVisible());
    // A band that goes out of sight forgets its last clicked tile.
    QCOMPARE(int(outro->SearchState()), int(ssNone));
    QCOMPARE(menu.gerenciador->BandByName(QStringLiteral("Financeiro > Cadastros")), cadastros);
}

void TstMenu::nomeCompletoDaBanda()
{
    Menu menu;
    TSearchBand *principal = menu.banda(QStringLiteral("Módulos"), nullptr, true);
    TSearchBand *frota = menu.banda(QStringLiteral("Controle da Frota"), principal);
    QCOMPARE(frota->GetText(), QStringLiteral("Controle da Frota"));
    QCOMPARE(TSearchBand::MontarNomeCompletoBanda(frota, QStringLiteral("Relatórios")),
             QStringLiteral("Controle da Frota > Relatórios"));
    QCOMPARE(TSearchBand::MontarNomeCompletoBanda(nullptr, QStringLiteral("Módulos")), QStringLiteral("Módulos"));
}

void TstMenu::indiceForaDaLista()
{
    Menu menu;
    menu.banda(QStringLiteral("Módulos"), nullptr, true);
    QCOMPARE(menu.gerenciador->GetCount(), 1);
    // With one band the only valid index is 0, so 1 is the first that must throw.
    QVERIFY_THROWS_EXCEPTION(EListError, menu.gerenciador->GetSBItem(1));
    menu.gerenciador->Clear();
    QCOMPARE(menu.gerenciador->GetCount(), 0);
}

// The totals are fixed on purpose: a tile added to or taken from the catalogue has to be matched
// here. Of the 130 tiles, 17 open bands and 111 run entries; the remaining 2 have other actions
// and get only the band and duplicate checks.
void TstMenu::catalogoCompleto()
{
    using namespace CatalogoMenu;
    QCOMPARE(Modulos().size(), 13);
    QCOMPARE(Itens().size(), 130);
    int pastas = 0, entradas = 0;
    QSet<QString> bandas;
    // Module captions are the top bands; deeper ones join the set as their folder tiles come by.
    // The order of Itens() therefore matters: a folder must come before the tiles of the band it
    // opens.
    for (const TModuloMenu &m : Modulos())
        bandas.insert(QString::fromUtf16(m.legenda));
    QSet<std::pair<QString, QString>> vistos;
    for (const TItemMenu &i : Itens()) {
        const QString banda = QString::fromUtf16(i.banda);
        const QString legenda = QString::fromUtf16(i.legenda);
        QVERIFY2(bandas.contains(banda), qPrintable(banda + QStringLiteral(" is opened by no tile")));
        // A caption may repeat in different bands, but not within one.
        QVERIFY2(!vistos.contains({banda, legenda}), qPrintable(legenda));
        vistos.insert({banda, legenda});
        if (i.acao == TAcaoMenu::AbrirBanda) {
            ++pastas;
            QCOMPARE(i.tipo, tiPasta);
            QVERIFY(!i.permissao.area);
            // Has to use the same separator as MontarNomeCompletoBanda. As banda is already a full
            // path, deeper levels build up by themselves.
            bandas.insert(banda + QStringLiteral(" > ") + legenda);
        } else if (i.acao == TAcaoMenu::Entrada) {
            ++entradas;
            QVERIFY2(i.permissao.area && i.entrada.disponivel && i.entrada.executar, qPrintable(legenda));
        }
    }
    QCOMPARE(pastas, 17);
    QCOMPARE(entradas, 111);
}

void TstMenu::fundoDevolveResultadoELiberaForm_data()
{
    QTest::addColumn<bool>("destruir");
    QTest::addColumn<int>("resultado");
    QTest::newRow("accepted, freed") << true << int(QDialog::Accepted);
    QTest::newRow("rejected, kept") << false << int(QDialog::Rejected);
}

void TstMenu::fundoDevolveResultadoELiberaForm()
{
    QFETCH(bool, destruir);
    QFETCH(int, resultado);
    // On the heap because Fundo deletes the form when destruir is true; the QPointer turns null
    // then, which is how the test sees it.
    QPointer<QDialog> form = new QDialog();
    QPointer<QWidget> fundoVisto;
    const VigiaJanelaModal vigia([&](QWidget *) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfrmxFundo *>(w) && w->isVisible())
                fundoVisto = w;
        }
        form->done(resultado);
    });
    QCOMPARE(TfrmxFundo::Fundo(form, destruir), resultado);
    QVERIFY(fundoVisto.isNull()); // the backdrop was there and is freed
    QCOMPARE(form.isNull(), destruir);
    // Frees the form in the row that keeps it; in the other the pointer is already null and delete
    // does nothing.
    delete form;
    QCOMPARE(TfrmxFundo::Fundo(nullptr, true), 0);
}

void TstMenu::fundoDasBibliotecasClareia()
{
    TfrmFundo fundo;
    QCOMPARE(fundo.windowOpacity(), 0.0);
    // The opacity changes over time, so it is polled for up to 3 seconds. It is a fraction from 0
    // to 1, brought to the 0 to 255 scale of OpacidadeFinal and rounded so that the comparison is
    // between whole numbers.
    QTRY_COMPARE_WITH_TIMEOUT(qRound(fundo.windowOpacity() * 255), TfrmFundo::OpacidadeFinal, 3000);
}

void TstMenu::fundoDevolveOFocoAoForm()
{
    QDialog form;
    // Stays null if no visible backdrop is found, so the final comparison fails in that case too.
    QWidget *ativaAposClique = nullptr;
    const VigiaJanelaModal vigia([&](QWidget *) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TfrmxFundo *>(w) && w->isVisible()) {
                // What a click on the dimmed backdrop does to the focus.
                w->activateWindow();
                // Lets the change of active window, and the backdrop's answer to it, be handled
                // before the active window is read.
                QCoreApplication::processEvents();
                ativaAposClique = QApplication::activeWindow();
            }
        }
        form.accept();
    });
    // The form lives on the stack, so Fundo must be told not to delete it.
    TfrmxFundo::Fundo(&form, false);
    QCOMPARE(ativaAposClique, &form);
}

void TstMenu::teclasDoLogin()
{
    TfrmxLogin login;
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    auto *usuario = login.findChild<QLineEdit *>(QStringLiteral("edtUsuario"));
    auto *senha = login.findChild<QLineEdit *>(QStringLiteral("edtSenha"));
    QCOMPARE(login.focusWidget(), usuario);
    QTest::keyClicks(usuario, QStringLiteral("mARIA"));
    // With both boxes filled, a login attempt on Enter would not be held back by an empty
    // password.
    senha->setText(QStringLiteral("segredo"));
    // Enter in the user box only moves on: no login is tried.
    QTest::keyClick(usuario, Qt::Key_Return);
    QCOMPARE(login.focusWidget(), senha);
    QVERIFY(login.isVisible());
    // Offscreen the Caps Lock state is unknown: the name stays as typed and
    // no warning shows.
    QCOMPARE(usuario->text(), QStringLiteral("mARIA"));
    QVERIFY(!login.findChild<QLabel *>(QStringLiteral("lblCapsLock"))->isVisible());
    QTest::keyClick(senha, Qt::Key_Escape);
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), int(QDialog::Rejected));
}

QTEST_MAIN(TstMenu)
#include "tst_menu.moc"
