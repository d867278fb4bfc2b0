// Laying reports out: fixtures rendered to PDF and read back with pdftotext
// (captions, pt-BR values, groups and totals, page numbers and counts,
// wrapped text, page breaks, inheritance, landscape), plus the page model
// where order and placement matter.

#include "apoiorelatorios.h"
#include "excecaorelatorio.h"
#include "exportacaorelatorio.h"
#include "formatovalor.h"
#include "relatorio.h"

#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace ApoioRelatorios;

namespace {

// Two cities: one with a big and a small sale (one without quantity), one
// with three sales of ten cents.
QList<QVariantList> vendasPequenas()
{
    // Rows of a city are adjacent, which the grouping by city relies on. Campinas adds up to
    // 1234.5 + 99.99 = 1334.49 and Jundiaí to 0.30, 1334.79 in all; the tests below expect these
    // figures. The second sale's quantity is null.
    return {{QStringLiteral("Ana Souza"), QStringLiteral("Campinas"), QDate(2024, 3, 5), 2, 1234.5, 12.5},
            {QStringLiteral("Bruno Lima"), QStringLiteral("Campinas"), QDate(2024, 3, 6), QVariant(), 99.99, 3.0},
            {QStringLiteral("Carla Dias"), QStringLiteral("Jundiaí"), QDate(2024, 3, 7), 1, 0.1, 1.0},
            {QStringLiteral("Davi Reis"), QStringLiteral("Jundiaí"), QDate(2024, 3, 8), 1, 0.1, 1.0},
            {QStringLiteral("Eva Melo"), QStringLiteral("Jundiaí"), QDate(2024, 3, 9), 1, 0.1, 1.0}};
}

// Band names in printing order on a page.
QStringList bandas(const PaginaPreparada &pagina)
{
    QStringList nomes;
    for (const BandaImpressa &b : pagina.bandas)
        nomes.append(b.nome);
    return nomes;
}

// Counting from 0, finds the nth time an element was printed on the page, as a detail element is
// printed once per row. The pointer leads into the page's own list, so it is valid only while that
// page lives and is unchanged.
const ItemPagina *item(const PaginaPreparada &pagina, const QString &elemento, int ocorrencia = 0)
{
    // The counter goes down on matching names alone, because && skips its right side otherwise:
    // with 1, the first match lowers it to 0 and the second is returned.
    for (const ItemPagina &i : pagina.itens) {
        if (i.elemento == elemento && ocorrencia-- == 0)
            return &i;
    }
    // Fewer printings than asked for give null; callers that cannot be sure of the element check
    // it first.
    return nullptr;
}

// The PDF's pages as pdftotext reads them.
QStringList renderizar(const RelatorioPreparado &preparado, const QTemporaryDir &pasta)
{
    // The name is fixed, so rendering twice into one folder replaces the first PDF.
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    ExportarPdf(preparado, pdf);
    QString erro;
    const QStringList paginas = paginasPdf(pdf, &erro);
    // An empty list tells the caller that the PDF could not be read, and the tool's message goes
    // to the test log. Callers check the size before they index a page.
    if (paginas.isEmpty())
        qWarning("%s", qPrintable(erro));
    return paginas;
}

QString falhaAoPreparar(const Relatorio &relatorio)
{
    // The prepared report is dropped: an empty result means that preparation went through.
    try {
        relatorio.preparar();
    } catch (const ERelatorio &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// Most tests share one path: build datasets, load a template, set texts or options, prepare, then
// look at the page model or at the text of the PDF. Settings have to come before preparar(), whose
// result is fixed. The locale set at the start holds for all tests, formats and sums included.
class TstMontadorRelatorio final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void conteudoEmPdf();
    void ordemDasBandas();
    void nuloComoZero_data();
    void nuloComoZero();
    void quebraDePaginaRepeteCabecalho();
    void grupoContinuadoRepeteCabecalho_data();
    void grupoContinuadoRepeteCabecalho();
    void tituloLongoQuebraEEmpurraAsLinhas();
    void quebrasExplicitas_data();
    void quebrasExplicitas();
    void textoLongoQuebraEEstica();
    void secoesEmSequencia();
    void bandaMaiorQueAPagina();
    void paginasPadrao_data();
    void paginasPadrao();
    void defeitoAoPreparar_data();
    void defeitoAoPreparar();
    void formatos_data();
    void formatos();
    void somasExatas_data();
    void somasExatas();

private:
    // Keeps the report's construction in one place. Callers hold both datasets in locals that
    // outlive the call to preparar().
    Relatorio vendas(const TClientDataSet &dados, const TClientDataSet &empresa);
    // The default locale belongs to the whole process; it is kept from initTestCase() and put back
    // by cleanupTestCase().
    QLocale m_localeAnterior;
};

void TstMontadorRelatorio::initTestCase()
{
    // Reports are pt-BR whatever the workstation says.
    m_localeAnterior = QLocale();
    // American on purpose: it writes 1,234.50 and puts the month first, so code that fell back on
    // the default locale would give text that the checks reject.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TstMontadorRelatorio::cleanupTestCase()
{
    QLocale::setDefault(m_localeAnterior);
}

Relatorio TstMontadorRelatorio::vendas(const TClientDataSet &dados, const TClientDataSet &dadosEmpresa)
{
    // The three names belong to the page header inherited from the base template; setting them
    // here shows that a runner can change inherited elements as if they were the report's own.
    Relatorio r = relatorioVendas(dados, dadosEmpresa);
    r.definirTexto(QStringLiteral("txtTitulo"), QStringLiteral("Vendas por cidade"));
    r.definirTexto(QStringLiteral("txtData"), QStringLiteral("31/03/2024"));
    r.definirTexto(QStringLiteral("txtFiltro"), QStringLiteral("(De 01/03/2024 até 31/03/2024)"));
    return r;
}

void TstMontadorRelatorio::conteudoEmPdf()
{
    const auto dados = conjunto(camposVendas(), vendasPequenas());
    const auto dadosEmpresa = empresa();
    QTemporaryDir pasta;
    // The report is prepared and drawn within one expression; the datasets are named above so that
    // they live through it.
    const QStringList paginas = renderizar(vendas(*dados, *dadosEmpresa).preparar(), pasta);
    QCOMPARE(paginas.size(), 1);
    const QString texto = paginas[0];

    // The average is 1334.79 / 5 = 266.958, shown as 266,96. On a single page the page total
    // equals the grand total, which is why 1.334,79 is expected twice under different captions.
    const QStringList esperados{
        // Runner's texts in the base's header.
        QStringLiteral("Vendas por cidade"), QStringLiteral("31/03/2024"), QStringLiteral("(De 01/03/2024 até 31/03/2024)"),
        // Captions and values in pt-BR.
        QStringLiteral("Cliente"), QStringLiteral("Data da venda"), QStringLiteral("% Comissão"),
        QStringLiteral("05/03/2024"), QStringLiteral("R$ 1.234,50"), QStringLiteral("12,50%"),
        // Groups and their totals; three rows of 0,10 add up to 0,30.
        QStringLiteral("Cidade: Campinas"), QStringLiteral("Total da cidade: R$ 1.334,49"),
        QStringLiteral("Cidade: Jundiaí"), QStringLiteral("Vendas na cidade: 3"), QStringLiteral("Total da cidade: R$ 0,30"),
        QStringLiteral("Total geral: R$ 1.334,79"), QStringLiteral("Média: R$ 266,96"), QStringLiteral("Maior: R$ 1.234,50"),
        QStringLiteral("Página 1 de 1"), QStringLiteral("Vendas da página: R$ 1.334,79"),
        // A one-row dataset read in the summary.
        QStringLiteral("Emitido por Empresa Teste em 31/03/2024 14:05")};
    // On a miss the message holds both the wanted text and the whole page, as an extraction
    // difference is hard to guess from the wanted text alone.
    for (const QString &esperado : esperados)
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" não está em:\n") + texto));
    // The base's sample title must be replaced by the runner's text and not printed along with it.
    QVERIFY(!texto.contains(QStringLiteral("Título do relatório")));
}

void TstMontadorRelatorio::ordemDasBandas()
{
    const auto dados = conjunto(camposVendas(), vendasPequenas());
    const auto dadosEmpresa = empresa();
    const RelatorioPreparado r = vendas(*dados, *dadosEmpresa).preparar();
    QCOMPARE(r.paginas.size(), 1);
    // Each city opens with its header and closes with its total, two rows in the first and three
    // in the second. The grand total closes the section, the summary closes the report and the
    // page footer is last in the list.
    const QStringList esperado{QStringLiteral("bndCabecalho"),   QStringLiteral("bndColunas"),
                               QStringLiteral("bndCidade"),      QStringLiteral("bndVenda"),
                               QStringLiteral("bndVenda"),       QStringLiteral("bndTotalCidade"),
                               QStringLiteral("bndCidade"),      QStringLiteral("bndVenda"),
                               QStringLiteral("bndVenda"),       QStringLiteral("bndVenda"),
                               QStringLiteral("bndTotalCidade"), QStringLiteral("bndTotalGeral"),
                               QStringLiteral("bndResumo"),      QStringLiteral("bndRodape")};
    QCOMPARE(bandas(r.paginas[0]), esperado);
    // Bands follow one another down the page without overlapping.
    double fim = 0;
    // One element stands for each of the first four bands, in printing order. Each has to start at
    // or below the end of the one before; the small tolerance absorbs rounding of millimetres held
    // as doubles.
    for (const char *nome : {"txtTitulo", "lblCliente", "txtCidade", "txtCliente"}) {
        const ItemPagina *i = item(r.paginas[0], QLatin1String(nome));
        QVERIFY2(i && i->retangulo.top() >= fim - 1e-6, nome);
        fim = i->retangulo.bottom();
    }
    // The page footer sits on the bottom margin.
    QCOMPARE(item(r.paginas[0], QStringLiteral("txtPagina"))->retangulo.bottom(), 297.0 - 10.0);
}

void TstMontadorRelatorio::nuloComoZero_data()
{
    // "linha" is a regular expression: the runs of spaces allow for the gaps pdftotext leaves
    // between columns, and the dollar sign is escaped because it would otherwise mean the end of
    // the text.
    QTest::addColumn<bool>("nuloComoZero");
    QTest::addColumn<QString>("linha");
    // Nothing but spaces may stand between the date and the value, so a printed 0 would fail this
    // row.
    QTest::newRow("nulo em branco") << false << "Bruno Lima +06/03/2024 +R\\$ 99,99";
    QTest::newRow("nulo como zero") << true << "Bruno Lima +06/03/2024 +0 +R\\$ 99,99";
}

void TstMontadorRelatorio::nuloComoZero()
{
    QFETCH(bool, nuloComoZero);
    QFETCH(QString, linha);
    const auto dados = conjunto(camposVendas(), vendasPequenas());
    const auto dadosEmpresa = empresa();
    Relatorio r = vendas(*dados, *dadosEmpresa);
    // The second name does not exist in the template: runners may list such names, and preparation
    // has to go on without an error.
    if (nuloComoZero)
        r.formatarNulos({QStringLiteral("txtQuantidade"), QStringLiteral("txtNaoExiste")});
    QTemporaryDir pasta;
    const QStringList paginas = renderizar(r.preparar(), pasta);
    QVERIFY(!paginas.isEmpty());
    QVERIFY2(paginas[0].contains(QRegularExpression(linha)), qPrintable(paginas[0]));
}

void TstMontadorRelatorio::quebraDePaginaRepeteCabecalho()
{
    // Cities of one to seven sales, so that group headers fall at every
    // height of the page, the foot included.
    QList<QVariantList> linhas;
    QStringList cidades;
    // City k gets k % 7 + 1 sales: the first has 2, the sixth 7, the seventh 1. Seven cities make
    // 28 rows, so 35 cities make 140; three more bring 9, and the 39th is cut to a single sale by
    // the limit of 150.
    while (linhas.size() < 150) {
        cidades.append(QStringLiteral("Cidade %1").arg(cidades.size() + 1));
        // The second condition stops inside a city, so the total is exactly 150. In the rows the
        // remainder by 28 keeps the day valid, and the padded numbers give all customer names the
        // same width.
        for (int n = 0; n < cidades.size() % 7 + 1 && linhas.size() < 150; ++n)
            linhas.append({QStringLiteral("Cliente %1").arg(linhas.size() + 1, 3, 10, QLatin1Char('0')),
                           cidades.constLast(), QDate(2024, 3, 1 + linhas.size() % 28), 1, 10.0, 1.0});
    }
    const auto dados = conjunto(camposVendas(), linhas);
    const auto dadosEmpresa = empresa();
    const RelatorioPreparado r = vendas(*dados, *dadosEmpresa).preparar();
    QTemporaryDir pasta;
    const QStringList paginas = renderizar(r, pasta);
    QVERIFY(paginas.size() >= 3);
    // One PDF page per prepared page; the loop below relies on it, using the same index for the
    // extracted text and for the band list.
    QCOMPARE(paginas.size(), r.paginas.size());

    int detalhes = 0;
    for (int p = 0; p < paginas.size(); ++p) {
        const QString &texto = paginas[p];
        QVERIFY2(texto.contains(QStringLiteral("Cliente")) && texto.contains(QStringLiteral("Data da venda")),
                 qPrintable(QStringLiteral("página %1 sem o cabeçalho das colunas").arg(p + 1)));
        QVERIFY2(texto.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas.size())), qPrintable(texto));
        // The report header belongs to the first page alone, whereas the column header above is
        // required on all of them.
        QCOMPARE(texto.contains(QStringLiteral("Vendas por cidade")), p == 0);
        const QStringList nomes = bandas(r.paginas[p]);
        const int linhasDaPagina = int(nomes.count(QStringLiteral("bndVenda")));
        detalhes += linhasDaPagina;
        // A page's total covers the rows printed on that page. Each sale is worth 10, so 30 rows
        // give R$ 300,00; the pattern holds below 100 rows, where no thousands separator appears.
        QVERIFY2(texto.contains(QStringLiteral("Vendas da página: R$ %1,00").arg(linhasDaPagina * 10)), qPrintable(texto));
        // No header is left at the foot of a page without its first row.
        QStringList semRodape = nomes;
        // The page footer closes each page, so it has to be taken out before the last band of the
        // content can be seen.
        semRodape.removeAll(QStringLiteral("bndRodape"));
        QVERIFY2(semRodape.constLast() != QStringLiteral("bndColunas") &&
                     semRodape.constLast() != QStringLiteral("bndCidade"),
                 qPrintable(nomes.join(u',')));
    }
    // With the rows counted page by page, this shows that none was lost or printed twice at a page
    // break.
    QCOMPARE(detalhes, 150);
    QVERIFY(paginas.constLast().contains(QStringLiteral("Total geral: R$ 1.500,00")));
    // The line break at the end matters: without it "Cidade 1" would also be found inside "Cidade
    // 10".
    for (const QString &cidade : cidades)
        QVERIFY(paginas.join(QString()).contains(QStringLiteral("Cidade: ") + cidade + u'\n'));
}

void TstMontadorRelatorio::grupoContinuadoRepeteCabecalho_data()
{
    // The option is on unless a template says otherwise, so the first row uses the fixture
    // unchanged and the second needs a template that turns it off.
    QTest::addColumn<bool>("repetir");
    QTest::newRow("repete (padrão)") << true;
    QTest::newRow("repetir-cabecalho=\"nao\"") << false;
}

// A city of 120 sales runs over three pages: each continuation page opens
// with the column header and, by default, the city's header again, which
// shows the group's first row rather than the row the page broke at.
void TstMontadorRelatorio::grupoContinuadoRepeteCabecalho()
{
    QFETCH(bool, repetir);
    QList<QVariantList> linhas;
    for (int i = 0; i < 120; ++i)
        linhas.append({QStringLiteral("Cliente %1").arg(i + 1, 3, 10, QLatin1Char('0')), QStringLiteral("Campinas"),
                       QDate(2024, 3, 1 + i % 28), 1, 10.0, 1.0});
    // A single sale in a second city closes the long group. On the last page its header is the
    // second "txtCidade" when the Campinas header was repeated above it, and the first one
    // otherwise.
    linhas.append({QStringLiteral("Cliente 121"), QStringLiteral("Jundiaí"), QDate(2024, 3, 30), 1, 10.0, 1.0});
    const auto dados = conjunto(camposVendas(), linhas);
    const auto dadosEmpresa = empresa();
    Relatorio r = vendas(*dados, *dadosEmpresa);
    // The customer's name is added to the header to show which row it reads: a repeated header has
    // to say Cliente 001, not the customer at which the page broke.
    r.definirTexto(QStringLiteral("txtCidade"), QStringLiteral("Cidade: [frxDBVendas.CIDADE], desde [frxDBVendas.CLIENTE]"));
    if (!repetir) {
        // A template that inherits the sales and turns the option off.
        QTemporaryDir pasta;
        // A base is looked for beside its child, so both templates of the chain are copied next to
        // the new one.
        QVERIFY(copiar({modelo(QStringLiteral("vendas.xml")), modelo(QStringLiteral("base.xml"))}, pasta));
        QFile filho(pasta.filePath(QStringLiteral("filho.xml")));
        QVERIFY(filho.open(QIODevice::WriteOnly));
        // Sections and groups merge by name like other items, so the child states one attribute
        // and inherits the rest, the alias and the grouping field included.
        filho.write("<relatorio base=\"vendas.xml\"><dados nome=\"secVendas\">"
                    "<grupo nome=\"grpCidade\" repetir-cabecalho=\"nao\"/></dados></relatorio>");
        filho.close();
        // Loading another template replaces the model, so the text set above is lost and has to be
        // set again below, whereas the datasets given earlier are not given twice. The folder goes
        // away with this block, so the template must be read completely here.
        r.carregar(filho.fileName());
        QVERIFY(!r.grupo(QStringLiteral("grpCidade"))->repetirCabecalho);
        r.definirTexto(QStringLiteral("txtCidade"), QStringLiteral("Cidade: [frxDBVendas.CIDADE], desde [frxDBVendas.CLIENTE]"));
    }
    const RelatorioPreparado preparado = r.preparar();
    QVERIFY(preparado.paginas.size() >= 3);
    // Starts at the second page, since the first opens with the report header and is not a
    // continuation.
    for (int p = 1; p < preparado.paginas.size(); ++p) {
        const QStringList nomes = bandas(preparado.paginas[p]);
        const QStringList esperado = repetir ? QStringList{"bndColunas", "bndCidade", "bndVenda"}
                                             : QStringList{"bndColunas", "bndVenda"};
        // Only the first bands are compared, because the number of rows that fit after them is no
        // concern here. Without repetition the rows follow the column header at once.
        QCOMPARE(nomes.mid(0, esperado.size()), esperado);
        if (repetir)
            QCOMPARE(item(preparado.paginas[p], QStringLiteral("txtCidade"))->texto(),
                     QStringLiteral("Cidade: Campinas, desde Cliente 001"));
    }
    // Jundiaí starts on the last page with a header of its own.
    QCOMPARE(item(preparado.paginas.constLast(), QStringLiteral("txtCidade"), repetir ? 1 : 0)->texto(),
             QStringLiteral("Cidade: Jundiaí, desde Cliente 121"));
}

// The standard header's title and filter wrap: a long one takes more lines
// and the rules below move down with it.
void TstMontadorRelatorio::tituloLongoQuebraEEmpurraAsLinhas()
{
    // Keeps the template's own short texts and serves as the measure for how far the rule moves in
    // the other report.
    Relatorio curto;
    curto.carregar(modeloPadrao(QStringLiteral("rptPadrao.xml")));
    Relatorio longo;
    longo.carregar(modeloPadrao(QStringLiteral("rptPadrao.xml")));
    const QString titulo = QStringLiteral("Relatório de Comissão - Data de fechamento: 31/03/2024");
    const QString filtro = QStringLiteral("Funcionários: Ana Beatriz Lima, Carlos Eduardo Souza, José da Silva "
                                          "Júnior, Márcio Fernandes, Maria Aparecida dos Santos Oliveira");
    longo.definirTexto(QStringLiteral("txtTitulo"), titulo);
    longo.definirTexto(QStringLiteral("txtFiltro"), filtro);
    // Pages are copied into locals because the pointers taken below lead into them. value(0) gives
    // an empty page if there is none, so the null check reports that case.
    const PaginaPreparada a = curto.preparar().paginas.value(0);
    const PaginaPreparada b = longo.preparar().paginas.value(0);
    const ItemPagina *txtTitulo = item(b, QStringLiteral("txtTitulo"));
    const ItemPagina *txtFiltro = item(b, QStringLiteral("txtFiltro"));
    QVERIFY(txtTitulo && txtFiltro);
    QCOMPARE(txtTitulo->linhas.size(), 2);
    // Joining the lines with a space gives back the full text, so breaks fall at spaces and no
    // word is dropped or split.
    QCOMPARE(txtTitulo->linhas.join(u' '), titulo);
    QCOMPARE(txtFiltro->linhas.size(), 2);
    QCOMPARE(txtFiltro->linhas.join(u' '), filtro);
    // Neither text is cut at its box: the boxes grew to hold the second line.
    QVERIFY(!txtTitulo->recortar && !txtFiltro->recortar);
    QVERIFY(txtFiltro->retangulo.top() >= txtTitulo->retangulo.bottom());
    const double grossa = item(b, QStringLiteral("linCabecalhoGrossa"))->retangulo.top();
    const double fina = item(b, QStringLiteral("linCabecalhoFina"))->retangulo.top();
    // The thick rule stays between title and filter, and the thin one below the filter, so each
    // moves by the growth of what stands above it and keeps its place in the order.
    QVERIFY(grossa >= txtTitulo->retangulo.bottom() - 1e-6 && grossa <= txtFiltro->retangulo.top() + 1e-6);
    QVERIFY(fina >= txtFiltro->retangulo.bottom() - 1e-6);
    QVERIFY(fina > item(a, QStringLiteral("linCabecalhoFina"))->retangulo.top());
}

void TstMontadorRelatorio::quebrasExplicitas_data()
{
    // "nome" is either a group or a band, and the test picks the option to set from which of the
    // two it finds. "paginas" lists the bands expected on each page.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QList<QStringList>>("paginas");
    const QStringList campinas{"bndCidade", "bndVenda", "bndVenda", "bndTotalCidade"};
    const QStringList jundiai{"bndCidade", "bndVenda", "bndVenda", "bndVenda", "bndTotalCidade"};
    const QStringList cabecalho{"bndCabecalho", "bndColunas"};
    const QStringList fim{"bndTotalGeral", "bndResumo", "bndRodape"};
    // The second page opens with the column header again, as the section goes on. The break after
    // the last group adds no page: the totals follow it on the same one.
    QTest::newRow("depois de cada grupo")
        << "grpCidade"
        << QList<QStringList>{cabecalho + campinas + QStringList{"bndRodape"},
                              QStringList{"bndColunas"} + jundiai + fim};
    // By the time the grand total is printed the rows are over, so the second page carries no
    // column header above it.
    QTest::newRow("antes de uma banda")
        << "bndTotalGeral"
        << QList<QStringList>{cabecalho + campinas + jundiai + QStringList{"bndRodape"}, fim};
}

void TstMontadorRelatorio::quebrasExplicitas()
{
    QFETCH(QString, nome);
    QFETCH(QList<QStringList>, paginas);
    const auto dados = conjunto(camposVendas(), vendasPequenas());
    const auto dadosEmpresa = empresa();
    Relatorio r = vendas(*dados, *dadosEmpresa);
    // A group lookup that gives null means the name is a band's. The option is changed through the
    // pointer, inside the report's own model, and has to be set before preparar().
    if (GrupoRelatorio *grupo = r.grupo(nome))
        grupo->quebraPaginaDepois = true;
    else
        r.banda(nome)->quebraPaginaAntes = true;
    const RelatorioPreparado preparado = r.preparar();
    // Whole pages are compared as lists of band names, so an extra page or a band on the wrong
    // side of the break shows at once.
    QList<QStringList> obtidas;
    for (const PaginaPreparada &p : preparado.paginas)
        obtidas.append(bandas(p));
    QCOMPARE(obtidas, paginas);
}

void TstMontadorRelatorio::textoLongoQuebraEEstica()
{
    QList<QVariantList> linhas = vendasPequenas();
    const QString longo = QStringLiteral("Associação dos Produtores Rurais e Cooperados do Vale do Rio Pardo e "
                                         "Região Metropolitana de Campinas, Filial Número Dois, Setor de Compras "
                                         "Centralizadas e Logística Integrada");
    // Only the first customer changes, so the next row with its short name shows where the
    // stretched band ends.
    linhas[0][0] = longo;
    const auto dados = conjunto(camposVendas(), linhas);
    const auto dadosEmpresa = empresa();
    const RelatorioPreparado r = vendas(*dados, *dadosEmpresa).preparar();
    const PaginaPreparada &p = r.paginas[0];

    const ItemPagina *cliente = item(p, QStringLiteral("txtCliente"));
    QVERIFY(cliente);
    QVERIFY2(cliente->linhas.size() >= 3, qPrintable(cliente->linhas.join(u'|')));
    // Nothing was lost in wrapping: the lines joined by spaces are the original name.
    QCOMPARE(cliente->linhas.join(u' '), longo);
    // The band grew with the text; the next row starts below it.
    QVERIFY(cliente->retangulo.height() >= cliente->linhas.size() * cliente->alturaLinha - 1e-6);
    QVERIFY(!cliente->recortar);
    // The same element in the second row. It is the next band's position that proves the growth,
    // as a taller text alone could have run over it.
    const ItemPagina *seguinte = item(p, QStringLiteral("txtCliente"), 1);
    QVERIFY(seguinte->retangulo.top() >= cliente->retangulo.bottom() - 1e-6);
    // Other elements of the band keep their place at its top.
    QCOMPARE(item(p, QStringLiteral("txtValor"))->retangulo.top(), cliente->retangulo.top());

    QTemporaryDir pasta;
    const QStringList paginas = renderizar(r, pasta);
    QVERIFY(!paginas.isEmpty());
    // The lines as the layout broke them have to appear whole in the PDF, so drawing does not wrap
    // the text a second time in other places.
    for (const QString &linha : cliente->linhas)
        QVERIFY2(paginas[0].contains(linha), qPrintable(linha));
}

void TstMontadorRelatorio::secoesEmSequencia()
{
    const auto pedido = conjunto({{QStringLiteral("CHAVE"), ftInteger, 0, false},
                                  {QStringLiteral("CLIENTE"), ftString, 60, false},
                                  {QStringLiteral("PLACA"), ftString, 8, false}},
                                 {{123, QStringLiteral("Maria Alves"), QStringLiteral("ABC1D23")}});
    // Items and services have the same fields, so one definition builds both datasets, while each
    // is read through an alias of its own.
    const QList<TFieldDef> campos{{QStringLiteral("TDESCRICAO"), ftString, 60, false},
                                  {QStringLiteral("NVALOR_TOTAL"), ftFloat, 0, false}};
    const auto itens = conjunto(campos, {{QStringLiteral("Pneu aro 14"), 400.0}, {QStringLiteral("Válvula"), 25.5}});
    const auto servicos = conjunto(campos, {{QStringLiteral("Alinhamento"), 150.0}});
    const auto vendedores =
        conjunto({{QStringLiteral("VENDEDOR"), ftString, 60, false}}, {{QStringLiteral("João")}, {QStringLiteral("Rita")}});

    // One template with several sections, each bound to its dataset by alias. They print one after
    // another, in the template's order.
    Relatorio r;
    r.carregar(modelo(QStringLiteral("pedido.xml")));
    r.definirDados(QStringLiteral("frxDBPedido"), *pedido);
    r.definirDados(QStringLiteral("frxDBItensPedido"), *itens);
    r.definirDados(QStringLiteral("frxDBServicosPedido"), *servicos);
    r.definirDados(QStringLiteral("frxDBVendedoresPedido"), *vendedores);
    // What a runner does by name: a section and a footer hidden, a text set.
    QVERIFY(r.definirVisivel(QStringLiteral("dadosVeiculo"), false));
    // The result tells whether the name was found, as the next line shows with a name that does
    // not exist: false, and no exception.
    QVERIFY(r.definirVisivel(QStringLiteral("footerItens"), false));
    QVERIFY(!r.definirVisivel(QStringLiteral("bndNaoExiste"), false));
    // The line breaks inside the text separate printed lines; the list below looks for the three
    // of them one by one.
    QVERIFY(r.definirTexto(QStringLiteral("memCondPagamento"),
                           QStringLiteral("Cond. Pgto.: A prazo\r\nParcelas:\r\n1ª Boleto 10/04/2024 R$ 575,50")));

    QTemporaryDir pasta;
    const QStringList paginas = renderizar(r.preparar(), pasta);
    QCOMPARE(paginas.size(), 1);
    const QString &texto = paginas[0];
    // Each section numbers its own rows.
    const QStringList emOrdem{QStringLiteral("Pedido Nº 123 de Maria Alves"), QStringLiteral("Descrição"),
                              QStringLiteral("1. Pneu aro 14"), QStringLiteral("R$ 400,00"), QStringLiteral("2. Válvula"),
                              QStringLiteral("Serviços"), QStringLiteral("1. Alinhamento"),
                              QStringLiteral("Total dos serviços: R$ 150,00"), QStringLiteral("Vendedores"),
                              QStringLiteral("João"), QStringLiteral("Rita"), QStringLiteral("Cond. Pgto.: A prazo"),
                              QStringLiteral("Parcelas:"), QStringLiteral("1ª Boleto 10/04/2024 R$ 575,50")};
    // Each search starts where the last match ended, so the texts must appear in this order and
    // one occurrence cannot serve two entries.
    qsizetype depois = 0;
    for (const QString &t : emOrdem) {
        const qsizetype pos = texto.indexOf(t, depois);
        QVERIFY2(pos >= 0, qPrintable(t + QStringLiteral(" fora de ordem em:\n") + texto));
        depois = pos + t.size();
    }
    // The hidden section leaves no trace, its caption included.
    QVERIFY(!texto.contains(QStringLiteral("Veículo")));
    // The items' footer was hidden by itself; the rows of the same section were found above.
    QVERIFY(!texto.contains(QStringLiteral("Total dos produtos")));
}

void TstMontadorRelatorio::bandaMaiorQueAPagina()
{
    // 2000 words are far more than a page holds, so a layout that moved the band to a new page
    // until it fitted would never finish.
    QString muitoLongo;
    for (int i = 0; i < 2000; ++i)
        muitoLongo += QStringLiteral("palavra%1 ").arg(i);
    // The short text sits between two long ones to show that the row after a cut band starts
    // properly.
    const auto dados = conjunto({{QStringLiteral("CHAVE"), ftInteger, 0, false},
                                 {QStringLiteral("TEXTO"), ftMemo, 0, false}},
                                {{1, muitoLongo}, {2, QStringLiteral("curto")}, {3, muitoLongo}});
    Relatorio r;
    r.carregar(modelo(QStringLiteral("alta.xml")));
    r.definirDados(QStringLiteral("frxDBAlta"), *dados);
    const RelatorioPreparado preparado = r.preparar();

    // One page per row, each cut at the page's bottom margin: the report
    // ends, and nothing spills past the page.
    QCOMPARE(preparado.paginas.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const PaginaPreparada &pagina = preparado.paginas[p];
        QVERIFY(item(pagina, QStringLiteral("txtTopo")));
        // The element at the bottom of the band is missing on all three pages, even for the short
        // text, so the cut does not depend on the long one.
        QVERIFY(!item(pagina, QStringLiteral("txtFundo")));
        // The 10 is the bottom margin in millimetres. An item may be cut at that line but not
        // reach past it.
        for (const ItemPagina &i : pagina.itens)
            QVERIFY(i.retangulo.bottom() <= pagina.tamanho.height() - 10 + 1e-6);
    }
    // The flag tells the drawing code that the text goes on beyond its box and has to be clipped
    // there.
    QVERIFY(item(preparado.paginas[0], QStringLiteral("txtLongo"))->recortar);
    QTemporaryDir pasta;
    const QStringList paginas = renderizar(preparado, pasta);
    QCOMPARE(paginas.size(), 3);
    // The number comes from the row's key, so the second page really holds the second row.
    QVERIFY(paginas[1].contains(QStringLiteral("Início 2")));
}

void TstMontadorRelatorio::paginasPadrao_data()
{
    // The same list is derived from each standard base, and nothing but the base's name and the
    // expected orientation differs.
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("paisagem");
    QTest::newRow("retrato") << "rptPadrao.xml" << false;
    QTest::newRow("paisagem") << "rptPadraoPaisagem.xml" << true;
}

void TstMontadorRelatorio::paginasPadrao()
{
    QFETCH(QString, base);
    QFETCH(bool, paisagem);
    QTemporaryDir pasta;
    // The base is copied so that the child written beside it can name it without a path, as a
    // report's own template would.
    QVERIFY(copiar({modeloPadrao(base)}, pasta));
    QFile filho(pasta.filePath(QStringLiteral("rptLista.xml")));
    QVERIFY(filho.open(QIODevice::WriteOnly));
    // The child holds a single section; title, date and filter come from the base, as does the
    // page's orientation.
    filho.write(QStringLiteral("<relatorio base=\"%1\">"
                               "<dados nome=\"secLinhas\" alias=\"frxDBRelatorio\">"
                               "<detalhe nome=\"bndLinha\" altura=\"5\">"
                               "<texto nome=\"txtDescricao\" x=\"0\" y=\"0\" largura=\"150\" altura=\"5\">"
                               "[frxDBRelatorio.TDESCRICAO]</texto></detalhe></dados></relatorio>")
                    .arg(base)
                    .toUtf8());
    filho.close();
    const auto dados = conjunto({{QStringLiteral("TDESCRICAO"), ftString, 60, false}}, {{QStringLiteral("Linha um")}});

    Relatorio r;
    r.carregar(filho.fileName());
    r.definirDados(QStringLiteral("frxDBRelatorio"), *dados);
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    ExportarPdf(r.preparar(), pdf);

    // No page gives an empty text here, and the first check below then fails with a plain message
    // instead of an index out of range.
    const QString texto = paginasPdf(pdf).value(0);
    // No texts were set, so the base's sample ones must be printed. The literals hold accents and
    // are read as UTF-8.
    for (const char *t : {"Título do relatório", "Data", "(Filtro)", "Linha um"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(texto));
    // pdfinfo gives the size in points, 72 to the inch: 210 mm are 595.28 and 297 mm are 841.89,
    // rounded to 595 and 842 below.
    const QRegularExpressionMatch tamanho =
        QRegularExpression(QStringLiteral("Page size: +([0-9.]+) x ([0-9.]+) pts"))
            .match(executar(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY(tamanho.hasMatch());
    const double largura = tamanho.captured(1).toDouble(), altura = tamanho.captured(2).toDouble();
    // Taking the longer side first checks the paper apart from its orientation, which has a
    // comparison of its own at the end.
    QCOMPARE(qRound(std::max(largura, altura)), 842);
    QCOMPARE(qRound(std::min(largura, altura)), 595);
    QCOMPARE(largura > altura, paisagem);
}

void TstMontadorRelatorio::defeitoAoPreparar_data()
{
    // "mensagem" is a part of the expected error; left empty, it means that the text must be
    // accepted.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("conjunto não informado")
        << "[frxDBOutro.NOME]" << "Relatório \"rptTeste.xml\", elemento \"txtX\": o conjunto de dados \"frxDBOutro\" não foi informado.";
    QTest::newRow("campo inexistente")
        << "[frxDBRelatorio.NAO_HA]" << "Relatório \"rptTeste.xml\", elemento \"txtX\": o campo \"NAO_HA\" não existe em \"frxDBRelatorio\".";
    // SOMA needs a field and not just an alias, so the expression is refused as a whole and quoted
    // in the message.
    QTest::newRow("expressão inválida")
        << "Total: [SOMA(frxDBRelatorio)]" << "Relatório \"rptTeste.xml\", elemento \"txtX\": a expressão [SOMA(frxDBRelatorio)] não é válida.";
    // An expression that never closes runs to the end of the text, so the message quotes it
    // without a closing bracket.
    QTest::newRow("colchete aberto") << "Valor [frxDBRelatorio.VALOR"
                                     << "a expressão [frxDBRelatorio.VALOR não é válida.";
    // The expression itself is well formed; what is wrong is its place, since the summary band
    // belongs to no group.
    QTest::newRow("total de grupo fora de grupo")
        << "[SOMA(frxDBRelatorio.VALOR, grupo)]" << "um total de grupo só vale numa banda de grupo ou de detalhe.";
    // A doubled bracket stands for a literal one, so the text is printed with a single bracket and
    // no field is read.
    QTest::newRow("colchete literal") << "[[frxDBRelatorio.VALOR]" << QString();
}

void TstMontadorRelatorio::defeitoAoPreparar()
{
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("rptTeste.xml")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // The text is escaped before it goes into the XML, so a case may hold any character without
    // breaking the template. The report has a summary band and no data section, which puts the
    // text outside any group.
    arquivo.write(QStringLiteral("<relatorio><resumo nome=\"bndResumo\" altura=\"5\">"
                                 "<texto nome=\"txtX\" x=\"0\" y=\"0\" largura=\"50\" altura=\"5\">%1</texto>"
                                 "<texto nome=\"txtOculto\" visivel=\"nao\">[frxDBNenhum.CAMPO]</texto>"
                                 "</resumo></relatorio>")
                      .arg(texto.toHtmlEscaped())
                      .toUtf8());
    arquivo.close();
    const auto dados = conjunto({{QStringLiteral("VALOR"), ftFloat, 0, false}}, {{1.5}});
    Relatorio r;
    r.carregar(arquivo.fileName());
    r.definirDados(QStringLiteral("frxDBRelatorio"), *dados);
    // A hidden element may name what the runner did not give.
    const QString obtida = falhaAoPreparar(r);
    // For the accepted case the report is prepared again, as the helper above drops its result,
    // and the printed text is compared.
    if (mensagem.isEmpty()) {
        QCOMPARE(obtida, QString());
        QCOMPARE(item(r.preparar().paginas[0], QStringLiteral("txtX"))->texto(), QStringLiteral("[frxDBRelatorio.VALOR]"));
    } else {
        QVERIFY2(obtida.contains(mensagem), qPrintable(obtida));
    }
}

void TstMontadorRelatorio::formatos_data()
{
    // The format goes as an int and is cast back in formatos(), so the enum does not have to be
    // registered as a column type.
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<int>("formato");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("texto");
    const int moeda = int(FormatoValor::Moeda), numero = int(FormatoValor::Numero),
              percentual = int(FormatoValor::Percentual), data = int(FormatoValor::Data),
              dataHora = int(FormatoValor::DataHora), nenhum = int(FormatoValor::Nenhum);
    QTest::newRow("moeda") << QVariant(1234.5) << moeda << 2 << "R$ 1.234,50";
    // Rounded to two places, .891 becomes ,89, and a point is set at each group of thousands.
    QTest::newRow("moeda milhões") << QVariant(1234567.891) << moeda << 2 << "R$ 1.234.567,89";
    // The minus sign comes before the currency symbol, not between it and the number.
    QTest::newRow("moeda negativa") << QVariant(-0.5) << moeda << 2 << "-R$ 0,50";
    // 1.005 is 1.00499999999999989... as a double: read as its decimal text.
    QTest::newRow("meio centavo") << QVariant(1.005) << moeda << 2 << "R$ 1,01";
    // A text is read with the comma as its decimal sign and then formatted like a number, so a
    // value stored as text prints the same way.
    QTest::newRow("moeda de texto") << QVariant(QStringLiteral("1234,5")) << moeda << 2 << "R$ 1.234,50";
    QTest::newRow("moeda de inteiro") << QVariant(qlonglong(7)) << moeda << 2 << "R$ 7,00";
    // A text that does not read as a number is printed as it stands, without symbol or error.
    QTest::newRow("texto que não é número") << QVariant(QStringLiteral("a combinar")) << moeda << 2 << "a combinar";
    QTest::newRow("número três casas") << QVariant(1234.5678) << numero << 3 << "1.234,568";
    // With no decimals, 1234.5 goes up to 1.235: a half rounds away from zero.
    QTest::newRow("número inteiro") << QVariant(1234.5) << numero << 0 << "1.235";
    QTest::newRow("percentual") << QVariant(12.5) << percentual << 2 << "12,50%";
    QTest::newRow("data") << QVariant(QDate(2024, 3, 5)) << data << 2 << "05/03/2024";
    QTest::newRow("data de data e hora") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(23, 59))) << data << 2
                                         << "31/12/2024";
    // Seconds are dropped and not rounded: 14:07:59 stays at 14:07.
    QTest::newRow("data e hora") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 59))) << dataHora << 2
                                 << "05/03/2024 14:07";
    // A date that arrives as text in the Brazilian order is understood and gets the same format as
    // a real one.
    QTest::newRow("data e hora de texto") << QVariant(QStringLiteral("05/03/2024 14:07:59")) << dataHora << 2
                                          << "05/03/2024 14:07";
    // Without a format the number of decimals given is ignored: 0.1 prints as 0,1 and is not
    // filled up to two places.
    QTest::newRow("sem formato real") << QVariant(0.1) << nenhum << 2 << "0,1";
    QTest::newRow("sem formato data") << QVariant(QDate(2024, 3, 5)) << nenhum << 2 << "05/03/2024";
    // A null gives an empty text even as currency. Printing zero instead is a choice made by
    // element, tested in nuloComoZero().
    QTest::newRow("nulo") << QVariant() << moeda << 2 << "";
}

void TstMontadorRelatorio::formatos()
{
    QFETCH(QVariant, valor);
    QFETCH(int, formato);
    QFETCH(int, casas);
    QFETCH(QString, texto);
    QCOMPARE(FormatarValorRelatorio(valor, FormatoValor(formato), casas), texto);
}

void TstMontadorRelatorio::somasExatas_data()
{
    // "soma" is the plain total, where a stray digit from binary addition would show; "somaMoeda"
    // is the same total as currency, and "media" the average as currency.
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("soma");
    QTest::addColumn<QString>("somaMoeda");
    QTest::addColumn<QString>("media");
    // Added as doubles, three times 0.1 gives 0.30000000000000004, so a plain 0,3 shows that the
    // sum is done in decimal.
    QTest::newRow("três de dez centavos") << QVariantList{0.1, 0.1, 0.1} << "0,3" << "R$ 0,30" << "R$ 0,10";
    QTest::newRow("dez de dez centavos") << QVariantList(10, 0.1) << "1" << "R$ 1,00" << "R$ 0,10";
    // As doubles these add up to 0.99499999..., which rounds down.
    QTest::newRow("meio centavo na soma") << QVariantList{0.295, 0.7} << "0,995" << "R$ 1,00" << "R$ 0,50";
    // Without a format the total has no thousands separators. The average is 12345678.93 / 3 =
    // 4115226.31 exactly.
    QTest::newRow("grandes e pequenos") << QVariantList{12345678.91, 0.01, 0.01} << "12345678,93"
                                        << "R$ 12.345.678,93" << "R$ 4.115.226,31";
    QTest::newRow("negativos") << QVariantList{-0.1, -0.2} << "-0,3" << "-R$ 0,30" << "-R$ 0,15";
    // The null counts neither in the sum nor in the number of values: 3 / 2 = 1,50, where dividing
    // by three rows would give 1,00.
    QTest::newRow("nulos fora da média") << QVariantList{1.0, QVariant(), 2.0} << "3" << "R$ 3,00" << "R$ 1,50";
}

void TstMontadorRelatorio::somasExatas()
{
    QFETCH(QVariantList, valores);
    QFETCH(QString, soma);
    QFETCH(QString, somaMoeda);
    QFETCH(QString, media);
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("rptSoma.xml")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // The detail band is hidden, yet its rows still enter the totals. The section's footer prints
    // the sum twice, plain and as currency, so a rounding done while formatting can be told from
    // an error in the sum.
    arquivo.write("<relatorio><dados nome=\"secValores\" alias=\"v\">"
                  "<detalhe nome=\"bndValor\" altura=\"5\" visivel=\"nao\"/>"
                  "<rodape nome=\"bndTotais\" altura=\"15\">"
                  "<texto nome=\"txtSoma\" x=\"0\" y=\"0\" largura=\"90\" altura=\"5\">[SOMA(v.VALOR)]</texto>"
                  "<texto nome=\"txtSomaMoeda\" x=\"0\" y=\"5\" largura=\"90\" altura=\"5\" formato=\"moeda\">"
                  "[SOMA(v.VALOR)]</texto>"
                  "<texto nome=\"txtMedia\" x=\"0\" y=\"10\" largura=\"90\" altura=\"5\" formato=\"moeda\">"
                  "[MEDIA(v.VALOR)]</texto>"
                  "</rodape></dados></relatorio>");
    arquivo.close();
    QList<QVariantList> linhas;
    // One row per value, nulls included, so that each reaches the report through the dataset as
    // real data would.
    for (const QVariant &v : valores)
        linhas.append({v});
    const auto dados = conjunto({{QStringLiteral("VALOR"), ftFloat, 0, false}}, linhas);
    Relatorio r;
    r.carregar(arquivo.fileName());
    r.definirDados(QStringLiteral("v"), *dados);
    // Copied into a local because item() returns pointers into the page.
    const PaginaPreparada pagina = r.preparar().paginas.value(0);
    QCOMPARE(item(pagina, QStringLiteral("txtSoma"))->texto(), soma);
    QCOMPARE(item(pagina, QStringLiteral("txtSomaMoeda"))->texto(), somaMoeda);
    QCOMPARE(item(pagina, QStringLiteral("txtMedia"))->texto(), media);
}

// Gives the test program its main(), with the application object that text measuring needs; the
// .moc include has to come after the class.
QTEST_MAIN(TstMontadorRelatorio)
#include "tst_montadorrelatorio.moc"
