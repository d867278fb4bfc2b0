/*
 * Edits one helper of a trip sheet: the employee, four working times and, optionally, who covered
 * the break. The sheet key given to the constructor is both the parameter of the table query and
 * the value stamped on each row before it is posted. Employee fields are bound to the dataset,
 * while the times pass through m_horas, which fills the editors on dataset signals and writes them
 * back in the before-post step.
 */
#include "tfrmcadastroauxiliaresplanilha.h"
#include "constantes.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmcadastroauxiliaresplanilha.h"

#include "abrirformulario.h"
#include "apoioplanilha.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "untdll.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QLabel>
#include <QPushButton>

TfrmCadastroAuxiliaresPlanilha::TfrmCadastroAuxiliaresPlanilha(QWidget *AOwner, int AChavePLanilha,
                                                               int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro),
      ui(std::make_unique<Ui::TfrmCadastroAuxiliaresPlanilhaCorpo>()), m_chavePlanilha(AChavePLanilha),
      m_horas(cdsCadastro)
{
    setWindowTitle(QStringLiteral("Auxiliar"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->setText(QStringLiteral("Auxiliar"));
    ManterSomenteLeitura(edtDescricao, cdsCadastro);

    Vincular(ui->edtCodFuncionario, FrotaIds::CampoFuncionario);
    Vincular(ui->cboFuncionarioIntervalo, QStringLiteral("NCHFUNCIONARIO_INTERVALO"));
    LimparComDelete(ui->cboFuncionarioIntervalo);
    new EscolhaFuncionario(ui->edtCodFuncionario, ui->btnPesquisarFuncionario, cdsCadastro, FrotaIds::CampoFuncionario);
    m_cobriuIntervalo = new ListaConsulta(ui->cboFuncionarioIntervalo, cdsCadastro,
                                          QStringLiteral("NCHFUNCIONARIO_INTERVALO"), FrotaIds::ListaFuncionarios,
                                          FrotaIds::NomeFuncionarioLista);
    // Each time editor is paired with its field here, before the first signal or call can ask
    // m_horas to show values.
    m_horas.adicionar(ui->dtpEntrada, QStringLiteral("NHORA_ENTRADA"));
    m_horas.adicionar(ui->dtpSaidaIntervalo, QStringLiteral("NHORA_SAIDA_INTERVALO"));
    m_horas.adicionar(ui->dtpRetornoIntervalo, QStringLiteral("NHORA_RETORNO_INTERVALO"));
    m_horas.adicionar(ui->dtpSaida, QStringLiteral("NHORA_SAIDA"));
    // One refresh serves three signals, because moving to another row, reloading the data or
    // entering and leaving edit mode can each leave the editors out of step with the row.
    const auto mostrarHoras = [this] { m_horas.mostrar(); };
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, mostrarHoras);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, mostrarHoras);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, mostrarHoras);
    connect(ui->btnAdicionarFuncionario, &QToolButton::clicked, this,
            [this] { executar([this] { btnAdicionarFuncionarioClick(); }); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_AuxiliaresPlanilhaViagem.SQLCadastro"),
                              {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)}, false, false, cdsCadastro);
    // Nobody may have covered the break.
    ObterCamposSemValidarPreenchimento({ui->cboFuncionarioIntervalo});
    m_cobriuIntervalo->abrir({AddParamInt(FrotaIds::ParametroTodos, 0)});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {FrotaIds::CampoFuncionario, QStringLiteral("Cód. Funcionário"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Auxiliar"), 260}});
    // Both calls set the starting state explicitly, so the form does not depend on a signal having
    // fired while the table was opened.
    m_horas.mostrar();
    ControlarEdicao();
}

TfrmCadastroAuxiliaresPlanilha::~TfrmCadastroAuxiliaresPlanilha() = default;

void TfrmCadastroAuxiliaresPlanilha::ControlarEdicao()
{
    if (!ui)
        return;
    // Inserting and editing both unlock the times; in any other state, such as dsBrowse, the four
    // editors are disabled.
    const bool editando = cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
    edtDescricao->setReadOnly(true);
    for (QTimeEdit *hora : {ui->dtpEntrada, ui->dtpSaidaIntervalo, ui->dtpRetornoIntervalo, ui->dtpSaida})
        hora->setEnabled(editando);
}

void TfrmCadastroAuxiliaresPlanilha::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // The key is written on every post, so a new row is tied to this sheet without the user
    // entering it.
    cdsCadastro->FieldByName(FrotaIds::CampoPlanilha)->SetAsInteger(m_chavePlanilha);
    m_horas.gravar();
}

void TfrmCadastroAuxiliaresPlanilha::btnAdicionarFuncionarioClick()
{
    // The library entry is a pointer that may be unset; then no form opens, but the list is still
    // reread.
    if (TMetodosCadastros *cadastros = DllCadastros(); cadastros->CadastroFuncionarios)
        cadastros->CadastroFuncionarios();
    m_cobriuIntervalo->reler();
}

// The sheet key comes first, then the helper key; both are integers, so the compiler would not
// notice a swap.
void AuxiliaresPlanilhaViagem(std::int32_t AChavePlanilha, std::int32_t AChaveAuxiliarPLanilha, bool ANovoAuxiliar)
{
    AbrirFormulario<TfrmCadastroAuxiliaresPlanilha>(int(AChavePlanilha), int(AChaveAuxiliarPLanilha), ANovoAuxiliar);
}
