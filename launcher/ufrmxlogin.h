#pragma once

#include <QDialog>

#include <memory>
#include <optional>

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

private:
    void edtUsuarioKeyDown(int tecla);
    void edtSenhaKeyDown(int tecla);
    void edtUsuarioExit();
    void atualizarCapsLock(std::optional<bool> ligado);

    std::unique_ptr<Ui::TfrmxLogin> ui;
    std::optional<bool> m_capsLock;
    bool m_fechando = false;
};
