#pragma once

#include "argumentosexatos.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmDadosViagem;
}

// Driver, vehicle, client and client phone of a trip, and whether it is
// paid, asked before its receipt is printed. It stores nothing.
class TfrmDadosViagem final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmDadosViagem(QWidget *AOwner);
    ORVIK_ARGUMENTOS_EXATOS(TfrmDadosViagem)
    ~TfrmDadosViagem() override;

    QString Motorista() const;
    QString Veiculo() const;
    QString Cliente() const;
    QString TelefoneCliente() const;
    bool ViagemPaga() const;
    // Only for a paid trip.
    bool ImprimirCupomBrinde() const;

private:
    void PesquisarMotorista();
    void PesquisarVeiculo();
    void PesquisarCliente();

    std::unique_ptr<Ui::TfrmDadosViagem> ui;
};
