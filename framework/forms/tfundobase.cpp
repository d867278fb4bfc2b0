#include "tfundobase.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

TFundoBase::TFundoBase(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TFundoBase::mostrar()
{
    if (QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->geometry());
    // The carried form is shown right after, so both come up in the same
    // frame: the form never appears without its backdrop.
    showMaximized();
}

int TFundoBase::AbrirForm(bool ADestruirForm)
{
    if (!m_formPrincipal)
        return 0;
    QDialog *form = m_formPrincipal;
    const auto liberar = qScopeGuard([form, ADestruirForm] {
        if (ADestruirForm)
            delete form;
    });
    return form->exec();
}

bool TFundoBase::event(QEvent *e)
{
    // A click on the dimmed backdrop must not keep the focus away from the
    // form it carries.
    if (e->type() == QEvent::WindowActivate && m_formPrincipal && m_formPrincipal->isVisible()) {
        m_formPrincipal->raise();
        m_formPrincipal->activateWindow();
    }
    return QWidget::event(e);
}
