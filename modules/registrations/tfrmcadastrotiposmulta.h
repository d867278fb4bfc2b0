#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroTiposMultaCorpo;
}

// The kinds of traffic fine, with the points and value a fine of the kind
// suggests.
class TfrmCadastroTiposMulta final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroTiposMulta(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroTiposMulta() override;

private:
    std::unique_ptr<Ui::TfrmCadastroTiposMultaCorpo> ui;
};

// The library entry: the fine types on no record.
void CadastroTiposMulta();
