#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <cstdint>

class QCheckBox;

// The cost items the travel packages forecast: a description, active or not.
class TfrmCadastroCustos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroCustos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroCustos)

protected:
    void cdsCadastroAfterInsert() override;

private:
    QCheckBox *chkAtivo = nullptr;
};

// The library entry.
void CadastroCustos(std::int32_t AChaveRegistro, bool ANovoRegistro);
