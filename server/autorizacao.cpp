/*
 * Answers whether a session may do something, and throws a 403 error when it may not. possui
 * weighs a Direito against the session, the group's permission columns and the request's
 * parameters; the exigir overloads wrap it and turn a refusal into a message. Categories add a
 * second check that depends on the record, made by exigirCategorias and exigirLinhaPertencente.
 * The checks trust the group and flags that carregarPerfil put in the session, while permission
 * columns are read from the database at each check.
 */
#include "autorizacao.h"

#include "bancodados.h"
#include "errorequisicao.h"

namespace Autorizacao {

namespace {

using Tipo = Direito::Alternativa::Tipo;

// A session key of 0 matches nothing, so a session without a group does not pass by sending 0. A
// missing, null or non-numeric parameter leaves ok false and fails too.
bool ehChaveDaSessao(const QVariantMap &parametros, const QString &nome, qint64 chave)
{
    const QVariant v = parametros.value(nome);
    bool ok = false;
    const qint64 valor = v.isNull() ? 0 : v.toLongLong(&ok);
    return ok && chave != 0 && valor == chave;
}

// The view right of the table that a parameter names, directly or through
// the alternative's lookup.
bool possuiTabelaIndicada(const Sessao &sessao, const Direito::Alternativa &a, const QVariantMap &parametros)
{
    const QVariant valor = parametros.value(a.parametro);
    if (valor.isNull())
        return false;
    QString nome = valor.toString();
    // With a lookup, the parameter is a value to search by, and the first column of the first row
    // names the table; without one, it is the name itself. No row, or a name the schema lacks,
    // means refusal.
    if (!a.sql.isEmpty()) {
        QSqlQuery q = BancoDados::instancia().executar(a.sql, {{a.parametro, valor}});
        if (!q.next())
            return false;
        nome = q.value(0).toString();
    }
    const Tabela *tabela = Esquema::instancia().tabela(nome);
    // Goes back into possui for the named table's view right, without passing the parameters on.
    return tabela && possui(sessao, tabela->direitos.ver);
}

QString descreverOperacao(Operacao operacao, const QString &tabela)
{
    switch (operacao) {
    case Operacao::Ver:
        return QStringLiteral("consultar registros de %1").arg(tabela);
    case Operacao::Inserir:
        return QStringLiteral("incluir registros em %1").arg(tabela);
    case Operacao::Alterar:
        return QStringLiteral("alterar registros de %1").arg(tabela);
    case Operacao::Excluir:
        break;
    }
    return QStringLiteral("excluir registros de %1").arg(tabela);
}

// The right that each category of the record asks, by `escolher`, for
// `acao`.
void exigirDeCadaCategoria(const Sessao &sessao, const Tabela &tabela, qint64 chave,
                           const std::function<Direito(const DireitosTabela &)> &escolher, const QString &acao)
{
    const DireitosPorCategoria &porCategoria = tabela.porCategoria;
    // A table that declares no categories asks nothing more here, so the check passes.
    if (!porCategoria.declarado() || sessao.master || sessao.controleTotal)
        return;
    // Gathered without repeats and checked after the read has ended, because exigir may run
    // queries of its own. A record with no category rows needs no further right.
    QList<qint64> categorias;
    BancoDados::instancia().ler(porCategoria.sql, {{QStringLiteral("CHAVE"), chave}}, [&](LeitorLinhas &linhas) {
        while (linhas.proxima()) {
            const qint64 categoria = linhas.valor(0).toLongLong();
            if (!categorias.contains(categoria))
                categorias.append(categoria);
        }
    });
    // Every category has to pass, whereas one alternative is enough in possui. The first refusal
    // throws.
    for (qint64 categoria : std::as_const(categorias))
        exigir(sessao, escolher(porCategoria.daCategoria(categoria)), acao);
}

} // namespace

Perfil perfilDe(qint64 usuario)
{
    Perfil p;
    // The LEFT JOIN keeps a user without a group, who gets group 0 and no full control through
    // COALESCE. An unknown user has no row and keeps the defaults of Perfil.
    BancoDados::instancia().ler(
        QStringLiteral("SELECT U.TDESCRICAO, U.LATIVO, COALESCE(U.NCHGRUPOPERMISSOES, 0), "
                       "COALESCE(G.LCONTROLE_TOTAL, 0) FROM TUSUARIOS U "
                       "LEFT JOIN TGRUPOSPERMISSOES G ON G.CHAVE = U.NCHGRUPOPERMISSOES WHERE U.CHAVE = :USUARIO"),
        {{QStringLiteral("USUARIO"), usuario}}, [&](LeitorLinhas &linha) {
            if (!linha.proxima())
                return;
            p.ativo = linha.valor(1).toInt() == 1;
            // Master is recognised by this exact description, capital included, so renaming that
            // user takes the status away.
            p.master = linha.valor(0).toString() == u"Master";
            p.grupo = linha.valor(2).toLongLong();
            p.controleTotal = linha.valor(3).toInt() == 1;
        });
    return p;
}

// Needs sessao.usuario set beforehand. The active flag is not copied to the session; perfilDe is
// where to read it.
void carregarPerfil(Sessao &sessao)
{
    const Perfil p = perfilDe(sessao.usuario);
    sessao.grupo = p.grupo;
    sessao.master = p.master;
    sessao.controleTotal = p.controleTotal;
}

bool grupoPossui(qint64 grupo, const QString &tabela, const QString &coluna)
{
    if (grupo == 0)
        return false;
    // Both names come from the schema or the catalogue, never from a request
    // unchecked.
    bool possui = false;
    // Identifiers cannot be bound as parameters, so they go into the text and only the group is
    // bound. If the group has several rows, one with 1 is enough.
    BancoDados::instancia().ler(QStringLiteral("SELECT %1 FROM %2 WHERE NCHGRUPOPERMISSOES = :GRUPO").arg(coluna, tabela),
                                {{QStringLiteral("GRUPO"), grupo}}, [&](LeitorLinhas &linhas) {
                                    while (!possui && linhas.proxima())
                                        possui = linhas.valor(0).toInt() == 1;
                                });
    return possui;
}

bool possui(const Sessao &sessao, const Direito &direito, const QVariantMap &parametros)
{
    // Stands before the master test, so a right that is undeclared or refused to everyone is
    // denied to Master as well.
    if (!direito.declarado() || direito.recusadoATodos())
        return false;
    if (sessao.master || sessao.controleTotal)
        return true;
    for (const Direito::Alternativa &a : direito.alternativas()) {
        switch (a.tipo) {
        case Tipo::Sessao:
        // Both kinds pass without a look at the parameters; no narrowing by record happens in this
        // function.
        case Tipo::PorRegistro:
            return true;
        case Tipo::Permissao:
            if (grupoPossui(sessao.grupo, a.tabela, a.coluna))
                return true;
            break;
        case Tipo::ProprioUsuario:
            if (ehChaveDaSessao(parametros, a.parametro, sessao.usuario))
                return true;
            break;
        case Tipo::ProprioGrupo:
            if (ehChaveDaSessao(parametros, a.parametro, sessao.grupo))
                return true;
            break;
        case Tipo::TabelaIndicada:
            if (possuiTabelaIndicada(sessao, a, parametros))
                return true;
            break;
        // Grants nothing by itself; the loop goes on to the next alternative.
        case Tipo::DaTabela:
            break;
        }
    }
    return false;
}

void exigir(const Sessao &sessao, const Direito &direito, const QString &acao, const QVariantMap &parametros)
{
    if (possui(sessao, direito, parametros))
        return;
    if (!direito.declarado())
        throw ErroRequisicao(403, QStringLiteral("O servidor não permite %1: nenhuma permissão foi declarada para "
                                                 "isso.")
                                      .arg(acao));
    if (direito.recusadoATodos())
        throw ErroRequisicao(403, QStringLiteral("Nenhum usuário pode %1.").arg(acao));
    // Only Permissao alternatives add a name, each column once even if several tables hold it. A
    // right made just of others, such as ProprioUsuario, leaves the list empty and gets the Master
    // message.
    QStringList chaves;
    for (const Direito::Alternativa &a : direito.alternativas()) {
        if (a.tipo == Tipo::Permissao && !chaves.contains(a.coluna))
            chaves.append(a.coluna);
    }
    if (chaves.isEmpty())
        throw ErroRequisicao(403, QStringLiteral("Você não possui permissão para %1: somente o usuário Master ou um "
                                                 "grupo com controle total pode fazê-lo.")
                                      .arg(acao));
    throw ErroRequisicao(403, QStringLiteral("Você não possui permissão para %1 (%2 %3).")
                                  .arg(acao, chaves.size() == 1 ? QStringLiteral("permissão") : QStringLiteral("permissões"),
                                       chaves.join(QStringLiteral(" ou "))));
}

void exigir(const Sessao &sessao, const Tabela &tabela, Operacao operacao)
{
    exigir(sessao, tabela.direitos.de(operacao), descreverOperacao(operacao, tabela.nome));
}

void exigir(const Sessao &sessao, const Consulta &consulta, const QVariantMap &parametros)
{
    exigir(sessao, consulta.direito, QStringLiteral("abrir a consulta %1").arg(consulta.nome), parametros);
}

// Asks only for the rights of the record's categories; the right over the table itself is a
// separate call to exigir.
void exigirCategorias(const Sessao &sessao, const Tabela &tabela, qint64 chave, Operacao operacao)
{
    exigirDeCadaCategoria(
        sessao, tabela, chave, [operacao](const DireitosTabela &d) { return d.de(operacao); },
        QStringLiteral("%1 o registro %2 de %3")
            .arg(operacao == Operacao::Excluir ? QStringLiteral("excluir") : QStringLiteral("alterar"))
            .arg(chave)
            .arg(tabela.nome));
}

// `chave` is the key of the owning record, not of the row being written. Each of the owner's
// categories is asked for its insert and change rights, joined into one Direito.
void exigirLinhaPertencente(const Sessao &sessao, const Tabela &dono, qint64 chave)
{
    exigirDeCadaCategoria(
        sessao, dono, chave, [](const DireitosTabela &d) { return d.inserir | d.alterar; },
        QStringLiteral("alterar os dados do registro %1 de %2").arg(chave).arg(dono.nome));
}

} // namespace Autorizacao
