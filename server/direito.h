#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The four things a request may do with the rows of a table.
enum class Operacao { Ver, Inserir, Alterar, Excluir };

// What a table operation, a query or a server method needs from the
// authenticated user, as the catalogue declares it. Master and the users of a
// full-control group hold every right except ninguem(). A right that was
// never declared (the default) is refused, so nothing is open by omission.
//
//   Direito::permissao("TPERMISSOES_CADASTROS", "LFERIADOS_CADASTRO")
//   Direito::permissao("TPERMISSOES_CONFIG", "LPERMISSOES_ACESSAR") | Direito::proprioGrupo("CHAVE")
class Direito final
{
public:
    // One way of holding the right; a right holds when any of its ways does.
    struct Alternativa
    {
        enum class Tipo {
            // Any authenticated user.
            Sessao,
            // The permission column `coluna` of the permission table `tabela`
            // is set in the row of the user's group.
            Permissao,
            // The right that the query's table declares for `operacao`
            // (replaced by that right when the catalogue is built).
            DaTabela,
            // The server method names tables or queries whose own rights it
            // checks (the dataset methods).
            PorRegistro,
            // The view right of the table that the parameter `parametro`
            // names, or, with `sql`, of the table that `sql` answers for it.
            TabelaIndicada,
            // The parameter `parametro` holds the user's own key.
            ProprioUsuario,
            // The parameter `parametro` holds the key of the user's group.
            ProprioGrupo,
        };
        Tipo tipo = Tipo::Sessao;
        QString tabela;
        QString coluna;
        QString parametro;
        QString sql;
        Operacao operacao = Operacao::Ver;
    };

    Direito() = default;

    static Direito sessao();
    // Granted to no ordinary group: only Master and full-control groups.
    static Direito somenteMaster();
    // Refused to everybody, Master included: only the server itself does it.
    static Direito ninguem();
    static Direito permissao(const char *tabela, const char *coluna);
    static Direito daTabela(Operacao operacao);
    static Direito porRegistro();
    static Direito verTabelaIndicada(const char *parametro, const char *sql = nullptr);
    static Direito proprioUsuario(const char *parametro);
    static Direito proprioGrupo(const char *parametro);

    // Either right (neither side may be ninguem()).
    Direito operator|(const Direito &outro) const;

    bool declarado() const { return m_tipo != Tipo::NaoDeclarado; }
    bool recusadoATodos() const { return m_tipo == Tipo::Ninguem; }
    bool porRegistroDeclarado() const;
    const QList<Alternativa> &alternativas() const { return m_alternativas; }
    // The same right with each DaTabela replaced by the table's right for
    // its operation (undeclared when that is, refused to all when that is
    // and nothing else allows), less the table's ways that look at a
    // parameter the query does not have.
    Direito resolvido(const std::function<Direito(Operacao)> &daTabela, const QStringList &parametros) const;

private:
    enum class Tipo { NaoDeclarado, Declarado, Ninguem };
    static Direito com(Alternativa alternativa);

    Tipo m_tipo = Tipo::NaoDeclarado;
    QList<Alternativa> m_alternativas;
};

// The rights of a table, one per operation.
struct DireitosTabela
{
    Direito ver;
    Direito inserir;
    Direito alterar;
    Direito excluir;

    const Direito &de(Operacao operacao) const;

    // A registry form whose four keys share a stem: "LCLIENTES" gives
    // LCLIENTES_ACESSAR, LCLIENTES_CADASTRAR, LCLIENTES_ALTERAR and
    // LCLIENTES_EXCLUIR.
    static DireitosTabela formulario(const char *tabela, const char *radical);
    // One key for every operation, as for "LFERIADOS_CADASTRO".
    static DireitosTabela unico(const char *tabela, const char *coluna);
    // The same right for every operation.
    static DireitosTabela todas(const Direito &direito);
    // Read by every session, written with `escrever`: the rows every form
    // shows in its lists (places, companies, settings).
    static DireitosTabela leituraLivre(const Direito &escrever);
};

// What the categories of a record add to its table's rights. A person has
// kinds, and each kind is a registry with keys of its own: changing or
// deleting the record, or writing a row that belongs to it (a column of
// another table declared dependente of this one), needs the right of every
// category the record has before the write and after it, so that a request
// neither touches a category nor adds one without its key. A record without
// categories needs only its table's rights.
struct DireitosPorCategoria
{
    // The categories of the record :CHAVE, one per row. Every write of the
    // record or of its rows asks it: it must read through an index.
    QString sql;
    // The keys of one category's registry: `alterar` and `excluir` for the
    // record itself, `inserir` or `alterar` for a row that belongs to it.
    // An unknown category answers somenteMaster().
    std::function<DireitosTabela(qint64 categoria)> daCategoria;

    bool declarado() const { return !sql.isEmpty() && daCategoria; }
};
