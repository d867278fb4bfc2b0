#pragma once

#include <QString>

class QDateEdit;
class QTimeEdit;
class TClientDataSet;

// The start and end dates and times of day of a registration form's record
// (an absence, a breast-feeding period), kept in pickers that are not bound
// to it: they show the record (the server's date and 00:00 for a new one or
// none), and before a save they are copied into it, dates without a time
// and times without seconds, refusing an end before the start.
class PeriodoRegistro final
{
public:
    struct Campos
    {
        QString dataInicial;
        QString horaInicial;
        QString dataFinal;
        QString horaFinal;
    };

    // `mensagemHora`: what a start time after the end time on one day says.
    PeriodoRegistro(TClientDataSet *registro, Campos campos, QDateEdit *dataInicial, QTimeEdit *horaInicial,
                    QDateEdit *dataFinal, QTimeEdit *horaFinal, QString mensagemHora);

    void mostrar();
    void copiar();

private:
    TClientDataSet *m_registro;
    Campos m_campos;
    QDateEdit *m_dataInicial;
    QTimeEdit *m_horaInicial;
    QDateEdit *m_dataFinal;
    QTimeEdit *m_horaFinal;
    QString m_mensagemHora;
};
