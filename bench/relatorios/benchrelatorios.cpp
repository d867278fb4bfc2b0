// Lays out and writes to PDF a sales list of 10,000 rows (six columns with
// money and dates, a city group every 50 rows with its subtotal) and
// compares it with a floor: a plain QPdfWriter loop that draws the same
// texts at the same places, with nothing to evaluate, format or lay out.
// Then the same report with 20,000 rows, to see that the time grows in
// line with the rows. Bounded: a few rounds, then it stops.

#include "dadosrelatorio.h"
#include "exportacaorelatorio.h"
#include "relatorio.h"
#include "tclientdataset.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Rounds for each of the three measures; the fastest one is kept.
constexpr int Rodadas = 5;

// The columns meet edge to edge, from 0 to 155 + 35 = 190, the width A4 leaves between two margins
// of 10. The alias "vendas" must match the name given to definirDados, and the names in brackets
// the fields created in vendas().
const char *const Modelo = R"(<relatorio>
  <pagina tamanho="A4" margens="10"/>
  <dados nome="secVendas" alias="vendas">
    <cabecalho nome="bndColunas" altura="6">
      <texto nome="lblCliente" x="0" y="0" largura="50" altura="5" negrito="sim">Cliente</texto>
      <texto nome="lblCidade" x="50" y="0" largura="30" altura="5" negrito="sim">Cidade</texto>
      <texto nome="lblData" x="80" y="0" largura="25" altura="5" negrito="sim">Data</texto>
      <texto nome="lblVencimento" x="105" y="0" largura="30" altura="5" negrito="sim">Vencimento</texto>
      <texto nome="lblQuantidade" x="135" y="0" largura="20" altura="5" negrito="sim" alinhamento="direita">Qtde.</texto>
      <texto nome="lblValor" x="155" y="0" largura="35" altura="5" negrito="sim" alinhamento="direita">Valor</texto>
    </cabecalho>
    <grupo nome="grpCidade" campo="CIDADE">
      <cabecalho nome="bndCidade" altura="6">
        <texto nome="txtCidade" x="0" y="0" largura="190" altura="5" negrito="sim">Cidade: [vendas.CIDADE]</texto>
      </cabecalho>
      <rodape nome="bndTotalCidade" altura="6">
        <texto nome="txtTotalCidade" x="105" y="0" largura="85" altura="5" formato="moeda" alinhamento="direita">Subtotal: [SOMA(vendas.VALOR)]</texto>
      </rodape>
    </grupo>
    <detalhe nome="bndVenda" altura="5">
      <texto nome="txtCliente" x="0" y="0" largura="50" altura="5">[vendas.CLIENTE]</texto>
      <texto nome="txtCidadeLinha" x="50" y="0" largura="30" altura="5">[vendas.CIDADE]</texto>
      <texto nome="txtData" x="80" y="0" largura="25" altura="5" formato="data">[vendas.DATA]</texto>
      <texto nome="txtVencimento" x="105" y="0" largura="30" altura="5" formato="datahora">[vendas.VENCIMENTO]</texto>
      <texto nome="txtQuantidade" x="135" y="0" largura="20" altura="5" formato="numero" casas="0" alinhamento="direita">[vendas.QUANTIDADE]</texto>
      <texto nome="txtValor" x="155" y="0" largura="35" altura="5" formato="moeda" alinhamento="direita">[vendas.VALOR]</texto>
    </detalhe>
    <rodape nome="bndTotal" altura="6">
      <texto nome="txtTotal" x="105" y="0" largura="85" altura="5" formato="moeda" alinhamento="direita" negrito="sim">Total: [SOMA(vendas.VALOR)]</texto>
    </rodape>
  </dados>
</relatorio>
)";

std::unique_ptr<TClientDataSet> vendas(int linhas)
{
    auto ds = std::make_unique<TClientDataSet>();
    // The order matters: the loop below fills the fields by position, so index 0 is CLIENTE and
    // index 5 is VALOR.
    ds->FieldDefs() = {{QStringLiteral("CLIENTE"), ftString, 60, false},
                       {QStringLiteral("CIDADE"), ftString, 40, false},
                       {QStringLiteral("DATA"), ftDate, 0, false},
                       {QStringLiteral("VENCIMENTO"), ftDateTime, 0, false},
                       {QStringLiteral("QUANTIDADE"), ftInteger, 0, false},
                       {QStringLiteral("VALOR"), ftFloat, 0, false}};
    ds->CreateDataSet();
    const QDate inicio(2024, 1, 1);
    // Every value is computed from the row number, with nothing random, so each execution measures
    // the same report and the first 10,000 rows of both data sets are equal.
    for (int i = 0; i < linhas; ++i) {
        ds->Append();
        ds->Fields(0)->SetValue(QStringLiteral("Cliente número %1").arg(i + 1));
        // Integer division keeps a city's rows together: rows 0 to 49 are Cidade 1 and row 50
        // starts Cidade 2. That gives 200 groups for 10,000 rows and 400 for 20,000, so the groups
        // grow in step with the rows.
        ds->Fields(1)->SetValue(QStringLiteral("Cidade %1").arg(i / 50 + 1));
        ds->Fields(2)->SetValue(inicio.addDays(i % 365));
        // Thirty days after the sale date, with hours from 8 to 17 and minutes from 0 to 59, so
        // the time passed to QTime is valid for every row.
        ds->Fields(3)->SetValue(QDateTime(inicio.addDays(30 + i % 365), QTime(8 + i % 10, i % 60)));
        ds->Fields(4)->SetValue(qlonglong(1 + i % 12));
        // Spreads the amounts from 10.00 to 2509.99: row 0 gives 10.00 and row 1 gives 0.01 * 8919
        // = 89.19. At 20,000 rows the product stays near 158 million, inside an int.
        ds->Fields(5)->SetValue(0.01 * (1000 + (i * 7919) % 250000));
        ds->Post();
    }
    ds->MergeChangeLog();
    return ds;
}

// Keeps the fastest round rather than the median, since other activity on the machine can only add
// time. The starting value is larger than any real round.
double melhorTempo(const std::function<void()> &rodada)
{
    double melhor = 1e300;
    for (int i = 0; i < Rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        rodada();
        melhor = std::min(melhor, double(relogio.nsecsElapsed()) / 1e6);
    }
    return melhor;
}

// The floor: the report's own texts, already made, drawn where the report
// draws them, one font switch at a time.
void piso(const RelatorioPreparado &r, const QString &arquivo)
{
    QPdfWriter escritor(arquivo);
    // This resolution and the 1200 in `escala` must agree. The prepared rectangles are in
    // millimetres, and 1200 / 25.4 makes about 47.24 units of each.
    escritor.setResolution(1200);
    // Zero margins put the painter's origin at the corner of the paper, so the rectangles need
    // scaling but no offset.
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter pintor(&escritor);
    const double escala = 1200 / 25.4;
    for (qsizetype p = 0; p < r.paginas.size(); ++p) {
        // The painter already starts on a first page, so three pages need two calls; calling it
        // for page 0 would leave a blank sheet in front.
        if (p > 0)
            escritor.newPage();
        for (const ItemPagina &item : r.paginas[p].itens) {
            if (item.tipo != TipoItem::Texto)
                continue;
            // The painter keeps its font between items and pages, so setting it only on a change
            // spares the floor needless work.
            if (pintor.font() != item.fonte)
                pintor.setFont(item.fonte);
            const QRectF ret(item.retangulo.left() * escala, item.retangulo.top() * escala,
                             item.retangulo.width() * escala, item.retangulo.height() * escala);
            const int alinhamento = item.alinhamento == AlinhamentoHorizontal::Direita ? Qt::AlignRight : Qt::AlignLeft;
            // Draws the first line of the item only, and constFirst() needs the list to have one.
            pintor.drawText(ret, alinhamento | Qt::AlignTop, item.linhas.constFirst());
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt's fonts need the application object, so it comes before any report is prepared or text is
    // drawn.
    QGuiApplication app(argc, argv);
    // Removes the folder with the template and the PDF when main returns.
    QTemporaryDir pasta;
    const QString modelo = pasta.filePath(QStringLiteral("rptBench.xml"));
    {
        // The inner block closes the file, which flushes the template to disk before carregar
        // reads it.
        QFile f(modelo);
        if (!f.open(QIODevice::WriteOnly) || f.write(Modelo) < 0)
            return 1;
    }
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));

    // Covers the whole path in each round: load the template, bind the data, prepare the pages and
    // write the PDF. A new Relatorio each time keeps one round from reusing another's work;
    // building the data set stays outside.
    const auto projeto = [&](const TClientDataSet &dados) {
        Relatorio r;
        r.carregar(modelo);
        r.definirDados(QStringLiteral("vendas"), dados);
        ExportarPdf(r.preparar(), pdf);
    };

    const auto dez = vendas(10000);
    const auto vinte = vendas(20000);
    Relatorio preparado;
    preparado.carregar(modelo);
    preparado.definirDados(QStringLiteral("vendas"), *dez);
    // Prepared once and untimed. The floor draws from these finished pages, so its time holds only
    // the drawing and writing.
    const RelatorioPreparado paginas = preparado.preparar();

    const double tempoPiso = melhorTempo([&] { piso(paginas, pdf); });
    const double tempo10 = melhorTempo([&] { projeto(*dez); });
    const double tempo20 = melhorTempo([&] { projeto(*vinte); });

    std::printf("relatorio 10.000 linhas (%lld paginas) em PDF\n", qlonglong(paginas.paginas.size()));
    std::printf("  projeto: %.1f ms\n", tempo10);
    std::printf("  piso (QPdfWriter com os mesmos textos): %.1f ms\n", tempoPiso);
    std::printf("  razao projeto/piso: %.2f (meta <= 1,5)\n", tempo10 / tempoPiso);
    // Twice the rows should take about twice the time: 300 ms and then 600 ms would print 2.00.
    // The ratios are only printed and do not affect the exit code.
    std::printf("  20.000 linhas: %.1f ms; razao 20.000/10.000: %.2f (linear = 2)\n", tempo20, tempo20 / tempo10);
    return 0;
}
