/*
 * Runs one SQL text on a read-only SQLite connection, either to describe its columns, parameters
 * and tables or to fetch its rows within limits. Both entry points take the thread's connection
 * from conexao and compile through preparar, where the authorizer judges each access while SQLite
 * parses. What it refused and which tables it saw come back through the Guarda kept in the
 * connection. Execution then binds the values, steps under a deadline watched by the progress
 * handler, and hands raw rows to montar with the reason for any cut.
 */
#include "sqlleiturainterno.h"

#include "dinheirobanco.h"
#include "errorequisicao.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace SqlLeitura::Interno {

namespace {

// What the authorizer refused while a statement was prepared, so that the
// refusal names it, and the schema's tables it read; and the deadline the
// progress handler watches.
struct Guarda
{
    // Left by the authorizer for preparar to call once SQLite has returned, so that no exception
    // has to cross the library's C frames. Empty means that nothing was refused.
    std::function<void()> recusa;
    QStringList tabelas;
    // Set by executarSqlite just before it installs the progress handler, which reads it through
    // the same pointer.
    QDeadlineTimer prazo;
};

QString texto(const char *c)
{
    return c ? QString::fromUtf8(c) : QString();
}

// Reads of the schema's tables, except their secret columns and the
// server's internal tables, and the functions of plain SQL; nothing that
// writes, attaches another file, changes a setting or loads code.
int autorizar(void *dados, int acao, const char *a1, const char *a2, const char *, const char *)
{
    auto *guarda = static_cast<Guarda *>(dados);
    switch (acao) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ: {
        // For a read SQLite passes the table in the first name and the column in the second.
        const QString tabela = texto(a1);
        const QString coluna = texto(a2);
        if (const Tabela *t = tabelaLegivel(tabela)) {
            if (colunaSecreta(tabela, coluna)) {
                guarda->recusa = [tabela, coluna] { recusarColunaSecreta(tabela, coluna); };
                return SQLITE_DENY;
            }
            // Called for each column read, so a table is added just once, in the schema's spelling
            // and not the statement's.
            if (!guarda->tabelas.contains(t->nome))
                guarda->tabelas.append(t->nome);
            return SQLITE_OK;
        }
        // A read without a column (count(*)) of a name that is no table of
        // the database: a common table expression.
        const bool tabelaDoBanco = tabela.startsWith(u"sqlite_", Qt::CaseInsensitive)
                                   || std::any_of(Esquema::instancia().tabelas().cbegin(), Esquema::instancia().tabelas().cend(),
                                                  [&](const Tabela &t) { return t.nome.compare(tabela, Qt::CaseInsensitive) == 0; });
        // In WITH x AS (...) SELECT count(*) FROM x, the read of x arrives with an empty column
        // and passes. A real table that is not readable is refused even in that form, since its
        // name is in the schema or starts with sqlite_.
        if (coluna.isEmpty() && !tabelaDoBanco)
            return SQLITE_OK;
        guarda->recusa = [tabela] { recusarTabela(tabela); };
        return SQLITE_DENY;
    }
    case SQLITE_FUNCTION: {
        // For a function the name comes in the second argument; the first is unused by SQLite.
        const QString funcao = texto(a2);
        if (funcao.compare(u"load_extension", Qt::CaseInsensitive) != 0
            && funcao.compare(u"fts3_tokenizer", Qt::CaseInsensitive) != 0)
            return SQLITE_OK;
        guarda->recusa = [funcao] { recusarFuncao(funcao); };
        return SQLITE_DENY;
    }
    case SQLITE_PRAGMA:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        guarda->recusa = [] { recusarRecurso(); };
        return SQLITE_DENY;
    // Actions not listed above are denied, so an action code that SQLite adds later is refused
    // until it gets a case here.
    default:
        guarda->recusa = [] { recusarEscrita(); };
        return SQLITE_DENY;
    }
}

int progresso(void *dados)
{
    // A nonzero answer makes SQLite stop the running statement, and sqlite3_step then returns
    // SQLITE_INTERRUPT.
    return static_cast<Guarda *>(dados)->prazo.hasExpired() ? 1 : 0;
}

// This thread's read-only connection to the server's database file.
struct Conexao
{
    sqlite3 *banco = nullptr;
    Guarda guarda;

    // SQLite will not close a connection that still has unfinalized statements; each Instrucao is
    // a local of the call that uses it, so none is left when the thread ends. Closing null does
    // nothing.
    ~Conexao() { sqlite3_close(banco); }
};

Conexao &conexao()
{
    // One connection for each thread is what allows SQLITE_OPEN_NOMUTEX, which drops SQLite's own
    // locking. The object also stays at one address, which the authorizer's pointer to guarda
    // needs.
    thread_local Conexao c;
    if (c.banco)
        return c;
    const QByteArray arquivo = configuracao().banco.toUtf8();
    if (sqlite3_open_v2(arquivo.constData(), &c.banco, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. Its message belongs to that
        // handle, so it is copied before the close; the null then lets the next call try again and
        // keeps the destructor from closing twice.
        const QString erro = texto(sqlite3_errmsg(c.banco));
        sqlite3_close(c.banco);
        c.banco = nullptr;
        throw ErroRequisicao::interno(QStringLiteral("conexão somente leitura: %1").arg(erro));
    }
    // Waits up to 30 seconds for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(c.banco, 30000);
    DinheiroBanco::registrarSqlite(c.banco);
    sqlite3_set_authorizer(c.banco, autorizar, &c.guarda);
    // No text or blob, computed or read, larger than a whole answer may be.
    sqlite3_limit(c.banco, SQLITE_LIMIT_LENGTH, int(std::min<qint64>(configuracao().bytes, std::numeric_limits<int>::max())));
    return c;
}

struct Instrucao
{
    sqlite3_stmt *st = nullptr;
    ~Instrucao() { sqlite3_finalize(st); }
};

// One statement that only reads and answers columns, whose parameters are
// all named; anything else is refused.
std::unique_ptr<Instrucao> preparar(Conexao &c, const QString &sql)
{
    // Must outlive both compilations below, since resto points into this buffer.
    const QByteArray utf8 = sql.toUtf8();
    const char *const fim = utf8.constData() + utf8.size();
    // The guard outlives the statement: a refusal left from an earlier one would be reported in
    // place of a plain syntax error here, and its tables would be added to this one's.
    c.guarda.recusa = nullptr;
    c.guarda.tabelas.clear();
    auto instrucao = std::make_unique<Instrucao>();
    const char *resto = nullptr;
    if (sqlite3_prepare_v2(c.banco, utf8.constData(), int(utf8.size()), &instrucao->st, &resto) != SQLITE_OK) {
        // A denied access also makes the compilation fail, with a general message; the kept
        // refusal comes first because it names the table, column or function.
        if (c.guarda.recusa)
            c.guarda.recusa();
        recusarInvalido(texto(sqlite3_errmsg(c.banco)));
    }
    // SQLite reports success with a null statement when the text has only blanks or comments. The
    // code below needs a statement, so the refusal must not return.
    if (!instrucao->st)
        recusarVazio();
    // Only blanks and comments may follow the statement.
    Instrucao seguinte;
    // Compiles what is left: in "SELECT 1; -- fim" that yields no statement and passes, while
    // "SELECT 1; SELECT 2" yields a second one. A tail that does not compile is refused in the
    // same way.
    if (sqlite3_prepare_v2(c.banco, resto, int(fim - resto), &seguinte.st, nullptr) != SQLITE_OK || seguinte.st)
        recusarVarias();
    if (!sqlite3_stmt_readonly(instrucao->st))
        recusarEscrita();
    if (sqlite3_column_count(instrucao->st) == 0)
        recusarSemColunas();
    // Parameters count from 1 and the count is the largest index, so a lone ?3 gives 3 and leaves
    // 1 and 2 without a name. Such gaps, a bare ? and names such as @x or $x are refused.
    for (int p = 1; p <= sqlite3_bind_parameter_count(instrucao->st); ++p) {
        const char *nome = sqlite3_bind_parameter_name(instrucao->st, p);
        if (!nome || nome[0] != ':')
            recusarParametro(nome ? texto(nome) : QStringLiteral("?"));
    }
    return instrucao;
}

QString nomeParametro(sqlite3_stmt *st, int p)
{
    // Skips the colon, which is there because preparar refused other forms. SQLite takes :id and
    // :ID as two parameters; in upper case both get the one value under ID, so the caller's map
    // must have upper-case keys.
    return texto(sqlite3_bind_parameter_name(st, p) + 1).toUpper();
}

void vincular(sqlite3_stmt *st, int p, const QVariant &valor)
{
    const auto textoIso = [&](const QString &t) {
        const QByteArray b = t.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, as b is gone when the lambda
        // returns.
        sqlite3_bind_text(st, p, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    };
    switch (valor.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        sqlite3_bind_int64(st, p, valor.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(st, p, valor.toDouble());
        break;
    case QMetaType::QDate:
        textoIso(valor.toDate().toString(Qt::ISODate));
        break;
    case QMetaType::QDateTime:
        textoIso(valor.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"));
        break;
    case QMetaType::QTime:
        textoIso(valor.toTime().toString(u"HH:mm:ss"));
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = valor.toByteArray();
        sqlite3_bind_blob(st, p, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        if (valor.isNull() || !valor.isValid())
            sqlite3_bind_null(st, p);
        else
            textoIso(valor.toString());
    }
}

// The schema's column types as SQLite keeps their declarations.
std::optional<TipoColuna> tipoDeclarado(const QString &declaracao, int *tamanho)
{
    // A money column answers its amount in reais; an expression over it
    // reads it through REAIS(column).
    if (DinheiroBanco::declaracaoSqlite(declaracao))
        return TipoColuna::Dinheiro;
    const QString d = declaracao.trimmed().toUpper();
    // VARCHAR(40) gives 40; without a length the text between the parentheses is empty and the
    // size becomes 0.
    if (d.startsWith(u"VARCHAR")) {
        *tamanho = d.section(u'(', 1).section(u')', 0, 0).toInt();
        return TipoColuna::Texto;
    }
    // Matches anywhere in the declaration, so INTEGER, BIGINT and SMALLINT all land here.
    if (d.contains(u"INT"))
        return TipoColuna::Inteiro;
    if (d.startsWith(u"DOUBLE") || d == u"REAL" || d == u"FLOAT" || d.startsWith(u"NUMERIC"))
        return TipoColuna::Real;
    if (d == u"DATE")
        return TipoColuna::Data;
    if (d.startsWith(u"TIMESTAMP"))
        return TipoColuna::DataHora;
    if (d == u"TIME")
        return TipoColuna::Hora;
    if (d == u"TEXT")
        return TipoColuna::Texto;
    if (d == u"BLOB")
        return TipoColuna::Blob;
    // SQLite has no declared type for an expression, which reaches this function as an empty text;
    // the tests from VARCHAR down do not match it, and the type stays open for montar.
    return std::nullopt;
}

// What the value takes in the answer (sqlleiturainterno.h).
qint64 tamanhoBruto(sqlite3_stmt *st, int coluna)
{
    // Measures the value where SQLite holds it, so that a row over the limit is dropped before it
    // is copied into Qt values.
    switch (sqlite3_column_type(st, coluna)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return tamanhoNumero;
    case SQLITE_TEXT:
        return tamanhoTexto(reinterpret_cast<const char *>(sqlite3_column_text(st, coluna)), sqlite3_column_bytes(st, coluna));
    case SQLITE_BLOB:
        return tamanhoBytes(sqlite3_column_bytes(st, coluna));
    default:
        return tamanhoNulo;
    }
}

QVariant valorBruto(sqlite3_stmt *st, int coluna)
{
    // Goes by the type of this value and not of its column, since SQLite lets one column hold
    // different types from row to row.
    switch (sqlite3_column_type(st, coluna)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(st, coluna));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, coluna);
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, coluna)),
                                 sqlite3_column_bytes(st, coluna));
    case SQLITE_BLOB:
        // An empty blob comes as a null pointer with 0 bytes and gives an empty QByteArray,
        // distinct from the invalid QVariant used for NULL.
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, coluna)), sqlite3_column_bytes(st, coluna));
    default:
        return QVariant();
    }
}

} // namespace

Descricao descreverSqlite(const QString &sql)
{
    Conexao &c = conexao();
    // Compiling is enough to know names and tables; the statement is not stepped.
    const auto instrucao = preparar(c, sql);
    Descricao d;
    for (int i = 0; i < sqlite3_column_count(instrucao->st); ++i)
        d.colunas.append(texto(sqlite3_column_name(instrucao->st, i)));
    for (int p = 1; p <= sqlite3_bind_parameter_count(instrucao->st); ++p) {
        const QString nome = nomeParametro(instrucao->st, p);
        if (!d.parametros.contains(nome))
            d.parametros.append(nome);
    }
    // Copied out because the next preparar on this thread clears the list.
    d.tabelas = c.guarda.tabelas;
    return d;
}

Resultado executarSqlite(const QString &sql, const QVariantMap &valores)
{
    Conexao &c = conexao();
    const auto instrucao = preparar(c, sql);
    sqlite3_stmt *st = instrucao->st;
    for (int p = 1; p <= sqlite3_bind_parameter_count(st); ++p) {
        const QString nome = nomeParametro(st, p);
        if (!valores.contains(nome))
            faltaParametro(nome);
        vincular(st, p, valores.value(nome));
    }

    QList<ColunaBruta> colunas;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        ColunaBruta coluna{texto(sqlite3_column_name(st, i)), std::nullopt, 0};
        coluna.tipo = tipoDeclarado(texto(sqlite3_column_decltype(st, i)), &coluna.tamanho);
        colunas.append(coluna);
    }

    const Configuracao &limites = configuracao();
    // The time starts after compiling and binding. The product is taken in 64 bits, and montar
    // receives the same deadline, not a new one.
    c.guarda.prazo = QDeadlineTimer(qint64(limites.segundos) * 1000);
    sqlite3_progress_handler(c.banco, 1000, progresso, &c.guarda);
    // The connection serves later calls of this thread, so the handler is removed on every way
    // out, exceptions included.
    const auto semPrazo = qScopeGuard([&c] { sqlite3_progress_handler(c.banco, 0, nullptr, nullptr); });
    QList<QVariantList> linhas;
    qint64 bytes = 0;
    Resultado::Corte corte = Resultado::Corte::Nenhum;
    while (corte == Resultado::Corte::Nenhum) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_INTERRUPT)
            tempoEsgotado();
        // A text or blob over the length limit is an answer over its bytes.
        if (rc == SQLITE_TOOBIG) {
            corte = Resultado::Corte::Bytes;
            break;
        }
        if (rc != SQLITE_ROW)
            falhaExecucao(texto(sqlite3_errmsg(c.banco)));
        // Checked with one more row in hand: with a limit of 100, exactly 100 rows end at
        // SQLITE_DONE uncut, and only a 101st marks the cut.
        if (linhas.size() == limites.linhas) {
            corte = Resultado::Corte::Linhas;
            break;
        }
        qint64 tamanho = tamanhoLinha;
        for (int i = 0; i < colunas.size(); ++i)
            tamanho += tamanhoBruto(st, i);
        // A row goes in whole or not at all: with 900 bytes held and a limit of 1000, a row of 100
        // fits and one of 150 ends the answer.
        if (bytes + tamanho > limites.bytes) {
            corte = Resultado::Corte::Bytes;
            break;
        }
        bytes += tamanho;
        QVariantList linha;
        linha.reserve(colunas.size());
        for (int i = 0; i < colunas.size(); ++i)
            linha.append(valorBruto(st, i));
        linhas.append(std::move(linha));
    }
    return montar(colunas, std::move(linhas), corte, c.guarda.prazo);
}

} // namespace SqlLeitura::Interno
