/*
 * Works on a single dataset record holding the base value, percentage, discount, total and kind,
 * shown through bound line edits. The constructor fills it from the discount passed in. After
 * that, eventFilter sees the focus leave one of the two typed edits and calls its exit handler,
 * which recomputes the rest. OK runs the same handler for the focused edit, posts the record and
 * copies the results to the public fields. The record stays in insert state until that Post, and
 * the filter relies on this.
 */
#include "tfrmaplicardesconto.h"
#include "ui_tfrmaplicardesconto.h"

#include "formatfloat.h"
#include "tclientdataset.h"
#include "untfuncoesprocedures.h"
#include "vinculoeditores.h"

#include <QEvent>

// The header declares cdsDesconto before m_vinculo, and members are built in that order, so the
// binding receives a dataset that already exists.
TfrmAplicarDesconto::TfrmAplicarDesconto(QWidget *AOwner, TTipoDesconto ATipoDesconto, double AValorBase,
                                         double ADesconto)
    : QDialog(AOwner)
    , ui(std::make_unique<Ui::TfrmAplicarDesconto>())
    , cdsDesconto(new TClientDataSet(this))
    , m_vinculo(new VinculoEditores(cdsDesconto, this))
{
    ui->setupUi(this);
    cdsDesconto->FieldDefs() = {{QStringLiteral("VALOR"), ftFloat},
                                {QStringLiteral("PERC_DESCONTO"), ftFloat},
                                {QStringLiteral("VALOR_DESCONTO"), ftFloat},
                                {QStringLiteral("TOTAL"), ftFloat},
                                {QStringLiteral("TIPO_DESCONTO"), ftInteger}};
    cdsDesconto->CreateDataSet();
    TField *campoValor = cdsDesconto->FieldByName(QStringLiteral("VALOR"));
    TField *campoTotal = cdsDesconto->FieldByName(QStringLiteral("TOTAL"));
    FormatarCampos({campoValor, cdsDesconto->FieldByName(QStringLiteral("VALOR_DESCONTO")), campoTotal}, cfDinheiro);
    FormatarCampos({cdsDesconto->FieldByName(QStringLiteral("PERC_DESCONTO"))}, cfPercentual);
    // The read-only values show as money; the typed ones stay plain numbers
    // so that what the user sees reads back as a number.
    for (TField *campo : {campoValor, campoTotal})
        campo->OnGetText = [](const TField &c) { return c.IsNull() ? QString() : FormatFloat(c.DisplayFormat(), c.AsFloat()); };

    m_vinculo->vincular(ui->edtValor, QStringLiteral("VALOR"));
    m_vinculo->vincular(ui->edtPercentualDesconto, QStringLiteral("PERC_DESCONTO"));
    m_vinculo->vincular(ui->edtValorDesconto, QStringLiteral("VALOR_DESCONTO"));
    m_vinculo->vincular(ui->edtValorTotal, QStringLiteral("TOTAL"));

    cdsDesconto->Append();
    definir("VALOR", AValorBase);
    cdsDesconto->FieldByName(QStringLiteral("TIPO_DESCONTO"))->SetAsInteger(ATipoDesconto);
    // With a base of 200, a discount of 10 percent gives 20 and a total of 180; a discount given
    // as 20 gives 10 percent and the same total. A base of zero cannot be divided by, so the
    // amounts are disabled and only the percentage can be typed.
    if (AValorBase != 0) {
        if (ATipoDesconto == tdescPercentualSobrePreco) {
            definir("PERC_DESCONTO", ADesconto);
            definir("VALOR_DESCONTO", ADesconto * AValorBase / 100);
        } else {
            definir("VALOR_DESCONTO", ADesconto);
            definir("PERC_DESCONTO", ADesconto * 100 / AValorBase);
        }
        definir("TOTAL", valor("VALOR") - valor("VALOR_DESCONTO"));
    } else {
        for (QWidget *w : {static_cast<QWidget *>(ui->lblValor), static_cast<QWidget *>(ui->edtValor),
                           static_cast<QWidget *>(ui->lblValorDesconto), static_cast<QWidget *>(ui->edtValorDesconto),
                           static_cast<QWidget *>(ui->lblValorTotal), static_cast<QWidget *>(ui->edtValorTotal)})
            w->setEnabled(false);
    }

    // Only the two typed edits are watched; the base value and the total have no exit handler.
    ui->edtPercentualDesconto->installEventFilter(this);
    ui->edtValorDesconto->installEventFilter(this);
    connect(ui->btnOk, &QPushButton::clicked, this, &TfrmAplicarDesconto::btnOkClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAplicarDesconto::~TfrmAplicarDesconto()
{
    // Destroying the window moves the focus out of the edits: their
    // handlers must not run on a half-destroyed form.
    ui->edtPercentualDesconto->removeEventFilter(this);
    ui->edtValorDesconto->removeEventFilter(this);
}

double TfrmAplicarDesconto::valor(const char *campo) const
{
    return cdsDesconto->FieldByName(QLatin1String(campo))->AsFloat();
}

void TfrmAplicarDesconto::definir(const char *campo, double valor)
{
    cdsDesconto->FieldByName(QLatin1String(campo))->SetAsFloat(valor);
}

// Reads the record and not a copy, so it also answers after Post, when the record is still the
// current one.
TTipoDesconto TfrmAplicarDesconto::GetTipoDesconto() const
{
    return TTipoDesconto(cdsDesconto->FieldByName(QStringLiteral("TIPO_DESCONTO"))->AsInteger());
}

bool TfrmAplicarDesconto::eventFilter(QObject *objeto, QEvent *evento)
{
    // Once confirmed the record is posted: closing takes the focus away too.
    if (evento->type() == QEvent::FocusOut && cdsDesconto->State() == dsInsert) {
        if (objeto == ui->edtPercentualDesconto)
            edtPercentualDescontoExit();
        else if (objeto == ui->edtValorDesconto)
            edtValorDescontoExit();
    }
    // The event goes on to the edit, which still needs it for its own focus handling.
    return QDialog::eventFilter(objeto, evento);
}

void TfrmAplicarDesconto::edtPercentualDescontoExit()
{
    // Must come first: the typed text may still be only in the edit, and the sums below would use
    // the old percentage. With a base of 200, typing 15 gives a discount of 30 and a total of 170.
    m_vinculo->escreverAlteracoes();
    cdsDesconto->FieldByName(QStringLiteral("TIPO_DESCONTO"))->SetAsInteger(tdescPercentualSobrePreco);
    definir("VALOR_DESCONTO", valor("VALOR") * valor("PERC_DESCONTO") / 100);
    definir("TOTAL", valor("VALOR") - valor("VALOR_DESCONTO"));
}

void TfrmAplicarDesconto::edtValorDescontoExit()
{
    // Mirrors the percentage handler, again writing the typed text first: 30 over a base of 200
    // gives 15 percent and a total of 170.
    m_vinculo->escreverAlteracoes();
    cdsDesconto->FieldByName(QStringLiteral("TIPO_DESCONTO"))->SetAsInteger(tdescValorManual);
    // Without a base value there is no percentage to derive.
    if (valor("VALOR") != 0)
        definir("PERC_DESCONTO", valor("VALOR_DESCONTO") * 100 / valor("VALOR"));
    definir("TOTAL", valor("VALOR") - valor("VALOR_DESCONTO"));
}

void TfrmAplicarDesconto::btnOkClick()
{
    // Enter in an edit confirms what it holds, as leaving it would.
    if (focusWidget() == ui->edtPercentualDesconto)
        edtPercentualDescontoExit();
    else if (focusWidget() == ui->edtValorDesconto)
        edtValorDescontoExit();
    // Ends the insert state, so the focus lost when accept() closes the dialog no longer triggers
    // a recalculation. The results are copied before accept(), so they are ready when the caller
    // gets control back.
    cdsDesconto->Post();
    FPercentualDesconto = valor("PERC_DESCONTO");
    FValorDesconto = valor("VALOR_DESCONTO");
    FValorTotal = valor("TOTAL");
    accept();
}
