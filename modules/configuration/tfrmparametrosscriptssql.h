#pragma once

#include "tclientdataset.h"
#include "uobjparametros.h"

#include <QDialog>

#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmParametrosScriptsSQL;
}

// Asks the values of a stored script's parameters and runs the script into
// the report's dataset: one row per stored parameter with "Null" and the
// value typed in the workstation's formats. The script's key is set here,
// never typed. "&OK" opens the dataset (a value that does not convert is
// said and nothing runs); "&Cancelar" runs nothing.
class TfrmParametrosScriptsSQL final : public QDialog
{
    Q_OBJECT

public:
    TfrmParametrosScriptsSQL(QWidget *AOwner, int aChaveScript, TOrvikClientDataSet *aDataSet);
    // Gives the dataset back the before-open step it had.
    ~TfrmParametrosScriptsSQL() override;

    // A value as the parameter's data type (NTIPODADO) wants it: integer,
    // text, real number, date, date and time or time of day in the Brazilian
    // formats; null when asked, and for memo, blob and logical types.
    // Raises EConvertError with the conversion message.
    static TParam ConverterParametro(const QString &aNome, int aTipoDado, bool aNulo, const QString &aValor);

private:
    void btnOKClick();
    void definirParametros();

    std::unique_ptr<Ui::TfrmParametrosScriptsSQL> ui;
    TOrvikClientDataSet *m_dataSet;
    TDataSetNotifyEvent m_antesDeAbrir;
};
