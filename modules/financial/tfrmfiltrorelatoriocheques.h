#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QRadioButton;
class TOrvikClientDataSet;

// The cheques report: by which date, the period, and only the cheques not
// yet deposited when asked; printed landscape.
class TfrmFiltroRelatorioCheques final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltroRelatorioCheques(QWidget *AOwner);

    // The report's filter line as the choices stand.
    QString TextoFiltro() const;

private:
    void btnImprimirClick();
    int TipoData() const;

    QRadioButton *m_datas[4] = {};
    QDateEdit *dtpDe = nullptr;
    QDateEdit *dtpAte = nullptr;
    QCheckBox *chkSomentePendentes = nullptr;
    TOrvikClientDataSet *cdsRelatorioCheques = nullptr;
};

// The library entry.
void RelatorioCheques();
