#pragma once

#include "uobjmensagens.h"

// The windows that show what the engine reports: message boxes for the
// message service, the error window for errors nobody handled and the
// search dialog for the search service; Qt's own texts and formats in
// Portuguese (CarregarTraducaoQt); every window fitted to its screen, file
// dialogs with Brazilian dates (PrepararJanelasAoMostrar). Each deliverable installs them
// once: a module library right before its first entry runs (IniciarModulo),
// the launcher when it starts.
void InstalarInterfaceUsuario();

// Room a title bar takes beside its text: the window's icon and its
// buttons.
inline constexpr int LarguraBotoesTitulo = 120;

// The message box the service shows: owned by the active window, with the
// kind's icon, "OK" or "Sim"/"Não" (the default and the escape answer) for
// a question, and wide enough for its whole title. Without a QApplication
// the text goes to stderr.
bool MostrarCaixaMensagem(TMensagens::Tipo tipo, const QString &titulo, const QString &texto);
