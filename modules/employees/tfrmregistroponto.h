#pragma once

#include <QDialog>

#include <cstdint>

#include <memory>

namespace Ui {
class TFrmRegistroPonto;
}

// A time mark added by hand for one employee, with its reason; the dialog
// stays open for more until it is closed.
class TFrmRegistroPonto final : public QDialog
{
    Q_OBJECT

public:
    TFrmRegistroPonto(QWidget *AOwner, int aChaveFuncionario);
    ~TFrmRegistroPonto() override;

private:
    void btnAdicionarClick();

    std::unique_ptr<Ui::TFrmRegistroPonto> ui;
    int chaveFuncionario = 0;
};

// The library entry: the manual mark of the employee.
void RegistroPonto(std::int32_t aChaveFuncionario);
