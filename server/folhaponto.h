#pragma once

#include "apuracaoponto.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// An employee's time sheet as the database holds it: the marks of the
// period by their sheet day, the current cycle of the work schedule, the
// absences, the settings of the company, the closings; and the datasets the
// time-sheet form and the worked-hours report read.
namespace FolhaPonto {

struct Periodo
{
    qint64 empresa = 0;
    qint64 funcionario = 0;
    qint64 horario = 0;
    QDate inicio;
    QDate fim;
};

// The schedule the employee's record names (0 for none).
qint64 horarioDoFuncionario(qint64 funcionario);

// How many closings of FUNCIONARIO at EMPRESA take a day of DATA_INICIO to
// DATA_FIM (NQUANTIDADE).
extern const QString sqlPeriodoFechado;
// Whether one does.
bool periodoFechado(qint64 empresa, qint64 funcionario, const QDate &inicio, const QDate &fim);

// The working stretches of the schedule's current cycle.
QList<ApuracaoPonto::Trecho> trechosDoCicloAtual(qint64 horario);

ApuracaoPonto::Folha apurar(const Periodo &periodo);

// The hour bank of the closings that ended before the period, in seconds.
qint64 saldoBancoAnterior(const Periodo &periodo);

// The days of the period and their totals: two JSON datasets in an array.
QByteArray registrosPonto(const Periodo &periodo);

// One row per employee with marks at the company in the dates: the
// period's hours as texts.
QByteArray totaisHorasTrabalhadas(qint64 empresa, const QDate &inicio, const QDate &fim);

} // namespace FolhaPonto
