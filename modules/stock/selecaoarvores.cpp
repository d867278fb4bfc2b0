/*
 * Opens a picker from the stock library and stores the key it answers. Both functions check the
 * record's state and that the library offers the picker, then hand the answer to guardarEscolha,
 * which writes to the field or, without one, to the combo box. The focus moves on even when
 * nothing was picked.
 */
#include "selecaoarvores.h"

#include "tclientdataset.h"
#include "tfield.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"

#include <QComboBox>

namespace {

bool emEdicao(const TField &campo)
{
    const TDataSetState estado = campo.DataSet()->State();
    return estado == dsEdit || estado == dsInsert;
}

void guardarEscolha(QComboBox *combo, TField *campo, int chave)
{
    // A field takes null for 0, so no record ends up pointing at key 0.
    if (campo) {
        chave != 0 ? campo->SetAsInteger(chave) : campo->Clear();
        return;
    }
    // findData answers -1 for a key the box doesn't list, which deselects just as 0 does.
    combo->setCurrentIndex(chave != 0 ? combo->findData(chave) : -1);
}

} // namespace

void SelecionarSubestoque(QComboBox *ACombo, TField *ACampo, int AChaveEstoque, bool ASelecionarApenasFilho)
{
    // The null test comes first because emEdicao needs a field to look at.
    if (!ACampo || emEdicao(*ACampo)) {
        TMetodosEstoque *estoque = DllEstoque();
        if (estoque->SelecionarSubEstoque) {
            const int atual = ACampo ? ACampo->AsInteger() : 0;
            guardarEscolha(ACombo, ACampo, estoque->SelecionarSubEstoque(AChaveEstoque, atual, ASelecionarApenasFilho));
        }
    }
    Foco(ACombo->parentWidget());
}

void SelecionarGrupoProduto(QComboBox *ACombo, TField &ACampo)
{
    if (emEdicao(ACampo)) {
        TMetodosEstoque *estoque = DllEstoque();
        if (estoque->SelecionarGrupoProduto)
            guardarEscolha(ACombo, &ACampo, estoque->SelecionarGrupoProduto(ACampo.AsInteger()));
    }
    Foco(ACombo->parentWidget());
}
