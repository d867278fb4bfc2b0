/*
 * Fills radio groups from arrays of texts, pairing each caption with its index as the stored
 * value, so the order of an array decides what is saved.
 */
#include "opcoesfrota.h"

#include "grupoopcoes.h"
#include "unttiposfinanceiro.h"

void PreencherOpcoes(GrupoOpcoes *grupo, const char *const *textos, std::size_t quantidade)
{
    QStringList legendas;
    QStringList valores;
    for (std::size_t i = 0; i < quantidade; ++i) {
        legendas.append(QString::fromUtf8(textos[i]));
        valores.append(QString::number(i));
    }
    grupo->definirOpcoes(legendas, valores);
}

void PreencherPeriodos(GrupoOpcoes *grupo)
{
    PreencherOpcoes(grupo, TDescricaoIntervaloVencimento);
}
