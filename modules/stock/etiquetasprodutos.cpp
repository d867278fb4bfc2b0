/*
 * Turns product rows into the labels to print and into the per-row counts to report. Both lists
 * take their number from the same rounding function, so they agree for the same rows.
 */
#include "etiquetasprodutos.h"

#include "untmetodosglobais.h"

#include <cmath>

int QuantidadeEtiquetas(double quantidade)
{
    // NaN fails every comparison, so the finite test has to catch it before the conversion to int.
    if (!std::isfinite(quantidade) || quantidade <= 0)
        return 0;
    // A quantity read back as 3.0000000001 still asks for 3 labels.
    return int(std::ceil(quantidade - 1e-9));
}

QList<Etiqueta> ExpandirEtiquetas(const QList<LinhaEtiqueta> &linhas)
{
    QList<Etiqueta> etiquetas;
    for (const LinhaEtiqueta &l : linhas) {
        // Built once per row and then appended repeatedly, so the barcode is reduced only once.
        const Etiqueta etiqueta{l.produto, Numeros(l.codigoBarras), l.descricao, l.valorTotal};
        for (int i = QuantidadeEtiquetas(l.quantidade); i > 0; --i)
            etiquetas.append(etiqueta);
    }
    return etiquetas;
}

QList<EtiquetasDoProduto> EtiquetasPorProduto(const QList<LinhaEtiqueta> &linhas)
{
    QList<EtiquetasDoProduto> impressas;
    for (const LinhaEtiqueta &l : linhas) {
        // Rows are not merged: a product on two rows gives two entries.
        if (const int quantidade = QuantidadeEtiquetas(l.quantidade); quantidade > 0)
            impressas.append({l.produto, quantidade});
    }
    return impressas;
}
