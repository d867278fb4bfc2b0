/*
 * Builds the measured primitives that the layouts put in their bands. Captions and titles pass
 * through `texto`, which breaks and measures the text on m_medidor, and `campos` combines
 * dividers, captions and values into a row of the block it is given. The derived layout supplies
 * the fonts through the virtual `fonte`, so the measures follow its choice.
 */
#include "construtordanfe.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr double TamanhoLegenda = 5;
constexpr double TamanhoTitulo = 7;

} // namespace

ConstrutorDanfe::ConstrutorDanfe(int tagValor, double linha)
    : m_linha(linha), m_tagValor(tagValor)
{}

Primitiva ConstrutorDanfe::texto(const QString &nome, int tag, const QRectF &retangulo, const QString &conteudo,
                                 const QFont &fonteTexto, Qt::Alignment alinhamento, bool quebrar)
{
    Primitiva p;
    p.tipo = TipoPrimitiva::Texto;
    p.nome = nome;
    p.tag = tag;
    p.fonte = fonteTexto;
    p.alinhamento = alinhamento;
    p.alturaLinha = m_medidor.alturaLinha(fonteTexto);
    // The wrap uses the width as it was passed, before a zero width is replaced below, so a text
    // to be wrapped needs a real width. Without wrapping, only the text's own line breaks count.
    p.linhas = conteudo.isEmpty() ? QStringList()
               : quebrar          ? m_medidor.quebrar(fonteTexto, conteudo, retangulo.width())
                                  : conteudo.split(u'\n');
    p.retangulo = retangulo;
    // An empty text still takes the height of one line; three lines of 8 take 24.
    if (p.retangulo.height() <= 0)
        p.retangulo.setHeight(std::max<qsizetype>(1, p.linhas.size()) * p.alturaLinha);
    if (p.retangulo.width() <= 0) {
        double largura = 0;
        for (const QString &l : std::as_const(p.linhas))
            largura = std::max(largura, m_medidor.largura(fonteTexto, l));
        p.retangulo.setWidth(largura);
    }
    return p;
}

Primitiva ConstrutorDanfe::linha(const QString &nome, double x1, double y1, double x2, double y2)
{
    Primitiva p;
    p.tipo = TipoPrimitiva::Linha;
    p.nome = nome;
    // The two points are kept as corners, so a vertical line is a rectangle of width 0 and must
    // not be dropped as empty.
    p.retangulo = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    return p;
}

Primitiva ConstrutorDanfe::caixa(const QString &nome, const QRectF &retangulo)
{
    Primitiva p;
    p.tipo = TipoPrimitiva::Retangulo;
    p.nome = nome;
    p.retangulo = retangulo;
    return p;
}

Primitiva ConstrutorDanfe::legenda(const QString &nome, double x, double y, const QString &conteudo, double largura)
{
    return texto(nome, TagLegenda, QRectF(x, y, largura, 0), conteudo, fonte(TagLegenda, TamanhoLegenda));
}

Primitiva ConstrutorDanfe::titulo(const QString &nome, const QString &conteudo, double y)
{
    return texto(nome, TagTitulo, QRectF(0, y, LarguraCaixa, 0), conteudo, fonte(TagTitulo, TamanhoTitulo, true));
}

double ConstrutorDanfe::alturaValor()
{
    // Rounded up to a whole pixel, so the box is never lower than the line. The size passed is 0:
    // the layout's `fonte` has to settle it from the tag.
    return std::ceil(m_medidor.alturaLinha(fonte(m_tagValor, 0)));
}

void ConstrutorDanfe::campos(Bloco &bloco, const QString &prefixo, double topo, const QList<Campo> &lista)
{
    const double altura = alturaValor();
    const QFont fonteValor = fonte(m_tagValor, 0);
    int divisor = 0;
    for (const Campo &c : lista) {
        // The counter moves only when a divider is drawn, so the names run from 1 without gaps
        // even when the first field is at the left edge.
        if (c.x > 0)
            bloco.adicionar(linha(prefixo + QString::number(++divisor), c.x, topo, c.x, topo + m_linha + 1));
        // `rotulo` refers to an item inside the block; its bottom is read before the value is
        // added, because that append may move the items.
        const Primitiva &rotulo = bloco.adicionar(legenda(c.nomeLegenda, c.x + 3, topo + 1, c.legenda, c.largura - 6));
        // Bottom-aligned on the row's line, never above the caption.
        const double y = std::max(topo + m_linha - altura, rotulo.retangulo.bottom());
        bloco.adicionar(texto(c.nomeValor, m_tagValor, QRectF(c.x + 3, y, c.largura - 6, altura), c.valor, fonteValor,
                              c.alinhamento | Qt::AlignBottom));
    }
}

QImage ConstrutorDanfe::carregarImagem(const QString &arquivo, bool aceitaDados)
{
    if (arquivo.isEmpty())
        return {};
    if (QFileInfo(arquivo).isFile())
        return QImage(arquivo);
    // toLatin1 turns each character into one byte, so the text must carry the picture with one
    // byte per character. Bytes that Qt can't decode give a null image.
    return aceitaDados ? QImage::fromData(arquivo.toLatin1()) : QImage();
}
