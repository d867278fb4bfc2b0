#pragma once

#include "uobjparametros.h"

#include <QDialog>
#include <QList>

#include <memory>

class TOrvikClientDataSet;

namespace Ui {
class TfrmFiltroFrotaMotoristaPeriodo;
}

// The trips of one driver (or of every driver) in a period, printed with
// the template "rptRegistroViagens", with or without their values.
class TfrmFiltroFrotaMotoristaPeriodo final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltroFrotaMotoristaPeriodo(QWidget *AOwner);
    ~TfrmFiltroFrotaMotoristaPeriodo() override;

    // MOTORISTA (0 when none is chosen), DATA_INI and DATA_FIM.
    QList<TParam> ParametrosRelatorio() const;
    // "Motorista: <code> - <name> (De <from> até <to>)".
    QString TextoFiltro() const;

private:
    void btnPesquisarMotoristaClick();
    void btnImprimirClick();

    std::unique_ptr<Ui::TfrmFiltroFrotaMotoristaPeriodo> ui;
    TOrvikClientDataSet *qryViagens = nullptr;
};

// The library's entry.
void RelatorioViagensMotorista();
