#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmParcelasOperadoraCartaoCorpo;
}

// One installment option of a card operator: its fee, interest and the
// smallest installment. The header shows the operator.
class TfrmParcelasOperadoraCartao final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmParcelasOperadoraCartao(QWidget *AOwner, int AChaveOperadoraCartao, int AChaveRegistro, bool aNovoRegistro);
    ~TfrmParcelasOperadoraCartao() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;

private:
    std::unique_ptr<Ui::TfrmParcelasOperadoraCartaoCorpo> ui;
    int FChaveOperadoraCartao = 0;
    QString FDescricaoOperadoraCartao;
};
