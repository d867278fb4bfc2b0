#pragma once

#include "uobjparametros.h"

#include <QList>
#include <QString>

// Whether making `pai` the parent of the record `chave` would put the record
// under itself, read from the tree a list query answers (CHAVE, PAI): a tree
// with such a loop loses the record and everything under it.
bool PaiCriaCiclo(const QString &consulta, const QList<TParam> &parametros, int chave, int pai);
