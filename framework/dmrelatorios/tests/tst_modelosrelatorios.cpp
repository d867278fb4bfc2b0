// Every template the libraries carry, run through the standard runner on
// the stand-in's demo data as its caller runs it, written to PDF and read
// back with poppler: its title and filter, captions, and values in the
// formats of their kind. Over every template too: no text is cut (with the
// longest title and filter its callers write), every total is the sum of
// the lines printed above it, and no amount prints blank. The labels are
// read back with zbar, and the sales order is printed with items,
// services, both, with and without vehicle.

#include "casosmodelos.h"
#include "medidortexto.h"

#include <QRegularExpression>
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
    void textosCabemNasCaixas_data() { cadaModelo_data(); }
    void textosCabemNasCaixas();
    void totaisSomamAsLinhas_data() { cadaModelo_data(); }
    void totaisSomamAsLinhas();
    void valoresNulosImprimemZero_data() { cadaModelo_data(); }
    void valoresNulosImprimemZero();
    void folhaPontoRepeteFuncionario();
    void etiquetas();
    void pedidoVenda_data();
    void pedidoVenda();

private:
    std::optional<RelatorioPreparado> executar(const Caso &caso) { return executarCaso(*m_sessao->modulo, caso); }
    // The template of a case as the runner reads it, before any change.
    ModeloRelatorio modelo(const Caso &caso)
    {
        Relatorio r;
        m_sessao->modulo->CarregarRelatorioPadrao(r, caso.modelo);
        return r.modelo();
    }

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

namespace {

// An amount as a report prints it ("R$ 1.234,56", "-R$ 0,50", "1.234,5"), the
// last one in the text, in hundredths; 0 for a text without one (a null
// printed blank).
qint64 centavos(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("(-?)(?:R\\$ )?(-?)([\\d.]+),(\\d+)"));
    qint64 valor = 0;
    for (auto it = numero.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString decimais = (m.captured(4) + QStringLiteral("00")).left(2);
        valor = QString(m.captured(3)).remove(u'.').toLongLong() * 100 + decimais.toLongLong();
        if (!m.captured(1).isEmpty() || !m.captured(2).isEmpty())
            valor = -valor;
    }
    return valor;
}

// A total of a section's or group's footer (or of the summary) and the
// detail text that prints the same field: "[SOMA(alias.CAMPO)]" beside
// "[alias.CAMPO]" in the same format.
struct TotalDeColuna
{
    QString total;
    QString linha;
};

QList<TotalDeColuna> totaisDeColuna(ModeloRelatorio &modelo)
{
    static const QRegularExpression soma(QStringLiteral("\\[SOMA\\(([^,)]+)\\)\\]"),
                                         QRegularExpression::CaseInsensitiveOption);
    QList<TotalDeColuna> pares;
    for (SecaoDados &secao : modelo.secoes) {
        QList<BandaRelatorio *> rodapes;
        if (secao.rodape)
            rodapes.append(&*secao.rodape);
        for (GrupoRelatorio &g : secao.grupos) {
            if (g.rodape)
                rodapes.append(&*g.rodape);
        }
        if (modelo.resumo)
            rodapes.append(&*modelo.resumo);
        for (const BandaRelatorio *rodape : rodapes) {
            for (const ElementoRelatorio &total : rodape->elementos) {
                const QRegularExpressionMatch m = soma.match(total.texto);
                if (total.tipo != TipoElemento::Texto || !m.hasMatch() ||
                    !m.captured(1).startsWith(secao.alias + u'.', Qt::CaseInsensitive))
                    continue;
                for (const ElementoRelatorio &linha : secao.detalhe.elementos) {
                    if (linha.formato == total.formato &&
                        linha.texto.contains(u'[' + m.captured(1).trimmed() + u']', Qt::CaseInsensitive))
                        pares.append({total.nome, linha.nome});
                }
            }
        }
    }
    return pares;
}

} // namespace

// Run with the longest title and filter its callers write, no text that
// does not wrap needs more width than its box, and none runs past its
// box's top or bottom (a long title or filter wraps and pushes the header
// down instead: "...Data de fechamento: 31/03/202" was cut).
void TstModelosRelatorios::textosCabemNasCaixas()
{
    QFETCH(int, indice);
    Caso caso = casos()[indice];
    const TextosLongos longos = textosMaisLongos(caso.modelo);
    if (!caso.titulo.isEmpty()) {
        caso.titulo = longos.titulo;
        caso.filtro = longos.filtro;
        caso.valores = {};
    }
    const auto pronto = executar(caso);
    QVERIFY(pronto);
    MedidorTexto medidor;
    int textos = 0;
    for (int p = 0; p < pronto->paginas.size(); ++p) {
        for (const ItemPagina &item : pronto->paginas[p].itens) {
            if (item.tipo != TipoItem::Texto)
                continue;
            ++textos;
            const QString onde = QStringLiteral("página %1, %2: \"%3\"").arg(p + 1).arg(item.elemento, item.texto());
            QVERIFY2(!item.recortar, qPrintable(onde + QStringLiteral(" é cortado em cima ou embaixo")));
            if (item.quebraLinha)
                continue;
            const double largura = item.retangulo.width() - 2 * MargemInternaTexto;
            for (const QString &linha : item.linhas)
                QVERIFY2(medidor.largura(item.fonte, linha) <= largura + 0.05,
                         qPrintable(onde + QStringLiteral(" precisa de %1 mm e tem %2 mm")
                                               .arg(medidor.largura(item.fonte, linha), 0, 'f', 1)
                                               .arg(largura, 0, 'f', 1)));
        }
    }
    QVERIFY(textos > 0);
    if (!longos.titulo.isEmpty()) {
        QCOMPARE(textosDe(*pronto, QStringLiteral("txtTitulo")).value(0).simplified(), longos.titulo);
        QCOMPARE(textosDe(*pronto, QStringLiteral("txtFiltro")).value(0).simplified(), longos.filtro.simplified());
    }
}

// Every total of a column is the sum of the amounts printed in that column
// since the total was last printed (its group, or the whole section): money
// is stored with the decimals it prints with, so "R$ 121,15" of lines never
// shows a total of "R$ 121,16".
void TstModelosRelatorios::totaisSomamAsLinhas()
{
    QFETCH(int, indice);
    const Caso &caso = casos()[indice];
    ModeloRelatorio m = modelo(caso);
    const QList<TotalDeColuna> pares = totaisDeColuna(m);
    if (pares.isEmpty())
        QSKIP("O modelo não tem totais de coluna.");
    const auto pronto = executar(caso);
    QVERIFY(pronto);
    for (const TotalDeColuna &par : pares) {
        qint64 soma = 0;
        int linhas = 0;
        for (const PaginaPreparada &pagina : pronto->paginas) {
            for (const ItemPagina &item : pagina.itens) {
                if (item.elemento == par.linha) {
                    soma += centavos(item.texto());
                    ++linhas;
                } else if (item.elemento == par.total && linhas > 0) {
                    QVERIFY2(centavos(item.texto()) == soma,
                             qPrintable(QStringLiteral("%1 imprime \"%2\", e as linhas de %3 somam %4 centavos")
                                            .arg(par.total, item.texto(), par.linha)
                                            .arg(soma)));
                    soma = 0;
                    linhas = 0;
                }
            }
        }
    }
}

// A null amount in a column prints 0 in the column's format, as its
// neighbours do, never a blank beside "R$ 0,00".
void TstModelosRelatorios::valoresNulosImprimemZero()
{
    QFETCH(int, indice);
    const Caso &caso = casos()[indice];
    ModeloRelatorio m = modelo(caso);
    QStringList colunas;
    for (const SecaoDados &secao : m.secoes) {
        for (const ElementoRelatorio &e : secao.detalhe.elementos) {
            if (e.tipo == TipoElemento::Texto && e.formato == FormatoValor::Moeda)
                colunas.append(e.nome);
        }
    }
    if (colunas.isEmpty())
        QSKIP("O modelo não tem colunas de valores.");
    const auto pronto = executar(caso);
    QVERIFY(pronto);
    static const QRegularExpression digito(QStringLiteral("\\d"));
    for (const QString &coluna : colunas) {
        for (const QString &texto : textosDe(*pronto, coluna))
            QVERIFY2(texto.contains(digito), qPrintable(coluna + QStringLiteral(" imprime \"") + texto + u'"'));
    }
}

// A time sheet longer than a page shows the employee and the column header
// again on every page, so no page of days is left without its owner.
void TstModelosRelatorios::folhaPontoRepeteFuncionario()
{
    Caso caso = *std::find_if(casos().begin(), casos().end(),
                              [](const Caso &c) { return c.modelo == u"rptFolhaPonto.fr3"; });
    caso.fontes[0].construir = diasFolhaPontoLonga;
    const auto pronto = executar(caso);
    QVERIFY(pronto);
    QVERIFY(pronto->paginas.size() >= 2);
    for (const PaginaPreparada &pagina : pronto->paginas) {
        QStringList textos;
        for (const ItemPagina &item : pagina.itens)
            textos.append(item.texto());
        QVERIFY(textos.contains(QStringLiteral("3 - Carlos Eduardo Souza")));
        QVERIFY(textos.contains(QStringLiteral("Jornadas realizadas")));
    }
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
