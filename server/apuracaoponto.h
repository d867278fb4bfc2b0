#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The time clock's arithmetic for one employee and one period, apart from
// the database: the day's marks that are not disregarded pair up by their
// sheet day (DDATA_EFETIVA) and instant as entry, exit, entry, exit...; the
// expected time of a day is the current cycle's stretches that start on its
// weekday, none on a day off; normal time is the worked time up to the
// expected; overtime and missing time count only when the difference
// passes the tolerance (then all of it); night time is the worked time
// between 22:00 and 05:00, and its addition follows the minutes a night
// hour is worth; the hour bank is overtime less missing time. All times are
// whole seconds.
namespace ApuracaoPonto {

struct Marcacao
{
    qint64 chave = 0;
    // The wall-clock time, held as UTC so that no daylight-saving change
    // stretches or shrinks a shift.
    QDateTime instante;
    // The sheet day the mark counts on.
    QDate dia;
    // 'O', 'I', 'P' or 'D'.
    QChar tipo;
    bool desconsiderada = false;
};

// A working stretch of the current cycle: from a weekday (1 Sunday to 7
// Saturday) and minute of the day to another, possibly days later.
struct Trecho
{
    int diaSemanaInicio = 0;
    int minutoInicio = 0;
    int diaSemanaTermino = 0;
    int minutoTermino = 0;
};

struct Falta
{
    QDate inicio;
    QDate fim;
    // What the sheet shows on the day.
    QString texto;
    bool justificada = false;
    // A day off: nothing is expected.
    bool folga = false;
};

struct Regras
{
    int toleranciaMinutos = 0;
    // Minutes a night hour is worth (52 for 52 minutes); 0 or 60 or more:
    // no addition.
    int minutosHoraNoturna = 0;
    // Overtime taken from the expected breaks counts apart.
    bool controlarExtraIntervalo = false;
    // Days after it are not over yet: they miss nothing.
    QDate hoje;
};

struct Horas
{
    qint64 normais = 0;
    qint64 faltantes = 0;
    qint64 extras = 0;
    qint64 extrasIntervalo = 0;
    qint64 noturnas = 0;
    qint64 noturnasAdicionais = 0;
    qint64 trabalhadas = 0;
    qint64 banco = 0;
    qint64 carga = 0;

    Horas &operator+=(const Horas &outras);
};

struct Dia
{
    QDate data;
    // Every mark of the day, disregarded ones too, by instant.
    QList<Marcacao> marcacoes;
    // The marks that count, in pairs: entry, exit, entry...
    QList<Marcacao> validas;
    QString motivoFalta;
    Horas horas;
};

struct Folha
{
    QList<Dia> dias;
    Horas totais;
    // The most entry/exit pairs of any day, at least 1.
    int maximoPares = 1;
};

// 1 Sunday to 7 Saturday.
int diaSemana(const QDate &data);
// Seconds a stretch lasts; 0 for one that ends where it starts.
qint64 duracao(const Trecho &trecho);
// Seconds expected on a weekday.
qint64 cargaDoDia(const QList<Trecho> &trechos, int diaSemana);
// Seconds of [inicio, fim) (wall-clock times held as UTC) between 22:00
// and 05:00.
qint64 segundosNoturnos(const QDateTime &inicio, const QDateTime &fim);

Folha apurar(const QDate &inicio, const QDate &fim, const QList<Marcacao> &marcacoes, const QList<Trecho> &trechos,
             const QList<Falta> &faltas, const Regras &regras);

} // namespace ApuracaoPonto
