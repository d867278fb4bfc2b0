/*
 * Runs the shared formatting first, then gives each field its own text callback: null shows as
 * empty text, otherwise DisplayFormat applies.
 */
#include "formatacaoestoque.h"

#include "formatfloat.h"
#include "funcoesdados.h"
#include "tfield.h"

void FormatarNumeros(const QList<TField *> &aCampos, TTipoCamposFormatar aTipoCamposFormatar)
{
    FormatarCampos(aCampos, aTipoCamposFormatar);
    for (TField *campo : aCampos)
        campo->OnGetText = [](const TField &c) { return c.IsNull() ? QString() : FormatFloat(c.DisplayFormat(), c.AsFloat()); };
}
