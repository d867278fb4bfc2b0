#pragma once

#include "directionsservice.h"

#include <QGraphicsView>

class QGraphicsEllipseItem;

// The map of the route window without tiles: the route's line, a marker
// with its address at each stop, and a handle on the line that the user
// drags to make the route pass through another point.
class MapView final : public QGraphicsView
{
    Q_OBJECT

public:
    explicit MapView(QWidget *parent = nullptr);

    // Draws `rota` alone, framed in the view.
    void MostrarRota(const RotaDirecoes &rota);
    void Limpar();
    bool TemRota() const { return m_alca != nullptr; }

    // The scene position of a point and back (an equirectangular
    // projection, good for the few kilometres of a taxi trip).
    QPointF Projetar(const CoordenadaMapa &c) const;
    CoordenadaMapa Desprojetar(const QPointF &p) const;
    // The handle, for the tests.
    QGraphicsEllipseItem *Alca() const { return m_alca; }

signals:
    // The handle was dropped at `ponto`.
    void rotaArrastada(const CoordenadaMapa &ponto);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void enquadrar();
    void soltarAlca();

    double m_cosLatitude = 1;
    QRectF m_area;
    QGraphicsEllipseItem *m_alca = nullptr;
    friend class AlcaRota;
};
