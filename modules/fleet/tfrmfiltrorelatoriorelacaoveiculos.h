#pragma once

#include "relatorio.h"

#include <QDialog>
#include <QString>

#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmFiltroRelatorioRelacaoVeiculos;
}

// The fleet's vehicles in the situations ticked ("Normal" at first), with
// their odometer and revisions, printed on the form's own report.
class TfrmFiltroRelatorioRelacaoVeiculos final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltroRelatorioRelacaoVeiculos(QWidget *AOwner);
    ~TfrmFiltroRelatorioRelacaoVeiculos() override;

    // SITUACAO: the ticked situations' ordinals joined by "," ("0,3").
    QString Situacoes() const;
    // "Situações selecionadas: " and their texts joined by ",".
    QString TextoFiltro() const;

private:
    void btnImprimirClick();

    std::unique_ptr<Ui::TfrmFiltroRelatorioRelacaoVeiculos> ui;
    TOrvikClientDataSet *qryRelacaoCarros = nullptr;
    Relatorio frxRelacaoCarros;
};

// The library's entry.
void RelatorioRelacaoVeiculosFrota();
