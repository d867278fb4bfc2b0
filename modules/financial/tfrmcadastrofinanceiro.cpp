/*
 * Shows and edits payable or receivable accounts, with the type fixed at construction choosing the
 * server class, rights, labels and lists. Editors are bound to cdsFinanceiro, user actions run
 * through executar, and dataset signals lead to AtualizarTela, which works out what is shown and
 * enabled. The date editors are not bound, so dates are copied between them and the dataset by
 * hand. Saving validates the record, then posts it directly or hands an insert with several
 * installments to TfrmParcelas. Deleting, paying and undoing a payment happen outside the dataset,
 * which is refreshed afterwards. The functions at the end create the form for a type and run it
 * modally.
 */
#include "tfrmcadastrofinanceiro.h"
#include "ui_tfrmcadastrofinanceiro.h"

#include "calculoparcelas.h"
#include "financeiroconstantes.h"
#include "permissoesfinanceiro.h"
#include "tfrmpagamento.h"
#include "tfrmparcelas.h"
#include "uobjfinanceiro.h"
#include "uobjgrupoconta.h"

#include "auditoriaregistro.h"
#include "colunasgrade.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "listaconsulta.h"
#include "modeloconjuntodados.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "vinculoeditores.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

const QString campoChave = Wire::CampoChave;
const QString campoCondicao = QStringLiteral("NCHCONDICAO_PAGAMENTO");
const QString campoTipoCobranca = QStringLiteral("NTIPOCOBRANCA");
const QString campoContaBancaria = QStringLiteral("NCONTABANCARIA");
const QString campoGrupo = QStringLiteral("NGRUPOCONTA");
const QString campoStatus = QStringLiteral("NSTATUS");
const QString campoQtdParcelas = QStringLiteral("NQTDPARCELA");
const QString campoVencimento = QStringLiteral("DTVENCIMENTO");
const QString campoCompetencia = QStringLiteral("DTCOMPETENCIA");
const QString campoObservacao = QStringLiteral("MOBSERVACAO");
const char *const camposValores[] = {"NVALOR", "NJUROS", "NDESCONTO", "NACRESCIMOS", "NRETENCAO_IMPOSTOS"};

// Gives 0 when there is no data module or no instance; that 0 then goes out as the company in
// queries and new records.
int empresaDaSessao()
{
    return dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
}

// Builds the permission key from type and action: tcContaReceber with "QUITAR" gives
// "LCONTASREC_QUITAR". A type other than tcContaReceber takes the payable prefix, so callers must
// pass a valid type.
QString chave(TTipoConta tipo, const char *acao)
{
    return QString::fromLatin1(tipo == tcContaReceber ? "LCONTASREC_" : "LCONTASPAG_") + QLatin1String(acao);
}

} // namespace

// The order matters: datasets first, then the editor bindings, the lists that use the same
// dataset, the signal handlers, and the opening of the account dataset at the very end.
TfrmCadastroFinanceiro::TfrmCadastroFinanceiro(QWidget *AOwner, TTipoConta ATipo, const QString &ATitulo)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCadastroFinanceiro>()), m_tipo(ATipo)
{
    ui->setupUi(this);
    setWindowTitle(ATitulo);
    ui->lblCodigoEntidade->setText(m_tipo == tcContaReceber ? QStringLiteral("Cód. Cliente") : QStringLiteral("Cód. Fornecedor"));
    // Rights are read once and held for the life of the form; AtualizarTela combines them with the
    // edit state and the account status.
    m_permAlterar = PossuiPermissaoFinanceiro(chave(m_tipo, "ALTERAR"));
    m_permExcluir = PossuiPermissaoFinanceiro(chave(m_tipo, "EXCLUIR"));
    m_permQuitar = PossuiPermissaoFinanceiro(chave(m_tipo, "QUITAR"));
    m_permDesfazer = PossuiPermissaoFinanceiro(chave(m_tipo, "DESF_PAG"));
    m_permNova = PossuiPermissaoFinanceiro(chave(m_tipo, "CADASTRAR"));
    // The right to change the due date has key names of its own that do not follow the pattern
    // built by chave.
    m_permVencimento = PossuiPermissaoFinanceiro(
        QString::fromLatin1(m_tipo == tcContaReceber ? "LCR_ALTERAR_DT_VENC" : "LCP_ALTERAR_DT_VENC"));

    cdsFinanceiro = new TOrvikClientDataSet(this);
    cdsFinanceiro->setObjectName(QStringLiteral("cdsFinanceiro"));
    ConexaoFinanceiro = std::make_unique<TConsulta>();
    // The key starts at 0, meaning no account yet. reabrir later replaces this parameter by the
    // same name and leaves EMPRESA as given here.
    ConexaoFinanceiro->ConectarTabela(TFinanceiro::ClasseConta(m_tipo, QStringLiteral("SQLCadastro")),
                                      {AddParamInt(campoChave, 0), AddParamInt(QStringLiteral("EMPRESA"), empresaDaSessao())},
                                      false, false, cdsFinanceiro);
    cdsCentroCusto = new TOrvikClientDataSet(this);
    cdsCentroCusto->setObjectName(QStringLiteral("cdsCentroCusto"));
    // This dataset is prepared here but opened by abrirCentroCusto, because its parameters depend
    // on the account on screen.
    TConexaoBanco::CriarConexaoDinamica(cdsCentroCusto);
    cdsCentroCusto->SetClasseMetodoServidor(QStringLiteral("TBD_RateioCentroCustoConta.SQLCCconta"));
    m_modeloCentroCusto = new ModeloConjuntoDados(cdsCentroCusto, this);
    ui->grdCentroCusto->setModel(m_modeloCentroCusto);
    DefinirColunasGrade(ui->grdCentroCusto, m_modeloCentroCusto,
                        {{QStringLiteral("CC"), QStringLiteral("Centro de custo"), 200},
                         {QStringLiteral("VALOR_RATEIO"), QStringLiteral("Valor"), 90}});

    // The three date editors and the status text are missing from these bindings on purpose of
    // use: AtualizarTela fills them, and btnGravarClick writes the competence and due dates back.
    // A new date editor needs the same handling in both places.
    m_vinculo = new VinculoEditores(cdsFinanceiro, this);
    m_vinculo->vincular(ui->edtCodigoConta, campoChave);
    m_vinculo->vincular(ui->edtCodigoEntidade, QStringLiteral("NCHENTIDADE"));
    m_vinculo->vincular(ui->edtNomeEntidde, QStringLiteral("TDESCRICAO"));
    m_vinculo->vincular(ui->cboCondicaoPagamentoPadraoDebito, campoCondicao);
    m_vinculo->vincular(ui->cbxTipoCobranca, campoTipoCobranca);
    m_vinculo->vincular(ui->cbxContaBancaria, campoContaBancaria);
    m_vinculo->vincular(ui->cbxGrupoConta, campoGrupo);
    m_vinculo->vincular(ui->edtParcela, QStringLiteral("NPARCELA"));
    m_vinculo->vincular(ui->edtParcelas, campoQtdParcelas);
    m_vinculo->vincular(ui->edtDocumentoOrigem, QStringLiteral("NDOCORIGEM"));
    m_vinculo->vincular(ui->ckbBoletoEmMaos, QStringLiteral("LBOLETOEMMAOS"));
    m_vinculo->vincular(ui->edtValor, QStringLiteral("NVALOR"));
    m_vinculo->vincular(ui->edtJuros, QStringLiteral("NJUROS"));
    m_vinculo->vincular(ui->edtDesconto, QStringLiteral("NDESCONTO"));
    m_vinculo->vincular(ui->edtAcrescimos, QStringLiteral("NACRESCIMOS"));
    m_vinculo->vincular(ui->edtRetencaoImpostos, QStringLiteral("NRETENCAO_IMPOSTOS"));
    m_vinculo->vincular(ui->edtValorTotal, QStringLiteral("NVALORTOTAL"));
    m_vinculo->vincular(ui->edtValorPago, QStringLiteral("NVALORPAGO"));
    m_vinculo->vincular(ui->memObservacoes, campoObservacao);

    m_grupos = new ListaConsulta(ui->cbxGrupoConta, cdsFinanceiro, campoGrupo, FinanceiroIds::ListaGrupoConta,
                                 QStringLiteral("GRUPOCONTA"));
    m_tiposCobranca = new ListaConsulta(ui->cbxTipoCobranca, cdsFinanceiro, campoTipoCobranca,
                                        FinanceiroIds::ListaTiposPagamento);
    m_contasBancarias = new ListaConsulta(ui->cbxContaBancaria, cdsFinanceiro, campoContaBancaria,
                                          FinanceiroIds::ListaContasBancarias);
    m_condicoes = new ListaConsulta(ui->cboCondicaoPagamentoPadraoDebito, cdsFinanceiro, campoCondicao,
                                    FinanceiroIds::ListaCondicoes);
    // Groups and payment terms are filtered by account type, bank accounts by ATIVA "T". Charge
    // types depend on the chosen term too, so they load through a method that runs again when the
    // term changes.
    m_grupos->abrir({AddParamInt(QStringLiteral("TIPO"), m_tipo)});
    m_contasBancarias->abrir({AddParamStr(QStringLiteral("ATIVA"), QStringLiteral("T"))});
    m_condicoes->abrir({AddParamInt(QStringLiteral("TIPO"), m_tipo)});
    abrirTiposCobranca();

    // These five amounts make up the total. The form's event filter clears a zero when the editor
    // gains focus, and finishing the edit recalculates; CalcularTotal ignores the signal when no
    // edit is in progress.
    for (QLineEdit *e : {ui->edtValor, ui->edtJuros, ui->edtDesconto, ui->edtAcrescimos, ui->edtRetencaoImpostos}) {
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Decimal);
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this] { executar([this] { CalcularTotal(); }); });
    }
    FiltroNumeros::instalar(ui->edtParcelas, FiltroNumeros::Tipo::Inteiro);
    connect(ui->edtParcelas, &QLineEdit::editingFinished, this, [this] {
        executar([this] {
            // No count is one installment.
            if (cdsFinanceiro->State() == dsInsert && ui->edtParcelas->text().toInt() <= 0) {
                // Empty or non-numeric text converts to 0 and so lands here too. Field and editor
                // are both set, so that they agree at once.
                cdsFinanceiro->FieldByName(campoQtdParcelas)->SetAsInteger(1);
                ui->edtParcelas->setText(QStringLiteral("1"));
            }
        });
    });
    ui->cbxGrupoConta->installEventFilter(this);
    ui->edtCodigoEntidade->installEventFilter(this);
    // The date just typed is not in the dataset yet, so the status text is worked out from the
    // editor's date against the server's date. This is a preview: the computed status goes to the
    // text and not to the NSTATUS field.
    connect(ui->dtpDataVencimento, &QDateEdit::editingFinished, this, [this] {
        QString status;
        TFinanceiro::AtualizarStatus(temConta() ? cdsFinanceiro->GetInt(campoStatus) : 1, status,
                                     ui->dtpDataVencimento->date(), DataHoraServidor().date());
        ui->edtStatus->setText(status);
    });

    connect(cdsFinanceiro, &TClientDataSet::estadoMudou, this, [this] { AtualizarTela(); });
    // Outside an insert, AtualizarTela copies the stored dates into the date editors. Running it
    // on a record signal in the middle of an edit would overwrite dates typed but not yet saved,
    // hence the test.
    connect(cdsFinanceiro, &TClientDataSet::registroAtualMudou, this, [this] {
        if (!editando())
            AtualizarTela();
    });
    connect(cdsFinanceiro, &TClientDataSet::dadosRecarregados, this, [this] {
        formatarValores();
        AtualizarTela();
    });
    // Changes made by code raise this signal as well as those made by the user; campoAlterado
    // holds the flag that stops it from reacting to itself.
    connect(cdsFinanceiro, &TClientDataSet::campoAlterado, this,
            [this](TField *campo) { executar([this, campo] { campoAlterado(campo); }); });
    // A term of 0 stands for no choice in this form, so it is posted as null rather than as a key.
    // FindField allows for a result without that column.
    cdsFinanceiro->BeforePost = [this](TClientDataSet &d) {
        if (TField *condicao = d.FindField(campoCondicao); condicao && condicao->AsInteger() == 0)
            condicao->Clear();
    };

    // Binds a button to a member function by pointer and sends the call through executar. The
    // helper is local, but the connected lambda keeps its own copies of this and the pointer, so
    // it outlives the constructor.
    const auto botao = [this](QAbstractButton *b, void (TfrmCadastroFinanceiro::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    botao(ui->btnNovaConta, &TfrmCadastroFinanceiro::btnNovaContaClick);
    botao(ui->btnAlterar, &TfrmCadastroFinanceiro::btnAlterarClick);
    botao(ui->btnCancelar, &TfrmCadastroFinanceiro::btnCancelarClick);
    botao(ui->btnGravar, &TfrmCadastroFinanceiro::btnGravarClick);
    botao(ui->btnExcluir, &TfrmCadastroFinanceiro::btnExcluirClick);
    botao(ui->btnPagar, &TfrmCadastroFinanceiro::btnPagarClick);
    botao(ui->btnDesfazerPagamento, &TfrmCadastroFinanceiro::btnDesfazerPagamentoClick);
    botao(ui->btnPesquisaConta, &TfrmCadastroFinanceiro::btnPesquisaContaClick);
    botao(ui->btnLocalizar, &TfrmCadastroFinanceiro::btnLocalizarClick);
    botao(ui->btnEscolherEntidade, &TfrmCadastroFinanceiro::btnEscolherEntidadeClick);
    connect(ui->btnAnterior, &QAbstractButton::clicked, this, [this] { executar([this] { cdsFinanceiro->Prior(); }); });
    connect(ui->btnProximo, &QAbstractButton::clicked, this, [this] { executar([this] { cdsFinanceiro->Next(); }); });
    // The four registries open through the library's own record.
    const auto cadastro = [this](QAbstractButton *b, void (*TMetodosFinanceiro::*entrada)(), ListaConsulta *lista) {
        connect(b, &QAbstractButton::clicked, this, [this, entrada, lista] {
            executar([entrada, lista] {
                if (TMetodosFinanceiro *f = DllFinanceiro(); f && f->*entrada)
                    (f->*entrada)();
                // The reread lets a record added in the registry appear in the combo. It also runs
                // when the library or its entry is absent, in which case nothing was opened.
                lista->reler();
            });
        });
    };
    cadastro(ui->btnAdicionarGrupoConta, &TMetodosFinanceiro::AbrirGrupoContas, m_grupos);
    cadastro(ui->btnAdicionarTipoCobranca, &TMetodosFinanceiro::AbrirTiposPagamento, m_tiposCobranca);
    cadastro(ui->btnAdicionarContaBancaria, &TMetodosFinanceiro::AbrirContasBancarias, m_contasBancarias);
    cadastro(ui->btnAdicionarCondPagamento, &TMetodosFinanceiro::CondicoesPagamento, m_condicoes);
    connect(ui->grdCentroCusto, &QAbstractItemView::doubleClicked, this,
            [this] { executar([this] { mnuRateioCentroCustoClick(); }); });

    mnuMenuContas = new QMenu(this);
    mnuMenuContas->setObjectName(QStringLiteral("mnuMenuContas"));
    const auto acao = [this](const char *nome, const QString &texto, const QKeySequence &atalho,
                             void (TfrmCadastroFinanceiro::*metodo)()) {
        QAction *a = mnuMenuContas->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        // The action joins the form as well as the menu, because a window shortcut needs a widget
        // of that window to belong to, and the popup menu is normally hidden.
        addAction(a);
        connect(a, &QAction::triggered, this, [this, metodo] { executar([this, metodo] { (this->*metodo)(); }); });
        return a;
    };
    acao("mnuAuditoria", QStringLiteral("Auditoria"), {}, &TfrmCadastroFinanceiro::mnuAuditoriaClick);
    acao("mnuContasAgrupadas", QStringLiteral("Contas a&grupadas"), QKeySequence(Qt::CTRL | Qt::Key_G),
         &TfrmCadastroFinanceiro::mnuContasAgrupadasClick);
    acao("mnuRateioCentroCusto", QStringLiteral("Rateio entre &centro de custos"),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C), &TfrmCadastroFinanceiro::mnuRateioCentroCustoClick);
    acao("mnuAlterarDataCompetencia", QStringLiteral("Alterar a data de competência"),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), &TfrmCadastroFinanceiro::mnuAlterarDataCompetenciaClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Items are enabled just before the menu opens. A shortcut can arrive without that step, so
    // the four handlers connected above repeat the temConta test themselves. Auditing is also
    // barred during an edit, and is recognised here by its object name, which must therefore stay
    // the same.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const bool conta = temConta();
        for (QAction *a : mnuMenuContas->actions())
            a->setEnabled(conta && (a->objectName() != u"mnuAuditoria" || !editando()));
        mnuMenuContas->popup(mapToGlobal(p));
    });

    // Opened last, so that the first load already passes through the handlers connected above and
    // gets its formats and screen state. The key is still 0 here; AbrirConta or a search brings in
    // a real account.
    cdsFinanceiro->Open();
}

TfrmCadastroFinanceiro::~TfrmCadastroFinanceiro()
{
    // The connection goes before the dataset it works on.
    ConexaoFinanceiro.reset();
}

// Common path for handlers that may throw, such as the EAbort in btnGravarClick. An exception must
// not escape from a slot into Qt's event loop, so a new handler belongs behind this call too.
void TfrmCadastroFinanceiro::executar(const std::function<void()> &acao)
{
    ExecutarEntrada(acao);
}

bool TfrmCadastroFinanceiro::editando() const
{
    return cdsFinanceiro->State() == dsEdit || cdsFinanceiro->State() == dsInsert;
}

// A row counts as an account once its key is not 0. The actions that pass the key to account
// objects, other forms or the library rest on this test.
bool TfrmCadastroFinanceiro::temConta() const
{
    return cdsFinanceiro->Active() && !cdsFinanceiro->IsEmpty() && cdsFinanceiro->GetInt(campoChave) != 0;
}

// Runs after each reload reported by the dataset. A column that the result does not have is
// skipped instead of failing.
void TfrmCadastroFinanceiro::formatarValores()
{
    QList<TField *> valores;
    for (const char *campo : {"NVALOR", "NDESCONTO", "NJUROS", "NVALORTOTAL", "NACRESCIMOS", "NVALORPAGO", "NRETENCAO_IMPOSTOS"}) {
        if (TField *f = cdsFinanceiro->FindField(QLatin1String(campo)))
            valores.append(f);
    }
    FormatarDinheiro(valores);
}

// Closes first, because the key parameter takes effect on the next Open. The record shown before
// is gone after this call, even if the new key matches nothing.
void TfrmCadastroFinanceiro::reabrir(int chaveConta)
{
    cdsFinanceiro->Close();
    cdsFinanceiro->Parametros().ParamByName(campoChave) = AddParamInt(campoChave, chaveConta);
    cdsFinanceiro->Open();
}

// Returns false when the key matches no account. The form is then left on an empty dataset, and
// the caller has to tell the user.
bool TfrmCadastroFinanceiro::AbrirConta(int chaveConta)
{
    reabrir(chaveConta);
    return !cdsFinanceiro->IsEmpty();
}

// Reloads the charge types for the current term. The term is passed as the key of its line, or as
// 0 when the dataset is closed or empty, which is the case for the call in the constructor.
void TfrmCadastroFinanceiro::abrirTiposCobranca()
{
    const int condicao = cdsFinanceiro->Active() && !cdsFinanceiro->IsEmpty() ? cdsFinanceiro->GetInt(campoCondicao) : 0;
    m_tiposCobranca->abrir({AddParamInt(QStringLiteral("TIPO"), m_tipo),
                            AddParamInt(QStringLiteral("PARCELA_COND_PAGAMENTO"), linhaPadraoCondicao(condicao))});
}

// Takes the key of the first row the query returns for the term. No term and a term without rows
// both give 0, and the first of these is answered without asking the server.
int TfrmCadastroFinanceiro::linhaPadraoCondicao(int condicao) const
{
    if (condicao == 0)
        return 0;
    const auto linhas = MetodoConsulta(FinanceiroIds::LinhasCondicao, {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)});
    return linhas->CDS()->IsEmpty() ? 0 : linhas->CDS()->GetInt(campoChave);
}

// Derives the screen from the dataset state, the account status and the rights held since
// construction. It writes nothing to cdsFinanceiro, so it can be called again after any step that
// may have changed the account, though each run also reopens the cost centres.
void TfrmCadastroFinanceiro::AtualizarTela()
{
    if (!ui)
        return;
    const TDataSetState estado = cdsFinanceiro->State();
    const bool E = estado == dsEdit || estado == dsInsert;
    const bool inserindo = estado == dsInsert;
    const bool vazio = !cdsFinanceiro->Active() || cdsFinanceiro->IsEmpty();
    const int status = vazio ? 0 : cdsFinanceiro->GetInt(campoStatus);
    // During an insert the date editors hold the user's input and the competence field may not be
    // filled yet, so nothing is copied. An account without a settlement date leaves that editor as
    // it was; it is hidden below unless the status is scQuitada.
    if (!inserindo && !vazio) {
        ui->dtpDataCompetencia->setDate(cdsFinanceiro->GetData(campoCompetencia));
        ui->dtpDataVencimento->setDate(cdsFinanceiro->GetData(campoVencimento));
        if (!cdsFinanceiro->FieldByName(QStringLiteral("DTQUITACAO"))->IsNull())
            ui->dtpDataQuitacao->setDate(cdsFinanceiro->GetData(QStringLiteral("DTQUITACAO")));
    }
    if (vazio) {
        const QDate hoje = DataHoraServidor().date();
        for (QDateEdit *d : {ui->dtpDataCompetencia, ui->dtpDataVencimento, ui->dtpDataQuitacao})
            d->setDate(hoje);
    }
    // The text depends on the due date editor, so this has to come after the blocks that fill it.
    QString textoStatus;
    if (!vazio)
        TFinanceiro::AtualizarStatus(status, textoStatus, ui->dtpDataVencimento->date(), DataHoraServidor().date());
    ui->edtStatus->setText(textoStatus);

    ui->dtpDataCompetencia->setEnabled(E);
    ui->dtpDataVencimento->setEnabled(E && m_permVencimento);
    const bool quitada = status == scQuitada;
    ui->dtpDataQuitacao->setVisible(quitada);
    ui->lblDataQuitacao->setVisible(quitada);
    // The paid amount appears for any status other than scAberta, including scRenegociada, while
    // the settlement date needs exactly scQuitada.
    const bool pago = !vazio && status != scAberta;
    ui->edtValorPago->setVisible(pago);
    ui->lblValorPago->setVisible(pago);
    // A term sets the number of installments, and gravarConta creates installments just for an
    // insert, so the term is closed to later edits.
    ui->cboCondicaoPagamentoPadraoDebito->setEnabled(inserindo);
    for (QWidget *w : {static_cast<QWidget *>(ui->cbxTipoCobranca), static_cast<QWidget *>(ui->cbxContaBancaria),
                       static_cast<QWidget *>(ui->cbxGrupoConta)})
        w->setEnabled(E);
    // The count can be typed during an insert without a term. Once a term is chosen, condicaoMudou
    // takes the count from it.
    ui->edtParcelas->setReadOnly(!(inserindo && cdsFinanceiro->GetInt(campoCondicao) == 0));
    for (QLineEdit *e : {ui->edtValor, ui->edtJuros, ui->edtDesconto, ui->edtAcrescimos, ui->edtRetencaoImpostos})
        e->setReadOnly(!E);
    // Set by NovaContaExterna when the caller fixes the amount. It works apart from the read-only
    // state, so the editor stays disabled even during an edit.
    ui->edtValor->setEnabled(!m_valorBloqueado);
    // Actions on a stored account need a key and no edit in progress. With all rights held, an
    // account in scAberta offers change, delete and pay; once it is scQuitada those three go off
    // and undoing the payment comes on.
    const bool B = !E && temConta();
    ui->btnAlterar->setEnabled(m_permAlterar && B && status == scAberta);
    ui->btnExcluir->setEnabled(m_permExcluir && B && status == scAberta);
    ui->btnPagar->setEnabled(m_permQuitar && B && status == scAberta);
    ui->btnDesfazerPagamento->setEnabled(m_permDesfazer && B && (status == scQuitada || status == scRenegociada));
    ui->btnNovaConta->setEnabled(m_permNova && !E);
    ui->btnLocalizar->setEnabled(!E);
    ui->btnPesquisaConta->setEnabled(!E);
    ui->btnAnterior->setEnabled(!E);
    ui->btnProximo->setEnabled(!E);
    ui->btnGravar->setEnabled(E);
    ui->btnCancelar->setEnabled(E);
    ui->ckbBoletoEmMaos->setEnabled(E);
    ui->btnEscolherEntidade->setEnabled(E);
    ui->memObservacoes->setReadOnly(!E);
    abrirCentroCusto();
    // The origin is an index into DescricaoOrigemDocumento. Zero, negative values and values at or
    // past the end of the array fall back to the general label, which keeps the lookup within
    // bounds.
    const int origem = vazio ? 0 : cdsFinanceiro->GetInt(QStringLiteral("NTIPODOCORIGEM"));
    ui->lblDocumentoOrigem->setText(origem > 0 && origem < int(std::size(DescricaoOrigemDocumento))
                                        ? QString::fromUtf8(DescricaoOrigemDocumento[origem])
                                        : QStringLiteral("Doc. de origem"));
}

// Reopens the cost-centre shares for the account on screen. During an insert, or without an
// account, key and total go out as 0, so the grid does not stay on the shares of the account shown
// before.
void TfrmCadastroFinanceiro::abrirCentroCusto()
{
    const bool conta = temConta() && cdsFinanceiro->State() != dsInsert;
    cdsCentroCusto->Reabrir(
        {AddParamInt(QStringLiteral("TIPO"), m_tipo),
         AddParamInt(QStringLiteral("CONTA"), conta ? cdsFinanceiro->GetInt(campoChave) : 0),
         AddParamExt(QStringLiteral("VALORTOTAL"),
                     conta ? cdsFinanceiro->FieldByName(QStringLiteral("NVALORTOTAL"))->AsFloat() : 0.0)});
    if (TField *valor = cdsCentroCusto->FindField(QStringLiteral("VALOR_RATEIO")))
        FormatarDinheiro({valor});
}

// Total = amount + interest - discount + additions - withheld taxes. With 100, 5, 10, 2 and 3 that
// is 100 + 5 - 10 + 2 - 3 = 94. The sum is made in Dinheiro, not in floating point.
void TfrmCadastroFinanceiro::CalcularTotal()
{
    if (!editando())
        return;
    // The editor that triggered the calculation may still hold text the dataset has not received,
    // so the editors are written out before the fields are read.
    m_vinculo->escreverAlteracoes();
    const auto valor = [this](const char *campo) { return cdsFinanceiro->FieldByName(QLatin1String(campo))->AsDinheiro(); };
    const Dinheiro total = valor("NVALOR") + valor("NJUROS") - valor("NDESCONTO") + valor("NACRESCIMOS")
                           - valor("NRETENCAO_IMPOSTOS");
    cdsFinanceiro->FieldByName(QStringLiteral("NVALORTOTAL"))->SetAsDinheiro(total);
}

// Reacts to a changed term or charge type. The changes made in reaction raise the same signal
// again, and m_reagindo turns those nested calls away; a charge type set by a term therefore does
// not go on to look up its bank account.
void TfrmCadastroFinanceiro::campoAlterado(TField *campo)
{
    if (!editando() || m_reagindo || !campo)
        return;
    m_reagindo = true;
    // Clears the flag on every way out, including an exception from a server query. Left set, it
    // would make the form ignore later field changes.
    const auto fim = qScopeGuard([this] { m_reagindo = false; });
    // A charge type brings its default bank account just when none is chosen yet, so an account
    // picked by the user is kept.
    if (campo->FieldName() == campoCondicao)
        condicaoMudou();
    else if (campo->FieldName() == campoTipoCobranca && cdsFinanceiro->GetInt(campoContaBancaria) == 0 && campo->AsInteger() != 0)
        cdsFinanceiro->FieldByName(campoContaBancaria)
            ->SetAsInteger(MetodoToInt(QStringLiteral("TBD_TiposPagamento.SQLContaBancariaPadrao"),
                                       {AddParamInt(QStringLiteral("TIPO_PAGAMENTO"), campo->AsInteger())}));
}

// Applies the defaults of the chosen term: charge type, due date and number of installments. Going
// back to no term keeps the values already filled in, but opens the count for typing again if this
// is an insert.
void TfrmCadastroFinanceiro::condicaoMudou()
{
    const int condicao = cdsFinanceiro->GetInt(campoCondicao);
    if (condicao != 0) {
        const auto padrao = MetodoConsulta(FinanceiroIds::TiposPadraoCondicao, {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)});
        TOrvikClientDataSet *d = padrao->CDS();
        if (!d->IsEmpty()) {
            // A term without a charge type of its own gives 0 here and leaves the current choice
            // alone.
            if (const int tipoPadrao = d->GetInt(QStringLiteral("TIPO_PAGAMENTO")))
                cdsFinanceiro->FieldByName(campoTipoCobranca)->SetAsInteger(tipoPadrao);
            // Counted from the competence date in the editor, because the field receives that date
            // on saving. The result goes to both field and editor, as no binding links the two.
            const QDate vencimento =
                TFinanceiro::ProximoVencimento(TTiposVencimento(d->GetInt(QStringLiteral("NTIPO_VENCIMENTO"))),
                                               d->GetInt(QStringLiteral("NVENCIMENTO")), ui->dtpDataCompetencia->date());
            cdsFinanceiro->FieldByName(campoVencimento)->SetValue(QVariant(vencimento));
            ui->dtpDataVencimento->setDate(vencimento);
        }
        // Stands outside the test for default rows, so the count follows the term even when the
        // query returned none.
        cdsFinanceiro->FieldByName(campoQtdParcelas)->SetAsInteger(TCondicoesPagamento(condicao).QtdParcelas());
    }
    // The list is filtered by the term, so it has to be loaded again once the term has changed.
    abrirTiposCobranca();
    ui->edtParcelas->setReadOnly(condicao != 0 || cdsFinanceiro->State() != dsInsert);
}

// Starts an insert and gives it the session's company, status scAberta and installment 1 of 1.
// Novo must come first, since the fields below belong to the new record.
void TfrmCadastroFinanceiro::btnNovaContaClick()
{
    ConexaoFinanceiro->Novo(true);
    cdsFinanceiro->FieldByName(QStringLiteral("NTIPODOCORIGEM"))->SetAsInteger(tdNenhum);
    const QDateTime agora = DataHoraServidor();
    // Dates come from the server clock, not the workstation's. AtualizarTela does not touch the
    // date editors during an insert, so they are set here.
    ui->dtpDataCompetencia->setDate(agora.date());
    ui->dtpDataQuitacao->setDate(agora.date());
    ui->dtpDataVencimento->setDate(agora.date());
    cdsFinanceiro->FieldByName(QStringLiteral("DTCADASTRO"))->SetAsDateTime(agora);
    cdsFinanceiro->FieldByName(QStringLiteral("NCHEMPRESA"))->SetAsInteger(empresaDaSessao());
    cdsFinanceiro->FieldByName(campoVencimento)->SetValue(QVariant(agora.date()));
    cdsFinanceiro->FieldByName(campoStatus)->SetAsInteger(scAberta);
    cdsFinanceiro->FieldByName(QStringLiteral("NPARCELA"))->SetAsInteger(1);
    cdsFinanceiro->FieldByName(campoQtdParcelas)->SetAsInteger(1);
    // Called once more because the change to insert state came before these defaults were written,
    // and buttons and texts depend on them.
    AtualizarTela();
    CalcularTotal();
}

// Starts a new account on behalf of another part of the program, laying the caller's values over
// the defaults of btnNovaContaClick. The user still has to save or cancel it.
void TfrmCadastroFinanceiro::NovaContaExterna(const QList<QPair<QString, QVariant>> &aCampos, const QDate &aCompetencia,
                                              const QDate &aVencimento, bool aValorEditavel)
{
    btnNovaContaClick();
    // Values are written in list order, and a term among them runs condicaoMudou at once. A charge
    // type or count listed after the term replaces the term's default; one listed before it can be
    // overwritten.
    for (const auto &[campo, valor] : aCampos)
        cdsFinanceiro->FieldByName(campo)->SetValue(valor);
    // Without a valid competence date, today's date from btnNovaContaClick stays.
    if (aCompetencia.isValid()) {
        ui->dtpDataCompetencia->setDate(aCompetencia);
        cdsFinanceiro->FieldByName(campoCompetencia)->SetValue(QVariant(aCompetencia));
    }
    // Comes after the field list so that the caller's due date wins over one worked out from a
    // term. It is written without a test, so the caller must pass a valid date.
    ui->dtpDataVencimento->setDate(aVencimento);
    cdsFinanceiro->FieldByName(campoVencimento)->SetValue(QVariant(aVencimento));
    // Must be set before AtualizarTela, which reads it to enable or disable the amount.
    m_valorBloqueado = !aValorEditavel;
    CalcularTotal();
    AtualizarTela();
}

void TfrmCadastroFinanceiro::btnAlterarClick()
{
    ConexaoFinanceiro->Alterar();
    AtualizarTela();
}

void TfrmCadastroFinanceiro::btnCancelarClick()
{
    ConexaoFinanceiro->Cancelar();
    AtualizarTela();
    // Opened from outside, the form has no purpose after a cancel, so it closes as rejected. The
    // flag is cleared first, and later cancels on the same object leave the form open.
    if (FAcessoExterno) {
        FAcessoExterno = false;
        QDialog::done(QDialog::Rejected);
    }
}

// Validates the record and saves it. A failed check ends the method by exception before
// gravarConta, so the record stays in edit with the values entered.
void TfrmCadastroFinanceiro::btnGravarClick()
{
    // Editors are written out first, so that the checks below see what is on the screen. The two
    // dates follow by hand because they have no binding.
    m_vinculo->escreverAlteracoes();
    cdsFinanceiro->FieldByName(campoCompetencia)->SetValue(QVariant(ui->dtpDataCompetencia->date()));
    cdsFinanceiro->FieldByName(campoVencimento)->SetValue(QVariant(ui->dtpDataVencimento->date()));
    if (cdsFinanceiro->GetStr(QStringLiteral("TDESCRICAO")).trimmed().isEmpty()) {
        Foco(ui->edtNomeEntidde);
        TMensagens::Abortar(QStringLiteral("Favor informar um nome para a conta."));
    }
    // Tests the amount itself, not the total: 0.01 passes, while 0 and negative amounts are
    // refused whatever interest or additions say.
    if (cdsFinanceiro->FieldByName(QStringLiteral("NVALOR"))->AsDinheiro() <= Dinheiro()) {
        Foco(ui->edtValor);
        TMensagens::Abortar(QStringLiteral("O valor deve ser maior que R$0,00 (zero reais)."));
    }
    // Focusing this combo during an edit starts the group picker in eventFilter, so the message is
    // shown before the focus moves. The throw comes last and ends the save.
    if (cdsFinanceiro->FieldByName(campoGrupo)->IsNull() || cdsFinanceiro->GetInt(campoGrupo) == 0) {
        TMensagens::Erro(QStringLiteral("Favor informar um grupo para a conta."));
        Foco(ui->cbxGrupoConta);
        throw EAbort(QString());
    }
    // A filled key is not enough: a group that is not itself an account is refused here.
    if (!TGrupoConta::ContaValida(cdsFinanceiro->GetInt(campoGrupo))) {
        Foco(ui->cbxGrupoConta);
        TMensagens::Abortar(QStringLiteral("Você selecionou um grupo de conta, favor selecionar uma conta."));
    }
    if (cdsFinanceiro->FieldByName(campoTipoCobranca)->IsNull() || cdsFinanceiro->GetInt(campoTipoCobranca) == 0) {
        Foco(ui->cbxTipoCobranca);
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de cobrança."));
    }
    if (cdsFinanceiro->FieldByName(campoContaBancaria)->IsNull() || cdsFinanceiro->GetInt(campoContaBancaria) == 0) {
        Foco(ui->cbxContaBancaria);
        TMensagens::Abortar(QStringLiteral("Favor informar a conta bancária."));
    }
    // Placed after the other checks because it may ask the user for text, which would be wasted on
    // a record that fails anyway. Edits of a stored account are not asked.
    if (cdsFinanceiro->State() == dsInsert)
        exigirObservacaoDoGrupo();
    gravarConta();
    // Still editing at this point means the installment dialog was declined; the form then stays
    // open on the unfinished insert. Otherwise a form opened from outside closes as accepted.
    if (!editando()) {
        AtualizarTela();
        if (FAcessoExterno)
            QDialog::done(QDialog::Accepted);
    }
}

// Asks for a note when the chosen group demands one, and adds it to the observations as "legend:
// text". With the legend "Motivo" and the answer "Frete", the line added is "Motivo: Frete".
void TfrmCadastroFinanceiro::exigirObservacaoDoGrupo()
{
    const auto grupo = MetodoConsulta(FinanceiroIds::ListaGrupoConta, {AddParamInt(QStringLiteral("TIPO"), m_tipo)});
    TOrvikClientDataSet *g = grupo->CDS();
    // A group missing from the list is treated like one that asks for no note.
    if (!g->Locate(campoChave, cdsFinanceiro->GetInt(campoGrupo)) || !g->GetBln(QStringLiteral("LEXIGIR_OBSERVACAO")))
        return;
    const QString legenda = g->GetStr(QStringLiteral("TLEGENDA_OBSERVACAO"));
    QString texto;
    // Declining the box ends the whole save, because Abortar is relied on not to return.
    if (!BoxTexto(QStringLiteral("Observações"), legenda, texto, 100))
        TMensagens::Abortar(QStringLiteral("A conta não foi gravada."));
    // A second attempt with the same note leaves it once.
    const QString linha = legenda + QStringLiteral(": ") + texto;
    // Splits at both Windows and Unix line ends. The text "Obs" followed by two line breaks gives
    // "Obs" and two empty lines; the empty ones are dropped from the end, and the result is "Obs",
    // a line feed and the note. An empty field ends up holding just the note.
    QStringList linhas = cdsFinanceiro->GetStr(campoObservacao).split(QRegularExpression(QStringLiteral("\r?\n")));
    linhas.removeIf([&linha](const QString &l) { return l.compare(linha, Qt::CaseInsensitive) == 0; });
    while (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    linhas.append(linha);
    cdsFinanceiro->FieldByName(campoObservacao)->SetAsString(linhas.join(u'\n'));
}

// Posts the record as it is, or creates one account per installment through TfrmParcelas. An
// insert with a count of 3 takes the second way; a count of 1, an edit of a stored account, or
// installments already defined by the caller take the first.
void TfrmCadastroFinanceiro::gravarConta()
{
    const bool inserindo = cdsFinanceiro->State() == dsInsert;
    const int quantidade = cdsFinanceiro->GetInt(campoQtdParcelas);
    if (!inserindo || quantidade < 2 || FParcelasJaDefinidas) {
        ConexaoFinanceiro->Gravar();
        // Read after Gravar, when the key of the posted record is settled.
        FChaveContaGravada = cdsFinanceiro->GetInt(campoChave);
        return;
    }
    ContaParcelada conta;
    const auto valor = [this](const char *campo) { return cdsFinanceiro->FieldByName(QLatin1String(campo))->AsDinheiro(); };
    conta.Tipo = m_tipo;
    conta.Empresa = empresaDaSessao();
    conta.Origem = cdsFinanceiro->GetInt(QStringLiteral("NTIPODOCORIGEM"));
    conta.Documento = cdsFinanceiro->GetInt(QStringLiteral("NDOCORIGEM"));
    conta.Entidade = cdsFinanceiro->GetInt(QStringLiteral("NCHENTIDADE"));
    conta.Descricao = cdsFinanceiro->GetStr(QStringLiteral("TDESCRICAO"));
    conta.Competencia = cdsFinanceiro->GetData(campoCompetencia);
    conta.Vencimento = cdsFinanceiro->GetData(campoVencimento);
    conta.BoletoEmMaos = cdsFinanceiro->GetBln(QStringLiteral("LBOLETOEMMAOS"));
    conta.Grupo = cdsFinanceiro->GetInt(campoGrupo);
    conta.ContaBancaria = cdsFinanceiro->GetInt(campoContaBancaria);
    conta.Condicao = cdsFinanceiro->GetInt(campoCondicao);
    conta.TipoCobranca = cdsFinanceiro->GetInt(campoTipoCobranca);
    conta.Quantidade = quantidade;
    conta.Observacao = cdsFinanceiro->GetStr(campoObservacao);
    // The amounts on the form are those of one installment and are not divided: 100 with a count
    // of 3 passes 100 for each.
    conta.PorParcela.Valor = valor("NVALOR");
    conta.PorParcela.Juros = valor("NJUROS");
    conta.PorParcela.Desconto = valor("NDESCONTO");
    conta.PorParcela.Acrescimos = valor("NACRESCIMOS");
    conta.PorParcela.RetencaoImpostos = valor("NRETENCAO_IMPOSTOS");
    // A declined dialog, or one that created no account, returns with the insert untouched.
    // btnGravarClick recognises this by the dataset still being in edit.
    TfrmParcelas parcelas(this, conta);
    if (parcelas.exec() != QDialog::Accepted || parcelas.ChavesContas().isEmpty())
        return;
    // The accounts exist now: the insert is over, and the form shows the
    // last installment while keeping the first one's key.
    FChaveContaGravada = parcelas.ChavesContas().constFirst();
    // Drops the pending row: posting it too would leave one account more than the dialog created.
    cdsFinanceiro->Cancel();
    reabrir(parcelas.ChavesContas().constLast());
}

// Deletes through a separate account object, so the dataset knows nothing of it until it is
// refreshed.
void TfrmCadastroFinanceiro::btnExcluirClick()
{
    auto conta = TFinanceiro::ClasseConta(m_tipo, cdsFinanceiro->GetInt(campoChave));
    if (!conta)
        return;
    conta->Excluir(true, false);
    RefreshDataSet(cdsFinanceiro, true);
    AtualizarTela();
}

void TfrmCadastroFinanceiro::btnPagarClick()
{
    if (!temConta())
        return;
    // The payment form reports no result here, so the account is reread whether or not it was
    // paid.
    PagarConta(this, m_tipo, cdsFinanceiro->GetInt(campoChave));
    RefreshDataSet(cdsFinanceiro, true);
    AtualizarTela();
}

void TfrmCadastroFinanceiro::btnDesfazerPagamentoClick()
{
    auto conta = TFinanceiro::ClasseConta(m_tipo, cdsFinanceiro->GetInt(campoChave));
    if (!conta)
        return;
    conta->DesfazerPagamento();
    RefreshDataSet(cdsFinanceiro, true);
    AtualizarTela();
}

// Uses the first key the search returns. An empty result leaves the current account on screen,
// whereas a key that cannot be opened leaves the form empty.
void TfrmCadastroFinanceiro::btnPesquisaContaClick()
{
    TOrvikClientDataSet pesquisa;
    const TMatrizInteiro chaves = TFinanceiro::PesquisarContas(&pesquisa, m_tipo, {}, false);
    if (chaves.isEmpty())
        return;
    if (!AbrirConta(chaves.constFirst()))
        TMensagens::Erro(QStringLiteral("Conta %1 não encontrada.").arg(chaves.constFirst()));
    AtualizarTela();
}

void TfrmCadastroFinanceiro::btnLocalizarClick()
{
    int numero = 0;
    // Cancelling the box and entering 0 both keep the current account. A number that is not found
    // does not: AbrirConta has already closed the old record by then.
    if (!BoxInteiro(QStringLiteral("Localizar conta"), QStringLiteral("Número da conta"), numero, 250) || numero == 0)
        return;
    if (!AbrirConta(numero))
        TMensagens::Alertar(QStringLiteral("Conta não localizada."));
    AtualizarTela();
}

void TfrmCadastroFinanceiro::btnEscolherEntidadeClick()
{
    if (!editando())
        return;
    // The two sets differ in one member: receivables offer customers, payables offer suppliers.
    // Sellers, employees, partners and self-employed people can appear in both.
    const TTiposEntidades tipos = m_tipo == tcContaReceber
                                      ? TTiposEntidades{teCliente, teVendedor, teFuncionario, teSocio, teAutonomos}
                                      : TTiposEntidades{teFornecedor, teVendedor, teFuncionario, teSocio, teAutonomos};
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(nullptr, tipos);
    if (chaves.isEmpty())
        return;
    TCadastroEntidade pessoa(chaves.constFirst());
    if (pessoa.GetVazio())
        return;
    // Pending text goes to the dataset first, so that the chosen entity's key and name are the
    // last values written.
    m_vinculo->escreverAlteracoes();
    cdsFinanceiro->FieldByName(QStringLiteral("NCHENTIDADE"))->SetAsInteger(pessoa.chave());
    cdsFinanceiro->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(pessoa.descricao());
    const int condicao = m_tipo == tcContaReceber ? pessoa.CondPagamentoReceberPadrao() : pessoa.CondPagamentoPagarPadrao();
    // Setting the term raises campoAlterado, which fills in charge type, due date and count. An
    // entity without a default term leaves the current one alone.
    if (condicao != 0)
        cdsFinanceiro->FieldByName(campoCondicao)->SetAsInteger(condicao);
}

// Changes the competence date of a stored account without putting the form into edit. The box
// starts from the date on screen at midnight, and just the date part of the answer is saved,
// directly through the account object.
void TfrmCadastroFinanceiro::mnuAlterarDataCompetenciaClick()
{
    if (!temConta())
        return;
    auto conta = TFinanceiro::ClasseConta(m_tipo, cdsFinanceiro->GetInt(campoChave));
    QDateTime competencia(ui->dtpDataCompetencia->date(), QTime(0, 0));
    if (!conta || !InformarDataHora(competencia))
        return;
    conta->SetDat(TFinanceiro::DataCompetencia, competencia.date());
    conta->Gravar();
    RefreshDataSet(cdsFinanceiro, true);
    AtualizarTela();
}

void TfrmCadastroFinanceiro::mnuContasAgrupadasClick()
{
    if (!temConta())
        return;
    // Passes the type and key of the payment account stored in the record, not those of the
    // account on screen.
    if (TMetodosFinanceiro *f = DllFinanceiro(); f && f->ListaContas)
        f->ListaContas(cdsFinanceiro->GetInt(QStringLiteral("NTIPOCONTAPAGAMENTO")),
                       cdsFinanceiro->GetInt(QStringLiteral("NCONTAPAGAMENTO")));
}

// Barred during an edit because the total handed over is read from the record and could still
// change. The shares are reopened afterwards to show what was altered.
void TfrmCadastroFinanceiro::mnuRateioCentroCustoClick()
{
    if (!temConta() || editando())
        return;
    if (TMetodosFinanceiro *f = DllFinanceiro(); f && f->AbrirRateioCentroCusto)
        f->AbrirRateioCentroCusto(m_tipo, cdsFinanceiro->GetInt(campoChave),
                                  cdsFinanceiro->FieldByName(QStringLiteral("NVALORTOTAL"))->AsFloat());
    abrirCentroCusto();
}

void TfrmCadastroFinanceiro::mnuAuditoriaClick()
{
    if (!temConta() || editando())
        return;
    MostrarAuditoriaRegistro(this, cdsFinanceiro->ClasseServidor(), cdsFinanceiro->GetInt(campoChave));
}

bool TfrmCadastroFinanceiro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering the group combo during an edit opens the group picker, with credit groups for
    // receivables and debit groups for payables. Returning false lets the combo handle the focus
    // event as usual.
    if (objeto == ui->cbxGrupoConta && evento->type() == QEvent::FocusIn && editando()) {
        executar([this] {
            SelecionarGrupoConta(ui->cbxGrupoConta, *cdsFinanceiro->FieldByName(campoGrupo),
                                 m_tipo == tcContaReceber ? TCredito : TDebito, true);
        });
        return false;
    }
    if (objeto == ui->edtCodigoEntidade && evento->type() == QEvent::KeyPress && editando()) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Key and name are cleared together, so that no name is left without its entity. Saving
        // then asks for a name again.
        if (tecla == Qt::Key_Delete) {
            m_vinculo->escreverAlteracoes();
            cdsFinanceiro->FieldByName(QStringLiteral("NCHENTIDADE"))->Clear();
            cdsFinanceiro->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QString());
            return true;
        }
        // Enter is consumed here because QDialog would otherwise pass it on to its default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ui->btnEscolherEntidade->click();
            return true;
        }
    }
    // A value of "0" is cleared for typing.
    if (evento->type() == QEvent::FocusIn && editando()) {
        // The test is on the parsed amount, not on the text, and read-only editors are left as
        // they are.
        if (auto *e = qobject_cast<QLineEdit *>(objeto); e && !e->isReadOnly() && Dinheiro::deDigitado(e->text()).ehZero())
            e->clear();
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmCadastroFinanceiro::keyPressEvent(QKeyEvent *event)
{
    // Goes through the button, since click does nothing on a disabled one: the shortcut is thereby
    // ignored during an edit.
    if (event->key() == Qt::Key_L && event->modifiers() == Qt::ControlModifier) {
        ui->btnLocalizar->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the window's close button arrive here through QDialog::reject, so an open edit cannot
// be dropped by closing the form.
void TfrmCadastroFinanceiro::done(int r)
{
    if (editando()) {
        TMensagens::Erro(QStringLiteral("Antes de sair salve ou cancele as alterações do registro."));
        return;
    }
    QDialog::done(r);
}

TfrmContasReceber::TfrmContasReceber(QWidget *AOwner)
    : TfrmCadastroFinanceiro(AOwner, tcContaReceber, QStringLiteral("Contas a Receber"))
{
    // Added to the inherited menu, so the popup handler of the base form enables and disables this
    // item along with the others. It is given no shortcut.
    QAction *carne = mnuMenuContas->addAction(QStringLiteral("Imprimir Carnê"));
    carne->setObjectName(QStringLiteral("mnuImprimirCarne"));
    connect(carne, &QAction::triggered, this, [this] {
        ExecutarEntrada([this] {
            if (TMetodosFinanceiro *f = DllFinanceiro(); f && f->ImprimirCarne && !DataSet()->IsEmpty())
                f->ImprimirCarne(DataSet()->GetInt(campoChave));
        });
    });
}

// The caller owns the form returned. A type other than tcContaReceber yields the payables form, so
// the type has to be checked beforehand.
std::unique_ptr<TfrmCadastroFinanceiro> FormularioContas(TTipoConta ATipo, QWidget *AOwner)
{
    if (ATipo == tcContaReceber)
        return std::make_unique<TfrmContasReceber>(AOwner);
    return std::make_unique<TfrmContasPagar>(AOwner);
}

TfrmContasPagar::TfrmContasPagar(QWidget *AOwner)
    : TfrmCadastroFinanceiro(AOwner, tcContaPagar, QStringLiteral("Contas a Pagar"))
{
}

namespace {

// The active window becomes the parent and may be null. The unique_ptr still owns the form, and
// deleting it removes it from its parent.
std::unique_ptr<TfrmCadastroFinanceiro> formularioDoTipo(TTipoConta tipo)
{
    return FormularioContas(tipo, QApplication::activeWindow());
}

} // namespace

void AbrirContasReceber()
{
    // The temporary pointer lives until exec returns, so the form exists exactly as long as it is
    // shown.
    ExecutarEntrada([] { formularioDoTipo(tcContaReceber)->exec(); });
}

void AbrirContasPagar()
{
    ExecutarEntrada([] { formularioDoTipo(tcContaPagar)->exec(); });
}

void AbrirConta(TTipoConta ATipoConta, std::int32_t AChaveConta)
{
    ExecutarEntrada([=] {
        // Unknown types end here quietly; further on they would be taken for payables by both
        // chave and FormularioContas.
        if (ATipoConta != tcContaReceber && ATipoConta != tcContaPagar)
            return;
        if (!PossuiPermissaoFinanceiro(chave(ATipoConta, "ACESSAR")))
            TMensagens::Abortar(ATipoConta == tcContaReceber
                                    ? QStringLiteral("Você não possui permissão para acessar as contas a receber.")
                                    : QStringLiteral("Você não possui permissão para acessar as contas a pagar."));
        // The account is loaded before the form is shown. If it is missing, the exception from
        // Abortar destroys the form through its unique_ptr without it having appeared.
        auto formulario = formularioDoTipo(ATipoConta);
        if (!formulario->AbrirConta(AChaveConta))
            TMensagens::Abortar(QStringLiteral("Conta não localizada."));
        formulario->exec();
    });
}
