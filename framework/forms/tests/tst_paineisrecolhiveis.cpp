/*
 * Drives two collapsible panels, built by a .ui inside a real window, through clicks, keys and
 * calls on their group. Each test gets a fresh window from init(), because the tests leave panels
 * collapsed or change their contents. The window must be on screen first, since visibility and
 * geometry are what the tests compare.
 */
#include "paineisrecolhiveis.h"
#include "ui_paineisteste.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// The collapsible panels as a form's .ui lays them out.
class TstPaineisRecolhiveis final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void montadoPeloUi();
    void recolherOcultaSoOQueMostrava();
    void conteudoNovoEsperaAbrir();
    void atalhoDoTitulo();
    void conteudoDesabilitadoTituloNao();

private:
    std::unique_ptr<QWidget> m_janela;
    std::unique_ptr<Ui::PaineisTeste> ui;
};

void TstPaineisRecolhiveis::init()
{
    m_janela = std::make_unique<QWidget>();
    ui = std::make_unique<Ui::PaineisTeste>();
    ui->setupUi(m_janela.get());
    m_janela->resize(400, 300);
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
}

void TstPaineisRecolhiveis::cleanup()
{
    // The Ui object only points at widgets that the window owns, so it goes before they do.
    ui.reset();
    m_janela.reset();
}

void TstPaineisRecolhiveis::montadoPeloUi()
{
    QCOMPARE(ui->pnlClientes->titulo(), QStringLiteral("&Clientes"));
    // The group lists its panels in layout order, so this compares the sequence as well as the
    // members.
    QCOMPARE(ui->cpgPaineis->paineis(), (QList<PainelRecolhivel *>{ui->pnlClientes, ui->pnlEntidades}));
    // The contents lie below the title, not under it.
    QVERIFY(ui->edtNome->geometry().top() >= ui->pnlClientes->cabecalho()->geometry().bottom());
    QVERIFY(ui->edtNome->isVisible());
}

void TstPaineisRecolhiveis::recolherOcultaSoOQueMostrava()
{
    ui->cpgPaineis->recolherTodos();
    QVERIFY(!ui->edtNome->isVisible());
    QVERIFY(!ui->chkObrigatorio->isVisible());
    QVERIFY(ui->pnlClientes->cabecalho()->isVisible());
    // Collapsed, a panel is its title alone.
    QTRY_COMPARE(ui->pnlClientes->height(), ui->pnlClientes->cabecalho()->height());

    ui->pnlClientes->cabecalho()->click();
    QVERIFY(!ui->pnlClientes->recolhido());
    QVERIFY(ui->edtNome->isVisible());
    // Expanding shows the body widget again, and Qt keeps a child hidden when it was hidden by
    // itself.
    QVERIFY(!ui->edtOculto->isVisible());
    QVERIFY(ui->pnlEntidades->recolhido());
    QTRY_VERIFY(ui->pnlClientes->height() > ui->pnlClientes->cabecalho()->height());
}

void TstPaineisRecolhiveis::conteudoNovoEsperaAbrir()
{
    ui->pnlEntidades->setRecolhido(true);
    QWidget *corpo = ui->pnlEntidades->corpo();
    auto *novo = new QLineEdit(corpo);
    // The body's layout is the one the .ui gave the panel, moved there when the panel collapsed.
    corpo->layout()->addWidget(novo);
    QVERIFY(!novo->isVisible());
    ui->pnlEntidades->setRecolhido(false);
    QVERIFY(novo->isVisible());
    // The check box moved into the body together with that layout.
    QCOMPARE(ui->chkObrigatorio->parentWidget(), corpo);
}

void TstPaineisRecolhiveis::atalhoDoTitulo()
{
    m_janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_janela.get()));
    // A mnemonic clicks its button after the button's short animation.
    QTest::keyClick(m_janela->windowHandle(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(ui->pnlEntidades->recolhido());
    // Only the panel whose title holds the mnemonic answers; the other stays open.
    QVERIFY(!ui->pnlClientes->recolhido());
    QTest::keyClick(m_janela->windowHandle(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!ui->pnlEntidades->recolhido());
}

void TstPaineisRecolhiveis::conteudoDesabilitadoTituloNao()
{
    ui->cpgPaineis->setConteudoHabilitado(false);
    QVERIFY(!ui->chkObrigatorio->isEnabled());
    QVERIFY(ui->pnlEntidades->cabecalho()->isEnabled());
    // The title is a sibling of the disabled body, not its child, so it still takes the click.
    ui->pnlEntidades->cabecalho()->click();
    QVERIFY(ui->pnlEntidades->recolhido());
    ui->cpgPaineis->setConteudoHabilitado(true);
    QVERIFY(ui->chkObrigatorio->isEnabled());
}

QTEST_MAIN(TstPaineisRecolhiveis)
#include "tst_paineisrecolhiveis.moc"
