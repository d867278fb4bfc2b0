/*
 * Detects a parent choice that would close a loop, by loading the whole list into a
 * child-to-parent map and climbing from the proposed parent.
 */
#include "arvoreregistros.h"

#include "estoqueconstantes.h"

#include "constanteswire.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"

#include <QHash>
#include <QSet>

bool PaiCriaCiclo(const QString &consulta, const QList<TParam> &parametros, int chave, int pai)
{
    // Key 0 or parent 0 cannot close a loop, so the query is skipped.
    if (chave == 0 || pai == 0)
        return false;
    const auto lista = MetodoConsulta(consulta, parametros);
    TOrvikClientDataSet *d = lista->CDS();
    QHash<int, int> paiDe;
    for (d->First(); !d->Eof(); d->Next())
        paiDe.insert(d->GetInt(Wire::CampoChave), d->GetInt(EstoqueIds::CampoPai));
    QSet<int> vistos;
    // With 5 under 3, moving 3 under 5 climbs 5, then 3, and returns true. A key absent from the
    // map yields 0 and ends the climb; the visited set ends it when the stored data already loops.
    for (int atual = pai; atual != 0 && !vistos.contains(atual); atual = paiDe.value(atual)) {
        if (atual == chave)
            return true;
        vistos.insert(atual);
    }
    return false;
}
