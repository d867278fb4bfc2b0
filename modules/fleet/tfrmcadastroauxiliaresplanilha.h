#pragma once

#include "argumentosexatos.h"
#include "horasplanilha.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmCadastroAuxiliaresPlanilhaCorpo;
}

// An auxiliary on duty on a trip sheet: who, the times of entry, break and
// exit, and who covered the break.
class TfrmCadastroAuxiliaresPlanilha final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmCadastroAuxiliaresPlanilha(QWidget *AOwner, int AChavePLanilha, int aChaveRegistro = 0,
                                   bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroAuxiliaresPlanilha)
    ~TfrmCadastroAuxiliaresPlanilha() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;

private:
    void btnAdicionarFuncionarioClick();

    std::unique_ptr<Ui::TfrmCadastroAuxiliaresPlanilhaCorpo> ui;
    int m_chavePlanilha = 0;
    HorasRegistro m_horas;
    ListaConsulta *m_cobriuIntervalo = nullptr;
};

// The library entry: an auxiliary of the sheet, or a new one.
void AuxiliaresPlanilhaViagem(std::int32_t AChavePlanilha, std::int32_t AChaveAuxiliarPLanilha, bool ANovoAuxiliar);
