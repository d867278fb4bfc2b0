#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroPaisesCorpo;
}

// The countries, with the central bank's code of each.
class TfrmCadastroPaises final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroPaises(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroPaises() override;

private:
    std::unique_ptr<Ui::TfrmCadastroPaisesCorpo> ui;
};

// The library entry: the countries registry on no record.
void CadastroPaises();
