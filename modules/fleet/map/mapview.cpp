/*
 * Draws a route in a graphics scene and reports where the user drops the handle. MostrarRota fixes
 * the projection scale from the route's first point, then adds line, markers, labels and handle
 * and frames them. The handle pointer doubles as the sign that a route is shown: Limpar resets it,
 * and framing and drop handling do nothing without it.
 */
#include "mapview.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>

namespace {

// Scene units per degree of latitude (about 11 m each).
constexpr double escala = 10000.0;
// In screen pixels, since the markers ignore the view's zoom.
constexpr double raioMarcador = 6.0;

} // namespace

// The handle tells the view when the user lets it go.
class AlcaRota final : public QGraphicsEllipseItem
{
public:
    // The ellipse is centred on the item's own origin, so its position is exactly the route point
    // it marks, with no offset to correct on release.
    AlcaRota(MapView *mapa, const QPointF &centro)
        : QGraphicsEllipseItem(-7, -7, 14, 14), m_mapa(mapa)
    {
        setPos(centro);
        setBrush(QColor(255, 255, 255));
        setPen(QPen(QColor(30, 90, 200), 3));
        setFlag(ItemIsMovable);
        setFlag(ItemIgnoresTransformations);
        setCursor(Qt::OpenHandCursor);
        setZValue(3);
        setToolTip(QStringLiteral("Arraste para alterar a rota"));
    }

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        QGraphicsEllipseItem::mouseReleaseEvent(event);
        // A plain click leaves the route as it is; only a release away from the press point counts
        // as a drag.
        if (event->buttonDownScenePos(Qt::LeftButton) != event->scenePos())
            m_mapa->soltarAlca();
    }

private:
    MapView *m_mapa;
};

MapView::MapView(QWidget *parent) : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    setRenderHint(QPainter::Antialiasing);
    setBackgroundBrush(QColor(232, 236, 226));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumSize(300, 200);
}

QPointF MapView::Projetar(const CoordenadaMapa &c) const
{
    // Scene y grows downwards and latitude northwards, hence the minus sign. With a cosine of 0.5,
    // latitude 60 and longitude 10 give x = 50000 and y = -600000.
    return {c.longitude * m_cosLatitude * escala, -c.latitude * escala};
}

CoordenadaMapa MapView::Desprojetar(const QPointF &p) const
{
    // Reverses Projetar only for positions projected with the current m_cosLatitude, which changes
    // with each route drawn.
    return {-p.y() / escala, p.x() / (m_cosLatitude * escala)};
}

void MapView::Limpar()
{
    // Clearing the scene deletes its items, the handle among them, so the pointer must be reset
    // along with it.
    scene()->clear();
    m_alca = nullptr;
    m_area = {};
}

void MapView::MostrarRota(const RotaDirecoes &rota)
{
    Limpar();
    QList<CoordenadaMapa> pontos;
    for (const TrechoRota &t : rota.trechos)
        pontos += t.caminho;
    if (pontos.isEmpty())
        return;
    // Must be set before the first Projetar below; otherwise line and markers would use the
    // previous route's scale.
    m_cosLatitude = std::cos(pontos.first().latitude * std::numbers::pi / 180.0);

    QPainterPath caminho(Projetar(pontos.first()));
    for (const CoordenadaMapa &c : pontos)
        caminho.lineTo(Projetar(c));
    QPen linha(QColor(30, 90, 200), 6);
    // A cosmetic pen stays 6 pixels wide at every zoom; otherwise the width would be in scene
    // units.
    linha.setCosmetic(true);
    linha.setCapStyle(Qt::RoundCap);
    linha.setJoinStyle(Qt::RoundJoin);
    auto *traco = scene()->addPath(caminho, linha);
    traco->setOpacity(0.5);
    m_area = caminho.boundingRect();

    // A marker at the start of every leg and at the end of the last.
    QList<QPair<CoordenadaMapa, QString>> marcas;
    // Consecutive legs share a stop, so marking starts avoids doubles: legs A to B and B to C give
    // the starts A and B, then the end C.
    for (const TrechoRota &t : rota.trechos) {
        if (!t.caminho.isEmpty())
            marcas.append({t.caminho.first(), t.inicio});
    }
    if (!rota.trechos.last().caminho.isEmpty())
        marcas.append({rota.trechos.last().caminho.last(), rota.trechos.last().fim});
    for (qsizetype i = 0; i < marcas.size(); ++i) {
        const bool ultima = i == marcas.size() - 1;
        auto *marca = scene()->addEllipse(-raioMarcador, -raioMarcador, 2 * raioMarcador, 2 * raioMarcador,
                                          QPen(Qt::white, 2), ultima ? QColor(200, 40, 40) : QColor(40, 140, 60));
        marca->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        marca->setPos(Projetar(marcas[i].first));
        marca->setZValue(2);
        // Letters repeat after Z: the marker at index 26 is "A" again.
        auto *rotulo = scene()->addSimpleText(QStringLiteral("%1  %2").arg(QChar(char16_t(u'A' + i % 26))).arg(marcas[i].second));
        rotulo->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        rotulo->setPos(Projetar(marcas[i].first) + QPointF(0, 0));
        rotulo->setZValue(2);
    }

    // The handle sits half-way along the drawn line.
    m_alca = new AlcaRota(this, caminho.pointAtPercent(0.5));
    scene()->addItem(m_alca);
    enquadrar();
}

void MapView::soltarAlca()
{
    if (m_alca)
        emit rotaArrastada(Desprojetar(m_alca->pos()));
}

void MapView::enquadrar()
{
    QRectF area = m_area;
    if (!m_alca)
        return;
    // Room for the labels, which run to the right of the markers.
    const double margem = std::max(area.width(), area.height()) * 0.15 + 10;
    // The right side gets four times the margin. An area of 1000 by 400 has a margin of 160, so it
    // grows by 640 on the right and 160 on the other sides.
    area.adjust(-margem, -margem, margem * 4, margem);
    setSceneRect(area);
    fitInView(area, Qt::KeepAspectRatio);
}

void MapView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // The fit depends on the viewport's size, so it is computed again after each resize.
    enquadrar();
}
