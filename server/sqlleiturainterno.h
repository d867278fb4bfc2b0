#pragma once

#include "esquema.h"
#include "sqlleitura.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// What the two databases' sides of SqlLeitura share.
namespace SqlLeitura::Interno {

const Configuracao &configuracao();

// A table a statement may read: the schema's, except the server's internal
// bookkeeping (nullptr for any other name).
const Tabela *tabelaLegivel(QStringView tabela);
// The schema's secret columns (the stored access keys, sealed passwords).
bool colunaSecreta(QStringView tabela, QStringView coluna);

// The refusals, with the text the client shows.
[[noreturn]] void recusarVazio();
[[noreturn]] void recusarVarias();
[[noreturn]] void recusarEscrita();
// Settings, transactions, other database files.
[[noreturn]] void recusarRecurso();
[[noreturn]] void recusarSemColunas();
[[noreturn]] void recusarParametro(const QString &escrito);
[[noreturn]] void recusarTabela(const QString &tabela);
[[noreturn]] void recusarColunaSecreta(const QString &tabela, const QString &coluna);
[[noreturn]] void recusarProtegida();
[[noreturn]] void recusarFuncao(const QString &funcao);
[[noreturn]] void faltaParametro(const QString &nome);
// The database did not accept the text (400) or failed while running it
// (422); the database's own words follow as the detail.
[[noreturn]] void recusarInvalido(const QString &detalhe);
[[noreturn]] void falhaExecucao(const QString &detalhe);
[[noreturn]] void tempoEsgotado();

// What a value takes in the answer, at most, with its separator: a text of
// UTF-8 bytes, a blob of bytes, a number, a null.
constexpr qint64 tamanhoSeparador = 1;
constexpr qint64 tamanhoNumero = 26;
constexpr qint64 tamanhoNulo = 5;
// What a row adds besides its values.
constexpr qint64 tamanhoLinha = 3;
qint64 tamanhoTexto(const char *utf8, qsizetype bytes);
qint64 tamanhoBytes(qsizetype bytes);

// tempoEsgotado() once the deadline has passed.
void conferirPrazo(const QDeadlineTimer &prazo);

// A column as the database answered it: its declared type, when it has one
// the schema's types can stand for.
struct ColunaBruta
{
    QString nome;
    std::optional<TipoColuna> tipo;
    int tamanho = 0;
};
// Types each column (a column without a type, or whose values do not fit
// its type, is typed by its values) and converts the values to ValorJson's
// Qt types, within the deadline. Raw values are integers, floating-point
// numbers, texts, bytes or null.
Resultado montar(const QList<ColunaBruta> &colunas, QList<QVariantList> linhas, Resultado::Corte corte,
                 const QDeadlineTimer &prazo);

Descricao descreverSqlite(const QString &sql);
Resultado executarSqlite(const QString &sql, const QVariantMap &valores);
Descricao descreverPostgres(const QString &sql);
Resultado executarPostgres(const QString &sql, const QVariantMap &valores);
void concederPostgres();

} // namespace SqlLeitura::Interno
