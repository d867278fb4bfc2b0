/*
 * Moves a period between four unbound pickers and a dataset record. Call mostrar to load the
 * pickers when the record changes, and copiar just before a save, while the record accepts writes.
 * Two helpers hide how a time is stored, either as a time of day or as a fraction of a day, and
 * both work in whole minutes.
 */
#include "periodoregistro.h"

#include "funcoesdados.h"
#include "tclientdataset.h"
#include "untfuncoesprocedures.h"
#include "uobjmensagens.h"

#include <QDateEdit>
#include <QTimeEdit>

namespace {

constexpr int minutosDia = 24 * 60;

// A time field holds a time of day; any other a fraction of a day.
QTime horaDoCampo(const TField *campo)
{
    if (!campo || campo->IsNull())
        return QTime(0, 0);
    if (campo->DataType() == ftTime)
        return campo->Value().toTime();
    // Rounds to the minute, since a fraction is rarely exact: 8/24 is stored as about 0.3333, and
    // times 1440 it must give 480 minutes, 08:00, and not 07:59.
    return QTime(0, 0).addSecs(qRound(campo->AsFloat() * minutosDia) * 60);
}

// The reverse of horaDoCampo: 07:30 is 450 minutes, stored as 450/1440 = 0.3125 in a field that is
// not a time.
void gravarHora(TField *campo, const QTime &hora)
{
    const QTime semSegundos(hora.hour(), hora.minute());
    if (campo->DataType() == ftTime)
        campo->SetValue(semSegundos);
    else
        campo->SetAsFloat((semSegundos.hour() * 60 + semSegundos.minute()) / double(minutosDia));
}

} // namespace

PeriodoRegistro::PeriodoRegistro(TClientDataSet *registro, Campos campos, QDateEdit *dataInicial, QTimeEdit *horaInicial,
                                 QDateEdit *dataFinal, QTimeEdit *horaFinal, QString mensagemHora)
    : m_registro(registro), m_campos(std::move(campos)), m_dataInicial(dataInicial), m_horaInicial(horaInicial),
      m_dataFinal(dataFinal), m_horaFinal(horaFinal), m_mensagemHora(std::move(mensagemHora))
{
}

void PeriodoRegistro::mostrar()
{
    // A record being inserted counts as none, so its pickers start from the defaults and not from
    // its fields.
    const bool semRegistro = !m_registro->Active() || m_registro->IsEmpty() || m_registro->State() == dsInsert;
    if (semRegistro) {
        const QDate hoje = DataHoraServidor().date();
        m_dataInicial->setDate(hoje);
        m_dataFinal->setDate(hoje);
        m_horaInicial->setTime(QTime(0, 0));
        m_horaFinal->setTime(QTime(0, 0));
        return;
    }
    const auto data = [this](const QString &nome) {
        const TField *campo = m_registro->FindField(nome);
        return campo && !campo->IsNull() ? campo->AsDateTime().date() : QDate();
    };
    m_dataInicial->setDate(data(m_campos.dataInicial));
    m_dataFinal->setDate(data(m_campos.dataFinal));
    m_horaInicial->setTime(horaDoCampo(m_registro->FindField(m_campos.horaInicial)));
    m_horaFinal->setTime(horaDoCampo(m_registro->FindField(m_campos.horaFinal)));
}

// The fields are written before the checks, so after a refusal the record already holds the
// refused values.
void PeriodoRegistro::copiar()
{
    m_registro->FieldByName(m_campos.dataInicial)->SetValue(m_dataInicial->date());
    m_registro->FieldByName(m_campos.dataFinal)->SetValue(m_dataFinal->date());
    gravarHora(m_registro->FieldByName(m_campos.horaInicial), m_horaInicial->time());
    gravarHora(m_registro->FieldByName(m_campos.horaFinal), m_horaFinal->time());
    if (m_dataFinal->date() < m_dataInicial->date()) {
        Foco(m_dataFinal);
        TMensagens::Abortar(QStringLiteral("A data final da falta não pode ser menor que a data inicial."));
    }
    // Compares without seconds, as gravarHora stores them: 08:00:40 and 08:00:10 count as the same
    // minute.
    const auto minutos = [](const QTime &t) { return t.hour() * 60 + t.minute(); };
    // Times matter only within one day: 22:00 to 06:00 of the next day is accepted, and so are
    // equal times.
    if (m_dataFinal->date() == m_dataInicial->date() && minutos(m_horaInicial->time()) > minutos(m_horaFinal->time())) {
        Foco(m_horaFinal);
        TMensagens::Abortar(m_mensagemHora);
    }
}
