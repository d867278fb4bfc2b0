#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmCadastroDestinosValorFixosCorpo;
}

// The fixed-value destinations: the map address, how a trip there is priced
// (the value kind decides which values count and may be typed), the
// distance, and the modified route drawn on the map, which may be dropped.
class TfrmCadastroDestinosValorFixos final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadastroDestinosValorFixos(QWidget *AOwner, int aChaveRegistro = 0, bool aNovoRegistro = false);
    ORVIK_ARGUMENTOS_EXATOS(TfrmCadastroDestinosValorFixos)
    ~TfrmCadastroDestinosValorFixos() override;

protected:
    void ControlarEdicao() override;
    void cdsCadastroAfterInsert() override;

private:
    // Zeroes the values the kind leaves out and enables the edits it takes.
    void AplicarTipoValor();
    void MostrarRotaModificada();
    void btnExcluirRotaModificadaClick();

    std::unique_ptr<Ui::TfrmCadastroDestinosValorFixosCorpo> ui;
};

// The library entry.
void CadastroDestinoValorFixo();
