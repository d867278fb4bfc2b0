#pragma once

#include "uobjparametros.h"

#include <QDialog>
#include <QList>

#include <memory>

class ModeloConjuntoDados;
class OrdemSelecao;
class TOrvikClientDataSet;

namespace Ui {
class TfrmControleVouchersViagensFrota;
}

// The vouchers that paid the checked trips, by the trip's date, the
// delivery or the credit, by number and by delivery, with their totals; the
// delivery of the selected vouchers recorded in one request.
class TfrmControleVouchersViagensFrota final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmControleVouchersViagensFrota(QWidget *AOwner);
    ~TfrmControleVouchersViagensFrota() override;

    // The list's parameters as the filters stand: the kind of date and the
    // period only while "Filtrar por data" is ticked, the voucher number only
    // when it is not blank, always whether only undelivered ones.
    QList<TParam> ParametrosPesquisa() const;

private:
    void btnPesquisarClick();
    void InformarDataEntrega();
    void Totalizar();

    std::unique_ptr<Ui::TfrmControleVouchersViagensFrota> ui;
    TOrvikClientDataSet *cdsVouchers = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
    OrdemSelecao *m_ordemSelecao = nullptr;
};

// The library's entry.
void ControleVouchersViagensFrota();
