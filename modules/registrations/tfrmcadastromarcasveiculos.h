#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroMarcasVeiculosCorpo;
}

// The vehicle brands: a description only, under the brands' own keys.
class TfrmCadastroMarcasVeiculos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroMarcasVeiculos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroMarcasVeiculos() override;

private:
    std::unique_ptr<Ui::TfrmCadastroMarcasVeiculosCorpo> ui;
};

// The library entry: the brands registry on that key or on a new record.
void CadastroMarcasVeiculos(std::int32_t AChaveRegistro, bool ANovoRegistro);
