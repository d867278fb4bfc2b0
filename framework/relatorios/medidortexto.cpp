#include "medidortexto.h"

#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr double PontosPorPolegadaReferencia = 1200;
constexpr double PixelsPorMm = PontosPorPolegadaReferencia / 25.4;

} // namespace

MedidorTexto::MedidorTexto() : m_referencia(1, 1, QImage::Format_RGB32)
{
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

const QFontMetricsF &MedidorTexto::metricas(const QFont &fonte)
{
    const QString chave = fonte.key();
    auto it = m_metricas.find(chave);
    if (it == m_metricas.end())
        it = m_metricas.insert(chave, QFontMetricsF(fonte, &m_referencia));
    return *it;
}

double MedidorTexto::alturaLinha(const QFont &fonte)
{
    return metricas(fonte).lineSpacing() / PixelsPorMm;
}

double MedidorTexto::largura(const QFont &fonte, const QString &texto)
{
    return metricas(fonte).horizontalAdvance(texto) / PixelsPorMm;
}

QStringList MedidorTexto::quebrar(const QFont &fonte, const QString &texto, double largura)
{
    QStringList linhas;
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const double larguraPixels = qMax(largura, 0.1) * PixelsPorMm;
    for (const QString &paragrafo : texto.split(u'\n')) {
        if (paragrafo.isEmpty()) {
            linhas.append(QString());
            continue;
        }
        QTextLayout layout(paragrafo, fonte, &m_referencia);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine linha = layout.createLine(); linha.isValid(); linha = layout.createLine()) {
            linha.setLineWidth(larguraPixels);
            QString parte = paragrafo.mid(linha.textStart(), linha.textLength());
            while (parte.endsWith(u' '))
                parte.chop(1);
            linhas.append(parte);
        }
        layout.endLayout();
    }
    return linhas;
}
