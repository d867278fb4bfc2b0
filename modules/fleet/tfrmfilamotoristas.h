#pragma once

#include "argumentosexatos.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class ModeloConjuntoDados;
class TConsulta;
class TOrvikClientDataSet;

namespace Ui {
class TfrmFilaMotoristas;
}

// The drivers' queue of a trip sheet as the server orders it, the next
// driver first. When the company keeps the queue by hand, a driver moves up
// or down and stays the current row.
class TfrmFilaMotoristas final : public QDialog
{
    Q_OBJECT

public:
    TfrmFilaMotoristas(QWidget *AOwner, int AChavePlanilha);
    ORVIK_ARGUMENTOS_EXATOS(TfrmFilaMotoristas)
    ~TfrmFilaMotoristas() override;

private:
    void ControlarBotoes();
    void Mover(bool subir);

    std::unique_ptr<Ui::TfrmFilaMotoristas> ui;
    std::unique_ptr<TConsulta> m_fila;
    TOrvikClientDataSet *cdsFila = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    int m_chavePlanilha = 0;
    bool FFilaManual = false;
};

// The library entry: the queue of the sheet.
void FilaMotoristas(std::int32_t AChavePlanilha);
