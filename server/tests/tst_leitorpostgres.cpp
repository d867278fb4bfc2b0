// Reads on PostgreSQL go through libpq with statements prepared once per
// connection; their answers must be what Qt's driver gave, value for value
// and byte for byte on the wire. Runs when ORVIK_TEST_POSTGRES_URL is set;
// every table it makes is temporary, on its own connection.
#include "bancodados.h"
#include "catalogo.h"
#include "errorequisicao.h"
#include "leitura.h"

#include "escritorconjuntodados.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The rows as Qt's driver answers them, the way reads went before: the
// reference the libpq reader must match.
class LeitorQt final : public LeitorLinhas
{
public:
    explicit LeitorQt(QSqlQuery &consulta) : m_consulta(consulta), m_registro(consulta.record())
    {
        m_valores.resize(m_registro.count());
    }

    bool proxima() override
    {
        if (!m_consulta.next())
            return false;
        for (int i = 0; i < m_valores.size(); ++i)
            m_valores[i] = m_consulta.value(i);
        return true;
    }
    int colunas() const override { return m_registro.count(); }
    QString nome(int coluna) const override { return m_registro.fieldName(coluna); }
    Tipo tipo(int coluna) override
    {
        const QVariant &v = m_valores[coluna];
        if (v.isNull())
            return Tipo::Nulo;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return Tipo::Inteiro;
        case QMetaType::Double:
            return Tipo::Real;
        case QMetaType::QString:
            return Tipo::Texto;
        default:
            return Tipo::Outro;
        }
    }
    qint64 inteiro(int coluna) override { return m_valores[coluna].toLongLong(); }
    double real(int coluna) override { return m_valores[coluna].toDouble(); }
    QByteArrayView texto(int coluna) override
    {
        m_texto = m_valores[coluna].toString().toUtf8();
        return m_texto;
    }
    QVariant valor(int coluna) override { return m_valores[coluna]; }

private:
    QSqlQuery &m_consulta;
    QSqlRecord m_registro;
    QVariantList m_valores;
    QByteArray m_texto;
};

// One column of every type PostgreSQL holds for the schema, and a few more.
const char *const colunasBorda[] = {"I2", "I4", "I8", "R4", "R8", "VC", "TX", "CH", "DT", "TS", "TS6", "HR",
                                    "DIN", "NUM", "LG", "BT", "TZ", "NOMEPG"};

const char *const criarBorda =
    "CREATE TEMP TABLE BORDA (ORDEM INTEGER, I2 SMALLINT, I4 INTEGER, I8 BIGINT, R4 REAL, R8 DOUBLE PRECISION, "
    "VC VARCHAR(300), TX TEXT, CH CHAR(6), DT DATE, TS TIMESTAMP, TS6 TIMESTAMP(6), HR TIME, DIN NUMERIC(18,4), "
    "NUM NUMERIC, LG BOOLEAN, BT BYTEA, TZ TIMESTAMPTZ, NOMEPG NAME)";

const char *const linhasBorda[] = {
    "INSERT INTO BORDA (ORDEM) VALUES (1)",
    "INSERT INTO BORDA VALUES (2, 0, 0, 0, 0, 0, '', '', '', '2000-01-01', '2000-01-01 00:00:00', "
    "'2000-02-29 12:00:00', '00:00:00', 0, 0, FALSE, '\\x'::BYTEA, '2000-01-01 00:00:00+00', '')",
    "INSERT INTO BORDA VALUES (3, -32768, -2147483648, -9223372036854775808, -1.5e-38, -1.7976931348623157e308, "
    "'Ação \"aspas\" ''simples'' \\ barra', E'linha\\nnova\\ttab\\x01\\x1f fim', 'é', '0001-01-01', "
    "'0001-01-01 00:00:00', '1999-12-31 23:59:59.5', '23:59:59', -99999999999999.9999, -0.00000001, TRUE, "
    "'\\x00ff00'::BYTEA, '1970-01-01 00:00:00-03', 'pg_nome')",
    "INSERT INTO BORDA VALUES (4, 32767, 2147483647, 9223372036854775807, 3.4028235e38, 0.1, REPEAT('ç', 300), "
    "REPEAT('texto longo ', 5000), 'abcdef', '9999-12-31', '9999-12-31 23:59:59', '2024-02-29 13:14:15.123456', "
    "'12:34:56.5', 99999999999999.9999, 12345678901234567890.123456789, TRUE, '\\x000102feff00'::BYTEA, "
    "'2024-06-30 23:59:59.999+05:30', 'x')",
    "INSERT INTO BORDA VALUES (5, 1, 1, 1, 'NaN', 'Infinity', '{}[]:,\"\\/', '\u2028\U0001F600', ' a ', "
    "'2024-02-29', '2024-02-29 00:00:00.000001', '2024-12-31 23:59:59.999', '00:00:00.000001', 0.0001, 'NaN', "
    "FALSE, '\\x5c27'::BYTEA, '2024-01-01 12:00:00+00', 'Ñ')",
    "INSERT INTO BORDA VALUES (6, -1, -1, -1, '-Infinity', -0.0, 'null', 'NULL', '0', '1970-01-01', "
    "'1970-01-01 00:00:00', '1969-12-31 23:59:59', '23:59:59.999999', -0.0001, 1E+20, FALSE, NULL, NULL, NULL)",
};

// What a reader answers for one value, read while its row is current.
struct Lido
{
    LeitorLinhas::Tipo tipo;
    QVariant valor;
    qint64 inteiro = 0;
    double real = 0;
    QByteArray texto;
};
using Linha = QList<Lido>;

QList<Linha> lerTudo(LeitorLinhas &linhas)
{
    using Tipo = LeitorLinhas::Tipo;
    QList<Linha> todas;
    while (linhas.proxima()) {
        Linha linha;
        for (int i = 0; i < linhas.colunas(); ++i) {
            Lido lido{linhas.tipo(i), linhas.valor(i)};
            if (lido.tipo == Tipo::Inteiro || lido.tipo == Tipo::Real) {
                lido.inteiro = lido.tipo == Tipo::Inteiro ? linhas.inteiro(i) : 0;
                lido.real = linhas.real(i);
            } else if (lido.tipo == Tipo::Texto) {
                lido.texto = linhas.texto(i).toByteArray();
            }
            linha.append(lido);
        }
        todas.append(linha);
    }
    return todas;
}

QString selecaoBorda()
{
    QStringList colunas;
    for (const char *c : colunasBorda)
        colunas.append(QString::fromLatin1(c));
    return QStringLiteral("SELECT %1 FROM BORDA ORDER BY ORDEM").arg(colunas.join(QStringLiteral(", ")));
}

// The statements this connection keeps prepared under the reader's names.
int preparados(const QString &marca = QString())
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE name LIKE 'orvik\\_%' AND statement LIKE "
                       "'%%1%'")
            .arg(marca));
    return q.next() ? q.value(0).toInt() : -1;
}

qint64 lerNumero(const QString &sql, const QVariantMap &valores)
{
    qint64 n = -1;
    BancoDados::instancia().ler(sql, valores, [&](LeitorLinhas &linhas) {
        if (linhas.proxima())
            n = linhas.inteiro(0);
    });
    return n;
}

// The status of the failure a read throws; 0 when it reads.
int statusDaLeitura(const QString &sql, const QVariantMap &valores)
{
    try {
        BancoDados::instancia().ler(sql, valores, [](LeitorLinhas &linhas) {
            while (linhas.proxima()) {
            }
        });
    } catch (const ErroRequisicao &e) {
        return e.status();
    }
    return 0;
}

} // namespace

class TesteLeitorPostgres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void valoresComoODriver();
    void fracaoDeSegundo();
    void respostasIguais_data();
    void respostasIguais();
    void preparaUmaVez();
    void parametroRepetido();
    void limiteDeComandos();
    void novaConexao();
    void falhas();
    void transacao();
};

void TesteLeitorPostgres::initTestCase()
{
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    if (url.isEmpty())
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    BancoDados::configurar(url);
    BancoDados::instancia().executar(QString::fromLatin1(criarBorda));
    for (const char *linha : linhasBorda)
        BancoDados::instancia().executar(QString::fromUtf8(linha));
}

// Each value as Qt's driver types and gives it; the straight reads agree
// with it wherever they answer.
void TesteLeitorPostgres::valoresComoODriver()
{
    // A driver's query streams its rows, and any other statement on the
    // connection drops them: each side is read whole in turn.
    QList<Linha> diretas;
    QStringList nomes;
    BancoDados::instancia().ler(selecaoBorda(), {}, [&](LeitorLinhas &linhas) {
        diretas = lerTudo(linhas);
        for (int i = 0; i < linhas.colunas(); ++i)
            nomes.append(linhas.nome(i));
    });
    QSqlQuery consulta = BancoDados::instancia().executar(selecaoBorda());
    LeitorQt driver(consulta);
    const QList<Linha> doDriver = lerTudo(driver);
    QCOMPARE(nomes.size(), driver.colunas());
    for (int i = 0; i < driver.colunas(); ++i)
        QCOMPARE(nomes[i], driver.nome(i));
    QCOMPARE(diretas.size(), qsizetype(std::size(linhasBorda)));
    QCOMPARE(doDriver.size(), diretas.size());
    for (qsizetype l = 0; l < diretas.size(); ++l) {
        for (qsizetype i = 0; i < nomes.size(); ++i) {
            const Lido &lido = diretas[l][i];
            const Lido &esperado = doDriver[l][i];
            const QByteArray onde = QStringLiteral("linha %1, %2: %3 / %4")
                                        .arg(l + 1)
                                        .arg(nomes[i], lido.valor.toString().left(40), esperado.valor.toString().left(40))
                                        .toUtf8();
            QVERIFY2(lido.valor.typeId() == esperado.valor.typeId(), onde.constData());
            QVERIFY2(lido.valor.isNull() == esperado.valor.isNull(), onde.constData());
            const bool nan = esperado.valor.typeId() == QMetaType::Double && std::isnan(esperado.valor.toDouble());
            QVERIFY2(nan ? std::isnan(lido.valor.toDouble()) : lido.valor == esperado.valor, onde.constData());
            switch (lido.tipo) {
            case LeitorLinhas::Tipo::Nulo:
            case LeitorLinhas::Tipo::Inteiro:
            case LeitorLinhas::Tipo::Real:
            case LeitorLinhas::Tipo::Texto:
                QVERIFY2(esperado.tipo == lido.tipo, onde.constData());
                QVERIFY2(lido.inteiro == esperado.inteiro, onde.constData());
                QVERIFY2(nan || lido.real == esperado.real, onde.constData());
                QVERIFY2(lido.texto == esperado.texto, onde.constData());
                break;
            case LeitorLinhas::Tipo::DataHora:
            case LeitorLinhas::Tipo::Outro:
                // The driver gives a numeric as its text.
                QVERIFY2(esperado.tipo == LeitorLinhas::Tipo::Outro
                             || (esperado.tipo == LeitorLinhas::Tipo::Texto && lido.valor.typeId() == QMetaType::QString),
                         onde.constData());
                break;
            }
        }
    }
}

// Qt's driver rounded a fraction of a second to milliseconds, and so a
// moment just before midnight became the next day; the reads keep the
// second and the day that the database holds.
void TesteLeitorPostgres::fracaoDeSegundo()
{
    Consulta consulta;
    consulta.colunas = {Coluna{QStringLiteral("D"), TipoColuna::Data, 0},
                        Coluna{QStringLiteral("DH"), TipoColuna::DataHora, 0},
                        Coluna{QStringLiteral("H"), TipoColuna::Hora, 0}};
    EscritorConjuntoDados escritor;
    BancoDados::instancia().ler(
        QStringLiteral("SELECT CAST(:M AS TIMESTAMP)::DATE AS D, CAST(:M AS TIMESTAMP) AS DH, CAST(:M AS TIMESTAMP)::TIME AS H"),
        {{QStringLiteral("M"), QStringLiteral("2024-12-31 23:59:59.999999")}},
        [&](LeitorLinhas &linhas) { Leitura::escreverLinhas(escritor, linhas, consulta); });
    const QByteArray resposta = escritor.finalizar();
    QVERIFY2(resposta.contains(R"(["31/12/2024","31/12/2024 23:59:59","23:59:59"])"), resposta.constData());
}

// Every column of the table read as each type a query may declare for it:
// the common types straight, the rest through the driver's value.
void TesteLeitorPostgres::respostasIguais_data()
{
    QTest::addColumn<int>("tipo");
    const std::pair<const char *, TipoColuna> tipos[] = {
        {"chave", TipoColuna::Chave},       {"inteiro", TipoColuna::Inteiro}, {"referência", TipoColuna::Referencia},
        {"real", TipoColuna::Real},         {"dinheiro", TipoColuna::Dinheiro}, {"texto", TipoColuna::Texto},
        {"memo", TipoColuna::Memo},         {"lógico", TipoColuna::Logico},   {"data", TipoColuna::Data},
        {"data e hora", TipoColuna::DataHora}, {"hora", TipoColuna::Hora},    {"blob", TipoColuna::Blob},
    };
    for (const auto &[nome, tipo] : tipos)
        QTest::newRow(nome) << int(tipo);
}

void TesteLeitorPostgres::respostasIguais()
{
    QFETCH(int, tipo);
    Consulta consulta;
    for (const char *c : colunasBorda)
        consulta.colunas.append(Coluna{QString::fromLatin1(c), TipoColuna(tipo), 300});

    EscritorConjuntoDados pelaBiblioteca;
    BancoDados::instancia().ler(selecaoBorda(), {},
                                [&](LeitorLinhas &linhas) { Leitura::escreverLinhas(pelaBiblioteca, linhas, consulta); });
    EscritorConjuntoDados peloDriver;
    QSqlQuery q = BancoDados::instancia().executar(selecaoBorda());
    LeitorQt driver(q);
    Leitura::escreverLinhas(peloDriver, driver, consulta);

    const QByteArray direto = pelaBiblioteca.finalizar();
    const QByteArray esperado = peloDriver.finalizar();
    if (direto != esperado) {
        qsizetype i = 0;
        while (i < direto.size() && i < esperado.size() && direto[i] == esperado[i])
            ++i;
        QFAIL(("difere em " + QByteArray::number(i) + ": " + direto.mid(qMax(0, i - 60), 120) + "\nesperado: "
               + esperado.mid(qMax(0, i - 60), 120))
                  .constData());
    }
}

// One text read by many requests is prepared once, with each request's values.
void TesteLeitorPostgres::preparaUmaVez()
{
    const QString sql = QStringLiteral("SELECT I4 + :SOMA AS N FROM BORDA WHERE ORDEM = :ORDEM /* prepara_uma_vez */");
    for (int i = 0; i < 5; ++i)
        QCOMPARE(lerNumero(sql, {{QStringLiteral("SOMA"), i}, {QStringLiteral("ORDEM"), 2}}), qint64(i));
    QCOMPARE(preparados(QStringLiteral("prepara_uma_vez")), 1);
    QCOMPARE(lerNumero(sql, {{QStringLiteral("SOMA"), 7}, {QStringLiteral("ORDEM"), 6}}), qint64(6));
    QCOMPARE(preparados(QStringLiteral("prepara_uma_vez")), 1);
}

// A placeholder used twice takes its value in both places; a colon inside a
// text, a quoted name, a comment or a cast is no placeholder.
void TesteLeitorPostgres::parametroRepetido()
{
    const QString sql = QStringLiteral(
        "SELECT :A::INTEGER * 100 + :B::INTEGER * 10 + :A::INTEGER AS \"N:X\" FROM BORDA "
        "WHERE ORDEM = :B AND ':A' = ':' || 'A' -- :B\n AND VC IS DISTINCT FROM E'\\':A'");
    QCOMPARE(lerNumero(sql, {{QStringLiteral("A"), 3}, {QStringLiteral("B"), 4}}), qint64(343));
    // A name the statement does not hold is left out; one it holds and the
    // request lacks is null.
    QCOMPARE(lerNumero(QStringLiteral("SELECT COUNT(*) FROM BORDA WHERE :NADA::INTEGER IS NULL"),
                       {{QStringLiteral("OUTRO"), 1}}),
             qint64(std::size(linhasBorda)));
}

// A search makes a new text per filter: the statements kept stay within
// their bound, and a text dropped from them is prepared again when read.
void TesteLeitorPostgres::limiteDeComandos()
{
    const auto sql = [](int i) {
        return QStringLiteral("SELECT :N::INTEGER + %1 AS N /* limite_de_comandos */").arg(i);
    };
    for (int i = 0; i < 300; ++i)
        QCOMPARE(lerNumero(sql(i), {{QStringLiteral("N"), 1}}), qint64(i + 1));
    QVERIFY(preparados() <= 128);
    QVERIFY(preparados(QStringLiteral("limite_de_comandos")) > 64);
    QCOMPARE(lerNumero(sql(0), {{QStringLiteral("N"), 2}}), qint64(2));
    QCOMPARE(lerNumero(sql(299), {{QStringLiteral("N"), 2}}), qint64(301));
    QVERIFY(preparados() <= 128);
}

// A connection opened again has none of the former one's statements.
void TesteLeitorPostgres::novaConexao()
{
    const QString sql = QStringLiteral("SELECT :N::INTEGER AS N /* nova_conexao */");
    QCOMPARE(lerNumero(sql, {{QStringLiteral("N"), 1}}), qint64(1));
    BancoDados::configurar(qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL"));
    QCOMPARE(preparados(QStringLiteral("nova_conexao")), 0);
    QCOMPARE(lerNumero(sql, {{QStringLiteral("N"), 2}}), qint64(2));
    QCOMPARE(preparados(QStringLiteral("nova_conexao")), 1);
    // The temporary table went with the former connection.
    BancoDados::instancia().executar(QString::fromLatin1(criarBorda));
    for (const char *linha : linhasBorda)
        BancoDados::instancia().executar(QString::fromUtf8(linha));
}

// A value that does not fit its column is the request's fault (400); a
// statement the database refuses is the server's (500); neither leaves a
// statement half kept.
void TesteLeitorPostgres::falhas()
{
    QCOMPARE(statusDaLeitura(QStringLiteral("SELECT ORDEM FROM BORDA WHERE I4 = :N"), {{QStringLiteral("N"), "abc"}}),
             400);
    QCOMPARE(statusDaLeitura(QStringLiteral("SELECT ORDEM FROM BORDA WHERE I2 = :N"),
                             {{QStringLiteral("N"), qlonglong(1) << 40}}),
             400);
    QCOMPARE(statusDaLeitura(QStringLiteral("SELECT ORDEM FROM BORDA WHERE I4 = :N"), {{QStringLiteral("N"), 7}}), 0);
    QCOMPARE(statusDaLeitura(QStringLiteral("SELECT NAO_EXISTE FROM BORDA /* falhas */"), {}), 500);
    QCOMPARE(preparados(QStringLiteral("falhas")), 0);
}

// A read inside a transaction sees its writes; a read that fails there
// leaves the transaction failed, as any statement does.
void TesteLeitorPostgres::transacao()
{
    const QString contar = QStringLiteral("SELECT COUNT(*) FROM BORDA WHERE ORDEM = :ORDEM");
    const QVariantMap nova{{QStringLiteral("ORDEM"), 99}};
    {
        BancoDados::Transacao transacao;
        BancoDados::instancia().executar(QStringLiteral("INSERT INTO BORDA (ORDEM) VALUES (:ORDEM)"), nova);
        QCOMPARE(lerNumero(contar, nova), qint64(1));
        QCOMPARE(statusDaLeitura(QStringLiteral("SELECT ORDEM FROM BORDA WHERE I4 = :N"), {{QStringLiteral("N"), "x"}}),
                 400);
        QCOMPARE(statusDaLeitura(contar, nova), 500);
        QCOMPARE(statusDaLeitura(QStringLiteral("SELECT :N::INTEGER /* depois_da_falha */"), {{QStringLiteral("N"), 1}}),
                 500);
    }
    QCOMPARE(lerNumero(contar, nova), qint64(0));
    QCOMPARE(lerNumero(QStringLiteral("SELECT :N::INTEGER /* depois_da_falha */"), {{QStringLiteral("N"), 1}}), qint64(1));
}

QTEST_GUILESS_MAIN(TesteLeitorPostgres)

#include "tst_leitorpostgres.moc"
