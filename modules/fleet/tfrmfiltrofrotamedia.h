#pragma once

#include "relatorio.h"
#include "uobjparametros.h"

#include <QDialog>
#include <QList>
#include <QVariantList>

#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmFiltroFrotaMedia;
}

// The fleet's averages of a period (from the first to the last day of the
// current month at first), one row per day. "&Imprimir" reads the period
// again each time and the form stays open for another print.
class TfrmFiltroFrotaMedia : public QDialog
{
    Q_OBJECT

public:
    ~TfrmFiltroFrotaMedia() override;

    // DATA_INI and DATA_FIM, the pickers' dates.
    QList<TParam> ParametrosRelatorio() const;

protected:
    TfrmFiltroFrotaMedia(QWidget *AOwner, const QString &ACaption, const QString &AConsulta);

    // Prints the open, non-empty averages; `periodo` holds the pickers'
    // texts as shown.
    virtual void Imprimir(TOrvikClientDataSet &ADados, const QVariantList &periodo) = 0;

private:
    void btnImprimirClick();

    std::unique_ptr<Ui::TfrmFiltroFrotaMedia> ui;
    TOrvikClientDataSet *qryMedia = nullptr;
};

// Per day: trips, cars, drivers, value and the averages per car and per
// driver, on the standard report.
class TfrmFiltroFrotaMediaPorPeriodo final : public TfrmFiltroFrotaMedia
{
    Q_OBJECT

public:
    explicit TfrmFiltroFrotaMediaPorPeriodo(QWidget *AOwner);

private:
    void Imprimir(TOrvikClientDataSet &ADados, const QVariantList &periodo) override;
};

// Per day: cars, value and the average per car, on the form's own report.
class TfrmFiltroFrotaMediaPorDia final : public TfrmFiltroFrotaMedia
{
    Q_OBJECT

public:
    explicit TfrmFiltroFrotaMediaPorDia(QWidget *AOwner);

private:
    void Imprimir(TOrvikClientDataSet &ADados, const QVariantList &periodo) override;

    Relatorio frxFrotaMediaPorDia;
};

// The library's entries.
void RelatorioFrotaMediaPorPeriodo();
void RelatorioFrotaMediaPorDia();
