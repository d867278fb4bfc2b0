#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmxLogin;
}

// The login: user and password, checked by the configuration library,
// which also opens the session that every module then shares.
class TfrmxLogin final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmxLogin(QWidget *parent = nullptr);
    ~TfrmxLogin() override;

    // Esc, the close button and the window system's close all leave the
    // program (there is nothing to go back to without a login).
    void reject() override;

    void btnEntrarClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void edtUsuarioKeyDown(int tecla);
    void edtSenhaKeyDown(int tecla);
    void edtUsuarioExit();
    // The warning shows while Caps Lock is on (nothing where the platform
    // does not tell), and never while the login waits on the server.
    void atualizarCapsLock();
    bool acessarSistema(const QString &usuario, const QString &senha);

    std::unique_ptr<Ui::TfrmxLogin> ui;
    bool m_fechando = false;
};
