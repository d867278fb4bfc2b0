/*
 * Loads one stretch of a cycle into two weekday lists and two time fields, and writes it back on
 * OK. Weekdays are stored as list index plus one and times as a fraction of a day in whole
 * minutes, so the constructor and btnOkClick convert in opposite directions. m_evento picks the
 * path: a key loads and updates that record, while 0 asks the server for a starting day and, on
 * saving, for the next sequence number. Validar runs before any value is set on the record.
 */
#include "tfrmentradasaidaciclo.h"
#include "ui_tfrmentradasaidaciclo.h"

#include "entradasegura.h"
#include "funcionariosconstantes.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjfuncionarios.h"
#include "uobjmensagens.h"

#include <QPushButton>

namespace {

constexpr int segunda = 2;
constexpr double minutosDia = 24 * 60;

double fracaoDoDia(const QTime &hora)
{
    // Seconds are dropped: 08:30:45 gives 510 / 1440, about 0.354. The divisor must stay a double,
    // as an integer division would turn every time into 0.
    return (hora.hour() * 60 + hora.minute()) / minutosDia;
}

QTime horaDaFracao(double fracao)
{
    // Rounding to the minute absorbs the error of a fraction that a double can't hold exactly:
    // 0.354167 * 1440 is about 510.0005, which becomes 510 minutes, or 08:30. A fraction of 1
    // wraps around to 00:00.
    return QTime(0, 0).addSecs(qRound(fracao * minutosDia) * 60);
}

int minutos(const QTime &hora)
{
    return hora.hour() * 60 + hora.minute();
}

} // namespace

TfrmEntradaSaidaCiclo::TfrmEntradaSaidaCiclo(QWidget *AOwner, int AChaveCiclo, int AChaveEvento)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmEntradaSaidaCiclo>()), m_ciclo(AChaveCiclo), m_evento(AChaveEvento)
{
    ui->setupUi(this);
    // List position + 1 is the weekday stored (1 Sunday to 7 Saturday).
    QStringList dias = DescricoesDosOrdinais(DescricaoDiaSemana);
    // The first description is dropped so that index 0 is day 1; with it kept, every day shown and
    // saved would be off by one.
    dias.removeFirst();
    CarregarCombo(ui->cboDiaInicio, dias);
    CarregarCombo(ui->cboDiaTermino, dias);
    // Picking a start day copies it to the end day, so an end on another day must be picked
    // afterwards. The activated signal comes from the user's choice only, so setting the indexes
    // below does not overwrite a loaded end day.
    connect(ui->cboDiaInicio, &QComboBox::activated, this,
            [this](int indice) { ui->cboDiaTermino->setCurrentIndex(indice); });
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnOkClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    int diaInicio = segunda;
    int diaTermino = segunda;
    if (m_evento != 0) {
        const TEventosCiclosHorarios evento(m_evento);
        diaInicio = evento.diaSemanaInicio();
        diaTermino = evento.diaSemanaTermino();
        ui->dtpHoraInicio->setTime(horaDaFracao(evento.horarioInicio()));
        ui->dtpHoraTermino->setTime(horaDaFracao(evento.horarioTermino()));
    } else {
        const int ultimo = MetodoToInt(QStringLiteral("TBD_EventosCiclosHorarios.SQLUltimoDiaSemanaCiclo"),
                                       {AddParamInt(QString(FuncionariosIds::ParametroCiclo), m_ciclo)});
        // A last weekday of 0 means there is no day to continue from, and the stretch then starts
        // on Monday.
        diaInicio = diaTermino = ultimo != 0 ? ultimo : segunda;
        ui->dtpHoraInicio->setTime(QTime(0, 0));
        ui->dtpHoraTermino->setTime(QTime(0, 0));
    }
    ui->cboDiaInicio->setCurrentIndex(diaInicio - 1);
    ui->cboDiaTermino->setCurrentIndex(diaTermino - 1);
}

TfrmEntradaSaidaCiclo::~TfrmEntradaSaidaCiclo() = default;

void TfrmEntradaSaidaCiclo::Validar()
{
    if (ui->cboDiaInicio->currentIndex() < 0) {
        Foco(ui->cboDiaInicio);
        TMensagens::Abortar(QStringLiteral("Favor informar o dia da semana de início."));
    }
    if (ui->cboDiaTermino->currentIndex() < 0) {
        Foco(ui->cboDiaTermino);
        TMensagens::Abortar(QStringLiteral("Favor informar o dia da semana de término."));
    }
    // The times are compared only within one weekday, so Monday 22:00 to Tuesday 06:00 passes,
    // while 08:00 to 08:00 on the same day is refused. Whole minutes are compared because only
    // they are saved.
    if (ui->cboDiaInicio->currentIndex() == ui->cboDiaTermino->currentIndex()
        && minutos(ui->dtpHoraTermino->time()) <= minutos(ui->dtpHoraInicio->time())) {
        Foco(ui->dtpHoraTermino);
        TMensagens::Abortar(QStringLiteral("Quando o evento de um ciclo inicia e termina no mesmo dia da semana, a hora "
                                           "inicial não pode ser maior ou igual que a hora final."));
    }
}

void TfrmEntradaSaidaCiclo::btnOkClick()
{
    Validar();
    TEventosCiclosHorarios evento(m_evento);
    if (m_evento != 0 && evento.GetVazio())
        return;
    evento.setChCicloHorario(m_ciclo);
    // Only a new stretch gets a number: after a last sequence of 3 it becomes 4. An edited one
    // keeps its place in the cycle.
    if (m_evento == 0)
        evento.setSequencia(MetodoToInt(QStringLiteral("TBD_EventosCiclosHorarios.SQLultimaSequenciaEventoCiclo"),
                                        {AddParamInt(QString(FuncionariosIds::ParametroCiclo), m_ciclo)})
                            + 1);
    evento.setDiaSemanaInicio(ui->cboDiaInicio->currentIndex() + 1);
    evento.setDiaSemanaTermino(ui->cboDiaTermino->currentIndex() + 1);
    evento.setHorarioInicio(fracaoDoDia(ui->dtpHoraInicio->time()));
    evento.setHorarioTermino(fracaoDoDia(ui->dtpHoraTermino->time()));
    if (!evento.Gravar()) {
        TMensagens::Erro(QStringLiteral("Ocorreu um erro ao tentar gravar a entrada e saída do ciclo."));
        return;
    }
    // The question is asked only for a new stretch; a saved edit closes at once. After a yes,
    // m_evento is still 0, so the next OK inserts another record.
    if (m_evento != 0 || !TMensagens::Questionar(QStringLiteral("Entrada/Saída do ciclo foram gravados com sucesso. "
                                                                "Deseja inserir um novo registro?"))) {
        accept();
        return;
    }
    // The days stay as they were. With both times at 00:00 on a single day, Validar refuses OK
    // until the end time is moved on.
    ui->dtpHoraInicio->setTime(QTime(0, 0));
    ui->dtpHoraTermino->setTime(QTime(0, 0));
    Foco(ui->cboDiaInicio);
}
