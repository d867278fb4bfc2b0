#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroContasEmailCorpo;
}

// The outgoing mail accounts the server sends the company's e-mail with,
// and a test message through one as the server stores it. The password is
// only ever typed here: it is never read back, a new account needs one, and
// an account left without a typed one keeps the one the server holds.
class TfrmCadastroContasEmail final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroContasEmail(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmCadastroContasEmail() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroBeforePost() override;
    void cdsCadastroAfterPost() override;

private:
    void btnTestarEnvioClick();

    std::unique_ptr<Ui::TfrmCadastroContasEmailCorpo> ui;
};

// The library entry: the mail accounts registry on no record.
void CadastroContasEMail();
