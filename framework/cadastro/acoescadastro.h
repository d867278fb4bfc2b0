#pragma once

class QAction;
class QPushButton;
class TfrmCadastroPadrao;

// A form's own actions beside the standard buttons of a registration form
// and in its context menu, after the standard items.
void AdicionarAosBotoes(TfrmCadastroPadrao *formulario, QPushButton *botao);
void AdicionarAoMenu(TfrmCadastroPadrao *formulario, QAction *acao);
