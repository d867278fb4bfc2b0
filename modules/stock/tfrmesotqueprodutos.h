#pragma once

#include <QDialog>

#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmEsotqueProdutos;
}

// The stock of every product with its sale value in one price table, read
// only, grouped by supplier when printed.
class TfrmEsotqueProdutos final : public QDialog
{
    Q_OBJECT

public:
    TfrmEsotqueProdutos(QWidget *AOwner, int ATabelaPreco);
    ~TfrmEsotqueProdutos() override;

    TOrvikClientDataSet *Dados() const { return cdsEstoque; }

private:
    void imprimir();

    std::unique_ptr<Ui::TfrmEsotqueProdutos> ui;
    TOrvikClientDataSet *cdsEstoque = nullptr;
};

// The library entry: asks the price table, then shows the stock (for table 0
// when none was chosen).
void EstoqueProdutos();
