#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroMotivosFaltaCorpo;
}

// The reasons of an absence: whether it is justified, what the time sheet
// shows on its days and whether it counts as a day off.
class TfrmCadastroMotivosFalta final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroMotivosFalta(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroMotivosFalta() override;

private:
    std::unique_ptr<Ui::TfrmCadastroMotivosFaltaCorpo> ui;
};

// The library entry: the absence reasons registry on no record.
void CadastroMotivosFalta();
