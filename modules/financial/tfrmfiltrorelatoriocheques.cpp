/*
 * Asks for a date kind, a period and an optional pending filter, then prints the cheques report
 * from a server query. The position of the checked radio button is both the number sent to the
 * query and the source of the caption in the report's filter line. The dialog keeps one dataset
 * for its whole life, reopens it with fresh parameters at each print, and lends it to the shared
 * report module only while the report is loaded.
 */
#include "tfrmfiltrorelatoriocheques.h"

#include "entradasegura.h"
#include "udmrelatorios.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The order is part of the query's contract, since TipoData sends the index: "Data de depósito"
// goes out as 2. Add or move entries here, in the object names and in the radio array together.
const char *const legendasDatas[] = {"Data de lançamento", "Data prevista para depósito", "Data de depósito",
                                     "Data de devolução"};

QDateEdit *novaData(QWidget *pai, const char *nome)
{
    // Both ends of the period start at the workstation's current date.
    auto *d = new QDateEdit(QDate::currentDate(), pai);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

TfrmFiltroRelatorioCheques::TfrmFiltroRelatorioCheques(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmFiltroRelatorioCheques"));
    setWindowTitle(QStringLiteral("Relatório de Cheques"));
    auto *layout = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(this);
    auto *datas = new QVBoxLayout(grupo);
    const char *const nomes[] = {"rdbDataLancamento", "rdbDataPrevista", "rdbDataDeposito", "rdbDataDevolucao"};
    for (int i = 0; i < 4; ++i) {
        m_datas[i] = new QRadioButton(QString::fromUtf8(legendasDatas[i]), grupo);
        m_datas[i]->setObjectName(QLatin1String(nomes[i]));
        datas->addWidget(m_datas[i]);
    }
    // One option is checked from the start, so a date kind is set even if the user goes straight
    // to printing.
    m_datas[0]->setChecked(true);
    layout->addWidget(grupo);
    dtpDe = novaData(this, "dtpDe");
    dtpAte = novaData(this, "dtpAte");
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("De"), this));
    periodo->addWidget(dtpDe);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(dtpAte);
    layout->addLayout(periodo);
    chkSomentePendentes = new QCheckBox(QStringLiteral("Somente pendentes de depósito"), this);
    chkSomentePendentes->setObjectName(QStringLiteral("chkSomentePendentes"));
    layout->addWidget(chkSomentePendentes);
    auto *btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    auto *btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    // Connection and query name are set once here; printing changes just the parameters.
    cdsRelatorioCheques = new TOrvikClientDataSet(this);
    TConexaoBanco::CriarConexaoDinamica(cdsRelatorioCheques);
    cdsRelatorioCheques->SetClasseMetodoServidor(QStringLiteral("TBD_Cheques.SQLRelatorio"));
    connect(btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the index of the checked button in the order of legendasDatas. Without a checked button
// it falls back to 0, the launch date, which is also a valid index for TextoFiltro.
int TfrmFiltroRelatorioCheques::TipoData() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_datas[i]->isChecked())
            return i;
    }
    return 0;
}

QString TfrmFiltroRelatorioCheques::TextoFiltro() const
{
    // Reads the controls directly, so it matches the parameters as long as both are taken in the
    // same click. With the third option, the box checked and March 2024, it gives "(Data de
    // depósito (somente pendentes) - De 01/03/2024 até 31/03/2024)".
    return QStringLiteral("(") + m_datas[TipoData()]->text()
           + (chkSomentePendentes->isChecked() ? QStringLiteral(" (somente pendentes)") : QString())
           + QStringLiteral(" - De ") + dtpDe->text() + QStringLiteral(" até ") + dtpAte->text() + QStringLiteral(")");
}

void TfrmFiltroRelatorioCheques::btnImprimirClick()
{
    // Reopening replaces the rows of the previous print, so the same dialog can print again with
    // other choices.
    cdsRelatorioCheques->Reabrir({AddParamInt(QStringLiteral("TIPO_DATA"), TipoData()),
                                  AddParamDt(QStringLiteral("DATA_INICIO"), dtpDe->date()),
                                  AddParamDt(QStringLiteral("DATA_FIM"), dtpAte->date()),
                                  AddParamBln(QStringLiteral("SOMENTE_PENDENTES"), chkSomentePendentes->isChecked())});
    // The report module is shared and outlives this dialog, while the dataset belongs to the
    // dialog. The link must therefore be set just before loading and removed afterwards.
    DMRelatorios->frxDBRelatorio.DataSet = cdsRelatorioCheques;
    // Clears the link on each way out, an exception while loading included. Without it the shared
    // module would keep a pointer to a dataset that is destroyed with the dialog.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadraoPaisagem, QStringLiteral("rptRelatorioCheques.fr3"),
                                    QStringLiteral("Relatório de Cheques"), TextoFiltro(), {}, nullptr, true);
}

void RelatorioCheques()
{
    ExecutarEntrada([] {
        // The dialog lives on the stack and exec blocks until it is closed, so no delete is
        // needed.
        TfrmFiltroRelatorioCheques filtro(QApplication::activeWindow());
        filtro.exec();
    });
}
