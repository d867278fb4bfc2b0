#pragma once

#include <QDialog>

#include <memory>

class ModeloConjuntoDados;
class TOrvikClientDataSet;

namespace Ui {
class TfrmAuditoriaGeral;
}

// The audit trail of the whole system, filtered by user, kind of entry,
// table, field, record key and a date-time interval; each row is a field an
// entry wrote, with the value written below the grid. A filter left empty
// stands for any.
class TfrmAuditoriaGeral final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAuditoriaGeral(QWidget *AOwner);
    ~TfrmAuditoriaGeral() override;

private:
    void cboTipoAuditoriaChange();
    void cboTabelaChange();
    void btnConsultarClick();
    // Refills the table box from the list of the chosen kind.
    void preencherTabelas();
    // Refills the field box from the list of the chosen table, choosing its
    // first field.
    void preencherCampos();
    void mostrarValor();

    std::unique_ptr<Ui::TfrmAuditoriaGeral> ui;
    TOrvikClientDataSet *cdsUsuarios = nullptr;
    TOrvikClientDataSet *cdsTabelas = nullptr;
    TOrvikClientDataSet *cdsCampos = nullptr;
    TOrvikClientDataSet *cdsAuditoriaGeral = nullptr;
    ModeloConjuntoDados *m_modelo = nullptr;
};

// The library entry: the general audit, modal.
void TelaAuditoriaGeral();
