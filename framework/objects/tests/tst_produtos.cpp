/*
 * Saves products and reads them back, then operates the product search through its window.
 * PesquisarProdutos blocks while that window is open, so a VigiaJanelaModal created beforehand
 * carries the steps of the user: filter, select, confirm or cancel. What the search returns is
 * then compared with the keys expected. Products saved by one case stay in the session's database
 * for the following ones.
 */
#include "principalteste.h"
#include "sessaoteste.h"
#include "uobjprodutos.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The product object and its search against the stand-in.
class TstProdutos final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void todosOsCamposIdaEVolta_data();
    void todosOsCamposIdaEVolta();
    void pesquisaCanceladaNaoEscolheNada();
    void inativosSoComAFiltro();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstProdutos::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstProdutos::todosOsCamposIdaEVolta_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("ativo");
    QTest::addColumn<bool>("foraLinha");
    QTest::newRow("mercadoria ativa") << int(tpMercadoriaRevenda) << true << false;
    QTest::newRow("serviço fora de linha, inativo") << int(tpServicos) << false << true;
    // The last row takes a type from the end of the enumeration, where a wrong range check or an
    // offset of one would show.
    QTest::newRow("último tipo") << int(tpOutras) << true << true;
}

void TstProdutos::todosOsCamposIdaEVolta()
{
    QFETCH(int, tipo);
    QFETCH(bool, ativo);
    QFETCH(bool, foraLinha);
    // Kept outside the block so that the key outlives the object that saved it; the values below
    // can then come only from the server.
    int chave = 0;
    {
        // Key 0: a new product, whose key the server gives on save.
        TProdutos p(0);
        QVERIFY(p.GetInserindo());
        // Double quotes, an apostrophe and an accent in one name: characters that break a text put
        // together without proper quoting or encoding.
        p.setDescricao(QStringLiteral("Régua \"30 cm\" d'aço"));
        // The type is part of the code, so each row saves a product with a code of its own.
        p.setCodigoProduto(QStringLiteral("REG-%1").arg(tipo));
        p.setCodigoBarras(QStringLiteral("7891234567895"));
        p.setComprimento(30.5);
        p.setAltura(0.25);
        p.setLargura(3);
        p.setDescricaoEtiqueta(QStringLiteral("Régua aço"));
        p.setAtivo(ativo);
        p.setForaLinha(foraLinha);
        p.setTipoProduto(TTipoProduto(tipo));
        p.setObservacoes(QStringLiteral("Linha 1\nLinha 2"));
        p.setDiametro(1.75);
        // Like the other measures, a number that binary floating point holds exactly, so any
        // difference comes from the way to the database and back. The three decimals would expose
        // a column that keeps only two.
        p.setPeso(0.125);
        QVERIFY(p.Gravar());
        // Read after saving, since the object starts with key 0 and receives the real one then.
        chave = p.Chave();
        QVERIFY(chave > 0);
        QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    }
    // A second object built from the key alone loads the record anew, so nothing set above can
    // leak into the comparisons.
    const TProdutos lido(chave);
    QCOMPARE(lido.Chave(), chave);
    QCOMPARE(lido.Descricao(), QStringLiteral("Régua \"30 cm\" d'aço"));
    QCOMPARE(lido.CodigoProduto(), QStringLiteral("REG-%1").arg(tipo));
    QCOMPARE(lido.CodigoBarras(), QStringLiteral("7891234567895"));
    QCOMPARE(lido.Comprimento(), 30.5);
    QCOMPARE(lido.Altura(), 0.25);
    QCOMPARE(lido.Largura(), 3.0);
    QCOMPARE(lido.DescricaoEtiqueta(), QStringLiteral("Régua aço"));
    QCOMPARE(lido.Ativo(), ativo);
    QCOMPARE(lido.ForaLinha(), foraLinha);
    QCOMPARE(int(lido.TipoProduto()), tipo);
    QCOMPARE(lido.Observacoes(), QStringLiteral("Linha 1\nLinha 2"));
    QCOMPARE(lido.Diametro(), 1.75);
    QCOMPARE(lido.Peso(), 0.125);
}

void TstProdutos::pesquisaCanceladaNaoEscolheNada()
{
    const auto receptor = MetodoConsulta(QStringLiteral("TBD_Produtos.SQLPesquisa"));
    // The search receives this data set and must not move its current row when the user cancels.
    const int linhaAntes = receptor->CDS()->RecNo();
    const VigiaJanelaModal vigia([](QWidget *janela) {
        // Rows found and one selected, then cancelled.
        auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"));
        QTest::keyClick(janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro")), Qt::Key_Return);
        // Waits until the rows have arrived. There must be at least two, because selectRow counts
        // from zero and 1 is the second row.
        QTRY_VERIFY(grade->model()->rowCount() > 1);
        grade->selectRow(1);
        janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    });
    QCOMPARE(TProdutos::PesquisarProdutos(receptor->CDS()), TMatrizInteiro());
    // Without this the case would also pass if the window never opened, since the result would be
    // empty then too.
    QVERIFY(vigia.agiu());
    QCOMPARE(receptor->CDS()->RecNo(), linhaAntes);
}

void TstProdutos::inativosSoComAFiltro()
{
    TProdutos inativo(0);
    inativo.setDescricao(QStringLiteral("Produto descontinuado"));
    inativo.setCodigoProduto(QStringLiteral("INATIVO-1"));
    inativo.setAtivo(false);
    inativo.Gravar();
    // The same search twice over the same product: with the box unchecked it must not be found,
    // with it checked it must be the only row.
    for (const bool exibir : {false, true}) {
        TMatrizInteiro escolhidos;
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            // Set before Return is pressed, so that the search already runs with the choice.
            janela->findChild<QCheckBox *>(QStringLiteral("chkFiltro"))->setChecked(exibir);
            // The search starts on the barcode column.
            janela->findChild<QComboBox *>(QStringLiteral("cbbCampo"))->setCurrentText(QStringLiteral("Descrição"));
            auto *filtro = janela->findChild<QLineEdit *>(QStringLiteral("edtFiltro"));
            filtro->setText(QStringLiteral("descontinuado"));
            QTest::keyClick(filtro, Qt::Key_Return);
            auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdPesquisa"));
            if (exibir) {
                QTRY_COMPARE(grade->model()->rowCount(), 1);
                // Selects the only row, so the key returned has to be that of the product saved
                // above.
                grade->selectRow(0);
                janela->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            } else {
                QCOMPARE(grade->model()->rowCount(), 0);
                janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
            }
        });
        escolhidos = TProdutos::PesquisarProdutos(nullptr);
        QCOMPARE(escolhidos, exibir ? TMatrizInteiro{inativo.Chave()} : TMatrizInteiro());
    }
    // Discards whatever boxes the searches showed; this case does not look at them.
    m_sessao->tirarCaixas();
}

int main(int argc, char *argv[])
{
    // The helper receives the class and not an object, so it creates the test itself, and
    // TstProdutos has to remain default constructible.
    return ExecutarTambemEmPostgres<TstProdutos>(argc, argv);
}

#include "tst_produtos.moc"
