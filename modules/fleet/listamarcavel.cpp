/*
 * Turns an array of texts into a checkable list and reads the ticks back, with the row number
 * standing for the ordinal throughout.
 */
#include "listamarcavel.h"

#include <QListWidget>

namespace ListaMarcavel {

void Preencher(QListWidget *lista, std::span<const char *const> textos, const QList<int> &marcados)
{
    lista->clear();
    for (int i = 0; i < int(textos.size()); ++i) {
        // Giving the list as parent appends the item, so row i holds text i; sorting the list
        // would break what Ler returns.
        auto *item = new QListWidgetItem(QString::fromUtf8(textos[i]), lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcados.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
}

Marcados Ler(const QListWidget *lista)
{
    Marcados m;
    for (int i = 0; i < lista->count(); ++i) {
        if (lista->item(i)->checkState() != Qt::Checked)
            continue;
        m.posicoes.append(QString::number(i));
        m.textos.append(lista->item(i)->text());
    }
    return m;
}

} // namespace ListaMarcavel
