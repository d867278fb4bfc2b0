#pragma once

#include "periodoponto.h"

#include <QDate>
#include <QDialog>

#include <cstdint>
#include <memory>

class ModeloConjuntoDados;
class TClientDataSet;

namespace Ui {
class TfrmControleRegistroPonto;
}

// One employee's time sheet for one period: the marks and hours of each
// day and the period's totals, all computed by the server; a mark added
// by hand, disregarded or moved to the day before or after; an absence for
// the selected days; the trip sheets' times; the printed sheet; and the
// closing of the period.
class TfrmControleRegistroPonto final : public QDialog
{
    Q_OBJECT

public:
    TfrmControleRegistroPonto(QWidget *AOwner, int aChaveFuncionario);
    ~TfrmControleRegistroPonto() override;

    // The period of the picked month.
    PeriodoPonto Periodo() const;

private:
    void Carregar();
    void CarregarSeMudouMes();
    void AplicarRegrasEdicao();
    void DefinirColunas(int AQtdMaximaCiclos);
    void MontarImpressao(const TClientDataSet &ATotais);
    void MostrarTotais(const TClientDataSet &ATotais);
    // The key of the mark in the selected cell, and its kind ('E' or 'S');
    // false when the cell is not a mark column.
    bool MarcacaoSelecionada(int &AChave) const;
    void btnNovoRegistroClick();
    void btnDesconsiderarClick();
    void TransferirMarcacao(int ADias);
    void btnLancarFaltaClick();
    void btnPlanilhaViagensClick();
    void btnImprimirClick();
    void btnFecharPeriodoClick();

    std::unique_ptr<Ui::TfrmControleRegistroPonto> ui;
    TClientDataSet *cdsRegistrosPonto = nullptr;
    TClientDataSet *cdsDadosImpressaoFolhaPonto = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    int FChaveFuncionario = 0;
    int FChaveHorarioTrabalho = 0;
    QString FNomeFuncionario;
    QString FPIS_Funcionario;
    QString FCTPS_Funcionario;
    QDate FDataAdmissao;
    QString FCargo_Funcionario;
    QDate FUltimaDataCarregada;
    bool FUsarMarcacaoPLanilhaViagens = false;
};

// The library entry: the time sheet of the employee.
void ControleRegistroPonto(std::int32_t aChaveFuncionario);
