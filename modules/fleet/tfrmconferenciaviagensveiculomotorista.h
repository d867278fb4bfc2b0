#pragma once

#include "argumentosexatos.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <memory>

class ModeloConjuntoDados;
class OrdemSelecao;
class TConsulta;
class TOrvikClientDataSet;

namespace Ui {
class TfrmConferenciaViagensVeiculoMotorista;
}

// The trips of one car on a closed trip sheet, checked and posted: one
// trip in the trip form, several selected ones in one request.
class TfrmConferenciaViagensVeiculoMotorista final : public QDialog
{
    Q_OBJECT

public:
    TfrmConferenciaViagensVeiculoMotorista(QWidget *AOwner, int AChavePlanilha, int AChaveVeiculo);
    ORVIK_ARGUMENTOS_EXATOS(TfrmConferenciaViagensVeiculoMotorista)
    ~TfrmConferenciaViagensVeiculoMotorista() override;

private:
    void ControlarBotoes();
    void btnConferirClick();
    // The rows selected, in the order the user selected them.
    QList<int> LinhasSelecionadas() const;

    std::unique_ptr<Ui::TfrmConferenciaViagensVeiculoMotorista> ui;
    std::unique_ptr<TConsulta> m_viagens;
    TOrvikClientDataSet *cdsViagens = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    int m_chavePlanilha = 0;
    int m_chaveVeiculo = 0;
    OrdemSelecao *m_ordemSelecao = nullptr;
};

void ConferenciaViagensVeiculoMotorista(std::int32_t AChavePlanilha, std::int32_t AChaveVeiculo);
