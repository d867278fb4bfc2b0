#include "formatacaoestoque.h"

#include "dinheiro.h"
#include "formatfloat.h"
#include "funcoesdados.h"
#include "tfield.h"

void FormatarDinheiro(const QList<TField *> &aCampos)
{
    for (TField *campo : aCampos) {
        campo->OnGetText = [](const TField &c) {
            return c.IsNull() ? QString() : Dinheiro::deDouble(c.AsFloat()).formatadoSemSimbolo(CasasDecimaisMoeda());
        };
        campo->OnSetText = [](TField &c, const QString &texto) {
            if (texto.trimmed().isEmpty())
                c.Clear();
            else
                c.SetAsFloat(Dinheiro::deDigitado(texto).paraDouble());
        };
    }
}

void FormatarNumeros(const QList<TField *> &aCampos, TTipoCamposFormatar aTipoCamposFormatar)
{
    FormatarCampos(aCampos, aTipoCamposFormatar);
    for (TField *campo : aCampos)
        campo->OnGetText = [](const TField &c) { return c.IsNull() ? QString() : FormatFloat(c.DisplayFormat(), c.AsFloat()); };
}
