/*
 * Shows a line edit, optionally limited to numbers, and keeps its trimmed text in m_retorno when
 * OK is pressed. The Definir methods only adjust the widgets, so they can be called between
 * construction and showing.
 */
#include "tfrmboxinteiro.h"
#include "ui_tfrmboxinteiro.h"

#include "filtronumeros.h"
#include "uobjmensagens.h"

TfrmBoxInteiro::TfrmBoxInteiro(QWidget *aOwner, bool aSomenteNumeros, bool aAceitaDecimal)
    : QDialog(aOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TfrmBoxInteiro>())
{
    ui->setupUi(this);
    if (aSomenteNumeros)
        FiltroNumeros::instalar(ui->edtRetorno,
                                aAceitaDecimal ? FiltroNumeros::Tipo::Decimal : FiltroNumeros::Tipo::Inteiro);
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

void TfrmBoxInteiro::btnOKClick()
{
    // Trimming before the test makes a text of blanks count as empty. The dialog then stays open
    // for another try.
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
    // A dialog shown again could still hold the value of an earlier OK.
    m_retorno.clear();
    reject();
}
