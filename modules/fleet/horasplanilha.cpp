/*
 * Converts between the day fractions kept in record fields and QTime values, and moves them
 * between a form's pickers and its record. HorasRegistro only remembers picker and field-name
 * pairs, so the pairs are added first, and mostrar and gravar then go through them with the same
 * two conversions.
 */
#include "horasplanilha.h"

#include "tclientdataset.h"

#include <QTimeEdit>

#include <cmath>

namespace {
constexpr int minutosDia = 24 * 60;
}

QTime HoraDaFracao(const TField &campo)
{
    if (campo.IsNull())
        return QTime(0, 0);
    // Dropping the whole days turns 1.75 into 0.75, which is 1080 minutes or 18:00. Rounding
    // 0.9999 gives 1440 minutes, which the modulo brings back to 00:00; without it QTime would get
    // hour 24 and be invalid.
    const double fracao = campo.AsFloat();
    // A time past midnight stored as 1.0 or more is still a time of day.
    const int minutos = int(std::lround((fracao - std::floor(fracao)) * minutosDia)) % minutosDia;
    return QTime(minutos / 60, minutos % 60);
}

void GravarHora(TField &campo, const QTime &hora)
{
    campo.SetAsFloat(double(hora.hour() * 60 + hora.minute()) / minutosDia);
}

void ExibirComoHora(TField &campo)
{
    campo.OnGetText = [](const TField &f) { return f.IsNull() ? QString() : HoraDaFracao(f).toString(QStringLiteral("HH:mm")); };
}

QDateTime Agora(const Relogio &relogio)
{
    return relogio ? relogio() : QDateTime::currentDateTime();
}

HorasRegistro::HorasRegistro(TClientDataSet *registro) : m_registro(registro) {}

void HorasRegistro::adicionar(QTimeEdit *picker, const QString &campo)
{
    m_horas.append({picker, campo});
}

void HorasRegistro::mostrar()
{
    const bool semRegistro = !m_registro || !m_registro->Active() || m_registro->IsEmpty()
                             || m_registro->State() == dsInsert;
    for (const Hora &h : std::as_const(m_horas)) {
        if (!h.picker)
            continue;
        const TField *campo = semRegistro ? nullptr : m_registro->FindField(h.campo);
        h.picker->setTime(campo ? HoraDaFracao(*campo) : QTime(0, 0));
    }
}

void HorasRegistro::gravar()
{
    for (const Hora &h : std::as_const(m_horas)) {
        if (h.picker)
            GravarHora(*m_registro->FieldByName(h.campo), h.picker->time());
    }
}
