/*
 * Paints a plain black window and raises its opacity on each timer tick. The constructor starts
 * the timer, and the ticks arrive while Exibir runs the form's modal loop.
 */
#include "ufrmfundo.h"
#include "ui_ufrmfundo.h"

#include <QPainter>

TfrmFundo::TfrmFundo()
    : ui(std::make_unique<Ui::TfrmFundo>())
{
    ui->setupUi(this);
    setWindowOpacity(0.0);
    m_timerFundo.setObjectName(QStringLiteral("TimerFundo"));
    m_timerFundo.setInterval(10);
    connect(&m_timerFundo, &QTimer::timeout, this, &TfrmFundo::TimerFundoTimer);
    m_timerFundo.start();
}

TfrmFundo::~TfrmFundo() = default;

int TfrmFundo::Fundo(QDialog *AForm, bool ADestruirForm)
{
    return Exibir<TfrmFundo>(AForm, ADestruirForm);
}

void FundoPreto(QDialog *aForm)
{
    TfrmFundo::Fundo(aForm, true);
}

void TfrmFundo::TimerFundoTimer()
{
    if (m_opacidade >= OpacidadeFinal) {
        m_timerFundo.stop();
        return;
    }
    // From 0, steps of 10 reach 200 on the 20th tick, after roughly 200 ms; the following tick
    // stops the timer.
    m_opacidade = qMin(m_opacidade + 10, OpacidadeFinal);
    setWindowOpacity(m_opacidade / 255.0);
}

void TfrmFundo::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}
