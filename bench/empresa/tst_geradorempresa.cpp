// The ten-year company at a small scale, on SQLite and (when
// ORVIK_TEST_POSTGRES_URL is set) PostgreSQL: every reference points at a
// row that exists, the documents agree with their lines and payments, the
// same seed gives the same rows, and the server serves the database and
// hands out keys past the generated ones.

#include "bancodireto.h"
#include "clientehttp.h"
#include "esquema.h"
#include "geradorempresa.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr double escala = 0.001;

qint64 um(const BancoDireto &banco, const QString &sql)
{
    QSqlQuery q = banco.executar(sql);
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

class TesteGeradorEmpresa : public QObject
{
    Q_OBJECT

public:
    explicit TesteGeradorEmpresa(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void referenciasExistem();
    void documentosConferem();
    void mesmaSementeMesmasLinhas();
    void servidorContinuaAsChaves();

private:
    QString m_postgres;
    QTemporaryDir m_pasta;
    QString m_banco;
    GeradorEmpresa::Resultado m_resultado;
};

void TesteGeradorEmpresa::initTestCase()
{
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    if (m_postgres.isEmpty()) {
        m_banco = m_pasta.filePath(QStringLiteral("empresa.sqlite"));
    } else {
        m_banco = m_postgres;
        const QString erro = EsvaziarPostgres(m_banco);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    GeradorEmpresa::Opcoes opcoes;
    opcoes.escala = escala;
    m_resultado = GeradorEmpresa::gerar(m_banco, opcoes);
    QVERIFY2(m_resultado.erro.isEmpty(), qPrintable(m_resultado.erro));
    QVERIFY(m_resultado.bytes > 0);
    BancoDireto banco(m_banco);
    for (const auto &[tabela, linhas] : std::as_const(m_resultado.linhas)) {
        QVERIFY2(linhas > 0, qPrintable(tabela));
        QCOMPARE(um(banco, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), linhas);
        QCOMPARE(um(banco, QStringLiteral("SELECT MAX(CHAVE) FROM %1").arg(tabela)), linhas);
    }
}

void TesteGeradorEmpresa::referenciasExistem()
{
    BancoDireto banco(m_banco);
    for (const auto &[nome, linhas] : std::as_const(m_resultado.linhas)) {
        const Tabela *tabela = Esquema::instancia().tabela(nome);
        QVERIFY(tabela);
        for (const Coluna &c : tabela->colunas) {
            if (c.tipo != TipoColuna::Referencia)
                continue;
            const qint64 orfas = um(banco, QStringLiteral("SELECT COUNT(*) FROM %1 T WHERE T.%2 IS NOT NULL AND NOT EXISTS "
                                                          "(SELECT 1 FROM %3 R WHERE R.CHAVE = T.%2)")
                                               .arg(nome, c.nome, c.tabelaReferida));
            QVERIFY2(orfas == 0, qPrintable(QStringLiteral("%1.%2: %3 sem registro").arg(nome, c.nome).arg(orfas)));
        }
    }
}

void TesteGeradorEmpresa::documentosConferem()
{
    BancoDireto banco(m_banco);
    const GeradorEmpresa::Forma forma = GeradorEmpresa::Forma::de(escala);
    struct Caso
    {
        const char *o_que;
        QString sql;
    };
    const Caso casos[] = {
        {"pedidos cujo total não é a soma dos itens",
         QStringLiteral("SELECT COUNT(*) FROM TPEDIDOS_VENDA P WHERE P.NVALOR_TOTAL <> "
                        "(SELECT SUM(I.NVALOR_TOTAL) FROM TITENS_PEDIDO_VENDA I WHERE I.NCHPEDIDO_VENDA = P.CHAVE)")},
        {"notas cujo total não é a soma dos itens",
         QStringLiteral("SELECT COUNT(*) FROM TNOTAS_FISCAIS N WHERE N.NVALOR_TOTAL <> "
                        "(SELECT SUM(I.NVALOR_TOTAL) FROM TITENS_NOTA_FISCAL I WHERE I.NCHNOTA_FISCAL = N.CHAVE)")},
        {"notas sem autorização",
         QStringLiteral("SELECT COUNT(*) FROM TNOTAS_FISCAIS N WHERE NOT EXISTS (SELECT 1 FROM TXMLS_NOTAS_FISCAIS X "
                        "WHERE X.NCHNOTA_FISCAL = N.CHAVE AND X.NTIPO_XML = 0)")},
        {"cancelamentos de notas não canceladas",
         QStringLiteral("SELECT COUNT(*) FROM TXMLS_NOTAS_FISCAIS X JOIN TNOTAS_FISCAIS N ON N.CHAVE = X.NCHNOTA_FISCAL "
                        "WHERE X.NTIPO_XML = 2 AND N.LCANCELADA <> 1")},
        {"parcelas quitadas sem exatamente um pagamento do mesmo valor",
         QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER C WHERE C.NSTATUS = 2 AND 1 <> (SELECT COUNT(*) FROM "
                        "TPAGAMENTOSRECEBIDOS P WHERE P.NCONTA = C.CHAVE AND P.NVALOR = C.NVALORTOTAL)")},
        {"pagamentos de parcelas em aberto ou inexistentes",
         QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSEFETUADOS P WHERE NOT EXISTS (SELECT 1 FROM TCONTASPAGAR C "
                        "WHERE C.CHAVE = P.NCONTA AND C.NSTATUS = 2)")},
        {"movimentos bancários de recebimento sem o seu pagamento",
         QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_BANCARIAS M WHERE M.NTIPOMOVIMENTACAO = 1 AND NOT EXISTS "
                        "(SELECT 1 FROM TPAGAMENTOSRECEBIDOS P WHERE P.CHAVE = M.NCHPAGAMENTO AND P.NVALOR = M.NVALOR)")},
        {"movimentos bancários de pagamento sem o seu pagamento",
         QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_BANCARIAS M WHERE M.NTIPOMOVIMENTACAO = 2 AND NOT EXISTS "
                        "(SELECT 1 FROM TPAGAMENTOSEFETUADOS P WHERE P.CHAVE = M.NCHPAGAMENTO AND P.NVALOR = M.NVALOR)")},
        {"movimentos de estoque cujo saldo não segue o anterior",
         QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_ESTOQUE WHERE ABS(NSALDO_ANTERIOR + NQUANTIDADE - NSALDO) > 0.001")},
        {"saldos de estoque que não seguem o movimento anterior do produto",
         QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_ESTOQUE M WHERE ABS(M.NSALDO_ANTERIOR - COALESCE((SELECT A.NSALDO "
                        "FROM TMOVIMENTACOES_ESTOQUE A WHERE A.NCHPRODUTO = M.NCHPRODUTO AND A.CHAVE < M.CHAVE "
                        "ORDER BY A.CHAVE DESC LIMIT 1), 0)) > 0.001")},
        {"marcações de ponto com o mesmo NSR",
         QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT NNSR) FROM TPONTOS_FUNCIONARIOS")},
        {"marcações de quem não é funcionário",
         QStringLiteral("SELECT COUNT(*) FROM TPONTOS_FUNCIONARIOS P WHERE NOT EXISTS (SELECT 1 FROM TRELACOESENTIDADES R "
                        "WHERE R.NCHENTIDADE = P.NCHFUNCIONARIO AND R.NTIPOENTIDADE = 3)")},
        {"pedidos de quem não é cliente",
         QStringLiteral("SELECT COUNT(*) FROM TPEDIDOS_VENDA P WHERE NOT EXISTS (SELECT 1 FROM TRELACOESENTIDADES R "
                        "WHERE R.NCHENTIDADE = P.NCHCLIENTE AND R.NTIPOENTIDADE = 0)")},
        {"pedidos cujo nome não é o do cliente",
         QStringLiteral("SELECT COUNT(*) FROM TPEDIDOS_VENDA P JOIN TENTIDADES E ON E.CHAVE = P.NCHCLIENTE "
                        "WHERE E.TDESCRICAO <> P.TDESCRICAO OR E.TCPF_CNPJ <> P.TCPF_CNPJ")},
        {"auditoria de registros que não existem",
         QStringLiteral("SELECT COUNT(*) FROM TAUDITORIA A WHERE A.TTABELA = 'TPEDIDOS_VENDA' AND NOT EXISTS "
                        "(SELECT 1 FROM TPEDIDOS_VENDA P WHERE P.CHAVE = A.NCHAVETABELA)")},
        {"datas fora dos dez anos",
         QStringLiteral("SELECT COUNT(*) FROM TPEDIDOS_VENDA WHERE DDHPEDIDO_VENDA < '2016-01-01' OR DDHPEDIDO_VENDA >= '2026-01-01'")},
    };
    for (const Caso &c : casos)
        QVERIFY2(um(banco, c.sql) == 0, c.o_que);
    // A few customers take a fifth of the orders; accents are kept.
    const qint64 pedidos = um(banco, QStringLiteral("SELECT COUNT(*) FROM TPEDIDOS_VENDA"));
    const qint64 grandes = um(banco, QStringLiteral("SELECT COUNT(*) FROM TPEDIDOS_VENDA WHERE NCHCLIENTE < %1")
                                         .arg(forma.primeiroCliente + GeradorEmpresa::Forma::grandesClientes));
    QVERIFY2(grandes * 10 > pedidos, qPrintable(QStringLiteral("%1 de %2").arg(grandes).arg(pedidos)));
    QVERIFY(um(banco, QStringLiteral("SELECT COUNT(*) FROM TENTIDADES WHERE TDESCRICAO LIKE '%ã%' OR TDESCRICAO LIKE '%ç%'")) > 0);
}

void TesteGeradorEmpresa::mesmaSementeMesmasLinhas()
{
    // Once is enough: the rows do not depend on the database.
    if (!m_postgres.isEmpty())
        QSKIP("comparado no SQLite");
    const QString outro = m_pasta.filePath(QStringLiteral("outra.sqlite"));
    GeradorEmpresa::Opcoes opcoes;
    opcoes.escala = escala;
    const GeradorEmpresa::Resultado r = GeradorEmpresa::gerar(outro, opcoes);
    QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
    QCOMPARE(r.linhas, m_resultado.linhas);
    BancoDireto a(m_banco, QStringLiteral("a"));
    BancoDireto b(outro, QStringLiteral("b"));
    const QString resumo = QStringLiteral(
        "SELECT (SELECT GROUP_CONCAT(TDESCRICAO || TCPF_CNPJ, '|') FROM TENTIDADES) || "
        "(SELECT SUM(NVALOR_TOTAL) FROM TPEDIDOS_VENDA) || (SELECT SUM(NCHPRODUTO * NQUANTIDADE) FROM TITENS_PEDIDO_VENDA) || "
        "(SELECT GROUP_CONCAT(DDATAHORAPONTO, '|') FROM TPONTOS_FUNCIONARIOS) || "
        "(SELECT SUM(NCHAVETABELA) FROM TAUDITORIA)");
    QSqlQuery qa = a.executar(resumo);
    QSqlQuery qb = b.executar(resumo);
    QVERIFY(qa.next() && qb.next());
    QVERIFY(!qa.value(0).toString().isEmpty());
    QVERIFY(qa.value(0).toString() == qb.value(0).toString());
}

void TesteGeradorEmpresa::servidorContinuaAsChaves()
{
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_banco;
    opcoes.manterBanco = true;
    ServidorTeste servidor(opcoes);
    QVERIFY2(servidor.iniciado(), qPrintable(servidor.erro()));
    const GeradorEmpresa::Forma forma = GeradorEmpresa::Forma::de(escala);
    const ConjuntoDados pedido = ler(servidor, QStringLiteral("TBD_PedidosVenda.SQLCadastro"), {inteiro("CHAVE", 1)});
    QCOMPARE(pedido.linhas.size(), 1);
    const qint64 nova = inserir(servidor, "TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Nova pessoa"))});
    QVERIFY2(nova > forma.pessoas, qPrintable(QString::number(nova)));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        TesteGeradorEmpresa sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TesteGeradorEmpresa postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_geradorempresa.moc"
