/*
 * Edits the maintenances of the fleet on top of the standard record form, with a sublist of parts
 * and services and a link to the finance DLL. The state of cdsCadastro drives the screen: record
 * changes and reloads run MostrarData and ControlarEdicao, which decide what can be touched. An
 * item needs a saved maintenance, so EditarItem saves first. Item changes, postings and undone
 * postings end in RelerManutencao, because the server changes the maintenance record as well.
 */
#include "tfrmmanutencoesfrota.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmmanutencoesfrota.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "apoioplanilha.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "opcoesfrota.h"
#include "permissoesfrota.h"
#include "sublistaregistro.h"
#include "tfrmitensmanutencaofrota.h"
#include "untdll.h"
#include "untmetodosglobais.h"
#include "unttiposfinanceiro.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"
#include "uobjfrota.h"
#include "uobjmensagens.h"
#include "uorvikclientdataset.h"

#include <QContextMenuEvent>
#include <QLabel>

namespace {
const QString campoData = QStringLiteral("DDATA_MANUTENCAO");
const QString campoLancado = QStringLiteral("LLANCADO_FINANCEIRO");
const QString campoValor = QStringLiteral("NVALOR_MANUTENCAO");
const QString campoFornecedor = QStringLiteral("NCHFORNECEDOR");
} // namespace

// Builds the form in a fixed order: the body and its bindings, then the table, then the item list
// that follows it, and last the permissions and the first run of the edit rules.
TfrmManutencoesFrota::TfrmManutencoesFrota(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmManutencoesFrotaCorpo>())
{
    setWindowTitle(QStringLiteral("Manutenções da frota"));
    // The body has its own ui class and is placed in the panel that the base form supplies; the
    // base's buttons and description field stay outside it.
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->setText(QStringLiteral("Nome do fornecedor"));
    // The description of this record is the supplier's name, which comes with the supplier code
    // and is not typed here.
    ManterSomenteLeitura(edtDescricao, cdsCadastro);
    AdicionarAosBotoes(this, ui->btnLancarFinanceiro);
    AdicionarAoMenu(this, ui->mnuDesfazerLancamentoFinanceiro);
    AdicionarAoMenu(this, ui->mnuExibirLancamentoFinanceiro);
    addAction(ui->mnuExibirLancamentoFinanceiro);

    PreencherOpcoes(ui->rgpTipo, TipoManutencaoFrota);
    Vincular(ui->edtCodFornecedor, campoFornecedor);
    Vincular(ui->rgpTipo, QStringLiteral("NTIPO_MANUTENCAO"));
    Vincular(ui->cboCarro, FrotaIds::CampoVeiculo);
    Vincular(ui->edtKmManutencao, QStringLiteral("NKM_MANUTENCAO"));
    Vincular(ui->edtValorTotal, campoValor);
    Vincular(ui->mmoObservacoes, QStringLiteral("MOBSERVACOES"));
    // The total is bound for display only, since the server keeps it as the sum of the items.
    ManterSomenteLeitura(ui->edtValorTotal, cdsCadastro);
    FiltroNumeros::instalar(ui->edtKmManutencao, FiltroNumeros::Tipo::Inteiro);
    new EscolhaFuncionario(ui->edtCodFornecedor, ui->btnPesquisarFornecedor, cdsCadastro, campoFornecedor,
                           TTiposEntidades{teFornecedor});
    // Only created here; the list is opened further down, once cdsCadastro has its table.
    m_carros = new ListaConsulta(ui->cboCarro, cdsCadastro, FrotaIds::CampoVeiculo, FrotaIds::PesquisaVeiculos);
    // The date picker is not bound with Vincular. MostrarData fills it from the record and
    // cdsCadastroBeforePost writes it back, so a change to one of them must be matched in the
    // other.
    ui->dtpDataManutencao->setDate(DataHoraServidor().date());

    connect(ui->btnAdicionarItem, &QPushButton::clicked, this, [this] { executar([this] { EditarItem(true); }); });
    connect(ui->btnAlterarItem, &QPushButton::clicked, this, [this] { executar([this] { EditarItem(false); }); });
    connect(ui->btnExcluirItem, &QPushButton::clicked, this, [this] { executar([this] { ExcluirItem(); }); });
    connect(ui->btnLancarFinanceiro, &QPushButton::clicked, this,
            [this] { executar([this] { btnLancarFinanceiroClick(); }); });
    connect(ui->mnuDesfazerLancamentoFinanceiro, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerLancamentoFinanceiroClick(); }); });
    connect(ui->mnuExibirLancamentoFinanceiro, &QAction::triggered, this,
            [this] { executar([this] { mnuExibirLancamentoFinanceiroClick(); }); });
    DefinirPesquisa([this] { TManutencoesFrota::PesquisarMantencoesFrota(cdsCadastro); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_ManutencoesFrota.SQLCadastro"), {}, false, false, cdsCadastro);
    // Called once by hand because the table was connected before the signal below; from then on
    // each reload formats the field again.
    const auto formatar = [this] { FormatarCampos({cdsCadastro->FieldByName(campoValor)}, cfDinheiro); };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    // Moving to another record has to renew both the unbound date and the buttons, as the posted
    // flag may differ from record to record.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] {
        MostrarData();
        ControlarEdicao();
    });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] {
        MostrarData();
        ControlarEdicao();
    });
    m_carros->abrir();

    // Until this assignment m_itens is null, and ControlarEdicao returns at once if a signal
    // connected above reaches it.
    m_itens = new SubListaRegistro(this, QStringLiteral("TBD_ItensManutencao.SQLListaItensManutencao"), ui->grdItens,
                                   {{Wire::CampoChave, QStringLiteral("Código"), 0},
                                    {QStringLiteral("NCHPECA_SERVICO_FROTA"), QStringLiteral("Cód. Peça/Serv."), 0},
                                    {Ids::CampoDescricao, QStringLiteral("Descrição"), 240},
                                    {QStringLiteral("NVALOR"), QStringLiteral("Valor"), 0},
                                    {QStringLiteral("NQUANTIDADE"), QStringLiteral("Quantidade"), 0},
                                    {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    m_itens->Botoes(ui->btnAdicionarItem, ui->btnAlterarItem, ui->btnExcluirItem);
    TOrvikClientDataSet *itens = m_itens->Dados();
    connect(itens, &TClientDataSet::dadosRecarregados, this, [this, itens] {
        QList<TField *> campos;
        for (const char *nome : {"NVALOR", "NQUANTIDADE", "NVALOR_TOTAL"}) {
            // FindField is tested for null, so a column missing from the result is left out of the
            // formatting.
            if (TField *f = itens->FindField(QLatin1String(nome)))
                campos.append(f);
        }
        FormatarCampos(campos, cfReal);
        ControlarEdicao();
    });
    connect(itens, &TClientDataSet::registroAtualMudou, this, [this] { ControlarEdicao(); });
    // Called after the two connections above, so that they are already in place when the list
    // starts to follow the current maintenance.
    m_itens->Seguir(cdsCadastro, QStringLiteral("MANUTENCAO"));

    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {campoData, QStringLiteral("Data da manut."), 0},
                  {Ids::CampoDescricao, QStringLiteral("Fornecedor"), 240},
                  {QStringLiteral("NKM_MANUTENCAO"), QStringLiteral("Km da manutenção"), 0},
                  {campoValor, QStringLiteral("Valor da manutenção"), 0}});
    ObterCamposSemValidarPreenchimento({ui->edtValorTotal, ui->mmoObservacoes});
    // One permission covers adding, changing and deleting, so the same value is passed three
    // times.
    const bool acessar = PossuiPermissaoFrota(QStringLiteral("LMANUTENCAO_FROTA_ACESSAR"));
    AplicarPermissoes(acessar, acessar, acessar);
    // Sets the first date and button state directly, without waiting for a signal from the
    // dataset.
    MostrarData();
    ControlarEdicao();
}

TfrmManutencoesFrota::~TfrmManutencoesFrota() = default;

bool TfrmManutencoesFrota::Editando() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

bool TfrmManutencoesFrota::Lancada() const
{
    // The key is tested first, so without a saved record the flag is not read and the maintenance
    // counts as not posted.
    return ChaveCadastro() > 0 && cdsCadastro->FieldByName(campoLancado)->AsBoolean();
}

void TfrmManutencoesFrota::ControlarEdicao()
{
    if (!ui || !m_itens)
        return;
    // A maintenance still being inserted counts as current too, since EditarItem saves it before
    // opening an item. With key 0 in insert state, the item buttons depend only on the posted flag
    // while the posting button stays off.
    const bool atual = Editando() || ChaveCadastro() > 0;
    const bool lancada = Lancada();
    ui->dtpDataManutencao->setEnabled(Editando());
    m_itens->HabilitarBotoes(atual && !lancada, atual && !lancada);
    ui->btnLancarFinanceiro->setEnabled(ChaveCadastro() > 0 && !Editando() && !lancada);
    // A posted maintenance is the posting's document: it changes only
    // after the posting is undone.
    if (lancada && !Editando()) {
        // This block only switches the two buttons off. After a posting is undone they return
        // through AplicarPermissoes in RelerManutencao, which runs before ControlarEdicao.
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

void TfrmManutencoesFrota::cdsCadastroAfterInsert()
{
    // The base handler runs first, so the defaults below are set on a record it has already
    // prepared.
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // MostrarData does nothing during an insert, so without this line the picker would keep the
    // date of the record shown before.
    ui->dtpDataManutencao->setDate(DataHoraServidor().date());
    cdsCadastro->FieldByName(QStringLiteral("NTIPO_MANUTENCAO"))->SetAsInteger(tmfManutencao);
}

void TfrmManutencoesFrota::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Carries the unbound picker into the record just before it is posted. startOfDay stores the
    // day without the current time.
    cdsCadastro->FieldByName(campoData)->SetAsDateTime(ui->dtpDataManutencao->date().startOfDay());
}

void TfrmManutencoesFrota::MostrarData()
{
    // While editing, the picker holds the user's choice, which a reread from the record would
    // overwrite.
    if (!ui || Editando() || ChaveCadastro() == 0)
        return;
    // A null date leaves the picker as it was.
    const TField *gravada = cdsCadastro->FieldByName(campoData);
    if (!gravada->IsNull())
        ui->dtpDataManutencao->setDate(gravada->AsDateTime().date());
}

void TfrmManutencoesFrota::contextMenuEvent(QContextMenuEvent *event)
{
    // Both menu entries are set just before the base handles the event, so they match the record
    // at the moment of the click.
    const bool lancadaSalva = ChaveCadastro() > 0 && !Editando() && Lancada();
    ui->mnuDesfazerLancamentoFinanceiro->setEnabled(lancadaSalva);
    ui->mnuExibirLancamentoFinanceiro->setEnabled(lancadaSalva);
    TfrmCadastroPadrao::contextMenuEvent(event);
}

// Opens the item form for a new item, or for the selected one. A maintenance in edit is saved
// first, because the item is attached to it by key.
void TfrmManutencoesFrota::EditarItem(bool novo)
{
    if (Editando()) {
        btnGravarClick();
        // A refused save keeps the maintenance in edit: no item without it.
        if (Editando())
            return;
    }
    // Read only after the save above, which is what gives a new maintenance its key.
    const int manutencao = ChaveCadastro();
    // The buttons already cover these cases, but the save may have changed the record, so they are
    // tested again. A selected row is required only when changing.
    if (manutencao == 0 || Lancada() || (!novo && !m_itens->TemLinha()))
        return;
    {
        // The inner block destroys the item form before the maintenance is reread.
        TfrmItensManutencaoFrota item(this, manutencao, novo ? 0 : m_itens->Chave(), novo);
        item.exec();
    }
    RelerManutencao();
}

void TfrmManutencoesFrota::ExcluirItem()
{
    // Unlike EditarItem this does not save first: the item to delete is already in the list.
    if (!m_itens->TemLinha() || Lancada())
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja excluir a peça/serviço?")))
        return;
    // The item goes straight from the list's dataset; the reread that follows brings in the total
    // without it.
    m_itens->Dados()->Delete();
    RelerManutencao();
}

// Rereads the maintenance before its items, then reapplies the permissions, and runs the edit
// rules last so that they can lock a posted record again.
void TfrmManutencoesFrota::RelerManutencao()
{
    RefreshDataSet(cdsCadastro, false);
    m_itens->Atualizar();
    // The standard buttons follow the record's new state.
    AplicarPermissoes(permissaoNovo, permissaoAlterar, permissaoExcluir);
    ControlarEdicao();
}

// Posts the total as an account payable to the supplier. The maintenance's type and key travel
// with it, and the undo and display methods later use the same pair to find the posting.
void TfrmManutencoesFrota::btnLancarFinanceiroClick()
{
    // A record in edit is refused because the values sent are read from cdsCadastro and might not
    // be saved yet.
    if (ChaveCadastro() == 0 || Editando() || Lancada())
        return;
    const Dinheiro total = cdsCadastro->FieldByName(campoValor)->AsDinheiro();
    // Zero and negative totals are refused: 0.00 stops here, 0.01 goes on. No return follows, so
    // the method relies on Abortar to leave it.
    if (total <= Dinheiro())
        TMensagens::Abortar(QStringLiteral("O valor da manutenção não pode ser menor ou igual a zero."));
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // Both the finance table and the single entry are tested, as either may be null; the click
    // then has no effect.
    if (!financeiro || !financeiro->LancarDocumentoFinanceiro)
        return;
    // The vehicle is loaded only to supply its default account group for maintenances.
    const TFrota veiculo(cdsCadastro->FieldByName(FrotaIds::CampoVeiculo)->AsInteger());
    const bool lancou = financeiro->LancarDocumentoFinanceiro(
        0, tcContaPagar, tdManutencaoFrota, ChaveCadastro(), cdsCadastro->FieldByName(campoFornecedor)->AsInteger(),
        veiculo.GrupoContaPadraoManutencoes(), 0,
        DataParaSerial(cdsCadastro->FieldByName(campoData)->AsDateTime().date()), true, total.paraDouble());
    // The server marks the maintenance as posted with its accounts.
    if (lancou)
        RelerManutencao();
}

void TfrmManutencoesFrota::mnuDesfazerLancamentoFinanceiroClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // The entry is checked before Lancada, and a maintenance that is not posted has nothing to
    // undo.
    if (!financeiro || !financeiro->DesfazerLancamentoFinanceiro || !Lancada())
        return;
    // Type, key and account kind must be the ones used when posting. The record is reread only on
    // success, which clears the lock.
    if (financeiro->DesfazerLancamentoFinanceiro(tdManutencaoFrota, ChaveCadastro(), tcContaPagar))
        RelerManutencao();
}

void TfrmManutencoesFrota::mnuExibirLancamentoFinanceiroClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // Only shows the accounts of the document, so the maintenance is not reread afterwards.
    if (financeiro && financeiro->ListaContasDocumento && Lancada())
        financeiro->ListaContasDocumento(tdManutencaoFrota, ChaveCadastro());
}

void ManutencoesFrota()
{
    AbrirFormulario<TfrmManutencoesFrota>();
}
