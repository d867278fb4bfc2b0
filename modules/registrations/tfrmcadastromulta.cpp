/*
 * Edits the traffic fines of one employee and passes them on to the financial module as accounts
 * payable. Whether a fine is already launched is read from the record through Lancada(), which
 * locks changing and deleting and decides which buttons and menu items are on. Launching and
 * undoing are calls to the financial module, each followed by RelerMulta, which reads the record
 * back and applies the buttons again. The date editor is not bound to its field: MostrarData fills
 * it and the post writes it back.
 */
#include "tfrmcadastromulta.h"
#include "constantes.h"
#include "constanteswire.h"
#include "ui_tfrmcadastromulta.h"

#include "apoiocadastros.h"
#include "comboconsulta.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "listacombo.h"
#include "permissoescadastros.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QPushButton>

namespace {
// This form only reads the mark; after a launch or an undo it learns the new value by refreshing
// the record.
const QString campoLancada = QStringLiteral("LLANCADA_FINANCEIRO");
const QString campoData = QStringLiteral("DDATA_MULTA");
const QString campoVeiculo = QStringLiteral("NCHVEICULO");
const QString campoValor = QStringLiteral("NVALOR_MULTA");
} // namespace

// A fine key of 0 opens the form on a new record; any other key opens that fine. The employee's
// key is kept for the query, the search and the records inserted later.
TfrmCadastroMulta::TfrmCadastroMulta(QWidget *AOwner, int AChaveFuncionario, int AChaveRegistro)
    : TfrmCadastroPadrao(AOwner, AChaveRegistro, AChaveRegistro == 0)
    , ui(std::make_unique<Ui::TfrmCadastroMultaCorpo>())
    , m_chaveFuncionario(AChaveFuncionario)
{
    setWindowTitle(QStringLiteral("Cadastro de Multas"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    AdicionarAosBotoes(this, ui->btnAnexos);
    AdicionarAosBotoes(this, ui->btnlancarFinanceiro);
    AdicionarAoMenu(this, ui->mnuExibirContas);
    AdicionarAoMenu(this, ui->mnuDesfazerLancamentoFinanceiro);

    // Availability is worked out once and kept in flags that switch the button and the menu items.
    // The handlers still test the entry's pointer before they call it.
    const TMetodosFinanceiro *financeiro = RegistroDoModulo<TMetodosFinanceiro>();
    m_lancarDisponivel = EntradaDisponivel(financeiro, &TMetodosFinanceiro::LancarNovaConta);
    m_exibirContasDisponivel = EntradaDisponivel(financeiro, &TMetodosFinanceiro::ListaContasDocumento);
    m_desfazerDisponivel = EntradaDisponivel(financeiro, &TMetodosFinanceiro::DesfazerLancamentoFinanceiro);

    m_funcionarios = std::make_unique<ComboConsulta>(ui->cboFuncionario,
                                                  QStringLiteral("TBD_CadastroEntidade.SQLListaFuncionarios"),
                                                  QStringLiteral("DESCRICAO"));
    m_tipos = std::make_unique<ComboConsulta>(ui->cboTipo, QStringLiteral("TBD_TiposMulta.SQLListaTiposMulta"),
                                           Ids::CampoDescricao);
    m_veiculos = std::make_unique<ComboConsulta>(ui->cboCarro, QStringLiteral("TBD_Frota.SQLListaVeiculos"),
                                              QStringLiteral("DESCRICAO"));
    m_funcionarios->Abrir({AddParamInt(QStringLiteral("TODOS"), 0)});
    m_tipos->Abrir();
    m_veiculos->Abrir();

    Vincular(ui->cboFuncionario, QStringLiteral("NCHENTIDADE"));
    Vincular(ui->cboTipo, QStringLiteral("NCHTIPO_MULTA"));
    Vincular(ui->edtNumeroMulta, QStringLiteral("TNUMERO_MULTA"));
    Vincular(ui->edtPontos, QStringLiteral("NPONTUACAO_MULTA"));
    Vincular(ui->cboCarro, campoVeiculo);
    Vincular(ui->edtValorMulta, campoValor);
    // Delete clears the vehicle (the box is off outside editing): a fine may have none.
    LimparComDelete(ui->cboCarro);

    // This signal also fires when the code changes the box, for instance while another record is
    // shown, so cboTipoChange itself must tell an edit from a mere display.
    connect(ui->cboTipo, &QComboBox::currentIndexChanged, this, [this] { executar([this] { cboTipoChange(); }); });
    connect(ui->btnAnexos, &QPushButton::clicked, this, [this] { executar([this] { btnAnexosClick(); }); });
    connect(ui->btnlancarFinanceiro, &QPushButton::clicked, this,
            [this] { executar([this] { btnlancarFinanceiroClick(); }); });
    connect(ui->btnAdicinarGrupoConta4, &QToolButton::clicked, this,
            [this] { executar([this] { btnAdicinarGrupoConta4Click(); }); });
    connect(ui->mnuExibirContas, &QAction::triggered, this, [this] { executar([this] { mnuExibirContasClick(); }); });
    connect(ui->mnuDesfazerLancamentoFinanceiro, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerLancamentoFinanceiroClick(); }); });
    DefinirPesquisa([this] { TPesquisa::PesquisarMultas(cdsCadastro, m_chaveFuncionario); });
    // Connected before the table is, so that the date editor can also follow the first load.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, &TfrmCadastroMulta::MostrarData);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, &TfrmCadastroMulta::MostrarData);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, &TfrmCadastroMulta::MostrarData);

    Cadastro().ConectarTabela(QStringLiteral("TBD_Multas.SQLCadastro"),
                              {AddParamInt(QStringLiteral("FUNCIONARIO"), m_chaveFuncionario)}, false, false, cdsCadastro);
    // Called once by hand for the data just loaded, because the connection below only covers later
    // reloads.
    const auto formatar = [this] { FormatarCampos({cdsCadastro->FieldByName(campoValor)}, cfDinheiro); };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    // The date editor has no binding, so it is handed over here to be enabled and disabled with
    // the editing.
    ObterComponentesControleEdicao({ui->dtpDataMulta});
    // A fine may have no vehicle.
    ObterCamposSemValidarPreenchimento({ui->cboCarro});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 220},
                  {campoData, QStringLiteral("Data"), 0},
                  {QStringLiteral("TNUMERO_MULTA"), QStringLiteral("Nº da Multa"), 0},
                  {QStringLiteral("NPONTUACAO_MULTA"), QStringLiteral("Pontos"), 0},
                  {campoValor, QStringLiteral("Valor da Multa"), 0}});
    const bool permissao = PossuiPermissaoCadastros(QStringLiteral("LMULTAS_CADASTRO"));
    // One right covers new, change and delete; ControlarEdicao narrows the last two further for a
    // launched fine.
    AplicarPermissoes(permissao, permissao, permissao);
    MostrarData();
}

TfrmCadastroMulta::~TfrmCadastroMulta() = default;

bool TfrmCadastroMulta::EditandoOuInserindo() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

bool TfrmCadastroMulta::Lancada() const
{
    // With the dataset closed or empty, or the field absent, the fine counts as not launched, so
    // callers need no test of their own.
    const TField *campo = cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->FindField(campoLancada) : nullptr;
    return campo && campo->AsInteger() == 1;
}

void TfrmCadastroMulta::ControlarEdicao()
{
    if (!ui)
        return;
    // Attachments and the financial account are tied to the fine's key, and the launch uses the
    // stored value, so both wait until the record has a key and no edit is pending.
    const bool salva = ChaveCadastro() > 0 && !EditandoOuInserindo();
    const bool lancada = Lancada();
    // The employee is the one the form was opened for and is set on insert; the box only shows it.
    ui->cboFuncionario->setEnabled(false);
    ui->lblFuncionario->setEnabled(false);
    ui->btnAnexos->setEnabled(salva);
    ui->btnlancarFinanceiro->setEnabled(salva && !lancada && m_lancarDisponivel);
    ui->lblStatus->setText(lancada ? QStringLiteral("Lançada no Financeiro") : QStringLiteral("Não Lançada no Financeiro"));
    // These lines only switch the buttons off. After an undo they come back through
    // AplicarPermissoes in RelerMulta, not from here.
    if (lancada) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
}

void TfrmCadastroMulta::MostrarData()
{
    const TField *campo = cdsCadastro->Active() ? cdsCadastro->FindField(campoData) : nullptr;
    // An insertion or an empty date shows today; otherwise the stored date is shown. A saved fine
    // dated the 3rd shows the 3rd even when opened on the 20th.
    const bool doRegistro = campo && !campo->IsNull() && cdsCadastro->State() != dsInsert;
    ui->dtpDataMulta->setDate(doRegistro ? campo->AsDateTime().date() : QDate::currentDate());
}

void TfrmCadastroMulta::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // The box is disabled, so the employee has to be filled in here for the new fine to belong to
    // someone.
    cdsCadastro->FieldByName(QStringLiteral("NCHENTIDADE"))->SetAsInteger(m_chaveFuncionario);
}

void TfrmCadastroMulta::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The only place where the chosen date reaches the record; without it a change in the editor
    // would be lost.
    cdsCadastro->FieldByName(campoData)->SetValue(ui->dtpDataMulta->date());
}

void TfrmCadastroMulta::btnAlterarClick()
{
    // Repeats the lock of the disabled button, so the rule also holds if the handler is reached
    // some other way. Abortar ends the method, and the base's edit does not start.
    if (Lancada())
        TMensagens::Abortar(QStringLiteral("A multa foi lançada no financeiro e não pode ser alterada."));
    TfrmCadastroPadrao::btnAlterarClick();
}

void TfrmCadastroMulta::btnExcluirClick()
{
    if (Lancada())
        TMensagens::Abortar(QStringLiteral("A multa foi lançada no financeiro e não pode ser excluída."));
    TfrmCadastroPadrao::btnExcluirClick();
}

void TfrmCadastroMulta::cboTipoChange()
{
    // Outside an edit the box changes because another record is shown, and the points and value
    // stored with that fine must stay as they are.
    if (!EditandoOuInserindo())
        return;
    // What the user typed goes into the record first, so that the type's
    // points and value replace it on screen as in the record.
    emit cdsCadastro->atualizarRegistro();
    const QVariant tipo = ui->cboTipo->currentData();
    // Both figures are copied from the chosen type's row into the fine. Picking a type with 4
    // points and a value of 130 replaces whatever the two fields held.
    cdsCadastro->FieldByName(QStringLiteral("NPONTUACAO_MULTA"))->SetValue(m_tipos->Valor(tipo, QStringLiteral("NPONTUACAO")));
    cdsCadastro->FieldByName(campoValor)->SetValue(m_tipos->Valor(tipo, QStringLiteral("NVALOR")));
}

void TfrmCadastroMulta::contextMenuEvent(QContextMenuEvent *event)
{
    // Worked out each time the menu opens, since both items only make sense for a saved fine that
    // has an account in the financial module.
    const bool lancadaSalva = ChaveCadastro() > 0 && !EditandoOuInserindo() && Lancada();
    ui->mnuExibirContas->setEnabled(lancadaSalva && m_exibirContasDisponivel);
    ui->mnuDesfazerLancamentoFinanceiro->setEnabled(lancadaSalva && m_desfazerDisponivel);
    TfrmCadastroPadrao::contextMenuEvent(event);
}

void TfrmCadastroMulta::btnAnexosClick()
{
    DllCadastros()->Anexos(laCadastroMultas, ChaveCadastro());
}

void TfrmCadastroMulta::btnAdicinarGrupoConta4Click()
{
    DllCadastros()->CadastroTiposMulta();
    // The list is opened again so that types added or changed in that registry can be chosen here.
    m_tipos->Abrir();
}

void TfrmCadastroMulta::btnlancarFinanceiroClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // The entry is tested first, so the user is not asked about a launch that cannot be made.
    if (!financeiro->LancarNovaConta || !TMensagens::Questionar(QStringLiteral("Deseja lançar a multa no financeiro?")))
        return;
    // The account's supplier comes from the fleet settings, and its account group from a query on
    // the fine's vehicle; neither is chosen by the user here.
    const int fornecedor = dm->Instancia()->Configuracoes().Frota().AsInteger(QStringLiteral("NCHENTIDADE_MULTAS"));
    const int grupo = MetodoToInt(QStringLiteral("TBD_Frota.SQLGrupoContaPadraoMultas"),
                                  {AddParamInt(QStringLiteral("CARRO"), cdsCadastro->FieldByName(campoVeiculo)->AsInteger())});
    // The due date is the server's current day, so a wrong clock on the workstation does not shift
    // it.
    const QDate vencimento = DataHoraServidor().date();
    const int conta = financeiro->LancarNovaConta(tcContaPagar, tdMulta, ChaveCadastro(),
                                                  cdsCadastro->FieldByName(campoValor)->AsFloat(), fornecedor, grupo, 0, 0,
                                                  DataDoRegistro(vencimento), false);
    // Zero means no account was created: the user is told and the record is not read again, as
    // nothing changed.
    if (conta == 0) {
        TMensagens::Erro(QStringLiteral("A multa não foi lançada no financeiro."));
        return;
    }
    TMensagens::Avisar(QStringLiteral("A multa foi lançada no financeiro com sucesso."));
    RelerMulta();
}

void TfrmCadastroMulta::mnuExibirContasClick()
{
    if (TMetodosFinanceiro *financeiro = DllFinanceiro(); financeiro->ListaContasDocumento)
        financeiro->ListaContasDocumento(tdMulta, ChaveCadastro());
}

void TfrmCadastroMulta::mnuDesfazerLancamentoFinanceiroClick()
{
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    if (!financeiro->DesfazerLancamentoFinanceiro)
        return;
    // The document type, the fine's key and the account kind must match those used in the launch,
    // as they identify what is to be undone.
    financeiro->DesfazerLancamentoFinanceiro(tdMulta, ChaveCadastro(), tcContaPagar);
    RelerMulta();
}

void TfrmCadastroMulta::RelerMulta()
{
    // The refresh must come first: the buttons are then applied against the new launched state.
    // The permissions passed are the ones already held, so the user's rights do not change.
    cdsCadastro->Refresh();
    // The standard buttons follow the record's new state.
    AplicarPermissoes(permissaoNovo, permissaoAlterar, permissaoExcluir);
}

void CadastroMultas(std::int32_t AChaveMulta, std::int32_t AChaveFuncionario)
{
    ExecutarEntrada([&] {
        // The constructor takes the employee first and the fine second, the reverse of this entry.
        // Both are integers, so swapping them would still compile. The form lives on the stack and
        // is destroyed once exec() returns.
        TfrmCadastroMulta formulario(QApplication::activeWindow(), AChaveFuncionario, AChaveMulta);
        formulario.exec();
    });
}
