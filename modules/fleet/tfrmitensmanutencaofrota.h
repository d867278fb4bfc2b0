#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmItensManutencaoFrotaCorpo;
}

// A part or service done in a maintenance: picked from the catalogue, which
// brings its intervals and the last price paid for it, with the quantity
// and the line total.
class TfrmItensManutencaoFrota final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmItensManutencaoFrota(QWidget *AOwner, int AChaveManutencao, int AChaveRegistro, bool aNovoRegistro);
    ORVIK_ARGUMENTOS_EXATOS(TfrmItensManutencaoFrota)
    ~TfrmItensManutencaoFrota() override;

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    bool Editando() const;
    void PesquisarPecaServico();
    void CalcularTotalItem();

    std::unique_ptr<Ui::TfrmItensManutencaoFrotaCorpo> ui;
    int m_chaveManutencao = 0;
};
