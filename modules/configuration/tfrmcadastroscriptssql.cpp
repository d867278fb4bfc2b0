/*
 * Edits stored queries together with two detail lists, cdsParametros and cdsCampos, whose changes
 * stay local until the script itself is saved. Saving runs in a fixed order: btnGravarClick
 * collects the changed rows, the base class posts the script, and cdsCadastroAfterPost sends those
 * rows and calls sincronizar, which adds and removes rows to match the names DescreverScript
 * reports. abrirListas reloads the lists for the current script, while acompanharEdicao puts their
 * current rows in and out of edit along with it. Both do nothing while m_ocupado is set, which is
 * how the code walks or rebuilds the lists without setting off its own handlers.
 */
#include "tfrmcadastroscriptssql.h"
#include "ui_tfrmcadastroscriptssql.h"

#include "acessoconfiguracoes.h"
#include "entradasegura.h"
#include "grupoopcoes.h"
#include "modeloconjuntodados.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uobjscriptssql.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "vinculoeditores.h"

#include <QApplication>
#include <QGridLayout>
#include <QScopeGuard>

#include <utility>

namespace {

const QString campoChave = QStringLiteral("CHAVE");
const QString campoDescricao = QStringLiteral("TDESCRICAO");
const QString campoQuery = QStringLiteral("MQUERY");
const QString campoAtivo = QStringLiteral("LATIVO");
const QString campoParametro = QStringLiteral("TPARAMETRO");
const QString campoTipoDado = QStringLiteral("NTIPODADO");
const QString campoCampo = QStringLiteral("TCAMPO");
const QString campoTotalizacao = QStringLiteral("NTIPOTOTALIZACAO");
// Exists on the client alone, as a calculated column with the caption of the data type.
const QString campoLegendaTipo = QStringLiteral("CLC_TIPODADO");
const QString classeParametros = QStringLiteral("TBD_ParametrosScriptSQL");
const QString classeCampos = QStringLiteral("TBD_CamposScriptSQL");
// These two lists name the fields that alteradas compares and enviar writes back; a new editable
// field of a list has to be added here to be saved.
const QStringList editaveisParametros{campoDescricao, campoTipoDado};
const QStringList editaveisCampos{campoDescricao, campoAtivo, campoTotalizacao};

bool editando(const TClientDataSet *dados)
{
    return dados->State() == dsEdit || dados->State() == dsInsert;
}

// The names a list holds in one of its fields, upper-cased.
QStringList nomesDaLista(TClientDataSet *lista, const QString &campo)
{
    // Rows are read by index, so the list's current record does not move and no move signal is
    // raised.
    QStringList nomes;
    const TField *f = lista->FieldByName(campo);
    for (int i = 0; i < lista->RecordCount(); ++i)
        nomes.append(lista->TextoNoRegistro(i, f).toUpper());
    return nomes;
}

// Deletes, on the server at once, the rows whose name is not among `nomes`.
void excluirAusentes(TOrvikClientDataSet *lista, const QString &campo, const QStringList &nomes)
{
    // The keys are gathered before anything is deleted, because a deletion shifts the indexes of
    // the rows after it. With rows A, B, C, deleting A at index 0 would put B there and the loop
    // would step over it.
    QList<int> chaves;
    const TField *nome = lista->FieldByName(campo);
    const TField *chave = lista->FieldByName(campoChave);
    for (int i = 0; i < lista->RecordCount(); ++i) {
        // The row's name is upper-cased and then compared exactly, so the names passed in must be
        // in upper case as well.
        if (!nomes.contains(lista->TextoNoRegistro(i, nome).toUpper()))
            chaves.append(lista->ValorNoRegistro(i, chave).toInt());
    }
    for (int c : std::as_const(chaves)) {
        if (lista->Locate(campoChave, c))
            lista->Delete();
    }
}

bool contemSemCaixa(const QStringList &lista, const QString &nome)
{
    return lista.contains(nome, Qt::CaseInsensitive);
}

} // namespace

// The script's table is opened first, then the lists are created, modelled and bound, and their
// signals are connected last. The closing abrirListas loads them for the record the table already
// stands on.
TfrmCadastroScriptsSQL::TfrmCadastroScriptsSQL(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmCadastroScriptsSQLCorpo>())
{
    setWindowTitle(QStringLiteral("Cadastro de Scripts SQL"));
    resize(960, 760);
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The active box belongs to the header, beside the description.
    if (auto *cabecalho = qobject_cast<QGridLayout *>(findChild<QWidget *>(QStringLiteral("pnlCabecalho"))->layout()))
        cabecalho->addWidget(ui->chkAtivo, 1, cabecalho->columnCount());

    ui->rgpTipoDado->definirOpcoes(LegendasTipoDado(), ValoresDasLegendas(LegendasTipoDado()));
    ui->rgpTipoDado->definirColunas(2);
    ui->rgpTipoTotalizacao->definirOpcoes(LegendasTotalizacao(), ValoresDasLegendas(LegendasTotalizacao()));
    ui->rgpTipoTotalizacao->definirColunas(2);

    Vincular(ui->memQuery, campoQuery);
    Vincular(ui->chkAtivo, campoAtivo);
    Cadastro().ConectarTabela(QStringLiteral("TBD_ScriptSQL.SQLCadastro"), {}, false, false, cdsCadastro);
    const bool permissao = PossuiPermissaoConfiguracoes(QStringLiteral("LSCRIPTS_ACESSAR"));
    AplicarPermissoes(permissao, permissao, permissao);
    ColunasGrade({{campoChave, QStringLiteral("Código"), 0}, {campoDescricao, QStringLiteral("Descrição"), 400}});
    // The query has its own message when it is empty; the lists' editors
    // are not the script's fields.
    ObterCamposSemValidarPreenchimento({ui->memQuery, ui->edtDescricaoParametro, ui->edtDescricaoCampo});

    cdsParametros = new TOrvikClientDataSet(this);
    cdsParametros->setObjectName(QStringLiteral("cdsParametros"));
    cdsCampos = new TOrvikClientDataSet(this);
    cdsCampos->setObjectName(QStringLiteral("cdsCampos"));
    for (TOrvikClientDataSet *lista : {cdsParametros, cdsCampos}) {
        TConexaoBanco::CriarConexaoDinamica(lista);
        // Their changes go to the server with the script's own save.
        lista->SetAlteracoesLocais(true);
    }
    cdsParametros->SetClasseMetodoServidor(classeParametros + QStringLiteral(".SQLObterParametrosScript"));
    cdsCampos->SetClasseMetodoServidor(classeCampos + QStringLiteral(".SQLObterCamposScript"));
    CriarCampoCalculado(cdsParametros, campoLegendaTipo, ftString, 40);
    // Runs for each row as its calculated fields are worked out, turning the stored type number
    // into the text the grid shows.
    cdsParametros->OnCalcFields = [](TClientDataSet &dados) {
        const int tipo = dados.FieldByName(campoTipoDado)->AsInteger();
        dados.FieldByName(campoLegendaTipo)->SetAsString(LegendasTipoDado().value(tipo));
    };

    // The grid and the editors share one dataset: the selection is synchronised with its current
    // record, and that record is what the editors show and change.
    m_modeloParametros = new ModeloConjuntoDados(cdsParametros, this);
    ui->grdParametros->setModel(m_modeloParametros);
    m_modeloParametros->sincronizarSelecao(ui->grdParametros->selectionModel());
    DefinirColunasGrade(ui->grdParametros, m_modeloParametros,
                        {{campoParametro, QStringLiteral("Parâmetro"), 0},
                         {campoDescricao, QStringLiteral("Descrição"), 160},
                         {campoLegendaTipo, QStringLiteral("Tipo de dado"), 0}});
    m_modeloCampos = new ModeloConjuntoDados(cdsCampos, this);
    ui->grdCampos->setModel(m_modeloCampos);
    m_modeloCampos->sincronizarSelecao(ui->grdCampos->selectionModel());
    DefinirColunasGrade(ui->grdCampos, m_modeloCampos,
                        {{campoCampo, QStringLiteral("Campo"), 0}, {campoDescricao, QStringLiteral("Descrição"), 200}});

    m_vinculoParametros = new VinculoEditores(cdsParametros, this);
    m_vinculoParametros->vincular(ui->edtDescricaoParametro, campoDescricao);
    ui->rgpTipoDado->vincular(cdsParametros, campoTipoDado);
    m_vinculoCampos = new VinculoEditores(cdsCampos, this);
    m_vinculoCampos->vincular(ui->edtDescricaoCampo, campoDescricao);
    m_vinculoCampos->vincular(ui->chkCampoAtivo, campoAtivo);
    ui->rgpTipoTotalizacao->vincular(cdsCampos, campoTotalizacao);

    // The lists follow the script; while it is edited, so are they.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroScriptsSQL::abrirListas);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroScriptsSQL::abrirListas);
    // Reaching another row of a list during an edit puts that row in edit too, so the user can
    // change several rows in one go.
    for (TOrvikClientDataSet *lista : {cdsParametros, cdsCampos})
        connect(lista, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroScriptsSQL::acompanharEdicao);
    abrirListas();
}

// Defined where the Ui class is complete, as unique_ptr needs to delete it.
TfrmCadastroScriptsSQL::~TfrmCadastroScriptsSQL() = default;

// Moves to the script at once, so the caller learns whether it exists, and keeps the key because
// showEvent has to move there again.
bool TfrmCadastroScriptsSQL::PosicionarScript(int aChave)
{
    if (!cdsCadastro->Locate(campoChave, aChave))
        return false;
    m_chaveInicial = aChave;
    return true;
}

void TfrmCadastroScriptsSQL::showEvent(QShowEvent *event)
{
    TfrmCadastroPadrao::showEvent(event);
    // The standard form goes to the last record when shown.
    if (m_chaveInicial != 0) {
        // The key is reset to 0 as it is used, so showing the form a second time does not pull the
        // user back to this script.
        cdsCadastro->Locate(campoChave, std::exchange(m_chaveInicial, 0));
        abrirListas();
    }
}

// Reloads both lists for the current script, dropping whatever was changed in them locally. It
// goes ahead in insert state, where the rows on screen belong to the previous script.
void TfrmCadastroScriptsSQL::abrirListas()
{
    // A script being changed keeps its lists as the user left them; a new
    // one has none yet.
    if (m_ocupado || cdsCadastro->State() == dsEdit)
        return;
    const int chave = ChaveCadastro();
    for (TOrvikClientDataSet *lista : {cdsParametros, cdsCampos}) {
        // The list is closed before its parameter changes, and opening it again runs the query
        // with the new key.
        lista->Close();
        lista->Parametros().ParamByName(QStringLiteral("SCRIPT")) = AddParamInt(QStringLiteral("SCRIPT"), chave);
        lista->Open();
    }
}

void TfrmCadastroScriptsSQL::ControlarEdicao()
{
    acompanharEdicao();
}

// Brings the lists' state in line with the script's: current rows enter edit with it and are
// cancelled when it leaves edit. The list editors are then locked or unlocked to match.
void TfrmCadastroScriptsSQL::acompanharEdicao()
{
    if (m_ocupado)
        return;
    const bool edita = editando(cdsCadastro);
    for (TOrvikClientDataSet *lista : {cdsParametros, cdsCampos}) {
        // The list pointers are null until the constructor creates the datasets, and an empty or
        // closed list has no row to edit.
        if (!lista || !lista->Active())
            continue;
        // A new script has no lists of its own yet: the rows shown until they
        // are re-read belong to the script left behind.
        if (edita && cdsCadastro->State() == dsEdit && !lista->IsEmpty() && lista->State() == dsBrowse)
            lista->Edit();
        else if (!edita && editando(lista))
            lista->Cancel();
    }
    // The lists' editors take input only while the script is edited.
    ui->edtDescricaoParametro->setReadOnly(!edita);
    ui->edtDescricaoCampo->setReadOnly(!edita);
    ui->rgpTipoDado->setEnabled(edita);
    ui->rgpTipoTotalizacao->setEnabled(edita);
    ui->chkCampoAtivo->setEnabled(edita);
}

// The new record gets its active flag first; abrirListas then replaces the rows of the script the
// user came from.
void TfrmCadastroScriptsSQL::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(campoAtivo)->SetAsInteger(1);
    abrirListas();
}

// Focus moves to the query before the abort, so that the user lands on the field to fill in.
void TfrmCadastroScriptsSQL::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    if (cdsCadastro->FieldByName(campoQuery)->AsString().trimmed().isEmpty()) {
        Foco(ui->memQuery);
        TMensagens::Abortar(QStringLiteral("Você não pode salvar uma query vazia."));
    }
}

// Returns the key and all the given fields of each row in which at least one of them differs from
// its old value. A row whose caption went from Data to Data inicial is returned with its unchanged
// type as well. The current position is restored at the end.
QList<TfrmCadastroScriptsSQL::Alteracao> TfrmCadastroScriptsSQL::alteradas(TOrvikClientDataSet *lista,
                                                                          const QStringList &campos)
{
    QList<Alteracao> linhas;
    if (!lista->Active() || lista->IsEmpty())
        return linhas;
    // The former value is kept and restored by the guard, also on an exception, so a nested use
    // does not clear the flag for the caller.
    const bool antes = std::exchange(m_ocupado, true);
    const auto restaurar = qScopeGuard([this, antes] { m_ocupado = antes; });
    // What the user typed on the row being edited counts too.
    if (editando(lista))
        lista->Post();
    // Taken after the pending row is posted and before the walk, so that the user's row can be
    // found again.
    const TBookmark marca = lista->GetBookmark();
    // Rows the user only passed through were posted unchanged.
    for (lista->First(); !lista->Eof(); lista->Next()) {
        QVariantMap valores;
        bool mudou = false;
        for (const QString &campo : campos) {
            const TField *f = lista->FieldByName(campo);
            valores.insert(campo, f->Value());
            mudou = mudou || f->Value() != f->OldValue();
        }
        if (mudou)
            linhas.append({lista->GetInt(campoChave), valores});
    }
    if (lista->BookmarkValid(marca))
        lista->GotoBookmark(marca);
    return linhas;
}

// Writes each change through a record of its own, opened by key, and not through the list, whose
// changes are only local.
void TfrmCadastroScriptsSQL::enviar(const QString &classe, const QList<Alteracao> &alteracoes)
{
    for (const auto &[chave, valores] : alteracoes) {
        TConsulta registro;
        registro.ConectarTabela(classe + QStringLiteral(".SQLCadastro"), {AddParamInt(campoChave, chave)});
        // A row that no longer exists on the server is skipped and the remaining ones are still
        // sent.
        if (registro.GetVazio())
            continue;
        registro.Alterar();
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            registro.CDS()->FieldByName(it.key())->SetValue(it.value());
        registro.Gravar();
    }
}

void TfrmCadastroScriptsSQL::btnGravarClick()
{
    // Sent once the script is saved; a save the server refuses (not a query
    // that only reads, for one) leaves the script and the lists as typed.
    m_parametrosPendentes = alteradas(cdsParametros, editaveisParametros);
    m_camposPendentes = alteradas(cdsCampos, editaveisCampos);
    // Collecting the changes posted the rows being edited. When the save is refused the script is
    // still in edit, and this guard puts the current rows back in edit even as the exception
    // passes.
    const auto depois = qScopeGuard([this] { acompanharEdicao(); });
    TfrmCadastroPadrao::btnGravarClick();
}

// Runs once the script is stored, so its key can be used for the rows that depend on it.
void TfrmCadastroScriptsSQL::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    const int chave = ChaveCadastro();
    {
        const bool antes = std::exchange(m_ocupado, true);
        const auto restaurar = qScopeGuard([this, antes] { m_ocupado = antes; });
        // The pending changes are emptied as they are handed over, so a later save cannot send
        // them twice.
        enviar(classeParametros, std::exchange(m_parametrosPendentes, {}));
        enviar(classeCampos, std::exchange(m_camposPendentes, {}));
    }
    // Called after m_ocupado is restored, since its last step, abrirListas, does nothing while the
    // flag is set.
    sincronizar(chave);
}

// Matches the stored rows to the names in the saved query. If the lists hold A and B and the query
// now uses B and C, C is added, A is deleted and B keeps its caption and settings.
void TfrmCadastroScriptsSQL::sincronizar(int chave)
{
    // Asked before the lists are touched: if it fails, they stay as they are.
    const DescricaoScript descricao = DescreverScript(chave);
    {
        const bool antes = std::exchange(m_ocupado, true);
        const auto restaurar = qScopeGuard([this, antes] { m_ocupado = antes; });
        for (TOrvikClientDataSet *lista : {cdsParametros, cdsCampos}) {
            // The comparison needs the rows as the server has them now, with the changes enviar
            // has just written.
            lista->Close();
            lista->Parametros().ParamByName(QStringLiteral("SCRIPT")) = AddParamInt(QStringLiteral("SCRIPT"), chave);
            lista->Open();
        }
        const QStringList parametros = nomesDaLista(cdsParametros, campoParametro);
        for (const QString &nome : descricao.parametros) {
            if (contemSemCaixa(parametros, nome))
                continue;
            // Each name has its own try, so one that cannot be stored is reported and the others
            // are still processed.
            try {
                TParametrosScriptSQL p(0);
                p.setScript(chave);
                // A new parameter starts with its own name as caption and with the text type, for
                // the user to refine later.
                p.setDescricao(nome);
                p.setParametro(nome);
                p.setTipoDado(tdpString);
                p.Gravar();
            } catch (const Exception &) {
                TMensagens::Erro(QStringLiteral("Ocorreu um erro ao gravar o parâmetro \"") + nome
                                 + QStringLiteral("\" no banco de dados."));
            }
        }
        // The list was read before the insertions, so it holds only older rows; the new ones are
        // in the description anyway and would not be deleted.
        excluirAusentes(cdsParametros, campoParametro, descricao.parametros);

        const QStringList campos = nomesDaLista(cdsCampos, campoCampo);
        for (const QString &coluna : descricao.colunas) {
            if (contemSemCaixa(campos, coluna))
                continue;
            try {
                TCamposScriptSQL c(0);
                c.setScript(chave);
                c.setDescricao(coluna);
                c.setCampo(coluna);
                // New fields start visible and without a total, so a column just added to the
                // query shows up in reports.
                c.setAtivo(true);
                c.setTipoTotalizacao(totNenhum);
                c.Gravar();
            } catch (const Exception &) {
                TMensagens::Erro(QStringLiteral("Ocorreu um erro ao gravar o campo \"") + coluna
                                 + QStringLiteral("\" no banco de dados."));
            }
        }
        excluirAusentes(cdsCampos, campoCampo, descricao.colunas);
    }
    // Both lists are read once more to show the inserted rows, now with m_ocupado released.
    abrirListas();
}

// The base class cancels first: while the script is in edit abrirListas returns without reloading,
// and the discarded changes would remain on screen.
void TfrmCadastroScriptsSQL::btnCancelarClick()
{
    TfrmCadastroPadrao::btnCancelarClick();
    abrirListas();
}

void TfrmCadastroScriptsSQL::btnExcluirClick()
{
    // The lines below rely on Abortar leaving the method by an exception.
    if (!permissaoExcluir)
        TMensagens::Abortar(QStringLiteral("Você não possui permissão para excluir o cadastro."));
    if (cdsCadastro->IsEmpty())
        return;
    // The parameters and fields go with the script.
    Cadastro().Excluir(true, true, false, QString());
}

// Permission is checked before the form is built, so a refused user causes no list to be opened. A
// key of 0 skips the positioning, and an unknown key ends with a message instead of the form.
void CadastroScriptsSQL(std::int32_t aChaveScript)
{
    ExecutarEntrada([aChaveScript] {
        if (!PossuiPermissaoConfiguracoes(QStringLiteral("LSCRIPTS_ACESSAR")))
            TMensagens::Abortar(QStringLiteral("Você não possui permissão para acessar o cadastro de scripts SQL."));
        TfrmCadastroScriptsSQL formulario(QApplication::activeWindow(), 0, false);
        if (aChaveScript != 0 && !formulario.PosicionarScript(aChaveScript))
            TMensagens::Abortar(QStringLiteral("Script não localizado."));
        formulario.exec();
    });
}
