#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroEstadosCorpo;
}

// The states, each of a country, with an abbreviation always kept in upper
// case.
class TfrmCadastroEstados final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroEstados(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroEstados() override;

protected:
    void cdsCadastroBeforePost() override;

private:
    std::unique_ptr<Ui::TfrmCadastroEstadosCorpo> ui;
};

// The library entry: the states registry on no record.
void CadastroEstados();
