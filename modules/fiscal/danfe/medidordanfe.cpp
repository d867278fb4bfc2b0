/*
 * Measures and breaks texts in report pixels over an inner measurer that works in millimetres:
 * heights and widths are multiplied on the way out, and the wrapping width is divided on the way
 * in, so callers must never pass millimetres.
 */
#include "medidordanfe.h"

#include "paginadanfe.h"

namespace {

constexpr double PixelsPorMm = PixelsPorPolegada / 25.4;

} // namespace

QFont MedidorDanfe::fonte(const QString &familia, double pontos, bool negrito)
{
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double MedidorDanfe::alturaLinha(const QFont &fonte)
{
    return m_medidor.alturaLinha(fonte) * PixelsPorMm;
}

double MedidorDanfe::largura(const QFont &fonte, const QString &texto)
{
    return m_medidor.largura(fonte, texto) * PixelsPorMm;
}

QStringList MedidorDanfe::quebrar(const QFont &fonte, const QString &texto, double largura)
{
    return m_medidor.quebrar(fonte, texto, largura / PixelsPorMm);
}
