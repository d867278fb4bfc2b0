/*
 * Sends search filters to the server through the holidays query and checks which ones it takes.
 * abrir puts the text into the PESQUISA parameter and reports the HTTP status of a refusal, while
 * descricoes reads the table without a filter. Each case reads the table before and after, so a
 * filter that changed data would show even if the status looked right.
 */
#include "sessaoteste.h"
#include "thttpcliente.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"
#include "vetoresfiltro.h"

#include <QTest>

// The search filter travels as text: the server must read it against the
// shape the client writes and the expressions the query lists, and refuse
// anything else before any SQL runs.

namespace {

const QString consultaFeriados = QStringLiteral("TBD_Feriados.SQLPesquisa");

// Opens the holidays search with that filter; answers the HTTP status of a
// refusal (0 when it was accepted) and the rows found.
int abrir(const QString &filtro, int *linhas = nullptr)
{
    TOrvikClientDataSet dados;
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(consultaFeriados);
    dados.Parametros().ParamByName(QStringLiteral("PESQUISA")) = AddParamStr(QStringLiteral("PESQUISA"), filtro);
    try {
        dados.Open();
    } catch (const EIdHTTPProtocolException &e) {
        // Only an HTTP status counts as a refusal. Other exceptions pass through and fail the
        // case, and linhas keeps the value the caller gave it.
        return e.ErrorCode();
    }
    if (linhas)
        *linhas = dados.RecordCount();
    return 0;
}

// The names in the order the server returns them. Comparing two such lists also notices a changed
// order, not just missing or added rows.
QStringList descricoes()
{
    TOrvikClientDataSet dados;
    TConexaoBanco::CriarConexaoDinamica(&dados);
    dados.SetClasseMetodoServidor(consultaFeriados);
    dados.Open();
    QStringList r;
    for (dados.First(); !dados.Eof(); dados.Next())
        r.append(dados.GetStr(QStringLiteral("TDESCRICAO")));
    return r;
}

} // namespace

class TstFiltroServidor final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filtroHostilRecusado_data();
    void filtroHostilRecusado();
    void vetoresDoClienteAceitos_data();
    void vetoresDoClienteAceitos();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstFiltroServidor::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstFiltroServidor::filtroHostilRecusado_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::newRow("aspas fecham o literal") << "UPPER(TDESCRICAO) CONTAINING UPPER('x') OR 1=1 --')";
    QTest::newRow("literal sem fim") << "TDESCRICAO = 'Natal";
    QTest::newRow("comentário de linha") << "CHAVE = 1 -- resto";
    QTest::newRow("comentário de bloco") << "CHAVE = 1 /* resto */";
    QTest::newRow("segundo comando") << "CHAVE = 1; DELETE FROM TFERIADOS";
    // The quotes close early, so the text starts as a harmless comparison and goes on as a second
    // command.
    QTest::newRow("segundo comando no literal") << "CHAVE = '1'; DELETE FROM TFERIADOS; --'";
    QTest::newRow("OR") << "CHAVE = 1 OR 1 = 1";
    QTest::newRow("UNION") << "CHAVE = 1 UNION SELECT TDESCRICAO, TCHAVEACESSO, 1 FROM TUSUARIOS";
    QTest::newRow("subconsulta como valor") << "CHAVE = (SELECT MAX(CHAVE) FROM TUSUARIOS)";
    QTest::newRow("expressão fora do catálogo") << "NANOFERIADO = 2020";
    QTest::newRow("coluna de outra tabela") << "UPPER(TCHAVEACESSO) CONTAINING UPPER('a')";
    QTest::newRow("função fora do catálogo") << "LENGTH(TDESCRICAO) > 1";
    // The shape and the column are right, so only the conversion of the value to the type of CHAVE
    // can refuse it.
    QTest::newRow("valor que não converte") << "CHAVE > 'abc'";
    QTest::newRow("operador estranho") << "CHAVE LIKE '%'";
}

void TstFiltroServidor::filtroHostilRecusado()
{
    QFETCH(QString, filtro);
    const QStringList antes = descricoes();
    // Proves that the table has rows to lose; two empty lists would be equal whatever the filter
    // did.
    QVERIFY(antes.contains(QStringLiteral("Natal")));
    QCOMPARE(abrir(filtro), 400);
    QCOMPARE(descricoes(), antes);
}

void TstFiltroServidor::vetoresDoClienteAceitos_data()
{
    QTest::addColumn<QString>("filtro");
    // The expressions this query offers. Vectors written for other queries would rightly be
    // refused, so they are left out.
    const QStringList expressoes{QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO"),
                                 QStringLiteral("NDIAFERIADO || '/' || NMESFERIADO")};
    for (const VetorFiltro &v : vetoresFiltro()) {
        // all_of is true for an empty list, so a vector without conditions is sent as well.
        const bool daConsulta = std::all_of(v.condicoes.cbegin(), v.condicoes.cend(), [&](const CondicaoFiltro &c) {
            return expressoes.contains(c.expressao, Qt::CaseInsensitive);
        });
        if (daConsulta && v.alias.isEmpty())
            QTest::newRow(v.nome) << v.filtro;
    }
}

void TstFiltroServidor::vetoresDoClienteAceitos()
{
    QFETCH(QString, filtro);
    const QStringList antes = descricoes();
    // Starts at -1, which no row count can be, so the check below proves that abrir reached the
    // count.
    int linhas = -1;
    QCOMPARE(abrir(filtro, &linhas), 0);
    QVERIFY(linhas >= 0);
    QCOMPARE(descricoes(), antes);
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    TstFiltroServidor teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_filtroservidor.moc"
