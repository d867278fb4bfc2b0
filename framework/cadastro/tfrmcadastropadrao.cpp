/*
 * Gives registration forms their common behaviour around one dataset, cdsCadastro, shown through
 * bound editors and a grid. Clicks and menu items pass through executar to a method here, which
 * mostly works through the business object m_cadastro; the dataset's events then check the
 * permissions and fill in defaults. Changes of state or row come back to atualizarEstadoEdicao,
 * which works out what is enabled. A descendant connects the dataset to its table before the form
 * is first shown, because FormShow then looks for the requested record, starts a new one or goes
 * to the last row.
 */
#include "tfrmcadastropadrao.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastropadrao.h"

#include "acoescadastro.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "grupoopcoes.h"
#include "modeloconjuntodados.h"
#include "auditoriaregistro.h"
#include "tfrmexclusaotransferir.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "vinculoeditores.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenu>

#include <utility>

namespace {

const QString campoChave = Wire::CampoChave;

} // namespace

TfrmCadastroPadrao::TfrmCadastroPadrao(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmCadastroPadrao>())
{
    ui->setupUi(this);
    // These members only point to widgets that setupUi created as children of the form, so nothing
    // else may delete them.
    pnlCadastro = ui->pnlCadastro;
    edtCodigo = ui->edtCodigo;
    edtDescricao = ui->edtDescricao;
    btnLocalizar = ui->btnLocalizar;
    btnNovo = ui->btnNovo;
    btnGravar = ui->btnGravar;
    btnAlterar = ui->btnAlterar;
    btnCancelar = ui->btnCancelar;
    btnExcluir = ui->btnExcluir;
    grdCadastro = ui->grdCadastro;

    cdsCadastro = new TOrvikClientDataSet(this);
    cdsCadastro->setObjectName(QStringLiteral("cdsCadastro"));
    CarregarPadrao();
    // Stored after CarregarPadrao, which resets both members: the other way round the requested
    // key and the new-record flag would be lost.
    registroCarregar = aChaveRegistro;
    novoRegistro = aNovoRegistro;

    // The permissions are checked in the dataset's events as well as on the buttons, so an insert,
    // edit or delete begun from code is refused too.
    cdsCadastro->BeforeInsert = [this](TClientDataSet &) {
        if (!permissaoNovo)
            TMensagens::Abortar(QStringLiteral("Você não possui permissão para cadastrar um novo registro."));
        // Reached only if the insert wasn't aborted. aoMudarEstado uses the mark up when it fills
        // in the defaults.
        m_iniciandoRegistro = true;
    };
    cdsCadastro->BeforeEdit = [this](TClientDataSet &) {
        if (!permissaoAlterar)
            TMensagens::Abortar(QStringLiteral("Você não possui permissão para alterar o cadastro."));
    };
    cdsCadastro->BeforeDelete = [this](TClientDataSet &) {
        if (!permissaoExcluir)
            TMensagens::Abortar(QStringLiteral("Você não possui permissão para excluir o cadastro."));
    };
    cdsCadastro->AfterInsert = [this](TClientDataSet &) { cdsCadastroAfterInsert(); };
    cdsCadastro->BeforePost = [this](TClientDataSet &) { cdsCadastroBeforePost(); };
    cdsCadastro->AfterPost = [this](TClientDataSet &) { cdsCadastroAfterPost(); };
    // A move can also mean that the first row appeared or the last one went, which changes what
    // Alterar and Excluir may do.
    cdsCadastro->AfterScroll = [this](TClientDataSet &) { atualizarEstadoEdicao(); };
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmCadastroPadrao::aoMudarEstado);

    m_vinculo = new VinculoEditores(cdsCadastro, this);
    m_vinculo->vincular(edtCodigo, campoChave);
    m_vinculo->vincular(edtDescricao, Ids::CampoDescricao);

    m_modelo = new ModeloConjuntoDados(cdsCadastro, this);
    grdCadastro->setModel(m_modelo);
    m_modelo->sincronizarSelecao(grdCadastro->selectionModel());
    grdCadastro->setWordWrap(false);
    // Titles can be set only when the fields exist, so this runs on each reload. A label still
    // equal to the field name counts as unset; a title a descendant chose is kept.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, grdCadastro, [this] {
        if (TField *chave = cdsCadastro->FindField(campoChave); chave && chave->DisplayLabel() == chave->FieldName())
            chave->SetDisplayLabel(QStringLiteral("Código"));
        TField *descricao = cdsCadastro->FindField(Ids::CampoDescricao);
        if (descricao && descricao->DisplayLabel() == descricao->FieldName())
            descricao->SetDisplayLabel(QStringLiteral("Descrição"));
    });

    mnuCadastro = new QMenu(this);
    mnuCadastro->setObjectName(QStringLiteral("mnuCadastro"));
    mnuCadastro->addAction(ui->mnuLocalizar);
    mnuCadastro->addAction(ui->mnuAuditoria);
    // The shortcut and the menu item are one action, so Ctrl+L runs it once.
    addAction(ui->mnuLocalizar);
    connect(ui->mnuLocalizar, &QAction::triggered, this, [this] { executar([this] { mnuLocalizarClick(); }); });
    connect(ui->mnuAuditoria, &QAction::triggered, this, [this] { executar([this] { mnuAuditoriaClick(); }); });

    // Stays hidden until DefinirPesquisa supplies something for it to run.
    btnLocalizar->hide();
    connect(btnLocalizar, &QPushButton::clicked, this, [this] {
        if (m_pesquisa)
            executar(m_pesquisa);
    });
    connect(btnNovo, &QPushButton::clicked, this, [this] { executar([this] { btnNovoClick(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { executar([this] { btnAlterarClick(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { executar([this] { btnGravarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { executar([this] { btnCancelarClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { executar([this] { btnExcluirClick(); }); });
    connect(ui->btnAnterior, &QToolButton::clicked, this, [this] { executar([this] { cdsCadastro->Prior(); }); });
    connect(ui->btnProximo, &QToolButton::clicked, this, [this] { executar([this] { cdsCadastro->Next(); }); });
    // The dataset is still closed here, which leaves Novo on and Alterar, Excluir, Gravar and
    // Cancelar off.
    atualizarEstadoEdicao();
}

TfrmCadastroPadrao::~TfrmCadastroPadrao()
{
    // The business object goes first: it must not outlive the dataset it
    // works on, which the form owns.
    m_cadastro.reset();
    // Destroying a shown form moves the focus out of its editors; their
    // handlers (editingFinished and the like) must not run on a form whose
    // descendant's part is already gone.
    for (QObject *filho : findChildren<QObject *>())
        QObject::disconnect(filho, nullptr, this, nullptr);
}

void TfrmCadastroPadrao::CarregarPadrao()
{
    // The new business object has no table yet; the descendant gives it one with ConectarTabela.
    m_cadastro = std::make_unique<TConsulta>();
    validarPreenchimento = true;
    validarDescricaoRepetida = false;
    componentesControlarEdicao.clear();
    camposSemValidarPreenchimento.clear();
    CriarConexoesFormulario(this);
    // Gives dm the window that asks where related records go when a delete transfers them.
    if (dm)
        dm->DefinirEscolhaTransferencia(&TfrmExclusaoTransferir::Escolher);
    registroCarregar = 0;
    novoRegistro = false;
    permissaoNovo = permissaoAlterar = permissaoExcluir = true;
}

// The buttons follow at once, and the dataset's events read the same three flags at the next
// insert, edit or delete.
void TfrmCadastroPadrao::AplicarPermissoes(bool aNovo, bool aAlterar, bool aExcluir)
{
    permissaoNovo = aNovo;
    permissaoAlterar = aAlterar;
    permissaoExcluir = aExcluir;
    atualizarEstadoEdicao();
}

void TfrmCadastroPadrao::ObterComponentesControleEdicao(const QList<QWidget *> &aComponentes)
{
    // The new list replaces the earlier one. Its entries turn null when their widget is destroyed,
    // and atualizarEstadoEdicao skips those.
    componentesControlarEdicao.clear();
    for (QWidget *w : aComponentes)
        componentesControlarEdicao.append(w);
    atualizarEstadoEdicao();
}

void TfrmCadastroPadrao::ObterCamposSemValidarPreenchimento(const QList<QWidget *> &aComponentes)
{
    // Replaces the earlier exemptions, so a caller has to pass the complete list each time.
    camposSemValidarPreenchimento.clear();
    for (QWidget *w : aComponentes)
        camposSemValidarPreenchimento.append(w);
}

QCheckBox *TfrmCadastroPadrao::CaixaNoCabecalho(const QString &legenda, const QString &campo)
{
    auto *caixa = new QCheckBox(legenda, this);
    caixa->setObjectName(QStringLiteral("chk") + legenda);
    // Columns count from 0, so the column count is the next free column: with 3 columns the box
    // goes to column 3, and the next box to column 4.
    ui->layoutCabecalho->addWidget(caixa, 1, ui->layoutCabecalho->columnCount());
    Vincular(caixa, campo);
    return caixa;
}

void TfrmCadastroPadrao::DefinirPesquisa(std::function<void()> pesquisa)
{
    m_pesquisa = std::move(pesquisa);
    // An empty function hides the button again.
    btnLocalizar->setVisible(bool(m_pesquisa));
}

// Gives 0 when the dataset is closed or empty or has no key field, so callers must not take 0 for
// a stored record.
int TfrmCadastroPadrao::ChaveCadastro() const
{
    if (!cdsCadastro->Active() || cdsCadastro->IsEmpty())
        return 0;
    const TField *chave = cdsCadastro->FindField(campoChave);
    return chave ? chave->AsInteger() : 0;
}

void TfrmCadastroPadrao::ColunasGrade(const QList<ColunaGrade> &colunas)
{
    DefinirColunasGrade(grdCadastro, m_modelo, colunas);
}

void TfrmCadastroPadrao::Vincular(QWidget *editor, const QString &campo)
{
    m_vinculo->vincular(editor, campo);
}

void TfrmCadastroPadrao::Desvincular(QWidget *editor)
{
    m_vinculo->desvincular(editor);
}

void TfrmCadastroPadrao::EscreverEdicoes()
{
    m_vinculo->escreverAlteracoes();
}

void TfrmCadastroPadrao::Vincular(GrupoOpcoes *grupo, const QString &campo)
{
    // Radio groups bind to the dataset themselves, outside m_vinculo. The list kept here is how
    // the defaults and the required check reach them.
    grupo->vincular(cdsCadastro, campo);
    m_grupos.append(grupo);
}

void TfrmCadastroPadrao::executar(const std::function<void()> &acao)
{
    ExecutarEntrada(acao);
}

void TfrmCadastroPadrao::RelerRegistro()
{
    RefreshDataSet(cdsCadastro, false);
    // Hands back the permissions unchanged: the call is made to recompute the buttons, since the
    // record may be gone after the refresh.
    AplicarPermissoes(permissaoNovo, permissaoAlterar, permissaoExcluir);
}

QAction *TfrmCadastroPadrao::ItemMenu(const char *nome, const QString &texto, std::function<void()> acao,
                                      std::function<void()> habilitar)
{
    auto *item = new QAction(texto, this);
    item->setObjectName(QLatin1String(nome));
    if (acao) {
        // The functions move into the connection and live as long as it does; the inner function
        // may refer to them because executar runs it before returning.
        connect(item, &QAction::triggered, this, [this, item, acao = std::move(acao), habilitar = std::move(habilitar)] {
            executar([item, &acao, &habilitar] {
                // The item's state is worked out again at the moment of use, as a shortcut can
                // trigger it without the menu having been opened. An item that habilitar disables
                // here doesn't run.
                if (habilitar)
                    habilitar();
                if (item->isEnabled())
                    acao();
            });
        });
    }
    AdicionarAoMenu(this, item);
    return item;
}

bool TfrmCadastroPadrao::inserindoOuEditando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// The mark is cleared only by a change into insert, so other state changes in between leave it for
// the insert that is starting.
void TfrmCadastroPadrao::aoMudarEstado()
{
    // Only a record just begun takes the defaults: one back in insert after
    // a failed save keeps what was typed.
    if (cdsCadastro->State() == dsInsert && std::exchange(m_iniciandoRegistro, false)) {
        // A new record starts with the group's first option: with the values "A" and "B" the field
        // receives "A". Groups without values, or without a field in this dataset, are left alone.
        for (GrupoOpcoes *grupo : std::as_const(m_grupos)) {
            TField *campo = grupo ? cdsCadastro->FindField(grupo->campo()) : nullptr;
            if (campo && !grupo->valores().isEmpty())
                campo->SetAsString(grupo->valores().constFirst());
        }
        for (QWidget *editor : m_vinculo->editores()) {
            TField *campo = cdsCadastro->FindField(m_vinculo->campoDe(editor));
            // Qt's date-only and time-only editors derive from this class, so they also start at
            // the present moment.
            if (campo && qobject_cast<QDateTimeEdit *>(editor))
                campo->SetValue(QDateTime::currentDateTime());
        }
    }
    atualizarEstadoEdicao();
}

void TfrmCadastroPadrao::atualizarEstadoEdicao()
{
    // Example: browsing an empty table gives ocioso and vazio both true, so Novo is on but Alterar
    // and Excluir are off. During an insert ocioso is false, and of these buttons only Gravar and
    // Cancelar remain on.
    const bool ocioso = !inserindoOuEditando();
    const bool vazio = !cdsCadastro->Active() || cdsCadastro->IsEmpty();
    btnAlterar->setEnabled(ocioso && permissaoAlterar && !vazio);
    btnExcluir->setEnabled(ocioso && permissaoExcluir && !vazio);
    btnNovo->setEnabled(ocioso && permissaoNovo);
    btnLocalizar->setEnabled(ocioso);
    // Needs no permission test, since the dataset's events have already refused an insert or edit
    // the user may not begin.
    btnGravar->setEnabled(!ocioso);
    btnCancelar->setEnabled(!ocioso);
    ui->btnNavegador->setEnabled(ocioso);
    // Moving to another row would drop the record being edited.
    grdCadastro->setEnabled(ocioso);
    edtDescricao->setReadOnly(ocioso);
    for (const QPointer<QWidget> &c : std::as_const(componentesControlarEdicao)) {
        if (c)
            c->setEnabled(!ocioso);
    }
    // Called last, so what it sets on the same controls prevails over the lines above.
    ControlarEdicao();
}

void TfrmCadastroPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends this event again when a hidden window reappears. The flag is set before FormShow
    // runs, so a show that happens during it doesn't start it twice.
    if (m_mostrado)
        return;
    m_mostrado = true;
    executar([this] { FormShow(); });
}

void TfrmCadastroPadrao::FormShow()
{
    // A requested key wins over the new-record flag: with key 7 the form looks for row 7 among
    // those already loaded and opens it for editing.
    if (registroCarregar != 0) {
        if (cdsCadastro->Active() && cdsCadastro->Locate(campoChave, registroCarregar))
            btnAlterarClick();
        else
            TMensagens::Erro(QStringLiteral("Registro não localizado."));
    } else if (novoRegistro) {
        // An insert that is already under way is kept and not started a second time.
        if (cdsCadastro->State() != dsInsert)
            btnNovoClick();
    } else if (cdsCadastro->Active() && cdsCadastro->State() == dsBrowse) {
        cdsCadastro->Last();
    }
    Foco(edtDescricao);
}

// Escape, the close box and accept() all end up here in a QDialog, so this one test keeps the
// window open during an edit. The abort is raised inside executar so that it doesn't escape into
// Qt.
void TfrmCadastroPadrao::done(int r)
{
    if (inserindoOuEditando()) {
        executar([] { TMensagens::Abortar(QStringLiteral("Antes de sair salve ou cancele as alterações do registro.")); });
        return;
    }
    QDialog::done(r);
}

void TfrmCadastroPadrao::btnNovoClick()
{
    m_cadastro->Novo(true);
    Foco(edtDescricao);
}

void TfrmCadastroPadrao::btnAlterarClick()
{
    m_cadastro->Alterar();
    atualizarEstadoEdicao();
    Foco(edtDescricao);
}

void TfrmCadastroPadrao::btnGravarClick()
{
    if (validarPreenchimento)
        ValidarCampos();
    // Not reached when ValidarCampos aborts. A false result leaves the window open with the record
    // still in edit.
    const bool gravado = m_cadastro->Gravar();
    atualizarEstadoEdicao();
    // A form opened to create one record closes after saving it. This has to follow the save,
    // because done refuses while the record is in edit.
    if (gravado && novoRegistro)
        done(QDialog::Accepted);
}

void TfrmCadastroPadrao::btnCancelarClick()
{
    m_cadastro->Cancelar();
    atualizarEstadoEdicao();
    // Works only after Cancelar has ended the insert, for the same reason.
    if (novoRegistro)
        done(QDialog::Rejected);
}

void TfrmCadastroPadrao::btnExcluirClick()
{
    // Asked before anything reaches the server: the server's delete control
    // already removes the record, so a refusal after it would come too late.
    if (!permissaoExcluir)
        TMensagens::Abortar(QStringLiteral("Você não possui permissão para excluir o cadastro."));
    if (cdsCadastro->IsEmpty())
        return;
    // Deletes without offering a transfer: the third argument is false and there is no query for
    // the list of targets.
    m_cadastro->Excluir(false, true, false, QString());
}

void TfrmCadastroPadrao::ValidarCampos()
{
    // What the user typed reaches the record only when it is posted; the
    // check reads the record.
    m_vinculo->escreverAlteracoes();
    QList<QWidget *> isentos;
    for (const QPointer<QWidget> &c : std::as_const(camposSemValidarPreenchimento)) {
        if (c)
            isentos.append(c);
    }
    // Radio groups are this form's own controls: the shared check knows the
    // editors of the binding only.
    for (const QPointer<GrupoOpcoes> &grupo : std::as_const(m_grupos)) {
        // Groups are exempted by object name and not by pointer, so a widget in the list exempts
        // the group that bears its name.
        const bool isento = std::any_of(isentos.cbegin(), isentos.cend(),
                                        [&](const QWidget *w) { return grupo && w->objectName() == grupo->objectName(); });
        // Passes over groups that are gone, exempt, hidden, disabled or already answered.
        // Visibility is judged relative to the form, so the check also holds while the form itself
        // isn't shown.
        if (!grupo || isento || !grupo->isVisibleTo(this) || !grupo->isEnabled() || !grupo->valor().isEmpty())
            continue;
        const TField *campo = cdsCadastro->FindField(grupo->campo());
        // A group bound to the dataset's first field, index 0, is not demanded, nor is one whose
        // field already holds a value.
        if (campo && campo->Index() > 0 && campo->AsString().isEmpty()) {
            Foco(grupo);
            TMensagens::Abortar(QStringLiteral("Favor selecionar uma opção no campo ") + grupo->title()
                                + QStringLiteral("."));
        }
    }
    ::ValidarCampos(cdsCadastro, this, isentos);
}

void TfrmCadastroPadrao::mnuLocalizarClick()
{
    // Reloading or moving would drop what the user typed.
    if (inserindoOuEditando())
        TMensagens::Abortar(
            QStringLiteral("Antes de localizar outro registro salve ou cancele as alterações do registro."));
    int numero = 0;
    if (!BoxInteiro(QStringLiteral("Localizar"), QStringLiteral("Código"), numero, 250))
        return;
    // A query limited by key, or with a positive QuantidadeRegistrosURL, is sent again with the
    // typed key, which leaves the dataset empty if the key doesn't exist. Otherwise the loaded
    // rows are searched and stay loaded.
    if (cdsCadastro->Parametros().FindParam(campoChave) || cdsCadastro->QuantidadeRegistrosURL() > 0) {
        cdsCadastro->Close();
        cdsCadastro->Parametros().ParamByName(campoChave) = AddParamInt(campoChave, numero);
        cdsCadastro->Open();
        if (cdsCadastro->IsEmpty())
            TMensagens::Avisar(QStringLiteral("Registro não localizado."));
    } else if (!cdsCadastro->Locate(campoChave, numero)) {
        TMensagens::Avisar(QStringLiteral("Registro não localizado."));
    }
}

void TfrmCadastroPadrao::MostrarRegistro(int chave)
{
    // A record that is already loaded only becomes the current row; the query is sent again just
    // for one that isn't.
    if (cdsCadastro->Locate(campoChave, chave))
        return;
    cdsCadastro->Close();
    cdsCadastro->Parametros().ParamByName(campoChave) = AddParamInt(campoChave, chave);
    RefreshDataSet(cdsCadastro, true);
}

// A record being inserted or edited has no audit to show until it is saved or cancelled.
void TfrmCadastroPadrao::mnuCadastroPopup()
{
    ui->mnuAuditoria->setEnabled(cdsCadastro->Active() && !cdsCadastro->IsEmpty() && !inserindoOuEditando());
}

void TfrmCadastroPadrao::contextMenuEvent(QContextMenuEvent *event)
{
    // Must come before popup, which shows the items as they are at that moment and returns at
    // once.
    mnuCadastroPopup();
    mnuCadastro->popup(event->globalPos());
}

void TfrmCadastroPadrao::mnuAuditoriaClick()
{
    // Works out the state again, because the action can be triggered after the record has changed.
    mnuCadastroPopup();
    if (!ui->mnuAuditoria->isEnabled())
        return;
    MostrarAuditoriaRegistro(this, cdsCadastro->ClasseServidor(), ChaveCadastro());
}

void TfrmCadastroPadrao::cdsCadastroAfterInsert()
{
    // Tables without this field are left as they are, so the handler suits registries that aren't
    // kept per company.
    TField *empresa = cdsCadastro->FindField(QStringLiteral("NCHEMPRESA"));
    if (empresa && dm && dm->Instancia())
        empresa->SetAsInteger(dm->Instancia()->InformacoesEmpresa.Codigo);
}

void TfrmCadastroPadrao::cdsCadastroBeforePost()
{
    if (!validarDescricaoRepetida)
        return;
    // Spaces at the ends don't count: " Brasil " is compared as "Brasil". The record's own key
    // goes along to tell the check which record is asking.
    const QString descricao = edtDescricao->text().trimmed();
    if (!dm->ValidarDescricaoRepetida(m_cadastro->GetTabela(), ChaveCadastro(), descricao,
                                      m_vinculo->campoDe(edtDescricao))) {
        TMensagens::Erro(QStringLiteral("Já exixste um registro com esta descrição."));
        Foco(edtDescricao);
        // The message has been shown and the focus set by now, so the exception carries no text;
        // it stops the post and keeps the record in edit.
        throw EAbort(QString());
    }
}

void TfrmCadastroPadrao::cdsCadastroAfterPost()
{
    // Example: a form opened with key 5 saves a new record as 9; the parameter becomes 9, so the
    // next refresh brings back the saved record and not the old one. A query without this
    // parameter isn't given one.
    if (cdsCadastro->Parametros().FindParam(campoChave))
        cdsCadastro->Parametros().ParamByName(campoChave) = AddParamInt(campoChave, ChaveCadastro());
}
