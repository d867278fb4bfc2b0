/*
 * Calls the stock library through its record of functions and through the menu tiles, and checks
 * which windows open and what comes back. The windows hold up the call that opens them, so a
 * SequenciaJanelas with callbacks for the coming windows is set up first, and a callback has to
 * close its window for the call to return. A FechadorCaixas gathers the message boxes, and the
 * tests that open windows end by checking that none came up. All of them run within the session
 * that initTestCase opens.
 */
#include "apoioestoque.h"
#include "catalogomenu.h"
#include "entradasregistro.h"
#include "fechadorcaixas.h"
#include "interfaceusuario.h"
#include "sessaoteste.h"
#include "untdll.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// The stock library as the launcher and the other libraries reach it: every
// entry of its record filled, the menu's tiles opening theirs, and the
// entries the sales and purchases libraries call.
class TstEntradasEstoque final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entradasPreenchidas();
    void abertasPeloMenu_data();
    void abertasPeloMenu();
    void entradasDeOutrasBibliotecas();

private:
    // Not touched again after initTestCase, but held as a member so that the session stays open
    // through the tests that follow.
    std::unique_ptr<SessaoTeste> m_sessao;
};

namespace {

// Closes a window of whatever kind. Cancel is pressed only where the button exists and is enabled,
// so the same function serves pickers and lists as well as a registry in edit.
void fechar(QWidget *janela)
{
    // A registry opened on a record leaves it first.
    if (auto *cancelar = janela->findChild<QPushButton *>(QStringLiteral("btnCancelar")); cancelar && cancelar->isEnabled())
        cancelar->click();
    janela->close();
}

} // namespace

void TstEntradasEstoque::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstEntradasEstoque::entradasPreenchidas()
{
    // 13 is the number of entries the record is expected to have; when that number changes, it has
    // to change here too.
    QCOMPARE(EntradasPreenchidas(DllEstoque()), TodasAsEntradas(13));
}

void TstEntradasEstoque::abertasPeloMenu_data()
{
    QTest::addColumn<QString>("item");
    // The windows a tile opens, in the order they appear.
    QTest::addColumn<QStringList>("titulos");
    // An item is named by its menu path, a bar and the tile's caption, and has to match the
    // catalogue's text for ItemPorNome to find it.
    QTest::newRow("produtos") << "Estoque > Cadastros | Produtos" << QStringList{"Cadastro de produtos"};
    QTest::newRow("estoques") << "Estoque > Cadastros | Cadastro de Estoques" << QStringList{"Cadastro de Estoques"};
    QTest::newRow("grades") << "Estoque > Cadastros | Cadastro de Grade de Produtos" << QStringList{"Grade de Produtos"};
    QTest::newRow("unidades") << "Estoque > Cadastros | Unidades de Medida" << QStringList{"Unidades de medida"};
    QTest::newRow("marcas") << "Estoque > Cadastros | Cadastro de Marcas" << QStringList{"Cadastro de Marcas"};
    QTest::newRow("grupos") << "Estoque > Cadastros | Cadastro de Grupos de Produtos"
                            << QStringList{"Cadastro de Grupos de Produtos"};
    QTest::newRow("inventário") << "Estoque | Inventário" << QStringList{"Inventário de estoque"};
    // The price table asked first; cancelled, the view opens for none.
    QTest::newRow("estoque dos produtos") << "Estoque > Relatórios | Estoque dos Produtos"
                                          << QStringList{"Tabela de Preços", "Estoque dos Produtos"};
}

void TstEntradasEstoque::abertasPeloMenu()
{
    QFETCH(QString, item);
    QFETCH(QStringList, titulos);
    const CatalogoMenu::TItemMenu *tile = CatalogoMenu::ItemPorNome(item);
    // A name the catalogue doesn't have gives a null tile, so this comes before its first use and
    // reports the name.
    QVERIFY2(tile, qPrintable(item));
    QVERIFY(tile->entrada.disponivel());
    FechadorCaixas caixas;
    // Two callbacks are enough for the longest row. A row with one window leaves the second
    // unused, and the comparison of the titles shows how many windows came.
    const ApoioEstoque::SequenciaJanelas janelas({fechar, fechar});
    tile->entrada.executar();
    QCOMPARE(janelas.titulos(), titulos);
    QCOMPARE(caixas.caixas, QStringList());
}

// What the sales and purchases libraries call: a product on its key, the
// sub-stock and group pickers, a received item's grid.
void TstEntradasEstoque::entradasDeOutrasBibliotecas()
{
    using namespace ApoioEstoque;
    FechadorCaixas caixas;
    TMetodosEstoque *estoque = DllEstoque();
    const int produto = NovoProduto(QStringLiteral("Produto das entradas"));
    QString codigo;
    {
        const SequenciaJanelas janelas({[&](QWidget *janela) {
            // Copied inside the callback, while the window is still open, and compared after the
            // call.
            codigo = janela->findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->text();
            fechar(janela);
        }});
        estoque->CadastroProdutos(produto);
        QCOMPARE(janelas.titulos(), QStringList{QStringLiteral("Cadastro de produtos")});
    }
    // The code shown is the product's key, so the form opened on this product and not on a blank
    // record.
    QCOMPARE(codigo, QString::number(produto));

    const int loja = NovoEstoque(QStringLiteral("Estoque das entradas"));
    const int balcao = NovoSubestoque(QStringLiteral("Balcão"), loja);
    {
        const SequenciaJanelas janelas({[](QWidget *janela) {
            auto *tv = janela->findChild<QTreeWidget *>(QStringLiteral("tvLista"));
            // loja has a single sub-stock, so the first item of the tree can only be balcao.
            tv->setCurrentItem(tv->topLevelItem(0));
            janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        }});
        QCOMPARE(estoque->SelecionarSubEstoque(loja, 0, true), balcao);
    }
    {
        const SequenciaJanelas janelas({fechar});
        // Closed without a choice, the picker gives back the key it was called with: 77 in, 77
        // out.
        QCOMPARE(estoque->SelecionarGrupoProduto(77), 77);
    }
    const int recebimento = InserirRegistro(QStringLiteral("TBD_RecebimentoProdutos"),
                                            {{QStringLiteral("TDESCRICAO"), QStringLiteral("Recebimento das entradas")}});
    const int item = InserirRegistro(QStringLiteral("TBD_ItensRecebimentoProdutos"),
                                     {{QStringLiteral("NCHRECEBIMENTO_PRODUTOS"), recebimento},
                                      {QStringLiteral("NCHPRODUTO"), produto}});
    {
        const SequenciaJanelas janelas({fechar});
        estoque->GradeItemRecebimento(item);
        QCOMPARE(janelas.titulos(), QStringList{QStringLiteral("Grade do item do recebimento")});
    }
    QCOMPARE(caixas.caixas, QStringList());
}

int main(int argc, char *argv[])
{
    // Comes first because Qt allows no widget before the QApplication exists. The interface is
    // installed next, ahead of the test that opens windows.
    QApplication aplicacao(argc, argv);
    InstalarInterfaceUsuario();
    TstEntradasEstoque teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_entradasestoque.moc"
