/*
 * Maintains account groups, which form a tree under the two kinds of operation. The form edits one
 * record of the inherited dataset, while the tree beside it is filled from separate queries and
 * serves to move to a record. Dataset signals refresh the controls, a tree selection moves the
 * dataset, and a flag keeps rebuilding the tree from being taken for a selection. Saving checks
 * that the parent chain does not lead back to the group, then rebuilds the tree.
 */
#include "tfrmgrupocontas.h"
#include "ui_tfrmgrupocontas.h"

#include "financeiroconstantes.h"
#include "uobjgrupoconta.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QEvent>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidgetItemIterator>

namespace {

const QString campoCodigo = QStringLiteral("TCODIGO");
const QString campoTipo = QStringLiteral("NTIPO");
const QString campoPai = QStringLiteral("NCHGRUPOCONTAPAI");
const QString campoAtivo = QStringLiteral("LATIVO");
const QString campoExigirObservacao = QStringLiteral("LEXIGIR_OBSERVACAO");

// The key sits in the user data of column 0. Zero means "no group" and covers both a missing item
// and the two kind headings.
int chaveDoNo(const QTreeWidgetItem *no)
{
    return no ? no->data(0, Qt::UserRole).toInt() : 0;
}

} // namespace

TfrmGrupoContas::TfrmGrupoContas(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmGrupoContasCorpo>())
{
    setWindowTitle(QStringLiteral("Grupo de contas"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);

    // The header's key edit is the group's own code.
    edtCodigo->setEnabled(true);
    edtCodigo->setMaxLength(30);
    Vincular(edtCodigo, campoCodigo);
    // Captions and stored values are paired by position: credit is stored as 1 and debit as 2.
    ui->grpTipo->definirOpcoes({QString::fromUtf8(DescricaoTipoOperacao[TCredito]),
                                QString::fromUtf8(DescricaoTipoOperacao[TDebito])},
                               {QStringLiteral("1"), QStringLiteral("2")});
    ui->grpTipo->definirColunas(2);
    Vincular(ui->grpTipo, campoTipo);
    Vincular(ui->cbxGrupoContaPai, campoPai);
    m_pais = new ListaConsulta(ui->cbxGrupoContaPai, cdsCadastro, campoPai, FinanceiroIds::ListaGrupoConta,
                               QStringLiteral("GRUPOCONTA"));
    LimparComDelete(ui->cbxGrupoContaPai);
    // The combo's focus event is handled in eventFilter, where the parent list is prepared.
    ui->cbxGrupoContaPai->installEventFilter(this);
    Vincular(ui->chkExigirObservacao, campoExigirObservacao);
    Vincular(ui->edtLegendaObservacao, QStringLiteral("TLEGENDA_OBSERVACAO"));

    QFont negrito = ui->trvGrupoConta->font();
    negrito.setBold(true);
    ui->trvGrupoConta->setFont(negrito);

    // "Desativar" says the opposite of the field.
    connect(ui->chkDesativar, &QCheckBox::clicked, this, [this](bool marcado) {
        executar([this, marcado] { cdsCadastro->FieldByName(campoAtivo)->SetAsInteger(marcado ? 0 : 1); });
    });
    for (QRadioButton *opcao : ui->grpTipo->findChildren<QRadioButton *>())
        connect(opcao, &QRadioButton::clicked, this, [this] { executar([this] { tipoEscolhido(); }); });
    connect(ui->chkExigirObservacao, &QCheckBox::clicked, this, [this] { ControlarEdicao(); });
    connect(ui->trvGrupoConta, &QTreeWidget::currentItemChanged, this,
            [this] { executar([this] { trvGrupoContaSelecionado(); }); });
    // The signal connections come before ConectarTabela below, so that what it triggers already
    // reaches these handlers.
    DefinirPesquisa([this] { TGrupoConta::PesquisarGrupoConta(cdsCadastro); });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmGrupoContas::mostrarRegistro);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmGrupoContas::mostrarRegistro);
    // New data means the tree may be out of date as well, so it is rebuilt with no group selected.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] {
        mostrarRegistro();
        executar([this] { CarregarGruposConta(0); });
    });

    validarPreenchimento = false;
    // This box is not bound to a field like the others, so it is registered here for the edit
    // control and filled by mostrarRegistro.
    ObterComponentesControleEdicao({ui->chkDesativar});
    Cadastro().ConectarTabela(QStringLiteral("TBD_GrupoConta.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoCodigo, QStringLiteral("Código da conta"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Grupo de conta"), 260}});
}

TfrmGrupoContas::~TfrmGrupoContas() = default;

// Runs when the current record or the dataset state changes, so it must cope with a closed or
// empty dataset.
void TfrmGrupoContas::mostrarRegistro()
{
    const TField *ativo = cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->FindField(campoAtivo) : nullptr;
    // LATIVO 0 checks the box and 1 leaves it clear. A null value or no record also leaves it
    // clear, so a group shows as disabled only when the field says so.
    ui->chkDesativar->setChecked(ativo && !ativo->IsNull() && !ativo->AsBoolean());
    // The possible parents depend on the kind, so the list is reopened for the record now shown.
    if (const TField *tipo = cdsCadastro->Active() ? cdsCadastro->FindField(campoTipo) : nullptr)
        executar([this, tipo] { m_pais->abrirPara(QStringLiteral("TIPO"), tipo->Value()); });
    ControlarEdicao();
}

void TfrmGrupoContas::tipoEscolhido()
{
    // Outside insert and edit there is no record to write to, and setting a field would fail.
    if (cdsCadastro->State() != dsInsert && cdsCadastro->State() != dsEdit)
        return;
    // Another kind has other parents.
    cdsCadastro->FieldByName(campoTipo)->SetAsString(ui->grpTipo->valor());
    // The old parent belongs to the other kind, so it is cleared before the list is reopened;
    // otherwise the record could keep a parent that the new list does not offer.
    cdsCadastro->FieldByName(campoPai)->Clear();
    m_pais->abrirPara(QStringLiteral("TIPO"), cdsCadastro->FieldByName(campoTipo)->Value());
}

bool TfrmGrupoContas::eventFilter(QObject *objeto, QEvent *evento)
{
    // When the parent combo gets the focus, its choices are prepared for the record's current
    // kind. The event is not consumed: it still goes to the base class and on to the combo.
    if (objeto == ui->cbxGrupoContaPai && evento->type() == QEvent::FocusIn) {
        executar([this] {
            TField *tipo = cdsCadastro->FieldByName(campoTipo);
            SelecionarGrupoConta(ui->cbxGrupoContaPai, *cdsCadastro->FieldByName(campoPai),
                                 static_cast<TTipoOperacao>(tipo->AsInteger()), false);
        });
    }
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

void TfrmGrupoContas::ControlarEdicao()
{
    if (!ui)
        return;
    const TDataSetState estado = cdsCadastro->State();
    const bool editando = estado == dsInsert || estado == dsEdit;
    // The tree stays usable while editing; trvGrupoContaSelecionado ignores selections made in
    // that state.
    ui->trvGrupoConta->setEnabled(true);
    // The kind can be chosen only for a new group. Once stored it is fixed, as the parent and the
    // place in the tree depend on it.
    ui->grpTipo->setEnabled(estado == dsInsert);
    // The caption of the observation matters only when an observation is required, so both
    // conditions must hold.
    const bool legenda = editando && ui->chkExigirObservacao->isChecked();
    ui->edtLegendaObservacao->setEnabled(legenda);
    ui->lblLegendaObservacao->setEnabled(legenda);
}

void TfrmGrupoContas::cdsCadastroAfterInsert()
{
    // The base class goes first, so the defaults below are the ones that remain: a credit group,
    // active, with no observation required.
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    cdsCadastro->FieldByName(campoTipo)->SetAsInteger(TCredito);
    cdsCadastro->FieldByName(campoAtivo)->SetAsInteger(1);
    cdsCadastro->FieldByName(campoExigirObservacao)->SetAsInteger(0);
}

void TfrmGrupoContas::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    Foco(edtCodigo);
}

void TfrmGrupoContas::cdsCadastroBeforePost()
{
    // Runs before the record is stored, and each Abortar below has to stop the post. The focus is
    // set before the message so that the user lands on the field at fault.
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    if (cdsCadastro->FieldByName(campoCodigo)->AsString().trimmed().isEmpty()) {
        Foco(edtCodigo);
        TMensagens::Abortar(QStringLiteral("Favor preencher o campo código."));
    }
    if (cdsCadastro->FieldByName(QStringLiteral("TDESCRICAO"))->AsString().trimmed().isEmpty()) {
        Foco(edtDescricao);
        TMensagens::Abortar(QStringLiteral("Favor preencher o campo descrição."));
    }
    // A group under itself, or under one of its own sub-groups, would make
    // the tree a loop.
    const int chave = cdsCadastro->FieldByName(Wire::CampoChave)->AsInteger();
    const auto lista = MetodoConsulta(FinanceiroIds::ListaGrupoConta, {});
    // Maps each stored group to its parent, so the walk below needs no further query. A key that
    // is not in the map gives 0, which ends the walk.
    QHash<int, int> pais;
    for (TOrvikClientDataSet *d = lista->CDS(); !d->Eof(); d->Next())
        pais.insert(d->GetInt(Wire::CampoChave), d->GetInt(QStringLiteral("PAI")));
    QSet<int> vistos;
    // Climbs from the new parent towards the top. With 7 under 3 and 3 under 1, placing group 1
    // under 7 visits 7, 3, 1 and is refused; placing group 9 under 7 visits 7, 3, 1, then 0, and
    // passes. The visited set ends the walk if stored data already holds a loop elsewhere.
    for (int pai = cdsCadastro->FieldByName(campoPai)->AsInteger(); pai != 0 && !vistos.contains(pai);
         pai = pais.value(pai)) {
        // A record whose key is still 0 has no groups below it, so it cannot close a loop.
        if (chave != 0 && pai == chave) {
            Foco(ui->cbxGrupoContaPai->parentWidget());
            TMensagens::Abortar(QStringLiteral("O grupo pai não pode ser o próprio grupo nem um grupo abaixo dele."));
        }
        vistos.insert(pai);
    }
}

void TfrmGrupoContas::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    // The saved group may itself be a parent choice, so the list is read again before the tree is
    // rebuilt with this group selected.
    m_pais->reler();
    CarregarGruposConta(ChaveCadastro());
    ui->trvGrupoConta->setFocus();
}

void TfrmGrupoContas::btnExcluirClick()
{
    if (!permissaoExcluir)
        TMensagens::Abortar(QStringLiteral("Você não possui permissão para excluir o cadastro."));
    if (cdsCadastro->IsEmpty())
        return;
    // The accounts and sub-groups of the group may move to another group.
    Cadastro().Excluir(false, true, true, FinanceiroIds::ListaGrupoConta);
    // Rebuilt with key 0, which selects nothing, since the deleted group is gone.
    CarregarGruposConta(0);
}

void TfrmGrupoContas::CarregarGruposConta(int aChaveSelecionar)
{
    // Clearing the tree and setting its current item both emit currentItemChanged. While the flag
    // is set, trvGrupoContaSelecionado ignores them, so a rebuild does not move the dataset.
    m_mostrando = true;
    ui->trvGrupoConta->clear();
    // Without a parent parameter the query supplies the starting groups; CarregarFilhos passes
    // GRUPO_PAI for the levels below.
    const auto topo = MetodoConsulta(FinanceiroIds::GruposFilhos, {});
    QHash<int, QTreeWidgetItem *> raizes;
    QTreeWidgetItem *selecionado = nullptr;
    QSet<int> vistos;
    for (TOrvikClientDataSet *d = topo->CDS(); !d->Eof(); d->Next()) {
        const int tipo = d->GetInt(campoTipo);
        // A row of another kind has no heading to hang from and no entry to describe it here, so
        // it is skipped with its branch.
        if (tipo != TCredito && tipo != TDebito)
            continue;
        // Indexing the hash inserts a null pointer for a new kind, and the reference lets the
        // heading created below be stored there. A kind without groups thus gets no heading.
        QTreeWidgetItem *&raiz = raizes[tipo];
        if (!raiz) {
            raiz = new QTreeWidgetItem(ui->trvGrupoConta, QStringList{QString::fromUtf8(DescricaoTipoOperacao[tipo])});
            // Key 0 marks the heading as not being a group, so selecting it does not move the
            // dataset.
            raiz->setData(0, Qt::UserRole, 0);
            raiz->setForeground(0, tipo == TCredito ? QColor(Qt::darkBlue) : QColor(Qt::red));
        }
        auto *no = new QTreeWidgetItem(raiz, QStringList{d->GetStr(QStringLiteral("GRUPOCONTA"))});
        const int chave = d->GetInt(Wire::CampoChave);
        no->setData(0, Qt::UserRole, chave);
        CarregarFilhos(no, chave, aChaveSelecionar, selecionado, vistos);
    }
    ui->trvGrupoConta->expandAll();
    if (selecionado)
        ui->trvGrupoConta->setCurrentItem(selecionado);
    m_mostrando = false;
}

// Fills a node's branch depth first, with one query for each group visited, so the cost of a
// rebuild grows with the number of groups. The selected item and the visited set are passed by
// reference and shared by the whole rebuild.
void TfrmGrupoContas::CarregarFilhos(QTreeWidgetItem *aNo, int aChave, int aChaveSelecionar,
                                     QTreeWidgetItem *&aSelecionado, QSet<int> &aVistos)
{
    // A group met twice is a loop in stored data: its branch stops there.
    if (aVistos.contains(aChave))
        return;
    aVistos.insert(aChave);
    // Zero is excluded because it means that no selection was asked for.
    if (aChave != 0 && aChave == aChaveSelecionar)
        aSelecionado = aNo;
    const auto filhos = MetodoConsulta(FinanceiroIds::GruposFilhos, {AddParamInt(QStringLiteral("GRUPO_PAI"), aChave)});
    for (TOrvikClientDataSet *d = filhos->CDS(); !d->Eof(); d->Next()) {
        auto *no = new QTreeWidgetItem(aNo, QStringList{d->GetStr(QStringLiteral("GRUPOCONTA"))});
        const int chave = d->GetInt(Wire::CampoChave);
        no->setData(0, Qt::UserRole, chave);
        CarregarFilhos(no, chave, aChaveSelecionar, aSelecionado, aVistos);
    }
}

void TfrmGrupoContas::trvGrupoContaSelecionado()
{
    const int chave = chaveDoNo(ui->trvGrupoConta->currentItem());
    // Moving the dataset is allowed only while browsing, as it would otherwise leave a record in
    // the middle of an edit.
    if (m_mostrando || chave == 0 || !cdsCadastro->Active() || cdsCadastro->State() != dsBrowse)
        return;
    // The move makes the dataset announce its new current record, and mostrarRegistro then
    // refreshes the controls.
    cdsCadastro->Locate(Wire::CampoChave, chave);
}

void AbrirGrupoContas()
{
    AbrirFormulario<TfrmGrupoContas>();
}
