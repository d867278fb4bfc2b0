#pragma once

#include "tfrmcadastropadrao.h"

#include <cstdint>
#include <memory>

namespace Ui {
class TfrmCadastroPassaportesEntidadesCorpo;
}

// The passports of one person: number, issue and due dates (a new one is
// proposed as due ten years after its issue). The dates are kept without
// time.
class TfrmCadastroPassaportesEntidades final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmCadastroPassaportesEntidades(QWidget *aOwner, int aChaveEntidade, int AChaveRegistro, bool ANovoRegistro);
    ~TfrmCadastroPassaportesEntidades() override;

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    void MostrarDatas();

    std::unique_ptr<Ui::TfrmCadastroPassaportesEntidadesCorpo> ui;
    int FChaveEntidade = 0;
};

// The library entry: a passport of the person, on that key or a new one.
void CadastroPassaportesEntidade(std::int32_t AChaveEntidade, std::int32_t AChavePassaporte, bool ANovoRegistro);
