/*
 * Wraps a Designer form that asks for a period: the setters load the dates, the weekday boxes and
 * the holiday box before the dialog runs, and the getters read the same widgets afterwards. The
 * getters answer whatever the widgets hold after Cancel too, so the caller must check the result
 * of exec() first. Only the visibility of the weekday part is kept apart from the widgets.
 */
#include "tfrmfiltroperiodo.h"
#include "ui_tfrmfiltroperiodo.h"

#include "formatosbrasileiros.h"

namespace {
constexpr int AlturaSemDias = 140;
constexpr int AlturaComDias = 315;
constexpr TDiasSemana DiasDaSemana[] = {dsDomingo, dsSegunda, dsTerca, dsQuarta, dsQuinta, dsSexta, dsSabado};
} // namespace

TfrmFiltroPeriodo::TfrmFiltroPeriodo(QWidget *AOwner)
    : QDialog(AOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), ui(std::make_unique<Ui::TfrmFiltroPeriodo>())
{
    ui->setupUi(this);
    ui->dtpDataDe->setLocale(FormatosBrasileiros::Locale());
    ui->dtpDataAte->setLocale(FormatosBrasileiros::Locale());
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFiltroPeriodo::~TfrmFiltroPeriodo() = default;

QCheckBox *TfrmFiltroPeriodo::caixaDoDia(TDiasSemana dia) const
{
    QCheckBox *caixas[] = {ui->chkDomingo, ui->chkSegunda, ui->chkTerca, ui->chkQuarta,
                           ui->chkQuinta,  ui->chkSexta,   ui->chkSabado};
    // Works only while the seven weekday values are consecutive from dsDomingo in this order:
    // dsTerca is then index 2. dsNenhum has no box and must not be passed.
    return caixas[dia - dsDomingo];
}

void TfrmFiltroPeriodo::DefinirDatas(const QDate &ADataDe, const QDate &ADataAte)
{
    ui->dtpDataDe->setDate(ADataDe);
    ui->dtpDataAte->setDate(ADataAte);
}

void TfrmFiltroPeriodo::DefinirDiasSemana(TSelecaoDiasSemana ADias, bool AExcetoFeriado)
{
    // Kept in a member because the panel's isVisible() would answer false once the dialog has
    // closed.
    m_diasVisiveis = !ADias.contem(dsNenhum);
    ui->pnlDiasSemana->setVisible(m_diasVisiveis);
    for (TDiasSemana dia : DiasDaSemana)
        caixaDoDia(dia)->setChecked(ADias.contem(dia));
    ui->chkExcetoFeriados->setChecked(AExcetoFeriado);
    // Recomputes the layout for the panel just shown or hidden, so that the resize is not held to
    // the old minimum size.
    layout()->activate();
    resize(width(), m_diasVisiveis ? AlturaComDias : AlturaSemDias);
}

QDate TfrmFiltroPeriodo::DataDe() const
{
    return ui->dtpDataDe->date();
}

QDate TfrmFiltroPeriodo::DataAte() const
{
    return ui->dtpDataAte->date();
}

bool TfrmFiltroPeriodo::DiasSemanaVisiveis() const
{
    return m_diasVisiveis;
}

TSelecaoDiasSemana TfrmFiltroPeriodo::DiasSemana() const
{
    TSelecaoDiasSemana dias;
    for (TDiasSemana dia : DiasDaSemana) {
        if (caixaDoDia(dia)->isChecked())
            dias.incluir(dia);
    }
    return dias;
}

bool TfrmFiltroPeriodo::ExcetoFeriado() const
{
    return ui->chkExcetoFeriados->isChecked();
}
