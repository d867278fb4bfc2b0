#pragma once

#include "tfundobase.h"

#include <QTimer>

#include <memory>

namespace Ui {
class TfrmFundo;
}

// The libraries' backdrop: fades in from fully transparent over the screen
// while a form runs modally on top of it.
class TfrmFundo final : public TFundoBase
{
    Q_OBJECT

public:
    TfrmFundo();
    ~TfrmFundo() override;

    // Shows AForm modally over a new backdrop and answers its result (0
    // without a form); frees AForm afterwards when ADestruirForm is set.
    static int Fundo(QDialog *AForm, bool ADestruirForm);

    // The opacity the fade-in stops at, out of 255.
    static constexpr int OpacidadeFinal = 200;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void TimerFundoTimer();

    std::unique_ptr<Ui::TfrmFundo> ui;
    QTimer m_timerFundo;
    int m_opacidade = 0;
};

// Shows aForm modally over a new backdrop and frees it afterwards, also when
// it raises an error: the caller must not use aForm once this returns.
void FundoPreto(QDialog *aForm);
