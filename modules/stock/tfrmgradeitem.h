#pragma once

#include "tfrmcadastropadrao.h"

#include <memory>

namespace Ui {
class TfrmGradeItemCorpo;
}

// One grid line of a document's item (a received item broken down by size
// or colour): the grid and its quantity, on the table that links grids to
// that kind of item (its server class). The line always belongs to the item
// the form was opened for.
class TfrmGradeItem final : public TfrmCadastroPadrao
{
    Q_OBJECT

public:
    TfrmGradeItem(QWidget *AOwner, const QString &AClasseVinculoGrade, const QString &AColunaItemDocumento,
                  int AChaveItemDocumento, int AChaveGradeItemDocumento, bool ANovoRegistro);
    ~TfrmGradeItem() override;

protected:
    void cdsCadastroBeforePost() override;
    void btnGravarClick() override;

private:
    std::unique_ptr<Ui::TfrmGradeItemCorpo> ui;
    QString FColunaItemDocumento;
    int FChaveItemDocumento = 0;
};
