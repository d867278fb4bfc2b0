#pragma once

#include "esquema.h"
#include "sessao.h"

#include "deltajson.h"

#include <QVariantMap>

// Dataset writes and the delete control. Every table and column name comes
// from the schema after the request's names were checked against it; every
// value is bound. Each public call is one transaction and is audited under
// the authenticated user.
namespace Gravacao {

// InserirDados: the delta's class names the table; a CHAVE that is null or 0
// takes a new key from the same counter as ObterChave; the rows that come
// with the record are inserted with it. Answers the key.
qint64 inserir(const Sessao &sessao, const Delta &delta);

// AtualizarDados: the fields carried, on the record `chave` of the delta's
// class. ErroRequisicao 404 when the record does not exist.
void atualizar(const Sessao &sessao, qint64 chave, const Delta &delta);

// ExcluirDados: deletes the record and the rows that belong to it. A record
// that is already gone is not an error; a record that other rows still refer
// to is refused (ErroRequisicao 409).
void excluir(const Sessao &sessao, const Tabela &tabela, qint64 chave);

// The same three writes inside the caller's transaction, for a method that
// writes several records as one (BancoDados::Transacao around them all).
qint64 inserirNaTransacao(const Sessao &sessao, const Delta &delta);
void atualizarNaTransacao(const Sessao &sessao, qint64 chave, const Delta &delta);
void excluirNaTransacao(const Sessao &sessao, const Tabela &tabela, qint64 chave);

// ControlarExclusao: when other rows refer to the record, deletes them
// (`excluirRelacionados`) or moves them to `receptor` (when not 0), then
// deletes the record, all in one transaction, and answers true; answers false
// and changes nothing when they exist and neither was asked.
bool controlarExclusao(const Sessao &sessao, const Tabela &tabela, qint64 chave, bool excluirRelacionados,
                       qint64 receptor);

// For the server's own seeding and the rows its methods write: inserts one
// row of column values (Qt types of ValorJson) without auditing, inside the
// caller's transaction. A missing
// CHAVE takes a new key. Answers the key.
qint64 inserirLinha(const Tabela &tabela, QVariantMap valores);

// At start-up, inside the caller's transaction: the rows that come with a
// record (Tabela::criadaComReferido) for every record that lacks them.
void completarLinhasQueAcompanham();

} // namespace Gravacao
