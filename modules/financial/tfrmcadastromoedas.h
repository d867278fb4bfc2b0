#pragma once

#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

namespace Ui {
class TfrmCadastroMoedasCorpo;
}

// The currencies: name, symbol and whether they are in use.
class TfrmCadastroMoedas final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroMoedas(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroMoedas() override;

protected:
    void cdsCadastroAfterInsert() override;

private:
    std::unique_ptr<Ui::TfrmCadastroMoedasCorpo> ui;
};

// The library entry: the registry on that currency or on a new one.
void CadastroMoedas(std::int32_t AChaveRegistro, bool ANovoRegistro);
