#pragma once

#include "direito.h"
#include "unttipos.h"

#include <QHash>
#include <QPair>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>

#include <functional>

struct Sessao;
struct ValorTipado;

enum class TipoColuna {
    Chave,
    Inteiro,
    Real,
    // An amount of money: exact to four decimals (dinheirobanco.h).
    Dinheiro,
    Texto,
    Logico,
    Data,
    DataHora,
    Hora,
    Memo,
    Blob,
    Referencia,
};

// How rows that point at a record through a foreign key follow its deletion.
enum class Vinculo {
    // The row belongs to the record (a permission row of a group, an address
    // of a person): it goes with the record.
    Dependente,
    // The row only refers to the record: the delete is refused unless the
    // client asks to delete or move such rows.
    Referencia,
};

struct Coluna
{
    QString nome;
    TipoColuna tipo = TipoColuna::Texto;
    int tamanho = 0;
    // Foreign keys only.
    QString tabelaReferida;
    Vinculo vinculo = Vinculo::Referencia;
    // Never answered by any query (the stored access key).
    bool secreta = false;
    // The value a new row takes when none is written (logical columns 0).
    QVariant padrao;
    // A secret the server itself must read back (a certificate PIN, a mail
    // password): stored sealed under the server's key instead of hashed.
    bool selada = false;
    // A name kept from the stored data whose prefix does not tell the type
    // (the one-letter kind of a time mark, NTIPO_REGISTRO).
    bool nomeForaDoPadrao = false;

    TTipoDadosParametros tipoWire() const;
};

struct Tabela
{
    QString nome;
    // CHAVE first.
    QList<Coluna> colunas;
    // What reading and writing its rows through the protocol needs.
    DireitosTabela direitos;
    // Server bookkeeping that no request may name.
    bool interna = false;
    // A check of the values a request writes (upper-case column names, as
    // the database will store them: every column of an insert, the changed
    // ones of an update) that the rights cannot judge; throws
    // ErroRequisicao to refuse the write.
    std::function<void(const QVariantMap &valores)> conferirValores;
    // The same for a check that depends on who writes them (a stored
    // script may read only what its author may view).
    std::function<void(const Sessao &sessao, const QVariantMap &valores)> conferirValoresDoAutor;
    // Rewrites the fields a request sends to record `chave` (0 when
    // inserting) from who sends them, before any check: a column the server
    // fills itself (who authorised a one-off commission). Throws
    // ErroRequisicao to refuse the write.
    std::function<void(const Sessao &sessao, qint64 chave, QList<ValorTipado> &campos)> completarDoAutor;
    // A column that no two rows share a value of (a group's row of an
    // area's permissions, a company's settings of an area); empty for none.
    QString umaLinhaPor;
    // The row comes with the record that `umaLinhaPor` points at: it is
    // inserted with it, with the columns' defaults, and made at start-up for
    // a record that lacks it.
    bool criadaComReferido = false;
    // A check of a change or delete of the stored record `chave` that the
    // record's own state decides (a fine already posted); throws
    // ErroRequisicao to refuse it.
    std::function<void(Operacao operacao, qint64 chave)> conferirRegistro;
    // Keeps what other tables derive from this one in step after any write
    // of it, inside the write's transaction.
    std::function<void()> aposGravar;
    // A check of an insert (`chave` 0) or change of record `chave` that needs
    // both the values written and the stored record (a time mark of a
    // closed period); throws ErroRequisicao to refuse it.
    std::function<void(qint64 chave, const QVariantMap &valores)> conferirGravacao;
    // Fills the columns the server derives from a row's own values (the
    // sale price of a product in a price table) after every insert or change
    // of the row `chave`, inside the write's transaction.
    std::function<void(qint64 chave)> derivar;
    // What the categories of a record add to `direitos` (the kinds of a
    // person); none for most tables.
    DireitosPorCategoria porCategoria;
    // Columns looked up together, each entry one index ("NLOCAL, NREGISTRO"),
    // besides the foreign keys, which are all indexed.
    QStringList indices;
    // Text columns its searches look into ("contains"): each gets trigrams
    // that serve UPPER(column) LIKE '%text%' (PostgreSQL's index of its upper
    // case; SQLite's FTS5 table, which the search asks first).
    QStringList indicesTexto;
    // Tables whose keys come from one counter, this one among them (the
    // first names the counter), so that a list merging their rows never
    // shows one key twice; empty for a counter of its own.
    QStringList chavesComuns;

    const Coluna *coluna(QStringView nome) const;
};

struct ReferenciaEntrante
{
    const Tabela *tabela = nullptr;
    const Coluna *coluna = nullptr;
};

// The tables of the database, declared once by the catalogue's areas
// (catalogo/*.cpp). Names follow
// the column prefixes: T text, N number or foreign key (NCH…), L logical,
// D date or date-time, H time, M memo or blob; CHAVE is every table's key.
class Esquema final
{
public:
    static const Esquema &instancia();

    const QList<Tabela> &tabelas() const { return m_tabelas; }
    // Tables that requests may name; nullptr for unknown and internal ones.
    const Tabela *tabela(QStringView nome) const;
    // The same, or ErroRequisicao 404 with a clear text.
    const Tabela &tabelaExigida(QStringView nome) const;
    // Any column of that name in any table (the first declared), for typing
    // query columns that are not in the query's table.
    const Coluna *colunaQualquer(QStringView nome) const;
    // Foreign keys of other tables that point at `tabela`.
    QList<ReferenciaEntrante> referenciasPara(const QString &tabela) const;
    // The tables whose rows come with each record of `tabela`
    // (Tabela::criadaComReferido).
    QList<const Tabela *> criadasCom(const QString &tabela) const;

    // Violations of the prefix rules, empty when the declaration is sound.
    QStringList verificar() const;

    // Every index of a table: its name and its columns ("NCHENTIDADE"), one
    // for each foreign key and each of Tabela::indices.
    static QList<QPair<QString, QString>> indices(const Tabela &tabela);
    // The trigram indexes of a table (Tabela::indicesTexto): name and column.
    static QList<QPair<QString, QString>> indicesTexto(const Tabela &tabela);

    // The schema's tables a statement reads (named after FROM or JOIN), in
    // its order, each with the alias it gives it (empty when none).
    struct TabelaLida
    {
        QString tabela;
        QString apelido;
    };
    static QList<TabelaLida> tabelasLidas(const QString &sql);

private:
    Esquema();

    QList<Tabela> m_tabelas;
    QHash<QString, int> m_indice;
};

// Declaration helpers of the catalogue's areas.
namespace Declarar {
Tabela tabela(const char *nome, QList<Coluna> colunas, DireitosTabela direitos);
// The table with more indexes (Tabela::indices), each the columns one
// lookup, range or order of its queries goes by ("NCHEMPRESA, DDATA"),
// written beside the table's declaration:
//   comIndices(tabela("TAUDITORIA", {...}, direitos), {"DDATAHORA"})
// Every database gets them when the schema is made or upgraded.
Tabela comIndices(Tabela tabela, const QStringList &indices);
Coluna texto(const char *nome, int tamanho);
Coluna textoSecreto(const char *nome, int tamanho);
// A secret of at most `tamanho` characters, sealed (segredos.h); an empty
// text written to it keeps the stored one.
Coluna textoSelado(const char *nome, int tamanho);
Coluna inteiro(const char *nome);
Coluna real(const char *nome);
// Money, kept exactly (dinheirobanco.h); a real column becomes money by
// changing its declaration, and the stored values follow at the next start.
Coluna dinheiro(const char *nome);
Coluna logico(const char *nome);
QList<Coluna> logicos(const char *nomesSeparadosPorEspaco);
Coluna data(const char *nome);
Coluna dataHora(const char *nome);
Coluna hora(const char *nome);
Coluna memo(const char *nome);
Coluna blob(const char *nome);
Coluna referencia(const char *nome, const char *tabela);
Coluna dependente(const char *nome, const char *tabela);
// The column with the value a new row takes when none is written.
Coluna comPadrao(Coluna coluna, const QVariant &padrao);
// The column whose name, kept from the stored data, breaks the prefix rule.
Coluna foraDoPadrao(Coluna coluna);
} // namespace Declarar
