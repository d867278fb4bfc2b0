#include "ufrmxlogin.h"
#include "ui_ufrmxlogin.h"

#include "untdll.h"
#include "untmetodosglobaislauncher.h"

#include <QCoreApplication>
#include <QKeyEvent>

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
    ui->pnlLogin->setAutoFillBackground(true);
    ui->btnFechar->setAutoRaise(true);
    QPalette aviso = ui->lblCapsLock->palette();
    aviso.setColor(QPalette::WindowText, QColor(0xff, 0xcc, 0x00));
    ui->lblCapsLock->setPalette(aviso);
    setFixedSize(385, 142);
    ui->lblCapsLock->hide();
    ui->edtUsuario->installEventFilter(this);
    ui->edtSenha->installEventFilter(this);
    connect(ui->btnEntrar, &QToolButton::clicked, this, &TfrmxLogin::btnEntrarClick);
    connect(ui->btnFechar, &QToolButton::clicked, this, &TfrmxLogin::btnFecharClick);
    ui->edtUsuario->setFocus();
}

TfrmxLogin::~TfrmxLogin() = default;

bool TfrmxLogin::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        atualizarCapsLock(CapsLockAposEvento(*tecla));
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (enter || tecla->key() == Qt::Key_Escape) {
            if (objeto == ui->edtUsuario)
                edtUsuarioKeyDown(tecla->key());
            else
                edtSenhaKeyDown(tecla->key());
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
    ui->edtUsuario->setText(InverterMaiusculaMinuscula(ui->edtUsuario->text(), m_capsLock.value_or(false)));
}

void TfrmxLogin::atualizarCapsLock(std::optional<bool> ligado)
{
    // Where the platform does not tell the key state, nothing is shown.
    if (!ligado)
        return;
    m_capsLock = ligado;
    ui->lblCapsLock->setVisible(*ligado);
}

void TfrmxLogin::btnEntrarClick()
{
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    const std::u16string usuario = ui->edtUsuario->text().toStdU16String();
    const std::u16string senha = ui->edtSenha->text().toStdU16String();
    // The configuration library shows why a login was refused.
    if (configuracoes->AcessoSistema && configuracoes->AcessoSistema(usuario.c_str(), senha.c_str())) {
        accept();
        return;
    }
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
    QDialog::reject();
    QCoreApplication::quit();
}

void TfrmxLogin::reject()
{
    btnFecharClick();
}
