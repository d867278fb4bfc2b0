/*
 * Draws one position evenly from those whose ticket count is above zero: {0, 0, 2, 5} yields 2 or
 * 3.
 */
#include "sorteio.h"

std::optional<qsizetype> SortearParticipante(const QList<int> &ingressosEntregues, QRandomGenerator &gerador)
{
    QList<qsizetype> elegiveis;
    for (qsizetype i = 0; i < ingressosEntregues.size(); ++i) {
        if (ingressosEntregues.at(i) > 0)
            elegiveis.append(i);
    }
    // Must come before the draw: bounded(n) picks from 0 to n - 1, which leaves nothing to pick
    // when n is 0.
    if (elegiveis.isEmpty())
        return std::nullopt;
    return elegiveis.at(qsizetype(gerador.bounded(quint64(elegiveis.size()))));
}
