#pragma once

#include <QApplication>

// The launcher's application object: an error that escapes an event handler
// (of the launcher or of a module form shown in its process) is reported
// here instead of crossing Qt's event loop.
class TCorvexaAplicacao final : public QApplication
{
public:
    TCorvexaAplicacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
