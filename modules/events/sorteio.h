#pragma once

#include <QList>
#include <QRandomGenerator>

#include <optional>

// The ticket raffle: among the participants (given by the tickets each
// received, in list order) only those who received tickets take part, each
// with the same chance whatever their count. Answers the winner's position
// in the list, or nothing when nobody received tickets.
std::optional<qsizetype> SortearParticipante(const QList<int> &ingressosEntregues, QRandomGenerator &gerador);
