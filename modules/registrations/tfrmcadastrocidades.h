#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroCidadesCorpo;
}

// The cities, each of a state (and its country), with the toll and discount
// rules of the trips that go there.
class TfrmCadastroCidades final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroCidades(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroCidades() override;

protected:
    void ControlarEdicao() override;

private:
    // When the fleet counts tolls in every trip, no city chooses.
    bool m_pedagioEmTodaViagem = false;
    std::unique_ptr<Ui::TfrmCadastroCidadesCorpo> ui;
};

// The library entry: the cities registry on no record.
void CadastroCidades();
