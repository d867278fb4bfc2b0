/*
 * Asks for the filters of an accounts report and prints the matching rows. The constructor ties a
 * server-backed dataset and a filter helper to the widgets of the dialog. Each press of the print
 * button turns the widgets into parameters, reopens the dataset with them and either warns that
 * nothing was found or hands the rows, the filter text and a preparing callback to the report
 * loader.
 */
#include "tfrmfiltrofinanceiroagendamentos.h"
#include "ui_tfrmfiltrofinanceiroagendamentos.h"

#include "abrirformulario.h"
#include "entradasegura.h"
#include "filtrocontasrelatorio.h"
#include "relatorio.h"
#include "udmrelatorios.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <QScopeGuard>

namespace {
// Registering the rows and preparing the report both use this name, so the two steps refer to the
// same data.
const QString alias = QStringLiteral("frxDSRelatorioContas");
} // namespace

TfrmFiltroFinanceiroAgendamentos::TfrmFiltroFinanceiroAgendamentos(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroFinanceiroAgendamentos>())
{
    ui->setupUi(this);
    qryRelatorioContas = new TOrvikClientDataSet(this);
    TConexaoBanco::CriarConexaoDinamica(qryRelatorioContas);
    qryRelatorioContas->SetClasseMetodoServidor(
        QStringLiteral("TBD_AgendamentoPassagerio.SQLRelatorioFinanceiroAgendamento"));
    // The helper receives pointers to the widgets, so setupUi has to run before it is built.
    m_filtro = std::make_unique<FiltroContasRelatorio::Filtro>(FiltroContasRelatorio::Controles{
        {ui->rbtDataLancamento, ui->rbtDataCompetencia, ui->rbtDataVencimento, ui->rbtDataQuitacao},
        ui->dtpFiltroDataDe, ui->dtpFiltroDataAte, ui->chkSomenteVencidas, ui->rgpConsiderarContas,
        ui->rgpOrdenadoPor, ui->rgpAgruparPor, ui->chkFiltrarPessoa, ui->edtEntidade, ui->btnLocalizar});
    connect(ui->chkFiltrarInfoAdicional, &QCheckBox::toggled, ui->edtInfoAdicional, &QLineEdit::setEnabled);
    connect(ui->btnLocalizar, &QPushButton::clicked, this, [this] {
        ExecutarEntrada([this] {
            m_filtro->EscolherPessoa({teCliente, teVendedor, teFuncionario, teSocio, teAutonomos});
        });
    });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definition.
TfrmFiltroFinanceiroAgendamentos::~TfrmFiltroFinanceiroAgendamentos() = default;

QList<TParam> TfrmFiltroFinanceiroAgendamentos::ParametrosRelatorio() const
{
    QList<TParam> p = m_filtro->Parametros();
    // With the box unticked a null string is sent, even if the disabled edit still holds text
    // typed earlier.
    p.append(AddParamStr(QStringLiteral("INFO_ADICIONAL"),
                         ui->chkFiltrarInfoAdicional->isChecked() ? ui->edtInfoAdicional->text() : QString()));
    return p;
}

QString TfrmFiltroFinanceiroAgendamentos::TextoFiltro() const
{
    return m_filtro->TextoFiltro();
}

void TfrmFiltroFinanceiroAgendamentos::btnImprimirClick()
{
    const int agrupar = m_filtro->Agrupar();
    qryRelatorioContas->Reabrir(ParametrosRelatorio());
    // The guard closes the dataset on the empty return, after printing and on an exception. The
    // report is declared later, so it is destroyed before the rows are closed.
    const auto fechar = qScopeGuard([this] { qryRelatorioContas->Close(); });
    if (qryRelatorioContas->IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhuma conta encontrada para os filtros especificados."));
        return;
    }
    TParametros ajustes;
    ajustes.Add(AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), m_filtro->PorDataLancamento()));
    Relatorio frxRelatorioContas;
    frxRelatorioContas.definirDados(alias, *qryRelatorioContas);
    DMRelatorios->CarregarRelatorio(frxRelatorioContas, QStringLiteral("rptRelatorioFinanceiroAgendamentos.fr3"),
                                    QStringLiteral("Relatório de Contas dos Agendamentos"), TextoFiltro(), {},
                                    &ajustes, true, [agrupar](Relatorio &r) {
                                        // The grouping was read before the query ran and is
                                        // captured by value, so the callback does not depend on
                                        // the widgets.
                                        FiltroContasRelatorio::PrepararRelatorio(r, alias, agrupar);
                                    });
}

void RelatorioFinanceiroAgendamentos()
{
    AbrirFormulario<TfrmFiltroFinanceiroAgendamentos>();
}
