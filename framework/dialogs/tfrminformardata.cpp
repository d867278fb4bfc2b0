/*
 * Joins a date picker and a time picker into one value: both start from the caller's value and are
 * read back when the dialog closes.
 */
#include "tfrminformardata.h"
#include "ui_tfrminformardata.h"

#include "formatosbrasileiros.h"

#include <QKeyEvent>

TfrmInformarData::TfrmInformarData(QWidget *aOwner, const QDateTime &aDataHora)
    : QDialog(aOwner), ui(std::make_unique<Ui::TfrmInformarData>()), m_dataHora(aDataHora)
{
    ui->setupUi(this);
    ui->dtpData->setLocale(FormatosBrasileiros::Locale());
    ui->dtpHora->setLocale(FormatosBrasileiros::Locale());
    ui->dtpData->setDate(aDataHora.date());
    ui->dtpHora->setTime(aDataHora.time());
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmInformarData::~TfrmInformarData() = default;

void TfrmInformarData::done(int resultado)
{
    // Accepting and rejecting both pass through here, so the value changes on a cancel too;
    // callers must check the result code.
    m_dataHora = QDateTime(ui->dtpData->date(), ui->dtpHora->time());
    QDialog::done(resultado);
}

void TfrmInformarData::keyPressEvent(QKeyEvent *evento)
{
    // Consumed here because QDialog's own handler would reject the dialog.
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
