#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class TOrvikClientDataSet;
class VinculoEditores;

namespace Ui {
class TfrmAuditoria;
}

// The audit trail of one record of one table over a period (today at
// first), with the changed fields of the chosen entry. It never edits.
class TfrmAuditoria final : public QDialog
{
    Q_OBJECT

public:
    TfrmAuditoria(QWidget *AOwner, const QString &ATabela, int AChaveRegistro);
    ~TfrmAuditoria() override;

private:
    void btnConsultarClick();

    std::unique_ptr<Ui::TfrmAuditoria> ui;
    QString FTabela;
    int FChaveRegistro = 0;
    TOrvikClientDataSet *cdsAuditoriaRegistro = nullptr;
    TOrvikClientDataSet *cdsDetalheAuditoriaRegistro = nullptr;
    VinculoEditores *m_vinculo = nullptr;
};
