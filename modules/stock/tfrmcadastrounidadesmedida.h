#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroUnidadesMedidaCorpo;
}

// The units of measure: name, abbreviation and how many decimals a
// quantity in them takes.
class TfrmCadastroUnidadesMedida final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroUnidadesMedida(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroUnidadesMedida)
    ~TfrmCadastroUnidadesMedida() override;

private:
    std::unique_ptr<Ui::TfrmCadastroUnidadesMedidaCorpo> ui;
};

// The library entry.
void CadastroUnidadesMedida();
