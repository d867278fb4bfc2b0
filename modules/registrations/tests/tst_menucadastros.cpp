/*
 * Checks that the registrations library fills its whole record of entries and that its forms open
 * from the menu under the expected titles. A table pairs menu paths with window titles, and one
 * test body runs once for each pair. One more test calls the cities entry directly to look at a
 * single check box. The session is opened once and must be ready before any entry is called.
 */
#include "entradasregistro.h"
#include "interfaceusuario.h"
#include "menuteste.h"
#include "sessaoteste.h"
#include "untdll.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

// The registrations library as the launcher reaches it: the entries this
// library fills, each opened from its menu tile.
class TstMenuCadastros final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entradasPreenchidas();
    void abertasPeloMenu_data();
    void abertasPeloMenu();
    void caixaDoPedagioComAConfiguracaoDesligada();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstMenuCadastros::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

// The number 30 is the size of the record, so an entry added to it or removed from it has to be
// reflected here.
void TstMenuCadastros::entradasPreenchidas()
{
    // Every position of the record: the registries, the people of each
    // kind and their sub-forms, attachments, fines, the toll update and the
    // disconnect.
    QCOMPARE(EntradasPreenchidas(DllCadastros()), TodasAsEntradas(30));
}

// Each row gives the menu path and the exact window title. The titles do not follow one pattern,
// as "Cadastro de Usuários" and "Marcas de Veículos" show, so they are written out in full.
void TstMenuCadastros::abertasPeloMenu_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("bairros") << "Cadastros > Endereços | Bairros" << "Cadastro de bairros";
    QTest::newRow("cidades") << "Cadastros > Endereços | Cidades" << "Cadastro de cidades";
    QTest::newRow("estados") << "Cadastros > Endereços | Estados" << "Cadastro de estados";
    QTest::newRow("países") << "Cadastros > Endereços | Países" << "Cadastro de países";
    QTest::newRow("usuários") << "Cadastros > Gerais | Usuários do Sistema" << "Cadastro de Usuários";
    QTest::newRow("períodos") << "Cadastros > Gerais | Períodos" << "Cadastro de período";
    QTest::newRow("empresas") << "Configurações | Empresa" << "Cadastro de empresas";
    QTest::newRow("contas de e-mail") << "Cadastros > Gerais | Contas de E-mail" << "Cadastro de contas de e-mail";
    QTest::newRow("tipos de documentos") << "Cadastros > Gerais | Tipos de Documentos"
                                         << "Cadastro de tipos de documentos de pessoas";
    QTest::newRow("marcas de veículos") << "Cadastros > Gerais | Marcas de Veículos" << "Marcas de Veículos";
    QTest::newRow("modelos de veículos") << "Cadastros > Gerais | Modelos de Veículos" << "Modelos de Veículos";
    QTest::newRow("clientes") << "Cadastros > Pessoas | Clientes" << "Cadastro de Cliente";
    QTest::newRow("fornecedores") << "Cadastros > Pessoas | Fornecedores" << "Cadastro de Fornecedor";
    QTest::newRow("autônomos") << "Cadastros > Pessoas | Autônomos" << "Cadastro de Autônomo";
    QTest::newRow("funcionários") << "Funcionários | Cadastro de Funcionários" << "Cadastro de Funcionário";
    QTest::newRow("complementos") << "Cadastros > Endereços | Complementos de endereços"
                                  << "Cadastro de complementos de endereços";
}

void TstMenuCadastros::abertasPeloMenu()
{
    QFETCH(QString, item);
    QFETCH(QString, titulo);
    QCOMPARE(TituloAbertoPeloMenu(item), titulo);
    // A right title is not enough: a form that opens with a message box or an unexpected error
    // fails its row as well.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join(u'\n')));
}

void TstMenuCadastros::caixaDoPedagioComAConfiguracaoDesligada()
{
    // Every city chooses whether its toll counts while the fleet setting is
    // off (the demo company's).
    bool visivel = false;
    // The watcher must exist before the entry is called, since the call returns only after the
    // modal window is closed, and the callback is what closes it.
    const VigiaJanelaModal vigia([&](QWidget *janela) {
        // isVisibleTo() asks whether the box would show along with its window, so the answer does
        // not depend on the window being on screen yet.
        visivel = janela->findChild<QCheckBox *>(QStringLiteral("chkViagensConsValorPedagio"))->isVisibleTo(janela);
        janela->close();
    });
    DllCadastros()->CadastroCidades();
    // Separates a window that never opened from a hidden check box, as the flag is false in both
    // cases.
    QVERIFY(vigia.agiu());
    QVERIFY(visivel);
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    // Needs the application object above and must come before the tests, which open forms and
    // count message boxes.
    InstalarInterfaceUsuario();
    TstMenuCadastros teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_menucadastros.moc"
