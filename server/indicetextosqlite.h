#pragma once

#include <QString>
#include <QStringList>

struct Tabela;
class BancoDados;

// A search for a part of a text (UPPER(x) LIKE '%text%') is served by no
// B-tree. On SQLite each column a table searches so (Tabela::indicesTexto)
// gets an FTS5 table of its trigrams, with the table as its content and
// kept by triggers; a search narrows its rows to those the trigrams find and
// still applies its own condition, so the answer is the same as without.
namespace IndiceTextoSqlite {

// Makes the trigram table `nome` of `coluna` and its triggers when missing,
// and fills it from the rows already there.
void criar(BancoDados &banco, const Tabela &tabela, const QString &nome, const QString &coluna);

// The statements that remove the trigram table `nome` and its triggers (a
// bulk load writes the rows without them and has criar() build them again).
QStringList remocao(const QString &nome);

// The condition keeping the rows of `chave` (the table's key as the query
// names it) whose column may hold `texto`, with `parametro` bound to
// valorPesquisa(texto); empty when the text is too short for trigrams.
QString restricao(const QString &nome, const QString &chave, const QString &parametro, const QString &texto);
QString valorPesquisa(const QString &texto);

} // namespace IndiceTextoSqlite
