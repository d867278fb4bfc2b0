#pragma once

#include "unttiposvendas.h"

#include <QDialog>

#include <memory>

class TClientDataSet;
class VinculoEditores;

namespace Ui {
class TfrmAplicarDesconto;
}

// A discount over a base value, typed as a percentage or as a value: leaving
// one recomputes the other and the total. The dialog does not limit the
// discount; the caller checks it against its own value.
class TfrmAplicarDesconto final : public QDialog
{
    Q_OBJECT

public:
    TfrmAplicarDesconto(QWidget *AOwner, TTipoDesconto ATipoDesconto, double AValorBase, double ADesconto);
    ~TfrmAplicarDesconto() override;

    // The confirmed results, after OK.
    double FPercentualDesconto = 0;
    double FValorDesconto = 0;
    double FValorTotal = 0;
    // The kind the user typed last.
    TTipoDesconto TipoDesconto() const { return GetTipoDesconto(); }
    TTipoDesconto GetTipoDesconto() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void edtPercentualDescontoExit();
    void edtValorDescontoExit();
    void btnOkClick();
    double valor(const char *campo) const;
    void definir(const char *campo, double valor);

    std::unique_ptr<Ui::TfrmAplicarDesconto> ui;
    TClientDataSet *cdsDesconto;
    VinculoEditores *m_vinculo;
};
