#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

// The reasons for using a vehicle: a description each.
class TfrmCadastroMotivosFrota final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroMotivosFrota(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroMotivosFrota)
};

// The library entry.
void CadastroMotivoFrota();
