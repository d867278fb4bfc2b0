#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroModelosVeiculosCorpo;
}

// The vehicle models, each of a brand, under the models' own keys.
class TfrmCadastroModelosVeiculos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroModelosVeiculos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroModelosVeiculos() override;

private:
    std::unique_ptr<Ui::TfrmCadastroModelosVeiculosCorpo> ui;
    ListaConsulta *m_marcas = nullptr;
};

// The library entry: the models registry on that key or on a new record.
void CadastroModelosVeiculos(std::int32_t AChaveRegistro, bool ANovoRegistro);
