#pragma once

#include <QString>
#include <QVariantList>

class TOrvikClientDataSet;

// Prints the rows of an open dataset with a template on the standard report
// object, shown on screen; without rows, the warning "Não há informações a
// serem impressas." and no report.
void ImprimirLinhas(TOrvikClientDataSet &dados, const QString &modelo, const QString &titulo = {},
                    const QString &filtro = {}, const QVariantList &valores = {});
