/*
 * Turns a prepared report into a single HTML document that needs no other file. Each page becomes
 * a box of its real size, and its items become elements placed at absolute positions in list
 * order, so later ones lie on top. Text becomes a div, an image is embedded as PNG data, and
 * lines, rectangles and barcodes become SVG layers over the whole page. TextoHtml builds the
 * string and ExportarHtml writes it in the encoding the document declares.
 */
#include "exportacaorelatorio.h"

#include "codigobarras.h"
#include "gravacaorelatorio.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

QString mm(double valor)
{
    // QString::number writes a decimal point whatever the system's locale; a Brazilian comma would
    // break the CSS value.
    return QString::number(valor, 'f', 2) + QStringLiteral("mm");
}

QString numero(double valor)
{
    // For SVG coordinates, which carry no unit: the layer's viewBox makes each one a millimetre.
    return QString::number(valor, 'f', 3);
}

QString corCss(const QColor &cor)
{
    return cor.name(QColor::HexRgb);
}

QString posicao(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString bordas(const ItemPagina &item)
{
    if (item.moldura == 0)
        return QString();
    // One border text serves every side, in the item's colour and thickness; the sides are then
    // chosen bit by bit.
    const QString borda = QStringLiteral("%1 solid %2;").arg(mm(item.espessura), corCss(item.cor));
    QString css;
    if (item.moldura & MolduraEsquerda)
        css += QStringLiteral("border-left:") + borda;
    if (item.moldura & MolduraTopo)
        css += QStringLiteral("border-top:") + borda;
    if (item.moldura & MolduraDireita)
        css += QStringLiteral("border-right:") + borda;
    if (item.moldura & MolduraBase)
        css += QStringLiteral("border-bottom:") + borda;
    return css;
}

QString fonteCss(const QFont &fonte)
{
    // Arial is drawn by its metric twin where it is missing.
    return QStringLiteral("font-family:'%1','Liberation Sans',sans-serif;font-size:%2pt;%3%4%5")
        .arg(fonte.family().toHtmlEscaped(), numero(fonte.pointSizeF()),
             fonte.bold() ? QStringLiteral("font-weight:bold;") : QString(),
             fonte.italic() ? QStringLiteral("font-style:italic;") : QString(),
             fonte.underline() ? QStringLiteral("text-decoration:underline;") : QString());
}

// A drawing over the whole page, in page millimetres.
QString camadaSvg(const QSizeF &pagina, const QString &conteudo)
{
    // The viewBox repeats the size in millimetres, so one drawing unit is one millimetre: a page
    // 210 mm wide gets width 210.00mm and a viewBox 210.000 wide. Items can then use their page
    // coordinates unchanged.
    return QStringLiteral("<svg style=\"left:0;top:0;width:%1;height:%2\" viewBox=\"0 0 %3 %4\">%5</svg>\n")
        .arg(mm(pagina.width()), mm(pagina.height()), numero(pagina.width()), numero(pagina.height()), conteudo);
}

QString texto(const ItemPagina &item)
{
    const char *alinhamento = item.alinhamento == AlinhamentoHorizontal::Centro    ? "center"
                              : item.alinhamento == AlinhamentoHorizontal::Direita ? "right"
                                                                                   : "left";
    // Padding stands in for the text offset and inner margin. A negative offset becomes 0 because
    // CSS refuses negative padding and would drop the whole declaration, side margins included.
    QString css = posicao(item.retangulo) + fonteCss(item.fonte) +
                  QStringLiteral("line-height:%1;padding:%2 %3 0 %3;text-align:%4;color:%5;")
                      .arg(mm(item.alturaLinha), mm(std::max(0.0, item.topoTexto)), mm(MargemInternaTexto),
                           QLatin1String(alinhamento), corCss(item.cor));
    if (item.fundo.isValid())
        css += QStringLiteral("background:%1;").arg(corCss(item.fundo));
    css += bordas(item);
    QStringList linhas;
    // Each line is escaped on its own before joining; escaping the joined text would turn the line
    // breaks into visible characters.
    for (const QString &linha : item.linhas)
        linhas.append(linha.toHtmlEscaped());
    // Both values go into one arg call, which replaces them in a single pass, so a report text
    // containing "%1" stays as written.
    return QStringLiteral("<div style=\"%1\">%2</div>\n").arg(css, linhas.join(QStringLiteral("<br>")));
}

QString imagem(const ItemPagina &item)
{
    if (item.imagem.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a memory buffer has no file extension to choose it by.
    QImageWriter(&buffer, "png").write(item.imagem);
    return QStringLiteral("<img alt=\"\" style=\"%1%2\" src=\"data:image/png;base64,%3\">\n")
        .arg(posicao(item.retangulo), bordas(item), QString::fromLatin1(bytes.toBase64()));
}

QString codigoBarras(const ItemPagina &item, const QSizeF &pagina)
{
    // The box stays in millimetres and modules keep fractional widths: there is no pixel grid to
    // align to, and the results serve directly as coordinates of the layer.
    const auto desenho = GerarCodigoBarras(item.tipoCodigo, item.dadosCodigo, item.textoLegivel, item.retangulo);
    if (!desenho)
        return QString();
    QString svg = QStringLiteral("<g fill=\"%1\">").arg(corCss(item.cor));
    for (const QRectF &b : desenho->barras)
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                   .arg(numero(b.x()), numero(b.y()), numero(b.width()), numero(b.height()));
    for (const DesenhoCodigoBarras::Texto &t : desenho->textos) {
        // The browser aligns the text around its base point through the anchor, so its width need
        // not be measured here.
        const char *ancora = t.alinhamento == Qt::AlignLeft ? "start" : t.alinhamento == Qt::AlignRight ? "end" : "middle";
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"%4\" "
                              "font-family=\"'Liberation Sans',Arial,sans-serif\">%5</text>")
                   .arg(numero(t.base.x()), numero(t.base.y()), numero(t.tamanho), QLatin1String(ancora),
                        t.texto.toHtmlEscaped());
    }
    return camadaSvg(pagina, svg + QStringLiteral("</g>"));
}

QString traco(const ItemPagina &item, const QSizeF &pagina)
{
    const QRectF &r = item.retangulo;
    const QString traco = QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"").arg(corCss(item.cor), numero(item.espessura));
    if (item.tipo == TipoItem::Linha)
        return camadaSvg(pagina, QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>")
                                     .arg(numero(r.left()), numero(r.top()), numero(r.right()), numero(r.bottom()), traco));
    // Without a thickness the stroke attributes are left out, and SVG then draws no outline;
    // without a background the fill must say "none", since SVG would otherwise fill with black.
    return camadaSvg(pagina, QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" %6/>")
                                 .arg(numero(r.left()), numero(r.top()), numero(r.width()), numero(r.height()),
                                      item.fundo.isValid() ? corCss(item.fundo) : QStringLiteral("none"),
                                      item.espessura > 0 ? traco : QString()));
}

} // namespace

QString TextoHtml(const RelatorioPreparado &relatorio)
{
    // The page box is the reference for its children's absolute positions. With border-box,
    // padding and borders count inside the given size, so a 50 mm text box stays 50 mm wide.
    // White-space "pre" keeps repeated spaces and stops the browser from breaking again lines that
    // are already broken.
    QString html = QStringLiteral(
                       "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\n"
                       "body{margin:0;background:#e0e0e0}\n"
                       ".pagina{position:relative;overflow:hidden;background:#fff;margin:5mm auto}\n"
                       ".pagina>*{position:absolute;box-sizing:border-box}\n"
                       ".pagina>div{white-space:pre;overflow:hidden}\n"
                       "</style>\n</head>\n<body>\n")
                       .arg(relatorio.titulo.toHtmlEscaped());
    for (const PaginaPreparada &pagina : relatorio.paginas) {
        html += QStringLiteral("<div class=\"pagina\" style=\"width:%1;height:%2\">\n")
                    .arg(mm(pagina.tamanho.width()), mm(pagina.tamanho.height()));
        for (const ItemPagina &item : pagina.itens) {
            switch (item.tipo) {
            case TipoItem::Texto:
                html += texto(item);
                break;
            case TipoItem::Linha:
            case TipoItem::Retangulo:
                // The page size goes along because the layer covers the whole page, not just the
                // item's rectangle.
                html += traco(item, pagina.tamanho);
                break;
            case TipoItem::Imagem:
                html += imagem(item);
                break;
            case TipoItem::CodigoBarras:
                html += codigoBarras(item, pagina.tamanho);
                break;
            }
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

void ExportarHtml(const RelatorioPreparado &relatorio, const QString &arquivo)
{
    GravarArquivoRelatorio(arquivo, TextoHtml(relatorio).toUtf8());
}
