#pragma once

#include "uobjparametros.h"

#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class TfrmFiltroAgendamentos;
}

// The passenger schedulings of a period in the ticked situations (all at
// first), read on the progress window's worker and printed landscape. The
// form stays open for another print.
class TfrmFiltroAgendamentos final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltroAgendamentos(QWidget *AOwner);
    ~TfrmFiltroAgendamentos() override;

    // EMPRESA, DATA_INI, DATA_FIM and STATUS (the ticked ordinals joined by
    // ","); a period that ends before it starts, or no situation ticked, is
    // refused with the focus on the control to correct.
    QList<TParam> ParametrosRelatorio();

private:
    void btnOkClick();

    std::unique_ptr<Ui::TfrmFiltroAgendamentos> ui;
};

// The library's entry.
void RelatorioAgendamentosPorPeriodo();
