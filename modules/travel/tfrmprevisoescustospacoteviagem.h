#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

// One forecast cost of a travel package: a cost of the sales module's
// registry, its currency and value. Every row it saves belongs to the
// package it was opened for.
class TfrmPrevisoesCustosPacoteViagem final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmPrevisoesCustosPacoteViagem(QWidget *AOwner, int aChavePacoteViagem, int aChaveRegistro, bool aNovoRegistro);
    ORVIK_ARGUMENTOS_EXATOS(TfrmPrevisoesCustosPacoteViagem)

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;

private:
    void escolherCusto();

    int m_pacote = 0;
};

// The library entry.
void PrevisoesCustosPacotes(std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro, bool ANovoRegistro);
