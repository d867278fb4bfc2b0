#pragma once

#include <QList>
#include <QStringList>

#include <span>

class QListWidget;

// The check lists of the report filters: the texts of an enumeration, one
// item per ordinal, and what the user ticked.
namespace ListaMarcavel {

// Fills the list with the texts (an enumeration's, by ordinal) as
// checkable items, those at the `marcados` positions ticked.
void Preencher(QListWidget *lista, std::span<const char *const> textos, const QList<int> &marcados);

// The ticked items, in list order: their positions as texts ("0", "3") and
// their texts.
struct Marcados
{
    QStringList posicoes;
    QStringList textos;
};
Marcados Ler(const QListWidget *lista);

} // namespace ListaMarcavel
