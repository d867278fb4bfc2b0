#pragma once

#include "unttipos.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QCheckBox;

namespace Ui {
class TfrmFiltroPeriodo;
}

// Asks for a period, and optionally for the weekdays inside it and whether
// holidays are left out. Dates show as dd/MM/yyyy with the Portuguese day
// name, whatever the workstation's locale.
class TfrmFiltroPeriodo final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltroPeriodo(QWidget *AOwner);
    ~TfrmFiltroPeriodo() override;

    void DefinirDatas(const QDate &ADataDe, const QDate &ADataAte);
    // A selection holding dsNenhum hides the weekday boxes and "Exceto feriados".
    void DefinirDiasSemana(TSelecaoDiasSemana ADias, bool AExcetoFeriado);

    QDate DataDe() const;
    QDate DataAte() const;
    bool DiasSemanaVisiveis() const;
    TSelecaoDiasSemana DiasSemana() const;
    bool ExcetoFeriado() const;

private:
    QCheckBox *caixaDoDia(TDiasSemana dia) const;

    std::unique_ptr<Ui::TfrmFiltroPeriodo> ui;
    bool m_diasVisiveis = true;
};
