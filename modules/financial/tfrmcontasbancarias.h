#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

class ListaConsulta;

namespace Ui {
class TfrmContasBancariasCorpo;
}

// The company's bank accounts: bank, branch, account number, telephone,
// overdraft limit, and for a card account the invoice's due day and the
// days it closes before it.
class TfrmContasBancarias final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmContasBancarias(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ~TfrmContasBancarias() override;

protected:
    void cdsCadastroAfterInsert() override;

private:
    void formatar();
    void mostrarAtiva();

    std::unique_ptr<Ui::TfrmContasBancariasCorpo> ui;
    ListaConsulta *m_bancos = nullptr;
};

// The library entry: the registry on no record.
void AbrirContasBancarias();
