#include "bancodados.h"

#include "conexaobanco.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "indicetextosqlite.h"
#include "leitorpostgres.h"
#include "leitorsqlite.h"
#include "valorjson.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QTime>

#include <atomic>
#include <limits>
#include <stdexcept>

namespace {

std::unique_ptr<BancoDados> g_banco;

QString nomeConexaoDestaThread()
{
    static std::atomic<int> contador{0};
    thread_local const QString nome = QStringLiteral("orvik-%1").arg(++contador);
    return nome;
}

const QString formatoDataHora = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// SQLite keeps dates as "yyyy-MM-dd[ HH:mm:ss]" texts; large answers read
// many of them, so they are taken apart by position.
int digitos(QStringView t, qsizetype inicio, qsizetype quantidade)
{
    int n = 0;
    for (qsizetype i = inicio; i < inicio + quantidade; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

QDate dataIso(QStringView t)
{
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return QDate::fromString(t.toString(), Qt::ISODate);
    return QDate(digitos(t, 0, 4), digitos(t, 5, 2), digitos(t, 8, 2));
}

QTime horaIso(QStringView t)
{
    if (t.size() < 8 || t[2] != u':' || t[5] != u':')
        return QTime::fromString(t.toString(), Qt::ISODate);
    return QTime(digitos(t, 0, 2), digitos(t, 3, 2), digitos(t, 6, 2));
}

} // namespace

void BancoDados::configurar(const QString &destino)
{
    LeitorSqlite::configurarProcesso();
    // A process that opens another database (a test) drops this thread's
    // connection to the former one, which conexao() would hand out again.
    if (g_banco && QSqlDatabase::contains(nomeConexaoDestaThread()))
        QSqlDatabase::removeDatabase(nomeConexaoDestaThread());
    g_banco.reset(new BancoDados(destino));
    // Open once now so that a wrong file or URL stops the start-up.
    g_banco->conexao();
}

BancoDados &BancoDados::instancia()
{
    return *g_banco;
}

BancoDados::BancoDados(const QString &destino)
    : m_destino(destino), m_sqlite(!DestinoPostgres(destino))
{
}

QSqlDatabase BancoDados::conexao()
{
    const QString nome = nomeConexaoDestaThread();
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen())
            return db;
    }
    QSqlDatabase db = AdicionarConexaoBanco(m_destino, nome);
    if (!db.open())
        throw std::runtime_error(("Não foi possível abrir o banco de dados: " + db.lastError().text()).toStdString());
    if (m_sqlite) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        DinheiroBanco::registrarSqlite(LeitorSqlite::bancoDe(db));
    } else {
        // Money's numeric comes as its exact text, never through a double.
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    return db;
}

QSqlQuery BancoDados::executar(const QString &sql, const QVariantMap &valores)
{
    QSqlQuery q(conexao());
    q.setForwardOnly(true);
    // PostgreSQL cannot prepare DDL; statements without values run as they
    // are (they hold no value from a request).
    if (valores.isEmpty()) {
        if (!q.exec(sql))
            throw ErroRequisicao::interno(QStringLiteral("banco de dados: %1 [%2]").arg(q.lastError().text(), sql));
        return q;
    }
    if (!q.prepare(sql))
        throw ErroRequisicao::interno(QStringLiteral("SQL inválido: %1 [%2]").arg(q.lastError().text(), sql));
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (!q.exec()) {
        const QString detalhe = QStringLiteral("banco de dados: %1 [%2]").arg(q.lastError().text(), sql);
        // SQLite compares a value that does not fit a column and finds no row.
        if (m_sqlite)
            throw ErroRequisicao::interno(detalhe);
        throw LeitorPostgres::falhaDeExecucao(q.lastError().nativeErrorCode().toLatin1(), detalhe);
    }
    return q;
}

void BancoDados::ler(const QString &sql, const QVariantMap &valores, const std::function<void(LeitorLinhas &)> &usar)
{
    if (m_sqlite) {
        LeitorSqlite::ler(conexao(), sql, valores, usar);
        return;
    }
    LeitorPostgres::ler(conexao(), sql, valores, usar);
}

bool BancoDados::existe(const QString &tabela, qint64 chave)
{
    return executar(QStringLiteral("SELECT 1 FROM %1 WHERE CHAVE = :CHAVE").arg(tabela), {{QStringLiteral("CHAVE"), chave}})
        .next();
}

QString BancoDados::tipoSql(const Coluna &coluna) const
{
    switch (coluna.tipo) {
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia:
        return QStringLiteral("INTEGER");
    case TipoColuna::Real:
        return QStringLiteral("DOUBLE PRECISION");
    case TipoColuna::Dinheiro:
        return DinheiroBanco::tipoSql(m_sqlite);
    case TipoColuna::Texto:
        // A sealed text is longer than what was typed.
        return coluna.selada ? QStringLiteral("TEXT") : QStringLiteral("VARCHAR(%1)").arg(coluna.tamanho);
    case TipoColuna::Logico:
        return QStringLiteral("SMALLINT");
    case TipoColuna::Data:
        return QStringLiteral("DATE");
    case TipoColuna::DataHora:
        return QStringLiteral("TIMESTAMP");
    case TipoColuna::Hora:
        return QStringLiteral("TIME");
    case TipoColuna::Memo:
        return QStringLiteral("TEXT");
    case TipoColuna::Blob:
        return m_sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA");
    }
    return QStringLiteral("TEXT");
}

QString BancoDados::ddlColuna(const Coluna &coluna, bool chavePrimaria) const
{
    // Logical columns start as 0 unless declared otherwise; a default is a
    // number the declaration wrote, never a request's value.
    QVariant padrao = coluna.padrao;
    if (!padrao.isValid() && coluna.tipo == TipoColuna::Logico)
        padrao = 0;
    const QString comPadrao = padrao.isValid() ? QStringLiteral(" DEFAULT %1").arg(padrao.toLongLong()) : QString();
    return coluna.nome + u' ' + tipoSql(coluna) + comPadrao
           + (chavePrimaria ? QStringLiteral(" NOT NULL PRIMARY KEY") : QString());
}

void BancoDados::criarEsquema()
{
    Transacao transacao;
    const QSqlDatabase db = conexao();
    const QStringList existentes = db.tables();
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        const bool existe = existentes.contains(t.nome, Qt::CaseInsensitive);
        if (!existe) {
            QStringList colunas;
            for (int i = 0; i < t.colunas.size(); ++i)
                colunas.append(ddlColuna(t.colunas[i], i == 0));
            executar(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.nome, colunas.join(QStringLiteral(", "))));
            continue;
        }
        // A table of an older database gets the columns declared since,
        // and its amounts kept as money once a real column is declared so.
        const QSqlRecord registro = db.record(m_sqlite ? t.nome : t.nome.toLower());
        for (const Coluna &c : t.colunas) {
            if (registro.indexOf(m_sqlite ? c.nome : c.nome.toLower()) < 0)
                executar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.nome, ddlColuna(c, false)));
            else if (c.tipo == TipoColuna::Dinheiro)
                converterEmDinheiro(t, c);
        }
    }
    if (!m_sqlite) {
        QSqlQuery q = executar(QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = 'reais'"));
        if (!q.next() || q.value(0).toLongLong() == 0)
            executar(DinheiroBanco::funcaoPostgres());
    }
    // Every foreign key is indexed (the rows of a record, a person's
    // addresses and kinds, are read by it on every form and every check of a
    // person's rights, and a delete looks for the rows that refer to it), and
    // so is what a table declares it is looked up by.
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        for (const auto &[nome, colunas] : Esquema::indices(t))
            executar(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(nome, t.nome, colunas));
    }
    // A search for a part of a text (UPPER(x) LIKE '%text%') is served by
    // no B-tree: PostgreSQL's trigram index of the column serves it as the
    // search writes it; on SQLite the search asks FTS5's trigrams first.
    if (m_sqlite) {
        for (const Tabela &t : Esquema::instancia().tabelas()) {
            for (const auto &[nome, coluna] : Esquema::indicesTexto(t))
                IndiceTextoSqlite::criar(*this, t, nome, coluna);
        }
    } else if (trigramas()) {
        for (const Tabela &t : Esquema::instancia().tabelas()) {
            for (const auto &[nome, coluna] : Esquema::indicesTexto(t))
                executar(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin (UPPER(%3) gin_trgm_ops)")
                             .arg(nome, t.nome, coluna));
        }
    }
    transacao.confirmar();
}

bool BancoDados::trigramas()
{
    if (executar(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'pg_trgm'")).next())
        return true;
    if (!executar(QStringLiteral("SELECT 1 FROM pg_available_extensions WHERE name = 'pg_trgm'")).next())
        return false;
    // The extension needs the right to create in the database; without it
    // the schema is made all the same, and those searches read their table.
    executar(QStringLiteral("SAVEPOINT TRIGRAMAS"));
    QSqlQuery criar(conexao());
    if (criar.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"))) {
        executar(QStringLiteral("RELEASE SAVEPOINT TRIGRAMAS"));
        return true;
    }
    executar(QStringLiteral("ROLLBACK TO SAVEPOINT TRIGRAMAS"));
    return false;
}

void BancoDados::converterEmDinheiro(const Tabela &tabela, const Coluna &coluna)
{
    if (m_sqlite) {
        // SQLite cannot change a column's type: the amounts move to a new
        // column of money's type under the same name.
        QString declarado;
        QSqlQuery info = executar(QStringLiteral("PRAGMA table_info(%1)").arg(tabela.nome));
        while (info.next()) {
            if (info.value(1).toString().compare(coluna.nome, Qt::CaseInsensitive) == 0)
                declarado = info.value(2).toString();
        }
        if (DinheiroBanco::declaracaoSqlite(declarado))
            return;
        const QString antiga = coluna.nome + QStringLiteral("_ANTERIOR_DINHEIRO");
        executar(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(tabela.nome, coluna.nome, antiga));
        executar(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(tabela.nome, ddlColuna(coluna, false)));
        executar(QStringLiteral("UPDATE %1 SET %2 = CAST(ROUND(%3 * %4) AS INTEGER)")
                     .arg(tabela.nome, coluna.nome, antiga)
                     .arg(Dinheiro::Escala));
        executar(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela.nome, antiga));
        return;
    }
    QSqlQuery q = executar(QStringLiteral("SELECT data_type FROM information_schema.columns "
                                          "WHERE table_schema = current_schema() AND table_name = :TABELA "
                                          "AND column_name = :COLUNA"),
                           {{QStringLiteral("TABELA"), tabela.nome.toLower()},
                            {QStringLiteral("COLUNA"), coluna.nome.toLower()}});
    if (q.next() && q.value(0).toString() != u"numeric")
        executar(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING ROUND(%2::NUMERIC, 4)")
                     .arg(tabela.nome, coluna.nome, DinheiroBanco::tipoSql(false)));
}

QVariant BancoDados::paraBanco(const QVariant &valor, const Coluna &coluna) const
{
    if (valor.isNull() || !valor.isValid())
        return QVariant();
    QVariant v = valor;
    // A text whose code did not say the column's type is read as the
    // column's Brazilian text ("5" for a key, "17/05/2024" for a date).
    if (v.typeId() == QMetaType::QString && coluna.tipo != TipoColuna::Texto && coluna.tipo != TipoColuna::Memo) {
        QString erro;
        const auto lido = ValorJson::ler(QJsonValue(v.toString()), coluna.tipoWire(), &erro);
        if (!lido)
            throw ErroRequisicao(400, QStringLiteral("Campo %1: %2").arg(coluna.nome, erro));
        v = *lido;
        if (v.isNull())
            return v;
    }
    // The platform's zero date-time is how the client writes "no date".
    if ((coluna.tipo == TipoColuna::Data || coluna.tipo == TipoColuna::DataHora)
        && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) && v.toDate() == QDate(1899, 12, 30)
        && (v.typeId() == QMetaType::QDate || v.toDateTime().time() == QTime(0, 0)))
        return QVariant();
    const auto naoConverte = [&]() {
        return ErroRequisicao(400, QStringLiteral("Campo %1: o valor \"%2\" não pode ser gravado nesta coluna.")
                                       .arg(coluna.nome, v.toString().left(60)));
    };
    switch (coluna.tipo) {
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia:
    case TipoColuna::Logico: {
        bool ok = false;
        qint64 n = 0;
        if (v.typeId() == QMetaType::Double) {
            const auto exato = ValorJson::inteiroExato(v.toDouble());
            ok = exato.has_value();
            n = exato.value_or(0);
        } else {
            n = v.toLongLong(&ok);
        }
        if (!ok)
            throw naoConverte();
        if (coluna.tipo == TipoColuna::Logico)
            return n != 0 ? 1 : 0;
        // The columns and the client's integers have 32 bits; keys and
        // references are never negative.
        const bool chave = coluna.tipo != TipoColuna::Inteiro;
        if (n > std::numeric_limits<qint32>::max() || n < (chave ? 0 : std::numeric_limits<qint32>::min()))
            throw ErroRequisicao(400, QStringLiteral("Campo %1: o valor %2 está fora do intervalo aceito.")
                                          .arg(coluna.nome)
                                          .arg(n));
        return qlonglong(n);
    }
    case TipoColuna::Real: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            throw naoConverte();
        return d;
    }
    case TipoColuna::Dinheiro:
        if (const auto guardado = DinheiroBanco::paraBanco(v, m_sqlite))
            return *guardado;
        throw naoConverte();
    case TipoColuna::Texto:
    case TipoColuna::Memo: {
        const QString texto = ValorJson::texto(v, coluna.tipoWire());
        if (texto.contains(QChar(0)))
            throw ErroRequisicao(400, QStringLiteral("O valor do campo %1 contém um caractere nulo.").arg(coluna.nome));
        if (coluna.tipo == TipoColuna::Texto && texto.size() > coluna.tamanho)
            throw ErroRequisicao(400, QStringLiteral("O valor do campo %1 excede o tamanho de %2 caracteres.")
                                          .arg(coluna.nome)
                                          .arg(coluna.tamanho));
        return texto;
    }
    case TipoColuna::Data:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(Qt::ISODate);
        throw naoConverte();
    case TipoColuna::DataHora:
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(formatoDataHora);
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0)).toString(formatoDataHora);
        throw naoConverte();
    case TipoColuna::Hora:
        if (v.typeId() == QMetaType::QTime)
            return v.toTime().toString(u"HH:mm:ss");
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().time().toString(u"HH:mm:ss");
        throw naoConverte();
    case TipoColuna::Blob:
        return v.toByteArray();
    }
    return v;
}

QVariant BancoDados::doBanco(const QVariant &valor, TipoColuna tipo)
{
    if (valor.isNull())
        return QVariant();
    switch (tipo) {
    case TipoColuna::Chave:
    case TipoColuna::Inteiro:
    case TipoColuna::Referencia:
        return valor.toLongLong();
    case TipoColuna::Logico:
        return valor.toLongLong() != 0 ? 1 : 0;
    case TipoColuna::Real:
        return valor.toDouble();
    case TipoColuna::Dinheiro: {
        const auto d = DinheiroBanco::doBanco(valor, instancia().ehSqlite());
        return d ? QVariant(d->paraDouble()) : QVariant();
    }
    case TipoColuna::Texto:
    case TipoColuna::Memo:
        return valor.toString();
    case TipoColuna::Data:
        if (valor.typeId() == QMetaType::QString)
            return dataIso(valor.toString());
        return valor.toDate();
    case TipoColuna::DataHora:
        if (valor.typeId() == QMetaType::QString) {
            const QString texto = valor.toString();
            const QTime hora = texto.size() >= 19 ? horaIso(QStringView(texto).mid(11, 8)) : QTime(0, 0);
            return QDateTime(dataIso(texto), hora.isValid() ? hora : QTime(0, 0));
        }
        return valor.toDateTime();
    case TipoColuna::Hora:
        if (valor.typeId() == QMetaType::QString)
            return horaIso(valor.toString());
        return valor.toTime();
    case TipoColuna::Blob:
        return valor.toByteArray();
    }
    return valor;
}

BancoDados::Transacao::Transacao()
{
    BancoDados &banco = instancia();
    if (banco.m_sqlite)
        m_trava = std::make_unique<QMutexLocker<QMutex>>(&banco.m_escrita);
    m_conexao = banco.conexao();
    if (!m_conexao.transaction())
        throw ErroRequisicao::interno(QStringLiteral("início de transação: %1").arg(m_conexao.lastError().text()));
}

BancoDados::Transacao::~Transacao()
{
    if (!m_confirmada)
        m_conexao.rollback();
}

void BancoDados::Transacao::confirmar()
{
    if (!m_conexao.commit())
        throw ErroRequisicao::interno(QStringLiteral("confirmação de transação: %1").arg(m_conexao.lastError().text()));
    m_confirmada = true;
}
