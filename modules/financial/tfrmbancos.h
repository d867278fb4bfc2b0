#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmBancosCorpo;
}

// The banks: name and bank code.
class TfrmBancos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmBancos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmBancos() override;

private:
    std::unique_ptr<Ui::TfrmBancosCorpo> ui;
};

// The library entry: the registry on no record.
void AbrirBancos();
