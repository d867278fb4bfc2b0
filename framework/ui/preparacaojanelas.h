#pragma once

class QWidget;

// A title bar's height, kept free above a window that is fitted to the
// screen.
inline constexpr int AlturaTituloJanela = 32;

// Prepares every window of the process the first time it shows, whichever
// library made it; installed once per process, whichever library asks
// first:
// - a window taller or wider than the screen's free area (a 1366x768 screen
//   less its panel and the title bar) shrinks to it, down to its minimum
//   size, so that its buttons stay within reach; a form whose minimum is
//   still larger scrolls its body instead;
// - a file dialog shows its files' dates in pt_BR (Qt's own file list
//   writes them in the workstation's locale).
void PrepararJanelasAoMostrar();

// Fits one window now, as PrepararJanelasAoMostrar does when it shows.
void AjustarJanelaATela(QWidget *janela);
