/*
 * Splits a document's total into installment lines and turns them into an answer the caller reads
 * once the dialog closes. Two parallel lists hold the state: m_linhas the widgets,
 * FParcelasPagamento the data, with index i meaning the same installment in both. Choosing a
 * condition refills m_condicao and rebuilds both lists; under the blank condition the user adds
 * and removes lines by hand. Signals from a line find its index through indiceDe and write to the
 * data, while m_carregando silences the combo boxes as code fills them.
 */
#include "tfrmlancarpagamento.h"
#include "ui_tfrmlancarpagamento.h"

#include "calculoparcelas.h"
#include "financeiroconstantes.h"
#include "tfrmchequerecebido.h"

#include "constanteswire.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// The payment type combos keep the type's modality in this role, while the condition combo reuses
// the same role for its LAVISTA flag, so what a value means depends on the combo it was read from.
constexpr int PapelModalidade = Qt::UserRole + 1;
constexpr int PapelMinimoVoucher = Qt::UserRole + 2;

// Decides whether a line shows its info button. The cases must match those informacoes handles: a
// modality added only here gives a button that opens nothing.
bool temInformacoes(TModalidadesPagamento modalidade)
{
    return modalidade == mpCheque || modalidade == mpCartao || modalidade == mpVoucher;
}

} // namespace

TfrmLancarPagamento::TfrmLancarPagamento(QWidget *AOwner, TTipoConta ATipoConta, const Dinheiro &AValorTotal,
                                         const QDate &ADataVencimento, TEditorCartao AEditorCartao)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmLancarPagamento>()), m_editorCartao(std::move(AEditorCartao)),
      FValorTotal(AValorTotal), FDataVencimento(ADataVencimento)
{
    iniciar();
    ExecutarEntrada([&] { novaEntrada(ATipoConta); });
}

// An answer with no readable condition starts a receivable entry, one made for another total
// starts afresh but keeps its kind, and a matching one is loaded line by line. With an answer for
// 100,00 and an AValorTotal of 120,00, the old lines are dropped and one empty line opens against
// 120,00.
TfrmLancarPagamento::TfrmLancarPagamento(QWidget *AOwner, const RespostaPagamento &ADados, const Dinheiro &AValorTotal,
                                         const QDate &ADataVencimento, TEditorCartao AEditorCartao)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmLancarPagamento>()), m_editorCartao(std::move(AEditorCartao)),
      FValorTotal(AValorTotal), FDataVencimento(ADataVencimento)
{
    iniciar();
    ExecutarEntrada([&] {
        const std::optional<CondicaoPagamentoEntrada> anterior = LancamentoPagamento::LerCondicao(ADados);
        if (!anterior)
            novaEntrada(tcContaReceber);
        else if (!LancamentoPagamento::MesmoTotal(anterior->Valor, AValorTotal))
            novaEntrada(anterior->TipoCondicao == tcContaPagar ? tcContaPagar : tcContaReceber);
        else
            carregarResposta(ADados, *anterior);
    });
}

// Defaulted here, where the generated Ui class is complete: the header only declares it, and
// unique_ptr needs the full type to delete it.
TfrmLancarPagamento::~TfrmLancarPagamento() = default;

void TfrmLancarPagamento::iniciar()
{
    ui->setupUi(this);
    // No caption and no border icons: the dialog ends by its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    // The designed line is only the look of every line added.
    ui->pnlLinha->hide();
    // Out of the layout but still a child of the dialog, so adicionarParcela can go on copying its
    // sizes, texts and formats.
    ui->layoutParcelas->removeWidget(ui->pnlLinha);

    // One menu serves every line. The value field that opens it first stores its index in
    // FPainelSelecionado, where recalcular looks for it.
    m_menuValor = new QMenu(this);
    QAction *recalcularAcao = m_menuValor->addAction(QStringLiteral("&Recalcular parcelas a partir desta parcela"));
    recalcularAcao->setObjectName(QStringLiteral("mnuRecalcularParcelas"));
    connect(recalcularAcao, &QAction::triggered, this, [this] { ExecutarEntrada([this] { recalcular(); }); });

    // Filling and preselecting the combo also emit this signal. Without the m_carregando test,
    // loading an earlier answer would generate the condition's installments and then add the
    // answer's own lines after them.
    connect(ui->cboCondicaoPagamento, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carregando)
            ExecutarEntrada([this] { condicaoMudou(); });
    });
    connect(ui->btnAdicionarParcela, &QPushButton::clicked, this,
            [this] { ExecutarEntrada([this] { btnAdicionarParcelaClick(); }); });
    connect(ui->btnFinalizar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnFinalizarClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmLancarPagamento::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    ui->cboCondicaoPagamento->setFocus();
}

// Opens on the blank condition with one free line of no value. The condition is set before the
// line is added, because adicionarParcela asks condicaoEscolhida whether to show the remove
// button. Lines are not cleared here, so none may exist yet.
void TfrmLancarPagamento::novaEntrada(TTipoConta ATipoConta)
{
    FTipoCondicao = ATipoConta;
    FChaveCondicaoPagamentoDocumento = 0;
    preencherCondicoes();
    m_carregando = true;
    ui->cboCondicaoPagamento->setCurrentIndex(0);
    m_carregando = false;
    preencherCondicaoDocumento();
    adicionarParcela(0, 0, QString(), dataBase(), Dinheiro(), Dinheiro());
}

QDate TfrmLancarPagamento::dataBase() const
{
    return FDataVencimento.isValid() ? FDataVencimento : DataHoraServidor().date();
}

// Rebuilds the lines from the answer, not from the condition, so values, dates and types edited
// earlier survive. Like novaEntrada, it expects no lines to exist yet.
void TfrmLancarPagamento::carregarResposta(const RespostaPagamento &ADados, const CondicaoPagamentoEntrada &condicao)
{
    using LancamentoPagamento::Valor;
    m_condicao = condicao;
    FTipoCondicao = condicao.TipoCondicao == tcContaPagar ? tcContaPagar : tcContaReceber;
    FValorTotal = condicao.Valor;
    FChaveCondicaoPagamentoDocumento = 0;
    FDataVencimento = Valor(ADados.parcelas, 0, QLatin1StringView("DDATA_VENCIMENTO")).toDate();
    preencherCondicoes();
    m_carregando = true;
    ui->cboCondicaoPagamento->setCurrentIndex(qMax(0, ui->cboCondicaoPagamento->findData(condicao.Condicao)));
    m_carregando = false;

    // The condition's lines in step with the installments: each line's key
    // chooses the payment types its installment accepts.
    QList<int> linhasCondicao;
    if (condicao.Condicao != 0) {
        const auto linhas = MetodoConsulta(QStringLiteral("TBD_ParcelasCondicoesPagamento.SQLCadastro"),
                                           {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao.Condicao)});
        for (TOrvikClientDataSet *d = linhas->CDS(); !d->Eof(); d->Next())
            linhasCondicao.append(d->GetInt(Wire::CampoChave));
    }
    const ConjuntoDados &parcelas = ADados.parcelas;
    for (int i = 0; i < parcelas.linhas.size(); ++i) {
        const auto campo = [&](const char *nome) { return Valor(parcelas, i, QLatin1StringView(nome)); };
        adicionarParcela(linhasCondicao.value(i), campo("NCHTIPO_PAGAMENTO").toInt(), campo("TNUMERO_VOUCHER").toString(),
                         campo("DDATA_VENCIMENTO").toDate(), Dinheiro::deValor(campo("NDESCONTO")).value_or(Dinheiro()),
                         Dinheiro::deValor(campo("NVALOR")).value_or(Dinheiro()));
    }
    // Card and cheque data belong to the installment of NPARCELA k + 1.
    for (int i = 0; i < parcelas.linhas.size(); ++i) {
        // This needs a second pass, since a row may name a line the first loop had not added when
        // it reached that row. Numbers count from 1, so 2 goes to index 1, while 0 gives -1 and is
        // skipped.
        const int k = Valor(parcelas, i, QLatin1StringView("NPARCELA")).toInt() - 1;
        if (k < 0 || k >= FParcelasPagamento.size())
            continue;
        TParcelaPagamento &p = FParcelasPagamento[k];
        p.DadosCartao = ADados.cartoes.value(k);
        p.DadosCheque = ADados.cheques.value(k);
        p.NumeroVoucher = Valor(parcelas, i, QLatin1StringView("TNUMERO_VOUCHER")).toString();
    }
    ui->btnAdicionarParcela->setVisible(condicaoEscolhida() == 0);
    atualizarTotais();
}

// Item 0 is the blank condition with key 0, read elsewhere as free installments. It must stay
// first: novaEntrada selects it by index and a failed search falls back to it. FTipoCondicao must
// be set before the call, because it filters the query.
void TfrmLancarPagamento::preencherCondicoes()
{
    m_carregando = true;
    ui->cboCondicaoPagamento->clear();
    ui->cboCondicaoPagamento->addItem(QString(), 0);
    const auto lista = MetodoConsulta(FinanceiroIds::ListaCondicoes, {AddParamInt(QStringLiteral("TIPO"), FTipoCondicao)});
    for (TOrvikClientDataSet *d = lista->CDS(); !d->Eof(); d->Next()) {
        ui->cboCondicaoPagamento->addItem(d->GetStr(QStringLiteral("TDESCRICAO")), d->GetInt(Wire::CampoChave));
        ui->cboCondicaoPagamento->setItemData(ui->cboCondicaoPagamento->count() - 1,
                                              d->GetInt(QStringLiteral("LAVISTA")) != 0, PapelModalidade);
    }
    m_carregando = false;
}

int TfrmLancarPagamento::condicaoEscolhida() const
{
    return ui->cboCondicaoPagamento->currentData().toInt();
}

void TfrmLancarPagamento::preencherCondicaoDocumento()
{
    const int condicao = condicaoEscolhida();
    m_condicao.Chave = FChaveCondicaoPagamentoDocumento;
    m_condicao.Condicao = condicao;
    m_condicao.AVista = ui->cboCondicaoPagamento->currentData(PapelModalidade).toBool();
    m_condicao.TipoCondicao = FTipoCondicao;
    // Free installments have no count yet; 0 stands until btnFinalizarClick writes the number of
    // lines.
    m_condicao.QuantidadeParcelas =
        condicao == 0 ? 0
                      : MetodoToInt(QStringLiteral("TBD_CondicoesPagamento.SQLQuantidadeParcelas"),
                                    {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)});
    m_condicao.Valor = FValorTotal;
}

// gerarParcelas reads AVista and QuantidadeParcelas from m_condicao, so that must be refilled
// first. In the other order, going from a condition of 2 installments to one of 3 would ask for 2.
void TfrmLancarPagamento::condicaoMudou()
{
    preencherCondicaoDocumento();
    gerarParcelas();
    ui->btnAdicionarParcela->setVisible(condicaoEscolhida() == 0);
}

// Deleting the frame deletes the widgets inside it and takes it out of the layout. Both lists are
// emptied together to keep their indexes matched, and the selection is dropped because its line is
// gone.
void TfrmLancarPagamento::removerTodas()
{
    for (const Linha &l : std::as_const(m_linhas))
        delete l.painel;
    m_linhas.clear();
    FParcelasPagamento.clear();
    FPainelSelecionado = -1;
}

// Replaces every line, so nothing typed before is carried over. It relies on m_condicao already
// describing the chosen condition.
void TfrmLancarPagamento::gerarParcelas()
{
    removerTodas();
    const QDate hoje = DataHoraServidor().date();
    const QDate base = dataBase();
    const int condicao = condicaoEscolhida();
    if (condicao == 0) {
        adicionarParcela(0, 0, QString(), base, Dinheiro(), Dinheiro());
        return;
    }
    CalculoParcelas::Vencimentos v;
    v.Base = base;
    v.Hoje = hoje;
    v.ComCondicao = true;
    v.AVista = m_condicao.AVista;
    const auto linhas = MetodoConsulta(FinanceiroIds::TiposPadraoCondicao, {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)});
    for (TOrvikClientDataSet *d = linhas->CDS(); !d->Eof(); d->Next())
        v.Linhas.append({d->GetInt(QStringLiteral("ORDEM")), TTiposVencimento(d->GetInt(QStringLiteral("NTIPO_VENCIMENTO"))),
                         d->GetInt(QStringLiteral("NVENCIMENTO")), d->GetInt(QStringLiteral("TIPO_PAGAMENTO"))});
    ValoresParcelamento total;
    total.Valor = FValorTotal;
    // AVista overrides the stored count: with AVista set and a QuantidadeParcelas of 3, Gerar is
    // still asked for 1.
    const int quantidade = m_condicao.AVista ? 1 : m_condicao.QuantidadeParcelas;
    for (const Parcela &p : CalculoParcelas::Gerar(total, quantidade, CasasDecimaisMoeda(), v))
        adicionarParcela(p.ChaveParcelaCondicao, p.TipoPagamento, QString(), p.Vencimento, Dinheiro(), p.Valor);
}

// Copies the look of the hidden designed line into new widgets, then appends widgets and data to
// the two lists. The signals are connected only after both appends, so no handler runs for a line
// indiceDe cannot find.
void TfrmLancarPagamento::adicionarParcela(int AChaveParcelaCondicao, int ATipoPagamento, const QString &ANumeroVoucher,
                                           const QDate &AData, const Dinheiro &ADesconto, const Dinheiro &AValor)
{
    Linha l;
    l.painel = new QFrame(ui->pnlParcelas);
    l.painel->setFrameShape(ui->pnlLinha->frameShape());
    l.painel->setMinimumHeight(ui->pnlLinha->minimumHeight());
    l.painel->setMaximumHeight(ui->pnlLinha->maximumHeight());
    auto *layout = new QHBoxLayout(l.painel);
    l.numero = new QLabel(l.painel);
    l.numero->setStyleSheet(ui->lblNumParcela->styleSheet());
    l.numero->setMinimumWidth(ui->lblNumParcela->minimumWidth());
    l.tipo = new QComboBox(l.painel);
    l.tipo->setObjectName(QStringLiteral("cboTipoPagamento"));
    l.tipo->setMinimumWidth(ui->cboTipoPagamento->minimumWidth());
    l.vencimento = new QDateEdit(l.painel);
    l.vencimento->setObjectName(QStringLiteral("dtpVencimento"));
    l.vencimento->setCalendarPopup(true);
    l.vencimento->setDisplayFormat(ui->dtpVencimento->displayFormat());
    auto *moeda = new QLabel(ui->lblMoeda->text(), l.painel);
    l.valor = new QLineEdit(l.painel);
    l.valor->setObjectName(QStringLiteral("edtValor"));
    l.valor->setMaximumWidth(ui->edtValor->maximumWidth());
    l.valor->setAlignment(ui->edtValor->alignment());
    l.valor->setContextMenuPolicy(Qt::CustomContextMenu);
    FiltroNumeros::instalar(l.valor, FiltroNumeros::Tipo::Decimal);
    l.info = new QToolButton(l.painel);
    l.info->setObjectName(QStringLiteral("btnInfo"));
    l.info->setText(ui->btnInfo->text());
    l.info->setToolTip(ui->btnInfo->toolTip());
    l.remover = new QToolButton(l.painel);
    l.remover->setObjectName(QStringLiteral("btnRemoverParcela"));
    l.remover->setText(ui->btnRemoverParcela->text());
    l.remover->setToolTip(ui->btnRemoverParcela->toolTip());
    for (QWidget *w : {static_cast<QWidget *>(l.numero), static_cast<QWidget *>(l.tipo),
                       static_cast<QWidget *>(l.vencimento), static_cast<QWidget *>(moeda),
                       static_cast<QWidget *>(l.valor), static_cast<QWidget *>(l.info),
                       static_cast<QWidget *>(l.remover)})
        layout->addWidget(w);
    layout->addStretch();
    for (QWidget *w : {static_cast<QWidget *>(l.tipo), static_cast<QWidget *>(l.vencimento),
                       static_cast<QWidget *>(l.valor)})
        w->installEventFilter(this);
    // Before the closing spacer.
    ui->layoutParcelas->insertWidget(ui->layoutParcelas->count() - 1, l.painel);

    // The payment types the condition's line accepts (all of the kind for
    // a free installment).
    m_carregando = true;
    l.tipo->addItem(QString(), 0);
    const auto tipos = MetodoConsulta(FinanceiroIds::ListaTiposPagamento,
                                      {AddParamInt(QStringLiteral("TIPO"), FTipoCondicao),
                                       AddParamInt(QStringLiteral("PARCELA_COND_PAGAMENTO"), AChaveParcelaCondicao)});
    for (TOrvikClientDataSet *d = tipos->CDS(); !d->Eof(); d->Next()) {
        l.tipo->addItem(d->GetStr(QStringLiteral("TDESCRICAO")), d->GetInt(Wire::CampoChave));
        const int item = l.tipo->count() - 1;
        l.tipo->setItemData(item, d->GetInt(QStringLiteral("NMODALIDADE")), PapelModalidade);
        l.tipo->setItemData(item, d->GetInt(QStringLiteral("NQTD_MIN_CARACTERES_VOUCHER")), PapelMinimoVoucher);
    }
    // A type the query did not return gives -1, which becomes 0, the blank item. The data below is
    // read back from the item and not from ATipoPagamento, so the combo and the stored type agree.
    const int item = qMax(0, l.tipo->findData(ATipoPagamento));
    l.tipo->setCurrentIndex(item);
    m_carregando = false;

    TParcelaPagamento p;
    p.ChaveParcelaCondicao = AChaveParcelaCondicao;
    p.NumeroVoucher = ANumeroVoucher;
    p.TipoPagamento.ID = l.tipo->itemData(item).toInt();
    p.TipoPagamento.Modalidade = TModalidadesPagamento(l.tipo->itemData(item, PapelModalidade).toInt());
    p.TipoPagamento.QtdCaracteresVoucher = l.tipo->itemData(item, PapelMinimoVoucher).toInt();
    p.Valor = AValor;
    p.ValorDesconto = ADesconto;
    p.DataVencimento = AData.isValid() ? AData : dataBase();
    FParcelasPagamento.append(p);
    m_linhas.append(l);
    const int i = int(m_linhas.size()) - 1;
    FPainelSelecionado = i;
    l.numero->setText(QString::number(i + 1));
    l.vencimento->setDate(p.DataVencimento);
    mostrarValor(i);
    l.info->setVisible(temInformacoes(p.TipoPagamento.Modalidade));
    l.remover->setVisible(condicaoEscolhida() == 0);

    // The handlers capture the widget and look up its index when they run. A captured index would
    // go stale: after the first of three lines is removed, the last one moves from 2 to 1.
    connect(l.tipo, &QComboBox::currentIndexChanged, this, [this, w = l.tipo] {
        if (!m_carregando)
            tipoEscolhido(indiceDe(w));
    });
    connect(l.vencimento, &QDateEdit::dateChanged, this, [this, w = l.vencimento](const QDate &escolhida) {
        if (const int k = indiceDe(w); k >= 0)
            FParcelasPagamento[k].DataVencimento = escolhida;
    });
    connect(l.valor, &QLineEdit::editingFinished, this, [this, w = l.valor] { valorDigitado(indiceDe(w)); });
    connect(l.valor, &QLineEdit::customContextMenuRequested, this, [this, w = l.valor] {
        FPainelSelecionado = indiceDe(w);
        m_menuValor->popup(w->mapToGlobal(QPoint(0, 0)));
    });
    connect(l.info, &QToolButton::clicked, this, [this, w = l.info] {
        ExecutarEntrada([this, w] { informacoes(indiceDe(w)); });
    });
    connect(l.remover, &QToolButton::clicked, this, [this, w = l.remover] { removerParcela(indiceDe(w)); });

    atualizarTotais();
    // Only a further line that still needs a type takes the focus, and only in a dialog already on
    // screen. Lines added by the constructor leave the focus to showEvent.
    if (isVisible() && ATipoPagamento == 0 && i > 0)
        l.tipo->setFocus();
}

int TfrmLancarPagamento::indiceDe(QObject *controle) const
{
    for (int i = 0; i < m_linhas.size(); ++i) {
        const Linha &l = m_linhas[i];
        if (controle == l.tipo || controle == l.vencimento || controle == l.valor || controle == l.info
            || controle == l.remover)
            return i;
    }
    return -1;
}

// Records the line being edited and lets the event go on. The filter sits only on line controls,
// so moving to a button or to the condition keeps the last line selected.
bool TfrmLancarPagamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (const int i = indiceDe(objeto); i >= 0)
            FPainelSelecionado = i;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmLancarPagamento::tipoEscolhido(int i)
{
    if (i < 0)
        return;
    QComboBox *combo = m_linhas[i].tipo;
    TParcelaPagamento &p = FParcelasPagamento[i];
    p.TipoPagamento.ID = combo->currentData().toInt();
    p.TipoPagamento.Modalidade = TModalidadesPagamento(p.TipoPagamento.ID != 0 ? combo->currentData(PapelModalidade).toInt() : 0);
    p.TipoPagamento.QtdCaracteresVoucher = combo->currentData(PapelMinimoVoucher).toInt();
    // Only the data the new type takes is kept.
    switch (p.TipoPagamento.Modalidade) {
    case mpCheque:
        p.DadosCartao.reset();
        break;
    case mpCartao:
        p.DadosCheque.reset();
        break;
    case mpVoucher:
        p.NumeroVoucher.clear();
        break;
    default:
        p.DadosCartao.reset();
        p.DadosCheque.reset();
        p.NumeroVoucher.clear();
    }
    m_linhas[i].info->setVisible(temInformacoes(p.TipoPagamento.Modalidade));
}

// Parses the text, stores it and writes the stored amount back, so the field shows what the totals
// count. Other methods call it to take in a value whose field has not been left yet.
void TfrmLancarPagamento::valorDigitado(int i)
{
    if (i < 0)
        return;
    FParcelasPagamento[i].Valor = Dinheiro::deDigitado(m_linhas[i].valor->text());
    mostrarValor(i);
    atualizarTotais();
}

void TfrmLancarPagamento::mostrarValor(int i)
{
    m_linhas[i].valor->setText(FParcelasPagamento[i].Valor.formatadoSemSimbolo(CasasDecimaisMoeda()));
}

void TfrmLancarPagamento::informacoes(int i)
{
    if (i < 0)
        return;
    // The cheque and card editors receive p.Valor, so the amount is read again before one opens. A
    // tool button does not take the focus when clicked, and a value just typed could still be
    // waiting in its field.
    ui->cboCondicaoPagamento->setFocus();
    valorDigitado(i);
    TParcelaPagamento &p = FParcelasPagamento[i];
    switch (p.TipoPagamento.Modalidade) {
    case mpCheque: {
        TfrmChequeRecebido cheque(this, p.DadosCheque, p.Valor, p.TipoPagamento.ID);
        if (cheque.exec() == QDialog::Accepted)
            p.DadosCheque = cheque.DadosCheque();
        break;
    }
    case mpCartao:
        if (m_editorCartao) {
            if (auto dados = m_editorCartao(this, p.DadosCartao, p.TipoPagamento.ID, p.Valor, p.DataVencimento))
                p.DadosCartao = std::move(dados);
        }
        break;
    case mpVoucher: {
        QString numero = p.NumeroVoucher;
        // Repeats until the number is long enough or the box is cancelled, which keeps the earlier
        // number. With a minimum of 6, "123" brings the error and the box again, while "123456" is
        // stored.
        while (BoxTexto(QStringLiteral("Voucher"), QStringLiteral("Informe o nº do voucher"), numero, 60)) {
            if (numero.size() < p.TipoPagamento.QtdCaracteresVoucher) {
                TMensagens::Erro(QStringLiteral("A quantidade de caracteres mínima para o número do voucher é %1.")
                                     .arg(p.TipoPagamento.QtdCaracteresVoucher));
                continue;
            }
            p.NumeroVoucher = numero;
            break;
        }
        break;
    }
    default:
        break;
    }
}

void TfrmLancarPagamento::removerParcela(int i)
{
    // A condition fixes its own installments, so lines go only from a free entry, and the last one
    // stays.
    if (m_linhas.size() <= 1 || i < 0 || condicaoEscolhida() != 0)
        return;
    delete m_linhas[i].painel;
    m_linhas.removeAt(i);
    FParcelasPagamento.removeAt(i);
    // Numbers follow the position: removing the second of three lines turns the old 3 into 2.
    for (int k = i; k < m_linhas.size(); ++k)
        m_linhas[k].numero->setText(QString::number(k + 1));
    FPainelSelecionado = -1;
    atualizarTotais();
}

// The selected line's typed value is stored first, so the calculation starts from what the user
// sees. FPainelSelecionado is -1 after a removal, hence the range test. Recalcular receives the
// whole list, so every value is shown again.
void TfrmLancarPagamento::recalcular()
{
    const int i = FPainelSelecionado;
    if (i < 0 || i >= m_linhas.size())
        return;
    valorDigitado(i);
    LancamentoPagamento::Recalcular(FParcelasPagamento, i, FValorTotal, CasasDecimaisMoeda());
    for (int k = 0; k < m_linhas.size(); ++k)
        mostrarValor(k);
    atualizarTotais();
}

// Sums the stored data and not the fields, so a typed value counts only after valorDigitado has
// stored it.
void TfrmLancarPagamento::atualizarTotais()
{
    const int casas = CasasDecimaisMoeda();
    const Dinheiro pago = FParcelasPagamento.GetSomaParcelas();
    ui->lblTotalPago->setText(QStringLiteral("Total pago ") + pago.formatado(casas));
    ui->lblTotalDesconto->setText(QStringLiteral("Desconto ") + FParcelasPagamento.GetSomaDesconto().formatado(casas));
    ui->lblTotal->setText(QStringLiteral("Total ") + FValorTotal.formatado(casas));
    const QString diferenca = LancamentoPagamento::TextoDiferenca(pago, FValorTotal, casas);
    ui->lblDiferenca->setText(diferenca);
    ui->lblDiferenca->setVisible(!diferenca.isEmpty());
}

void TfrmLancarPagamento::keyPressEvent(QKeyEvent *evento)
{
    if (evento->modifiers().testFlag(Qt::ControlModifier) && (evento->key() == Qt::Key_P || evento->key() == Qt::Key_F1)) {
        ui->btnAdicionarParcela->click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Tests the condition itself because hiding the button does not stop the shortcut in
// keyPressEvent: click() works on a hidden button as long as it is enabled.
void TfrmLancarPagamento::btnAdicionarParcelaClick()
{
    if (condicaoEscolhida() == 0)
        adicionarParcela(0, 0, QString(), dataBase(), Dinheiro(), Dinheiro());
}

// Takes in pending values, then checks the lines, then builds the answer. m_resposta must be
// filled before accept(), because the caller reads Resposta() once the dialog has closed.
void TfrmLancarPagamento::btnFinalizarClick()
{
    ui->cboCondicaoPagamento->setFocus();
    // Values typed and not yet left count as typed.
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (Dinheiro::deDigitado(m_linhas[i].valor->text()) != FParcelasPagamento[i].Valor)
            valorDigitado(i);
    }
    // A condition keeps the count read when it was chosen; for free installments the number of
    // lines is settled only now.
    if (condicaoEscolhida() == 0)
        m_condicao.QuantidadeParcelas = int(FParcelasPagamento.size());
    const QString falha = LancamentoPagamento::Validar(FParcelasPagamento, FValorTotal);
    if (!falha.isEmpty())
        TMensagens::Abortar(falha);
    m_resposta = LancamentoPagamento::Resposta(m_condicao, FParcelasPagamento);
    accept();
}
