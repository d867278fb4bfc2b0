#pragma once

#include "argumentosexatos.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class ModeloConjuntoDados;
class QTableView;
class TConsulta;
class TOrvikClientDataSet;

namespace Ui {
class TfrmPlanilhaViagens;
}

// The dispatcher's working screen for one trip sheet: its date and shift,
// the auxiliaries, trips and cars with their drivers, the totals and the
// cash. Rows are written while the cash is open; once it is closed the
// trips are checked and posted.
class TfrmPlanilhaViagens final : public QWidget
{
    Q_OBJECT

public:
    TfrmPlanilhaViagens(QWidget *AOwner, int AChavePlanilha);
    ORVIK_ARGUMENTOS_EXATOS(TfrmPlanilhaViagens)
    ~TfrmPlanilhaViagens() override;

    // The text colour of a row of the trips grid: purple for a period
    // without car, else red for a lost trip, else green for a checked one;
    // invalid for the black of the other rows.
    static QColor CorTextoViagem(int tipo, bool perdida, bool conferida);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void AbrirDados();
    bool ComCabecalho() const;
    bool CaixaAberto() const;
    void MostrarCabecalho();
    void OcultarColunasAutonomos();
    void MostrarColunasViagens();
    void ControlarEdicao();
    // Runs a panel's action when the sheet has its header row, then the
    // edit state rules.
    void Acao(const std::function<void()> &acao);
    void ExcluirViagem();
    void AlterarViagem();

    std::unique_ptr<Ui::TfrmPlanilhaViagens> ui;
    std::unique_ptr<TConsulta> m_cabecalho;
    std::unique_ptr<TConsulta> m_auxiliares;
    std::unique_ptr<TConsulta> m_viagens;
    std::unique_ptr<TConsulta> m_veiculos;
    TOrvikClientDataSet *cdsCabecalho = nullptr;
    TOrvikClientDataSet *cdsAuxiliares = nullptr;
    TOrvikClientDataSet *cdsViagens = nullptr;
    TOrvikClientDataSet *cdsVeiculos = nullptr;
    ModeloConjuntoDados *m_modeloViagens = nullptr;
    ModeloConjuntoDados *m_modeloVeiculos = nullptr;
    int m_chavePlanilha = 0;
    bool m_valorLiquido = false;
};

void VisualizarPlanilhaCaixa(std::int32_t AChavePlanilha);
