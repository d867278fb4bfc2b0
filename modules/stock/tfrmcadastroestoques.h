#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroEstoquesCorpo;
}

// The stocks of the company: who owns them and who holds them; each opens
// the tree of its sub-stocks.
class TfrmCadastroEstoques final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroEstoques(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroEstoques)
    ~TfrmCadastroEstoques() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;

private:
    void visualizarSubestoques();

    std::unique_ptr<Ui::TfrmCadastroEstoquesCorpo> ui;
};

// The library entry.
void CadastroEstoques();
