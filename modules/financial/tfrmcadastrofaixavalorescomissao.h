#pragma once

#include "tfrmcadastropadrao.h"

class GrupoOpcoes;
class QLineEdit;

// The commission value bands: for trip values from "De" to "Até", the
// commission as a percentage or an amount.
class TfrmCadastroFaixaValoresComissao final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroFaixaValoresComissao(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    QLineEdit *edtDe = nullptr;
    QLineEdit *edtAte = nullptr;
    QLineEdit *edtComissao = nullptr;
    GrupoOpcoes *rgpPercentual = nullptr;
};

// The library entry: the registry on no record.
void AbrirFaixaComissao();
