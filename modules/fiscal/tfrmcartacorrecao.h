#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmCartaCorrecao;
}

// The text of a correction letter (CC-e) of one invoice, sent to the server
// on "Transmitir" while the progress window runs; the dialog closes when the
// server registers the letter and keeps the text otherwise.
class TfrmCartaCorrecao final : public QDialog
{
    Q_OBJECT

public:
    TfrmCartaCorrecao(QWidget *AOwner, int AChaveNotaFiscal);
    ~TfrmCartaCorrecao() override;

private:
    void btnTransmitirClick();

    std::unique_ptr<Ui::TfrmCartaCorrecao> ui;
    int FChaveNotaFiscal = 0;
};
