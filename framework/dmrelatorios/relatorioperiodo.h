#pragma once

#include <QDate>
#include <QString>

#include <utility>

class QWidget;
class TOrvikClientDataSet;

// The period a report proposes on `hoje`: the first day of its month to that
// day.
std::pair<QDate, QDate> PeriodoPadraoRelatorio(const QDate &hoje);

// The whole month of `dia`: its first day to its last.
std::pair<QDate, QDate> MesDe(const QDate &dia);

// Asks for a period under `titulo`, proposing the month so far; false when
// cancelled. Without an owner the dialog sits over the active window.
bool PerguntarPeriodo(const QString &titulo, QDate &de, QDate &ate, QWidget *dono = nullptr);

// Reads the query again for the session's company (EMPRESA) and the period,
// its two dates under the query's own parameter names.
void AbrirPeriodo(TOrvikClientDataSet &dados, const QString &parametroDe, const QString &parametroAte, const QDate &de,
                  const QDate &ate);

// A report of a query's rows over a period.
struct RelatorioPeriodo {
    QString consulta;
    QString modelo;
    QString titulo;
    // Printed under the title with the two dates ("De %s até %s").
    QString filtro;
    QString parametroDe;
    QString parametroAte;
};

// Asks the period under the report's title, reads the query for the
// session's company and that period and prints its rows (ImprimirLinhas).
void ImprimirRelatorioPeriodo(const RelatorioPeriodo &relatorio);
