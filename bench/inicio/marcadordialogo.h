#pragma once

#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

// Says "mostrado" on standard output the moment the first dialog is shown,
// then ends the process at once: the benchmark times the start only.
class MarcadorDialogo final : public QObject
{
public:
    MarcadorDialogo() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show && qobject_cast<QDialog *>(objeto)) {
            std::fputs("mostrado\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};
