/*
 * Searches trip vouchers by optional filters, lists them with two money totals, and records one
 * delivery time for the selected trips. The filters become dataset parameters when the search
 * button is clicked. A reload then drops the remembered selection order, formats the money fields
 * again and recomputes the totals. Recording a delivery turns the selected rows into trip keys,
 * sends them together and refreshes with the parameters of the last search, so a filter changed
 * since then has no effect until the next search.
 */
#include "tfrmcontrolevouchersviagensfrota.h"
#include "ui_tfrmcontrolevouchersviagensfrota.h"

#include "constanteswire.h"
#include "gradefrota.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "relatorioperiodo.h"
#include "uobjconexaobanco.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"

#include <QAction>
#include <QScopeGuard>

namespace {
const QString campoValor = QStringLiteral("VALOR");
const QString campoValorTotal = QStringLiteral("VALOR_TOTAL");
} // namespace

TfrmControleVouchersViagensFrota::TfrmControleVouchersViagensFrota(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmControleVouchersViagensFrota>())
{
    ui->setupUi(this);
    cdsVouchers = new TOrvikClientDataSet(this);
    TConexaoBanco::CriarConexaoDinamica(cdsVouchers);
    cdsVouchers->SetClasseMetodoServidor(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLVouchersViagens"));
    m_modelo = new ModeloConjuntoDados(cdsVouchers, this);
    ui->grdVouchers->setModel(m_modelo);
    m_modelo->sincronizarSelecao(ui->grdVouchers->selectionModel());
    auto *pintura = new PinturaGradeFrota(ui->grdVouchers);
    pintura->centralizar(Wire::CampoChave);
    m_ordemSelecao = new OrdemSelecao(ui->grdVouchers);
    DefinirColunasGrade(ui->grdVouchers, m_modelo,
                        {{Wire::CampoChave, QStringLiteral("Código"), 60},
                         {QStringLiteral("DATA_HORA"), QStringLiteral("Data e hora da viagem"), 150},
                         {QStringLiteral("TNUMERO_VOUCHER"), QStringLiteral("Nº Voucher"), 110},
                         {QStringLiteral("MOTORISTA"), QStringLiteral("Motorista"), 160},
                         {campoValor, QStringLiteral("Valor"), 90},
                         {campoValorTotal, QStringLiteral("Valor líquido"), 90},
                         {QStringLiteral("DATA_VOUCHER_ENTREGUE"), QStringLiteral("Entregue em"), 150},
                         {QStringLiteral("PREVISAO_RECEBIMENTO"), QStringLiteral("Data prevista para pagamento"), 0}});
    // The remembered order holds row numbers of the old data, which could point at other vouchers
    // after a reload, so it is forgotten first.
    connect(cdsVouchers, &TClientDataSet::dadosRecarregados, this, [this] {
        m_ordemSelecao->esquecer();
        FormatarDinheiro(CamposDe(cdsVouchers, {"VALOR", "VALOR_TOTAL"}));
        Totalizar();
    });

    // The proposed period comes from the server's date, so the workstation's clock does not decide
    // it.
    const auto [de, ate] = MesDe(DataHoraServidor().date());
    ui->dtpDe->setDate(de);
    ui->dtpAte->setDate(ate);
    connect(ui->chkFiltrarData, &QCheckBox::toggled, this, [this](bool marcado) {
        for (QWidget *w : std::initializer_list<QWidget *>{ui->rbtViagem, ui->rbtEntrega, ui->rbtCredito, ui->dtpDe,
                                                           ui->dtpAte})
            w->setEnabled(marcado);
    });
    ui->grdVouchers->addAction(ui->actInformarDataEntrega);
    connect(ui->btnPesquisar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnPesquisarClick(); }); });
    connect(ui->actInformarDataEntrega, &QAction::triggered, this,
            [this] { ExecutarEntrada([this] { InformarDataEntrega(); }); });
    Totalizar();
}

TfrmControleVouchersViagensFrota::~TfrmControleVouchersViagensFrota() = default;

QList<TParam> TfrmControleVouchersViagensFrota::ParametrosPesquisa() const
{
    QList<TParam> p;
    if (ui->chkFiltrarData->isChecked()) {
        // 0 filters by trip date, 1 by delivery and 2 by credit; when neither of the last two
        // buttons is checked the result is 0.
        const int tipo = ui->rbtEntrega->isChecked() ? 1 : ui->rbtCredito->isChecked() ? 2 : 0;
        p.append(AddParamInt(QStringLiteral("TIPO_DATA"), tipo));
        p.append(AddParamDt(QStringLiteral("DATA_INICIO"), ui->dtpDe->date()));
        p.append(AddParamDt(QStringLiteral("DATA_FIM"), ui->dtpAte->date()));
    }
    const QString voucher = ui->edtNumeroVoucher->text().trimmed();
    if (!voucher.isEmpty())
        p.append(AddParamStr(QStringLiteral("NUMERO_VOUCHER"), voucher));
    p.append(AddParamBln(QStringLiteral("SOMENTE_N_ENTREGUES"), ui->chkSomenteNaoEntregues->isChecked()));
    return p;
}

void TfrmControleVouchersViagensFrota::btnPesquisarClick()
{
    // ParametrosPesquisa leaves out filters that are not in use, so without the Clear a voucher
    // number from the previous search would stay and keep narrowing the list.
    TParametros &p = cdsVouchers->Parametros();
    p.Clear();
    for (const TParam &parametro : ParametrosPesquisa())
        p.Add(parametro);
    RefreshDataSet(cdsVouchers, true);
    Totalizar();
}

// The constructor calls this before the first search, hence the test of Active before IsEmpty.
// Both totals are summed anew from the rows, so calling it again after a refresh cannot count
// anything twice.
void TfrmControleVouchersViagensFrota::Totalizar()
{
    const bool comLinhas = cdsVouchers->Active() && !cdsVouchers->IsEmpty();
    ui->actInformarDataEntrega->setEnabled(comLinhas);
    ui->edtValorTotal->setText(SomarDinheiro(cdsVouchers, campoValor).formatadoSemSimbolo(CasasDecimaisMoeda()));
    ui->edtLiquidoTotal->setText(SomarDinheiro(cdsVouchers, campoValorTotal).formatadoSemSimbolo(CasasDecimaisMoeda()));
}

void TfrmControleVouchersViagensFrota::InformarDataEntrega()
{
    if (!cdsVouchers->Active() || cdsVouchers->IsEmpty())
        return;
    QDateTime entrega = QDateTime::currentDateTime();
    if (!InformarDataHora(entrega))
        return;
    // With no row selected, the current record is used: selecting it in the grid is what puts it
    // in m_ordemSelecao, which the loop below reads.
    if (m_ordemSelecao->linhas().isEmpty())
        ui->grdVouchers->selectRow(cdsVouchers->IndiceAtual());
    TMatrizInteiro viagens;
    {
        ui->grdVouchers->setUpdatesEnabled(false);
        // The guard turns painting back on when this block ends, even if a read throws; otherwise
        // the grid would stay frozen.
        const auto repintar = qScopeGuard([this] { ui->grdVouchers->setUpdatesEnabled(true); });
        const TField *chave = cdsVouchers->FieldByName(Wire::CampoChave);
        // A trip paid with two vouchers has two rows: it is sent once.
        for (int linha : m_ordemSelecao->linhas()) {
            // Rows 4, 1 and 6 with keys 31, 18 and 31 give [31, 18]: the first appearance of a
            // trip fixes its place in the list.
            const int viagem = cdsVouchers->ValorNoRegistro(linha, chave).toInt();
            if (!viagens.contains(viagem))
                viagens.append(viagem);
        }
    }
    // A false answer leaves the list and the selection as they were.
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\InformarDataEntregaVouchers"),
                                {AddParamJSon(MatrizToJSON(viagens)), AddParamDtH(entrega)}, true)) {
        RefreshDataSet(cdsVouchers, false);
        Totalizar();
    }
}

void ControleVouchersViagensFrota()
{
    AbrirFormulario<TfrmControleVouchersViagensFrota>();
}
