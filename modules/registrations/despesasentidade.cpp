/*
 * Lists a person's payables for a period, totals them and runs the financial module's actions on
 * them. The filters lead to Recarregar, which reopens the dataset m_dados and then sums it in
 * Totalizar; the grid, the row colours and the actions all read that same dataset. Moving to
 * another row or reloading the data goes through AoMoverLinha, which adjusts the commission
 * actions to the current row. Actions that may change accounts call the financial module and then
 * reload, so the list and totals follow. The person, name and job position are asked through
 * callbacks at the moment of use, so none of them is cached here.
 */
#include "despesasentidade.h"

#include "apoiocadastros.h"

#include "colunasgrade.h"
#include "entradasegura.h"
#include "modeloconjuntodados.h"

#include "funcoesdados.h"
#include "udmrelatorios.h"
#include "uobjcomissao.h"
#include "uobjconexaobanco.h"
#include "uobjfuncionarios.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "unttiposfuncionario.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableView>

#include <iterator>

namespace {

const QString campoChave = QStringLiteral("CHAVE");
const QString campoOrigem = QStringLiteral("NTIPODOCORIGEM");
const QString campoDocumento = QStringLiteral("NDOCORIGEM");
const QString campoStatus = QStringLiteral("NSTATUS");
const QString campoValorTotal = QStringLiteral("NVALORTOTAL");
const QString campoValorPago = QStringLiteral("NVALORPAGO");
const QString campoTextoOrigem = QStringLiteral("CLC_ORIGEM");
// Status of an account: open, settled, renegotiated.
constexpr int statusAberta = 1;
// Totals and colours put settled and renegotiated accounts together on the paid side.
constexpr int statusQuitada = 2;
constexpr int statusRenegociada = 3;
// Money compared with the tolerance of a cent.
constexpr double tolerancia = 0.009;

// Open rows take the colour of the open total, settled and renegotiated
// ones that of the paid total.
class CoresDespesas final : public QStyledItemDelegate
{
public:
    // Keeps plain pointers to the dataset and both total boxes, which must stay alive as long as
    // the grid paints through this delegate.
    CoresDespesas(TOrvikClientDataSet *dados, QLineEdit *pago, QLineEdit *aberto, QObject *dono)
        : QStyledItemDelegate(dono), m_dados(dados), m_pago(pago), m_aberto(aberto)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        // The base call fills the option first; the background is then replaced for the known
        // statuses only.
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const TField *status = m_dados->Active() ? m_dados->FindField(campoStatus) : nullptr;
        if (!status)
            return;
        // The view's row number is used directly as the record number, so the model must show the
        // records in dataset order, without a sorting proxy in between. Reading by number also
        // leaves the current record where it is while painting.
        const int valor = m_dados->ValorNoRegistro(indice.row(), status).toInt();
        if (valor == statusAberta)
            opcao->backgroundBrush = m_aberto->palette().base();
        else if (valor == statusQuitada || valor == statusRenegociada)
            opcao->backgroundBrush = m_pago->palette().base();
    }

private:
    TOrvikClientDataSet *m_dados;
    QLineEdit *m_pago;
    QLineEdit *m_aberto;
};

// Gives the description of a document origin, or an empty string for a code outside the table, so
// an unknown code from the server cannot index past its end.
QString origemDe(int origem)
{
    return origem >= 0 && origem < int(std::size(DescricaoOrigemDocumento))
               ? QString::fromUtf8(DescricaoOrigemDocumento[origem])
               : QString();
}

} // namespace

// Prepares the dataset, grid, signals and action states but reads no expenses itself: the list is
// filled by the first Recarregar, whether called directly or set off by a filter.
DespesasEntidade::DespesasEntidade(QObject *dono, const Controles &controles, std::function<int()> pessoa,
                                   std::function<QString()> nome, std::function<int()> cargo)
    : QObject(dono), ui(controles), m_pessoa(std::move(pessoa)), m_nome(std::move(nome)), m_cargo(std::move(cargo)),
      m_dados(new TOrvikClientDataSet(this))
{
    TConexaoBanco::CriarConexaoDinamica(m_dados);
    m_dados->SetClasseMetodoServidor(QStringLiteral("TBD_CadastroEntidade.SQLDespesasEntidade"));
    // The calculated column is created in Recarregar, after the dataset is reopened, so the
    // handler tests for it and does nothing while it is absent.
    m_dados->OnCalcFields = [](TClientDataSet &d) {
        if (TField *texto = d.FindField(campoTextoOrigem))
            texto->SetAsString(origemDe(d.FieldByName(campoOrigem)->AsInteger()));
    };
    auto *modelo = new ModeloConjuntoDados(m_dados, ui.grdDespesas);
    ui.grdDespesas->setModel(modelo);
    // Ties the grid's selection to the dataset's current record, which the single-account actions
    // read.
    modelo->sincronizarSelecao(ui.grdDespesas->selectionModel());
    ui.grdDespesas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected because the salary posting adds up the selected commissions;
    // the other actions use only the current record.
    ui.grdDespesas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ui.grdDespesas->setItemDelegate(new CoresDespesas(m_dados, ui.edtTotalPago, ui.edtTotalEmAberto, this));
    DefinirColunasGrade(ui.grdDespesas, modelo,
                        {{campoChave, QStringLiteral("Nº conta"), 0},
                         {campoTextoOrigem, QStringLiteral("Origem"), 160},
                         {campoDocumento, QStringLiteral("Documento"), 0},
                         {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Data de venc."), 0},
                         {campoValorTotal, QStringLiteral("Valor da conta"), 0},
                         {QStringLiteral("PARCELAS"), QStringLiteral("Parcelas"), 0},
                         {QStringLiteral("DTQUITACAO"), QStringLiteral("Data de quitação"), 0},
                         {campoValorPago, QStringLiteral("Valor pago"), 0}});
    connect(m_dados, &TClientDataSet::registroAtualMudou, this, &DespesasEntidade::AoMoverLinha);
    // A reload can put different data under the current row, so it is handled like a move.
    connect(m_dados, &TClientDataSet::dadosRecarregados, this, &DespesasEntidade::AoMoverLinha);
    // Shared by the three filters. The check box is connected through clicked, which setChecked
    // does not emit, whereas dateChanged also fires when code sets a date; DefinirPeriodo has to
    // allow for that.
    const auto recarregar = [this] { ExecutarEntrada([this] { Recarregar(); }); };
    connect(ui.dtpDespesasDe, &QDateEdit::dateChanged, this, recarregar);
    connect(ui.dtpDespesasAte, &QDateEdit::dateChanged, this, recarregar);
    connect(ui.chkSomenteAbertas, &QCheckBox::clicked, this, recarregar);
    connect(ui.grdDespesas, &QTableView::doubleClicked, this,
            [this] { ExecutarEntrada([this] { mnuAbrirContaClick(); }); });

    // The record may be null when the library cannot be loaded; EntradaDisponivel then answers
    // false for each entry and the actions below are disabled.
    const TMetodosFinanceiro *financeiro = RegistroDoModulo<TMetodosFinanceiro>();
    // Kept in a member because the button also depends on the permission, which arrives later
    // through HabilitarComissao.
    m_verificarDisponivel = EntradaDisponivel(financeiro, &TMetodosFinanceiro::VerificarComissao);
    ui.btnLancarDespesas->setEnabled(EntradaDisponivel(financeiro, &TMetodosFinanceiro::LancarNovaConta));
    ui.mnuAbrirConta->setEnabled(EntradaDisponivel(financeiro, &TMetodosFinanceiro::AbrirConta));
    ui.mnuDesfazerLancamento->setEnabled(EntradaDisponivel(financeiro, &TMetodosFinanceiro::DesfazerLancamentoFinanceiro));
    ui.mnuLancarSalarioSobreComissao->setEnabled(EntradaDisponivel(financeiro, &TMetodosFinanceiro::LancarNovaConta));
    // Gives the row-dependent actions their initial state before any signal has arrived.
    AoMoverLinha();
}

DespesasEntidade::~DespesasEntidade() = default;

void DespesasEntidade::DefinirPeriodo(const QDate &dia)
{
    // Without the blockers each setDate that changes a date would start its own reload, the first
    // with only half of the period changed. The signals stay silent until the method ends, so the
    // caller must call Recarregar to see the new period.
    const QSignalBlocker de(ui.dtpDespesasDe);
    const QSignalBlocker ate(ui.dtpDespesasAte);
    ui.dtpDespesasDe->setDate(dia);
    ui.dtpDespesasAte->setDate(dia);
}

void DespesasEntidade::HabilitarComissao(bool permitido)
{
    // Remembered so that AoMoverLinha can combine it with the origin of each new current row.
    m_comissaoPermitida = permitido;
    ui.btnVerificarComissao->setEnabled(permitido && m_verificarDisponivel);
    ui.btnImprimirComissao->setEnabled(permitido);
}

// Sends the period, the optional status and the person's key, then rebuilds what depends on the
// opened dataset: the calculated origin column, the money formats and finally the totals.
void DespesasEntidade::Recarregar()
{
    QList<TParam> p{AddParamDt(QStringLiteral("DATA_INI"), ui.dtpDespesasDe->date()),
                    AddParamDt(QStringLiteral("DATA_FIM"), ui.dtpDespesasAte->date())};
    // Unchecked, no status is sent at all.
    if (ui.chkSomenteAbertas->isChecked())
        p.append(AddParamInt(QStringLiteral("STATUS"), statusAberta));
    p.append(AddParamInt(QStringLiteral("ENTIDADE"), m_pessoa()));
    m_dados->Reabrir(p);
    CriarCampoCalculado(m_dados, campoTextoOrigem, ftString, 40);
    QList<TField *> valores{m_dados->FieldByName(campoValorPago), m_dados->FieldByName(campoValorTotal)};
    FormatarCampos(valores, cfDinheiro);
    Totalizar();
}

void DespesasEntidade::Totalizar()
{
    // Both sums restart from zero on each reload. Open accounts add their full value and the paid
    // side adds what was actually paid: an open account of 100 and a settled one of 80 with 75
    // paid give 100 open and 75 paid. A row with another status enters neither sum.
    m_totalPago = 0;
    m_totalEmAberto = 0;
    const TField *status = m_dados->FieldByName(campoStatus);
    const TField *total = m_dados->FieldByName(campoValorTotal);
    const TField *pago = m_dados->FieldByName(campoValorPago);
    // Read row by row without moving the list, so the grid does not follow.
    for (int i = 0; i < m_dados->RecordCount(); ++i) {
        const int s = m_dados->ValorNoRegistro(i, status).toInt();
        if (s == statusAberta)
            m_totalEmAberto += m_dados->ValorNoRegistro(i, total).toDouble();
        else if (s == statusQuitada || s == statusRenegociada)
            m_totalPago += m_dados->ValorNoRegistro(i, pago).toDouble();
    }
    ui.edtTotalPago->setText(FormatarCampoMonetario(m_totalPago, true));
    ui.edtTotalEmAberto->setText(FormatarCampoMonetario(m_totalEmAberto, true));
}

bool DespesasEntidade::LinhaDeComissao() const
{
    // The order matters: the origin is read only once the dataset is known to be open and to have
    // a row.
    return m_dados->Active() && !m_dados->IsEmpty() && m_dados->GetInt(campoOrigem) == tdComissao;
}

void DespesasEntidade::AoMoverLinha()
{
    // Printing needs both the permission and a commission row, while the salary action is hidden,
    // not just disabled, on other rows.
    ui.btnImprimirComissao->setEnabled(m_comissaoPermitida && LinhaDeComissao());
    ui.mnuLancarSalarioSobreComissao->setVisible(LinhaDeComissao());
}

void DespesasEntidade::btnLancarDespesasClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro->LancarNovaConta)
        return;
    // Value, account group and payment type go as 0, so only the person and today's date by the
    // server's clock are supplied. A result of 0 means no account was created, and the list is
    // then left as it is.
    const int conta = financeiro->LancarNovaConta(tcContaPagar, tdDespesaFuncionario, 0, 0, m_pessoa(), 0, 0, 0,
                                                  DataDoRegistro(DataHoraServidor().date()), false);
    if (conta != 0)
        Recarregar();
}

void DespesasEntidade::btnVerificarComissaoClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro->VerificarComissao)
        return;
    financeiro->VerificarComissao(m_pessoa(), m_cargo());
    // Nothing returned by the call is examined here, so the list is always read again.
    Recarregar();
}

void DespesasEntidade::mnuAbrirContaClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // Double-clicking the grid comes here as well, without passing through the action's enabled
    // state, so the entry and the current row are checked again.
    if (!financeiro->AbrirConta || !m_dados->Active() || m_dados->IsEmpty())
        return;
    financeiro->AbrirConta(tcContaPagar, m_dados->GetInt(campoChave));
    Recarregar();
}

void DespesasEntidade::mnuDesfazerLancamentoClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro->DesfazerLancamentoFinanceiro || !m_dados->Active() || m_dados->IsEmpty())
        return;
    const int origem = m_dados->GetInt(campoOrigem);
    // An employee expense is identified by its own account number, the other origins by the
    // document that generated them. With CHAVE 50 and NDOCORIGEM 7, an expense sends 50 and a
    // commission sends 7.
    const int documento = m_dados->GetInt(origem == tdDespesaFuncionario ? campoChave : campoDocumento);
    financeiro->DesfazerLancamentoFinanceiro(origem, documento, tcContaPagar);
    Recarregar();
}

// Prints the commission closing behind the current row, whose origin document is the closing's
// key. The type of commission decides which server query feeds the report and heads the filter
// text.
void DespesasEntidade::btnImprimirComissaoClick()
{
    if (!LinhaDeComissao())
        return;
    const int fechamento = m_dados->GetInt(campoDocumento);
    const TFechamentoComissao registro(fechamento);
    // A closing whose key comes back as 0 counts as having no type, which leads to the full
    // report.
    const TTipoComissaoCargo tipo = registro.Chave() != 0 ? registro.TipoComissao() : tccNenhum;
    // The question is asked only for the fixed percentage on trips; other types go straight to the
    // full report.
    const bool simplificado =
        tipo == tccPercentualFixoViagens
        && TMensagens::Questionar(QStringLiteral("Deseja imprimir o relatório de comissão simplificado?"));
    TOrvikClientDataSet relatorio;
    TConexaoBanco::CriarConexaoDinamica(&relatorio);
    relatorio.SetClasseMetodoServidor(simplificado
                                          ? QStringLiteral("TBD_FechamentoComissao.SQLRelatorioComissaoSimplificadoFrota")
                                          : QStringLiteral("TBD_FechamentoComissao.SQLRelatorioComissaoFrota"));
    relatorio.Parametros().Add(AddParamInt(QStringLiteral("CHAVE_FECHAMENTO"), fechamento));
    relatorio.Open();
    // Unlike the handler of the main list, this one does not test for CLC_ORIGEM, which is created
    // just below; it is set only after Open.
    relatorio.OnCalcFields = [](TClientDataSet &d) {
        d.FieldByName(QStringLiteral("CLC_ORIGEM"))->SetAsString(origemDe(d.FieldByName(QStringLiteral("NORIGEM_DOCUMENTO"))->AsInteger()));
    };
    CriarCampoCalculado(&relatorio, QStringLiteral("CLC_ORIGEM"), ftString, 80);
    FormatarCampos({relatorio.FieldByName(QStringLiteral("NVALOR_BASE")), relatorio.FieldByName(QStringLiteral("NVALOR_COMISSAO"))},
                   cfDinheiro);
    // A type past the end of the description table uses entry 0.
    const int tipoTexto = int(tipo) < int(std::size(DescricaoTipoComissaoCargo)) ? int(tipo) : 0;
    const QString filtro = QString::fromUtf8(DescricaoTipoComissaoCargo[tipoTexto]) + QStringLiteral(" - Funcionário: ")
                           + QString::number(m_pessoa()) + QLatin1Char(' ') + m_nome();
    const QString titulo = QStringLiteral("Relatório de Comissão - Data de fechamento: ")
                           + relatorio.FieldByName(QStringLiteral("DDATA_FECHAMENTO"))->AsDateTime().toString(u"dd/MM/yyyy");
    TParametros parametros;
    parametros.Add(AddParamBln(QStringLiteral("SIMPLIFICADO"), simplificado));
    DMRelatorios->frxDBRelatorio.DataSet = &relatorio;
    // The report object is shared and would keep pointing at a local dataset. The guard is
    // declared after relatorio, so it detaches the dataset before that is destroyed, also when
    // loading the report throws.
    const auto soltar = qScopeGuard([] { DMRelatorios->frxDBRelatorio.DataSet = nullptr; });
    DMRelatorios->CarregarRelatorio(DMRelatorios->frxPadrao, QStringLiteral("rptComissao.fr3"), titulo, filtro, {},
                                    &parametros, true);
}

// Posts the part of a salary that exceeds the commissions already posted. The user selects the
// commission rows and types the whole salary; the difference becomes a new payable.
void DespesasEntidade::mnuLancarSalarioSobreComissaoClick()
{
    const TField *chave = m_dados->FieldByName(campoChave);
    const TField *origem = m_dados->FieldByName(campoOrigem);
    const TField *total = m_dados->FieldByName(campoValorTotal);
    const QModelIndexList linhas = ui.grdDespesas->selectionModel()->selectedRows();
    double comissao = 0;
    for (const QModelIndex &linha : linhas) {
        // The sum relies on Abortar not returning, since otherwise the value of a row with another
        // origin would be added.
        if (m_dados->ValorNoRegistro(linha.row(), origem).toInt() != tdComissao)
            TMensagens::Abortar(QStringLiteral("A conta %1 não é um lançamento de comissão.")
                                    .arg(m_dados->ValorNoRegistro(linha.row(), chave).toInt()));
        comissao += m_dados->ValorNoRegistro(linha.row(), total).toDouble();
    }
    // An empty selection, or commissions that add up to zero or less, leave nothing to deduct from
    // a salary.
    if (linhas.isEmpty() || comissao <= 0) {
        TMensagens::Avisar(QStringLiteral("O valor das comissões selecionadas totalizam em zero, por isso não é "
                                          "possível fazer o lançamento do salário."));
        return;
    }
    if (!TMensagens::Questionar(QStringLiteral("Você deseja lançar o salário sobre o valor da comissão?")))
        return;
    double salario = 0;
    // Asks again after a refused amount and ends when the box is cancelled. salario is declared
    // outside the loop, so the last amount typed is kept between rounds.
    while (BoxReal(QStringLiteral("Salário"), QStringLiteral("Valor total do salário (inclusive comissão)"), salario, 250)) {
        // The margin absorbs rounding in the sum of doubles yet still catches a whole cent:
        // against commissions of 1000.00, a salary of 999.99 is refused.
        if (comissao - salario > tolerancia) {
            TMensagens::Erro(QStringLiteral("O valor do total do salário (incluindo a comissão) deve ser maior que o "
                                            "valor da comissão."));
            continue;
        }
        const int cargo = m_cargo();
        // The job position supplies the account group and payment type of the new account, so
        // nothing can be posted without one.
        if (cargo == 0) {
            TMensagens::Erro(QStringLiteral("O funcionário não está vinculado a um cargo."));
            return;
        }
        const TCargosFuncionarios registroCargo(cargo);
        // With a salary of 2500 and commissions of 900, the account is posted for 1600.
        const double valor = salario - comissao;
        TMetodosFinanceiro *financeiro = DllFinanceiro();
        // A missing entry yields 0, the same answer as a posting that created no account, so one
        // test covers both.
        const int conta = financeiro->LancarNovaConta
                              ? financeiro->LancarNovaConta(tcContaPagar, tdDespesaFuncionario, 0, valor, m_pessoa(),
                                                            registroCargo.GrupoContaSalario(),
                                                            registroCargo.TipoPagamentoSalario(), 0,
                                                            DataDoRegistro(DataHoraServidor().date()), false)
                              : 0;
        if (conta == 0) {
            TMensagens::Erro(QStringLiteral("O salário não foi lançado."));
            return;
        }
        // The first arg call fills %1 to %3 together, which leaves %4 for the account number.
        TMensagens::Avisar(QStringLiteral("O salário no valor de %1 (%2 - Comissão de %3) foi lançado com sucesso. "
                                          "Foi gerada a conta de número %4.")
                               .arg(FormatarCampoMonetario(valor, true), FormatarCampoMonetario(salario, true),
                                    FormatarCampoMonetario(comissao, true))
                               .arg(conta));
        Recarregar();
        // One posting ends the action; only a refused amount goes round the loop again.
        return;
    }
}
