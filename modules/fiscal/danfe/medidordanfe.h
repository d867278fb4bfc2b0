#pragma once

#include "medidortexto.h"

#include <QFont>
#include <QString>
#include <QStringList>

// Texts measured in report pixels on the report engine's one reference
// device, so the preview, the paper and the PDF break the same lines and
// open the same pages. Needs a QGuiApplication (fonts).
class MedidorDanfe final
{
public:
    // A font of the layouts: "Times New Roman", "Arial" and "Courier New"
    // are served by their metric twins (Liberation Serif, Sans and Mono)
    // through fontconfig. Unhinted, so it scales evenly between devices.
    static QFont fonte(const QString &familia, double pontos, bool negrito = false);

    double alturaLinha(const QFont &fonte);
    double largura(const QFont &fonte, const QString &texto);
    // Lines of the text within the width: its own line breaks first, then
    // word wrap (a word wider than the width is cut).
    QStringList quebrar(const QFont &fonte, const QString &texto, double largura);

private:
    MedidorTexto m_medidor;
};
