#pragma once

#include <QString>

class QWidget;

// Saves what the window shows as `nome`.png in `pasta`, once the event loop
// has let it paint, and prints the path with "ok" or "falhou" for the
// screenshot programs' output; answers whether it was written.
bool GravarTela(QWidget *janela, const QString &pasta, const QString &nome);
