#pragma once

#include <QString>

class QAction;
class QLineEdit;
class QPushButton;
class QWidget;
class TfrmCadastroPadrao;

// A form's own actions beside the standard buttons of a registration form
// and in its context menu, after the standard items.
void AdicionarAosBotoes(TfrmCadastroPadrao *formulario, QPushButton *botao);
void AdicionarAoMenu(TfrmCadastroPadrao *formulario, QAction *acao);

// A button and a line edit of a form laid out in code, named as a designed
// form's controls are (the tests find them by name). The button never takes
// Enter for itself.
QPushButton *NovoBotao(QWidget *pai, const char *nome, const QString &texto);
QLineEdit *NovaEdicao(QWidget *pai, const char *nome);
