#pragma once

#include "direito.h"
#include "esquema.h"
#include "metodosservidor.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>

#include <functional>

struct Sessao;
struct ValorTipado;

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
    // What running it needs.
    Direito direito;
    // The types of answer columns that it computes (VALOR_BASE, DATA...),
    // which no table declares and whose names the callers fix.
    QList<Coluna> colunas;
    // Filled by the catalogue: the placeholders of `sql`, upper-cased.
    QStringList parametros;
    // A query whose SQL is not the catalogue's (a stored script) is answered
    // by code instead, with the request's parameters, once the right holds;
    // it answers the JSON dataset.
    std::function<QByteArray(const Sessao &, const QList<ValorTipado> &)> responder;
    // A command: a query that writes, run by code (its own transaction and
    // audit) with the parameters' values (upper-case names, ISO dates) once
    // the right holds, and only on GetDados's execute path; it answers no
    // rows.
    std::function<void(const Sessao &, const QVariantMap &valores)> comando;
    // Checks the request's values (upper-case names) before the query runs;
    // throws ErroRequisicao 400 for one out of its range.
    std::function<void(const QVariantMap &)> validar;
};

// The catalogue of every area (areacatalogo.h): the queries, the map from
// server classes to tables and the server methods. A name that arrives in a
// request is only ever looked up here, never pasted into SQL.
class Catalogo final
{
public:
    static const Catalogo &instancia();

    // ErroRequisicao 404 for an unknown query.
    const Consulta &consulta(QStringView nome) const;
    // The table of a server class ("TBD_Empresa" is TEMPRESAS);
    // ErroRequisicao 404 for an unknown class.
    const Tabela &tabelaDaClasse(QStringView classe) const;
    // The method of that class and name (case-insensitive), or nullptr.
    const MetodosServidor::Metodo *metodo(QStringView classe, QStringView nome) const;

    QList<const Consulta *> consultas() const;
    const QList<MetodosServidor::Metodo> &metodos() const { return m_metodos; }

    // Faults of the declarations (a right left undeclared or naming no
    // permission column, a class without a table, a name declared twice...),
    // empty when sound.
    QStringList verificar() const;

private:
    Catalogo();

    QHash<QString, QString> m_classes;
    QHash<QString, Consulta> m_consultas;
    QList<MetodosServidor::Metodo> m_metodos;
    // Faults found while the declarations were resolved.
    QStringList m_faltas;
};
// "CHAVE, TDESCRICAO" split into search expressions that the server runs as
// they are written (commas inside parentheses do not split).
QList<ExpressaoPesquisa> expressoes(const QString &lista);
