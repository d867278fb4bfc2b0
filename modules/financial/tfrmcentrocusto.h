#pragma once

#include "tfrmcadastropadrao.h"

class GrupoOpcoes;
class QCheckBox;
class QLineEdit;

// The cost centres: credit centres for receivables, debit centres for
// payables, with their own code; a centre may be switched off.
class TfrmCentroCusto final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCentroCusto(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);

protected:
    void cdsCadastroAfterInsert() override;
    void ControlarEdicao() override;

private:
    GrupoOpcoes *rgpTipo = nullptr;
    QLineEdit *edtCodigoCC = nullptr;
    QCheckBox *chkDesativar = nullptr;
};

// The library's entry: the registry on no record.
void AbrirCentroCusto();
