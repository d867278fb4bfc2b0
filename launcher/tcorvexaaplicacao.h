#pragma once

#include <QApplication>

#include <memory>

class TfrmxPrincipal;

// The launcher's application object: an error that escapes an event handler
// (of the launcher or of a module form shown in its process) is reported
// here instead of crossing Qt's event loop.
class TCorvexaAplicacao final : public QApplication
{
public:
    TCorvexaAplicacao(int &argc, char **argv);
    ~TCorvexaAplicacao() override;
    bool notify(QObject *receiver, QEvent *event) override;

    // The program: the login over the backdrop, then, only after a
    // successful login, the main window until it closes. Answers the exit code.
    int Executar();

    // The main window while the program runs; null before the login.
    TfrmxPrincipal *Principal() const { return m_principal.get(); }

private:
    void Iniciar();

    std::unique_ptr<TfrmxPrincipal> m_principal;
};
