#pragma once

class QLineEdit;
class QPushButton;
class QString;
class QWidget;

// The controls the sales forms lay out by code, named for their tests.
// A button never takes Enter from the form's editors.
QPushButton *BotaoVendas(QWidget *pai, const char *nome, const QString &texto);
QLineEdit *EdicaoVendas(QWidget *pai, const char *nome);
