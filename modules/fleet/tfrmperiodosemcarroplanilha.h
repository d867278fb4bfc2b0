#pragma once

#include "argumentosexatos.h"
#include "horasplanilha.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

namespace Ui {
class TfrmPeriodoSemCarroPlanilhaCorpo;
}

// A period in which the desk of a trip sheet had no car to send: start, end
// and notes. A new one starts now and ends at 00:00.
class TfrmPeriodoSemCarroPlanilha final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmPeriodoSemCarroPlanilha(QWidget *AOwner, int AChavePLanilha, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmPeriodoSemCarroPlanilha)
    ~TfrmPeriodoSemCarroPlanilha() override;

    // The clock whose time of day a new period starts at.
    void DefinirRelogio(Relogio relogio) { m_relogio = std::move(relogio); }

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    void MostrarHoras();

    std::unique_ptr<Ui::TfrmPeriodoSemCarroPlanilhaCorpo> ui;
    int m_chavePlanilha = 0;
    HorasRegistro m_horas;
    Relogio m_relogio;
};

// The library entry: a period without car of the sheet, or a new one.
void CadastroPeriodoSemCarro(std::int32_t AChavePLanilha, std::int32_t aChaveRegistro, bool aNovoRegistro);
