#pragma once

#include "uobjparametros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Relatorio;

// What the accounts report filters share (the financial accounts and the
// passenger schedulings' accounts): the choices their option groups offer,
// in the order of the indexes the server maps to columns, the filter line
// and the report's grouping and null amounts.
namespace FiltroContasRelatorio {

// "Considerar contas": Todas, Quitadas, Em aberto, Renegociadas.
QStringList ConsiderarContas();
// "Ordendo por", from "Número da conta" to "Data de competência".
QStringList OrdenadoPor();
// "Agrupar por", from "Nenhum" to "Grupo e conta".
QStringList AgruparPor();

// The choices of an accounts filter form, by item index.
struct EscolhasContas
{
    QDate de;
    QDate ate;
    bool somenteVencidas = false;
    // 0 entry date, 1 competence, 2 due date, 3 settlement.
    int tipoData = 0;
    int considerar = 0;
    int agrupar = 0;
    int ordenar = 0;
    // The person's key, 0 for any.
    int entidade = 0;
};

// The accounts report query's parameters of those choices.
QList<TParam> Parametros(const EscolhasContas &escolhas);

// The text under the report's title: "(<date caption> - De <from> até
// <to>, <accounts>[ (Somente vencidas)])".
QString TextoFiltro(const QString &legendaData, const QString &de, const QString &ate, const QString &considerar,
                    bool somenteVencidas);

// Groups the report of dataset `alias` by the field of "Agrupar por" (0 or
// an index no item gives: no grouping, the group bands hidden) and prints
// null amounts as 0.
void PrepararRelatorio(Relatorio &relatorio, const QString &alias, int agrupar);

} // namespace FiltroContasRelatorio
