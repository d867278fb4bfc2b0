#pragma once

#include "catalogo.h"
#include "direito.h"
#include "esquema.h"
#include "sessao.h"

#include <QVariantMap>

// The check of the rights the catalogue declares, against the authenticated
// user's permission group. A refusal is ErroRequisicao 403 with a Portuguese
// text that names what was refused and the permission it needs.
namespace Autorizacao {

// What a user's group grants as a whole.
struct Perfil
{
    bool ativo = false;
    bool master = false;
    bool controleTotal = false;
    qint64 grupo = 0;
};

// The profile of a user as the database holds it now (not active when the
// user does not exist).
Perfil perfilDe(qint64 usuario);
// Fills the session's group and flags.
void carregarPerfil(Sessao &sessao);

// Whether the permission column is set in the group's row.
bool grupoPossui(qint64 grupo, const QString &tabela, const QString &coluna);

// Whether the session holds `direito`; `parametros` are the request's named
// values (upper-case names) that own-record rights look at.
bool possui(const Sessao &sessao, const Direito &direito, const QVariantMap &parametros = {});

// ErroRequisicao 403 unless the session holds the right; `acao` says what
// was asked ("alterar registros de TUSUARIOS").
void exigir(const Sessao &sessao, const Direito &direito, const QString &acao, const QVariantMap &parametros = {});
void exigir(const Sessao &sessao, const Tabela &tabela, Operacao operacao);
void exigir(const Sessao &sessao, const Consulta &consulta, const QVariantMap &parametros);

// What the categories of the stored record `chave` add to its table's right
// (Tabela::porCategoria) for changing it (Operacao::Alterar) or deleting it
// (Operacao::Excluir); nothing for a table without categories.
void exigirCategorias(const Sessao &sessao, const Tabela &tabela, qint64 chave, Operacao operacao);
// The same for writing a row that belongs to the record `chave` of `dono`
// (its address, its kind, its attachment), as the record stands now.
void exigirLinhaPertencente(const Sessao &sessao, const Tabela &dono, qint64 chave);

} // namespace Autorizacao
