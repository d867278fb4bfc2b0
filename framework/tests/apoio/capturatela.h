#pragma once

#include <QString>

#include <memory>

class QWidget;
class SessaoTeste;

// Saves what the window shows as `nome`.png in `pasta`, once the event loop
// has let it paint, and prints the path with "ok" or "falhou" for the
// screenshot programs' output; answers whether it was written.
bool GravarTela(QWidget *janela, const QString &pasta, const QString &nome);

// The start of a screenshot program over the stand-in, after its
// application object: dates as a Brazilian workstation shows them (day
// names), the folder of its first argument ("." without one) in `pasta`,
// and the session; null (the reason printed) when the session is not ready.
std::unique_ptr<SessaoTeste> IniciarCapturaTelas(int argc, char *argv[], QString &pasta);
