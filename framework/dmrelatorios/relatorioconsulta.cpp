/*
 * Lends the caller's dataset to the shared report data module for one report and takes it back
 * afterwards.
 */
#include "relatorioconsulta.h"

#include "udmrelatorios.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QScopeGuard>

void ImprimirLinhas(TOrvikClientDataSet &dados, const QString &modelo, const QString &titulo, const QString &filtro,
                    const QVariantList &valores)
{
    if (dados.IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Não há informações a serem impressas."));
        return;
    }
    DMRelatorios->frxDBRelatorio.DataSet = &dados;
    // Runs on an exception too, so the module does not keep a pointer to a dataset the caller may
    // destroy.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, modelo, titulo, filtro, valores, nullptr, true);
}
