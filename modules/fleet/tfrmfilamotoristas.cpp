/*
 * Shows the driver queue of one trip sheet and, when the queue is kept by hand, moves the current
 * driver one way or the other. The order belongs to the server: a move sends the row's key and a
 * direction, and the list is then read again instead of being rearranged locally. Changes of row
 * or data pass through ControlarBotoes, which decides what the two buttons allow.
 */
#include "tfrmfilamotoristas.h"
#include "constanteswire.h"
#include "frotaconstantes.h"
#include "ui_tfrmfilamotoristas.h"

#include "abrirformulario.h"
#include "colunasgrade.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "gradefrota.h"
#include "modeloconjuntodados.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QPushButton>

namespace {
const QString campoPosicao = QStringLiteral("POSICAO");
}

TfrmFilaMotoristas::TfrmFilaMotoristas(QWidget *AOwner, int AChavePlanilha)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmFilaMotoristas>()), m_fila(std::make_unique<TConsulta>()),
      m_chavePlanilha(AChavePlanilha)
{
    ui->setupUi(this);
    // Read once, so a change of this setting shows the next time the form is opened.
    FFilaManual = dm->Instancia()->Configuracoes().Frota().AsBoolean(FrotaIds::FilaPlanilhaManual);
    cdsFila = new TOrvikClientDataSet(this);
    m_modelo = new ModeloConjuntoDados(cdsFila, this);
    ui->grdFila->setModel(m_modelo);
    m_modelo->sincronizarSelecao(ui->grdFila->selectionModel());
    (new PinturaGradeFrota(ui->grdFila))->centralizar(campoPosicao);
    connect(cdsFila, &TClientDataSet::registroAtualMudou, this, &TfrmFilaMotoristas::ControlarBotoes);
    connect(cdsFila, &TClientDataSet::dadosRecarregados, this, &TfrmFilaMotoristas::ControlarBotoes);
    connect(ui->btnSubir, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { Mover(true); }); });
    connect(ui->btnDescer, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { Mover(false); }); });

    m_fila->ConectarTabela(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetFila"),
                           {AddParamInt(FrotaIds::ParametroPlanilha, m_chavePlanilha)}, false, false, cdsFila);
    DefinirColunasGrade(ui->grdFila, m_modelo,
                        {{campoPosicao, QStringLiteral("   "), 40},
                         {QStringLiteral("FUNCIONARIO"), QStringLiteral("Motorista"), 190},
                         {QStringLiteral("VEICULO"), QStringLiteral("Carro"), 160},
                         {QStringLiteral("OBSERVACOES"), QStringLiteral("Detalhes"), 0}});
    // Sets the buttons even if loading raised no signal, for example with an empty queue.
    ControlarBotoes();
}

TfrmFilaMotoristas::~TfrmFilaMotoristas()
{
    // The query object works on the form's dataset: it goes first.
    m_fila.reset();
}

void TfrmFilaMotoristas::ControlarBotoes()
{
    ui->pnlBotoes->setVisible(FFilaManual);
    const bool comLinha = cdsFila->Active() && !cdsFila->IsEmpty();
    // Positions count from 1. With four drivers, position 1 allows only down, 4 only up, and 2 or
    // 3 both; a single driver is at once first and last, so both buttons are off. Without a row, 0
    // is a placeholder and comLinha keeps both disabled.
    const int posicao = comLinha ? cdsFila->FieldByName(campoPosicao)->AsInteger() : 0;
    ui->btnSubir->setEnabled(comLinha && posicao != 1);
    ui->btnDescer->setEnabled(comLinha && posicao != cdsFila->RecordCount());
}

void TfrmFilaMotoristas::Mover(bool subir)
{
    if (!cdsFila->Active() || cdsFila->IsEmpty())
        return;
    // The key is taken before the refresh and identifies the row on the server, so the move does
    // not depend on the position shown here still being current.
    const int linha = cdsFila->FieldByName(Wire::CampoChave)->AsInteger();
    const bool movido = TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\AlterarPosicaoFilaPlanilha"),
                                                {AddParamInt(linha), AddParamBln(subir)});
    // The server's new order, with the moved driver still current.
    cdsFila->Refresh();
    // Reported after the refresh, so behind the message the user already sees the queue as the
    // server has it.
    if (!movido)
        TMensagens::Erro(QStringLiteral("Não foi possível alterar a posição do motorista na fila."));
}

void FilaMotoristas(std::int32_t AChavePlanilha)
{
    AbrirFormulario<TfrmFilaMotoristas>(int(AChavePlanilha));
}
