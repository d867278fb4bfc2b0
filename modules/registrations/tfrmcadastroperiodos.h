#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroPeriodosCorpo;
}

// The work periods: whether active, and the start and end times, kept as
// fractions of a day and edited with two time pickers of their own.
class TfrmCadastroPeriodos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroPeriodos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroPeriodos() override;

protected:
    void cdsCadastroBeforePost() override;

private:
    void mostrarHorarios();

    std::unique_ptr<Ui::TfrmCadastroPeriodosCorpo> ui;
};

// The library entry: the periods registry on no record.
void CadastroPeriodos();
