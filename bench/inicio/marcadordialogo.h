#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

// Says "pintado" on standard output once the first dialog has been painted
// (its paint event and every child's, which Qt sends in one pass), then ends
// the process at once: the benchmark times the start only.
class MarcadorDialogo final : public QObject
{
public:
    MarcadorDialogo() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && qobject_cast<QDialog *>(objeto) && !m_pintando) {
            m_pintando = true;
            // Runs when the paint pass that has just begun is over.
            QTimer::singleShot(0, [] {
                std::fputs("pintado\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_pintando = false;
};
