/*
 * Changes a user's password in one call: load the row, decide who may act, validate the new text,
 * check the current password, then store the new hash. Refused rights and invalid passwords are
 * thrown as errors, while a wrong current password or a lost race answers false. The order
 * matters: rights come before the password check, and the slow check comes before the transaction
 * opens. The update and its audit entry are confirmed together.
 */
#include "senhasusuarios.h"

#include "auditoria.h"
#include "autenticacao.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "metodosservidor.h"

#include "constantes.h"

namespace SenhasUsuarios {

namespace {

Direito cadastros(const char *coluna)
{
    return Direito::permissao("TPERMISSOES_CADASTROS", coluna);
}

void conferirNovaSenha(const QString &nova)
{
    // Blanks are trimmed only for this test. The length below counts the text as typed, outer
    // blanks included, in UTF-16 units.
    if (nova.trimmed().isEmpty())
        throw ErroRequisicao(400, QStringLiteral("Senha inválida."));
    if (nova.size() < 6 || nova.size() > 8)
        throw ErroRequisicao(400, QStringLiteral("A senha deve ter entre 6 (seis) e 8 (oito) caracteres."));
}

} // namespace

QByteArray definirSenha(const Chamada &c)
{
    const Sessao &sessao = c.sessao();
    const qint64 usuario = c.chave(0);
    const QString atual = c.texto(1);
    const QString nova = c.texto(2);

    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT TDESCRICAO, TCHAVEACESSO FROM TUSUARIOS WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), usuario}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O usuário %1 não existe.").arg(usuario));
    const QString login = q.value(0).toString();
    const QString guardada = q.value(1).toString();
    // Comes before the other rights, so not even someone allowed to change users gets past it for
    // the Master row.
    if (login == Ids::UsuarioMaster && !sessao.master)
        throw ErroRequisicao(403, QStringLiteral("Somente o próprio usuário Master pode alterar o seu cadastro."));

    // NULL and an empty string both read as empty here, the same equivalence the COALESCE in the
    // update keeps.
    const bool semSenha = guardada.isEmpty();
    if (semSenha)
        Autorizacao::exigir(sessao, cadastros("LUSUARIOS_CADASTRAR"),
                            QStringLiteral("definir a senha de um novo usuário"));
    else if (usuario != sessao.usuario)
        Autorizacao::exigir(sessao, cadastros("LUSUARIOS_ALTERAR"), QStringLiteral("alterar a senha de outro usuário"));
    conferirNovaSenha(nova);
    if (!semSenha && Autenticacao::conferirSenha(guardada, atual) != Autenticacao::Conferencia::Confere)
        return MetodosServidor::resposta(false);

    // Written only over the key that was checked (the slow check runs
    // outside the write lock): of two changes at once, one wins.
    BancoDados::Transacao transacao;
    // If two requests both read hash A, the first to commit replaces it with B; the second then
    // looks for A, matches no row and answers false.
    QSqlQuery troca = BancoDados::instancia().executar(
        QStringLiteral("UPDATE TUSUARIOS SET TCHAVEACESSO = :NOVA WHERE CHAVE = :CHAVE AND "
                       "COALESCE(TCHAVEACESSO, '') = COALESCE(:GUARDADA, '')"),
        {{QStringLiteral("NOVA"), Autenticacao::hashDaSenha(nova)},
         {QStringLiteral("CHAVE"), usuario},
         {QStringLiteral("GUARDADA"), guardada}});
    if (troca.numRowsAffected() != 1)
        return MetodosServidor::resposta(false);
    // Belongs to the same transaction as the update. The trail names the changed column but
    // carries a fixed text in place of the hash.
    Auditoria::registrar(sessao, {laAlteracao, sessao.endereco, QStringLiteral("TUSUARIOS"), usuario,
                                  Auditoria::descricaoTipo(laAlteracao) + QStringLiteral(" TUSUARIOS"), {},
                                  {{QStringLiteral("TCHAVEACESSO"), QStringLiteral("(valor protegido)")}}});
    transacao.confirmar();
    // Called only after the commit, when the new hash is already the stored one.
    Autenticacao::esquecerVerificados();
    return MetodosServidor::resposta(true);
}

} // namespace SenhasUsuarios
