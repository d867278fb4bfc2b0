#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmPecasServicosFrotaCorpo;
}

// The parts and services of the fleet's maintenance: how often each is
// changed or done (kilometres and a period) and its warranty.
class TfrmPecasServicosFrota final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmPecasServicosFrota(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmPecasServicosFrota)
    ~TfrmPecasServicosFrota() override;

protected:
    void cdsCadastroAfterInsert() override;

private:
    std::unique_ptr<Ui::TfrmPecasServicosFrotaCorpo> ui;
};

// The library entry.
void CadastroPecasServicosManutencaoFrota();
