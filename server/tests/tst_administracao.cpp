/*
 * Starts a demo server and drives it through HTTP clients, comparing query rows and response
 * statuses with what the administration screens rely on. initTestCase launches the server and
 * seeds the rows that later slots look up, so the slots depend on it having run first. Reads go
 * through dados, which returns a data set, and coluna, which picks one column out of it; writes go
 * through inserir, which returns the new key. Slots that expect a refusal call the client
 * directly, because they need the status (403 or 409) and not the rows. The last slot replaces the
 * shared server object, which main creates anew for each database.
 */
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"
#include "unttiposcadastro.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Used twice and must agree in both places: criadorDeGruposNaoConcede stores it as the new user's
// password, and cliente() logs in with it.
const QString senhaCriador = QStringLiteral("Criador#1");

// Each name gets ".SQLCadastro" appended to form a query, and also serves as the failure message,
// which is why these are plain C strings. A settings class missing from this list is not checked
// by configuracoesVemComAEmpresa.
const char *const classesConfiguracoes[] = {
    "TBD_ConfiguracoesCadastros",  "TBD_ConfiguracoesFinanceiro", "TBD_ConfiguracoesFuncionarios",
    "TBD_ConfiguracoesFrota",      "TBD_ConfiguracoesImpressoras", "TBD_ConfiguracoesEstoques",
    "TBD_ConfiguracoesVendas",     "TBD_ConfiguracoesCompras",
};

// The name is read as Latin-1, so only plain parameter names belong here; text with accents goes
// through UTF-8 elsewhere.
ValorTipado dataHora(const char *nome, const QDateTime &valor)
{
    return {QString::fromLatin1(nome), tdpDateTime, 0, valor};
}

// The values of one column of an answer, in row order.
QVariantList coluna(const ConjuntoDados &d, const QString &nome)
{
    // An unknown column name gives an empty list, not an error, and callers then read value(0) as
    // an invalid variant that converts to 0. The comparison is case-sensitive.
    QVariantList valores;
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == nome) {
            for (const QVariantList &linha : d.linhas)
                valores.append(linha.value(i));
        }
    }
    return valores;
}

} // namespace

// Lets the parameter list be a column of test data: addColumn and QFETCH carry it through Qt's
// meta-type system. It has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(QList<ValorTipado>)

// What the administrator's screens need of the server: a company's settings
// rows, one row per group and area, what a group creator may grant, the
// lists the settings offer, the revenue by month and the general audit's
// filters. The same suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL
// is set, on PostgreSQL.
class TesteAdministracao final : public QObject
{
    Q_OBJECT

public:
    explicit TesteAdministracao(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test runs this before the other slots, and it runs those in the order they are declared
    // here.
    void initTestCase();

    void configuracoesVemComAEmpresa();
    void umaLinhaPorGrupoEArea();
    void criadorDeGruposNaoConcede();
    // Qt Test pairs a slot with the one of the same name plus _data, then calls it once per row.
    // Renaming one of the two without the other breaks the pair.
    void listas_data();
    void listas();
    void receitasDoAnoPorMes();
    void pesquisaAuditoria_data();
    void pesquisaAuditoria();
    void listasDaAuditoria();
    // Last: it restarts the server.
    void empresaSemConfiguracoesNoInicio();

private:
    ClienteHttp cliente(const QString &usuario = QStringLiteral("Master"));
    ConjuntoDados dados(const QString &consulta, const QList<ValorTipado> &parametros);
    qint64 inserir(const char *classe, const QList<ValorTipado> &campos);
    void iniciarServidor();

    // Holds one of three things: empty for the SQLite pass, "-" when no PostgreSQL address was
    // given and the pass is to be skipped, or else the address itself.
    QString m_postgres;
    // Declared before m_servidor, so it is destroyed after it: the server object is gone by the
    // time the folder with its database is removed.
    QTemporaryDir m_pasta;
    // Chosen once in initTestCase and kept, so that a restarted server opens the same database.
    QString m_banco;
    std::unique_ptr<ServidorTeste> m_servidor;
    // Permission group of the demo user. Its rows already exist when the tests begin, which
    // umaLinhaPorGrupoEArea counts on.
    qint64 m_grupoDemo = 0;
    // Key of the district that initTestCase inserts and renames; the audit searches look for
    // exactly this record.
    qint64 m_bairro = 0;
};

ClienteHttp TesteAdministracao::cliente(const QString &usuario)
{
    // Any name other than Master and demo gets senhaCriador, so a further test user must be stored
    // with that password or be given a branch here. The two built-in passwords are read from the
    // current server object on each call, so a client made after a restart uses those of the new
    // server.
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"demo" ? m_servidor->senhaDemo()
                                               : senhaCriador;
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

// Queries as Master with a fresh client each time, so no client outlives a server restart. Tests
// of a missing right must not use this helper.
ConjuntoDados TesteAdministracao::dados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    ClienteHttp master = cliente();
    return lerConsulta(master, consulta, parametros);
}

// Inserts as Master and returns the key of the new row; callers take a value above zero as
// success.
qint64 TesteAdministracao::inserir(const char *classe, const QList<ValorTipado> &campos)
{
    ClienteHttp master = cliente();
    return inserirRegistro(master, delta(classe, campos));
}

// Used for the first start and for the restart, always with the demo data option and the path in
// m_banco. It does not check that the server came up: callers test iniciado() themselves.
void TesteAdministracao::iniciarServidor()
{
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
}

void TesteAdministracao::initTestCase()
{
    // A skip inside initTestCase skips the remaining slots too, so this pass ends without a server
    // being started.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("administracao.sqlite")) : m_postgres;
    iniciarServidor();
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // The key is the first column of the first row. The chained value(0) calls turn an empty
    // answer into 0 without an out-of-range access, and the check on m_grupoDemo below catches the
    // consequence.
    const qint64 demo =
        dados(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"), {texto("USUARIO", QStringLiteral("demo"))})
            .linhas.value(0)
            .value(0)
            .toLongLong();
    m_grupoDemo = coluna(dados(QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", demo)}),
                         QStringLiteral("NCHGRUPOPERMISSOES"))
                      .value(0)
                      .toLongLong();
    QVERIFY(m_grupoDemo > 0);
    // An audited change to look for: a district renamed by Master.
    m_bairro = inserir("TBD_Bairros", {texto("TDESCRICAO", QStringLiteral("Taquaral"))});
    QVERIFY(m_bairro > 0);
    // One row of each list, and one of the other kind where lists have kinds.
    const auto criar = [this](const char *classe, const QList<ValorTipado> &campos) {
        // QVERIFY2 returns only from the lambda. A failed insert is recorded as a failure, but
        // initTestCase carries on with the next line.
        QVERIFY2(inserir(classe, campos) > 0, classe);
    };
    criar("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Pix da loja")), inteiro("NTIPO", 1)});
    criar("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Boleto do fornecedor")), inteiro("NTIPO", 2)});
    // Shares NTIPO 1 with the first row and differs in LATIVO, so only the active flag can keep it
    // out of the list for type 1.
    criar("TBD_TiposPagamento",
          {texto("TDESCRICAO", QStringLiteral("Cheque antigo")), inteiro("NTIPO", 1), logico("LATIVO", false)});
    criar("TBD_CondicoesPagamento", {texto("TDESCRICAO", QStringLiteral("À vista")), inteiro("NTIPO_CONDICAO", 1)});
    criar("TBD_CondicoesPagamento", {texto("TDESCRICAO", QStringLiteral("30 dias")), inteiro("NTIPO_CONDICAO", 2)});
    // Code and description are stored apart; listas_data expects them joined, here as "9 - Vendas
    // de balcão".
    criar("TBD_GrupoContas", {texto("TDESCRICAO", QStringLiteral("Vendas de balcão")),
                              texto("TCODIGO", QStringLiteral("9")), inteiro("NTIPO", 1)});
    criar("TBD_GrupoContas", {texto("TDESCRICAO", QStringLiteral("Compras de balcão")),
                              texto("TCODIGO", QStringLiteral("9.1")), inteiro("NTIPO", 2)});
    criar("TBD_Moedas", {texto("TDESCRICAO", QStringLiteral("Real")), texto("TSIMBOLO", QStringLiteral("R$"))});
    criar("TBD_ContasEMail", {texto("TDESCRICAO", QStringLiteral("Comercial"))});
    criar("TBD_TabelasPrecos", {texto("TDESCRICAO", QStringLiteral("Varejo"))});
    // Inserted without criar because its key is needed for the sub-stock on the next line, and
    // criar does not hand the key back.
    const qint64 estoque = inserir("TBD_Estoques", {texto("TDESCRICAO", QStringLiteral("Central"))});
    criar("TBD_Subestoques", {texto("TDESCRICAO", QStringLiteral("Depósito")), inteiro("NCHESTOQUE", estoque)});
    criar("TBD_ImpressorasNF", {texto("TDESCRICAO", QStringLiteral("Balcão"))});

    // The update carries the record's key in the address and only the changed field in the body.
    // It comes from Master and writes "Taquaral Novo" into TDESCRICAO, which are the user, value
    // and field that pesquisaAuditoria later searches for.
    QCOMPARE(cliente()
                 .post(alvo("AtualizarDados", {QString::number(m_bairro)}),
                       delta("TBD_Bairros", {texto("TDESCRICAO", QStringLiteral("Taquaral Novo"))}))
                 .status,
             200);
}

void TesteAdministracao::configuracoesVemComAEmpresa()
{
    // Only the company is sent. The settings rows read below must therefore have been created by
    // the server along with it.
    const qint64 empresa = inserir("TBD_Empresa", {texto("TDESCRICAO", QStringLiteral("Filial Sul"))});
    QVERIFY(empresa > 0);
    for (const char *classe : classesConfiguracoes) {
        const ConjuntoDados d =
            dados(QLatin1String(classe) + QStringLiteral(".SQLCadastro"), {inteiro("EMPRESA", empresa)});
        QVERIFY2(d.linhas.size() == 1, classe);
    }
    const ConjuntoDados financeiro =
        dados(QStringLiteral("TBD_ConfiguracoesFinanceiro.SQLCadastro"), {inteiro("EMPRESA", empresa)});
    // Defaults the server filled in: two decimal places, the previous-month flag off and no
    // standard payment condition.
    QCOMPARE(coluna(financeiro, QStringLiteral("NQTDCASASDECIMAIS")), QVariantList{2});
    QCOMPARE(coluna(financeiro, QStringLiteral("LCR_COMPETENCIA_MES_ANTERIOR")), QVariantList{0});
    QVERIFY(coluna(financeiro, QStringLiteral("NCHCOND_PAG_PADRAO_PAGAR")).value(0).isNull());

    // The form edits that one row: a second one is refused.
    ClienteHttp master = cliente();
    // The body has nothing but the company key, so the conflict can only come from the row that
    // already exists for that company.
    const auto segunda = master.put(alvo("InserirDados"), delta("TBD_ConfiguracoesFinanceiro",
                                                                {inteiro("NCHEMPRESA", empresa)}));
    QCOMPARE(segunda.status, 409);

    // The rows go with the company.
    QCOMPARE(master.del(alvo("ExcluirDados", {QStringLiteral("TBD_Empresa"), QString::number(empresa)})).status, 200);
    // One area stands for the eight here. The query still answers normally, with no rows, for a
    // company that no longer exists.
    QCOMPARE(dados(QStringLiteral("TBD_ConfiguracoesVendas.SQLCadastro"), {inteiro("EMPRESA", empresa)}).linhas.size(),
             0);
}

void TesteAdministracao::umaLinhaPorGrupoEArea()
{
    ClienteHttp master = cliente();
    // The demo group already has its sales row, so naming the group alone is enough to cause the
    // conflict.
    const auto repetida = master.put(alvo("InserirDados"), delta("TBD_PermissoesVendas",
                                                                 {inteiro("NCHGRUPOPERMISSOES", m_grupoDemo)}));
    QCOMPARE(repetida.status, 409);
    // Nor is another group's row moved onto it.
    const qint64 grupo = inserir("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Estoquistas"))});
    // This insert succeeds where the one above was refused: unlike a company, a group inserted
    // this way does not get its sales row by itself.
    const qint64 linha = inserir("TBD_PermissoesVendas", {inteiro("NCHGRUPOPERMISSOES", grupo)});
    QVERIFY(linha > 0);
    // Changing the group key would leave the demo group with two sales rows. The update is refused
    // with the same 409 as the insert, so the rule of one row per group holds on both paths.
    QCOMPARE(master.post(alvo("AtualizarDados", {QString::number(linha)}),
                         delta("TBD_PermissoesVendas", {inteiro("NCHGRUPOPERMISSOES", m_grupoDemo)}))
                 .status,
             409);
}

void TesteAdministracao::criadorDeGruposNaoConcede()
{
    // A user who may create groups, and nothing else.
    const qint64 grupo = inserir("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Criadores"))});
    // Master grants this single right. The row names no other flag, so whatever else the group may
    // do comes from the server's defaults.
    inserir("TBD_PermissoesConfiguracoes",
            {inteiro("NCHGRUPOPERMISSOES", grupo), logico("LPERMISSOES_CRIAR_GRUPO", true)});
    // TDESCRICAO is the login name, and the password must be senhaCriador because cliente()
    // supplies that for this user.
    QVERIFY(inserir("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("criador")), texto("TCHAVEACESSO", senhaCriador),
                                    logico("LATIVO", true), inteiro("NCHGRUPOPERMISSOES", grupo)})
            > 0);

    // From here on the requests carry the new user's credentials, so each status shows what that
    // user may do.
    ClienteHttp criador = cliente(QStringLiteral("criador"));
    const auto novo = criador.put(alvo("InserirDados"),
                                  delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Caixas"))}));
    QCOMPARE(novo.status, 200);
    // The result of an insert is the key of the new row, used below to attach permission rows to
    // the new group.
    const qint64 caixas = novo.resultado().toInteger();
    // Its rows with the server's defaults, as the group form creates them.
    const auto padrao = criador.put(alvo("InserirDados"), delta("TBD_PermissoesVendas",
                                                                {inteiro("NCHGRUPOPERMISSOES", caixas)}));
    QCOMPARE(padrao.status, 200);
    // Granting is the matrix's, under LPERMISSOES_ACESSAR.
    QCOMPARE(criador
                 .put(alvo("InserirDados"), delta("TBD_PermissoesCadastros", {inteiro("NCHGRUPOPERMISSOES", caixas),
                                                                              logico("LCLIENTES_ACESSAR", true)}))
                 .status,
             403);
    // Aims at the row this same user has just created, so the refusal is about granting and not
    // about a missing row or someone else's.
    QCOMPARE(criador
                 .post(alvo("AtualizarDados", {QString::number(padrao.resultado().toInteger())}),
                       delta("TBD_PermissoesVendas", {logico("LPEDIDOS_VENDA_ACESSAR", true)}))
                 .status,
             403);
}

void TesteAdministracao::listas_data()
{
    // Each row says that the query, given the parameters, must have one text in the named column
    // and must not have another. An empty last column means that there is nothing to look for as
    // absent.
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QList<ValorTipado>>("parametros");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("presente");
    QTest::addColumn<QString>("ausente");

    // Query and column names are plain and read as Latin-1, while the expected texts contain
    // accents and must be read as UTF-8 to match the server's answer.
    const auto linha = [](const char *nome, const char *consulta, const QList<ValorTipado> &parametros,
                          const char *campo, const char *presente, const char *ausente = "") {
        QTest::newRow(nome) << QString::fromLatin1(consulta) << parametros << QString::fromLatin1(campo)
                            << QString::fromUtf8(presente) << QString::fromUtf8(ausente);
    };
    linha("tipos de pagamento de crédito", "TBD_TiposPagamento.SQLListaTiposPagamentos", {inteiro("TIPO", 1)},
          "TDESCRICAO", "Pix da loja", "Boleto do fornecedor");
    linha("tipos de pagamento de débito", "TBD_TiposPagamento.SQLListaTiposPagamentos", {inteiro("TIPO", 2)},
          "TDESCRICAO", "Boleto do fornecedor", "Pix da loja");
    // Same query and parameter as the first row; what differs is the text that must be missing,
    // this time the inactive type.
    linha("tipo de pagamento desativado", "TBD_TiposPagamento.SQLListaTiposPagamentos", {inteiro("TIPO", 1)},
          "TDESCRICAO", "Pix da loja", "Cheque antigo");
    linha("condições de crédito", "TBD_CondicoesPagamento.SQLListaCondicoesPagamento", {inteiro("TIPO", 1)},
          "TDESCRICAO", "À vista", "30 dias");
    linha("condições de débito", "TBD_CondicoesPagamento.SQLListaCondicoesPagamento", {inteiro("TIPO", 2)},
          "TDESCRICAO", "30 dias", "À vista");
    // The stored class is TBD_GrupoContas, but the list is asked of TBD_GrupoConta. Its answer
    // column is GRUPOCONTA, the joined label, not TDESCRICAO.
    linha("grupos de vendas", "TBD_GrupoConta.SQLListaGrupoConta", {inteiro("TIPO", 1)}, "GRUPOCONTA",
          "9 - Vendas de balcão", "9.1 - Compras de balcão");
    linha("grupos de compras", "TBD_GrupoConta.SQLListaGrupoConta", {inteiro("TIPO", 2)}, "GRUPOCONTA",
          "9.1 - Compras de balcão", "9 - Vendas de balcão");
    linha("moedas", "TBD_Moedas.SQLListaMoedas", {}, "TSIMBOLO", "R$");
    linha("contas de e-mail", "TBD_ContasEMail.SQLListaContasEmail", {}, "TDESCRICAO", "Comercial");
    linha("tabelas de preço", "TBD_TabelasPrecos.SQLListaTabelasPreco", {}, "TDESCRICAO", "Varejo");
    // The sub-stock belongs to the stock "Central", yet the query is given 0 and must still return
    // it: 0 does not narrow the list to one stock.
    linha("subestoques", "TBD_Subestoques.SQLListaSubestoques", {inteiro("ESTOQUE", 0)}, "DESCRICAO", "Depósito");
    // initTestCase does not insert this supplier; it has to come with the server's demo data, so a
    // change there can break this row.
    linha("fornecedores", "TBD_CadastroEntidade.SQLListaFornecedores", {}, "DESCRICAO",
          "Distribuidora Paulista de Papéis Ltda", "Ana Beatriz Lima");
    linha("impressoras", "TBD_ConfiguracoesImpressoras.SQLListaImpressorasNF", {}, "TDESCRICAO", "Balcão");
}

void TesteAdministracao::listas()
{
    QFETCH(QString, consulta);
    QFETCH(QList<ValorTipado>, parametros);
    QFETCH(QString, campo);
    QFETCH(QString, presente);
    QFETCH(QString, ausente);
    QStringList lidos;
    for (const QVariant &v : coluna(dados(consulta, parametros), campo))
        lidos.append(v.toString());
    // Membership is tested, not equality, because the demo data may add rows of its own to a list.
    // On failure the message shows the texts actually read.
    QVERIFY2(lidos.contains(presente), qPrintable(lidos.join(u',')));
    QVERIFY2(ausente.isEmpty() || !lidos.contains(ausente), qPrintable(lidos.join(u',')));
}

void TesteAdministracao::receitasDoAnoPorMes()
{
    // An invalid date leaves DTQUITACAO out of the insert altogether, which gives an account with
    // a paid amount but no settlement date.
    const auto receber = [this](const QDate &quitacao, double pago) {
        QList<ValorTipado> campos{texto("TDESCRICAO", QStringLiteral("Venda")),
                                  {QStringLiteral("NVALORPAGO"), tdpExtended, 0, pago}};
        if (quitacao.isValid())
            campos.append({QStringLiteral("DTQUITACAO"), tdpDate, 0, quitacao});
        QVERIFY(inserir("TBD_ContaReceber", campos) > 0);
    };
    // March 2023 gets 100.5 + 50 = 150.5, the second amount on the month's last day, and November
    // gets 10. The 999 falls in March of another year and the 70 has no date, so neither may show
    // up in the sums.
    receber(QDate(2023, 3, 2), 100.5);
    receber(QDate(2023, 3, 31), 50);
    receber(QDate(2023, 11, 15), 10);
    receber(QDate(2022, 3, 10), 999);
    receber(QDate(), 70);

    const ConjuntoDados d = dados(QStringLiteral("TBD_Financeiro.SQLReceitasAnoPorMes"), {inteiro("ANO", 2023)});
    QCOMPARE(d.campos.size(), 2);
    // Only months with receipts have a row, in ascending order: two rows for 2023, not twelve. A
    // caller that draws a whole year has to fill in the gaps.
    QCOMPARE(coluna(d, QStringLiteral("NMES")), (QVariantList{3, 11}));
    QCOMPARE(coluna(d, QStringLiteral("NVALOR_RECEBIDO")), (QVariantList{150.5, 10.0}));
    QCOMPARE(dados(QStringLiteral("TBD_Financeiro.SQLReceitasAnoPorMes"), {inteiro("ANO", 2021)}).linhas.size(), 0);
    // The settings' right, which the salesperson lacks.
    QCOMPARE(cliente(QStringLiteral("demo"))
                 .get(alvoGetDados(QStringLiteral("TBD_Financeiro.SQLReceitasAnoPorMes"), {inteiro("ANO", 2023)}))
                 .status,
             403);
}

void TesteAdministracao::pesquisaAuditoria_data()
{
    QTest::addColumn<QList<ValorTipado>>("filtros");
    QTest::addColumn<bool>("encontra");
    // A key assumed to belong to no user in the test database.
    const qint64 outroUsuario = 999999;
    const auto linha = [](const char *nome, const QList<ValorTipado> &filtros, bool encontra) {
        QTest::newRow(nome) << filtros << encontra;
    };
    linha("tudo", {}, true);
    // Relies on Master having key 1.
    linha("do Master", {inteiro("USUARIO", 1)}, true);
    linha("de outro usuário", {inteiro("USUARIO", outroUsuario)}, false);
    linha("alterações", {inteiro("TIPOLOG", laAlteracao)}, true);
    // The search looks for the value "Taquaral Novo", which only the rename wrote. The insert
    // stored the old name, so a list limited to insertions cannot contain it.
    linha("inserções", {inteiro("TIPOLOG", laInsercao)}, false);
    linha("da tabela", {texto("TABELA", QStringLiteral("TBAIRROS"))}, true);
    linha("de outra tabela", {texto("TABELA", QStringLiteral("TCIDADES"))}, false);
    linha("do campo", {texto("CAMPO", QStringLiteral("TDESCRICAO"))}, true);
    linha("de outro campo", {texto("CAMPO", QStringLiteral("NCHCIDADE"))}, false);
    // m_bairro is already set here, because Qt Test calls the _data slots after initTestCase.
    linha("do registro", {inteiro("CHAVE_TABELA", m_bairro)}, true);
    linha("de outro registro", {inteiro("CHAVE_TABELA", m_bairro + 100000)}, false);
    // The start moves to 2199 while the end stays at the default of 31 December 2198, so the
    // period is empty and the change lies before its start.
    linha("antes do período", {dataHora("DATA_INI", QDateTime(QDate(2199, 1, 1), QTime(0, 0)))}, false);
}

void TesteAdministracao::pesquisaAuditoria()
{
    QFETCH(QList<ValorTipado>, filtros);
    QFETCH(bool, encontra);
    // Any value that the row does not name stands for "any".
    QList<ValorTipado> parametros{inteiro("USUARIO", 0),
                                  dataHora("DATA_INI", QDateTime(QDate(2000, 1, 1), QTime(0, 0))),
                                  dataHora("DATA_FIN", QDateTime(QDate(2198, 12, 31), QTime(23, 59))),
                                  inteiro("TIPOLOG", -1),
                                  texto("TABELA", QString()),
                                  texto("CAMPO", QString()),
                                  inteiro("CHAVE_TABELA", 0)};
    // Puts the row's filters over the defaults by name. For "do Master", USUARIO changes from 0 to
    // 1 and the other six parameters stay. A filter whose name matches none of the seven is
    // dropped silently, so names must be spelled as above.
    for (const ValorTipado &f : filtros) {
        for (ValorTipado &p : parametros) {
            if (p.nome == f.nome)
                p = f;
        }
    }
    const ConjuntoDados d = dados(QStringLiteral("TBD_Auditoria.SQLPesquisa"), parametros);
    bool achou = false;
    // The four lists run in parallel: index i is the same audit row in each. This needs every one
    // of the columns to be in the answer exactly once.
    const QVariantList tabelas = coluna(d, QStringLiteral("TTABELA"));
    const QVariantList chaves = coluna(d, QStringLiteral("NCHAVETABELA"));
    const QVariantList campos = coluna(d, QStringLiteral("TCAMPO"));
    const QVariantList valores = coluna(d, QStringLiteral("MVALOR"));
    for (int i = 0; i < tabelas.size(); ++i) {
        // All four conditions must hold in one and the same row. Other audited changes may be in
        // the answer and are ignored.
        if (tabelas[i].toString() == u"TBAIRROS" && chaves[i].toLongLong() == m_bairro
            && campos[i].toString() == u"TDESCRICAO" && valores[i].toString() == u"Taquaral Novo")
            achou = true;
    }
    QCOMPARE(achou, encontra);
}

void TesteAdministracao::listasDaAuditoria()
{
    // Reads one column of a Master query as strings, so that the checks below can use contains and
    // list equality.
    const auto textos = [this](const QString &consulta, const QList<ValorTipado> &parametros, const QString &campo) {
        QStringList lidos;
        for (const QVariant &v : coluna(dados(consulta, parametros), campo))
            lidos.append(v.toString());
        return lidos;
    };
    const QString tabelas = QStringLiteral("TBD_Auditoria.SQLListaTabelasAuditoria");
    // Here -1 stands for any kind of change. The rename makes the table appear under alterations,
    // and as the tests delete no district, it must be missing under deletions.
    QVERIFY(textos(tabelas, {inteiro("TIPO_LOG", -1)}, QStringLiteral("TTABELA")).contains(u"TBAIRROS"));
    QVERIFY(textos(tabelas, {inteiro("TIPO_LOG", laAlteracao)}, QStringLiteral("TTABELA")).contains(u"TBAIRROS"));
    QVERIFY(!textos(tabelas, {inteiro("TIPO_LOG", laExclusao)}, QStringLiteral("TTABELA")).contains(u"TBAIRROS"));
    // The whole list is compared, so each field is named once however often it changed, and a test
    // that altered another district field before this slot would break the check.
    QCOMPARE(textos(QStringLiteral("TBD_Auditoria.SQLListaCamposTabelaAuditoria"),
                    {texto("TABELA", QStringLiteral("TBAIRROS"))}, QStringLiteral("TCAMPO")),
             QStringList{QStringLiteral("TDESCRICAO")});
    // The audit is the administrator's.
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    // The queries are sent without their parameters; the missing right must be what decides the
    // answer, hence 403 for each.
    for (const QString &consulta : {tabelas, QStringLiteral("TBD_Auditoria.SQLPesquisa"),
                                    QStringLiteral("TBD_Auditoria.SQLListaCamposTabelaAuditoria")})
        QCOMPARE(demo.get(alvoGetDados(consulta, {})).status, 403);
}

void TesteAdministracao::empresaSemConfiguracoesNoInicio()
{
    if (!m_postgres.isEmpty())
        QSKIP("Reiniciar o servidor esvaziaria o banco PostgreSQL de teste.");
    const qint64 empresa = dados(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    const QString cadastro = QStringLiteral("TBD_ConfiguracoesEstoques.SQLCadastro");
    // The first column of the settings query is the row's own key, which ExcluirDados needs; the
    // company key would not do.
    const qint64 linha = dados(cadastro, {inteiro("EMPRESA", empresa)}).linhas.value(0).value(0).toLongLong();
    QCOMPARE(cliente()
                 .del(alvo("ExcluirDados", {QStringLiteral("TBD_ConfiguracoesEstoques"), QString::number(linha)}))
                 .status,
             200);
    // Proves that the row is really gone and that reading does not bring it back, so the row found
    // after the restart was created by the start.
    QCOMPARE(dados(cadastro, {inteiro("EMPRESA", empresa)}).linhas.size(), 0);
    // The old server has to go first. iniciarServidor assigns a new object to m_servidor, and
    // without this reset the new server would be constructed on the same database while the old
    // one still existed.
    m_servidor.reset();
    iniciarServidor();
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    QCOMPARE(dados(cadastro, {inteiro("EMPRESA", empresa)}).linhas.size(), 1);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // qExec returns the number of failed tests; the sum becomes the exit code, so a failure in
    // either pass makes the program fail.
    int falhas = 0;
    {
        // The braces matter: with QString() this line would declare a function. The enclosing
        // block destroys the SQLite suite, its server and its folder before the PostgreSQL pass
        // begins.
        TesteAdministracao sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without an address the suite still runs, with "-", so the report shows the pass as skipped
    // instead of leaving it out.
    TesteAdministracao postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_administracao.moc"
