#pragma once

#include "uobjmensagens.h"

// The windows that show what the engine reports: message boxes for the
// message service, the error window for errors nobody handled and the
// search dialog for the search service; and Qt's own texts in Portuguese
// (CarregarTraducaoQt). Each deliverable installs them
// once: a module library right before its first entry runs (IniciarModulo),
// the launcher when it starts.
void InstalarInterfaceUsuario();

// The message box the service shows: owned by the active window, with the
// kind's icon, "OK" or "Sim"/"Não" (the default and the escape answer) for
// a question. Without a QApplication the text goes to stderr.
bool MostrarCaixaMensagem(TMensagens::Tipo tipo, const QString &titulo, const QString &texto);
