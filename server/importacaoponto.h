#pragma once

#include "sessao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The upload of a time clock's file (AFD, the layout of Portaria 1510 of
// the labour ministry): its type-3 records are the marks, each a line
// starting with the 9-digit sequence number (NSR), "3", the date ddmmyyyy,
// the time hhmm and the employee's 12-digit PIS. Other lines (header,
// company and clock records, trailer) are not marks.
namespace ImportacaoPonto {

struct RegistroMarcacao
{
    qint64 nsr = 0;
    QDateTime instante;
    // Digits only.
    QString pis;
};

// The type-3 records of the text, in the file's order.
QList<RegistroMarcacao> lerMarcacoes(const QString &texto);

// Imports the marks of the dates into the company as original marks ("O"),
// in one transaction: a record of a PIS no employee has, of a closed
// period, or already imported for the company (same NSR, employee and
// instant) is skipped. Answers how many were imported; ErroRequisicao 400
// when the text holds no mark record at all.
int importar(const Sessao &sessao, qint64 empresa, const QDate &inicio, const QDate &fim, const QString &nomeArquivo,
             const QString &texto);

} // namespace ImportacaoPonto
