/*
 * Collects the filters of the accounts report and prints receivable or payable accounts. A filter
 * object shared with other code reads most of the controls and supplies the query parameters, the
 * filter text and the grouping; this dialog adds the kind of account and the option to show who
 * brought in the trip. Printing builds its own dataset and report for each click, and stops with a
 * notice when the query returns nothing.
 */
#include "tfrmfiltrorelatoriocontas.h"
#include "ui_tfrmfiltrorelatoriocontas.h"

#include "financeiroconstantes.h"
#include "uobjfinanceiro.h"

#include "entradasegura.h"
#include "filtrocontasrelatorio.h"
#include "relatorio.h"
#include "udmrelatorios.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QScopeGuard>

namespace {
// The name under which the data is handed to the report; PrepararRelatorio receives the same one,
// so both must agree.
const QString alias = QStringLiteral("frxDSRelatorioContas");
} // namespace

TfrmFiltroRelatorioContas::TfrmFiltroRelatorioContas(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFiltroRelatorioContas>())
{
    ui->setupUi(this);
    ui->rgpTipoConta->definirOpcoesIndexadas({QStringLiteral("Contas a receber"), QStringLiteral("Contas a pagar")}, 2);
    // The filter works on controls owned by the form's ui, so setupUi must have run first. The
    // member order in the class also matters: the filter is destroyed before the ui it refers to.
    m_filtro = std::make_unique<FiltroContasRelatorio::Filtro>(FiltroContasRelatorio::Controles{
        {ui->rbtDataLancamento, ui->rbtDataCompetencia, ui->rbtDataVencimento, ui->rbtDataQuitacao},
        ui->dtpFiltroDataDe, ui->dtpFiltroDataAte, ui->chkSomenteVencidas, ui->rgpConsiderarContas,
        ui->rgpOrdenadoPor, ui->rgpAgruparPor, ui->chkFiltrarPessoa, ui->edtEntidade, ui->btnLocalizar});
    connect(ui->btnLocalizar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnLocalizarClick(); }); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnImprimirClick(); }); });
}

// Defined here, where the types held by the two unique_ptr members are complete; in the header
// they are only declared, and deleting them there would not compile.
TfrmFiltroRelatorioContas::~TfrmFiltroRelatorioContas() = default;

void TfrmFiltroRelatorioContas::btnLocalizarClick()
{
    // Option "0" is receivable and offers customers; payable offers suppliers in their place. The
    // other four kinds of person are the same for both.
    m_filtro->EscolherPessoa(ui->rgpTipoConta->valor() == u"0"
                                 ? TTiposEntidades{teCliente, teVendedor, teFuncionario, teSocio, teAutonomos}
                                 : TTiposEntidades{teFornecedor, teVendedor, teFuncionario, teSocio, teAutonomos});
}

void TfrmFiltroRelatorioContas::btnImprimirClick()
{
    // The options count from 0 and the account kinds from 1: receivable is 0 on screen and 1 here,
    // payable is 1 and 2. The title below subtracts 1 again to index its description table.
    const int tipo = ui->rgpTipoConta->valor().toInt() + 1;
    const int agrupar = m_filtro->Agrupar();
    TOrvikClientDataSet cdsRelatorioContas;
    TConexaoBanco::CriarConexaoDinamica(&cdsRelatorioContas);
    // The kind chooses the server class, so it is not sent as a parameter.
    cdsRelatorioContas.SetClasseMetodoServidor(TFinanceiro::ClasseConta(tipo, QStringLiteral("SQLRelatorioContas")));
    TParametros &p = cdsRelatorioContas.Parametros();
    for (const TParam &parametro : m_filtro->Parametros())
        p.Add(parametro);
    p.Add(AddParamBln(QStringLiteral("EXIBIR_CAPTADOR"), ui->chkExibirCaptadorContasViagens->isChecked()));
    cdsRelatorioContas.Open();
    if (cdsRelatorioContas.IsEmpty()) {
        TMensagens::Avisar(QStringLiteral("Nenhuma conta encontrada para os filtros especificados."));
        return;
    }
    TParametros ajustes;
    ajustes.Add(AddParamBln(QStringLiteral("TROCAR_DATA_LANC"), m_filtro->PorDataLancamento()));
    Relatorio frxRelatorioContas;
    // The report is declared after the dataset it reads, so it is destroyed first and does not
    // outlive its data.
    frxRelatorioContas.definirDados(alias, cdsRelatorioContas);
    const QString titulo = QStringLiteral("Relatório de ") + QString::fromUtf8(DescricaoTipoConta[tipo - 1]);
    // The adjustments are passed by address and must live until this call returns. The last
    // argument is a callback that prepares the report for the grouping, with agrupar captured by
    // value.
    DMRelatorios->CarregarRelatorio(frxRelatorioContas, QStringLiteral("rptRelatorioContas.fr3"), titulo,
                                    m_filtro->TextoFiltro(), {}, &ajustes, true, [agrupar](Relatorio &r) {
                                        FiltroContasRelatorio::PrepararRelatorio(r, alias, agrupar);
                                    });
}

void RelatorioContas()
{
    ExecutarEntrada([] {
        TfrmFiltroRelatorioContas filtro(QApplication::activeWindow());
        filtro.exec();
    });
}
