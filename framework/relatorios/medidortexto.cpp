/*
 * Measures and wraps text against a one-pixel image that serves only to carry a resolution, then
 * turns pixels into millimetres. Measuring goes through metricas(), which finds or creates the
 * font's entry, and larguraPixels(), which remembers short widths in it; quebrar() adds a text
 * layout for paragraphs that do not fit. Measuring fills these tables, so the methods that measure
 * are not const.
 */
#include "medidortexto.h"

#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr double PontosPorPolegadaReferencia = 1200;
// 1200 / 25.4 is about 47.24 pixels per millimetre.
constexpr double PixelsPorMm = PontosPorPolegadaReferencia / 25.4;
// Longer texts seldom repeat; the table is emptied when it grows this big.
constexpr qsizetype TextoGuardado = 40;
constexpr qsizetype LargurasGuardadas = 20000;

} // namespace

MedidorTexto::MedidorTexto() : m_referencia(1, 1, QImage::Format_RGB32)
{
    // QImage takes whole dots per metre: 1200 / 0.0254 = 47244.09 becomes 47244.
    const int pontosPorMetro = qRound(PontosPorPolegadaReferencia / 0.0254);
    m_referencia.setDotsPerMeterX(pontosPorMetro);
    m_referencia.setDotsPerMeterY(pontosPorMetro);
}

QFont MedidorTexto::fonte(const ElementoRelatorio &elemento)
{
    QFont f(elemento.fonte);
    f.setPointSizeF(elemento.tamanhoFonte);
    f.setBold(elemento.negrito);
    f.setItalic(elemento.italico);
    f.setUnderline(elemento.sublinhado);
    // Unhinted outlines scale evenly from one resolution to another.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

MedidorTexto::Metricas &MedidorTexto::metricas(const QFont &fonte)
{
    // m_ultimas points at the heap entry, not into the map, so it survives a rehash.
    if (m_ultimas && fonte == m_ultimaFonte)
        return *m_ultimas;
    const QString chave = fonte.key();
    auto it = m_metricas.find(chave);
    if (it == m_metricas.end())
        it = m_metricas.emplace(chave, std::make_unique<Metricas>(Metricas{QFontMetricsF(fonte, &m_referencia), {}}))
                 .first;
    m_ultimaFonte = fonte;
    m_ultimas = it->second.get();
    return *m_ultimas;
}

double MedidorTexto::larguraPixels(Metricas &m, const QString &texto)
{
    if (texto.size() > TextoGuardado)
        return m.metricas.horizontalAdvance(texto);
    auto it = m.larguras.constFind(texto);
    if (it != m.larguras.constEnd())
        return *it;
    // The limit counts for one font; its whole table goes and refills from the next texts.
    if (m.larguras.size() >= LargurasGuardadas)
        m.larguras.clear();
    return *m.larguras.insert(texto, m.metricas.horizontalAdvance(texto));
}

double MedidorTexto::alturaLinha(const QFont &fonte)
{
    return metricas(fonte).metricas.lineSpacing() / PixelsPorMm;
}

double MedidorTexto::largura(const QFont &fonte, const QString &texto)
{
    return larguraPixels(metricas(fonte), texto) / PixelsPorMm;
}

QStringList MedidorTexto::quebrar(const QFont &fonte, const QString &texto, double largura)
{
    QStringList linhas;
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The floor of 0.1 mm keeps the limit positive when inner margins use up a narrow element.
    const double limite = qMax(largura, 0.1) * PixelsPorMm;
    Metricas &m = metricas(fonte);
    for (const QString &paragrafo : texto.split(u'\n')) {
        // An empty paragraph still takes a line: "a\n\nb" gives three lines, and an empty text
        // gives one.
        if (paragrafo.isEmpty()) {
            linhas.append(QString());
            continue;
        }
        // A paragraph that fits is one line: no layout to run (most cells
        // of a table are such).
        if (larguraPixels(m, paragrafo) <= limite) {
            QString parte = paragrafo;
            while (parte.endsWith(u' '))
                parte.chop(1);
            linhas.append(parte);
            continue;
        }
        QTextLayout layout(paragrafo, fonte, &m_referencia);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(limite);
            QString parte = paragrafo.mid(linha.textStart(), linha.textLength());
            while (parte.endsWith(u' '))
                parte.chop(1);
            linhas.append(parte);
        }
        layout.endLayout();
    }
    return linhas;
}
