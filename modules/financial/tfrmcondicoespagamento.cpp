/*
 * Maintains payment conditions, their installment lines and the payment types each line accepts.
 * Three data sets form a chain: cdsCadastro holds the conditions, cdsParcelasCondicao the lines of
 * the current condition and cdsTiposPagamentoParcela the types of the current line. When the
 * current row of one changes, the next is reopened with its key, where 0 stands for no parent row.
 * ControlarEdicao then sets the buttons from the state of all three. Lines and types are changed
 * apart from the condition's own save, so a new condition must be saved and have its key before it
 * can get a line.
 */
#include "tfrmcondicoespagamento.h"
#include "ui_tfrmcondicoespagamento.h"

#include "financeiroconstantes.h"
#include "permissoesfinanceiro.h"
#include "tfrmparcelascondicaopagamento.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "constanteswire.h"
#include "listaconsulta.h"
#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

namespace {

const QString campoTipo = QStringLiteral("NTIPO_CONDICAO");
const QString campoAVista = QStringLiteral("LAVISTA");
// Each names the parent key in the query of a child list; novaLista creates the parameter and
// reabrir replaces it, so both must use the same name.
const QString parametroCondicao = QStringLiteral("COND_PAGAMENTO");
const QString parametroLinha = QStringLiteral("PARCELA_COND_PAGAMENTO");

// Prepares a child list without opening it. The parameter starts at 0, for no parent, and has to
// exist from here on because reabrir looks it up by name. The owner deletes the data set.
TOrvikClientDataSet *novaLista(QObject *dono, const QString &nome, const QString &consulta, const QString &parametro)
{
    auto *dados = new TOrvikClientDataSet(dono);
    dados->setObjectName(nome);
    TConexaoBanco::CriarConexaoDinamica(dados);
    dados->SetClasseMetodoServidor(consulta);
    dados->Parametros().Add(AddParamInt(parametro, 0));
    return dados;
}

// The parameter is changed between Close and Open, so that the new rows are fetched with the new
// parent key.
void reabrir(TOrvikClientDataSet *dados, const QString &parametro, int valor)
{
    dados->Close();
    dados->Parametros().ParamByName(parametro) = AddParamInt(parametro, valor);
    dados->Open();
}

} // namespace

TfrmCondicoesPagamento::TfrmCondicoesPagamento(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCondicoesPagamentoCorpo>())
{
    setWindowTitle(QStringLiteral("Condições de pagamento"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    chkAtivo = CaixaNoCabecalho(QStringLiteral("Ativo"), QStringLiteral("LATIVO"));
    // The second list holds the values stored for the options, in the same order as the texts in
    // the first; changing one order alone would save the wrong kind.
    ui->rgpTipoCondicao->definirOpcoes({QStringLiteral("Crédito (Conta a receber)"), QStringLiteral("Débito (Conta a pagar)")},
                                       {QString::number(tcContaReceber), QString::number(tcContaPagar)});
    Vincular(ui->rgpTipoCondicao, campoTipo);
    Vincular(ui->chkAVista, campoAVista);
    Vincular(ui->cboTipoPagamentoAVista, QStringLiteral("NCHTIPO_PAGAMENTO_AVISTA"));
    m_tiposAVista = new ListaConsulta(ui->cboTipoPagamentoAVista, cdsCadastro, QStringLiteral("NCHTIPO_PAGAMENTO_AVISTA"),
                                      FinanceiroIds::ListaTiposPagamento);
    ObterCamposSemValidarPreenchimento({ui->cboTipoPagamentoAVista});
    AplicarPermissoes(PossuiPermissaoFinanceiro(FinanceiroIds::CondicoesCadastrar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::CondicoesAlterar),
                      PossuiPermissaoFinanceiro(FinanceiroIds::CondicoesExcluir));

    cdsParcelasCondicao = novaLista(this, QStringLiteral("cdsParcelasCondicao"), FinanceiroIds::LinhasCondicao,
                                    parametroCondicao);
    cdsTiposPagamentoParcela = novaLista(this, QStringLiteral("cdsTiposPagamentoParcela"), FinanceiroIds::TiposAceitos,
                                         parametroLinha);
    cdsParcelasCondicao->Open();
    cdsTiposPagamentoParcela->Open();
    // The CLC_ columns exist on the client only and are filled by the two OnCalcFields handlers
    // below for the grids.
    CriarCampoCalculado(cdsParcelasCondicao, QStringLiteral("CLC_NUM_PARCELA"), ftInteger, 0);
    CriarCampoCalculado(cdsParcelasCondicao, QStringLiteral("CLC_VENCIMENTO"), ftString, 40);
    CriarCampoCalculado(cdsTiposPagamentoParcela, QStringLiteral("CLC_TIPO_PAGAMENTO"), ftString, 40);
    CriarCampoCalculado(cdsTiposPagamentoParcela, QStringLiteral("CLC_PADRAO"), ftString, 3);
    // NTIPO_VENCIMENTO picks the text and NVENCIMENTO goes into it: rule 1 with 30 gives "Vence a
    // cada 30 dia(s)", and a rule outside 0 to 2 gives an empty text. The installment number is
    // the row's position, not a stored value, so when the second of three lines is deleted the
    // third becomes number 2.
    cdsParcelasCondicao->OnCalcFields = [](TClientDataSet &d) {
        static const char *const textos[] = {"Vence todo dia %1", "Vence a cada %1 dia(s)", "Vence %1 dia(s) após a quinzena"};
        const int regra = d.FieldByName(QStringLiteral("NTIPO_VENCIMENTO"))->AsInteger();
        d.FieldByName(QStringLiteral("CLC_NUM_PARCELA"))->SetAsInteger(d.RecNo());
        d.FieldByName(QStringLiteral("CLC_VENCIMENTO"))
            ->SetAsString(regra >= 0 && regra < int(std::size(textos))
                              ? QString::fromUtf8(textos[regra]).arg(d.FieldByName(QStringLiteral("NVENCIMENTO"))->AsInteger())
                              : QString());
    };
    // The description comes from m_descricoesTipos and not from the row, so that map must be
    // loaded before the rows are calculated. A type missing from it shows as an empty text.
    cdsTiposPagamentoParcela->OnCalcFields = [this](TClientDataSet &d) {
        d.FieldByName(QStringLiteral("CLC_TIPO_PAGAMENTO"))
            ->SetAsString(m_descricoesTipos.value(d.FieldByName(QStringLiteral("NCHTIPO_PAGAMENTO"))->AsInteger()));
        d.FieldByName(QStringLiteral("CLC_PADRAO"))
            ->SetAsString(d.FieldByName(QStringLiteral("LPADRAO"))->AsInteger() != 0 ? QStringLiteral("Sim")
                                                                                      : QStringLiteral("Não"));
    };
    m_modeloParcelas = new ModeloConjuntoDados(cdsParcelasCondicao, this);
    ui->grdParcelasCondicao->setModel(m_modeloParcelas);
    // This has to follow setModel, which gives the view a new selection model. Tying the selection
    // to the data set is what lets a click on a line change the current row and so load its types.
    m_modeloParcelas->sincronizarSelecao(ui->grdParcelasCondicao->selectionModel());
    DefinirColunasGrade(ui->grdParcelasCondicao, m_modeloParcelas,
                        {{QStringLiteral("CLC_NUM_PARCELA"), QStringLiteral("Parcela"), 60},
                         {QStringLiteral("CLC_VENCIMENTO"), QStringLiteral("Vencimento"), 240}});
    m_modeloTipos = new ModeloConjuntoDados(cdsTiposPagamentoParcela, this);
    ui->grdTiposPagamentoParcelaCondicao->setModel(m_modeloTipos);
    m_modeloTipos->sincronizarSelecao(ui->grdTiposPagamentoParcelaCondicao->selectionModel());
    DefinirColunasGrade(ui->grdTiposPagamentoParcelaCondicao, m_modeloTipos,
                        {{QStringLiteral("CLC_TIPO_PAGAMENTO"), QStringLiteral("Tipo de pagamento"), 220},
                         {QStringLiteral("CLC_PADRAO"), QStringLiteral("Padrão?"), 60}});

    // Serves the buttons whose method takes no argument; abrirLinha needs its flag and is
    // therefore connected by hand below.
    const auto ligar = [this](QPushButton *botao, void (TfrmCondicoesPagamento::*acao)()) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    connect(ui->btnAdicionarParcelaCondicao, &QPushButton::clicked, this, [this] { executar([this] { abrirLinha(true); }); });
    connect(ui->btnEditarParcelaCondicao, &QPushButton::clicked, this, [this] { executar([this] { abrirLinha(false); }); });
    ligar(ui->btnExcluirParcelaCondicao, &TfrmCondicoesPagamento::excluirLinha);
    ligar(ui->btnClonarParcela, &TfrmCondicoesPagamento::clonarLinha);
    ligar(ui->btnAdicionarTipoPagamentoParcela, &TfrmCondicoesPagamento::adicionarTipoAceito);
    ligar(ui->btnAdicionarTodosTiposPagamento, &TfrmCondicoesPagamento::adicionarTodosTipos);
    ligar(ui->btnDefinirTipoPagamentoPadraoParcela, &TfrmCondicoesPagamento::definirPadrao);
    ligar(ui->btnExcluirTipoPagamentoParcela, &TfrmCondicoesPagamento::excluirTipoAceito);
    ligar(ui->btnAdicionarTipoPagamento, &TfrmCondicoesPagamento::abrirTiposPagamento);
    // aVista() reads the check box, so the buttons can follow the click at once, before the
    // condition is saved.
    connect(ui->chkAVista, &QCheckBox::clicked, this, [this] { executar([this] { ControlarEdicao(); }); });

    // Each list follows the current row of the one above it.
    const auto seguir = [this](TClientDataSet *acima, const std::function<void()> &acao) {
        // A reload can put another record under the same position, so it is followed in the same
        // way as a move to another row.
        connect(acima, &TClientDataSet::registroAtualMudou, this, [this, acao] { executar(acao); });
        connect(acima, &TClientDataSet::dadosRecarregados, this, [this, acao] { executar(acao); });
    };
    seguir(cdsCadastro, [this] { condicaoMudou(); });
    seguir(cdsParcelasCondicao, [this] { linhaMudou(); });
    seguir(cdsTiposPagamentoParcela, [this] { ControlarEdicao(); });

    // The table is connected after the links above exist, so the changes it signals while loading
    // already reach the lists.
    Cadastro().ConectarTabela(FinanceiroIds::CadastroCondicoes, {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Condição de pagamento"), 260}});
    // Brings the lists in line even if connecting gave no signal. If they already follow the
    // current condition, only the buttons are set again.
    condicaoMudou();
}

TfrmCondicoesPagamento::~TfrmCondicoesPagamento() = default;

// Gives 0 when the list is closed or empty; callers take 0 as "no condition" and do nothing.
int TfrmCondicoesPagamento::chaveCondicao() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->GetInt(Wire::CampoChave) : 0;
}

// Gives 0 when there is no line. linhaMudou passes that 0 on to the query, so the types of the
// line shown before do not stay on screen.
int TfrmCondicoesPagamento::chaveLinha() const
{
    return cdsParcelasCondicao->Active() && !cdsParcelasCondicao->IsEmpty() ? cdsParcelasCondicao->GetInt(Wire::CampoChave)
                                                                              : 0;
}

// The kind of the current condition, or 0 without one; it limits the payment types that are
// offered and added.
int TfrmCondicoesPagamento::tipoCondicao() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->GetInt(campoTipo) : 0;
}

// Read from the check box and not from the field, so a tick that is not saved yet already counts.
bool TfrmCondicoesPagamento::aVista() const
{
    return ui->chkAVista->isChecked();
}

// Rebuilds the map from type key to description for the kind in m_tipoAberto, which condicaoMudou
// sets just before. The map is emptied first, so that no type of the former kind remains.
void TfrmCondicoesPagamento::lerDescricoesTipos()
{
    m_descricoesTipos.clear();
    const auto lista = MetodoConsulta(FinanceiroIds::ListaTiposPagamento, {AddParamInt(QStringLiteral("TIPO"), m_tipoAberto)});
    TOrvikClientDataSet *d = lista->CDS();
    for (d->First(); !d->Eof(); d->Next())
        m_descricoesTipos.insert(d->GetInt(Wire::CampoChave), d->GetStr(QStringLiteral("TDESCRICAO")));
}

// Runs on each move, reload and new record, so it compares the kind and the key with those last
// loaded and reads only what differs. Going from condition 5 to 6 of the same kind reopens the
// lines but not the payment types. The kind comes first, because the descriptions have to be ready
// when the rows below are calculated.
void TfrmCondicoesPagamento::condicaoMudou()
{
    // A call that comes while the constructor is still building the body and the lists ends here.
    if (!ui || !cdsParcelasCondicao)
        return;
    const int tipo = tipoCondicao();
    if (tipo != m_tipoAberto) {
        m_tipoAberto = tipo;
        m_tiposAVista->abrir({AddParamInt(QStringLiteral("TIPO"), tipo)});
        lerDescricoesTipos();
    }
    // A condition being inserted has no lines yet; the key it takes when
    // saved opens them.
    const int condicao = cdsCadastro->State() == dsInsert ? 0 : chaveCondicao();
    if (condicao != m_condicaoAberta) {
        m_condicaoAberta = condicao;
        reabrir(cdsParcelasCondicao, parametroCondicao, condicao);
    }
    ControlarEdicao();
}

// Unlike condicaoMudou this reopens without comparing keys, so abrirLinha, excluirLinha and
// clonarLinha can also use it when the key may be the same but the data is not.
void TfrmCondicoesPagamento::linhaMudou()
{
    reabrir(cdsTiposPagamentoParcela, parametroLinha, chaveLinha());
    ControlarEdicao();
}

// The condition's own fields depend on the editing state. The buttons for lines and types depend
// instead on the rows present and on the permission to alter, because they act without the
// condition being in edit. With the cash option ticked no line can be added or edited, yet lines
// entered earlier can still be deleted.
void TfrmCondicoesPagamento::ControlarEdicao()
{
    if (!ui || !cdsParcelasCondicao)
        return;
    const TDataSetState estado = cdsCadastro->State();
    const bool editando = estado == dsEdit || estado == dsInsert;
    // A condition being inserted counts although it may have no key yet: the add button stays
    // usable and abrirLinha saves the condition first.
    const bool condicao = chaveCondicao() != 0 || estado == dsInsert;
    const bool linha = chaveLinha() != 0;
    const bool tipoAceito = cdsTiposPagamentoParcela->Active() && !cdsTiposPagamentoParcela->IsEmpty();
    const bool avista = aVista();
    // The kind of a condition is chosen once, when it is created.
    ui->rgpTipoCondicao->setEnabled(estado == dsInsert);
    ui->chkAVista->setEnabled(editando);
    // The payment type at sight has a meaning only while the cash option is ticked, so clearing
    // the box locks it at once.
    ui->cboTipoPagamentoAVista->setEnabled(condicao && editando && avista);
    ui->btnAdicionarTipoPagamento->setEnabled(editando);
    ui->btnAdicionarParcelaCondicao->setEnabled(condicao && !avista && permissaoAlterar);
    for (QPushButton *b : {ui->btnEditarParcelaCondicao, ui->btnAdicionarTipoPagamentoParcela, ui->btnAdicionarTodosTiposPagamento})
        b->setEnabled(linha && !avista && permissaoAlterar);
    ui->btnExcluirParcelaCondicao->setEnabled(linha && permissaoAlterar);
    ui->btnClonarParcela->setEnabled(linha && permissaoAlterar);
    ui->btnExcluirTipoPagamentoParcela->setEnabled(tipoAceito && permissaoAlterar);
    ui->btnDefinirTipoPagamentoPadraoParcela->setEnabled(linha && tipoAceito && !avista && permissaoAlterar);
}

// The defaults are set after the base class has started the insert, as they need the new record:
// receivable, not at sight, active.
void TfrmCondicoesPagamento::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    cdsCadastro->FieldByName(campoTipo)->SetAsInteger(tcContaReceber);
    cdsCadastro->FieldByName(campoAVista)->SetAsInteger(0);
    cdsCadastro->FieldByName(QStringLiteral("LATIVO"))->SetAsInteger(1);
    // The kind was set only after the insert began, so the lists are brought in line once more:
    // types for receivables, and no lines left from the condition shown before.
    condicaoMudou();
}

// Opens the line dialog for a new line or for the current one; a pending edit of the condition is
// saved first.
void TfrmCondicoesPagamento::abrirLinha(bool nova)
{
    // A new condition is saved first, so that its line has its key.
    const TDataSetState estado = cdsCadastro->State();
    if (estado == dsEdit || estado == dsInsert) {
        btnGravarClick();
        // A state other than browse means that the save did not go through; the user stays on the
        // condition and no line dialog opens.
        if (cdsCadastro->State() != dsBrowse)
            return;
        // Saving can give a new condition its key, so its lines are opened by that key before the
        // dialog starts.
        condicaoMudou();
    }
    const int condicao = chaveCondicao();
    if (condicao == 0)
        return;
    {
        // A new line goes in with key 0. The inner block destroys the dialog before the lists are
        // read again.
        TfrmParcelasCondicaoPagamento linha(this, condicao, nova ? 0 : chaveLinha(), nova);
        linha.exec();
    }
    // The result of the dialog is not looked at: the list is read again whether it was accepted or
    // cancelled.
    RefreshDataSet(cdsParcelasCondicao, true);
    linhaMudou();
}

// Without a line the method ends before the question is asked. After the deletion another line, or
// none, is current, so linhaMudou loads the types that belong to it.
void TfrmCondicoesPagamento::excluirLinha()
{
    if (chaveLinha() == 0 || !TMensagens::Questionar(QStringLiteral("Você deseja excluir a parcela?")))
        return;
    cdsParcelasCondicao->Delete();
    RefreshDataSet(cdsParcelasCondicao, true);
    linhaMudou();
}

// The server makes the copies from the key of the line, so the client adds no rows itself and has
// to read the list again to show them. Refusing the question or leaving the quantity box ends the
// method before the call.
void TfrmCondicoesPagamento::clonarLinha()
{
    const int linha = chaveLinha();
    if (linha == 0 || !TMensagens::Questionar(QStringLiteral("Você deseja clonar a parcela selecionada?")))
        return;
    int copias = 1;
    if (!BoxInteiro(QStringLiteral("Parcelas"), QStringLiteral("Quantidade de parcelas a ser clonada"), copias, 250))
        return;
    TMetodosRest::ExecRest(FinanceiroIds::MetodoClonarParcela, {AddParamInt(linha), AddParamInt(copias)});
    RefreshDataSet(cdsParcelasCondicao, true);
    linhaMudou();
}

// Adds one payment type to the current line: choose, check for a duplicate, append, read again.
// Only types of the condition's own kind are offered.
void TfrmCondicoesPagamento::adicionarTipoAceito()
{
    const int linha = chaveLinha();
    if (linha == 0)
        return;
    const QVariant tipo = ComboBox(QStringLiteral("Tipo de pagamento permitido"), QStringLiteral("Tipo de pagamento"),
                                   FinanceiroIds::ListaTiposPagamento, {AddParamInt(QStringLiteral("TIPO"), tipoCondicao())},
                                   QStringLiteral("TDESCRICAO"), Wire::CampoChave, QVariant(), [this](QVariant &) {
                                       // Lets the user open the payment types form from within the
                                       // choice; the value passed to this callback is left as it
                                       // is.
                                       abrirTiposPagamento();
                                       return true;
                                   });
    // A null or 0 means that no type was chosen, so the line stays as it is.
    if (tipo.isNull() || tipo.toInt() == 0)
        return;
    // The duplicate is looked for by a query and not in the loaded rows, so a type added elsewhere
    // since the list was read is found too. Any answer other than 0 counts as already present.
    if (MetodoToInt(FinanceiroIds::TipoJaAceito,
                    {AddParamInt(parametroLinha, linha), AddParamInt(QStringLiteral("TIPO_PAGAMENTO"), tipo.toInt())})
        != 0) {
        TMensagens::Erro(QStringLiteral("Tipo de pagamento já inserido na parcela."));
        return;
    }
    // The first type a line accepts is its default.
    const bool primeiro = cdsTiposPagamentoParcela->IsEmpty();
    cdsTiposPagamentoParcela->Append();
    // The list's parameter only selects rows, so the new row must be given the key of its line
    // here.
    cdsTiposPagamentoParcela->FieldByName(QStringLiteral("NCHPARCELA_CONDICAO_PAGAMENTO"))->SetAsInteger(linha);
    cdsTiposPagamentoParcela->FieldByName(QStringLiteral("NCHTIPO_PAGAMENTO"))->SetAsInteger(tipo.toInt());
    cdsTiposPagamentoParcela->FieldByName(QStringLiteral("LPADRAO"))->SetAsInteger(primeiro ? 1 : 0);
    cdsTiposPagamentoParcela->Post();
    RefreshDataSet(cdsTiposPagamentoParcela, true);
    ControlarEdicao();
}

// One command adds the types of the condition's kind; no row is appended on the client, so the
// list has to be read again afterwards.
void TfrmCondicoesPagamento::adicionarTodosTipos()
{
    const int linha = chaveLinha();
    if (linha == 0
        || !TMensagens::Questionar(QStringLiteral("Você deseja adicionar todos os tipos de pagamento à parcela selecionada?")))
        return;
    MetodoAtualizar(FinanceiroIds::AceitarTodosTipos,
                    {AddParamInt(parametroLinha, linha), AddParamInt(QStringLiteral("TIPO"), tipoCondicao())});
    RefreshDataSet(cdsTiposPagamentoParcela, true);
    ControlarEdicao();
}

// Sends the key of the chosen row and the key of its line. No flag is changed in the loaded rows,
// so the "Padrão?" column shows the new default only after the refresh.
void TfrmCondicoesPagamento::definirPadrao()
{
    if (cdsTiposPagamentoParcela->IsEmpty())
        return;
    MetodoAtualizar(FinanceiroIds::DefinirTipoPadrao,
                    {AddParamInt(QStringLiteral("TIPO_PGTO_CONDICAO"), cdsTiposPagamentoParcela->GetInt(Wire::CampoChave)),
                     AddParamInt(parametroLinha, chaveLinha())});
    RefreshDataSet(cdsTiposPagamentoParcela, true);
}

// The default can be deleted only as the last type. With A as default and B beside it, deleting A
// is refused; once B is deleted, A can go too.
void TfrmCondicoesPagamento::excluirTipoAceito()
{
    if (cdsTiposPagamentoParcela->IsEmpty()
        || !TMensagens::Questionar(QStringLiteral("Você deseja excluir o tipo de pagamento da parcela selecionada?")))
        return;
    // A line that accepts other types keeps its default.
    if (cdsTiposPagamentoParcela->GetInt(QStringLiteral("LPADRAO")) != 0 && cdsTiposPagamentoParcela->RecordCount() > 1) {
        TMensagens::Erro(QStringLiteral("O Tipo de pagamento padrão da parcela não pode ser excluído."));
        return;
    }
    cdsTiposPagamentoParcela->Delete();
    RefreshDataSet(cdsTiposPagamentoParcela, true);
    ControlarEdicao();
}

// Opens the payment types form if the library offers it, then reads again what depends on the
// types, since the user may have added or renamed some.
void TfrmCondicoesPagamento::abrirTiposPagamento()
{
    if (TMetodosFinanceiro *financeiro = DllFinanceiro(); financeiro && financeiro->AbrirTiposPagamento)
        financeiro->AbrirTiposPagamento();
    m_tiposAVista->reler();
    // The descriptions are reloaded before the refresh, because the refreshed rows take their
    // description column from this map.
    lerDescricoesTipos();
    if (cdsTiposPagamentoParcela->Active())
        cdsTiposPagamentoParcela->Refresh();
}

// Opens the form without naming a condition, so the user starts from the list.
void CondicoesPagamento()
{
    AbrirFormulario<TfrmCondicoesPagamento>();
}
