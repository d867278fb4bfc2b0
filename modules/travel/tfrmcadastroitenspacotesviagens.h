#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

// The catalogue of supplementary items that travel packages and their
// sales carry: a description, a price in a currency, details, active or not.
class TfrmCadastroItensPacotesViagens final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroItensPacotesViagens(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroItensPacotesViagens)

protected:
    void cdsCadastroAfterInsert() override;
};

// The library entry.
void CadastroItensPacotes(std::int32_t AChaveRegistro, bool ANovoRegistro);
