#pragma once

#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCotacoesMoedasCorpo;
}

// The exchange rates: when the rate holds (a date picker and a time picker,
// joined when saved), the base and the quoted currency, and the rate.
class TfrmCotacoesMoedas final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCotacoesMoedas(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCotacoesMoedas() override;

protected:
    void cdsCadastroBeforePost() override;

private:
    void mostrarMomento();

    std::unique_ptr<Ui::TfrmCotacoesMoedasCorpo> ui;
    ListaConsulta *m_moedasBase = nullptr;
    ListaConsulta *m_moedasCotacao = nullptr;
};

// The library entry: the registry on that rate or on a new one.
void CotacoesMoedas(std::int32_t AChaveRegistro, bool ANovoRegistro);
