#pragma once

#include "catalogo.h"
#include "esquema.h"
#include "metodosservidor.h"
#include "sessao.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// One area of the server's catalogue: its tables, the server classes over
// them, its queries and its server methods, each with the right it needs.
// Every area lives in its own file under catalogo/ and registers itself:
//
//   namespace {
//   AreaCatalogo declararFeriados()
//   {
//       AreaCatalogo a;
//       a.tabelas = {tabela("TFERIADOS", {...},
//                           DireitosTabela::unico("TPERMISSOES_CADASTROS", "LFERIADOS_CADASTRO"))};
//       a.classes = {{"TBD_Feriados", "TFERIADOS"}};
//       a.consultas = {consulta("TBD_Feriados.SQLPesquisa", "TFERIADOS", "SELECT ...",
//                               Direito::daTabela(Operacao::Ver), "CHAVE, TDESCRICAO")};
//       return a;
//   }
//   const AreaCatalogo::Registro registro("feriados", declararFeriados);
//   }
//
// A declaring function only builds data: it must not ask the schema or the
// catalogue, which are built from every area afterwards.
struct AreaCatalogo
{
    QString nome;
    QList<Tabela> tabelas;
    // Server class ("TBD_Feriados") to table.
    QHash<QString, QString> classes;
    QList<Consulta> consultas;
    QList<MetodosServidor::Metodo> metodos;

    class Registro final
    {
    public:
        Registro(const char *nome, AreaCatalogo (*declarar)());
    };

    // Every registered area, in the order of their names.
    static const QList<AreaCatalogo> &todas();

    // The names that more than one declaration in `areas` takes (a query, a
    // method, a server class, a table; letter case aside), each with the
    // areas that declare it. Which of two declarations served would depend
    // on the order of the areas, so the catalogue refuses them all.
    static QStringList repetidas(const QList<AreaCatalogo> &areas);
};

namespace Declarar {

// A query; `pesquisa` lists the column expressions a search may filter on
// ("CHAVE, TDESCRICAO"). "{COLUNAS}" in the SQL stands for every declared
// column of `tabela`.
Consulta consulta(const char *nome, const char *tabela, const QString &sql, const Direito &direito,
                  const QString &pesquisa = {});

// The row whose `coluna` is the key of `parametro`, or every row when the
// request sends none: a range of keys, which the key's index serves (an
// equality with COALESCE(:P, coluna) would read every row even for one key).
QString chaveOuTodas(const char *parametro, const QString &coluna);

// The rows of `tabela` that belong to a record: the one of CHAVE, or, when
// the request sends no key, those whose `coluna` is the key of `parametro`
// (every row when it sends neither), with `outras` conditions, in the order
// of `ordem`. Each case is a branch of its own, which its own index serves.
Consulta itensPorChaveOuDoRegistro(const char *nome, const char *tabela, const char *parametro, const char *coluna,
                                   const char *ordem = "CHAVE", const QString &outras = QStringLiteral("1 = 1"));

// "<classe>.SQLCadastro" of a registry: every row of `tabela` by key, or
// the one of CHAVE when it is given; read with the table's view right.
Consulta cadastro(const char *classe, const char *tabela);

// The search of a registry: `colunas` of `tabela` where the search matches,
// in the order of `ordem`; the search may filter on each of `colunas`.
Consulta pesquisaRegistro(const char *nome, const char *tabela, const char *colunas = "CHAVE, TDESCRICAO",
                          const char *ordem = "TDESCRICAO, CHAVE");

// Conditions on a list of keys that the client sends as text ("1,2,3",
// "2, 3"): the server reads each key as an integer and binds it (any other
// text is refused), so the list never reaches SQL as text. An empty list or
// a missing parameter filters nothing.
QString naListaDeChaves(const char *parametro, const QString &coluna);
QString foraDaListaDeChaves(const char *parametro, const QString &coluna);

// A query answered by code (`responder` gives the JSON dataset) with the
// request's parameters by upper-case name.
Consulta calculada(const char *nome, const char *tabela, const Direito &direito,
                   std::function<QByteArray(const Sessao &sessao, const QVariantMap &parametros)> responder);

// A query the client runs for its effect (MetodoAtualizar): `executar`
// writes through Gravacao's calls inside one transaction, with the
// parameters by upper-case name; the answer is a dataset without rows.
Consulta execucao(const char *nome, const char *tabela, const Direito &direito,
                  std::function<void(const Sessao &sessao, const QVariantMap &parametros)> executar);
// A key parameter of an execution; ErroRequisicao 400 when it is missing or
// is not a key.
qint64 chaveDe(const QVariantMap &parametros, const char *nome);

// A server method; `argumentos` names its positional arguments
// ("TABELA COLUNA USUARIO") so that its right may refer to them.
MetodosServidor::Metodo metodo(const char *classe, const char *nome, int verbos,
                               std::function<QByteArray(const Chamada &)> executar, const Direito &direito,
                               const char *argumentos = "");

} // namespace Declarar
