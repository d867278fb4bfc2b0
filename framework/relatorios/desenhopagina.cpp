/*
 * Paints a prepared page by walking its items in list order, so a later item covers an earlier
 * one. A small drawing class converts the page's millimetres into device pixels and picks the
 * painting for each item type. Text arrives already broken into lines, whereas barcodes are
 * generated here, for the pixels of the device at hand. The painter's state is saved before the
 * page and restored after it.
 */
#include "desenhopagina.h"

#include "codigobarras.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

class Desenhista final
{
public:
    // The painter must already be active on a device. An inch has 25.4 mm, so at 300 dpi a
    // millimetre is about 11.81 pixels; the two axes are kept apart because their resolutions may
    // differ.
    explicit Desenhista(QPainter &pintor)
        : m_pintor(pintor), m_escalaX(pintor.device()->logicalDpiX() / 25.4),
          m_escalaY(pintor.device()->logicalDpiY() / 25.4)
    {
    }

    void desenhar(const ItemPagina &item)
    {
        switch (item.tipo) {
        case TipoItem::Texto:
            texto(item);
            break;
        case TipoItem::Linha:
            m_pintor.setPen(caneta(item));
            m_pintor.drawLine(ponto(item.retangulo.topLeft()), ponto(item.retangulo.bottomRight()));
            break;
        case TipoItem::Retangulo:
            // No thickness means no outline here; a pen of width 0 would still draw a thin line.
            m_pintor.setPen(item.espessura > 0 ? caneta(item) : QPen(Qt::NoPen));
            m_pintor.setBrush(item.fundo.isValid() ? QBrush(item.fundo) : QBrush(Qt::NoBrush));
            m_pintor.drawRect(retangulo(item.retangulo));
            // Put back so that the fill does not carry over to a later item.
            m_pintor.setBrush(Qt::NoBrush);
            break;
        case TipoItem::Imagem:
            if (!item.imagem.isNull())
                m_pintor.drawImage(retangulo(item.retangulo), item.imagem);
            moldura(item);
            break;
        case TipoItem::CodigoBarras:
            // The box is already in pixels, which whole-pixel modules require. Data that does not
            // encode leaves the place empty.
            if (const auto desenho = GerarCodigoBarras(item.tipoCodigo, item.dadosCodigo, item.textoLegivel,
                                                       retangulo(item.retangulo), true))
                DesenharCodigoBarras(m_pintor, *desenho, item.fonte, item.cor);
            break;
        }
    }

private:
    QPointF ponto(const QPointF &mm) const { return QPointF(mm.x() * m_escalaX, mm.y() * m_escalaY); }
    QRectF retangulo(const QRectF &mm) const { return QRectF(ponto(mm.topLeft()), ponto(mm.bottomRight())); }

    QPen caneta(const ItemPagina &item) const
    {
        // Width 0 is the thinnest line the device draws.
        QPen pen(item.cor, item.espessura * m_escalaX);
        pen.setCapStyle(Qt::FlatCap);
        pen.setStyle(item.estiloLinha);
        return pen;
    }

    void moldura(const ItemPagina &item)
    {
        // Each side is a separate bit, so any combination of borders can be drawn.
        if (item.moldura == 0)
            return;
        m_pintor.setPen(caneta(item));
        const QRectF r = retangulo(item.retangulo);
        if (item.moldura & MolduraEsquerda)
            m_pintor.drawLine(r.topLeft(), r.bottomLeft());
        if (item.moldura & MolduraTopo)
            m_pintor.drawLine(r.topLeft(), r.topRight());
        if (item.moldura & MolduraDireita)
            m_pintor.drawLine(r.topRight(), r.bottomRight());
        if (item.moldura & MolduraBase)
            m_pintor.drawLine(r.bottomLeft(), r.bottomRight());
    }

    void texto(const ItemPagina &item)
    {
        const QRectF r = retangulo(item.retangulo);
        if (item.fundo.isValid())
            m_pintor.fillRect(r, item.fundo);
        if (item.recortar) {
            // Saved before the clip is set, so the restore below removes it for the next item;
            // intersecting respects a clip already in force.
            m_pintor.save();
            m_pintor.setClipRect(r, Qt::IntersectClip);
        }
        m_pintor.setPen(item.cor);
        m_pintor.setFont(item.fonte);
        int bandeiras = Qt::AlignTop | Qt::TextSingleLine;
        bandeiras |= item.alinhamento == AlinhamentoHorizontal::Centro    ? Qt::AlignHCenter
                     : item.alinhamento == AlinhamentoHorizontal::Direita ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
        if (item.quebraLinha)
            bandeiras |= Qt::TextDontClip;
        const double margem = MargemInternaTexto * m_escalaX;
        const double alturaLinha = item.alturaLinha * m_escalaY;
        // Lines are placed by the item's own height, not the font's: box top 20 mm, text offset 1
        // and line height 4 put them at 21, 25 and 29 mm.
        double y = r.top() + item.topoTexto * m_escalaY;
        for (const QString &linha : item.linhas) {
            if (!linha.isEmpty())
                m_pintor.drawText(QRectF(r.left() + margem, y, r.width() - 2 * margem, alturaLinha), bandeiras, linha);
            // A blank line draws nothing but still takes its height.
            y += alturaLinha;
        }
        if (item.recortar)
            m_pintor.restore();
        // Drawn after the clip is lifted: the pen is centred on the box edge, and the clip would
        // cut off its outer half.
        moldura(item);
    }

    QPainter &m_pintor;
    double m_escalaX;
    double m_escalaY;
};

} // namespace

void DesenharPagina(QPainter &pintor, const PaginaPreparada &pagina)
{
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    Desenhista desenhista(pintor);
    for (const ItemPagina &item : pagina.itens)
        desenhista.desenhar(item);
    pintor.restore();
}
