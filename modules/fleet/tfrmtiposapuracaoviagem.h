#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmTiposApuracaoViagemCorpo;
}

// The kinds of assessment that classify the trips of a sheet: a description
// and the short text the trips show. Whoever opens it may change it: the
// menu tile asks the permission.
class TfrmTiposApuracaoViagem final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmTiposApuracaoViagem(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmTiposApuracaoViagem)
    ~TfrmTiposApuracaoViagem() override;

private:
    std::unique_ptr<Ui::TfrmTiposApuracaoViagemCorpo> ui;
};

// The library entry.
void CadastroTiposApuracaoViagem();
