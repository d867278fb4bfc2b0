/*
 * Turns clock marks into daily hours and period totals, working only on its arguments. apurar
 * groups the marks by sheet day, runs apurarDia for each date of the period, with or without
 * marks, and sums the results. apurarDia sorts and filters the marks, pairs them, works out the
 * expected time and then settles the difference; overtime must be known before the part owed to
 * shortened breaks is taken out, and the bank comes last.
 */
#include "apuracaoponto.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ApuracaoPonto {

namespace {

constexpr qint64 segundosDia = 86400;
constexpr qint64 segundosSemana = 7 * segundosDia;

// The stretches that start on the weekday, by their start.
QList<Trecho> trechosDoDia(const QList<Trecho> &trechos, int dia)
{
    QList<Trecho> doDia;
    for (const Trecho &t : trechos) {
        // A stretch past midnight belongs wholly to its starting day: Friday (6) 22:00 to Saturday
        // (7) 06:00 is returned for 6, not for 7.
        if (t.diaSemanaInicio == dia)
            doDia.append(t);
    }
    // intervaloPrevisto measures the gaps between neighbours, so it depends on this order.
    std::sort(doDia.begin(), doDia.end(),
              [](const Trecho &a, const Trecho &b) { return a.minutoInicio < b.minutoInicio; });
    return doDia;
}

// Seconds of the breaks between the day's expected stretches.
qint64 intervaloPrevisto(const QList<Trecho> &doDia)
{
    qint64 intervalo = 0;
    for (qsizetype i = 1; i < doDia.size(); ++i) {
        // Both times count in seconds from the day's midnight. For 08:00-12:00 and 13:00-17:00 the
        // first ends at 28800 + 14400 = 43200 and the next starts at 46800: a break of 3600.
        // Overlapping stretches add nothing.
        const qint64 fimAnterior = qint64(doDia[i - 1].minutoInicio) * 60 + duracao(doDia[i - 1]);
        intervalo += std::max<qint64>(0, qint64(doDia[i].minutoInicio) * 60 - fimAnterior);
    }
    return intervalo;
}

// Both end dates are included, and the first match in the list wins. The pointer leads into the
// caller's list and lasts no longer than it.
const Falta *faltaDoDia(const QList<Falta> &faltas, const QDate &data)
{
    for (const Falta &f : faltas) {
        if (f.inicio <= data && data <= f.fim)
            return &f;
    }
    return nullptr;
}

Dia apurarDia(const QDate &data, QList<Marcacao> marcacoes, const QList<Trecho> &trechos, const QList<Falta> &faltas,
              const Regras &regras)
{
    Dia dia;
    dia.data = data;
    // The key breaks ties, so marks with the same instant pair the same way on each run.
    std::sort(marcacoes.begin(), marcacoes.end(), [](const Marcacao &a, const Marcacao &b) {
        return a.instante != b.instante ? a.instante < b.instante : a.chave < b.chave;
    });
    dia.marcacoes = marcacoes;
    for (const Marcacao &m : std::as_const(marcacoes)) {
        if (!m.desconsiderada && m.tipo != QLatin1Char('D'))
            dia.validas.append(m);
    }

    Horas &h = dia.horas;
    qint64 intervaloFeito = 0;
    // Pairs go by position. With 08:00, 12:00 and 13:00 only the first four hours count: the last
    // mark stays in validas but has no exit yet. From the second pair on, the gap since the
    // previous exit is a break taken.
    for (qsizetype i = 0; i + 1 < dia.validas.size(); i += 2) {
        const QDateTime &entrada = dia.validas[i].instante;
        const QDateTime &saida = dia.validas[i + 1].instante;
        h.trabalhadas += std::max<qint64>(0, entrada.secsTo(saida));
        h.noturnas += segundosNoturnos(entrada, saida);
        if (i >= 2)
            intervaloFeito += std::max<qint64>(0, dia.validas[i - 1].instante.secsTo(entrada));
    }
    // The range avoids a division by zero and a negative addition. At 52 minutes, 25200 night
    // seconds add 25200 * 8 / 52, rounded to 3877.
    if (regras.minutosHoraNoturna > 0 && regras.minutosHoraNoturna < 60)
        h.noturnasAdicionais = qint64(std::llround(double(h.noturnas) * (60 - regras.minutosHoraNoturna)
                                                   / regras.minutosHoraNoturna));

    const Falta *falta = faltaDoDia(faltas, data);
    if (falta)
        dia.motivoFalta = falta->texto;
    const QList<Trecho> doDia = trechosDoDia(trechos, diaSemana(data));
    // Only a day off removes the expected time; a justified absence keeps it and merely stops
    // faltantes from being charged below.
    if (!falta || !falta->folga) {
        for (const Trecho &t : doDia)
            h.carga += duracao(t);
    }

    h.normais = std::min(h.trabalhadas, h.carga);
    const qint64 tolerancia = qint64(regras.toleranciaMinutos) * 60;
    // With 28800 expected and a tolerance of 600, working 29400 gives no overtime, but 29460 gives
    // all 660 seconds.
    const qint64 diferenca = h.trabalhadas - h.carga;
    if (diferenca > tolerancia)
        h.extras = diferenca;
    // Without a valid hoje every day counts as over; otherwise hoje itself already does.
    const bool encerrado = !regras.hoje.isValid() || data <= regras.hoje;
    if (-diferenca > tolerancia && encerrado && !(falta && falta->justificada))
        h.faltantes = -diferenca;
    // A break exists only between two pairs and between two stretches. If 3600 was expected and
    // 1800 taken, 1800 moves to extrasIntervalo and comes off extras, so it is not banked twice.
    if (regras.controlarExtraIntervalo && dia.validas.size() >= 4 && doDia.size() >= 2) {
        const qint64 encurtado = intervaloPrevisto(doDia) - intervaloFeito;
        if (encurtado > tolerancia) {
            h.extrasIntervalo = encurtado;
            h.extras = std::max<qint64>(0, h.extras - encurtado);
        }
    }
    h.banco = h.extras + h.extrasIntervalo - h.faltantes;
    return dia;
}

} // namespace

// A field added to Horas must be added here too, or the period totals will miss it.
Horas &Horas::operator+=(const Horas &outras)
{
    normais += outras.normais;
    faltantes += outras.faltantes;
    extras += outras.extras;
    extrasIntervalo += outras.extrasIntervalo;
    noturnas += outras.noturnas;
    noturnasAdicionais += outras.noturnasAdicionais;
    trabalhadas += outras.trabalhadas;
    banco += outras.banco;
    carga += outras.carga;
    return *this;
}

int diaSemana(const QDate &data)
{
    // Qt counts Monday 1 to Sunday 7.
    return data.dayOfWeek() % 7 + 1;
}

qint64 duracao(const Trecho &trecho)
{
    // The second modulo corrects C++'s negative remainder: Saturday 7 to Sunday 1 gives -6, then 1
    // day. From 22:00 to 06:00 that makes 86400 - 57600 = 28800 seconds.
    const qint64 dias = ((trecho.diaSemanaTermino - trecho.diaSemanaInicio) % 7 + 7) % 7;
    const qint64 segundos = dias * segundosDia + qint64(trecho.minutoTermino - trecho.minutoInicio) * 60;
    if (segundos <= 0)
        return 0;
    return std::min(segundos, segundosSemana);
}

qint64 cargaDoDia(const QList<Trecho> &trechos, int dia)
{
    qint64 carga = 0;
    for (const Trecho &t : trechosDoDia(trechos, dia))
        carga += duracao(t);
    return carga;
}

qint64 segundosNoturnos(const QDateTime &inicio, const QDateTime &fim)
{
    if (!inicio.isValid() || !fim.isValid() || fim <= inicio)
        return 0;
    // The loop starts a day early because work at 02:00 falls in the night begun the day before.
    // From 21:00 to 06:00, only the night of the starting day overlaps, by 25200 seconds.
    qint64 noturnos = 0;
    // Each night runs from 22:00 of a day to 05:00 of the next.
    for (QDate d = inicio.date().addDays(-1); d <= fim.date(); d = d.addDays(1)) {
        const QDateTime comeco(d, QTime(22, 0), Qt::UTC);
        const QDateTime termino(d.addDays(1), QTime(5, 0), Qt::UTC);
        const QDateTime a = std::max(inicio, comeco);
        const QDateTime b = std::min(fim, termino);
        if (a < b)
            noturnos += a.secsTo(b);
    }
    return noturnos;
}

Folha apurar(const QDate &inicio, const QDate &fim, const QList<Marcacao> &marcacoes, const QList<Trecho> &trechos,
             const QList<Falta> &faltas, const Regras &regras)
{
    Folha folha;
    // Grouped by sheet day, not by the instant's date, so an exit after midnight can close the
    // previous day's pair.
    QHash<QDate, QList<Marcacao>> porDia;
    for (const Marcacao &m : marcacoes)
        porDia[m.dia].append(m);
    // An invalid inicio sorts before valid dates and stays invalid under addDays, so without
    // isValid the loop would not end.
    for (QDate d = inicio; d.isValid() && d <= fim; d = d.addDays(1)) {
        Dia dia = apurarDia(d, porDia.value(d), trechos, faltas, regras);
        folha.totais += dia.horas;
        // Rounds up so that an unpaired entry gets a place too: 3 marks need 2 pairs.
        folha.maximoPares = std::max(folha.maximoPares, int((dia.validas.size() + 1) / 2));
        folha.dias.append(std::move(dia));
    }
    return folha;
}

} // namespace ApuracaoPonto
