// Every template the libraries carry, run through the standard runner on
// the stand-in's demo data as its caller runs it, written to PDF and read
// back with poppler: its title and filter, captions, and values in the
// formats of their kind. The labels are read back with zbar, and the sales
// order is printed with items, services, both, with and without vehicle.

#include "casosmodelos.h"

#include <QTest>

#include <algorithm>

using namespace ApoioDmRelatorios;
using namespace CasosModelos;

class TstModelosRelatorios final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cadaModelo_data();
    void cadaModelo();
    void etiquetas();
    void pedidoVenda_data();
    void pedidoVenda();

private:
    std::optional<RelatorioPreparado> executar(const Caso &caso) { return executarCaso(*m_sessao->modulo, caso); }

    std::unique_ptr<Sessao> m_sessao;
};

void TstModelosRelatorios::initTestCase()
{
    m_sessao = std::make_unique<Sessao>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstModelosRelatorios::init()
{
    m_sessao->sessao.tirarCaixas();
}

void TstModelosRelatorios::cadaModelo_data()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < casos().size(); ++i)
        QTest::newRow(qPrintable(casos()[i].modelo)) << i;
}

void TstModelosRelatorios::cadaModelo()
{
    QFETCH(int, indice);
    const Caso &caso = casos()[indice];
    const auto pronto = executar(caso);
    QVERIFY(pronto);
    QCOMPARE(m_sessao->sessao.tirarCaixas(), QStringList());
    QTemporaryDir pasta;
    QString erro;
    const QString texto = textoPdf(*pronto, pasta, &erro);
    QVERIFY2(!texto.isEmpty(), qPrintable(erro));
    for (const QString &esperado : caso.esperados)
        QVERIFY2(texto.contains(simples(esperado)), qPrintable(esperado + QStringLiteral("\nnão está em:\n") + texto));
}

// The labels of the demo's sub-stock, five across: each bar code reads
// back as the product's EAN-13.
void TstModelosRelatorios::etiquetas()
{
    const Caso &caso = *std::find_if(casos().begin(), casos().end(),
                                     [](const Caso &c) { return c.modelo == u"rptEtiqutasProduto.fr3"; });
    const auto pronto = executar(caso);
    QVERIFY(pronto);
    QCOMPARE(pronto->paginas.size(), 1);

    QList<QPointF> posicoes;
    for (const ItemPagina &item : pronto->paginas.first().itens) {
        if (item.tipo == TipoItem::CodigoBarras)
            posicoes.append(item.retangulo.topLeft());
    }
    QCOMPARE(posicoes.size(), 6);
    for (int i = 1; i < 5; ++i) {
        QCOMPARE(posicoes[i].y(), posicoes[0].y());
        QVERIFY(posicoes[i].x() > posicoes[i - 1].x());
    }
    QVERIFY(posicoes[5].y() > posicoes[0].y());
    QCOMPARE(posicoes[5].x(), posicoes[0].x());
    // 13 mm margins.
    QCOMPARE(qRound(posicoes[0].x() - 1), 13);

    QTemporaryDir pasta;
    const QStringList imagens = ExportarImagens(*pronto, pasta.filePath(QStringLiteral("etiquetas.png")), 300);
    QString erro;
    QStringList lidos = ApoioRelatorios::lerCodigos(imagens.value(0), &erro);
    QVERIFY2(!lidos.isEmpty(), qPrintable(erro));
    lidos.sort();
    QCOMPARE(lidos, (QStringList{"EAN-13:7891000000014", "EAN-13:7891000000021", "EAN-13:7891000000038",
                                 "EAN-13:7891000000045", "EAN-13:7891000000052", "EAN-13:7891000000069"}));
}

// The order screen's rows: products, services or both; with the vehicle
// band on or off.
void TstModelosRelatorios::pedidoVenda_data()
{
    QTest::addColumn<bool>("itens");
    QTest::addColumn<bool>("servicos");
    QTest::addColumn<bool>("veiculo");
    QTest::newRow("só itens, com veículo") << true << false << true;
    QTest::newRow("só serviços, sem veículo") << false << true << false;
    QTest::newRow("itens e serviços, sem veículo") << true << true << false;
}

void TstModelosRelatorios::pedidoVenda()
{
    QFETCH(bool, itens);
    QFETCH(bool, servicos);
    QFETCH(bool, veiculo);
    Caso caso{"rptPedidoVenda.fr3", fontesPedido(itens ? itensPedido : semItens, servicos ? servicosPedido : semServicos),
              "Orçamento Nº1", "Data do pedido: %s", {"08/03/2024 15:42"},
              parametrosPedido(itens, servicos, veiculo), {}};
    const auto pronto = executar(caso);
    QVERIFY(pronto);
    QTemporaryDir pasta;
    QString erro;
    const QString texto = textoPdf(*pronto, pasta, &erro);
    QVERIFY2(!texto.isEmpty(), qPrintable(erro));
    const auto tem = [&](const char *t) { return texto.contains(simples(QString::fromUtf8(t))); };
    QVERIFY(tem("Orçamento Nº1"));
    QCOMPARE(tem("Caneta esferográfica azul"), itens);
    QCOMPARE(tem("2 PAP-A4"), itens);
    // A products' total only for an order of products alone.
    QCOMPARE(tem("Total dos produtos: R$ 600,00"), itens && !servicos);
    QCOMPARE(tem("Quem executou?"), servicos);
    QCOMPARE(tem("Total dos serviços: R$ 400,00"), servicos);
    QCOMPARE(tem("Veículo: Volkswagen Gol"), veiculo);
    QVERIFY(tem("Cond. Pgto.: A prazo [boleto]"));
    QVERIFY(tem("1ª Boleto 10/04/2024 R$ 333,33"));
}

QTEST_MAIN(TstModelosRelatorios)
#include "tst_modelosrelatorios.moc"
