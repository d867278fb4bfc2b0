/*
 * Splits an amount into installments and lets the user edit them before anything is sent. The
 * three constructors fill different members and end in iniciar(), which settles the condition, the
 * count and m_total, then reads stored rows or calls gerar(). Later changes of condition or count
 * come back to gerar(), which replaces the rows in the model. When the model reports a change,
 * atualizarTotais() writes the rows' sums back into m_total, so the next split starts from the
 * edited amounts. btnGerarContasClick() validates the rows, sends them and closes the dialog,
 * leaving the resulting keys for the caller.
 */
#include "tfrmparcelas.h"
#include "ui_tfrmparcelas.h"

#include "financeiroconstantes.h"
#include "modeloparcelas.h"
#include "permissoesfinanceiro.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Any type other than tcContaReceber takes the payable name, so each caller passes the receivable
// name first.
QString chaveFinanceiro(TTipoConta tipo, const char *receber, const char *pagar)
{
    return QString::fromLatin1(tipo == tcContaReceber ? receber : pagar);
}

// Without a data module or an instance the option reads as off instead of failing.
bool configuracao(const QString &nome)
{
    return dm && dm->Instancia() && dm->Instancia()->Configuracoes().Financeiro().AsBoolean(nome);
}

// Falls back to 0, which iniciar() finds in the combo as the blank "no condition" entry.
int configuracaoInteira(const QString &nome)
{
    return dm && dm->Instancia() ? dm->Instancia()->Configuracoes().Financeiro().AsInteger(nome) : 0;
}

// Due dates count from the server's day, so a workstation with a wrong clock does not shift them.
QDate hojeNoServidor()
{
    return DataHoraServidor().date();
}

} // namespace

// FValorTotal keeps its default here: in this mode iniciar() works out the total from the
// account's per-installment amounts, and the difference panel is hidden.
TfrmParcelas::TfrmParcelas(QWidget *AOwner, const ContaParcelada &conta)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmParcelas>()), TipoConta(conta.Tipo), m_modoConta(true), m_conta(conta),
      FDataVencimento(conta.Vencimento)
{
    iniciar();
}

// No due date is given, so FDataVencimento stays invalid and any rows generated later count from
// the server's day. A key of 0 is treated by iniciar() as a new document.
TfrmParcelas::TfrmParcelas(QWidget *AOwner, int AChaveCondicaoDocumento, TTipoConta ATipoConta, const Dinheiro &AValorTotal)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmParcelas>()), TipoConta(ATipoConta),
      FChaveCondicaoDocumento(AChaveCondicaoDocumento), FValorTotal(AValorTotal)
{
    iniciar();
}

// FChaveCondicaoDocumento stays 0, which makes iniciar() generate rows instead of reading stored
// ones. A default condition of 0 means the configured one is used.
TfrmParcelas::TfrmParcelas(QWidget *AOwner, const Dinheiro &AValorTotal, const QDate &ADataVencimento,
                           TTipoConta ATipoConta, int ACondicaoPagamentoPadrao, TOrigemDocumento ATipoDocumento,
                           int ADocumento)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmParcelas>()), TipoConta(ATipoConta), FValorTotal(AValorTotal),
      FDataVencimento(ADataVencimento), FCondicaoPagamentoPadrao(ACondicaoPagamentoPadrao),
      FTipoDocumento(ATipoDocumento), FDocumento(ADocumento)
{
    iniciar();
}

// Defined here because the header only forward-declares Ui::TfrmParcelas, and unique_ptr needs the
// complete type to delete it.
TfrmParcelas::~TfrmParcelas() = default;

void TfrmParcelas::executar(const std::function<void()> &acao)
{
    ExecutarEntrada(acao);
}

// Runs once, from each constructor. The order matters: the model before any rows, the combo's
// entries before the search for the condition, and m_total, m_quantidade and m_aVista before
// gerar(), which reads all three.
void TfrmParcelas::iniciar()
{
    ui->setupUi(this);
    // The model asks for a row's payment types through this callback; tiposDaLinha() caches them,
    // so repeated calls for one condition line cost a single query.
    m_modelo = new ModeloParcelas(CasasDecimaisMoeda(), [this](int linha) { return tiposDaLinha(linha); }, this);
    ui->ctgParcelas->setModel(m_modelo);
    ui->ctgParcelas->setItemDelegate(new DelegadoParcelas(ui->ctgParcelas));
    ui->ctgParcelas->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->ctgParcelas->verticalHeader()->hide();
    FiltroNumeros::instalar(ui->edtQtdParcelas, FiltroNumeros::Tipo::Inteiro);
    connect(m_modelo, &ModeloParcelas::parcelasAlteradas, this, [this] { atualizarTotais(); });
    // Filling the combo and selecting the first condition also change its index. Without the
    // m_iniciando guard, condicaoMudou() would run during setup and replace the count and rows
    // being prepared.
    connect(ui->cboCondicaoPagamento, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_iniciando)
            executar([this] { condicaoMudou(); });
    });
    // Waits for the end of editing, so typing 12 does not first generate a single installment for
    // the 1.
    connect(ui->edtQtdParcelas, &QLineEdit::editingFinished, this, [this] { executar([this] { quantidadeDigitada(); }); });
    connect(ui->btnMaisParcelas, &QToolButton::clicked, this, [this] { executar([this] { mudarQuantidade(1); }); });
    connect(ui->btnMenosParcelas, &QToolButton::clicked, this, [this] { executar([this] { mudarQuantidade(-1); }); });
    connect(ui->btnGerarContas, &QPushButton::clicked, this, [this] { executar([this] { btnGerarContasClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmParcelas::reject);

    ui->pnlDiferencas->setVisible(!m_modoConta);
    FPermissaoAlterarVencimento = PossuiPermissaoFinanceiro(
        chaveFinanceiro(TipoConta, "LCR_ALTERAR_DT_VENC", "LCP_ALTERAR_DT_VENC"));
    // Has to precede the findData() below, which can only find conditions already in the combo.
    preencherCondicoes();

    int condicao = 0;
    if (m_modoConta) {
        ui->chkDataCompetenciaMesAnterior->setChecked(
            configuracao(chaveFinanceiro(TipoConta, "LCR_COMPETENCIA_MES_ANTERIOR", "LCP_COMPETENCIA_MES_ANTERIOR")));
        condicao = m_conta.Condicao;
        // A count of zero or less becomes 1; otherwise the multiplications below would wipe out
        // the amounts.
        m_quantidade = qMax(1, m_conta.Quantidade);
        // The account holds the amounts of one installment.
        const ValoresParcelamento &p = m_conta.PorParcela;
        // Scaled up to the whole because gerar() splits a total: 3 installments of 100.00 give
        // 300.00 here.
        m_total.Valor = p.Valor * m_quantidade;
        m_total.Juros = p.Juros * m_quantidade;
        m_total.Desconto = p.Desconto * m_quantidade;
        m_total.Acrescimos = p.Acrescimos * m_quantidade;
        m_total.RetencaoImpostos = p.RetencaoImpostos * m_quantidade;
    } else {
        ui->pnlOpcoes->hide();
        ui->btnGerarContas->setText(QStringLiteral("&Ok"));
        // A stored document brings its own condition, count and amounts; FValorTotal then serves
        // only for comparison with the rows.
        if (FChaveCondicaoDocumento != 0) {
            const auto doc = MetodoConsulta(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLCadastro"),
                                            {AddParamInt(QStringLiteral("CHAVE"), FChaveCondicaoDocumento)});
            TOrvikClientDataSet *d = doc->CDS();
            condicao = d->GetInt(QStringLiteral("NCHCONDICAO_PAGAMENTO"));
            m_quantidade = qMax(1, d->GetInt(QStringLiteral("NQTD_PARCELAS")));
            const auto din = [d](const char *campo) {
                return d->FieldByName(QLatin1String(campo))->AsDinheiro();
            };
            m_total.Valor = din("NVALOR");
            m_total.Juros = din("NJUROS");
            m_total.Desconto = din("NDESCONTO");
            m_total.Acrescimos = din("NACRESCIMOS");
        } else {
            // The caller's condition wins over the configured default, which is looked up only
            // when the caller gave 0.
            condicao = FCondicaoPagamentoPadrao != 0
                           ? FCondicaoPagamentoPadrao
                           : configuracaoInteira(chaveFinanceiro(TipoConta, "NCHCOND_PAG_PADRAO_RECEBER",
                                                                 "NCHCOND_PAG_PADRAO_PAGAR"));
            m_total.Valor = FValorTotal;
        }
    }
    // findData() answers -1 for a condition that is not listed, and qMax turns that into index 0,
    // the blank entry.
    ui->cboCondicaoPagamento->setCurrentIndex(qMax(0, ui->cboCondicaoPagamento->findData(condicao)));
    // Read from the combo and not from the local variable, so an unlisted condition counts as none
    // here and in the lines below.
    m_aVista = m_condicoesAVista.value(condicaoEscolhida());
    ui->edtQtdParcelas->setText(QString::number(m_quantidade));
    const bool comCondicao = condicaoEscolhida() != 0;
    ui->edtQtdParcelas->setReadOnly(comCondicao);
    ui->UpDown->setEnabled(!comCondicao);
    // Without a condition the due dates are always open to editing; with one, only a user holding
    // the permission may move them.
    m_modelo->permitirVencimento(FPermissaoAlterarVencimento || !comCondicao);
    if (!m_modoConta && FChaveCondicaoDocumento != 0)
        lerParcelasGuardadas();
    else
        gerar(m_quantidade);
    ui->edtTotalDocumento->setText(FValorTotal.formatado(CasasDecimaisMoeda()));
    // From here on a change in the combo is the user's and regenerates the rows. gerar() also
    // reads this flag, so it must stay true until the first rows exist.
    m_iniciando = false;
}

// Fills the combo and, from the same query, the map that tells which conditions are paid at sight,
// so choosing one needs no further lookup for that.
void TfrmParcelas::preencherCondicoes()
{
    ui->cboCondicaoPagamento->addItem(QString(), 0);
    const auto lista = MetodoConsulta(FinanceiroIds::ListaCondicoes, {AddParamInt(QStringLiteral("TIPO"), TipoConta)});
    TOrvikClientDataSet *d = lista->CDS();
    for (d->First(); !d->Eof(); d->Next()) {
        const int chave = d->GetInt(Wire::CampoChave);
        ui->cboCondicaoPagamento->addItem(d->GetStr(QStringLiteral("TDESCRICAO")), chave);
        m_condicoesAVista.insert(chave, d->GetInt(QStringLiteral("LAVISTA")) != 0);
    }
}

// Returns 0 for the blank entry and also when nothing is selected, since an invalid variant
// converts to 0.
int TfrmParcelas::condicaoEscolhida() const
{
    return ui->cboCondicaoPagamento->currentData().toInt();
}

// Looks up the types accepted by one condition line, with 0 standing for rows that have no line.
// The line's key is enough for the cache because TipoConta does not change while the dialog lives.
QList<QPair<int, QString>> TfrmParcelas::tiposDaLinha(int chaveParcelaCondicao)
{
    auto it = m_tiposPorLinha.find(chaveParcelaCondicao);
    if (it == m_tiposPorLinha.end()) {
        QList<QPair<int, QString>> tipos;
        const auto lista = MetodoConsulta(FinanceiroIds::ListaTiposPagamento,
                                          {AddParamInt(QStringLiteral("TIPO"), TipoConta),
                                           AddParamInt(QStringLiteral("PARCELA_COND_PAGAMENTO"), chaveParcelaCondicao)});
        TOrvikClientDataSet *d = lista->CDS();
        for (d->First(); !d->Eof(); d->Next())
            tipos.append({d->GetInt(Wire::CampoChave), d->GetStr(QStringLiteral("TDESCRICAO"))});
        // An empty answer is stored too, so a line without types is not queried again for every
        // row.
        it = m_tiposPorLinha.insert(chaveParcelaCondicao, tipos);
    }
    return *it;
}

// Chosen conditions fix the count, so the field and the spin buttons are open only for the blank
// entry. The flags are set before gerar(), which reads m_aVista.
void TfrmParcelas::condicaoMudou()
{
    const int condicao = condicaoEscolhida();
    const bool comCondicao = condicao != 0;
    ui->edtQtdParcelas->setReadOnly(comCondicao);
    ui->UpDown->setEnabled(!comCondicao);
    m_modelo->permitirVencimento(FPermissaoAlterarVencimento || !comCondicao);
    m_aVista = m_condicoesAVista.value(condicao);
    // Payment at sight and no condition both start at 1 without asking the server; any other
    // condition takes its count from there, with 1 as the floor.
    m_quantidade = m_aVista || !comCondicao
                       ? 1
                       : qMax(1, MetodoToInt(FinanceiroIds::QuantidadeParcelasCondicao,
                                             {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)}));
    ui->edtQtdParcelas->setText(QString::number(m_quantidade));
    gerar(m_quantidade);
}

void TfrmParcelas::quantidadeDigitada()
{
    // A read-only field still emits editingFinished when it loses focus.
    if (ui->edtQtdParcelas->isReadOnly())
        return;
    // toInt() gives 0 for empty or unreadable text, so that is refused together with zero and
    // negative counts.
    const int quantidade = ui->edtQtdParcelas->text().toInt();
    if (quantidade <= 0) {
        ui->edtQtdParcelas->setFocus();
        TMensagens::Abortar(QStringLiteral("Quantidade de parcelas inválida."));
    }
    // Merely passing through the field must not regenerate, as that would overwrite the amounts
    // and dates edited in the rows.
    if (quantidade == m_quantidade)
        return;
    m_quantidade = quantidade;
    gerar(m_quantidade);
}

// Steps that would go below 1 are ignored: at 1, a step of -1 gives 0 and nothing happens. A
// chosen condition blocks both directions.
void TfrmParcelas::mudarQuantidade(int passo)
{
    if (condicaoEscolhida() != 0 || m_quantidade + passo < 1)
        return;
    m_quantidade += passo;
    ui->edtQtdParcelas->setText(QString::number(m_quantidade));
    gerar(m_quantidade);
}

// Rebuilds the whole list from m_total and the current choices; edits to single rows survive only
// through the sums in m_total and, without a condition, through their payment types.
void TfrmParcelas::gerar(int quantidade)
{
    CalculoParcelas::Vencimentos v;
    const QDate hoje = hojeNoServidor();
    v.Base = FDataVencimento.isValid() ? FDataVencimento : hoje;
    v.Hoje = hoje;
    v.AVista = m_aVista;
    const int condicao = condicaoEscolhida();
    v.ComCondicao = condicao != 0;
    if (v.ComCondicao) {
        // Each line of the condition says how its due date is found and which payment type it
        // suggests; they are passed on in the order the query returns them.
        const auto linhas = MetodoConsulta(FinanceiroIds::TiposPadraoCondicao,
                                           {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)});
        TOrvikClientDataSet *d = linhas->CDS();
        for (d->First(); !d->Eof(); d->Next())
            v.Linhas.append({d->GetInt(QStringLiteral("ORDEM")), TTiposVencimento(d->GetInt(QStringLiteral("NTIPO_VENCIMENTO"))),
                             d->GetInt(QStringLiteral("NVENCIMENTO")), d->GetInt(QStringLiteral("TIPO_PAGAMENTO"))});
    } else if (m_iniciando && m_modoConta) {
        // An account without a condition: every installment its type, a
        // month apart on the due day it was given.
        v.TiposSemCondicao = QList<int>(quantidade, m_conta.TipoCobranca);
        v.DiaMensal = v.Base.day();
    } else {
        // The types already chosen are carried over. Going from 2 rows to 3 passes only two types,
        // so the list may be shorter than the count.
        for (const Parcela &p : m_modelo->parcelas())
            v.TiposSemCondicao.append(p.TipoPagamento);
        v.DiaMensal = m_modoConta ? v.Base.day() : 0;
    }
    QList<Parcela> parcelas = CalculoParcelas::Gerar(m_total, quantidade, CasasDecimaisMoeda(), v);
    for (Parcela &p : parcelas) {
        // A type the installment's line does not accept is no type.
        QString descricao;
        for (const auto &[chave, texto] : tiposDaLinha(p.ChaveParcelaCondicao)) {
            if (chave == p.TipoPagamento)
                descricao = texto;
        }
        p.DescricaoTipoPagamento = descricao;
        // An empty description is the sign that no match was found, so a listed type whose own
        // text is empty is cleared as well.
        if (descricao.isEmpty())
            p.TipoPagamento = 0;
    }
    // Comes last because the model's old rows are still read above for their payment types.
    m_modelo->definir(parcelas);
}

// Brings back the rows as they were saved, without a new split, so amounts and dates edited
// earlier are kept.
void TfrmParcelas::lerParcelasGuardadas()
{
    const auto guardadas = MetodoConsulta(QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc.SQLCadastro"),
                                          {AddParamInt(QStringLiteral("COND_PAGAMENTO_DOC"), FChaveCondicaoDocumento)});
    QList<int> linhas;
    if (const int condicao = condicaoEscolhida()) {
        const auto l = MetodoConsulta(FinanceiroIds::TiposPadraoCondicao,
                                      {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)});
        for (l->CDS()->First(); !l->CDS()->Eof(); l->CDS()->Next())
            linhas.append(l->CDS()->GetInt(QStringLiteral("ORDEM")));
    }
    QList<Parcela> parcelas;
    TOrvikClientDataSet *d = guardadas->CDS();
    for (d->First(); !d->Eof(); d->Next()) {
        const auto din = [d](const char *campo) {
            return d->FieldByName(QLatin1String(campo))->AsDinheiro();
        };
        Parcela p;
        p.Chave = d->GetInt(Wire::CampoChave);
        // Stored rows and condition lines are paired by position: the third row takes the third
        // line. Past the end of the list value() gives 0, the same as having no line.
        p.ChaveParcelaCondicao = linhas.value(int(parcelas.size()));
        p.Numero = d->GetInt(QStringLiteral("NPARCELA"));
        p.Valor = din("NVALOR");
        p.Juros = din("NJUROS");
        p.Desconto = din("NDESCONTO");
        p.Acrescimos = din("NACRESCIMOS");
        // Percentages are worked out again from the amounts just read, which therefore must be
        // filled first.
        p.PercentualJuros = CalculoParcelas::Percentual(p.Juros, p.Valor);
        p.PercentualDesconto = CalculoParcelas::Percentual(p.Desconto, p.Valor);
        p.PercentualAcrescimos = CalculoParcelas::Percentual(p.Acrescimos, p.Valor);
        p.Total = din("NVALORTOTAL");
        p.Vencimento = d->GetData(QStringLiteral("DDATA_VENCIMENTO"));
        p.TipoPagamento = d->GetInt(QStringLiteral("NCHTIPO_PAGAMENTO"));
        // Only the description depends on the match. Unlike in gerar(), a type the line does not
        // list keeps its key here.
        for (const auto &[chave, texto] : tiposDaLinha(p.ChaveParcelaCondicao)) {
            if (chave == p.TipoPagamento)
                p.DescricaoTipoPagamento = texto;
        }
        parcelas.append(p);
    }
    m_modelo->definir(parcelas);
}

// Works from the model's rows alone, so the totals follow both a regenerated list and a single
// edited cell.
void TfrmParcelas::atualizarTotais()
{
    const ValoresParcelamento soma = CalculoParcelas::Somar(m_modelo->parcelas());
    // The condition document takes the installments' sums.
    m_total = soma;
    const int casas = CasasDecimaisMoeda();
    const auto percentual = [casas](const Dinheiro &d) { return d.formatadoSemSimbolo(casas) + QStringLiteral(" %"); };
    ui->edtValorReal->setText(soma.Valor.formatadoSemSimbolo(casas));
    ui->edtJurosTotal->setText(soma.Juros.formatadoSemSimbolo(casas));
    ui->edtPercJurosTotal->setText(percentual(CalculoParcelas::Percentual(soma.Juros, soma.Valor)));
    ui->edtDescontoTotal->setText(soma.Desconto.formatadoSemSimbolo(casas));
    ui->edtPercDescontoTotal->setText(percentual(CalculoParcelas::Percentual(soma.Desconto, soma.Valor)));
    ui->edtAcrescimosTotal->setText(soma.Acrescimos.formatadoSemSimbolo(casas));
    ui->edtPercAcrescimosTotal->setText(percentual(CalculoParcelas::Percentual(soma.Acrescimos, soma.Valor)));
    // Adds up each row's own Total, which is kept apart from the four sums above.
    Dinheiro total;
    for (const Parcela &p : m_modelo->parcelas())
        total += p.Total;
    ui->edtTotalGeral->setText(total.formatadoSemSimbolo(casas));
    const Dinheiro diferenca = total - FValorTotal;
    // With a document of 100.00, rows adding up to 105.00 show 5.00 as "Troco", and rows adding up
    // to 95.00 show -5.00 as "Diferença". An exact match shows zero under "Troco".
    ui->lblDiferenca->setText(diferenca >= Dinheiro() ? QStringLiteral("Troco") : QStringLiteral("Diferença"));
    ui->edtDiferenca->setText(diferenca.formatado(casas));
}

// Each failed check ends the method through Abortar, so the server is called only with rows that
// passed, and the dialog stays open for correction.
void TfrmParcelas::btnGerarContasClick()
{
    // A cell still being typed in is written first.
    ui->btnGerarContas->setFocus();
    const QList<Parcela> &parcelas = m_modelo->parcelas();
    // Validar() answers with the text of the problem; an empty text means the rows are accepted.
    if (const QString falha = CalculoParcelas::Validar(parcelas); !falha.isEmpty())
        TMensagens::Abortar(falha);
    if (m_modoConta) {
        m_chavesContas = TMetodosRest::RestToMatrizInt(
            FinanceiroIds::MetodoContaComParcelas,
            CalculoParcelas::ParametrosContaComParcelas(m_conta, ui->chkDataCompetenciaMesAnterior->isChecked(),
                                                        condicaoEscolhida(), parcelas),
            true);
    } else {
        // Only the plain amounts are compared with the document. Interest, discount and additions
        // stay out, while the difference on screen uses the rows' totals.
        const Dinheiro soma = CalculoParcelas::Somar(parcelas).Valor;
        if (!CalculoParcelas::ConfereComDocumento(soma, FValorTotal))
            TMensagens::Abortar(CalculoParcelas::MensagemDiferencaDocumento(soma, FValorTotal));
        CondicaoDocumento condicao;
        // Zero for a new document, the stored key otherwise; the key returned below replaces it,
        // so ChaveCondicaoDocumento() answers in both cases.
        condicao.Chave = FChaveCondicaoDocumento;
        condicao.Origem = FTipoDocumento;
        condicao.Documento = FDocumento;
        condicao.Condicao = condicaoEscolhida();
        condicao.AVista = m_aVista;
        condicao.Tipo = TipoConta;
        condicao.Valores = CalculoParcelas::Somar(parcelas);
        FChaveCondicaoDocumento = TMetodosRest::RestToInt(
            FinanceiroIds::MetodoCondicaoDocumento, CalculoParcelas::ParametrosCondicaoDocumento(condicao, parcelas), true);
    }
    // Reached only after the server call returned, so the caller can read the keys once the dialog
    // reports acceptance.
    QDialog::accept();
}

// Qt also sends Esc and the window's close button through reject(), so these ask the same question
// as the Cancel button. Answering no leaves the dialog and its rows untouched.
void TfrmParcelas::reject()
{
    if (TMensagens::Questionar(QStringLiteral("Você tem certeza que deseja cancelar o lançamento das parcelas?")))
        QDialog::reject();
}
