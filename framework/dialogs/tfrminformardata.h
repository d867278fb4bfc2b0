#pragma once

#include <QDateTime>
#include <QDialog>

#include <memory>

namespace Ui {
class TfrmInformarData;
}

// Asks for a date and a time of day, shown as dd/MM/yyyy and HH:mm:ss
// whatever the workstation's locale. OK confirms; the close box cancels;
// Escape does nothing.
class TfrmInformarData final : public QDialog
{
    Q_OBJECT

public:
    TfrmInformarData(QWidget *aOwner, const QDateTime &aDataHora);
    ~TfrmInformarData() override;

    // The date of the first picker with the time of the second, set on close.
    const QDateTime &DataHora() const { return m_dataHora; }

    void done(int resultado) override;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    std::unique_ptr<Ui::TfrmInformarData> ui;
    QDateTime m_dataHora;
};
