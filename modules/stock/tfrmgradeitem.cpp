/*
 * Edits a single grid line of a document's item: which grid and how much of it. The caller
 * supplies the server class and the name of the item column, so the same form can serve different
 * kinds of document. The base form's description, navigator and list are hidden, since one record
 * at most is asked for. Saving runs through the base, with the item's key written just before the
 * post and the form closed once the save has gone through.
 */
#include "tfrmgradeitem.h"
#include "ui_tfrmgradeitem.h"

#include "estoqueconstantes.h"
#include "formatacaoestoque.h"

#include "constanteswire.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

TfrmGradeItem::TfrmGradeItem(QWidget *AOwner, const QString &AClasseVinculoGrade, const QString &AColunaItemDocumento,
                             int AChaveItemDocumento, int AChaveGradeItemDocumento, bool ANovoRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveGradeItemDocumento, ANovoRegistro)
    , ui(std::make_unique<Ui::TfrmGradeItemCorpo>())
    , FColunaItemDocumento(AColunaItemDocumento)
    , FChaveItemDocumento(AChaveItemDocumento)
{
    setWindowTitle(QStringLiteral("Grade do item"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    edtDescricao->hide();
    // These widgets are reached by object name, and a name that is not found is skipped.
    for (const char *nome : {"lblDescricao", "btnNavegador"}) {
        if (auto *w = findChild<QWidget *>(QLatin1String(nome)))
            w->hide();
    }
    grdCadastro->hide();
    Vincular(ui->cboGrade, EstoqueIds::CampoGrade);
    Vincular(ui->edtQuantidade, EstoqueIds::CampoQuantidade);
    FiltroNumeros::instalar(ui->edtQuantidade, FiltroNumeros::Tipo::Decimal);
    // Only the line asked for: none yet for a new one.
    Cadastro().ConectarTabela(AClasseVinculoGrade + QStringLiteral(".SQLCadastro"),
                              {AddParamInt(Wire::CampoChave, AChaveGradeItemDocumento)}, false, false, cdsCadastro);
    // Needs the field, so it follows the opening of the table.
    FormatarNumeros({cdsCadastro->FieldByName(EstoqueIds::CampoQuantidade)}, cfReal);
    (new ListaConsulta(ui->cboGrade, cdsCadastro, EstoqueIds::CampoGrade, EstoqueIds::ListaGrades))->abrir();
}

TfrmGradeItem::~TfrmGradeItem() = default;

// Whatever the record holds, the line is the item's the form was opened for.
void TfrmGradeItem::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The column's name came from the caller. Opened for item 12, the form writes 12 here even if
    // the record held another item.
    cdsCadastro->FieldByName(FColunaItemDocumento)->SetAsInteger(FChaveItemDocumento);
}

void TfrmGradeItem::btnGravarClick()
{
    TfrmCadastroPadrao::btnGravarClick();
    // Back in browse state, nothing is left pending and the form can close. A save that was
    // refused leaves the dataset in insert or edit, and the form stays open with what was typed. A
    // form that is not on screen is not closed.
    if (cdsCadastro->State() == dsBrowse && isVisible())
        done(QDialog::Accepted);
}
