/*
 * Runs the login dialog. An event filter on the two edits turns Enter and Esc into steps of the
 * login: from user to password, from password to the attempt, or out of the program.
 * acessarSistema passes the credentials to the configuration library; success accepts the dialog,
 * failure leaves it open for another try. Leaving goes through btnFecharClick, which rejects the
 * dialog and ends the application.
 */
#include "ufrmxlogin.h"
#include "ui_ufrmxlogin.h"

#include "capslock.h"
#include "untdll.h"
#include "untmetodosglobaislauncher.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopeGuard>

TfrmxLogin::TfrmxLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TfrmxLogin>())
{
    ui->setupUi(this);
    // Colours through palettes, not a style sheet: a style sheet would cost
    // the start-up more than the rest of the dialog together.
    QPalette moldura = palette();
    moldura.setColor(QPalette::Window, Qt::black);
    setPalette(moldura);
    setAutoFillBackground(true);
    QPalette painel = ui->pnlLogin->palette();
    painel.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    painel.setColor(QPalette::WindowText, Qt::white);
    painel.setColor(QPalette::ButtonText, Qt::white);
    painel.setColor(QPalette::Button, QColor(0x3b, 0x6f, 0xd1));
    ui->pnlLogin->setPalette(painel);
    // A child widget paints its palette's Window colour just when this is set.
    ui->pnlLogin->setAutoFillBackground(true);
    ui->btnFechar->setAutoRaise(true);
    QPalette aviso = ui->lblCapsLock->palette();
    aviso.setColor(QPalette::WindowText, QColor(0xff, 0xcc, 0x00));
    ui->lblCapsLock->setPalette(aviso);
    setFixedSize(385, 142);
    ui->lblCapsLock->hide();
    ui->lblAguarde->hide();
    ui->edtUsuario->installEventFilter(this);
    ui->edtSenha->installEventFilter(this);
    connect(ui->btnEntrar, &QToolButton::clicked, this, &TfrmxLogin::btnEntrarClick);
    connect(ui->btnFechar, &QToolButton::clicked, this, &TfrmxLogin::btnFecharClick);
    ui->edtUsuario->setFocus();
}

TfrmxLogin::~TfrmxLogin() = default;

void TfrmxLogin::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Caps Lock may have been on before the dialog opened, with no key event to tell of it.
    atualizarCapsLock();
}

bool TfrmxLogin::eventFilter(QObject *objeto, QEvent *evento)
{
    // Caps Lock locks on its press and unlocks on its release.
    if (evento->type() == QEvent::KeyRelease)
        atualizarCapsLock();
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        atualizarCapsLock();
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter || tecla->key() == Qt::Key_Escape) {
            if (objeto == ui->edtUsuario)
                edtUsuarioKeyDown(tecla->key());
            else
                edtSenhaKeyDown(tecla->key());
            // Consumed here, or QDialog would also act on Enter and Esc by itself.
            return true;
        }
    } else if (evento->type() == QEvent::FocusOut && objeto == ui->edtUsuario) {
        edtUsuarioExit();
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmxLogin::edtUsuarioKeyDown(int tecla)
{
    if (tecla == Qt::Key_Escape)
        btnFecharClick();
    else
        ui->edtSenha->setFocus();
}

void TfrmxLogin::edtSenhaKeyDown(int tecla)
{
    if (tecla == Qt::Key_Escape)
        btnFecharClick();
    else
        btnEntrarClick();
}

void TfrmxLogin::edtUsuarioExit()
{
    // The repair may have switched Caps Lock off.
    ui->edtUsuario->setText(InverterMaiusculaMinuscula(ui->edtUsuario->text()));
    atualizarCapsLock();
}

void TfrmxLogin::atualizarCapsLock()
{
    // isHidden reads the label's own flag; isVisible would also be false while the dialog itself
    // is not on screen.
    ui->lblCapsLock->setVisible(ui->lblAguarde->isHidden() && CapsLock::Ligado().value_or(false));
}

bool TfrmxLogin::acessarSistema(const QString &usuario, const QString &senha)
{
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    if (!configuracoes->AcessoSistema)
        return false;
    // Named locals, because the pointers from c_str() must stay valid throughout the call.
    const std::u16string u = usuario.toStdU16String();
    const std::u16string s = senha.toStdU16String();
    // The call blocks on the server, a few seconds when it cannot be
    // reached: the dialog says so first, drawn now, before the wait.
    ui->lblAguarde->show();
    atualizarCapsLock();
    setCursor(Qt::WaitCursor);
    // repaint draws at once; update would wait for the event loop, which the call blocks.
    repaint();
    // Runs after the library has answered, and also if the call throws, so the dialog does not
    // stay in its waiting state.
    const auto fim = qScopeGuard([this] {
        unsetCursor();
        ui->lblAguarde->hide();
        atualizarCapsLock();
    });
    return configuracoes->AcessoSistema(u.c_str(), s.c_str());
}

void TfrmxLogin::btnEntrarClick()
{
    // The configuration library shows why a login was refused.
    if (acessarSistema(ui->edtUsuario->text(), ui->edtSenha->text())) {
        accept();
        return;
    }
    // After a failed attempt the HTTP connection is dropped, where the library offers that entry,
    // before the user tries again. The user name stays and the password is emptied.
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    if (configuracoes->ForcarDesconexaoHTTP)
        configuracoes->ForcarDesconexaoHTTP();
    ui->edtSenha->selectAll();
    ui->edtSenha->clear();
    ui->edtSenha->setFocus();
}

void TfrmxLogin::btnFecharClick()
{
    if (m_fechando)
        return;
    m_fechando = true;
    // Qualified on purpose: the override of reject calls this method, and the flag set above stops
    // a second pass.
    QDialog::reject();
    QCoreApplication::quit();
}

void TfrmxLogin::reject()
{
    btnFecharClick();
}
