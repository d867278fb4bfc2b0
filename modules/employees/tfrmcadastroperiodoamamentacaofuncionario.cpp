/*
 * Builds the registry screen for breast-feeding periods, leaving two parts of the record to
 * helpers: one for the employee's code, name and search button, the other for the four date and
 * time pickers. Changes in cdsCadastro are pushed to the pickers by signals, and the pickers go
 * back to the record only in cdsCadastroBeforePost.
 */
#include "tfrmcadastroperiodoamamentacaofuncionario.h"
#include "constanteswire.h"
#include "ui_tfrmcadastroperiodoamamentacaofuncionario.h"

#include "abrirformulario.h"
#include "funcionarioregistro.h"
#include "periodoregistro.h"
#include "uobjconexaobanco.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QLabel>
#include <QPushButton>

TfrmCadastroPeriodoAmamentacaoFuncionario::TfrmCadastroPeriodoAmamentacaoFuncionario(QWidget *AOwner,
                                                                                     int aChaveRegistro,
                                                                                     bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
    , ui(std::make_unique<Ui::TfrmCadastroPeriodoAmamentacaoFuncionarioCorpo>())
{
    setWindowTitle(QStringLiteral("Período de amamentação"));
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    // The period has no description of its own: the employee names it.
    edtDescricao->hide();
    findChild<QLabel *>(QStringLiteral("lblDescricao"))->hide();
    m_funcionario = new FuncionarioRegistro(cdsCadastro, ui->edtCodigoFuncionario, ui->edtNomeFuncionario,
                                            ui->btnPesquisarFuncionario);
    // The column names and the pickers follow the same order: start date, start time, end date,
    // end time. By the rule in the message, 22:00 to 06:00 is accepted when the end falls on the
    // next day and refused within one day.
    m_periodo = std::make_unique<PeriodoRegistro>(
        cdsCadastro,
        PeriodoRegistro::Campos{QStringLiteral("DDATA_INICIAL"), QStringLiteral("HHORA_INICIAL"),
                                QStringLiteral("DDATA_FINAL"), QStringLiteral("HHORA_FINAL")},
        ui->dtpDataInicial, ui->dtpHoraInicial, ui->dtpDataFinal, ui->dtpHoraFinal,
        QStringLiteral("A hora final do período de amamentação só pode ser menor que a hora inicial quando a data "
                       "final for maior que a data inicial."));
    // The pickers are not bound with Vincular, so they must be refreshed by hand when the current
    // record, the loaded data or the editing state changes.
    const auto mostrar = [this] { m_periodo->mostrar(); };
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, mostrar);
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, mostrar);
    connect(cdsCadastro, &TClientDataSet::estadoMudou, this, mostrar);
    DefinirPesquisa([this] { TPesquisa::PesquisarPeriodoAmamentacao(cdsCadastro); });

    Cadastro().ConectarTabela(QStringLiteral("TBD_PeriodoAmamentacao.SQLCadastro"), {}, false, false, cdsCadastro);
    // Being unbound, the pickers are handed to the base's edit control explicitly.
    ObterComponentesControleEdicao({ui->dtpDataInicial, ui->dtpHoraInicial, ui->dtpDataFinal, ui->dtpHoraFinal});
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("NCHFUNCIONARIO"), QStringLiteral("Cód. funcionário"), 0},
                  {QStringLiteral("DDATA_INICIAL"), QStringLiteral("Data inicial"), 0},
                  {QStringLiteral("HHORA_INICIAL"), QStringLiteral("Hora inicial"), 0},
                  {QStringLiteral("DDATA_FINAL"), QStringLiteral("Data final"), 0},
                  {QStringLiteral("HHORA_FINAL"), QStringLiteral("Hora final"), 0}});
    // Puts the pickers in step with the data set once everything is connected, without waiting for
    // a signal.
    m_periodo->mostrar();
}

// Both unique_ptr members point to types the header only forward-declares, so the destructor
// belongs here.
TfrmCadastroPeriodoAmamentacaoFuncionario::~TfrmCadastroPeriodoAmamentacaoFuncionario() = default;

// Runs before the record is posted: the base's own checks first, then the demand for an employee,
// and last the copy of the pickers into the fields. Without the copy, what the user set in the
// pickers would not reach the record.
void TfrmCadastroPeriodoAmamentacaoFuncionario::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    m_funcionario->exigir();
    m_periodo->copiar();
}

void CadastroPeriodoAmamentacao()
{
    AbrirFormulario<TfrmCadastroPeriodoAmamentacaoFuncionario>();
}
