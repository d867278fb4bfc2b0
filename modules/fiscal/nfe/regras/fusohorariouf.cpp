/*
 * Looks a state abbreviation up in a constant table of zone names and asks Qt's time-zone data
 * about the given wall-clock time. Both state queries reread the caller's date and time in the
 * state's zone, so the caller's own time spec drops out. The yearly start and end dates come from
 * one scan of the America/Sao_Paulo transitions. Without a valid zone the offset falls back to the
 * table's hours, while the daylight-saving queries answer false or an invalid date.
 */
#include "fusohorariouf.h"

#include <QTimeZone>

#include <array>

namespace {

struct FusoUF {
    const char *uf;
    const char *zona;
    // Used only where the system has no time-zone database.
    int horasPadrao;
};

// The zone of each state's capital.
constexpr std::array<FusoUF, 27> fusosUF{{
    {"AC", "America/Rio_Branco", -5},   {"AL", "America/Maceio", -3},
    {"AP", "America/Belem", -3},        {"AM", "America/Manaus", -4},
    {"BA", "America/Bahia", -3},        {"CE", "America/Fortaleza", -3},
    {"DF", "America/Sao_Paulo", -3},    {"ES", "America/Sao_Paulo", -3},
    {"GO", "America/Sao_Paulo", -3},    {"MA", "America/Fortaleza", -3},
    {"MT", "America/Cuiaba", -4},       {"MS", "America/Campo_Grande", -4},
    {"MG", "America/Sao_Paulo", -3},    {"PA", "America/Belem", -3},
    {"PB", "America/Fortaleza", -3},    {"PR", "America/Sao_Paulo", -3},
    {"PE", "America/Recife", -3},       {"PI", "America/Fortaleza", -3},
    {"RJ", "America/Sao_Paulo", -3},    {"RN", "America/Fortaleza", -3},
    {"RS", "America/Sao_Paulo", -3},    {"RO", "America/Porto_Velho", -4},
    {"RR", "America/Boa_Vista", -4},    {"SC", "America/Sao_Paulo", -3},
    {"SP", "America/Sao_Paulo", -3},    {"SE", "America/Maceio", -3},
    {"TO", "America/Araguaina", -3},
}};

const FusoUF *findState(const QString &UF)
{
    for (const FusoUF &fuso : fusosUF) {
        // Exact and case-sensitive: "sp" and " SP" find no entry.
        if (UF == QLatin1StringView(fuso.uf))
            return &fuso;
    }
    return nullptr;
}

QDateTime wallClockIn(const QDateTime &dataHora, const QTimeZone &zona)
{
    // Rebuilt, not converted: a conversion would keep the instant and move the clock reading, but
    // 12:00 must stay 12:00.
    return QDateTime(dataHora.date(), dataHora.time(), zona);
}

// The Sunday of the first transition of the Brasília zone in `ano` that
// enters (or leaves) daylight-saving time, as the date that the clocks
// showed just before it.
QDate brasiliaTransition(int ano, bool entrando)
{
    const QTimeZone zona("America/Sao_Paulo");
    if (!zona.isValid())
        return {};
    const QDateTime inicio(QDate(ano, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime fim(QDate(ano + 1, 1, 1), QTime(0, 0), Qt::UTC);
    for (const QTimeZone::OffsetData &transicao : zona.transitions(inicio, fim)) {
        // The offset before the change dates the transition. In February 2018 the clocks went back
        // at 02:00 UTC on the 18th: the old -02:00 gives 18 February 00:00, the new -03:00 would
        // give the 17th.
        const QDateTime antes = transicao.atUtc.addSecs(-1);
        const bool emVerao = zona.isDaylightTime(transicao.atUtc);
        if (emVerao != zona.isDaylightTime(antes) && emVerao == entrando)
            return transicao.atUtc.addSecs(zona.offsetFromUtc(antes)).date();
    }
    return {};
}

} // namespace

std::optional<int> deslocamentoUtcUF(const QString &UF, const QDateTime &dataHora)
{
    const FusoUF *fuso = findState(UF);
    if (!fuso)
        return std::nullopt;
    const QTimeZone zona(fuso->zona);
    if (!zona.isValid())
        return fuso->horasPadrao * 3600;
    return zona.offsetFromUtc(wallClockIn(dataHora, zona));
}

bool IsHorarioDeVerao(const QString &UF, const QDateTime &dataHora)
{
    const FusoUF *fuso = findState(UF);
    if (!fuso)
        return false;
    const QTimeZone zona(fuso->zona);
    return zona.isValid() && zona.isDaylightTime(wallClockIn(dataHora, zona));
}

QDate GetInicioDoHorarioDeVerao(int ano)
{
    return brasiliaTransition(ano, true);
}

QDate GetFimDoHorarioDeVerao(int ano)
{
    return brasiliaTransition(ano, false);
}
