/*
 * Exercises the server's invoice methods over HTTP and checks their effects directly in the
 * database. initTestCase starts one ServidorTeste with demo data and opens a second connection,
 * BancoDireto, to the same database; novaNota then supplies fresh invoices that tests transmit,
 * cancel or amend. Refusals are checked by comparing estadoDaNota before and after the call, so
 * that a refused action must leave no trace. The tests share the database and a running invoice
 * number, and none depends on rows made by another. main runs the suite for SQLite and then for
 * PostgreSQL.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "chaveacesso.h"
#include "orviknfe.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The password that gravarXmlSoMaster sets for its user; cliente() logs in with it for any name
// other than Master.
const QString senhaNotas = QStringLiteral("Nota#123");
const QString textoValido = QStringLiteral("Correção do endereço de entrega do destinatário");

using Campos = QList<ValorTipado>;

} // namespace

// The invoices' server actions against a real orvik-server and its
// simulated tax authority: every outcome of transmit, cancel and
// correction letter decided by the invoice's data, the XML texts it keeps
// as the client's NF-e model reads them, letters sent at once, the master's
// own method and the export's period. Runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteNotasFiscais final : public QObject
{
    Q_OBJECT

public:
    // Empty runs on SQLite, "-" skips the whole pass, and other text is the database handed to
    // both the server and the direct connection.
    explicit TesteNotasFiscais(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void transmissaoRecusada_data();
    void transmissaoRecusada();
    void transmissaoAutorizada();
    void eventos_data();
    void eventos();
    void cartasSimultaneas();
    void gravarXmlSoMaster();
    void emailSemContaNaCaixaSaida();
    void xmlsDoPeriodo();
    void numeroRepetidoRecusado();

private:
    ClienteHttp cliente(const QString &usuario = QStringLiteral("Master"));
    qint64 inserir(const char *classe, const Campos &campos);
    // A new invoice of the demo company that the authority accepts, with
    // one item unless told otherwise; `mudar` replaces fields.
    qint64 novaNota(const Campos &mudar = {}, bool comItem = true);
    QJsonValue chamar(const char *metodo, const QJsonArray &argumentos, int *status = nullptr);
    QJsonValue consultar(const char *metodo, const QStringList &argumentos, int *status = nullptr);
    QStringList estadoDaNota(qint64 nota) const;

    QString m_postgres;
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    // Declared after m_servidor, so on destruction the direct connection closes before the server
    // goes, the same order cleanupTestCase follows.
    std::unique_ptr<BancoDireto> m_direto;
    qint64 m_empresa = 0;
    qint64 m_estado = 0;
    // Last invoice number handed out. novaNota increments it before use, so the first invoice is
    // 101. It runs on across tests because the server refuses a number that repeats within a
    // series.
    int m_numero = 100;
};

// Builds a new client on each call, so no connection state is shared between calls. This is also
// what lets the threaded tests call it from every thread.
ClienteHttp TesteNotasFiscais::cliente(const QString &usuario)
{
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario,
                       usuario == u"Master" ? m_servidor->senha() : senhaNotas);
}

qint64 TesteNotasFiscais::inserir(const char *classe, const Campos &campos)
{
    ClienteHttp master = cliente();
    return inserirRegistro(master, delta(classe, campos));
}

// Starts from an invoice the authority accepts and applies `mudar` by field name. Overriding a
// field with an empty text, as the row without CPF or CNPJ does, sends it empty; it does not drop
// the field from the record.
qint64 TesteNotasFiscais::novaNota(const Campos &mudar, bool comItem)
{
    Campos campos{inteiro("NCHEMPRESA", m_empresa),
                  inteiro("NTIPO_NOTA_FISCAL", 1),
                  inteiro("NMODELO", 55),
                  inteiro("NSERIE", 1),
                  inteiro("NNUMERO", ++m_numero),
                  texto("TNATUREZA_OPERACAO", QStringLiteral("Devolução de mercadoria em consignação")),
                  inteiro("NTIPO_EMISSAO", 1),
                  inteiro("NFINALIDADE", 1),
                  inteiro("NCHESTADO", m_estado),
                  texto("TEMIT_NOME", QStringLiteral("Orvik Demonstração Comércio Ltda")),
                  texto("TEMIT_CNPJ", QStringLiteral("12.345.678/0001-95")),
                  texto("TDEST_NOME", QStringLiteral("Ana Beatriz Lima")),
                  texto("TDEST_CPF_CNPJ", QStringLiteral("123.456.789-09"))};
    for (const ValorTipado &m : mudar) {
        for (ValorTipado &c : campos) {
            if (c.nome == m.nome)
                c = m;
        }
        // Looked up after the replacement loop: a replaced field still carries its name and is
        // found, so only names missing from the defaults are appended and no field is sent twice.
        if (std::none_of(campos.cbegin(), campos.cend(), [&m](const ValorTipado &c) { return c.nome == m.nome; }))
            campos.append(m);
    }
    const qint64 nota = inserir("TBD_NotaFiscal", campos);
    // The item needs the invoice's key, so it is sent only after the invoice was saved. Its 2
    // units at 10.5 give the total of 21.00 that transmissaoAutorizada looks for in the XML.
    if (nota > 0 && comItem)
        inserir("TBD_ItensNotaFiscal", {inteiro("NCHNOTA_FISCAL", nota), inteiro("NITEM", 1),
                                        texto("TDESCRICAO", QStringLiteral("Caderno de anotações")),
                                        {QStringLiteral("NQUANTIDADE"), tdpExtended, 0, 2.0},
                                        {QStringLiteral("NVALOR_UNITARIO"), tdpExtended, 0, 10.5}});
    return nota;
}

// Calls an invoice method by POST, with the arguments in the body, and returns its result. The
// HTTP status is lost unless the caller passes `status`, which tests do when they expect an error
// and not a plain false.
QJsonValue TesteNotasFiscais::chamar(const char *metodo, const QJsonArray &argumentos, int *status)
{
    const auto r = cliente().post(ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/") + QLatin1String(metodo)),
                                  parametrosPost(argumentos));
    if (status)
        *status = r.status;
    return r.resultado();
}

// The GET counterpart of chamar: the arguments become part of the request target, so they are
// passed as strings.
QJsonValue TesteNotasFiscais::consultar(const char *metodo, const QStringList &argumentos, int *status)
{
    const auto r =
        cliente().get(ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/") + QLatin1String(metodo), argumentos));
    if (status)
        *status = r.status;
    return r.resultado();
}

// Takes a comparable snapshot of an invoice. Entry 0 joins the signed, transmitted and cancelled
// marks, the access key and the cancellation protocol with "|"; entry 1 counts its stored XMLs and
// entry 2 its correction letters. A null mark reads as 0 and a null text as empty. The tests
// address entries by position, so new queries belong at the end.
QStringList TesteNotasFiscais::estadoDaNota(qint64 nota) const
{
    const QString n = QString::number(nota);
    QStringList linhas;
    for (const QString &sql :
         {QStringLiteral("SELECT COALESCE(LASSINADA, 0), COALESCE(LTRANSMITIDA, 0), COALESCE(LCANCELADA, 0), "
                         "TCHAVE_ACESSO, TPROTOCOLO_CANCELAMENTO FROM TNOTAS_FISCAIS WHERE CHAVE = %1"),
          QStringLiteral("SELECT COUNT(*) FROM TXMLS_NOTAS_FISCAIS WHERE NCHNOTA_FISCAL = %1"),
          QStringLiteral("SELECT COUNT(*) FROM TCARTAS_CORRECAO_NFE WHERE NCHNOTA_FISCAL = %1")}) {
        QSqlQuery q = m_direto->executar(sql.arg(n));
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores.append(q.value(i).toString());
            linhas.append(valores.join(u'|'));
        }
    }
    return linhas;
}

void TesteNotasFiscais::initTestCase()
{
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("notas.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    m_direto = std::make_unique<BancoDireto>(opcoes.banco, QStringLiteral("notas"));
    // MIN keeps the result to one row. When nothing matches, the null converts to 0 and the check
    // below stops the suite.
    m_empresa = m_direto->valor(QStringLiteral("SELECT MIN(CHAVE) FROM TEMPRESAS WHERE LPADRAO = 1")).toLongLong();
    m_estado = m_direto->valor(QStringLiteral("SELECT CHAVE FROM TESTADOS WHERE TSIGLA = 'SP'")).toLongLong();
    QVERIFY(m_empresa > 0 && m_estado > 0);
}

void TesteNotasFiscais::cleanupTestCase()
{
    // Closes the direct connection before the server is stopped. Resetting an empty pointer does
    // nothing, so this also works after a pass that was skipped before either was created.
    m_direto.reset();
    m_servidor.reset();
}

void TesteNotasFiscais::transmissaoRecusada_data()
{
    QTest::addColumn<Campos>("mudar");
    QTest::addColumn<bool>("comItem");
    QTest::addColumn<bool>("numeroAutorizado");

    QTest::newRow("sem item") << Campos{} << false << false;
    QTest::newRow("CPF com dígito errado") << Campos{texto("TDEST_CPF_CNPJ", QStringLiteral("123.456.789-00"))} << true
                                           << false;
    QTest::newRow("CNPJ com dígito errado") << Campos{texto("TDEST_CPF_CNPJ", QStringLiteral("11.222.333/0001-80"))}
                                            << true << false;
    QTest::newRow("sem CPF nem CNPJ") << Campos{texto("TDEST_CPF_CNPJ", QString())} << true << false;
    QTest::newRow("número já autorizado") << Campos{} << true << true;
}

void TesteNotasFiscais::transmissaoRecusada()
{
    QFETCH(Campos, mudar);
    QFETCH(bool, comItem);
    QFETCH(bool, numeroAutorizado);

    if (numeroAutorizado) {
        const qint64 primeira = novaNota();
        QCOMPARE(chamar("TransmitirNotaFiscal", {primeira}), QJsonValue(true));
        // The second invoice of that number comes in by the database: the
        // save itself refuses it.
        const qint64 segunda = novaNota();
        m_direto->executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET NNUMERO = (SELECT N.NNUMERO FROM TNOTAS_FISCAIS N "
                                          "WHERE N.CHAVE = :P) WHERE CHAVE = :N"),
                           {{QStringLiteral("N"), segunda}, {QStringLiteral("P"), primeira}});
        // Taken after the number was changed directly, so the comparison covers only what the
        // transmission itself does.
        const QStringList antes = estadoDaNota(segunda);
        const QJsonValue resposta = chamar("TransmitirNotaFiscal", {segunda});
        const QStringList depois = estadoDaNota(segunda);
        // The save refuses while two invoices share a number: give it back
        // its own before checking.
        m_direto->executar(QStringLiteral("UPDATE TNOTAS_FISCAIS SET NNUMERO = NNUMERO + 100000 WHERE CHAVE = :N"),
                           {{QStringLiteral("N"), segunda}});
        // QCOMPARE leaves the method when it fails. Both results are therefore kept in variables
        // and compared only now, after the number was moved away; a failure earlier would leave
        // the duplicate behind for the tests that follow.
        QCOMPARE(resposta, QJsonValue(false));
        QCOMPARE(depois, antes);
        return;
    }
    const qint64 nota = novaNota(mudar, comItem);
    QVERIFY(nota > 0);
    const QStringList antes = estadoDaNota(nota);
    QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(false));
    QCOMPARE(estadoDaNota(nota), antes);
    // No mark set, and the access key and protocol both empty: a refused transmission must not
    // leave the invoice signed or with a key.
    QCOMPARE(antes.value(0), QStringLiteral("0|0|0||"));
}

void TesteNotasFiscais::transmissaoAutorizada()
{
    const qint64 nota = novaNota();
    QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(true));
    const QString chave =
        m_direto->valor(QStringLiteral("SELECT TCHAVE_ACESSO FROM TNOTAS_FISCAIS WHERE CHAVE = %1").arg(nota)).toString();
    QCOMPARE(chave.size(), 44);
    QVERIFY(ValidarChave(chave));
    // The first six characters are the three marks with their separators: signed, transmitted, not
    // cancelled. The access key that follows differs on each run and is checked on its own above.
    QCOMPARE(estadoDaNota(nota).value(0).left(6), QStringLiteral("1|1|0|"));
    // Once transmitted it is not transmitted again.
    QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(false));

    const QString xml = consultar("XMLNFe", {QString::number(nota)}).toString();
    QVERIFY(xml.contains(u"<tpAmb>2</tpAmb>"));
    QVERIFY(xml.contains(u"versao=\"4.00\""));
    TOrvikNFe nfe;
    QVERIFY(nfe.NotasFiscais().LoadFromString(xml));
    // A reference into `nfe`, which must therefore stay alive and unchanged while `lida` is used.
    const TNFe &lida = nfe.NotasFiscais().Items(0).NFe();
    // The document's ID is the access key with the prefix "NFe", whereas the protocol part carries
    // the bare key. Both must match the key stored in the invoice's row.
    QCOMPARE(lida.infNFe.ID, QStringLiteral("NFe") + chave);
    QCOMPARE(lida.procNFe.chNFe, chave);
    QCOMPARE(lida.procNFe.cStat, 100);
    QVERIFY(!lida.procNFe.nProt.isEmpty());
    QCOMPARE(lida.Ide.natOp, QStringLiteral("Devolução de mercadoria em consignação"));
    // The item's amounts in reais, whichever way the database keeps money:
    // two at 10,50.
    QVERIFY2(xml.contains(u"<vUnCom>10.5000</vUnCom>"), qPrintable(xml.mid(xml.indexOf(u"<det "), 600)));
    QVERIFY(xml.contains(u"<vProd>21.00</vProd>"));
}

void TesteNotasFiscais::eventos_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<bool>("transmitida");
    QTest::addColumn<bool>("cancelada");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceito");

    // 11 characters, or 13 with the trailing blanks, so it is below the limit however it is
    // counted. The row with exactly 15 characters is accepted, which fixes the minimum as
    // inclusive.
    const QString curto = QStringLiteral("Texto curto  ");
    // Both events obey the same rules, so the same five rows are made for each method: accepted,
    // not transmitted, already cancelled, text too short and text of the minimum length.
    for (const char *metodo : {"CancelarNotaFiscal", "CartaCorrecaoNotaFiscal"}) {
        const QString m = QString::fromLatin1(metodo);
        QTest::addRow("%s aceito", metodo) << m << true << false << textoValido << true;
        QTest::addRow("%s não transmitida", metodo) << m << false << false << textoValido << false;
        QTest::addRow("%s cancelada", metodo) << m << true << true << textoValido << false;
        QTest::addRow("%s texto curto", metodo) << m << true << false << curto << false;
        QTest::addRow("%s 15 caracteres", metodo) << m << true << false << QStringLiteral("123456789012345") << true;
    }
}

void TesteNotasFiscais::eventos()
{
    QFETCH(QString, metodo);
    QFETCH(bool, transmitida);
    QFETCH(bool, cancelada);
    // The fetched column hides the texto() helper within this method, so fields cannot be built
    // with it here.
    QFETCH(QString, texto);
    QFETCH(bool, aceito);

    const qint64 nota = novaNota();
    if (transmitida)
        QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(true));
    // Can only succeed after a transmission, so a row with `cancelada` set needs `transmitida` set
    // as well.
    if (cancelada)
        QCOMPARE(chamar("CancelarNotaFiscal", {nota, textoValido}), QJsonValue(true));
    const QStringList antes = estadoDaNota(nota);
    QCOMPARE(chamar(metodo.toLatin1().constData(), {nota, texto}), QJsonValue(aceito));
    if (!aceito) {
        QCOMPARE(estadoDaNota(nota), antes);
        return;
    }
    const QString chave =
        m_direto->valor(QStringLiteral("SELECT TCHAVE_ACESSO FROM TNOTAS_FISCAIS WHERE CHAVE = %1").arg(nota)).toString();
    QString xml;
    if (metodo == u"CancelarNotaFiscal") {
        const QStringList depois = estadoDaNota(nota);
        // The snapshot must begin with the three marks and the unchanged access key. The next
        // check wants more than 6 + 44 + 1 = 51 characters, which means that a protocol follows
        // the last separator.
        QVERIFY2(depois.value(0).startsWith(QStringLiteral("1|1|1|") + chave + u'|'), qPrintable(depois.value(0)));
        QVERIFY(depois.value(0).size() > QStringLiteral("1|1|1|").size() + chave.size() + 1);
        xml = m_direto->valor(QStringLiteral("SELECT MXML FROM TXMLS_NOTAS_FISCAIS WHERE NCHNOTA_FISCAL = %1 AND NTIPO_XML = 2")
                                  .arg(nota))
                  .toString();
        QVERIFY(xml.contains(u"<tpEvento>110111</tpEvento>"));
    } else {
        // The invoice is new and has had one letter, so the query gives a single key. XMLCCe is
        // asked for by the letter's key, not by the invoice's.
        const qint64 carta =
            m_direto->valor(QStringLiteral("SELECT CHAVE FROM TCARTAS_CORRECAO_NFE WHERE NCHNOTA_FISCAL = %1").arg(nota))
                .toLongLong();
        xml = consultar("XMLCCe", {QString::number(carta)}).toString();
        QVERIFY(xml.contains(u"<tpEvento>110110</tpEvento>"));
        QVERIFY(xml.contains(texto.trimmed()));
    }
    QVERIFY(xml.contains(u"procEventoNFe"));
    QVERIFY(xml.contains(u"<cStat>135</cStat>"));
    QVERIFY(xml.contains(QStringLiteral("<chNFe>%1</chNFe>").arg(chave)));
}

void TesteNotasFiscais::cartasSimultaneas()
{
    const qint64 nota = novaNota();
    QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(true));
    constexpr int cartas = 6;
    // Sized before the threads start and never resized, so each thread writes to its own element
    // and no lock is needed.
    std::vector<int> status(cartas, 0);
    {
        std::vector<std::thread> envios;
        for (int i = 0; i < cartas; ++i) {
            // Threads only record the status. A QCOMPARE in here would return from the lambda and
            // not from the test, so the comparisons wait until all have been joined.
            envios.emplace_back([this, nota, i, &status] {
                ClienteHttp c = cliente();
                status[std::size_t(i)] =
                    c.post(ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/CartaCorrecaoNotaFiscal")),
                           parametrosPost({nota, textoValido + QString::number(i)}))
                        .status;
            });
        }
        // Every thread must be joined before the vector leaves its block, since destroying a
        // joinable std::thread terminates the program.
        for (std::thread &t : envios)
            t.join();
    }
    for (int s : status)
        QCOMPARE(s, 200);
    QSqlQuery q = m_direto->executar(
        QStringLiteral("SELECT NSEQUENCIA FROM TCARTAS_CORRECAO_NFE WHERE NCHNOTA_FISCAL = %1 ORDER BY NSEQUENCIA").arg(nota));
    QList<int> sequencias;
    while (q.next())
        sequencias.append(q.value(0).toInt());
    // Six letters sent together must be numbered 1 to 6, with no repeat and no gap, whichever
    // request arrived first.
    QCOMPARE(sequencias, (QList<int>{1, 2, 3, 4, 5, 6}));
}

void TesteNotasFiscais::gravarXmlSoMaster()
{
    const qint64 nota = novaNota();
    QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(true));
    // A user who may work on invoices, but is not the master.
    const qint64 grupo = inserir("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Faturamento"))});
    inserir("TBD_PermissoesFiscal", {inteiro("NCHGRUPOPERMISSOES", grupo), logico("LNOTA_FISCAL_ACESSAR", true)});
    const qint64 usuario = inserir("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("faturista")),
                                                   logico("LATIVO", true), inteiro("NCHGRUPOPERMISSOES", grupo)});
    ClienteHttp master = cliente();
    const auto senha = ::definirSenha(master, usuario, {}, senhaNotas);
    QVERIFY2(senha.resultado() == QJsonValue(true), senha.corpo.constData());
    ClienteHttp faturista = cliente(QStringLiteral("faturista"));
    const QString alvoXml = ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/XMLNFe"), {QString::number(nota)});
    // Shows that the user can log in and read invoices. The 403 below is then about GravarXMLBD
    // itself and not about a wrong password or a missing permission.
    QCOMPARE(faturista.get(alvoXml).status, 200);

    // Removes the XML stored by the transmission, so that the count in entry 1 of the snapshot
    // shows who managed to write it again: 0 after the refused call, 1 after the master's.
    m_direto->executar(QStringLiteral("DELETE FROM TXMLS_NOTAS_FISCAIS WHERE NCHNOTA_FISCAL = %1").arg(nota));
    const QString alvoGravar = ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/GravarXMLBD"), {QString::number(nota)});
    QCOMPARE(faturista.get(alvoGravar).status, 403);
    QCOMPARE(estadoDaNota(nota).value(1), QStringLiteral("0"));
    QCOMPARE(master.get(alvoGravar).resultado(), QJsonValue(true));
    QCOMPARE(estadoDaNota(nota).value(1), QStringLiteral("1"));
}

void TesteNotasFiscais::emailSemContaNaCaixaSaida()
{
    const qint64 nota = novaNota();
    QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(true));
    int status = 0;
    // An invalid address is answered with 400 and must leave nothing in the outbox; the count of
    // one file further down covers this as well.
    consultar("EnviarEmailNFe", {QString::number(nota), QStringLiteral("nao e um endereco")}, &status);
    QCOMPARE(status, 400);
    // A valid address is answered with 409, yet the message is kept in the outbox. No other test
    // sends mail, so exactly one file is expected there.
    consultar("EnviarEmailNFe", {QString::number(nota), QStringLiteral("ana@example.com")}, &status);
    QCOMPARE(status, 409);
    const QFileInfoList guardadas = QDir(m_servidor->caixaSaida()).entryInfoList(QDir::Files);
    QCOMPARE(guardadas.size(), 1);
    QFile arquivo(guardadas.constFirst().absoluteFilePath());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(arquivo.readAll().contains("ana@example.com"));
}

void TesteNotasFiscais::xmlsDoPeriodo()
{
    // Another company's invoice of the same day stays out.
    const qint64 outra = m_direto->valor(QStringLiteral("SELECT MAX(CHAVE) FROM TEMPRESAS")).toLongLong();
    const qint64 nota = novaNota();
    const qint64 cancelada = novaNota();
    QCOMPARE(chamar("TransmitirNotaFiscal", {nota}), QJsonValue(true));
    QCOMPARE(chamar("TransmitirNotaFiscal", {cancelada}), QJsonValue(true));
    QCOMPARE(chamar("CartaCorrecaoNotaFiscal", {cancelada, textoValido}), QJsonValue(true));
    QCOMPARE(chamar("CancelarNotaFiscal", {cancelada, textoValido}), QJsonValue(true));
    // The first ten characters of the stored timestamp are the ISO date. Using the invoice's own
    // day instead of today's keeps the test right when it runs across midnight or when the
    // server's clock is in another zone.
    const QDate dia =
        QDate::fromString(m_direto->valor(QStringLiteral("SELECT DDATA_HORA_EMISSAO FROM TNOTAS_FISCAIS WHERE CHAVE = %1")
                                              .arg(nota))
                              .toString()
                              .left(10),
                          Qt::ISODate);
    QVERIFY(dia.isValid());
    const auto periodo = [this](qint64 empresa, const QDate &de, const QDate &ate) {
        return consultar("XMLsNotasFiscaisPeriodo", {QString::number(empresa), de.toString(Qt::ISODate),
                                                     ate.toString(Qt::ISODate)})
            .toArray();
    };

    // Each returned object holds its XMLs in an array named after the access key, next to plain
    // members such as protocolo_cancelamento. The loop recognises the key as the member whose
    // value is an array and indexes the object by it.
    QHash<QString, QJsonObject> porChave;
    const QJsonArray doDia = periodo(m_empresa, dia, dia);
    for (const QJsonValue &v : doDia) {
        const QJsonObject o = v.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            if (it.value().isArray())
                porChave.insert(it.key(), o);
        }
    }
    const auto chaveDe = [this](qint64 n) {
        return m_direto->valor(QStringLiteral("SELECT TCHAVE_ACESSO FROM TNOTAS_FISCAIS WHERE CHAVE = %1").arg(n)).toString();
    };
    const QJsonObject normal = porChave.value(chaveDe(nota));
    const QJsonObject comEventos = porChave.value(chaveDe(cancelada));
    QCOMPARE(normal.value(chaveDe(nota)).toArray().size(), 1);
    QCOMPARE(normal.value(QStringLiteral("protocolo_cancelamento")).toString(), QString());
    const QJsonArray textos = comEventos.value(chaveDe(cancelada)).toArray();
    // The invoice, its correction letter and its cancellation, against one text for the invoice
    // that was only transmitted.
    QCOMPARE(textos.size(), 3);
    // The invoice first, then its events.
    QVERIFY(textos.at(0).toString().contains(u"nfeProc"));
    QVERIFY(textos.at(1).toString().contains(u"procEventoNFe"));
    QVERIFY(!comEventos.value(QStringLiteral("protocolo_cancelamento")).toString().isEmpty());
    // Never-transmitted invoices are not in it.
    for (const QString &chave : porChave.keys())
        QCOMPARE(chave.size(), 44);

    // The periods end the day before and start the day after, while the query above used the same
    // day for both ends. Together they show that both bounds are inclusive and that nothing
    // outside them slips in.
    QCOMPARE(periodo(m_empresa, dia.addDays(1), dia.addDays(40)).size(), 0);
    QCOMPARE(periodo(m_empresa, dia.addDays(-40), dia.addDays(-1)).size(), 0);
    // With a single company in the database MAX gives the default one again, and this check would
    // then contradict the first query.
    if (outra != m_empresa)
        QCOMPARE(periodo(outra, dia, dia).size(), 0);
    int status = 0;
    consultar("XMLsNotasFiscaisPeriodo", {QString::number(m_empresa), QStringLiteral("31/02/2024"), dia.toString(Qt::ISODate)},
              &status);
    QCOMPARE(status, 400);
}

void TesteNotasFiscais::numeroRepetidoRecusado()
{
    const qint64 primeira = novaNota({}, false);
    QVERIFY(primeira > 0);
    const qint64 numero =
        m_direto->valor(QStringLiteral("SELECT NNUMERO FROM TNOTAS_FISCAIS WHERE CHAVE = %1").arg(primeira)).toLongLong();
    // Offered the same next number, the second save is refused, and nothing
    // of it stays.
    const qint64 antes = m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TNOTAS_FISCAIS")).toLongLong();
    ClienteHttp master = cliente();
    const auto r = master.put(alvo("InserirDados"),
                              delta("TBD_NotaFiscal", {inteiro("NCHEMPRESA", m_empresa), inteiro("NMODELO", 55),
                                                       inteiro("NSERIE", 1), inteiro("NNUMERO", numero)}));
    QCOMPARE(r.status, 409);
    QVERIFY(QString::fromUtf8(r.corpo).contains(QStringLiteral("já está em outra nota fiscal")));
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TNOTAS_FISCAIS")).toLongLong(), antes);
    // Another series may use it.
    QVERIFY(inserir("TBD_NotaFiscal", {inteiro("NCHEMPRESA", m_empresa), inteiro("NMODELO", 55), inteiro("NSERIE", 2),
                                       inteiro("NNUMERO", numero)})
            > 0);

    // Saved at once, one of them.
    constexpr int gravacoes = 4;
    // Series 3 is used nowhere else in the suite, so number 1 is free when the four saves start.
    // Exactly one must get it and the other 4 - 1 = 3 must be answered with 409, whatever the
    // order.
    std::vector<int> status(gravacoes, 0);
    {
        std::vector<std::thread> envios;
        for (int i = 0; i < gravacoes; ++i) {
            envios.emplace_back([this, i, &status] {
                ClienteHttp c = cliente();
                status[std::size_t(i)] =
                    c.put(alvo("InserirDados"), delta("TBD_NotaFiscal", {inteiro("NCHEMPRESA", m_empresa),
                                                                         inteiro("NMODELO", 55), inteiro("NSERIE", 3),
                                                                         inteiro("NNUMERO", 1)}))
                        .status;
            });
        }
        for (std::thread &t : envios)
            t.join();
    }
    QCOMPARE(std::count(status.cbegin(), status.cend(), 200), 1);
    QCOMPARE(std::count(status.cbegin(), status.cend(), 409), gravacoes - 1);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int resultado = 0;
    {
        TesteNotasFiscais sqlite({});
        // Combining the two failure counts with a bitwise or gives 0 only when both passes had no
        // failure. The exit code says whether something failed, not how many tests did.
        resultado |= QTest::qExec(&sqlite, argc, argv);
    }
    const QString postgres = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TesteNotasFiscais pg(postgres.isEmpty() ? QStringLiteral("-") : postgres);
    resultado |= QTest::qExec(&pg, argc, argv);
    return resultado;
}

#include "tst_notasfiscais.moc"
