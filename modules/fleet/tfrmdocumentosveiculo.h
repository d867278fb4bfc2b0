#pragma once

#include "argumentosexatos.h"
#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmDocumentosVeiculoCorpo;
}

// A document of a vehicle: its number, its date and, when its due date is
// controlled, the due date.
class TfrmDocumentosVeiculo final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    // A new document when AChaveRegistro is 0.
    TfrmDocumentosVeiculo(QWidget *aOwner, int aChaveVeiculo, int AChaveRegistro);
    ORVIK_ARGUMENTOS_EXATOS(TfrmDocumentosVeiculo)
    ~TfrmDocumentosVeiculo() override;

protected:
    void cdsCadastroAfterInsert() override;
    void cdsCadastroBeforePost() override;

private:
    bool Editando() const;
    void MostrarDatas();
    void MostrarVencimento();
    void chkControlarVencimentoClick();

    std::unique_ptr<Ui::TfrmDocumentosVeiculoCorpo> ui;
    int m_chaveVeiculo = 0;
};
