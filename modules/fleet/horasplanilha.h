#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTime>

#include <functional>

class QTimeEdit;
class TClientDataSet;
class TField;

// Times of day as the trip sheets keep them: a fraction of a day (0.5 is
// 12:00), in whole minutes.

// The time of day of a field; 00:00 for null.
QTime HoraDaFracao(const TField &campo);
// The time of day, without its seconds, written as a fraction of a day.
void GravarHora(TField &campo, const QTime &hora);

// Grids show the field as "HH:mm".
void ExibirComoHora(TField &campo);

// Where the sheet forms read the current time: the clock of the machine,
// unless a test gives its own.
using Relogio = std::function<QDateTime()>;
QDateTime Agora(const Relogio &relogio);

// The time pickers of a form over time fields of its record, which the form
// shows and writes itself (the pickers are not bound to the record).
class HorasRegistro final
{
public:
    explicit HorasRegistro(TClientDataSet *registro);

    void adicionar(QTimeEdit *picker, const QString &campo);
    // Each picker shows its field; 00:00 while a record is inserted or when
    // there is none.
    void mostrar();
    // Each field takes its picker's time without the seconds.
    void gravar();

private:
    struct Hora
    {
        QPointer<QTimeEdit> picker;
        QString campo;
    };

    QPointer<TClientDataSet> m_registro;
    QList<Hora> m_horas;
};
