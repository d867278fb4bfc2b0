/*
 * Edits positions together with two dependent sets: the commission types linked to a position and
 * the documents it requires. The position's dataset leads: its record and state changes reload the
 * commission rows and the document ticks. Changed commission rows are held in m_comissoesAlteradas
 * and the ticks are copied to m_documentosMarcados until the position is posted; only then does
 * cdsCadastroAfterPost send both. Two remembered keys, m_cargoAberto and m_cargoDocumentos, avoid
 * needless reading, and storing -1 in m_cargoAberto or m_estadoDocumentos forces a fresh read.
 */
#include "tfrmcadastrocargos.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastrocargos.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "entradasmodulos.h"
#include "funcionariosconstantes.h"
#include "listaconsulta.h"
#include "modeloconjuntodados.h"
#include "permissoesfuncionarios.h"
#include "seletorgrupoconta.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjcomissao.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "vinculoeditores.h"

#include <QEvent>
#include <QListWidget>
#include <QToolButton>

namespace {

// Used on both datasets: on the commission rows, and on the position itself in
// cdsCadastroAfterInsert.
const QString campoTipoComissao = QStringLiteral("NTIPOCOMISSAO");
const QString campoPercentual = QStringLiteral("NPERC_FIXO_COMISSAO");
const QString campoGrupoConta = QStringLiteral("NCHGRUPO_CONTA");
const QString listaGruposConta = QStringLiteral("TBD_GrupoConta.SQLListaGrupoConta");
const QString textoGrupoConta = QStringLiteral("GRUPOCONTA");

// Debit groups and payment types: salaries and commissions are paid.
QList<TParam> deDebito()
{
    return {AddParamInt(QStringLiteral("TIPO"), TDebito)};
}

// True both for a changed record and for a new one. Code that must tell them apart compares
// State() itself, as AcompanharComissao does.
bool editando(const TClientDataSet *dados)
{
    return dados->State() == dsEdit || dados->State() == dsInsert;
}

} // namespace

TfrmCadastroCargos::TfrmCadastroCargos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroCargosCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de cargos"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    const QString campoGrupoSalario = QStringLiteral("NCHGRUPOCONTA_SALARIO");
    const QString campoTipoPagamento = QStringLiteral("NCHTIPO_PAGAMENTO_SALARIO");
    Vincular(ui->cboGrupoContaSalario, campoGrupoSalario);
    Vincular(ui->cboTipoPagamentoSalario, campoTipoPagamento);
    m_gruposSalario = new ListaConsulta(ui->cboGrupoContaSalario, cdsCadastro, campoGrupoSalario, listaGruposConta,
                                        textoGrupoConta);
    m_gruposSalario->abrir(deDebito());
    m_tiposPagamento = new ListaConsulta(ui->cboTipoPagamentoSalario, cdsCadastro, campoTipoPagamento,
                                         QStringLiteral("TBD_TiposPagamento.SQLListaTiposPagamentos"));
    m_tiposPagamento->abrir(deDebito());
    ListaTiposComissoesFuncionarios(ui->cboTipoComissao, true);

    cdsTiposComissaoCargo = new TOrvikClientDataSet(this);
    cdsTiposComissaoCargo->setObjectName(QStringLiteral("cdsTiposComissaoCargo"));
    TConexaoBanco::CriarConexaoDinamica(cdsTiposComissaoCargo);
    // A row's percentage and account group go to the server with the
    // position's save.
    cdsTiposComissaoCargo->SetAlteracoesLocais(true);
    cdsTiposComissaoCargo->SetClasseMetodoServidor(QStringLiteral("TBD_ComissoesCargos.SQLCadastro"));
    // The rows store the commission type as a number. This calculated field holds its description,
    // which is the only column the grid shows.
    CriarCampoCalculado(cdsTiposComissaoCargo, QStringLiteral("CLC_NTIPOCOMISSAO"), ftString, 200);
    cdsTiposComissaoCargo->OnCalcFields = [](TClientDataSet &dados) {
        dados.FieldByName(QStringLiteral("CLC_NTIPOCOMISSAO"))
            ->SetAsString(DescricaoDoOrdinal(dados.FieldByName(campoTipoComissao)->AsInteger(), DescricaoTipoComissaoCargo));
    };
    // With local changes on, a post does not reach the server, so each posted row is noted here
    // for GravarComissoes.
    cdsTiposComissaoCargo->AfterPost = [this](TClientDataSet &) { GuardarComissaoAlterada(); };
    // The percentage format is set again after every reload, and FindField allows for a dataset
    // without that field.
    connect(cdsTiposComissaoCargo, &TClientDataSet::dadosRecarregados, this, [this] {
        if (TField *percentual = cdsTiposComissaoCargo->FindField(campoPercentual))
            FormatarCampos({percentual}, cfPercentual);
    });
    auto *modelo = new ModeloConjuntoDados(cdsTiposComissaoCargo, this);
    ui->grdTiposComissao->setModel(modelo);
    // Ties the grid's selection to the dataset's current row, the row that the editors and
    // AcompanharComissao work on.
    modelo->sincronizarSelecao(ui->grdTiposComissao->selectionModel());
    DefinirColunasGrade(ui->grdTiposComissao, modelo,
                        {{QStringLiteral("CLC_NTIPOCOMISSAO"), QStringLiteral("Tipos de comissões vinculadas ao cargo"), 400}});
    m_vinculoComissao = new VinculoEditores(cdsTiposComissaoCargo, this);
    m_vinculoComissao->vincular(ui->edtPercentualComissao, campoPercentual);
    m_vinculoComissao->vincular(ui->cboGrupoContaComissao, campoGrupoConta);
    m_gruposComissao = new ListaConsulta(ui->cboGrupoContaComissao, cdsTiposComissaoCargo, campoGrupoConta,
                                         listaGruposConta, textoGrupoConta);
    m_gruposComissao->abrir(deDebito());

    const std::unique_ptr<TConsulta> tiposDocumento = MetodoConsulta(QStringLiteral("TBD_TiposDocPessoa.SQLCadastro"));
    for (TClientDataSet *tipos = tiposDocumento->CDS(); !tipos->Eof(); tipos->Next()) {
        auto *item = new QListWidgetItem(tipos->FieldByName(Ids::CampoDescricao)->AsString(), ui->lstDocumentosObrigatorios);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // FListaTiposDoc runs parallel to the list widget: entry i is the key of item i. Loading
        // and saving the ticks both rely on this, so the widget must not be sorted or filtered on
        // its own.
        FListaTiposDoc.append(tipos->FieldByName(Wire::CampoChave)->AsInteger());
    }

    // The financial module's registries and pickers, when it offers them.
    const auto grupos = EntradaDisponivel(&TMetodosFinanceiro::AbrirGrupoContas);
    ui->btnAdicionarGrupoSalario->setEnabled(grupos);
    ui->btnAdicionarGrupoComissao->setEnabled(grupos);
    ui->btnAdicionarTipoPagamento->setEnabled(EntradaDisponivel(&TMetodosFinanceiro::AbrirTiposPagamento));
    if (EntradaDisponivel(&TMetodosFinanceiro::ObterGrupoConta)) {
        new SeletorGrupoConta(ui->cboGrupoContaSalario, cdsCadastro, campoGrupoSalario, TDebito);
        new SeletorGrupoConta(ui->cboGrupoContaComissao, cdsTiposComissaoCargo, campoGrupoConta, TDebito);
    }
    connect(ui->btnAdicionarGrupoSalario, &QToolButton::clicked, this, [this] {
        // Both lists are read again because the salary and the commission choose from the same
        // account groups.
        executar([this] { AbrirRegistroFinanceiro(&TMetodosFinanceiro::AbrirGrupoContas, {m_gruposSalario, m_gruposComissao}); });
    });
    connect(ui->btnAdicionarGrupoComissao, &QToolButton::clicked, this, [this] {
        executar([this] { AbrirRegistroFinanceiro(&TMetodosFinanceiro::AbrirGrupoContas, {m_gruposSalario, m_gruposComissao}); });
    });
    connect(ui->btnAdicionarTipoPagamento, &QToolButton::clicked, this, [this] {
        executar([this] { AbrirRegistroFinanceiro(&TMetodosFinanceiro::AbrirTiposPagamento, {m_tiposPagamento}); });
    });
    connect(ui->btnAdicionarTipoComissao, &QPushButton::clicked, this,
            [this] { executar([this] { btnAdicionarTipoComissaoClick(); }); });
    connect(ui->btnRemoverTipoComissao, &QPushButton::clicked, this,
            [this] { executar([this] { btnRemoverTipoComissaoClick(); }); });

    // Both signals can fire for one move. AbrirComissoes compares the key with the one already
    // open, so the second call costs nothing.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { AbrirComissoes(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { AbrirComissoes(); }); });
    connect(cdsTiposComissaoCargo, &TClientDataSet::registroAtualMudou, this,
            [this] { executar([this] { AcompanharComissao(); }); });
    connect(cdsTiposComissaoCargo, &TClientDataSet::dadosRecarregados, this,
            [this] { executar([this] { AcompanharComissao(); }); });

    // The signals are connected before the table is, so a record change caused here already
    // reaches the commission rows.
    Cadastro().ConectarTabela(QStringLiteral("TBD_CargosFuncionarios.SQLCadastro"), {}, false, false, cdsCadastro);
    ObterComponentesControleEdicao(
        {ui->cboTipoComissao, ui->btnAdicionarTipoComissao, ui->btnRemoverTipoComissao, ui->lstDocumentosObrigatorios});
    // The commission row's editors are not the position's fields.
    ObterCamposSemValidarPreenchimento({ui->edtPercentualComissao, ui->cboGrupoContaComissao, ui->cboTipoComissao});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0}, {Ids::CampoDescricao, QStringLiteral("Descrição"), 400}});
    AplicarPermissoesFuncionarios(this, "LCARGO_CADASTRAR", "LCARGO_ALTERAR", "LCARGO_EXCLUIR");
    // Covers the case where no signal came while the table was being connected; if the rows are
    // already open for this key, it returns at once.
    AbrirComissoes();
}

TfrmCadastroCargos::~TfrmCadastroCargos() = default;

bool TfrmCadastroCargos::EditandoCargo() const
{
    return editando(cdsCadastro);
}

void TfrmCadastroCargos::AbrirComissoes()
{
    // Nothing is reopened while the position is edited, as closing the dataset would drop the
    // commission rows changed locally.
    if (!cdsTiposComissaoCargo || EditandoCargo())
        return;
    const int cargo = ChaveCadastro();
    if (cargo == m_cargoAberto)
        return;
    // Stored before Close and Open, whose own signals may lead back here.
    m_cargoAberto = cargo;
    cdsTiposComissaoCargo->Close();
    cdsTiposComissaoCargo->Parametros().ParamByName(QString(FuncionariosIds::ParametroCargo)) =
        AddParamInt(QString(FuncionariosIds::ParametroCargo), cargo);
    cdsTiposComissaoCargo->Open();
}

// Keeps the commission row in step with the position: editing the position opens the current row
// for editing, and leaving that state cancels a row still open. A position being inserted does not
// open a row. The editors are then shown and enabled to match.
void TfrmCadastroCargos::AcompanharComissao()
{
    const bool temLinha = cdsTiposComissaoCargo->Active() && !cdsTiposComissaoCargo->IsEmpty();
    // While the position is edited, so is the commission row the user stands on.
    if (EditandoCargo() && cdsCadastro->State() == dsEdit && temLinha && cdsTiposComissaoCargo->State() == dsBrowse)
        cdsTiposComissaoCargo->Edit();
    else if (!EditandoCargo() && editando(cdsTiposComissaoCargo))
        cdsTiposComissaoCargo->Cancel();
    const int tipo = temLinha ? cdsTiposComissaoCargo->FieldByName(campoTipoComissao)->AsInteger() : tccNenhum;
    // These three types hide the percentage, while the account group stays visible for them.
    const bool percentual = temLinha && tipo != tccNenhum && tipo != tccFaixaViagens && tipo != tccAvulsa;
    ui->lblPercentualComissao->setVisible(percentual);
    ui->edtPercentualComissao->setVisible(percentual);
    // Read only now, because the Edit or Cancel above may have just changed the state.
    const bool editaComissao = editando(cdsTiposComissaoCargo);
    ui->edtPercentualComissao->setEnabled(editaComissao);
    ui->cboGrupoContaComissao->setEnabled(editaComissao);
}

// Ticks the documents the position requires. It reads again only when the key or the dataset's
// state has changed; otherwise repeated calls during editing would wipe what the user has just
// ticked.
void TfrmCadastroCargos::MostrarDocumentosObrigatorios()
{
    const int cargo = ChaveCadastro();
    const int estado = cdsCadastro->State();
    if (cargo == m_cargoDocumentos && estado == m_estadoDocumentos)
        return;
    m_cargoDocumentos = cargo;
    m_estadoDocumentos = estado;
    for (int i = 0; i < ui->lstDocumentosObrigatorios->count(); ++i)
        ui->lstDocumentosObrigatorios->item(i)->setCheckState(Qt::Unchecked);
    // With no position, or one still being inserted, there is nothing to read and the list stays
    // unticked.
    if (cargo == 0 || cdsCadastro->State() == dsInsert)
        return;
    const auto obrigatorios = MetodoConsulta(QStringLiteral("TBD_TiposDocCargoObrigatorios.SQLDocsObrigatorioCargo"),
                                             {AddParamInt(QString(FuncionariosIds::ParametroCargo), cargo)});
    for (TClientDataSet *d = obrigatorios->CDS(); !d->Eof(); d->Next()) {
        // indexOf gives -1 for a type that is not in the list, and such a row is passed over.
        const int posicao = int(FListaTiposDoc.indexOf(d->FieldByName(QStringLiteral("NCHTIPO_DOC_PESSOA"))->AsInteger()));
        if (posicao >= 0)
            ui->lstDocumentosObrigatorios->item(posicao)->setCheckState(Qt::Checked);
    }
}

void TfrmCadastroCargos::ControlarEdicao()
{
    // Does nothing until the constructor has created the commission dataset, which both calls
    // below need.
    if (!ui || !cdsTiposComissaoCargo)
        return;
    MostrarDocumentosObrigatorios();
    AcompanharComissao();
}

void TfrmCadastroCargos::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Set after the base has prepared the new record, so a position starts with no commission
    // type.
    cdsCadastro->FieldByName(campoTipoComissao)->SetAsInteger(tccNenhum);
}

void TfrmCadastroCargos::GuardarComissaoAlterada()
{
    const TField *percentual = cdsTiposComissaoCargo->FieldByName(campoPercentual);
    const TField *grupo = cdsTiposComissaoCargo->FieldByName(campoGrupoConta);
    // A row opened for editing just because the position was edited has equal old and new values,
    // and is not queued for saving.
    if (percentual->Value() == percentual->OldValue() && grupo->Value() == grupo->OldValue())
        return;
    // Both values are kept even if one changed, since GravarComissoes writes both. Another changed
    // post of the same row replaces the entry under its key.
    m_comissoesAlteradas.insert(cdsTiposComissaoCargo->GetInt(Wire::CampoChave), {percentual->AsFloat(), grupo->Value()});
}

void TfrmCadastroCargos::btnAlterarClick()
{
    TfrmCadastroPadrao::btnAlterarClick();
    // The base call comes first: the commission row is opened only once the position is in edit
    // state.
    AcompanharComissao();
}

void TfrmCadastroCargos::btnGravarClick()
{
    // The commission row being edited is saved first, then with the rest.
    if (editando(cdsTiposComissaoCargo)) {
        // Moves what is typed in the editors into the fields; Post would otherwise save the row
        // without it.
        m_vinculoComissao->escreverAlteracoes();
        cdsTiposComissaoCargo->Post();
    }
    // The ticks are copied before the base saves. Saving changes the dataset's state, which lets
    // MostrarDocumentosObrigatorios reset the list before the ticks are sent.
    m_documentosMarcados.clear();
    for (int i = 0; i < ui->lstDocumentosObrigatorios->count(); ++i) {
        if (ui->lstDocumentosObrigatorios->item(i)->checkState() == Qt::Checked)
            m_documentosMarcados.append(FListaTiposDoc.value(i));
    }
    TfrmCadastroPadrao::btnGravarClick();
}

void TfrmCadastroCargos::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    // Commissions and documents are written after the position's post because both refer to its
    // key.
    GravarComissoes();
    QJsonArray tipos;
    for (const int tipo : std::as_const(m_documentosMarcados))
        tipos.append(tipo);
    // The whole set of ticked types is sent, and an empty array when none is ticked. A failure is
    // only reported; the position stays saved.
    if (!TMetodosRest::RestToBln(QString(FuncionariosIds::RelacionarDocumentosCargo),
                                 {AddParamInt(ChaveCadastro()), AddParamJSon(tipos)}, true))
        TMensagens::Erro(QStringLiteral("Não foi possível realizar o vínculo entre o tipo de documento obrigatório e o "
                                        "cargo."));
    // No dataset state equals -1, so the next call of MostrarDocumentosObrigatorios reads the
    // documents again from the server.
    m_estadoDocumentos = -1;
}

void TfrmCadastroCargos::GravarComissoes()
{
    // Takes the pending rows and empties the member in one step, so a later save does not write
    // them a second time.
    const QHash<int, ComissaoAlterada> alteradas = std::exchange(m_comissoesAlteradas, {});
    for (auto it = alteradas.constBegin(); it != alteradas.constEnd(); ++it) {
        TComissoesCargos comissao(it.key());
        if (comissao.GetVazio())
            continue;
        comissao.setPercentualComissao(it->percentual);
        // A group left blank is written as 0, which is what toInt gives for an empty value.
        comissao.setGrupoConta(it->grupoConta.toInt());
        comissao.Gravar();
    }
    // The key has not changed, so AbrirComissoes would return early without this.
    m_cargoAberto = -1;
    AbrirComissoes();
}

void TfrmCadastroCargos::btnCancelarClick()
{
    if (editando(cdsTiposComissaoCargo))
        cdsTiposComissaoCargo->Cancel();
    // Rows already posted locally are dropped in two steps: the queue is cleared, and the -1 makes
    // the dataset read the server's values again.
    m_comissoesAlteradas.clear();
    m_cargoAberto = -1;
    TfrmCadastroPadrao::btnCancelarClick();
    // Needed when the base's cancel raised no signal; if it did, the rows are already open and
    // this returns at once.
    AbrirComissoes();
}

void TfrmCadastroCargos::btnAdicionarTipoComissaoClick()
{
    // The new link needs the key of a saved position, so a position being inserted is saved first
    // and then put back into editing. An open commission row takes the same path.
    if (cdsCadastro->State() == dsInsert || editando(cdsTiposComissaoCargo)) {
        btnGravarClick();
        btnAlterarClick();
    }
    if (ui->cboTipoComissao->currentIndex() < 0) {
        Foco(ui->cboTipoComissao);
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de comissão."));
    }
    const int tipo = ui->cboTipoComissao->currentData().toInt();
    // A position holds each commission type once; a type already among the rows is refused before
    // anything is written.
    if (cdsTiposComissaoCargo->Lookup(campoTipoComissao, tipo, Wire::CampoChave).isValid()) {
        TMensagens::Erro(QStringLiteral("Este tipo de comissão já está vinculado ao cargo."));
        return;
    }
    // Key 0 starts a new record. It is written at once, unlike percentages and groups, which wait
    // for the position's save.
    TComissoesCargos comissao(0);
    comissao.setChaveCargoFuncionario(ChaveCadastro());
    comissao.setTipoComissao(TTipoComissaoCargo(tipo));
    comissao.Gravar();
    // The key exists only after Gravar, and is used below to find the row again.
    const int nova = comissao.Chave();
    // Read again with the new row; the rows changed so far are kept (each
    // when the user leaves it) and written by the position's save.
    if (editando(cdsTiposComissaoCargo)) {
        m_vinculoComissao->escreverAlteracoes();
        cdsTiposComissaoCargo->Post();
    }
    // Closed and opened directly, because AbrirComissoes would return early while the position is
    // edited or its key is unchanged.
    cdsTiposComissaoCargo->Close();
    cdsTiposComissaoCargo->Open();
    cdsTiposComissaoCargo->Locate(Wire::CampoChave, nova);
    // Opens the new row for editing if the position is being edited, so its percentage and group
    // can be typed straight away.
    AcompanharComissao();
}

void TfrmCadastroCargos::btnRemoverTipoComissaoClick()
{
    if (!cdsTiposComissaoCargo->Active() || cdsTiposComissaoCargo->IsEmpty())
        return;
    // Must come before Delete, while the current row still gives the key. Left in the queue, the
    // removed row would be looked up again by GravarComissoes.
    m_comissoesAlteradas.remove(cdsTiposComissaoCargo->GetInt(Wire::CampoChave));
    cdsTiposComissaoCargo->Delete();
    AcompanharComissao();
}

// `entrada` points to a member of the entry table that is itself a function pointer, so one method
// serves both registries. The lists are read again after the call, to pick up records added there.
void TfrmCadastroCargos::AbrirRegistroFinanceiro(void (*TMetodosFinanceiro::*entrada)(), const QList<ListaConsulta *> &listas)
{
    if (auto abrir = EntradaDisponivel(entrada))
        abrir();
    for (ListaConsulta *lista : listas)
        lista->reler();
}

void CadastroCargos(std::int32_t AChaveCargo, bool ANovoRegistro)
{
    AbrirFormulario<TfrmCadastroCargos>(AChaveCargo, ANovoRegistro);
}
