#pragma once

#include "dinheiro.h"

#include <QList>
#include <QString>

// Which labels a list of products of a sub-stock prints. Each row asks for
// as many labels as its quantity rounded up (3 gives 3, 2.5 gives 3, 0 or
// less gives none); every label carries the row's barcode reduced to its
// digits, which is what the EAN-13 reads.

struct LinhaEtiqueta
{
    int produto = 0;
    QString codigoBarras;
    QString descricao;
    double quantidade = 0;
    Dinheiro valorTotal;
};

struct Etiqueta
{
    int produto = 0;
    QString codigoBarras;
    QString descricao;
    Dinheiro valorTotal;
};

// The labels of a quantity: 0 for none (a quantity not above 0).
int QuantidadeEtiquetas(double quantidade);

// The labels of the rows, each row's in a run, in the rows' order.
QList<Etiqueta> ExpandirEtiquetas(const QList<LinhaEtiqueta> &linhas);

// What the server is told was printed: each row with labels, its product
// and how many (rows without labels tell nothing).
struct EtiquetasDoProduto
{
    int produto = 0;
    int quantidade = 0;
    bool operator==(const EtiquetasDoProduto &) const = default;
};
QList<EtiquetasDoProduto> EtiquetasPorProduto(const QList<LinhaEtiqueta> &linhas);
