/*
 * Turns laid-out DANFE pages into pages of the report engine, changing the unit from pixels to
 * millimetres on the way. On a page, the visible primitives other than vertical rules are
 * converted one by one in layout order; the vertical rules are then gathered, merged and appended.
 * Text is not measured again here: its lines and line height are taken over from the layout. The
 * pages of the documents end up in one flat list, in document order.
 */
#include "relatoriodanfe.h"

#include <algorithm>

namespace {

// A pixel length is multiplied by this to reach the engine's millimetres, and a millimetre length
// divided by it to come back.
constexpr double MmPorPixel = 25.4 / PixelsPorPolegada;

QRectF emMm(const QRectF &pixels)
{
    return {pixels.x() * MmPorPixel, pixels.y() * MmPorPixel, pixels.width() * MmPorPixel,
            pixels.height() * MmPorPixel};
}

// The centre flag is tested before the right one, and whatever has neither flag, justified text
// included, goes to the left.
AlinhamentoHorizontal horizontal(Qt::Alignment alinhamento)
{
    if (alinhamento & Qt::AlignHCenter)
        return AlinhamentoHorizontal::Centro;
    if (alinhamento & Qt::AlignRight)
        return AlinhamentoHorizontal::Direita;
    return AlinhamentoHorizontal::Esquerda;
}

// From the top of the rectangle to the first line, by the vertical
// alignment.
double topoTexto(const Primitiva &p)
{
    // Still in pixels: 2 lines of 12 in a rectangle 40 high leave 16, so the text starts at 16
    // when aligned to the bottom and at 8 when centred. Lines taller than the rectangle make it
    // negative, and the text then starts above the top.
    const double sobra = p.retangulo.height() - p.linhas.size() * p.alturaLinha;
    if (p.alinhamento & Qt::AlignBottom)
        return sobra;
    if (p.alinhamento & Qt::AlignVCenter)
        return sobra / 2;
    return 0;
}

ItemPagina item(const Primitiva &p)
{
    ItemPagina i;
    i.elemento = p.nome;
    i.retangulo = emMm(p.retangulo);
    i.cor = p.cor;
    i.fundo = p.fundo;
    i.espessura = p.espessura * MmPorPixel;
    i.estiloLinha = p.estilo;
    switch (p.tipo) {
    case TipoPrimitiva::Texto:
        i.tipo = TipoItem::Texto;
        // The engine keeps an inner margin on both sides of a text; the
        // layout measured the text without one.
        i.retangulo.adjust(-MargemInternaTexto, 0, MargemInternaTexto, 0);
        i.linhas = p.linhas;
        i.fonte = p.fonte;
        i.alturaLinha = p.alturaLinha * MmPorPixel;
        i.topoTexto = topoTexto(p) * MmPorPixel;
        i.alinhamento = horizontal(p.alinhamento);
        i.quebraLinha = true;
        break;
    case TipoPrimitiva::Linha:
        i.tipo = TipoItem::Linha;
        break;
    case TipoPrimitiva::Retangulo:
        i.tipo = TipoItem::Retangulo;
        break;
    case TipoPrimitiva::Imagem:
        i.tipo = TipoItem::Imagem;
        i.imagem = p.imagem;
        // Overrides the thickness converted above for the other kinds.
        i.espessura = 0;
        break;
    case TipoPrimitiva::CodigoBarras:
        i.tipo = TipoItem::CodigoBarras;
        i.tipoCodigo = TipoCodigoBarras::Code128;
        i.dadosCodigo = p.dadosCodigo;
        i.textoLegivel = false;
        break;
    }
    return i;
}

bool vertical(const Primitiva &p)
{
    // The comparison is exact: only a line of zero width counts, and a slightly slanted one is
    // drawn with the other items.
    return p.tipo == TipoPrimitiva::Linha && p.retangulo.left() == p.retangulo.right();
}

// The vertical rules of a page, those that continue one another (the
// dividers of the item rows, row after row) drawn as one: thousands of
// short strokes would weigh on the file and on the printer. Drawn last,
// over the rows' shading.
QList<ItemPagina> regrasVerticais(const PaginaDanfe &pagina)
{
    // Pointers into the page's own list, which stays unchanged while they are in use.
    QList<const Primitiva *> regras;
    for (const Primitiva &p : pagina.itens) {
        if (p.visivel && vertical(p))
            regras.append(&p);
    }
    // By column, then from top to bottom, so that strokes that may join become neighbours and one
    // pass is enough to merge them.
    std::stable_sort(regras.begin(), regras.end(), [](const Primitiva *a, const Primitiva *b) {
        return a->retangulo.left() != b->retangulo.left() ? a->retangulo.left() < b->retangulo.left()
                                                          : a->retangulo.top() < b->retangulo.top();
    });
    QList<ItemPagina> itens;
    const Primitiva *anterior = nullptr;
    for (const Primitiva *p : std::as_const(regras)) {
        // The last item exists whenever `anterior` does. The 0.01 pixel absorbs the rounding of
        // the trip to millimetres and back: strokes 100 to 120 and 120 to 140 join, while one
        // starting at 141 begins a new rule.
        const bool continua = anterior && anterior->retangulo.left() == p->retangulo.left()
                              && p->retangulo.top() <= itens.last().retangulo.bottom() / MmPorPixel + 0.01
                              && p->cor == anterior->cor && p->espessura == anterior->espessura
                              && p->estilo == anterior->estilo;
        if (continua) {
            // A stroke lying inside the previous one must not shorten it: 100 to 200 followed by
            // 120 to 150 still ends at 200.
            const double base = std::max(itens.last().retangulo.bottom(), p->retangulo.bottom() * MmPorPixel);
            itens.last().retangulo.setBottom(base);
        } else {
            itens.append(item(*p));
        }
        anterior = p;
    }
    return itens;
}

} // namespace

RelatorioPreparado RelatorioDanfe(const QList<DocumentoDanfe> &documentos, const QString &titulo)
{
    RelatorioPreparado relatorio;
    relatorio.titulo = titulo;
    for (const DocumentoDanfe &documento : documentos) {
        for (const PaginaDanfe &pagina : documento.paginas) {
            PaginaPreparada preparada;
            preparada.tamanho = pagina.tamanho * MmPorPixel;
            for (const Primitiva &p : pagina.itens) {
                // Vertical rules are skipped here because they are appended below; taking them in
                // both places would draw them twice.
                if (p.visivel && !vertical(p))
                    preparada.itens.append(item(p));
            }
            preparada.itens.append(regrasVerticais(pagina));
            relatorio.paginas.append(std::move(preparada));
        }
    }
    return relatorio;
}
