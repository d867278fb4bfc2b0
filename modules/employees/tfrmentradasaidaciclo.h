#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmEntradaSaidaCiclo;
}

// One working stretch of a cycle: from a weekday and time of day to
// another. A new stretch goes to the end of the cycle; after it is saved
// another may follow on the same days.
class TfrmEntradaSaidaCiclo final : public QDialog
{
    Q_OBJECT

public:
    // AChaveEvento 0: a new stretch.
    TfrmEntradaSaidaCiclo(QWidget *AOwner, int AChaveCiclo, int AChaveEvento);
    ~TfrmEntradaSaidaCiclo() override;

private:
    void btnOkClick();
    void Validar();

    std::unique_ptr<Ui::TfrmEntradaSaidaCiclo> ui;
    int m_ciclo = 0;
    int m_evento = 0;
};
