#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroFeriadosCorpo;
}

// The holidays registry: type, day and month (and the year of a holiday
// that does not fall on the same day every year).
class TfrmCadastroFeriados final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroFeriados(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroFeriados() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;

private:
    void mostrarFixo();
    bool fixo() const;

    std::unique_ptr<Ui::TfrmCadastroFeriadosCorpo> ui;
};

// The library entry: the holidays registry on no record.
void CadastroFeriados();
