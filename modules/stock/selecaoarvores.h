#pragma once

class QComboBox;
class TField;

// The stock module's pickers of a sub-stock of a stock and of a product
// group, for the field a combo box shows (null: the box itself, whose item
// data is the key): only while the field's record is edited or inserted
// (any time for a box without field), and only when the module offers the
// picker, its choice is stored, 0 clearing it; then the focus moves to the
// combo's parent.
void SelecionarSubestoque(QComboBox *ACombo, TField *ACampo, int AChaveEstoque, bool ASelecionarApenasFilho);
void SelecionarGrupoProduto(QComboBox *ACombo, TField &ACampo);
