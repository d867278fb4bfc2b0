/*
 * Keeps the trip sheets, adding the date, shift and cash controls to the body of the base
 * registration form. Most controls are bound to fields of cdsCadastro, but the date picker is not:
 * MostrarData copies the field into it when the record, the data or the state changes, and
 * cdsCadastroBeforePost copies it back. Saving composes the description from date and shift. For a
 * new sheet, FInserindo carries the insertion from before the post to after it, when the server is
 * asked to copy vehicles and drivers. Closing the cash or undoing it ends by reading the record
 * again.
 */
#include "tfrmcadastroplanilhasviagens.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmcadastroplanilhasviagens.h"

#include "acoescadastro.h"
#include "apoioplanilha.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "permissoesfrota.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "unttiposfrota.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>

namespace {

const QString campoPeriodo = QStringLiteral("NTIPO_PERIODO_VIAGEM");
const QString campoData = QStringLiteral("DDATA_PLANILHA");
const QString campoFechado = QStringLiteral("LCAIXA_FECHADO");
const QString campoCaixaInicial = QStringLiteral("NVALOR_CAIXA_INICIAL");
const QString campoCaixaFinal = QStringLiteral("NVALOR_CAIXA_FINAL");

// The shifts change at 12:00 and 18:00.
TTiposPeriodosPlanilhaFrota PeriodoDoHorario(const QTime &hora)
{
    // Each limit belongs to the later shift: 11:59 gives ppfManha, 12:00 gives ppfTarde and 18:00
    // gives ppfNoite. The night ends at midnight, so 03:00 is already ppfManha.
    if (hora < QTime(12, 0))
        return ppfManha;
    return hora < QTime(18, 0) ? ppfTarde : ppfNoite;
}

} // namespace

TfrmCadastroPlanilhasViagens::TfrmCadastroPlanilhasViagens(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmCadastroPlanilhasViagensCorpo>())
{
    // Read once per form. It decides whether the shift group shows, which shift a new sheet gets
    // and whether the description names the shift.
    FComPeriodo = dm->Instancia()->Configuracoes().Frota().AsBoolean(FrotaIds::ControlarPeriodoPlanilha);
    setWindowTitle(QStringLiteral("Planilhas de Viagens"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    AdicionarAosBotoes(this, ui->btnVisualizarPlanilha);
    AdicionarAosBotoes(this, ui->btnFecharCaixa);
    AdicionarAoMenu(this, ui->mnuDesfazerFechamentoCaixa);
    ui->dtpData->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    validarDescricaoRepetida = true;
    // The user does not type the description: btnGravarClick rewrites it on each save.
    ManterSomenteLeitura(edtDescricao, cdsCadastro);

    QStringList legendas;
    QStringList valores;
    // The loop counter is at once the enum value, the index of the legend and the value stored in
    // the field. The enum must therefore stay contiguous and in the order of
    // DescricaoPeridosPlanilhaFrota.
    for (int periodo = ppfManha; periodo <= ppSemPeriodo; ++periodo) {
        legendas.append(QString::fromUtf8(DescricaoPeridosPlanilhaFrota[periodo]));
        valores.append(QString::number(periodo));
    }
    ui->rgpPeriodos->definirOpcoes(legendas, valores);
    ui->rgpPeriodos->definirColunas(3);
    Vincular(ui->rgpPeriodos, campoPeriodo);
    Vincular(ui->edtValorInicialCaixa, campoCaixaInicial);
    Vincular(ui->edtValorFinalCaixa, campoCaixaFinal);
    Vincular(ui->cboCaixaInicialConferidoPor, QStringLiteral("NCHFUNCIONARIO_CONF_INICIAL"));
    Vincular(ui->cboCaixaFinalConferidoPor, QStringLiteral("NCHFUNCIONARIO_CONF_FINAL"));
    FiltroNumeros::instalar(ui->edtValorInicialCaixa, FiltroNumeros::Tipo::Decimal);
    FiltroNumeros::instalar(ui->edtValorFinalCaixa, FiltroNumeros::Tipo::Decimal);
    // The two lists are only created here; they are opened further down, after the table is
    // connected.
    m_conferenteInicial = new ListaConsulta(ui->cboCaixaInicialConferidoPor, cdsCadastro,
                                            QStringLiteral("NCHFUNCIONARIO_CONF_INICIAL"), FrotaIds::ListaFuncionarios,
                                            FrotaIds::NomeFuncionarioLista);
    m_conferenteFinal = new ListaConsulta(ui->cboCaixaFinalConferidoPor, cdsCadastro,
                                          QStringLiteral("NCHFUNCIONARIO_CONF_FINAL"), FrotaIds::ListaFuncionarios,
                                          FrotaIds::NomeFuncionarioLista);

    // The library entry may be null. Its presence is noted once, and ControlarEdicao keeps the
    // button off without it.
    m_visualizarDisponivel = DllFrota()->VisualizarPlanilhaCaixa != nullptr;
    connect(ui->btnFecharCaixa, &QPushButton::clicked, this, [this] { executar([this] { btnFecharCaixaClick(); }); });
    connect(ui->btnVisualizarPlanilha, &QPushButton::clicked, this,
            [this] { executar([this] { btnVisualizarPlanilhaClick(); }); });
    connect(ui->mnuDesfazerFechamentoCaixa, &QAction::triggered, this,
            [this] { executar([this] { mnuDesfazerFechamentoCaixaClick(); }); });
    DefinirPesquisa([this] { TPesquisa::PesquisarPlanilhasViagens(cdsCadastro); });
    // The state counts as much as the record: in dsInsert MostrarData ignores the field and shows
    // the server's day, and leaving the insertion has to bring the record's own date back.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { MostrarData(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { MostrarData(); }); });
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, [this] { executar([this] { MostrarData(); }); });

    // Comes after the signal connections, so that a reading made from here on already reaches
    // MostrarData.
    Cadastro().ConectarTabela(QStringLiteral("TBD_PlanilhasViagens.SQLCadastro"), {}, false, false, cdsCadastro);
    AplicarPermissoes(PossuiPermissaoFrota(FrotaIds::PlanilhaCadastrarAlterar),
                      PossuiPermissaoFrota(FrotaIds::PlanilhaCadastrarAlterar),
                      PossuiPermissaoFrota(FrotaIds::PlanilhaExcluir));
    // The final cash is told when the cash closes.
    ObterCamposSemValidarPreenchimento({ui->edtValorFinalCaixa, ui->cboCaixaFinalConferidoPor});
    const auto formatar = [this] {
        FormatarCampos({cdsCadastro->FieldByName(campoCaixaInicial), cdsCadastro->FieldByName(campoCaixaFinal)},
                       cfDinheiro);
    };
    // Applied now for the fields at hand and again after each reload, so that both cash values
    // keep the money format.
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    const QList<TParam> todos{AddParamInt(FrotaIds::ParametroTodos, 0)};
    m_conferenteInicial->abrir(todos);
    m_conferenteFinal->abrir(todos);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Descrição"), 220},
                  {campoData, QStringLiteral("Data"), 0},
                  {campoCaixaInicial, QStringLiteral("Caixa inicial"), 0},
                  {campoCaixaFinal, QStringLiteral("Caixa final"), 0}});
    MostrarData();
}

TfrmCadastroPlanilhasViagens::~TfrmCadastroPlanilhasViagens() = default;

bool TfrmCadastroPlanilhasViagens::EditandoOuInserindo() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// Closed data, an empty set and a result without the LCAIXA_FECHADO column all answer false, so
// callers can ask without checking the dataset first.
bool TfrmCadastroPlanilhasViagens::CaixaFechado() const
{
    const TField *campo = cdsCadastro->Active() && !cdsCadastro->IsEmpty() ? cdsCadastro->FindField(campoFechado) : nullptr;
    return campo && campo->AsBoolean();
}

void TfrmCadastroPlanilhasViagens::ControlarEdicao()
{
    if (!ui)
        return;
    const bool editando = EditandoOuInserindo();
    // Both buttons work on the stored sheet through its key, so a sheet without a key or with
    // edits still pending keeps them off.
    const bool salvaParada = ChaveCadastro() > 0 && !editando;
    const bool fechado = salvaParada && CaixaFechado();
    ui->btnVisualizarPlanilha->setEnabled(salvaParada && m_visualizarDisponivel);
    ui->btnFecharCaixa->setEnabled(salvaParada && !fechado);
    // This only switches off: for an open cash the two base buttons stay as they were found.
    if (fechado) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    edtDescricao->setReadOnly(true);
    ui->dtpData->setEnabled(editando);
    // A sheet still being inserted has no situation to show, so its label stays empty.
    const bool comRegistro = cdsCadastro->Active() && !cdsCadastro->IsEmpty() && cdsCadastro->State() != dsInsert;
    ui->lblSituacao->setText(!comRegistro ? QString()
                             : CaixaFechado() ? QStringLiteral("Caixa fechado")
                                              : QStringLiteral("Caixa aberto"));
    ui->rgpPeriodos->setVisible(FComPeriodo);
}

// A record whose date is null also shows the server's day. Since the picker is written back on
// every post, saving such a record stores the day shown.
void TfrmCadastroPlanilhasViagens::MostrarData()
{
    const bool semRegistro = !cdsCadastro->Active() || cdsCadastro->IsEmpty() || cdsCadastro->State() == dsInsert;
    const TField *campo = semRegistro ? nullptr : cdsCadastro->FindField(campoData);
    ui->dtpData->setDate(campo && !campo->IsNull() ? campo->AsDateTime().date() : DataHoraServidor().date());
}

void TfrmCadastroPlanilhasViagens::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // With shifts off the field gets ppSemPeriodo instead of staying null. With shifts on, a sheet
    // started at 14:30 begins as ppfTarde, and the group still lets the user choose another.
    const TTiposPeriodosPlanilhaFrota periodo = FComPeriodo ? PeriodoDoHorario(Agora(m_relogio).time()) : ppSemPeriodo;
    cdsCadastro->FieldByName(campoPeriodo)->SetAsInteger(periodo);
    cdsCadastro->FieldByName(campoCaixaInicial)->SetAsFloat(0);
    cdsCadastro->FieldByName(campoCaixaFinal)->SetAsFloat(0);
    Foco(ui->dtpData);
}

void TfrmCadastroPlanilhasViagens::btnAlterarClick()
{
    // Also when the sheet is opened by its key: the server keeps a closed
    // sheet as it is.
    if (CaixaFechado())
        TMensagens::Abortar(QStringLiteral("O caixa desta planilha está fechado. Desfaça o fechamento do caixa antes "
                                           "de alterar a planilha."));
    TfrmCadastroPadrao::btnAlterarClick();
}

void TfrmCadastroPlanilhasViagens::btnGravarClick()
{
    if (EditandoOuInserindo()) {
        EscreverEdicoes();
        QString descricao = QStringLiteral("Caixa ") + ui->dtpData->date().toString(QStringLiteral("dd/MM/yyyy"));
        if (FComPeriodo) {
            const int periodo = ui->rgpPeriodos->valor().toInt();
            // Text that is no number converts to 0 and a value such as 7 is held at 3, so the
            // lookup stays within indexes 0 to 3.
            descricao += QStringLiteral(" - ") + QString::fromUtf8(DescricaoPeridosPlanilhaFrota[qBound(0, periodo, 3)]);
        }
        // Has to be in the record before the base method saves, or the sheet would be stored with
        // its former description.
        cdsCadastro->FieldByName(Ids::CampoDescricao)->SetAsString(descricao);
    }
    TfrmCadastroPadrao::btnGravarClick();
}

void TfrmCadastroPlanilhasViagens::cdsCadastroBeforePost()
{
    // The only place where the picked date enters the record; without it a change in the picker
    // would be lost.
    cdsCadastro->FieldByName(campoData)->SetValue(ui->dtpData->date());
    // Asked before the post, because afterwards the dataset has left the insert state and a new
    // sheet would look like an edited one.
    FInserindo = Cadastro().GetInserindo();
    TfrmCadastroPadrao::cdsCadastroBeforePost();
}

void TfrmCadastroPlanilhasViagens::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    if (!FInserindo)
        return;
    FInserindo = false;
    // The sheet is already stored at this point, so a failed copy gives the message and leaves the
    // sheet in place, without being undone here. Edited sheets return above and never ask for the
    // copy.
    if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\InserirVeiculosMotoristasSemanaPassada"),
                                 {AddParamInt(ChaveCadastro())}, true))
        TMensagens::Erro(QStringLiteral("Não foi possível copiar os veículos/funcionários para a nova planilha."));
}

void TfrmCadastroPlanilhasViagens::btnFecharCaixaClick()
{
    // The guard reads the record again on every way out, a refused question included, so that the
    // buttons and the situation label follow what the server holds.
    const auto reler = qScopeGuard([this] { RelerRegistro(); });
    if (!TMensagens::Questionar(QStringLiteral("Você confirma o fechamento do caixa?")))
        return;
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\FecharCaixaPLanilha"), {AddParamInt(ChaveCadastro())}))
        TMensagens::Avisar(QStringLiteral("Caixa fechado com sucesso."));
}

void TfrmCadastroPlanilhasViagens::mnuDesfazerFechamentoCaixaClick()
{
    const auto reler = qScopeGuard([this] { RelerRegistro(); });
    // The outcome is not tested here; the guard's reading is what brings the sheet's current state
    // back to the form.
    DesfazerFechamentoCaixaPlanilha(ChaveCadastro());
}

void TfrmCadastroPlanilhasViagens::btnVisualizarPlanilhaClick()
{
    TMetodosFrota *frota = DllFrota();
    if (!frota->VisualizarPlanilhaCaixa)
        return;
    // The key is passed while the form is still open, and the form closes once the call returns.
    frota->VisualizarPlanilhaCaixa(ChaveCadastro());
    close();
}

void TfrmCadastroPlanilhasViagens::contextMenuEvent(QContextMenuEvent *event)
{
    // Worked out each time the menu is asked for, before the base handles the event, since the
    // cash may have been closed or reopened while the form was open.
    ui->mnuDesfazerFechamentoCaixa->setEnabled(ChaveCadastro() > 0 && CaixaFechado()
                                              && PossuiPermissaoFrota(FrotaIds::DesfazerFechamentoCaixa));
    TfrmCadastroPadrao::contextMenuEvent(event);
}

std::int32_t CadastrarPlanilha(std::int32_t AChavePlanilha, bool ANovaPlanilha)
{
    return ExecutarEntrada([=]() -> std::int32_t {
        // The form lives inside this call, so its key is read after exec returns and before the
        // form is destroyed.
        TfrmCadastroPlanilhasViagens formulario(QApplication::activeWindow(), AChavePlanilha, ANovaPlanilha);
        return formulario.exec() == QDialog::Accepted ? formulario.ChaveCadastro() : 0;
    });
}
