/*
 * Pairs each interval description with its array index as text, so reordering the array would
 * change what values already stored mean.
 */
#include "periodosmanutencao.h"

#include "grupoopcoes.h"
#include "unttiposfinanceiro.h"

#include <iterator>

void PreencherPeriodos(GrupoOpcoes *grupo)
{
    QStringList legendas;
    QStringList valores;
    for (std::size_t i = 0; i < std::size(TDescricaoIntervaloVencimento); ++i) {
        legendas.append(QString::fromUtf8(TDescricaoIntervaloVencimento[i]));
        valores.append(QString::number(i));
    }
    grupo->definirOpcoes(legendas, valores);
}
