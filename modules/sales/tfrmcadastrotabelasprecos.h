#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

class GrupoOpcoes;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;

// The price tables: how the profit and the discount of their products are
// reckoned, and the period they are valid in (the end only when the table
// controls it).
class TfrmCadastroTabelasPrecos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroTabelasPrecos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroTabelasPrecos)

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;
    void btnCancelarClick() override;

private:
    bool controlaFim() const;
    void mostrarVigencia();
    void mostrarFim();
    void controleFimClicado();

    GrupoOpcoes *grpTipoLucro = nullptr;
    GrupoOpcoes *grpTipoDesconto = nullptr;
    QLineEdit *edtLucro = nullptr;
    QLineEdit *edtDesconto = nullptr;
    QDateEdit *dtpInicioVigencia = nullptr;
    QDateEdit *dtpFimVigencia = nullptr;
    QLabel *lblFimVigencia = nullptr;
    QCheckBox *chkControlarFimVigencia = nullptr;
};

// The library entry.
void CadastroTabelasPrecos();
