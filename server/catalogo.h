#pragma once

#include "esquema.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A column expression that a search may filter on: the text the client sends
// inside PESQUISA, and the server's own SQL for it.
struct ExpressaoPesquisa
{
    QString cliente;
    QString sql;
};

// A server query: "TBD_" class, ".", query name. Its SQL names its
// parameters as :NAME; a date parameter NAME also offers NAME_DIA, NAME_MES,
// NAME_ANO and NAME_SEGUINTE (the next day), so that queries stay portable
// between SQLite and PostgreSQL. "{PESQUISA}" marks where the search filter
// goes.
struct Consulta
{
    QString nome;
    // The table whose declared columns type the answer first.
    QString tabela;
    QString sql;
    QList<ExpressaoPesquisa> pesquisa;
    // Filled by the catalogue: the placeholders of `sql`, upper-cased.
    QStringList parametros;
};

// The query catalogue and the map from server classes to tables. Both are
// declared once in consultas.cpp; a name that arrives in a request is only
// ever looked up here, never pasted into SQL.
class Catalogo final
{
public:
    static const Catalogo &instancia();

    // ErroRequisicao 404 for an unknown query.
    const Consulta &consulta(QStringView nome) const;
    // The table of a server class ("TBD_Empresa" is TEMPRESAS);
    // ErroRequisicao 404 for an unknown class.
    const Tabela &tabelaDaClasse(QStringView classe) const;

private:
    Catalogo();

    QHash<QString, QString> m_classes;
    QHash<QString, Consulta> m_consultas;
};

// Defined in consultas.cpp.
QHash<QString, QString> declararClasses();
QList<Consulta> declararConsultas();

// The SELECT list of every declared column of a table, in declared order.
QString colunasDe(const QString &tabela);
// "CHAVE, TDESCRICAO" split into search expressions that the server runs as
// they are written (commas inside parentheses do not split).
QList<ExpressaoPesquisa> expressoes(const QString &lista);
