// Writes the DANFE of a 1,000-item invoice to PDF (layout, page model and
// the PDF file) and compares it with a floor: a plain QPdfWriter loop that
// draws the same texts at the same places, already laid out, with nothing
// to measure, break or position. Then the same for 100 and 10,000 items, to
// show that the time grows in line with the items. Project and floor run
// the same number of times, interleaved; each figure is the median of its
// rounds. A ratio is reported, never judged. `--quick` runs fewer rounds.

#include "medicao.h"
#include "notasteste.h"
#include "orviknfe.h"
#include "orviknfedanferl.h"
#include "tfrldanferlretrato.h"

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
#include <vector>

namespace {

constexpr double Resolucao = 1200;

double tempo(const std::function<void()> &rodada)
{
    QElapsedTimer relogio;
    relogio.start();
    rodada();
    return double(relogio.nsecsElapsed()) / 1e6;
}

// The floor: the document's texts, already broken into lines, drawn where
// the layout put them, one font switch at a time.
void piso(const DocumentoDanfe &documento, const QString &arquivo)
{
    QPdfWriter escritor(arquivo);
    escritor.setResolution(int(Resolucao));
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter pintor(&escritor);
    const double escala = Resolucao / PixelsPorPolegada;
    for (qsizetype p = 0; p < documento.paginas.size(); ++p) {
        if (p > 0)
            escritor.newPage();
        for (const Primitiva &item : documento.paginas[p].itens) {
            if (item.tipo != TipoPrimitiva::Texto || !item.visivel)
                continue;
            if (pintor.font() != item.fonte)
                pintor.setFont(item.fonte);
            const QRectF r = item.retangulo;
            for (qsizetype i = 0; i < item.linhas.size(); ++i)
                pintor.drawText(QRectF(r.left() * escala, (r.top() + i * item.alturaLinha) * escala,
                                       r.width() * escala, item.alturaLinha * escala),
                                int(item.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop, item.linhas[i]);
        }
    }
}

struct Medida
{
    double projeto = 0;
    double piso = 0;
    qsizetype paginas = 0;
};

Medida medir(int itens, int rodadas, const QTemporaryDir &pasta)
{
    TOrvikNFe nfe;
    TOrvikNFeDANFeRL danfe;
    danfe.SetOrvikNFe(&nfe);
    danfe.TamanhoFonte_DemaisCampos = 10;
    NotasTeste::Nota nota;
    nota.itens = itens;
    if (!nfe.NotasFiscais().LoadFromString(NotasTeste::xml(nota)))
        return {};
    const TNFe &documento = nfe.NotasFiscais().Items(0).NFe();
    const QString arquivo = pasta.filePath(QStringLiteral("danfe.pdf"));
    const QString arquivoPiso = pasta.filePath(QStringLiteral("piso.pdf"));
    const DocumentoDanfe paginas = TfrlDANFeRLRetrato(danfe).Montar(documento);

    std::vector<double> projeto;
    std::vector<double> chao;
    for (int i = 0; i < rodadas; ++i) {
        projeto.push_back(tempo([&] { danfe.SalvarPDF(documento, arquivo); }));
        chao.push_back(tempo([&] { piso(paginas, arquivoPiso); }));
    }
    return {Medicao::mediana(projeto), Medicao::mediana(chao), paginas.paginas.size()};
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const bool rapido = Medicao::rapido(argc, argv);
    QTemporaryDir pasta;
    const int rodadas = rapido ? 3 : 7;

    const Medida mil = medir(1000, rodadas, pasta);
    const Medida cem = medir(100, rodadas, pasta);
    const Medida dezMil = medir(10000, rapido ? 1 : 3, pasta);
    if (mil.paginas == 0 || cem.paginas == 0 || dezMil.paginas == 0) {
        std::fprintf(stderr, "a nota fictícia não foi lida\n");
        return 1;
    }

    std::printf("DANFE de 1.000 itens (%lld folhas) em PDF\n", qlonglong(mil.paginas));
    std::printf("  projeto: %.1f ms\n", mil.projeto);
    std::printf("  piso (QPdfWriter com os mesmos textos): %.1f ms\n", mil.piso);
    std::printf("  razao projeto/piso: %.2f (meta <= 2)\n", mil.projeto / mil.piso);
    std::printf("  100 itens: %.1f ms (%.3f ms/item); 1.000: %.1f ms (%.3f ms/item); "
                "10.000: %.1f ms (%.3f ms/item, %lld folhas)\n",
                cem.projeto, cem.projeto / 100, mil.projeto, mil.projeto / 1000, dezMil.projeto,
                dezMil.projeto / 10000, qlonglong(dezMil.paginas));
    std::printf("  razoes projeto/piso: 100 itens %.2f, 10.000 itens %.2f\n", cem.projeto / cem.piso,
                dezMil.projeto / dezMil.piso);
    return 0;
}
