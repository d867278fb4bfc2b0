/*
 * Settles a group of payable and receivable accounts with one or more payment lines, or
 * renegotiates the difference. The constructor puts the opening account in the group and creates
 * its first line; each edit then writes to m_pagamento, and calcularTotais recomputes and redraws
 * the totals from there. efetuarPagamento checks the lines, collects card and cheque details
 * through dialogs and sends everything in a single request, so cancelling a dialog settles
 * nothing. PagarConta shows the window, while QuitarContaDireto has the constructor settle without
 * showing it.
 */
#include "tfrmpagamento.h"
#include "ui_tfrmpagamento.h"

#include "financeiroconstantes.h"
#include "pagamentocheque.h"
#include "permissoesfinanceiro.h"
#include "tfrmcadastrofinanceiro.h"
#include "tfrmchequerecebido.h"
#include "tfrmdadoscartao.h"
#include "tfrmrecebimentocartao.h"

#include "colunasgrade.h"
#include "conjuntodados.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "tclientdataset.h"
#include "thttpcliente.h"
#include "ufrmatualizacao.h"
#include "uobjconfiguracoes.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>

#include <optional>
#include <utility>

namespace {

const QString metodoEfetuarPagamento = QStringLiteral("TdmServerFinanceiro/EfetuarPagamento");

// Shows at least two decimals, and more when the currency setting asks for them: a setting of 0
// gives 2, a setting of 4 gives 4.
QString formatar(const Dinheiro &valor)
{
    return valor.formatadoSemSimbolo(std::max(2, CasasDecimaisMoeda()));
}

// Writes the shortest digits that keep the value and drops the thousands points, so 1234.5 becomes
// "1234,5". The text goes into boxes that lerPercentual reads back, where "," is the decimal mark.
QString formatarPercentual(const Dinheiro &percentual)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(percentual.paraDouble(), 'f', QLocale::FloatingPointShortest).remove(u'.');
}

// A percentage typed in a box: "," is the decimal mark.
Dinheiro lerPercentual(const QString &texto)
{
    return Dinheiro::deDigitado(texto);
}

// Rows of several dialogs sent as one dataset, matched by field name: the
// dialogs of one settlement need not list the same fields.
void acrescentar(std::optional<ConjuntoDados> &destino, const ConjuntoDados &linhas)
{
    if (!destino)
        destino = ConjuntoDados{};
    // Entry k holds the destination column of source column k. With destination fields A, B and
    // source fields B, C it becomes 1, 2; C is appended, and a source row (x, y) is stored as
    // (null, x, y).
    QList<qsizetype> posicoes;
    for (const CampoConjuntoDados &campo : linhas.campos) {
        qsizetype i = 0;
        while (i < destino->campos.size() && destino->campos[i].nome != campo.nome)
            ++i;
        if (i == destino->campos.size())
            destino->campos.append(campo);
        posicoes.append(i);
    }
    for (const QVariantList &linha : linhas.linhas) {
        QVariantList nova(destino->campos.size());
        for (qsizetype k = 0; k < posicoes.size() && k < linha.size(); ++k)
            nova[posicoes[k]] = linha[k];
        destino->linhas.append(nova);
    }
    // Rows stored earlier are widened with nulls when these rows brought new fields, so that each
    // row has one value per field.
    for (QVariantList &linha : destino->linhas)
        linha.resize(destino->campos.size());
}

// The raw text keeps the fields in their order, which the rows follow (a
// JSON object read back would sort them).
QByteArray comoJson(const std::optional<ConjuntoDados> &dados)
{
    // When no dialog gave rows the server still receives an empty array in that position.
    return dados ? dados->escrever() : QByteArrayLiteral("[]");
}

// Sets `campo` on every row of `dados`, adding the field when it has none.
void definirCampo(ConjuntoDados &dados, const QString &campo, TTipoDadosParametros tipo, const QVariant &valor)
{
    // When the search finds nothing, i equals the old field count, which is also the index the
    // appended field gets. With three fields, i is 3 and rows of three values are padded to four
    // before the value is written.
    qsizetype i = 0;
    while (i < dados.campos.size() && dados.campos[i].nome != campo)
        ++i;
    if (i == dados.campos.size())
        dados.campos.append({campo, tipo});
    for (QVariantList &linha : dados.linhas) {
        while (linha.size() <= i)
            linha.append(QVariant());
        linha[i] = valor;
    }
}

// A cheque received in settlement: a received cheque (not post-dated) of
// that payment line, to be deposited on the settlement's date.
ConjuntoDados chequeDaLinha(ConjuntoDados cheque, int aChavePagamento)
{
    definirCampo(cheque, QStringLiteral("NTIPO"), tdpInteger, int(TChequeRecebido));
    definirCampo(cheque, QStringLiteral("NCHPAGAMENTO"), tdpInteger, aChavePagamento);
    return cheque;
}

// The card receipt of a payment line, sent with the settlement that writes
// the line.
ConjuntoDados recebimentoDaLinha(ConjuntoDados cartao, int aChavePagamento)
{
    definirCampo(cartao, QStringLiteral("NCHPAGAMENTO"), tdpInteger, aChavePagamento);
    return cartao;
}

// Gives the position used in both m_listas and m_modelos: 0 for payable, 1 for any other type. The
// two must be filled and read through it so that a list and its model stay paired.
int indiceDoTipo(TTipoConta tipo)
{
    return tipo == tcContaPagar ? 0 : 1;
}

} // namespace

// The order matters: the lists and payment types must be loaded before the first line is created,
// and a direct settlement can run only once everything else is ready. aFinanceiro is kept as a
// plain pointer, so the caller must keep the account alive longer than the dialog.
TfrmPagamento::TfrmPagamento(QWidget *aOwner, TFinanceiro *aFinanceiro, bool aQuitarDireto)
    : QDialog(aOwner), ui(std::make_unique<Ui::TfrmPagamento>()), DadosConta(aFinanceiro), FQuitarDireto(aQuitarDireto)
{
    ui->setupUi(this);
    // Set before m_pagamento is built, since that object is created from this same account.
    DadosConta->SetInt(TFinanceiro::TipoContaPagamento, DadosConta->TipoConta());
    m_pagamento = std::make_unique<TFinanceiro::NTDPagamento>(DadosConta);

    for (TTipoConta tipo : {tcContaPagar, tcContaReceber}) {
        // An in-memory dataset, with fields defined here and rows written by carregarLista, one
        // for each account type.
        auto lista = std::make_unique<TOrvikClientDataSet>();
        lista->FieldDefs() = {{Wire::CampoChave, ftInteger},
                              {QStringLiteral("TDESCRICAO"), ftString, 100},
                              {QStringLiteral("NVALORTOTAL"), ftCurrency},
                              {QStringLiteral("DTVENCIMENTO"), ftDate}};
        lista->CreateDataSet();
        FormatarCampos({lista->FieldByName(QStringLiteral("NVALORTOTAL"))}, cfDinheiro);
        auto *grade = tipo == tcContaPagar ? ui->grdContasPagar : ui->grdContasReceber;
        auto *modelo = new ModeloConjuntoDados(lista.get(), this);
        grade->setModel(modelo);
        modelo->sincronizarSelecao(grade->selectionModel());
        DefinirColunasGrade(grade, modelo,
                            {{Wire::CampoChave, QStringLiteral("Código"), 70},
                             {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 300},
                             {QStringLiteral("NVALORTOTAL"), QStringLiteral("Valor total"), 110},
                             {QStringLiteral("DTVENCIMENTO"), QStringLiteral("Vencimento"), 100}});
        connect(grade, &QTableView::doubleClicked, this, [this, tipo] { executar([this, tipo] { abrirContaDaGrade(tipo); }); });
        m_modelos[indiceDoTipo(tipo)] = modelo;
        // The move hands over ownership but not the object's address, so the pointer already given
        // to the model stays valid.
        m_listas[indiceDoTipo(tipo)] = std::move(lista);
    }
    const TTipoConta tipo = tipoConta();
    (tipo == tcContaPagar ? m_pagamento->contasPagar : m_pagamento->contasReceber)
        .append(DadosConta->GetInt(TFinanceiro::NumeroConta));
    ui->pgcContas->setCurrentWidget(tipo == tcContaPagar ? ui->tabContasPagar : ui->tabContasReceber);
    // No lines are asked for here, because the opening account's line is added further down;
    // passing true would give it two.
    carregarLista(tipo, false);

    // Read before the first adicionarLinha, which fills its combo box from this list.
    const auto lista = MetodoConsulta(FinanceiroIds::ListaTiposPagamento, {AddParamInt(QStringLiteral("TIPO"), tipo)});
    for (TOrvikClientDataSet *d = lista->CDS(); !d->Eof(); d->Next())
        m_tiposPagamento.append({d->GetInt(Wire::CampoChave), d->GetStr(QStringLiteral("TDESCRICAO"))});

    // The settlement date starts from the server's clock, not from that of the workstation.
    ui->dtpDataQuitacao->setDateTime(DataHoraServidor());
    ui->btnRenegociar->setEnabled(PossuiPermissaoFinanceiro(
        tipo == tcContaReceber ? QStringLiteral("LCONTASREC_RENEG") : QStringLiteral("LCONTASPAG_RENEG")));

    for (QLineEdit *e : {ui->edtValor, ui->edtJuros, ui->edtJurosPercentual, ui->edtMulta, ui->edtMultaPercentual,
                         ui->edtDesconto, ui->edtDescontoPercentual, ui->edtTotal, ui->edtValorPago, ui->edtDiferenca})
        e->setReadOnly(true);
    // Outros and the tax retention are the totals the user may type, as an amount or as a
    // percentage. The event filter handles their lone "0" on entering and leaving.
    for (QLineEdit *e : {ui->edtOutros, ui->edtOutrosPercentual, ui->edtRetencaoImpostos, ui->edtRetencaoImpostosPercentual}) {
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Decimal);
        e->installEventFilter(this);
    }
    // The flag tells which box of the pair was left: true for the percentage, false for the
    // amount.
    connect(ui->edtOutros, &QLineEdit::editingFinished, this, [this] { executar([this] { sairDeOutros(false); }); });
    connect(ui->edtOutrosPercentual, &QLineEdit::editingFinished, this, [this] { executar([this] { sairDeOutros(true); }); });
    connect(ui->edtRetencaoImpostos, &QLineEdit::editingFinished, this, [this] { executar([this] { sairDaRetencao(false); }); });
    connect(ui->edtRetencaoImpostosPercentual, &QLineEdit::editingFinished, this,
            [this] { executar([this] { sairDaRetencao(true); }); });

    connect(ui->btnAdicionarConta, &QPushButton::clicked, this, [this] { executar([this] { adicionarConta(); }); });
    connect(ui->btnExcluirConta, &QPushButton::clicked, this, [this] { executar([this] { excluirConta(); }); });
    connect(ui->btnAdicionarTipoPagamento, &QPushButton::clicked, this, [this] {
        executar([this] {
            // A line added by hand has no type and no value; efetuarPagamento refuses it until
            // both are given.
            Linha &linha = adicionarLinha(0, Dinheiro());
            linha.tipo->setFocus();
        });
    });
    connect(ui->btnExcluirTipoPagamento, &QPushButton::clicked, this, [this] { executar([this] { excluirLinha(); }); });
    connect(ui->btnEfetuarPagamento, &QPushButton::clicked, this, [this] {
        // The dialog closes only on a completed settlement. After a cancel or a refusal it stays
        // open with the lines as they were typed.
        executar([this] {
            if (efetuarPagamento(false))
                accept();
        });
    });
    connect(ui->btnRenegociar, &QPushButton::clicked, this, [this] { executar([this] { renegociar(); }); });
    connect(ui->btnCancelarPagamento, &QPushButton::clicked, this, &QDialog::reject);

    // The first line proposes paying the whole account with its own charge type.
    adicionarLinha(DadosConta->GetInt(TFinanceiro::TipoCobranca), DadosConta->GetDin(TFinanceiro::Total));
    calcularTotais();

    if (FQuitarDireto) {
        // Settled or not, the direct settlement ends here.
        executar([this] { efetuarPagamento(false); });
    }
}

TfrmPagamento::~TfrmPagamento() = default;

void TfrmPagamento::executar(const std::function<void()> &acao)
{
    ExecutarEntrada(acao);
}

// The type of the account that opened the dialog, which stays the same whichever tab is shown.
TTipoConta TfrmPagamento::tipoConta() const
{
    return DadosConta->TipoConta();
}

// The type of the visible tab. Adding and removing accounts follow this one, so a settlement
// opened on a payable account can also take in receivable ones.
TTipoConta TfrmPagamento::tipoDaAba() const
{
    return ui->pgcContas->currentWidget() == ui->tabContasPagar ? tcContaPagar : tcContaReceber;
}

void TfrmPagamento::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_linhas.isEmpty())
        m_linhas.constFirst().tipo->setFocus();
}

// Remembers in PainelExcluir the payment line that last had the focus. Clicking the delete button
// moves the focus away, so the line to remove has to be noted beforehand.
bool TfrmPagamento::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *edicao = qobject_cast<QLineEdit *>(objeto);
    if (edicao && evento->type() == QEvent::FocusIn) {
        for (Linha &l : m_linhas) {
            if (l.tipo == objeto || l.valor == objeto)
                PainelExcluir = l.id;
        }
        // The four editable totals: a lone "0" gives way to typing.
        if (edicao->text() == QStringLiteral("0"))
            edicao->clear();
    } else if (edicao && evento->type() == QEvent::FocusOut) {
        // A filter runs before the edit's own focus-out handling, so by the time editingFinished
        // is emitted an emptied box already reads "0".
        if (edicao->text().isEmpty() && !edicao->isReadOnly())
            edicao->setText(QStringLiteral("0"));
    } else if (evento->type() == QEvent::FocusIn) {
        // The line's combo box is not a QLineEdit and so needs its own branch to mark the line.
        for (Linha &l : m_linhas) {
            if (l.tipo == objeto)
                PainelExcluir = l.id;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Rebuilds one grid from the keys of the group, reading each account again. With aNovasLinhas,
// accounts that were not in the grid before also get a payment line.
void TfrmPagamento::carregarLista(TTipoConta aTipo, bool aNovasLinhas)
{
    TOrvikClientDataSet *lista = m_listas[indiceDoTipo(aTipo)].get();
    const TMatrizInteiro &chaves = aTipo == tcContaPagar ? m_pagamento->contasPagar : m_pagamento->contasReceber;
    // The old keys must be collected before the dataset is emptied; otherwise every account would
    // look new and get a second line.
    QList<int> anteriores;
    for (lista->First(); !lista->Eof(); lista->Next())
        anteriores.append(lista->GetInt(Wire::CampoChave));
    lista->EmptyDataSet();
    for (int chave : chaves) {
        auto conta = TFinanceiro::ClasseConta(aTipo, chave);
        // An account that cannot be read is left out of the grid and brings no line.
        if (!conta || conta->GetVazio())
            continue;
        lista->Append();
        lista->FieldByName(Wire::CampoChave)->SetAsInteger(chave);
        lista->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(conta->GetStr(TFinanceiro::NomeConta));
        lista->FieldByName(QStringLiteral("NVALORTOTAL"))->SetAsDinheiro(conta->GetDin(TFinanceiro::Total));
        lista->FieldByName(QStringLiteral("DTVENCIMENTO"))->SetValue(QVariant(conta->GetDat(TFinanceiro::DataVencimento)));
        lista->Post();
        // Each account new to the group brings its own payment line.
        if (aNovasLinhas && !anteriores.contains(chave))
            adicionarLinha(conta->GetInt(TFinanceiro::TipoCobranca), conta->GetDin(TFinanceiro::Total));
    }
    lista->First();
    calcularTotais();
}

// Creates a line's widgets and its entry in m_pagamento under one shared id. The reference
// returned points into m_linhas, so it should not be kept past the next line added or removed.
TfrmPagamento::Linha &TfrmPagamento::adicionarLinha(int aTipoPagamento, const Dinheiro &aValor)
{
    Linha linha;
    linha.id = m_pagamento->NovoPagamento();
    m_pagamento->PagamentosEfetuados().insert(linha.id, TResumoPagamento{0, aTipoPagamento, aValor});
    linha.painel = new QWidget(ui->pnlLinhasPagamento);
    linha.painel->setObjectName(QStringLiteral("pnlTipoPagamentos%1").arg(linha.id));
    linha.painel->setFixedHeight(28);
    auto *layout = new QHBoxLayout(linha.painel);
    layout->setContentsMargins(0, 0, 0, 0);
    linha.tipo = new QComboBox(linha.painel);
    linha.tipo->setObjectName(QStringLiteral("cboTipoPagamento%1").arg(linha.id));
    linha.tipo->setMinimumWidth(220);
    // The blank item carries 0, the value efetuarPagamento treats as "type not informed".
    linha.tipo->addItem(QString(), 0);
    for (const auto &[chave, descricao] : std::as_const(m_tiposPagamento))
        linha.tipo->addItem(descricao, chave);
    // findData answers -1 for a type that is not in the list, which falls back to the blank item
    // at 0. The signal is connected further down, so this selection does not run sairDoTipo.
    linha.tipo->setCurrentIndex(std::max(0, linha.tipo->findData(aTipoPagamento)));
    auto *rotulo = new QLabel(QStringLiteral("(R$)"), linha.painel);
    linha.valor = new QLineEdit(linha.painel);
    linha.valor->setObjectName(QStringLiteral("edtValorPagamento%1").arg(linha.id));
    linha.valor->setMaxLength(18);
    linha.valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    linha.valor->setText(formatar(aValor));
    FiltroNumeros::instalar(linha.valor, FiltroNumeros::Tipo::Decimal);
    for (QWidget *w : {static_cast<QWidget *>(linha.tipo), static_cast<QWidget *>(rotulo), static_cast<QWidget *>(linha.valor)})
        w->setProperty("tag", linha.id);
    linha.painel->setProperty("tag", linha.id);
    layout->addWidget(linha.tipo, 1);
    layout->addWidget(rotulo);
    layout->addWidget(linha.valor);
    linha.tipo->installEventFilter(this);
    linha.valor->installEventFilter(this);
    auto *linhas = static_cast<QVBoxLayout *>(ui->pnlLinhasPagamento->layout());
    // Inserts before the layout's last item, which therefore stays at the bottom: with three items
    // the new line goes to index 2.
    linhas->insertWidget(linhas->count() - 1, linha.painel);
    const int id = linha.id;
    // Looks the line up by id each time, since adding or removing lines can move the entries and a
    // captured pointer could dangle. It answers null for a removed line whose widgets may still
    // emit signals.
    const auto daLinha = [this, id]() -> Linha * {
        for (Linha &l : m_linhas) {
            if (l.id == id)
                return &l;
        }
        return nullptr;
    };
    connect(linha.tipo, &QComboBox::currentIndexChanged, this, [this, daLinha] {
        if (Linha *l = daLinha())
            executar([this, l] { sairDoTipo(*l); });
    });
    connect(linha.valor, &QLineEdit::editingFinished, this, [this, daLinha] {
        if (Linha *l = daLinha())
            executar([this, l] { sairDoValor(*l); });
    });
    m_linhas.append(linha);
    // Until a line gets the focus, the first one is the line the delete button removes.
    if (PainelExcluir == 0)
        PainelExcluir = m_linhas.constFirst().id;
    calcularTotais();
    return m_linhas.last();
}

void TfrmPagamento::sairDoTipo(Linha &linha)
{
    m_pagamento->PagamentosEfetuados()[linha.id].TipoPagamento = linha.tipo->currentData().toInt();
    calcularTotais();
}

// Writes the value back in the standard format, so the box shows the amount as it was understood,
// and then stores it under the line's id.
void TfrmPagamento::sairDoValor(Linha &linha)
{
    const Dinheiro valor = Dinheiro::deDigitado(linha.valor->text());
    linha.valor->setText(formatar(valor));
    m_pagamento->PagamentosEfetuados()[linha.id].Valor = valor;
    calcularTotais();
}

// Only the percentage is stored. An amount is converted against the total value: 15,00 on 300,00
// gives 15 * 100 / 300 = 5. calcularTotais then rewrites both boxes from the result.
void TfrmPagamento::sairDeOutros(bool aPercentual)
{
    if (aPercentual) {
        m_pagamento->totalOutrosPercentual = lerPercentual(ui->edtOutrosPercentual->text());
    } else {
        const Dinheiro valor = Dinheiro::deDigitado(ui->edtOutros->text());
        m_pagamento->totalOutrosPercentual = (valor * 100).razao(m_pagamento->totalValor, Arredondamento::MeioParaPar);
    }
    calcularTotais();
}

// Follows the same path as sairDeOutros for the tax retention; of this pair too, it is the
// percentage that goes to the server.
void TfrmPagamento::sairDaRetencao(bool aPercentual)
{
    if (aPercentual) {
        m_pagamento->totalRetencaoImpostosPercentual = lerPercentual(ui->edtRetencaoImpostosPercentual->text());
    } else {
        const Dinheiro valor = Dinheiro::deDigitado(ui->edtRetencaoImpostos->text());
        m_pagamento->totalRetencaoImpostosPercentual =
            (valor * 100).razao(m_pagamento->totalValor, Arredondamento::MeioParaPar);
    }
    calcularTotais();
}

void TfrmPagamento::calcularTotais()
{
    TFinanceiro::NTDPagamento &p = *m_pagamento;
    // FCarregando is passed on and then cleared, so later recalculations run with it false.
    p.CalcularTotais(FCarregando);
    FCarregando = false;
    // setText does not emit editingFinished, so filling the boxes here does not call sairDeOutros
    // or sairDaRetencao again.
    ui->edtValor->setText(formatar(p.totalValor));
    ui->edtJuros->setText(formatar(p.totalJuros));
    ui->edtJurosPercentual->setText(formatarPercentual(p.totalJurosPercentual));
    ui->edtMulta->setText(formatar(p.totalMulta));
    ui->edtMultaPercentual->setText(formatarPercentual(p.totalMultaPercentual));
    ui->edtOutros->setText(formatar(p.totalOutros));
    ui->edtOutrosPercentual->setText(formatarPercentual(p.totalOutrosPercentual));
    ui->edtDesconto->setText(formatar(p.totalDesconto));
    ui->edtDescontoPercentual->setText(formatarPercentual(p.totalDescontoPercentual));
    ui->edtRetencaoImpostos->setText(formatar(p.totalRetencaoImpostos));
    ui->edtRetencaoImpostosPercentual->setText(formatarPercentual(p.totalRetencaoImpostosPercentual));
    ui->edtTotal->setText(formatar(p.totalGeral));
    ui->edtValorPago->setText(formatar(p.totalPago));
    ui->edtDiferenca->setText(formatar(p.diferenca));
}

void TfrmPagamento::adicionarConta()
{
    const TTipoConta tipo = tipoDaAba();
    m_pagamento->InserirNaLista(tipo);
    // Accounts just chosen bring their lines, so the amount paid grows together with the total.
    carregarLista(tipo, true);
}

void TfrmPagamento::excluirConta()
{
    const TTipoConta tipo = tipoDaAba();
    QTableView *grade = tipo == tcContaPagar ? ui->grdContasPagar : ui->grdContasReceber;
    TOrvikClientDataSet *lista = m_listas[indiceDoTipo(tipo)].get();
    const TField *chave = lista->FieldByName(Wire::CampoChave);
    TMatrizInteiro sair;
    for (const QModelIndex &linha : grade->selectionModel()->selectedRows()) {
        const int conta = lista->ValorNoRegistro(linha.row(), chave).toInt();
        // The opening account must stay in the group. Type and number are both compared, because a
        // payable and a receivable account may have the same number.
        if (tipo == tipoConta() && conta == DadosConta->GetInt(TFinanceiro::NumeroConta)) {
            TMensagens::Alertar(QStringLiteral("A conta nº") + QString::number(conta)
                                + QStringLiteral(" não pode ser excluída da lista."));
            continue;
        }
        sair.append(conta);
    }
    // The keys are removed after the loop, since the selected rows still index the list while it
    // is being read. The payment lines are not touched, so a line brought by a removed account has
    // to be deleted separately.
    m_pagamento->ExcluirDaLista(tipo, sair);
    carregarLista(tipo, false);
}

void TfrmPagamento::abrirContaDaGrade(TTipoConta aTipo)
{
    TOrvikClientDataSet *lista = m_listas[indiceDoTipo(aTipo)].get();
    if (lista->IsEmpty())
        return;
    // Both the function table and its entry are checked, so without them the double click only
    // reloads the list.
    if (TMetodosFinanceiro *f = DllFinanceiro(); f && f->AbrirConta)
        f->AbrirConta(aTipo, lista->GetInt(Wire::CampoChave));
    // The account may have been changed in its own window, so its value and due date are read
    // again and the totals follow.
    carregarLista(aTipo, false);
}

void TfrmPagamento::excluirLinha()
{
    // At least one line must remain, and a line must have been marked by focus or by
    // adicionarLinha.
    if (m_linhas.size() < 2 || PainelExcluir == 0)
        return;
    // Taking the id also clears the mark, so a second click deletes nothing until another line is
    // marked.
    const int id = std::exchange(PainelExcluir, 0);
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].id != id)
            continue;
        m_pagamento->PagamentosEfetuados().remove(id);
        // The panel is destroyed later, from the event loop, so a handler of its widgets that is
        // still running does not lose them midway.
        m_linhas[i].painel->deleteLater();
        m_linhas.removeAt(i);
        break;
    }
    calcularTotais();
}

// Answers the bank account to set on the group's accounts of this type, or 0 to leave them as they
// are. The user is asked only when the group has accounts, the setting is on and the accounts hold
// more than one distinct bank account.
int TfrmPagamento::contaBancariaDoGrupo(TTipoConta aTipo)
{
    const TMatrizInteiro &chaves = aTipo == tcContaPagar ? m_pagamento->contasPagar : m_pagamento->contasReceber;
    const QString configuracao =
        aTipo == tcContaPagar ? QStringLiteral("LCP_SELECIONAR_CB_PAGAMENTO") : QStringLiteral("LCR_SELECIONAR_CB_PAGAMENTO");
    if (chaves.isEmpty() || !dm->Instancia()->Configuracoes().Financeiro().AsBoolean(configuracao))
        return 0;
    const QList<TParam> parametros{
        AddParamStr(QStringLiteral("CONTAS"), MatrizInteiroToStr(chaves, QStringLiteral(","), QStringLiteral("0")))};
    const QString consulta = TFinanceiro::ClasseConta(aTipo, QStringLiteral("SQLContasBancariasDistintas"));
    if (MetodoConsulta(consulta, parametros)->CDS()->RecordCount() <= 1)
        return 0;
    const QVariant escolhida = ComboBox(QStringLiteral("Atualizar conta bancária das contas"), QStringLiteral("Conta bancária"),
                                        consulta, parametros, QStringLiteral("TDESCRICAO"),
                                        QStringLiteral("NCONTABANCARIA"), QVariant());
    // Choosing nothing does not stop the settlement; it only warns that the accounts keep their
    // bank accounts.
    if (escolhida.isNull() || escolhida.toInt() == 0) {
        TMensagens::Alertar(aTipo == tcContaPagar
                                ? QStringLiteral("A conta bancária não foi informada. Será mantida a mesma conta bancária "
                                                 "configurada anteriormente nas contas a pagar.")
                                : QStringLiteral("A conta bancária não foi informada. Será mantida a mesma conta bancária "
                                                 "configurada anteriormente nas contas a receber."));
        return 0;
    }
    return escolhida.toInt();
}

// Answers true once the server has settled and false when the user cancels a dialog; other
// refusals leave through Abortar. A renegotiation skips the difference check, as the difference is
// what it carries to a new account. Otherwise a difference of 0,01 is 100 units, above the 90
// allowed, and is refused.
bool TfrmPagamento::efetuarPagamento(bool aRenegociar)
{
    calcularTotais();
    // The checks rely on Abortar not returning, as no return follows it. The focus is moved first,
    // so the user lands on the field at fault.
    for (Linha &linha : m_linhas) {
        const TResumoPagamento &p = m_pagamento->PagamentosEfetuados()[linha.id];
        if (p.TipoPagamento == 0) {
            Foco(linha.tipo);
            TMensagens::Abortar(QStringLiteral("O tipo de pagamento não foi informado."));
        }
        if (p.Valor <= Dinheiro()) {
            Foco(linha.valor);
            TMensagens::Abortar(QStringLiteral("O valor pago deve ser maior que zero."));
        }
    }
    const QDate quitacao = ui->dtpDataQuitacao->date();
    // Set on the account before the dialogs, because ChequeProprioDoPagamento receives that
    // account.
    DadosConta->SetDat(TFinanceiro::DataQuitacao, quitacao);
    // Within 0,009 either way the amounts are the same to the cent.
    if (!aRenegociar && m_pagamento->diferenca.abs() > Dinheiro::deUnidades(90))
        TMensagens::Abortar(QStringLiteral("Existe uma diferença entre o valor pago e o valor total."));

    // The lines take their keys now; they are written only with the
    // settlement itself, so that a cancel below leaves nothing behind.
    m_pagamento->ObterChavesPagamento();
    std::optional<ConjuntoDados> cheques;
    std::optional<ConjuntoDados> cartoes;
    for (Linha &linha : m_linhas) {
        const TResumoPagamento &p = m_pagamento->PagamentosEfetuados()[linha.id];
        // The modality of the payment type picks the dialog. Types that are neither card nor
        // cheque need no further data and go straight on.
        const int modalidade = TTiposPagamento(p.TipoPagamento).GetInt(TTiposPagamento::Modalidade);
        bool cancelado = false;
        if (modalidade == mpCartao && tipoConta() == tcContaPagar) {
            TfrmDadosCartao cartao(this, p.ChavePagamento, p.TipoPagamento, p.Valor, ui->dtpDataQuitacao->dateTime());
            cartao.exec();
            // This dialog reports a cancel through its own member, unlike the two receiving
            // dialogs below, which are judged by the result of exec.
            cancelado = cartao.Cancelar;
            if (!cancelado)
                acrescentar(cartoes, cartao.LancamentosCartao());
        } else if (modalidade == mpCartao) {
            // Opened without the line's key: the receipt is written with the
            // settlement, not before it.
            TfrmRecebimentoCartao cartao(this, 0, p.TipoPagamento, p.Valor, ui->dtpDataQuitacao->dateTime());
            cancelado = cartao.exec() != QDialog::Accepted;
            if (!cancelado)
                acrescentar(cartoes, recebimentoDaLinha(cartao.DadosRecebimentoCartao(), p.ChavePagamento));
        } else if (modalidade == mpCheque && tipoConta() == tcContaReceber) {
            TfrmChequeRecebido cheque(this, std::nullopt, p.Valor, p.TipoPagamento);
            cancelado = cheque.exec() != QDialog::Accepted;
            if (!cancelado)
                acrescentar(cheques, chequeDaLinha(cheque.DadosCheque(), p.ChavePagamento));
        } else if (modalidade == mpCheque) {
            const auto cheque = ChequeProprioDoPagamento(this, *DadosConta, p.ChavePagamento, p.TipoPagamento, p.Valor, quitacao);
            // Here an empty result is the sign of a cancel.
            cancelado = !cheque;
            if (!cancelado)
                acrescentar(cheques, *cheque);
        }
        // One cancelled line gives up the whole settlement, including the details already
        // collected for earlier lines, which exist only in these local datasets.
        if (cancelado) {
            TMensagens::Alertar(QStringLiteral("Pagamento cancelado pelo usuário."));
            return false;
        }
    }

    // Asked after the line dialogs, so a user who cancels one of them is not bothered with it.
    const int bancoPagar = contaBancariaDoGrupo(tcContaPagar);
    const int bancoReceber = contaBancariaDoGrupo(tcContaReceber);
    const TFinanceiro::NTDPagamento &p = *m_pagamento;
    // The parameters have no names, so the server's method tells them apart by position and the
    // order must be kept. The account lists go payable first, while the bank accounts go
    // receivable first.
    const QList<TParam> parametros{AddParamInt(tipoConta()),
                                   AddParamInt(DadosConta->GetInt(TFinanceiro::NumeroConta)),
                                   AddParamDt(quitacao),
                                   AddParamStr(MatrizInteiroToStr(p.contasPagar, QStringLiteral(","), QString())),
                                   AddParamStr(MatrizInteiroToStr(p.contasReceber, QStringLiteral(","), QString())),
                                   AddParamExt(p.totalGeral.paraDouble()),
                                   AddParamExt(p.totalPago.paraDouble()),
                                   AddParamExt(p.totalOutrosPercentual.paraDouble()),
                                   AddParamExt(p.totalRetencaoImpostosPercentual.paraDouble()),
                                   AddParamBln(aRenegociar),
                                   AddParamInt(bancoReceber),
                                   AddParamInt(bancoPagar),
                                   AddParamJSon(m_pagamento->LinhasPagamento()),
                                   AddParamJSon(comoJson(cheques)),
                                   AddParamJSon(comoJson(cartoes))};
    // Both variables are captured by reference and read right after the call, so
    // IniciarBarraProgresso must not return before the task has ended.
    bool quitado = false;
    QString recusa;
    IniciarBarraProgresso(0, QStringLiteral("Baixando contas"), [&quitado, &recusa, parametros] {
        try {
            quitado = TMetodosRest::RestToBln(metodoEfetuarPagamento, parametros, true);
        } catch (const EIdHTTPProtocolException &e) {
            // The server's refusal is said as it gave it; its own failures
            // go on to the error window.
            if (e.ErrorCode() >= 500)
                throw;
            // Kept for after the progress bar and not raised here. A 409, for example, is stored
            // as a refusal, while a 500 is thrown again.
            recusa = e.TextoServidor();
        }
        return quitado;
    });
    // Tested before quitado, which is also false after a refusal; the other way round, the general
    // message would hide the server's text. A refusal with no text falls through to the general
    // message.
    if (!recusa.isEmpty())
        TMensagens::Abortar(recusa);
    if (!quitado)
        TMensagens::Abortar(QStringLiteral("Ocorreu um erro ao efetuar a quitação da conta."));
    // A direct settlement stays silent on success, since its caller gets the result as a return
    // value.
    if (!FQuitarDireto)
        TMensagens::Avisar(QStringLiteral("Pagamento efetuado com sucesso!"));
    return true;
}

void TfrmPagamento::renegociar()
{
    const TTipoConta tipo = tipoConta();
    if (tipo != tcContaReceber && tipo != tcContaPagar)
        return;
    auto conta = FormularioContas(tipo, this);
    // Taken before the settlement is made; it becomes the value of the new account.
    const Dinheiro restante = m_pagamento->diferenca;
    // A cancelled settlement creates no new account and leaves the dialog open.
    if (!efetuarPagamento(true))
        return;
    // NDOCORIGEM ties the new account to the one being renegotiated.
    conta->NovaContaExterna({{QStringLiteral("TDESCRICAO"), QStringLiteral("Renegociação")},
                             {QStringLiteral("NVALOR"), restante.paraDouble()},
                             {QStringLiteral("NDOCORIGEM"), DadosConta->GetInt(TFinanceiro::NumeroConta)}},
                            QDate(), DataHoraServidor().date(), true);
    // Read before the form is shown, while its dataset stands on the new account, for use in the
    // message afterwards.
    const int novaChave = conta->DataSet()->GetInt(Wire::CampoChave);
    // Set before exec and read after it: if the form has cleared it by then, the renegotiation is
    // reported as not completed.
    conta->FAcessoExterno = true;
    conta->exec();
    if (conta->FAcessoExterno)
        TMensagens::Avisar(QStringLiteral("Foi gerada a conta Nº") + QString::number(novaChave)
                           + QStringLiteral(" referente a renegociação efetuada."));
    else
        TMensagens::Erro(QStringLiteral("Renegociação não efetivada."));
    // Closes in both cases, because efetuarPagamento has already settled the accounts by this
    // point.
    accept();
}

// An account that is missing or empty opens nothing. The account is declared before the dialog and
// so is destroyed after it, as the dialog only borrows the pointer.
void PagarConta(QWidget *aOwner, TTipoConta aTipo, int aChaveConta)
{
    auto conta = TFinanceiro::ClasseConta(aTipo, aChaveConta);
    if (!conta || conta->GetVazio())
        return;
    TfrmPagamento pagamento(aOwner, conta.get(), false);
    pagamento.exec();
}

// The dialog does its work inside the constructor and is never shown. The inner block ends both it
// and the first copy of the account before the status is read.
bool QuitarContaDireto(TTipoConta aTipo, int aChaveConta)
{
    {
        auto conta = TFinanceiro::ClasseConta(aTipo, aChaveConta);
        if (!conta || conta->GetVazio())
            return false;
        TfrmPagamento pagamento(nullptr, conta.get(), true);
    }
    // The constructor drops the result of the settlement, so the answer comes from the account
    // read anew; a renegotiated account counts as settled too.
    const auto relida = TFinanceiro::ClasseConta(aTipo, aChaveConta);
    const int status = relida->GetInt(TFinanceiro::Status);
    return status == scQuitada || status == scRenegociada;
}
