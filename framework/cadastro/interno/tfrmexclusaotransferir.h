#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmExclusaoTransferir;
}

// Asks, before a record is deleted, which other record of a server list
// receives the rows that refer to it. The list query answers CHAVE and the
// text to show (GRUPOCONTA, or its second column when it has none).
class TfrmExclusaoTransferir final : public QDialog
{
    Q_OBJECT

public:
    TfrmExclusaoTransferir(QWidget *AOwner, const QString &AClasseMetodo);
    ~TfrmExclusaoTransferir() override;

    // The chosen record's CHAVE; 0 when nothing was chosen.
    int ChaveEscolhida() const;

    // The transfer choice of the connection data module: shows the dialog
    // modally and answers whether it was confirmed, with the chosen key.
    static bool Escolher(const QString &AClasseMetodoTransferir, int &AChaveDestino);

private:
    std::unique_ptr<Ui::TfrmExclusaoTransferir> ui;
    QString ClasseMetodo;
    TOrvikClientDataSet *cdsTransferirPara = nullptr;
};
