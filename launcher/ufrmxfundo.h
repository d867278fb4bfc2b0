#pragma once

#include "tfundobase.h"

#include <memory>

namespace Ui {
class TfrmxFundo;
}

// The launcher's backdrop: a translucent grey over the whole screen behind
// the login at start-up.
class TfrmxFundo final : public TFundoBase
{
    Q_OBJECT

public:
    TfrmxFundo();
    ~TfrmxFundo() override;

    // Shows AForm modally over a new backdrop and answers its result (0
    // without a form); frees AForm afterwards when ADestruirForm is set.
    static int Fundo(QDialog *AForm, bool ADestruirForm);

    // Alpha 170 over the grey 6A6A6A: the desktop shows through, dimmed.
    static constexpr QRgb CorFundo = 0xAA6A6A6A;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::unique_ptr<Ui::TfrmxFundo> ui;
};
