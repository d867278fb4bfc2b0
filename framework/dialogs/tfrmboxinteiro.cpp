#include "tfrmboxinteiro.h"
#include "ui_tfrmboxinteiro.h"

#include "untmetodosglobais.h"
#include "uobjmensagens.h"

#include <QKeyEvent>

TfrmBoxInteiro::TfrmBoxInteiro(QWidget *aOwner, bool aSomenteNumeros, bool aAceitaDecimal)
    : QDialog(aOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TfrmBoxInteiro>())
    , SomenteNumeros(aSomenteNumeros)
    , AceitaDecimal(aAceitaDecimal)
{
    ui->setupUi(this);
    ui->edtRetorno->installEventFilter(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmBoxInteiro::btnOKClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmBoxInteiro::btnCancelarClick);
}

TfrmBoxInteiro::~TfrmBoxInteiro() = default;

void TfrmBoxInteiro::DefinirLegenda(const QString &aLegenda)
{
    ui->lblLegenda->setText(aLegenda);
}

void TfrmBoxInteiro::DefinirTexto(const QString &aTexto)
{
    ui->edtRetorno->setText(aTexto);
}

void TfrmBoxInteiro::DefinirLarguraEdicao(int aLargura)
{
    ui->edtRetorno->setFixedWidth(aLargura);
}

void TfrmBoxInteiro::DefinirTamanhoMaximo(int aTamanho)
{
    ui->edtRetorno->setMaxLength(aTamanho);
}

void TfrmBoxInteiro::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    ui->edtRetorno->setFocus();
}

bool TfrmBoxInteiro::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto != ui->edtRetorno || evento->type() != QEvent::KeyPress || !SomenteNumeros)
        return QDialog::eventFilter(objeto, evento);
    const QString texto = static_cast<QKeyEvent *>(evento)->text();
    // Keys without text (arrows, Delete, Home) move or erase, and control
    // characters (Enter, Esc, Tab, Backspace) confirm, cancel or erase:
    // they pass.
    if (texto.isEmpty() || texto.at(0).category() == QChar::Other_Control
        || static_cast<QKeyEvent *>(evento)->modifiers() & Qt::ControlModifier)
        return false;
    QChar tecla = texto.at(0);
    if (AceitaDecimal)
        SoNumeros(ui->edtRetorno->text(), tecla, false);
    else
        SoNumeroInteiro(tecla);
    return tecla.isNull();
}

void TfrmBoxInteiro::btnOKClick()
{
    m_retorno = ui->edtRetorno->text().trimmed();
    if (m_retorno.isEmpty()) {
        TMensagens::Erro(QStringLiteral("Favor preencher o campo."));
        ui->edtRetorno->setFocus();
        return;
    }
    accept();
}

void TfrmBoxInteiro::btnCancelarClick()
{
    m_retorno.clear();
    reject();
}
