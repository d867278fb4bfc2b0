/*
 * Decides whether a session may insert, change or delete a row of the user and permission tables,
 * by returning quietly or throwing. The three entry points pick the checks by table name and pass
 * them the values being written. Changes and deletions also read the stored row, because the
 * verdict depends on what it holds now as much as on what is being written. They must therefore
 * run before the write itself.
 */
#include "regrasusuarios.h"

#include "autorizacao.h"
#include "bancodados.h"
#include "errorequisicao.h"

namespace RegrasUsuarios {

namespace {

const QString master = QStringLiteral("Master");
const QString colunaLogin = QStringLiteral("TDESCRICAO");
const QString colunaGrupo = QStringLiteral("NCHGRUPOPERMISSOES");
const QString colunaControleTotal = QStringLiteral("LCONTROLE_TOTAL");
const QString colunaSenha = QStringLiteral("TCHAVEACESSO");

bool administrador(const Sessao &sessao)
{
    return sessao.master || sessao.controleTotal;
}

// Gives an invalid QVariant when no row has that key. Callers convert it to 0 or an empty text, so
// a group that does not exist counts as one without full control.
QVariant valorDe(const char *sql, qint64 chave)
{
    QSqlQuery q = BancoDados::instancia().executar(QString::fromLatin1(sql), {{QStringLiteral("CHAVE"), chave}});
    return q.next() ? q.value(0) : QVariant();
}

bool ehGrupoDeControleTotal(qint64 grupo)
{
    return valorDe("SELECT LCONTROLE_TOTAL FROM TGRUPOSPERMISSOES WHERE CHAVE = :CHAVE", grupo).toInt() == 1;
}

// Putting a user in a full-control group grants what ticking "Controle
// total" grants.
void conferirGrupo(const Sessao &sessao, const QVariantMap &valores)
{
    // The group is looked up last, so the query runs just for a session without full control that
    // is writing the group column.
    if (valores.contains(colunaGrupo) && !administrador(sessao)
        && ehGrupoDeControleTotal(valores.value(colunaGrupo).toLongLong()))
        throw ErroRequisicao(403, QStringLiteral("Somente o usuário Master ou um usuário com controle total pode "
                                                 "colocar usuários em um grupo com controle total."));
}

// Logins are unique, blanks around them aside: the login names the user
// that a password opens.
void conferirLogin(const QVariantMap &valores, qint64 chave)
{
    // An update that leaves the login out has nothing to compare.
    if (!valores.contains(colunaLogin))
        return;
    // Excluding the row's own key lets a user be saved again under the same login. An insertion
    // passes 0 as the key, having no row of its own to exclude.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT 1 FROM TUSUARIOS WHERE TRIM(TDESCRICAO) = :LOGIN AND CHAVE <> :CHAVE"),
        {{QStringLiteral("LOGIN"), valores.value(colunaLogin).toString().trimmed()}, {QStringLiteral("CHAVE"), chave}});
    if (q.next())
        throw ErroRequisicao(409, QStringLiteral("Já existe outro usuário cadastrado com a mesma descrição"));
}

// Whoever may create a permission group but not edit permissions creates a
// new group's rows with nothing granted.
void conferirPermissoesNovas(const Sessao &sessao, const Tabela &tabela, const QVariantMap &valores)
{
    if (Autorizacao::possui(sessao, Direito::permissao("TPERMISSOES_CONFIG", "LPERMISSOES_ACESSAR")))
        return;
    // Only logical columns count as grants, so the other columns of the row, such as keys, pass
    // whatever their value. A logical column written as 0 passes too.
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it) {
        const Coluna *c = tabela.coluna(it.key());
        if (c && c->tipo == TipoColuna::Logico && it.value().toInt() != 0)
            throw ErroRequisicao(403, QStringLiteral("Você não possui permissão para conceder %1 em %2 (permissão "
                                                     "LPERMISSOES_ACESSAR).")
                                          .arg(c->nome, tabela.nome));
    }
}

// `antes` is the flag as stored, and it also stands in for the new flag when the write omits that
// column. Either one being set refuses the write: with `antes` true and a written 0, `depois` is
// false, yet the change is still refused, so nobody without full control can strip a group of it
// or rename such a group.
void conferirControleTotal(const Sessao &sessao, const QVariantMap &valores, bool antes)
{
    if (administrador(sessao))
        return;
    const bool depois = valores.value(colunaControleTotal, antes ? 1 : 0).toInt() == 1;
    if (antes || depois)
        throw ErroRequisicao(403, QStringLiteral("Somente o usuário Master ou um usuário com controle total pode "
                                                 "alterar um grupo com controle total."));
}

} // namespace

void conferirInsercao(const Sessao &sessao, const Tabela &tabela, const QVariantMap &valores)
{
    if (tabela.nome == u"TUSUARIOS") {
        // The key 0 says there is no current row.
        conferirLogin(valores, 0);
        conferirGrupo(sessao, valores);
    } else if (tabela.nome == u"TGRUPOSPERMISSOES") {
        conferirControleTotal(sessao, valores, false);
    } else if (tabela.nome.startsWith(u"TPERMISSOES_")) {
        conferirPermissoesNovas(sessao, tabela, valores);
    }
}

void conferirAlteracao(const Sessao &sessao, const Tabela &tabela, qint64 chave, const QVariantMap &valores)
{
    if (tabela.nome == u"TGRUPOSPERMISSOES") {
        // The stored flag has to be read here, since the values written may not mention it.
        conferirControleTotal(sessao, valores, ehGrupoDeControleTotal(chave));
        return;
    }
    if (tabela.nome != u"TUSUARIOS")
        return;
    // A password changes only where the current one is checked.
    if (valores.contains(colunaSenha))
        throw ErroRequisicao(403, QStringLiteral("A senha de um usuário só pode ser alterada pela troca de senha, "
                                                 "que confere a senha atual."));
    // Only a different group counts as a change. A client that sends the whole record back with
    // the same group passes the rules below, and a null group compares as 0.
    const QVariant grupoAtual = valorDe("SELECT NCHGRUPOPERMISSOES FROM TUSUARIOS WHERE CHAVE = :CHAVE", chave);
    const bool mudaGrupo = valores.contains(colunaGrupo)
                           && valores.value(colunaGrupo).toLongLong() != grupoAtual.toLongLong();
    // The master is recognized by the stored login, not by the one being written, so renaming the
    // record in the same request does not avoid these rules.
    if (valorDe("SELECT TDESCRICAO FROM TUSUARIOS WHERE CHAVE = :CHAVE", chave).toString() == master) {
        // Full control is not enough here; the session must be the master's.
        if (!sessao.master)
            throw ErroRequisicao(403, QStringLiteral("Somente o próprio usuário Master pode alterar o seu cadastro."));
        // The comparison is exact, so even added blanks or another letter case are refused. Were
        // the login to change, the lookup above and the one in conferirExclusao would no longer
        // recognize the record.
        if ((valores.contains(colunaLogin) && valores.value(colunaLogin).toString() != master) || mudaGrupo)
            throw ErroRequisicao(403, QStringLiteral("O login e o grupo de permissões do usuário Master não podem "
                                                     "ser alterados."));
    }
    // This holds for sessions with full control too, and comes before conferirGrupo, which would
    // let them through.
    if (mudaGrupo && chave == sessao.usuario)
        throw ErroRequisicao(403, QStringLiteral("Nenhum usuário pode alterar o próprio grupo de permissões."));
    conferirLogin(valores, chave);
    if (mudaGrupo)
        conferirGrupo(sessao, valores);
}

void conferirExclusao(const Sessao &sessao, const Tabela &tabela, qint64 chave)
{
    if (tabela.nome == u"TUSUARIOS") {
        if (valorDe("SELECT TDESCRICAO FROM TUSUARIOS WHERE CHAVE = :CHAVE", chave).toString() == master)
            throw ErroRequisicao(403, QStringLiteral("Não é permitida a exclusão do usuário 'Master'."));
    } else if (tabela.nome == u"TGRUPOSPERMISSOES" && ehGrupoDeControleTotal(chave)) {
        // With no values and `antes` true, the check comes down to whether the session is an
        // administrator.
        conferirControleTotal(sessao, {}, true);
    }
}

} // namespace RegrasUsuarios
