#pragma once

#include <QString>

class QComboBox;
class TClientDataSet;

// The rows of a list dataset as a combo box's items: the text of
// `campoTexto` shown, the key of `campoChave` as the item's data (as the
// integer a key field holds), in the list's order. The key that was chosen
// stays chosen while the list still has it, else nothing is chosen; the box
// signals nothing while it is filled.
void PreencherComboLista(QComboBox *combo, TClientDataSet &lista, const QString &campoChave,
                         const QString &campoTexto);

// The Delete key clears the box's choice, as the user's own change.
void LimparComDelete(QComboBox *combo);
