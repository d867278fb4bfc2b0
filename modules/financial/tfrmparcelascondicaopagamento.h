#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmParcelasCondicaoPagamentoCorpo;
}

// One line of a payment condition: how its due date is found. The header
// shows the condition's description.
class TfrmParcelasCondicaoPagamento final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmParcelasCondicaoPagamento(QWidget *AOwner, int AChaveCondicaoPagamento, int AChaveRegistro, bool aNovoRegistro);
    ~TfrmParcelasCondicaoPagamento() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;

private:
    std::unique_ptr<Ui::TfrmParcelasCondicaoPagamentoCorpo> ui;
    int FChaveCondicaoPagamento = 0;
    QString FDescricaoCondicaoPagamento;
};
