#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroBairrosCorpo;
}

// The districts, each of a city; the district's country and state keep the
// choice of its city narrow.
class TfrmCadastroBairros final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroBairros(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroBairros() override;

private:
    std::unique_ptr<Ui::TfrmCadastroBairrosCorpo> ui;
};

// The library entry: the districts registry on no record.
void CadastroBairros();
