/*
 * Collects trips as rows on one screen and sends them to the server as a JSON array. Driver and
 * car come first: until both are chosen the row area is disabled, and choosing the second creates
 * the first row. Rows take their defaults from the car's odometer and the clock, or from the row
 * they continue, and hold their payment plan as the text the financial module answered. Posting
 * validates, builds the documents, makes the call and then clears the screen. Driver, car and row
 * list are shared by these steps and are cleared together.
 */
#include "tfrmlancamentorapidofrota.h"
#include "frotaconstantes.h"
#include "ui_tfrmlancamentorapidofrota.h"

#include "abrirformulario.h"
#include "conjuntodados.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "linhalancamentorapido.h"
#include "pedagiodestino.h"
#include "respostapagamento.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjentidades.h"
#include "uobjfrota.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>

namespace {
// Validation and the document sent both read money through here, so the value checked is the value
// posted.
Dinheiro DinheiroDe(const QLineEdit *edicao)
{
    return Dinheiro::deDigitado(edicao->text());
}

// Text that is not a plain integer gives 0: a blank field, "12a" and "1.000" all count as 0 in the
// kilometre checks and in the document.
int InteiroDe(const QLineEdit *edicao)
{
    return edicao->text().trimmed().toInt();
}

// A value of the fleet entry's row as the JSON dataset carries it.
void Campo(ConjuntoDados &dados, const char *nome, TTipoDadosParametros tipo, const QVariant &valor)
{
    // Field and value are appended together, so position i of `campos` describes position i of the
    // row. The caller must have put one row in `linhas` beforehand, since first() needs an
    // existing element.
    dados.campos.append({QString::fromLatin1(nome), tipo, tipo == tdpString ? 250 : 0});
    dados.linhas.first().append(valor);
}
} // namespace

TFrmLancamentoRapidoFrota::TFrmLancamentoRapidoFrota(QWidget *aOwner)
    : QDialog(aOwner), ui(std::make_unique<Ui::TFrmLancamentoRapidoFrota>())
{
    ui->setupUi(this);
    const auto lista = MetodoConsulta(FrotaIds::ListaFuncionarios, {AddParamInt(FrotaIds::ParametroTodos, 0)});
    TOrvikClientDataSet *funcionarios = lista->CDS();
    // Both lists grow in the same pass, so a name and its key share an index. LocalizarCaptador
    // depends on that; sorting or filtering one list alone would credit trips to the wrong
    // employee.
    for (funcionarios->First(); !funcionarios->Eof(); funcionarios->Next()) {
        m_nomesFuncionarios.append(funcionarios->FieldByName(FrotaIds::NomeFuncionarioLista)->AsString());
        m_funcionarios.append(funcionarios->GetInt(QStringLiteral("CHAVE")));
    }
    ui->chkLancarDespesa->setChecked(true);
    connect(ui->btnPesquisarMotorista, &QToolButton::clicked, this, [this] {
        ExecutarEntrada([this] {
            const TMatrizInteiro chaves =
                TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teFuncionario, teAutonomos});
            // An empty result or a first key of 0 leaves the present driver in place; of several
            // keys the first counts.
            if (!chaves.isEmpty() && chaves.first() != 0)
                EscolherMotorista(chaves.first());
        });
    });
    connect(ui->btnPesquisarVeiculo, &QToolButton::clicked, this, [this] {
        ExecutarEntrada([this] {
            const TMatrizInteiro chaves = TFrota::PesquisarCarroFrota(nullptr);
            if (!chaves.isEmpty() && chaves.first() != 0)
                EscolherVeiculo(chaves.first());
        });
    });
    connect(ui->btnLimpar, &QPushButton::clicked, this, [this] {
        LimparLancamentos();
        // LimparLancamentos leaves this box alone, so the default is restored here.
        ui->chkLancarDespesa->setChecked(true);
    });
    connect(ui->btnEfetuarLancamento, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { EfetuarLancamento(); }); });
    connect(ui->btnFechar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { Fechar(); }); });
    // With neither driver nor car chosen yet, this starts the window with the row area disabled.
    AtualizarControle();
}

TFrmLancamentoRapidoFrota::~TFrmLancamentoRapidoFrota() = default;

// Besides the defaults of new rows, this clock gives the posting time in the documents and the
// date handed to the expense entry.
QDateTime TFrmLancamentoRapidoFrota::Agora() const
{
    return m_relogio ? m_relogio() : DataHoraServidor();
}

// The object feeds the documents, while Validar looks at the code field. Both are set here and
// cleared in LimparLancamentos, and have to stay in step.
void TFrmLancamentoRapidoFrota::EscolherMotorista(int chave)
{
    m_motorista = std::make_unique<TCadastroEntidade>(chave);
    ui->edtCodMotorista->setText(QString::number(chave));
    ui->edtMotorista->setText(m_motorista->descricao());
    AtualizarControle();
}

void TFrmLancamentoRapidoFrota::EscolherVeiculo(int chave)
{
    // The car must be in place before AtualizarControle, because the first row created there reads
    // its odometer.
    m_veiculo = std::make_unique<TFrota>(chave);
    ui->edtCodVeiculo->setText(QString::number(chave));
    ui->edtVeiculo->setText(m_veiculo->descricao());
    AtualizarControle();
}

// Runs after each choice and after a clearing. Because a row is created only when there is none,
// replacing the driver or car later adds no extra row.
void TFrmLancamentoRapidoFrota::AtualizarControle()
{
    const bool pronto = m_motorista && m_veiculo;
    ui->scrLancamentos->setEnabled(pronto);
    // Typing starts with one row once the driver and car are known.
    if (pronto && m_linhas.isEmpty())
        NovaLinha();
}

LinhaLancamentoRapido *TFrmLancamentoRapidoFrota::NovaLinha()
{
    // The panel is the row's parent and owns it; `m_linhas` holds plain pointers, so a row must
    // leave the list when it is scheduled for deletion.
    auto *linha = new LinhaLancamentoRapido(m_nomesFuncionarios, ui->pnlLancamentos);
    // The index is the row count before the append, which puts the row below the existing ones and
    // above whatever the layout holds after them: with two rows present, the new one goes in at 2.
    ui->layoutLancamentos->insertWidget(int(m_linhas.size()), linha);
    // At once, so that the focus can go to it.
    linha->show();
    m_linhas.append(linha);
    const QDateTime agora = Agora();
    linha->edtKmInicial->setText(QString::number(m_veiculo ? m_veiculo->KM() : 0));
    linha->definirInicio(agora);
    linha->definirFim(agora.addSecs(3600));
    connect(linha->btnAdicionar, &QToolButton::clicked, this, [this, linha] { Adicionar(linha); });
    connect(linha->btnExcluir, &QToolButton::clicked, this, [this, linha] { Excluir(linha); });
    connect(linha->btnCondicaoPagamento, &QToolButton::clicked, this,
            [this, linha] { ExecutarEntrada([this, linha] { CondicaoPagamento(linha); }); });
    connect(linha->edtDestino, &QLineEdit::editingFinished, this, [this, linha] { DestinoSaiu(linha); });
    connect(linha->edtKmFinal, &QLineEdit::editingFinished, this, [this, linha] { KmFinalSaiu(linha); });
    return linha;
}

// NovaLinha first fills the row from the car and the clock, then these values replace the
// defaults. A trip ending at 10:00 with final KM 15200 gives a next row from 10:00 to 11:00
// starting at 15200. The new row goes to the end of the list, whichever row asked for it.
void TFrmLancamentoRapidoFrota::Adicionar(LinhaLancamentoRapido *atual)
{
    // The next trip starts where this one ended.
    const QString kmFinal = QString::number(InteiroDe(atual->edtKmFinal));
    const QDateTime fim = atual->fim();
    LinhaLancamentoRapido *nova = NovaLinha();
    nova->edtKmInicial->setText(kmFinal);
    nova->definirInicio(fim);
    nova->definirFim(fim.addSecs(3600));
    Foco(nova->edtDestino);
    ui->scrLancamentos->ensureWidgetVisible(nova);
}

// Out of the list at once, the row is no longer validated or sent. Deletion waits for the event
// loop because this runs inside a click of the row's own button, which an immediate delete would
// destroy during its signal.
void TFrmLancamentoRapidoFrota::Excluir(LinhaLancamentoRapido *linha)
{
    m_linhas.removeOne(linha);
    linha->deleteLater();
}

// Fills the toll from the destination only while the toll reads as zero, so a typed value is kept.
// A toll filled earlier also stays when the destination changes, until it is set back to zero.
void TFrmLancamentoRapidoFrota::DestinoSaiu(LinhaLancamentoRapido *linha)
{
    if (DinheiroDe(linha->edtPedagio) != Dinheiro())
        return;
    const Dinheiro pedagio = PedagioDestino::DoServidor().pedagio(linha->edtDestino->text());
    linha->edtPedagio->setText(pedagio.formatadoSemSimbolo());
}

// Asks about distances above 1000: from 10000 to 11000 passes silently, to 11001 asks. A final KM
// below the initial one passes here and is refused in Validar. Answering no empties the field, and
// an empty field is not questioned again.
void TFrmLancamentoRapidoFrota::KmFinalSaiu(LinhaLancamentoRapido *linha)
{
    if (linha->edtKmFinal->text().trimmed().isEmpty()
        || InteiroDe(linha->edtKmFinal) - InteiroDe(linha->edtKmInicial) <= 1000)
        return;
    if (!TMensagens::Questionar(
            QStringLiteral("A diferença entre o KM inicial e final é maior que 1.000 KM. Você tem certeza disso?"))) {
        linha->edtKmFinal->clear();
        Foco(linha->edtKmFinal);
    }
}

void TFrmLancamentoRapidoFrota::CondicaoPagamento(LinhaLancamentoRapido *linha)
{
    // Without the financial module, or when it lacks either function, the button does nothing and
    // the row keeps its plan.
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro || !financeiro->LancarPagamento || !financeiro->LancarPagamentoEx)
        return;
    const Extended valor = DinheiroDe(linha->edtValor).paraDouble();
    const double vencimento = DataParaSerial(linha->dtpDataFinal->date());
    // This copy keeps the UTF-16 buffer alive while the module reads it through the pointer. A row
    // without a plan starts a new choice; one with a plan hands it back to be changed.
    const QString anterior = linha->plano;
    const QString resposta =
        anterior.isEmpty()
            ? TextoRecebido(financeiro->LancarPagamento(1, valor, vencimento))
            : TextoRecebido(financeiro->LancarPagamentoEx(reinterpret_cast<TTexto>(anterior.utf16()), valor, vencimento));
    // A cancelled choice keeps the plan chosen before.
    if (resposta.isEmpty())
        return;
    // The answer is kept as received, since this same text goes back to the module on a later
    // change and is parsed again for validation and for the documents.
    linha->plano = resposta;
    const std::optional<RespostaPagamento> plano = RespostaPagamento::ler(resposta.toUtf8(), nullptr);
    int condicao = 0;
    if (plano && !plano->condicao.linhas.isEmpty()) {
        // Columns are found by name, and the column's index then picks the value from the first
        // row. A missing column leaves the condition at 0.
        for (int i = 0; i < plano->condicao.campos.size(); ++i) {
            if (plano->condicao.campos[i].nome == u"NCHCONDICAO_PAGAMENTO")
                condicao = plano->condicao.linhas.first().value(i).toInt();
        }
    }
    // A condition of 0 is not looked up; like a blank description, it shows as "Personalizada".
    const QString nome = condicao == 0 ? QString()
                                       : MetodoToStr(QStringLiteral("TBD_CondicoesPagamento.SQLDescricaoCondicaoPagamento"),
                                                     {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)});
    linha->edtCondicaoPagamento->setText(nome.trimmed().isEmpty() ? QStringLiteral("Personalizada") : nome);
}

// The match is exact, including case, and the first of equal names wins. No match gives 0.
int TFrmLancamentoRapidoFrota::LocalizarCaptador(const QString &nome) const
{
    const qsizetype i = m_nomesFuncionarios.indexOf(nome);
    return i < 0 ? 0 : m_funcionarios.value(i);
}

// Stops at the first problem found, in screen order: rows present, driver, car, then each row from
// top to bottom.
void TFrmLancamentoRapidoFrota::Validar()
{
    // Focus moves before the message, so the user returns to the field at fault. No result is
    // returned to the caller: holding back the send depends on Abortar not coming back.
    const auto falha = [](QWidget *controle, const QString &mensagem) {
        Foco(controle);
        TMensagens::Abortar(mensagem);
    };
    if (m_linhas.isEmpty())
        TMensagens::Abortar(QStringLiteral("Nenhum lançamento informado."));
    if (ui->edtCodMotorista->text().trimmed().isEmpty())
        falha(ui->edtCodMotorista, QStringLiteral("Favor informar o motorista."));
    if (ui->edtCodVeiculo->text().trimmed().isEmpty())
        falha(ui->edtCodVeiculo, QStringLiteral("Favor informar o veículo."));
    for (LinhaLancamentoRapido *linha : std::as_const(m_linhas)) {
        // Scrolls before checking, so that the row a message refers to is in view.
        ui->scrLancamentos->ensureWidgetVisible(linha);
        // Equal start and end are accepted.
        if (linha->inicio() > linha->fim())
            falha(linha->dtpDataFinal, QStringLiteral("A data e hora final não pode ser menor que a data e hora inicial."));
        if (DinheiroDe(linha->edtValor) <= Dinheiro())
            falha(linha->edtValor, QStringLiteral("O valor não pode ser menor ou igual a zero."));
        // Equal readings pass. A blank final KM counts as 0, so it is refused whenever the initial
        // KM is above 0.
        if (InteiroDe(linha->edtKmFinal) < InteiroDe(linha->edtKmInicial))
            falha(linha->edtKmFinal, QStringLiteral("O KM final não pode ser menor que o KM inicial."));
        if (linha->cboCaptador->currentText().trimmed().isEmpty())
            falha(linha->cboCaptador, QStringLiteral("Favor informar o funcionário que captou a viagem."));
        // Without a plan the server could post nothing for the trip.
        if (!RespostaPagamento::ler(linha->plano.toUtf8(), nullptr))
            falha(linha->btnCondicaoPagamento, QStringLiteral("Favor informar a condição de pagamento da viagem."));
    }
}

// Builds one object per row, all stamped with a single clock reading. ParametrosLancamento is
// public and may run without Validar, hence the fallbacks for a missing driver or car and the
// skipping of rows whose plan cannot be read. No rows give "[]".
QByteArray TFrmLancamentoRapidoFrota::DocumentosLancamento() const
{
    const QDateTime agora = Agora();
    QList<QByteArray> documentos;
    for (const LinhaLancamentoRapido *linha : m_linhas) {
        ConjuntoDados entrada;
        // The single empty row that Campo fills.
        entrada.linhas = {QVariantList{}};
        Campo(entrada, "NCHFUNCIONARIO", tdpInteger, m_motorista ? m_motorista->chave() : 0);
        Campo(entrada, "TDESCRICAO", tdpString, m_motorista ? m_motorista->descricao() : QString());
        Campo(entrada, "NCHVEICULO", tdpInteger, m_veiculo ? m_veiculo->chave() : 0);
        // A car without a default reason sends null instead of the key 0.
        Campo(entrada, "NCHMOTIVO_FROTA", tdpInteger,
              m_veiculo && m_veiculo->MotivoUtilizacaoPadrao() != 0 ? QVariant(m_veiculo->MotivoUtilizacaoPadrao()) : QVariant());
        Campo(entrada, "NTIPO_LANCAMENTO", tdpInteger, 1);
        Campo(entrada, "DDATAHORA_LANCAMENTO", tdpDateTime, agora);
        Campo(entrada, "DDATA_INICIAL", tdpDateTime, linha->inicio());
        Campo(entrada, "DDATA_FINAL", tdpDateTime, linha->fim());
        Campo(entrada, "NVALOR", tdpExtended, DinheiroDe(linha->edtValor).paraDouble());
        Campo(entrada, "NKM_INICIAL", tdpInteger, InteiroDe(linha->edtKmInicial));
        Campo(entrada, "NKM_FINAL", tdpInteger, InteiroDe(linha->edtKmFinal));
        Campo(entrada, "MOBSERVACOES", tdpString, linha->mmoObservacoes->toPlainText());
        Campo(entrada, "LPOSSUI_COMPROVANTE", tdpBoolean, linha->chkPossuiComprovante->isChecked());
        Campo(entrada, "TDESTINO", tdpString, linha->edtDestino->text());
        // A typed name that matches nobody is sent as 0: no capturer.
        Campo(entrada, "NCHFUNCIONARIO_CAPTACAO", tdpInteger, LocalizarCaptador(linha->cboCaptador->currentText()));
        // Rows have no origin field; every trip sent starts from the company's address.
        Campo(entrada, "TORIGEM", tdpString, dm->Instancia()->InformacoesEmpresa.EnderecoGoogleMaps);
        Campo(entrada, "NVALOR_PEDAGIO", tdpExtended, DinheiroDe(linha->edtPedagio).paraDouble());
        const std::optional<RespostaPagamento> plano = RespostaPagamento::ler(linha->plano.toUtf8(), nullptr);
        if (!plano)
            continue;
        // The object is joined by hand, so each part has to be complete JSON already.
        documentos.append("{\"DOCUMENTO\":" + entrada.escrever() + ",\"CONDICAO\":" + plano->condicao.escrever()
                          + ",\"PARCELA\":" + plano->parcelas.escrever()
                          + ",\"CARTOES\":" + RespostaPagamento::dadosPorParcela(plano->cartoes)
                          + ",\"CHEQUES\":" + RespostaPagamento::dadosPorParcela(plano->cheques) + "}");
    }
    return '[' + documentos.join(',') + ']';
}

// The order matters: the origin first, then the documents.
QList<TParam> TFrmLancamentoRapidoFrota::ParametrosLancamento() const
{
    return {AddParamInt(tdUtilizacaoFrota), AddParamJSon(DocumentosLancamento())};
}

void TFrmLancamentoRapidoFrota::EfetuarLancamento()
{
    Validar();
    // The server posts every trip or none: a refusal keeps the rows and
    // their plans for another attempt.
    if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerFinanceiro/InserirLancarEQuitarDocumentos"),
                                 ParametrosLancamento(), true))
        return;
    // Key and car are taken apart from `m_veiculo`, which LimparLancamentos resets before the
    // expense entry needs them.
    const int veiculo = m_veiculo->chave();
    const TFrota carro(veiculo);
    const QDate hoje = Agora().date();
    if (ui->chkLancarDespesa->isChecked()) {
        TMensagens::Avisar(
            QStringLiteral("Lançamento efetuado com sucesso. Você realizará agora o lançamento da despesa."));
        // The trips are already posted here, so the rows go before the expense opens and cannot be
        // sent twice. An expense that is not entered brings only a notice; the trips stand.
        LimparLancamentos();
        TMetodosFinanceiro *financeiro = DllFinanceiro();
        if (financeiro && financeiro->LancarNovaConta
            && financeiro->LancarNovaConta(tcContaPagar, tdDespesaFrota, veiculo, 0, carro.FornecedorPadraoDespesas(),
                                           carro.GrupoContaPadraoDespesa(), carro.TipoPagamentoDespesa(), 0,
                                           DataParaSerial(hoje), true)
                   == 0)
            TMensagens::Avisar(QStringLiteral("O lançamento de despesa não foi efetuado."));
    } else {
        TMensagens::Avisar(QStringLiteral("Lançamento efetuado com sucesso."));
        ui->chkLancarDespesa->setChecked(true);
        LimparLancamentos();
    }
}

// Driver and car are reset before AtualizarControle, which therefore disables the area; with both
// still set it would create a fresh row at once.
void TFrmLancamentoRapidoFrota::LimparLancamentos()
{
    for (LinhaLancamentoRapido *linha : std::as_const(m_linhas))
        linha->deleteLater();
    m_linhas.clear();
    m_motorista.reset();
    m_veiculo.reset();
    for (QLineEdit *e : {ui->edtCodMotorista, ui->edtMotorista, ui->edtCodVeiculo, ui->edtVeiculo})
        e->clear();
    AtualizarControle();
}

// The row created automatically counts too, so the question comes even when nothing has been typed
// in it.
void TFrmLancamentoRapidoFrota::Fechar()
{
    if (!m_linhas.isEmpty()
        && !TMensagens::Questionar(QStringLiteral("Deseja realmente cancelar o lançamento e fechar a janela?"),
                                   QStringLiteral("Fechar")))
        return;
    QDialog::reject();
}

void LancamentoRapidoViagens()
{
    AbrirFormulario<TFrmLancamentoRapidoFrota>();
}
