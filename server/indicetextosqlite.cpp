#include "indicetextosqlite.h"

#include "bancodados.h"
#include "esquema.h"

#include <QSqlQuery>

namespace IndiceTextoSqlite {

namespace {

QString gatilho(const QString &nome, QStringView evento) { return nome + u'_' + evento.toString(); }

} // namespace

void criar(BancoDados &banco, const Tabela &tabela, const QString &nome, const QString &coluna)
{
    // The key is the table's rowid (CHAVE INTEGER PRIMARY KEY), so a row's
    // trigrams are found and removed by it.
    const QString chave = tabela.colunas.constFirst().nome;
    QSqlQuery existe = banco.executar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :NOME"),
                                      {{QStringLiteral("NOME"), nome}});
    if (!existe.next()) {
        // Trigrams fold case over the whole of Unicode, SQLite's UPPER and
        // LIKE only ASCII: the rows found are a superset of the search's.
        banco.executar(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', content_rowid='%4', "
                                      "tokenize='trigram')")
                           .arg(nome, coluna, tabela.nome, chave));
        banco.executar(QStringLiteral("INSERT INTO %1(%1) VALUES ('rebuild')").arg(nome));
    }
    const QString inserir = QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (new.%3, new.%2);").arg(nome, coluna, chave);
    const QString remover =
        QStringLiteral("INSERT INTO %1(%1, rowid, %2) VALUES ('delete', old.%3, old.%2);").arg(nome, coluna, chave);
    banco.executar(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 BEGIN %3 END")
                       .arg(gatilho(nome, u"INS"), tabela.nome, inserir));
    banco.executar(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 BEGIN %3 END")
                       .arg(gatilho(nome, u"DEL"), tabela.nome, remover));
    banco.executar(QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2, %3 ON %4 BEGIN %5 %6 END")
                       .arg(gatilho(nome, u"UPD"), chave, coluna, tabela.nome, remover, inserir));
}

QStringList remocao(const QString &nome)
{
    QStringList instrucoes;
    for (const QStringView evento : {u"INS", u"DEL", u"UPD"})
        instrucoes.append(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(gatilho(nome, evento)));
    instrucoes.append(QStringLiteral("DROP TABLE IF EXISTS %1").arg(nome));
    return instrucoes;
}

QString restricao(const QString &nome, const QString &chave, const QString &parametro, const QString &texto)
{
    // A phrase of fewer than three characters has no trigram and matches
    // nothing: such a search reads the table.
    if (texto.toUcs4().size() < 3)
        return {};
    return QStringLiteral("%1 IN (SELECT rowid FROM %2 WHERE %2 MATCH :%3)").arg(chave, nome, parametro);
}

QString valorPesquisa(const QString &texto)
{
    // One quoted phrase: the text as typed, quotes doubled, no operator.
    return u'"' + QString(texto).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace IndiceTextoSqlite
