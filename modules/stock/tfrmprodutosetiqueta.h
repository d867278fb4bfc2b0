#pragma once

#include "etiquetasprodutos.h"
#include "paginapreparada.h"

#include <QDialog>
#include <QList>

#include <memory>
#include <optional>

namespace Ui {
class TfrmProdutosEtiqueta;
}

// The products of a sub-stock whose labels are printed: the barcode and the
// label text of each, and how many labels each gets (the stock quantity
// until the user types another).
class TfrmProdutosEtiqueta final : public QDialog
{
    Q_OBJECT

public:
    TfrmProdutosEtiqueta(QWidget *AOwner, const QList<LinhaEtiqueta> &ALinhas);
    ~TfrmProdutosEtiqueta() override;

    // The rows with the quantities as they stand now.
    QList<LinhaEtiqueta> Linhas() const;

private:
    std::unique_ptr<Ui::TfrmProdutosEtiqueta> ui;
    QList<LinhaEtiqueta> m_linhas;
};

// Prints the labels of the products of a sub-stock: asks the sub-stock
// (`subestoquePadrao` first), lists its products with their price in the
// price table, lets the user say how many labels each gets, tells the
// server what is printed and shows the labels (A4, five across). Answers the
// report shown, none when nothing was printed.
std::optional<RelatorioPreparado> ImprimirEtiquetasProdutos(QWidget *pai, int subestoquePadrao, int tabelaPreco);

// The labels laid out on their template and shown; none when the template
// cannot be read.
std::optional<RelatorioPreparado> ImprimirEtiquetas(const QList<Etiqueta> &etiquetas);
