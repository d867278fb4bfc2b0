#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmOperacoesBancariasCorpo;
}

// The bank operations: credit or debit, and the fee the server applies (a
// percentage or an amount).
class TfrmOperacoesBancarias final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmOperacoesBancarias(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmOperacoesBancarias() override;

protected:
    void cdsCadastroAfterInsert() override;

private:
    std::unique_ptr<Ui::TfrmOperacoesBancariasCorpo> ui;
};

// The library entry: the registry on no record.
void AbrirOperacoesBancarias();
