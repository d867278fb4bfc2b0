#pragma once

#include "chamada.h"
#include "sessao.h"

#include "valortipado.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

// The stored SQL scripts and the SQL console on the server side. No SQL text
// from a request ever runs: a script runs by its key, as an administrator
// stored it, and the console's text only as the master user's; both through
// SqlLeitura (one read-only statement, cap and time-out).
namespace ScriptsServidor {

// TdmServerScripts/DescreverScript(script key): the result columns and the
// named parameters of the stored script, without running it:
// [{"COLUNAS": [...], "PARAMETROS": [...]}].
QByteArray descreverScript(const Chamada &c);

// TdmServerScripts/ConsultarSQL(text): the master user's console. Answers
// [dataset]; every statement, run or refused, goes to the audit trail with
// its text and the user.
QByteArray consultarSql(const Chamada &c);

// TBD_ScriptSQL.SQLScript: SCRIPT must be the integer key of an active
// script; its parameters are bound by name, each converted to the type
// stored for it.
QByteArray executarScript(const Sessao &sessao, const QList<ValorTipado> &parametros);

// What a stored script's text must be: one read-only statement that reads
// only tables its author (the session that saves it) may view.
void conferirScript(const Sessao &sessao, const QVariantMap &valores);

} // namespace ScriptsServidor
