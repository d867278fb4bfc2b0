/*
 * Exercises a running server over HTTP and checks status codes, error texts and the rows left
 * behind. Helpers prepare rows as Master, so a refusal seen by another user comes from that user's
 * own rights. One server, one database and the CFOP row made in initTestCase serve the whole pass,
 * and most rows written by a slot stay for the later ones, so codes must not collide between
 * slots. A second, direct database connection reads or sets what the protocol does not offer to
 * clients. main runs the class once per database, chosen by the constructor's string.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Shared by novoUsuario, which sets it, and cliente, which falls back on it for logins other than
// Master and demo; the two must agree or the new users cannot log in.
const QString senhaFiscal = QStringLiteral("Fisc#123");

// A body that is not a JSON object gives an empty string, so a check on the message fails instead
// of crashing.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

// Describes one registry to the rights test: how requests name it, how its permission keys begin
// and how to build rows it accepts.
struct Registro
{
    // Sent as is in writes and deletes, and joined with ".SQLCadastro" for reads.
    const char *classe;
    // Joined with a suffix to give a key: "LCFOP" and "_ACESSAR" make "LCFOP_ACESSAR", which is
    // both the permission column and the text expected in a refusal.
    const char *radical;
    // Null marks a registry without a code column; linha() and the update in direitosDosRegistros
    // then use integer columns instead.
    const char *colunaCodigo;
    // Codes for the rows the test writes: one per write.
    const char *codigos[3];
};

// The same three codes are written again for each data row of a registry, which works because the
// test deletes its rows at the end. They must also differ from codes other slots keep, such as
// 5910, since a repeated CFOP is answered with 409.
const Registro registros[] = {
    {"TBD_CFOP", "LCFOP", "TCFOP", {"5101", "5103", "5104"}},
    {"TBD_NCM", "LNCM", "TNCM", {"39261000", "39269090", "40169990"}},
    {"TBD_CNAES", "LCNAE", "TCNAE", {"4789-0/01", "4789-0/02", "4789-0/03"}},
    {"TBD_OperacoesFiscais", "LOP_FISCAIS", nullptr, {}},
};

} // namespace

// The fiscal tables through the protocol, against a real orvik-server: who
// may read and write each registry, the CFOP list by direction, the rules
// of the codes and of referenced rows, and the items of a signed invoice.
// The same suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is set,
// on PostgreSQL.
class TesteFiscal final : public QObject
{
    Q_OBJECT

public:
    // An empty string selects a SQLite file in m_pasta, "-" skips the pass, and anything else goes
    // to the server as its database.
    explicit TesteFiscal(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // for each row it added.
    void direitosDosRegistros_data();
    void direitosDosRegistros();
    void listaDeCfopPorSentido_data();
    void listaDeCfopPorSentido();
    void codigosConferidos_data();
    void codigosConferidos();
    void ncmReferidoNaoExcluido();
    void itensDeNotaAssinada();
    void produtosInativosSoAPedido();
    void listasAbertasASessao();

private:
    ClienteHttp cliente(const QString &usuario);
    qint64 inserir(const char *classe, const QList<ValorTipado> &campos);
    ConjuntoDados dados(const QString &consulta, const QList<ValorTipado> &parametros = {});
    // escrita picks the code and must be 0, 1 or 2, the size of Registro::codigos.
    QList<ValorTipado> linha(const Registro &r, int escrita) const;
    // A user of a new group holding these fiscal keys.
    void novoUsuario(const QString &login, const QStringList &chaves);

    QString m_postgres;
    // Declared before the server and the direct connection, so it is destroyed after them and the
    // SQLite file outlives its users.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    // Reaches the tables without the server's rules, which is how a test can mark an invoice as
    // signed.
    std::unique_ptr<BancoDireto> m_direto;
    // Key of CFOP 5910. The fiscal operations built by linha() refer to it, so it has to exist
    // before direitosDosRegistros runs.
    qint64 m_cfopSaida = 0;
    // Makes logins unique within a pass: fiscal1, fiscal2 and so on, one for each data row.
    int m_usuarios = 0;
};

ClienteHttp TesteFiscal::cliente(const QString &usuario)
{
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"demo" ? m_servidor->senhaDemo()
                                               : senhaFiscal;
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

// Returns the new row's key, which callers use as a reference in later rows and compare with zero.
qint64 TesteFiscal::inserir(const char *classe, const QList<ValorTipado> &campos)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return inserirRegistro(master, delta(classe, campos));
}

// Reads as Master, so that checking a result does not depend on the rights of the user under test.
ConjuntoDados TesteFiscal::dados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return lerConsulta(master, consulta, parametros);
}

// With the CFOP registry and escrita 2 this gives code 5104 and the description "Escrito pelo
// teste 2". Without a code column, escrita goes into NORIGEM_MERCADORIA and the row points to
// m_cfopSaida.
QList<ValorTipado> TesteFiscal::linha(const Registro &r, int escrita) const
{
    if (!r.colunaCodigo)
        return {inteiro("NORIGEM_MERCADORIA", escrita), inteiro("NCHCFOP_SAIDA", m_cfopSaida)};
    return {texto(r.colunaCodigo, QString::fromLatin1(r.codigos[escrita])),
            texto("TDESCRICAO", QStringLiteral("Escrito pelo teste %1").arg(escrita))};
}

// The order follows the references: the group first, then its permission row, then the user that
// names the group, and last the password, which needs the user's key. With no keys the permission
// row still exists but grants nothing.
void TesteFiscal::novoUsuario(const QString &login, const QStringList &chaves)
{
    const qint64 grupo = inserir("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Grupo ") + login)});
    QList<ValorTipado> permissoes{inteiro("NCHGRUPOPERMISSOES", grupo)};
    // Each key is itself a column of the permission row, set to 1; a name that is not a fiscal
    // permission column does not belong in this list.
    for (const QString &c : chaves) {
        const QByteArray nome = c.toLatin1();
        permissoes.append({QString::fromLatin1(nome), tdpBoolean, 0, 1});
    }
    inserir("TBD_PermissoesFiscal", permissoes);
    const qint64 usuario = inserir("TBD_Usuario", {texto("TDESCRICAO", login), logico("LATIVO", true),
                                                   inteiro("NCHGRUPOPERMISSOES", grupo)});
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // By default a failed comparison returns from this helper alone; the calling slot goes on,
    // already marked as failed.
    QCOMPARE(::definirSenha(master, usuario, {}, senhaFiscal).resultado(), QJsonValue(true));
}

void TesteFiscal::initTestCase()
{
    // main passes "-" when no URL is set. Skipping inside initTestCase skips the remaining test
    // slots too, so nothing below needs to cope with a missing server.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("fiscal.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Opened only once the server is known to be up, and on the same database, so both see the
    // same rows.
    m_direto = std::make_unique<BancoDireto>(opcoes.banco, QStringLiteral("fiscal"));
    // Serves twice: as the reference for fiscal operations and as the existing code that makes
    // "CFOP repetido" a conflict.
    m_cfopSaida = inserir("TBD_CFOP", {texto("TCFOP", QStringLiteral("5910")), texto("TDESCRICAO", QStringLiteral("Remessa em bonificação"))});
    QVERIFY(m_cfopSaida > 0);
}

void TesteFiscal::cleanupTestCase()
{
    // The direct connection closes before the server stops, and both are gone before m_pasta
    // removes its folder.
    m_direto.reset();
    m_servidor.reset();
}

// Four registries, three suffixes and two states give 24 rows, named like "LNCM_EXCLUIR negada". A
// denied row still carries its key, though the user is created without it.
void TesteFiscal::direitosDosRegistros_data()
{
    QTest::addColumn<int>("registro");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("concedida");
    for (int r = 0; r < int(std::size(registros)); ++r) {
        for (const char *sufixo : {"_ACESSAR", "_CADASTRAR_ALTERAR", "_EXCLUIR"}) {
            for (const bool concedida : {true, false}) {
                const QString chave = QLatin1String(registros[r].radical) + QLatin1String(sufixo);
                QTest::addRow("%s %s", qPrintable(chave), concedida ? "concedida" : "negada")
                    << r << chave << concedida;
            }
        }
    }
}

// Each key alone grants its operations of its registry and nothing else;
// CNAE codes are read by any session.
void TesteFiscal::direitosDosRegistros()
{
    QFETCH(int, registro);
    QFETCH(QString, chave);
    QFETCH(bool, concedida);
    const Registro &r = registros[registro];
    const QString login = QStringLiteral("fiscal%1").arg(++m_usuarios);
    // A denied user also gets a group and a permission row, so the refusal comes from the missing
    // key and not from a missing group.
    novoUsuario(login, concedida ? QStringList{chave} : QStringList{});
    ClienteHttp usuario = cliente(login);
    const QString classe = QLatin1String(r.classe);
    // Tells whether this data row grants the operation. For "LNCM_EXCLUIR concedida" it is true
    // for "_EXCLUIR" alone, so the read, the insert and the update expect 403 and the delete
    // expects 200; for a "negada" row it is false throughout.
    const auto tem = [&](const char *sufixo) { return concedida && chave.endsWith(QLatin1String(sufixo)); };

    // Rows of Master's the user may try to change and delete.
    const qint64 alterar = inserir(r.classe, linha(r, 0));
    // A separate row for the delete keeps it independent of the update, whatever either is
    // answered.
    const qint64 excluir = inserir(r.classe, linha(r, 1));
    QVERIFY(alterar > 0 && excluir > 0);

    const bool leituraLivre = classe == u"TBD_CNAES";
    const auto leitura = usuario.get(alvoGetDados(classe + QStringLiteral(".SQLCadastro"), {}));
    QCOMPARE(leitura.status, tem("_ACESSAR") || leituraLivre ? 200 : 403);
    // The message must name the missing key, for example LNCM_ACESSAR, so that a refusal for
    // another reason does not pass.
    if (leitura.status == 403)
        QVERIFY2(erroDe(leitura).contains(QLatin1String(r.radical) + QStringLiteral("_ACESSAR")), qPrintable(erroDe(leitura)));

    // Uses the third code, which neither of Master's rows holds; otherwise a granted insert would
    // meet a repeated code.
    const auto insercao = usuario.put(alvo("InserirDados"), delta(r.classe, linha(r, 2)));
    QCOMPARE(insercao.status, tem("_CADASTRAR_ALTERAR") ? 200 : 403);
    // The key travels in the changes as well as in the address. A registry without a code column
    // changes an integer column instead of the description.
    const QList<ValorTipado> alterados{inteiro("CHAVE", alterar),
                                       r.colunaCodigo ? texto("TDESCRICAO", QStringLiteral("Alterada"))
                                                      : inteiro("NCST_ICMS_SAIDA", 41)};
    const auto alteracao = usuario.post(alvo("AtualizarDados", {QString::number(alterar)}), delta(r.classe, alterados));
    QCOMPARE(alteracao.status, tem("_CADASTRAR_ALTERAR") ? 200 : 403);
    const auto exclusao = usuario.del(alvo("ExcluirDados", {classe, QString::number(excluir)}));
    QCOMPARE(exclusao.status, tem("_EXCLUIR") ? 200 : 403);

    // Refused writes left the rows as they were.
    const ConjuntoDados restantes = dados(classe + QStringLiteral(".SQLCadastro"), {inteiro("CHAVE", excluir)});
    // The row is gone exactly when the delete was granted; the count is read as Master because
    // this user may not be allowed to read.
    QCOMPARE(restantes.linhas.size(), tem("_EXCLUIR") ? 0 : 1);
    // Clean up for the next row of the table.
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // Frees the codes for reuse. A refused insert has no key and counts as 0, which is passed
    // over; deleting the row the user already deleted is harmless here because the answer is not
    // checked.
    for (const qint64 k : {alterar, excluir, insercao.status == 200 ? insercao.resultado().toInteger() : qint64(0)}) {
        if (k > 0)
            master.del(alvo("ExcluirDados", {classe, QString::number(k)}));
    }
}

// Lists the first two digits expected for each direction; the test adds the third, 3 or 7, from
// the codes it inserts itself.
void TesteFiscal::listaDeCfopPorSentido_data()
{
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("primeirosDigitos");
    QTest::newRow("entradas") << 1 << QStringLiteral("1,2");
    QTest::newRow("saídas") << 0 << QStringLiteral("5,6");
}

void TesteFiscal::listaDeCfopPorSentido()
{
    QFETCH(int, entrada);
    QFETCH(QString, primeirosDigitos);
    // Codes of every first digit the layout has, and one with a dot.
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // The slot runs once per direction on the same database, so the second run finds the codes of
    // the first and must not insert them again.
    for (const char *c : {"3.101", "7.102"}) {
        if (dados(QStringLiteral("TBD_CFOP.SQLPesquisa"),
                  {texto("PESQUISA", QStringLiteral("UPPER(TCFOP) CONTAINING UPPER('%1')").arg(QLatin1String(c)))})
                .linhas.isEmpty())
            inserir("TBD_CFOP", {texto("TCFOP", QLatin1String(c)), texto("TDESCRICAO", QStringLiteral("Exterior"))});
    }
    QStringList digitos;
    // The demo user, who holds no fiscal key, reads the list too.
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    // Column 1 starts with the code, so its first character gives the digit. Codes 2.949, 1102,
    // 3.101 and 1101 would reduce to 2, 1, 3, and sorting gives "1,2,3" whatever order the list
    // comes in.
    for (const QVariantList &l : lerConsulta(demo, QStringLiteral("TBD_CFOP.SQLListaCFOP"), {inteiro("ENTRADA", entrada)}).linhas)
        digitos.append(l.value(1).toString().left(1));
    digitos.removeDuplicates();
    digitos.sort();
    QCOMPARE(digitos.join(u','), primeirosDigitos + (entrada ? QStringLiteral(",3") : QStringLiteral(",7")));
}

// Dots are accepted in both kinds of code, a malformed code is a 400, and a well-formed one
// already stored is a 409. The repeated case relies on the 5910 inserted by initTestCase.
void TesteFiscal::codigosConferidos_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("status");
    QTest::newRow("CFOP de entrada com ponto") << "TBD_CFOP" << "TCFOP" << "2.949" << 200;
    QTest::newRow("CFOP começando por 4") << "TBD_CFOP" << "TCFOP" << "4102" << 400;
    QTest::newRow("CFOP de três dígitos") << "TBD_CFOP" << "TCFOP" << "510" << 400;
    QTest::newRow("CFOP repetido") << "TBD_CFOP" << "TCFOP" << "5910" << 409;
    QTest::newRow("NCM com pontos") << "TBD_NCM" << "TNCM" << "8471.30.12" << 200;
    QTest::newRow("NCM de sete dígitos") << "TBD_NCM" << "TNCM" << "8471301" << 400;
    QTest::newRow("NCM com letra") << "TBD_NCM" << "TNCM" << "8471301A" << 400;
}

void TesteFiscal::codigosConferidos()
{
    QFETCH(QString, classe);
    QFETCH(QString, coluna);
    QFETCH(QString, codigo);
    QFETCH(int, status);
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const QByteArray c = classe.toLatin1();
    const QByteArray col = coluna.toLatin1();
    const auto r = master.put(alvo("InserirDados"),
                              delta(c.constData(), {texto(col.constData(), codigo), texto("TDESCRICAO", QStringLiteral("Código"))}));
    QCOMPARE(r.status, status);
    // A refused form must quote the code as it was sent, such as "4102" in quotation marks; the
    // conflict's text is not checked here.
    if (status == 400)
        QVERIFY2(erroDe(r).contains(u'"' + codigo + u'"'), qPrintable(erroDe(r)));
}

void TesteFiscal::ncmReferidoNaoExcluido()
{
    const qint64 ncm = inserir("TBD_NCM", {texto("TNCM", QStringLiteral("73170020")), texto("TDESCRICAO", QStringLiteral("Tachas"))});
    const qint64 produto = inserir("TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Tachinha")), inteiro("NCHNCM", ncm)});
    QVERIFY(ncm > 0 && produto > 0);
    // Reads both row counts and the product's NCM in one row. The counts alone would miss a delete
    // that was refused but had cleared the product's reference.
    const auto antes = [&] {
        return m_direto->executar(QStringLiteral("SELECT (SELECT COUNT(*) FROM TNCM), (SELECT COUNT(*) FROM TPRODUTOS), "
                                                 "(SELECT NCHNCM FROM TPRODUTOS WHERE CHAVE = :P)"),
                                  {{QStringLiteral("P"), produto}});
    };
    QSqlQuery q = antes();
    QVERIFY(q.next());
    // Joined into one text, in the form count|count|key, so that a single comparison covers the
    // three values.
    const QString estado = q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const auto r = master.del(alvo("ExcluirDados", {QStringLiteral("TBD_NCM"), QString::number(ncm)}));
    QCOMPARE(r.status, 409);
    QCOMPARE(erroDe(r), QStringLiteral("Não foi possível excluir o registro porque o mesmo está relacionado a outro registro."));
    // The delete control answers false and changes nothing either.
    QCOMPARE(master.get(alvo("ControlarExclusao", {QStringLiteral("TNCM"), QString::number(ncm), QStringLiteral("False"),
                                                   QStringLiteral("0")}))
                 .resultado(),
             QJsonValue(false));
    // A new query is needed, since q still holds the result from before the two attempts.
    QSqlQuery depois = antes();
    QVERIFY(depois.next());
    QCOMPARE(depois.value(0).toString() + u'|' + depois.value(1).toString() + u'|' + depois.value(2).toString(), estado);
    // Equal states would also result if the product had never kept its NCM, so the reference is
    // checked against the key itself.
    QCOMPARE(depois.value(2).toLongLong(), ncm);
}

// The invoice and its item are written while unsigned, which succeeds, so the conflicts further
// down can be put down to the signed mark.
void TesteFiscal::itensDeNotaAssinada()
{
    // An empty result gives 0 here rather than an out-of-range access, because value() falls back
    // to a default.
    const qint64 empresa = dados(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao")).linhas.value(0).value(0).toLongLong();
    const qint64 nota = inserir("TBD_NotaFiscal", {inteiro("NCHEMPRESA", empresa), inteiro("NNUMERO", 77)});
    const qint64 item = inserir("TBD_ItensNotaFiscal", {inteiro("NCHNOTA_FISCAL", nota), texto("TDESCRICAO", QStringLiteral("Item"))});
    QVERIFY(nota > 0 && item > 0);
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // The marks are the server's: no client writes them.
    const auto marca = master.post(alvo("AtualizarDados", {QString::number(nota)}),
                                   delta("TBD_NotaFiscal", {inteiro("CHAVE", nota), logico("LASSINADA", true)}));
    QCOMPARE(marca.status, 403);
    // The item is among the session company's items.
    QVERIFY(!dados(QStringLiteral("TBD_ItensNotaFiscal.SQLCadastro"), {inteiro("CHAVE", item)}).linhas.isEmpty());

    // Goes around the server, which has just refused this very change with 403.
    m_direto->executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET LASSINADA = 1 WHERE CHAVE = :N"), {{QStringLiteral("N"), nota}});
    // From here on a new item, a change to the item, its deletion and the deletion of the invoice
    // itself must each be refused as a conflict.
    QCOMPARE(master.put(alvo("InserirDados"), delta("TBD_ItensNotaFiscal", {inteiro("NCHNOTA_FISCAL", nota)})).status, 409);
    QCOMPARE(master.post(alvo("AtualizarDados", {QString::number(item)}),
                         delta("TBD_ItensNotaFiscal", {inteiro("CHAVE", item), texto("TDESCRICAO", QStringLiteral("Outro"))}))
                 .status,
             409);
    QCOMPARE(master.del(alvo("ExcluirDados", {QStringLiteral("TBD_ItensNotaFiscal"), QString::number(item)})).status, 409);
    QCOMPARE(master.del(alvo("ExcluirDados", {QStringLiteral("TBD_NotaFiscal"), QString::number(nota)})).status, 409);
}

// The counts are exact, so no other product description in the database may contain "catálogo".
void TesteFiscal::produtosInativosSoAPedido()
{
    inserir("TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Fora de catálogo")), logico("LATIVO", false)});
    const QString filtro = QStringLiteral("UPPER(TDESCRICAO) CONTAINING UPPER('catálogo')");
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    QCOMPARE(lerConsulta(demo, QStringLiteral("TBD_Produtos.SQLPesquisa"), {texto("PESQUISA", filtro)}).linhas.size(), 0);
    // Same filter, same user: only the INATIVOS parameter makes the inactive row appear.
    QCOMPARE(lerConsulta(demo, QStringLiteral("TBD_Produtos.SQLPesquisa"),
                         {texto("PESQUISA", filtro), logico("INATIVOS", true)})
                 .linhas.size(),
             1);
    // A product made without the mark is active.
    inserir("TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Novo do catálogo"))});
    // Two products now match the word, but the inactive one stays hidden, which leaves 1.
    QCOMPARE(lerConsulta(demo, QStringLiteral("TBD_Produtos.SQLPesquisa"), {texto("PESQUISA", filtro)}).linhas.size(), 1);
}

// Other modules' editors read the lists and the products: any session
// does, and writes products only with the products key.
void TesteFiscal::listasAbertasASessao()
{
    // An empty key list makes a user whose session has no fiscal key at all.
    novoUsuario(QStringLiteral("semchaves"), {});
    ClienteHttp u = cliente(QStringLiteral("semchaves"));
    for (const char *lista : {"TBD_NCM.SQLListaNCM", "TBD_OperacoesFiscais.SQLListaOrigemMercadoria",
                              "TBD_OperacoesFiscais.SQLListaCSTICMS", "TBD_OperacoesFiscais.SQLListaCSOSNICMS",
                              "TBD_AliquotasEstaduaisProdutos.SQLListaDeterminacoesBaseICMS",
                              "TBD_AliquotasEstaduaisProdutos.SQLListaDeterminacoesBaseICMSST",
                              "TBD_UnidadesMedida.SQLListaUnidadesMedida", "TBD_Produtos.SQLCadastro"}) {
        const auto r = u.get(alvoGetDados(QLatin1String(lista), {}));
        // The list's name is the failure message, since the loop would not otherwise show which
        // one was refused.
        QVERIFY2(r.status == 200, lista);
    }
    const ConjuntoDados cst = lerConsulta(u, QStringLiteral("TBD_OperacoesFiscais.SQLListaCSTICMS"), {});
    QCOMPARE(cst.linhas.value(0).value(0).toInt(), 0);
    QCOMPARE(cst.linhas.value(0).value(1).toString(), QStringLiteral("00 - Tributada integralmente"));
    // The first row and the count are fixed together, so a missing, added or reordered code shows
    // up.
    QCOMPARE(cst.linhas.size(), 11);
    // The same kind of insert is refused to this user and accepted from demo just below, so the
    // 403 is due to rights and not to the data.
    QCOMPARE(u.put(alvo("InserirDados"), delta("TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Não"))})).status, 403);
    QCOMPARE(cliente(QStringLiteral("demo"))
                 .put(alvo("InserirDados"), delta("TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Sim"))}))
                 .status,
             200);
    // The invoice items need the invoice key.
    QCOMPARE(u.get(alvoGetDados(QStringLiteral("TBD_ItensNotaFiscal.SQLCadastro"), {})).status, 403);
}

// The exit code is the sum of both passes' results and is zero only when neither has failures; a
// skipped pass adds none.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The inner block destroys this object, and with it the SQLite folder, before the second
        // pass begins. QString{} with braces matters: with parentheses the line would declare a
        // function.
        TesteFiscal sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without a URL the class still runs, so the log shows the PostgreSQL pass as skipped instead
    // of leaving it out.
    TesteFiscal postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_fiscal.moc"
