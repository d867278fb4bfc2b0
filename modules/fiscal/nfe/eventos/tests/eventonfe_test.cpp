/*
 * Checks the event's derived values on objects built by hand, and the reading of stored documents
 * on fixture files. The reading tests go through TEventoNFe::LerXML, except the one with two
 * answers, which uses TRetEventoNFe directly because the loader keeps only the first answer.
 * Failed reads are checked too, for what they leave behind as well as for their result. Each test
 * builds its own objects, so none depends on another having run.
 */
#include "eventoexception.h"
#include "eventonfe.h"
#include "reteventonfe.h"

#include <QTest>

namespace {

// The first two digits are what cOrgao() falls back on: 35 here, 41 in the next key. Both keys
// also occur in the expected values of the fixture tests, so a change here must be made in the
// files too.
const QString chaveSP = QStringLiteral("35240311222333000181550010000001231123456788");
const QString chavePR = QStringLiteral("41240311222333000181550010000004561876543216");

QString fixture(const QString &nome)
{
    // The macro is joined to "/" at compile time, so the build must define it as a string literal.
    return QStringLiteral(FIXTURES_DIR "/") + nome;
}

QString dataHora(TDateTime valor)
{
    // Comparing text down to the second keeps the tests away from the fractional number a date and
    // time is held as.
    return DateTimeToQDateTime(valor).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString condicaoUsoPadrao()
{
    // Takes the standard text the way the reader does for an absent tag, by handing the setter an
    // empty text. Its wording is checked once, in condicaoUso.
    TDetEvento det;
    det.SetxCondUso(QString());
    return det.xCondUso();
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data only supplies the rows for the
// slot of the same name, which then runs once per row.
class EventoNFeTest final : public QObject
{
    Q_OBJECT

private slots:
    void cOrgao_data();
    void cOrgao();
    void cOrgaoAusente_data();
    void cOrgaoAusente();
    void condicaoUso();
    void textosDoTipo_data();
    void textosDoTipo();
    void tipoSemTextos();
    void cartaCorrecaoProcessada_data();
    void cartaCorrecaoProcessada();
    void eventoSemResposta();
    void cancelamentoProcessado();
    void respostaComDoisEventos();
    void dataInvalidaLeAteOErro();
    void textoQueNaoEEvento();
    void cargasSeAcumulamEmOrdem();
};

void EventoNFeTest::cOrgao_data()
{
    // The values streamed into a row must follow the order and the types of these columns.
    QTest::addColumn<int>("gravado");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<int>("esperado");

    QTest::newRow("the key's state when none is stored") << 0 << chaveSP << 35;
    // 91 and 35 differ, so the row would fail if the key were looked at first.
    QTest::newRow("the stored code wins over the key") << 91 << chaveSP << 91;
    QTest::newRow("a stored code needs no key") << 41 << QString() << 41;
}

void EventoNFeTest::cOrgao()
{
    QFETCH(int, gravado);
    QFETCH(QString, chave);
    QFETCH(int, esperado);

    TInfEvento evento;
    evento.SetcOrgao(gravado);
    evento.chNFe = chave;
    QCOMPARE(evento.cOrgao(), esperado);
}

void EventoNFeTest::cOrgaoAusente_data()
{
    QTest::addColumn<QString>("chave");

    // The rows reach the same exception by different ways: nothing to convert, letters, a value of
    // 0 and a sign.
    QTest::newRow("no key") << QString();
    QTest::newRow("a key that opens with letters") << QStringLiteral("NFe3524");
    // "00" passes the check for digits and is refused only because its value is 0.
    QTest::newRow("a key that opens with 00") << QStringLiteral("0024");
    QTest::newRow("a sign is no digit") << QStringLiteral("-1");
}

void EventoNFeTest::cOrgaoAusente()
{
    QFETCH(QString, chave);

    TInfEvento evento;
    evento.chNFe = chave;
    try {
        // Must throw: the QFAIL below is reached only when a code was returned.
        evento.cOrgao();
        QFAIL("no receiving authority can be told");
    } catch (const EventoException &e) {
        QCOMPARE(e.message(), QStringLiteral("Campo cOrgao não informado"));
    }
}

void EventoNFeTest::condicaoUso()
{
    const QString padrao = condicaoUsoPadrao();
    // The length covers the middle of the text, which the two checks below do not spell out: a
    // character lost there still shows.
    QCOMPARE(padrao.size(), 525);
    QVERIFY(padrao.startsWith(
        u"A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, "
        u"de 15 de dezembro de 1970"));
    QVERIFY(padrao.endsWith(u"III - a data de emissao ou de saida."));

    TDetEvento det;
    det.SetxCondUso(QStringLiteral("Outro texto"));
    QCOMPARE(det.xCondUso(), QStringLiteral("Outro texto"));
    // An empty text brings the standard one back; it does not leave "Outro texto" in place or
    // clear it.
    det.SetxCondUso(QString());
    QCOMPARE(det.xCondUso(), padrao);
}

void EventoNFeTest::textosDoTipo_data()
{
    QTest::addColumn<TdfTpEvento>("tipo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("titulo");

    // Name and title differ here in accents, case and wording, so swapping the two columns would
    // show.
    QTest::newRow("correction letter") << teCCe << "110110"
                                       << "Carta de Correcao"
                                       << "CARTA DE CORREÇÃO ELETRÔNICA";
    QTest::newRow("cancellation") << teCancelamento << "110111"
                                  << "Cancelamento"
                                  << "CANCELAMENTO DE NF-e";
    QTest::newRow("unknown operation") << teManifDestDesconhecimento << "210220"
                                       << "Desconhecimento da Operacao"
                                       << "DESCONHECIMENTO DA OPERAÇÃO";
    // Reaches the switch through the second label of a shared case; the code 310611 is still the
    // type's own.
    QTest::newRow("second MDF-e cancellation shares the first's texts")
        << teMDFeCancelado2 << "310611"
        << "MDF-e Cancelado"
        << "MDF-e Cancelado";
    // The last of four labels that share one pair of texts.
    QTest::newRow("tax-office event") << teEventoFiscoCPP2 << "411503"
                                      << "Evento Fisco"
                                      << "Evento Fisco";
}

void EventoNFeTest::textosDoTipo()
{
    QFETCH(TdfTpEvento, tipo);
    QFETCH(QString, codigo);
    QFETCH(QString, descricao);
    QFETCH(QString, titulo);

    TInfEvento evento;
    evento.tpEvento = tipo;
    QCOMPARE(evento.TipoEvento(), codigo);
    QCOMPARE(evento.DescEvento(), descricao);
    // The title lookup is static and takes the type itself, so it does not depend on the event
    // built above.
    QCOMPARE(TInfEvento::DescricaoTipoEvento(tipo), titulo);
}

void EventoNFeTest::tipoSemTextos()
{
    TInfEvento evento;
    // A type the switch lists without texts: the title falls back, while the short name throws.
    evento.tpEvento = tePrestDesacordo;
    QCOMPARE(TInfEvento::DescricaoTipoEvento(tePrestDesacordo), QStringLiteral("Não Definido"));
    try {
        evento.DescEvento();
        QFAIL("the type has no description");
    } catch (const EventoException &e) {
        QCOMPARE(e.message(), QStringLiteral("Descrição do Evento não Implementado!"));
    }

    // A value past the layout's types, as a corrupt stored ordinal would be.
    evento.tpEvento = static_cast<TdfTpEvento>(200);
    try {
        // The handler below catches EventoException only, so the std::out_of_range of the
        // conversion has to be translated on the way out.
        evento.TipoEvento();
        QFAIL("the type has no code");
    } catch (const EventoException &e) {
        QCOMPARE(e.message(), QStringLiteral("Tipo do Evento não Implementado!"));
    }
}

void EventoNFeTest::cartaCorrecaoProcessada_data()
{
    QTest::addColumn<QString>("arquivo");
    // Both files must give the same values, because every check in the test runs on each. The
    // second one depends on the prefixes being removed before any tag is sought.
    QTest::newRow("plain") << QStringLiteral("cce_proc.xml");
    // Every element written "nfe:…", the signature's "ds:…".
    QTest::newRow("prefixed element names") << QStringLiteral("cce_proc_prefixado.xml");
}

void EventoNFeTest::cartaCorrecaoProcessada()
{
    QFETCH(QString, arquivo);
    TEventoNFe eventos;
    // True needs the answer as well as the event.
    QVERIFY(eventos.LerXML(fixture(arquivo)));
    QCOMPARE(eventos.Evento.Count(), 1);

    const TInfEventoCollectionItem &item = eventos.Evento.Items(0);
    const TInfEvento &evento = item.InfEvento;
    // The id is "ID", the type code 110110, the 44-digit key and the sequence number 01.
    QCOMPARE(evento.id, QStringLiteral("ID1101103524031122233300018155001000000123112345678801"));
    QCOMPARE(evento.cOrgao(), 35);
    QCOMPARE(evento.tpAmb, taHomologacao);
    QCOMPARE(evento.CNPJ, QStringLiteral("11222333000181"));
    QCOMPARE(evento.chNFe, chaveSP);
    // The offset is not applied: the time stays as written.
    QCOMPARE(dataHora(evento.dhEvento), QStringLiteral("2024-03-12 14:30:05"));
    QCOMPARE(evento.tpEvento, teCCe);
    QCOMPARE(evento.nSeqEvento, 1);
    // The version passes through a number, so trailing zeros do not survive.
    QCOMPARE(evento.versaoEvento, QStringLiteral("1"));
    // Escaped markup inside the correction stays text, decoded once.
    QCOMPARE(evento.detEvento.xCorrecao,
             QStringLiteral("Endereço de entrega: Rua das Acácias, 45 & fundos <bloco B>"));
    QCOMPARE(evento.detEvento.xCondUso(), condicaoUsoPadrao());

    // The signature points at the signed event by "#" and its id.
    QCOMPARE(item.signature.URI,
             QStringLiteral("#ID1101103524031122233300018155001000000123112345678801"));
    QCOMPARE(item.signature.DigestValue, QStringLiteral("ZmljdGljaW8tZGlnZXN0LTE="));
    QCOMPARE(item.signature.SignatureValue, QStringLiteral("ZmljdGljaW8tYXNzaW5hdHVyYS0x"));
    QCOMPARE(item.signature.X509Certificate, QStringLiteral("ZmljdGljaW8tY2VydGlmaWNhZG8tMQ=="));

    const TRetInfEvento &resposta = item.RetInfEvento;
    // Event and answer both have an infEvento group. This id, "ID" and the protocol number, shows
    // that the answer's was read and not the event's.
    QCOMPARE(resposta.Id, QStringLiteral("ID135240000012345"));
    QCOMPARE(resposta.verAplic, QStringLiteral("SP_EVENTOS_PL_100"));
    QCOMPARE(resposta.cOrgao, 35);
    QCOMPARE(resposta.cStat, 135);
    QCOMPARE(resposta.xMotivo, QStringLiteral("Evento registrado e vinculado a NF-e"));
    QCOMPARE(resposta.chNFe, chaveSP);
    QCOMPARE(resposta.tpEvento, teCCe);
    QCOMPARE(resposta.xEvento, QStringLiteral("Carta de Correção registrada"));
    QCOMPARE(resposta.CNPJDest, QStringLiteral("44555666000181"));
    QCOMPARE(resposta.emailDest, QStringLiteral("compras@exemplo.com.br"));
    QCOMPARE(dataHora(resposta.dhRegEvento), QStringLiteral("2024-03-12 14:30:09"));
    QCOMPARE(resposta.nProt, QStringLiteral("135240000012345"));
    // The group's text has no prefix in either row, since it is taken after the prefixes are
    // removed.
    QVERIFY(resposta.XML.startsWith(u"<infEvento Id=\"ID135240000012345\">"));
    QVERIFY(resposta.XML.endsWith(u"</infEvento>"));
}

void EventoNFeTest::eventoSemResposta()
{
    TEventoNFe eventos;
    // False only because the file holds no answer; the event itself is read in full and its item
    // kept.
    QVERIFY(!eventos.LerXML(fixture(QStringLiteral("cancelamento_evento.xml"))));
    QCOMPARE(eventos.Evento.Count(), 1);

    const TInfEventoCollectionItem &item = eventos.Evento.Items(0);
    QCOMPARE(item.InfEvento.tpEvento, teCancelamento);
    QCOMPARE(item.InfEvento.tpAmb, taProducao);
    QCOMPARE(item.InfEvento.cOrgao(), 41);
    QCOMPARE(item.InfEvento.detEvento.nProt, QStringLiteral("141240000098765"));
    QCOMPARE(item.InfEvento.detEvento.xJust,
             QStringLiteral("Pedido cancelado pelo cliente antes da saída"));
    // A cancellation has no condition of use and still gets the fixed one.
    QCOMPARE(item.InfEvento.detEvento.xCondUso(), condicaoUsoPadrao());
    // The loader copies an answer only when one was read, so these are the defaults of a new item.
    QCOMPARE(item.RetInfEvento.cStat, 0);
    QVERIFY(item.RetInfEvento.nProt.isEmpty());
}

void EventoNFeTest::cancelamentoProcessado()
{
    TEventoNFe eventos;
    QVERIFY(eventos.LerXML(fixture(QStringLiteral("cancelamento_proc.xml"))));

    const TInfEventoCollectionItem &item = eventos.Evento.Items(0);
    // No cOrgao in the event: the state of the key.
    QCOMPARE(item.InfEvento.cOrgao(), 41);
    // The key opens with 41, the code expected above. The loader stores that code in the item, so
    // a later change of chNFe would not alter it.
    QCOMPARE(item.InfEvento.chNFe, chavePR);
    QCOMPARE(item.RetInfEvento.cStat, 135);
    QCOMPARE(item.RetInfEvento.nProt, QStringLiteral("141240000111222"));
    // A recipient named by CPF alone.
    QCOMPARE(item.RetInfEvento.CNPJDest, QStringLiteral("12345678909"));
}

void EventoNFeTest::respostaComDoisEventos()
{
    QFile arquivo(fixture(QStringLiteral("retenvevento_dois.xml")));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    TRetEventoNFe leitura;
    // SetArquivo takes text, not bytes, so the UTF-8 is decoded here; LerXML is not used in this
    // test.
    leitura.Leitor.SetArquivo(QString::fromUtf8(arquivo.readAll()));

    QVERIFY(leitura.LerXml());
    // The answer's version is kept as written, unlike versaoEvento, where "1.00" becomes "1".
    QCOMPARE(leitura.versao, QStringLiteral("1.00"));
    QCOMPARE(leitura.idLote, 77);
    // The batch has its own status, 128, apart from that of each event in it.
    QCOMPARE(leitura.cStat, 128);
    QCOMPARE(leitura.xMotivo, QStringLiteral("Lote de evento processado"));
    QCOMPARE(leitura.retEvento.Count(), 2);

    const TRetInfEvento &primeiro = leitura.retEvento.Items(0).RetInfEvento;
    QCOMPARE(primeiro.Id, QStringLiteral("ID135240000020001"));
    QCOMPARE(primeiro.nSeqEvento, 2);
    // The counts 0 here and 2 in the second item show that pending keys are sought inside their
    // own answer and not in the whole batch.
    QCOMPARE(primeiro.chNFePend.Count(), 0);

    const TRetInfEvento &segundo = leitura.retEvento.Items(1).RetInfEvento;
    // A rejected event is still an item like the others; the read succeeds whatever the status
    // says.
    QCOMPARE(segundo.cStat, 573);
    QCOMPARE(segundo.xMotivo, QStringLiteral("Rejeição: Duplicidade de evento"));
    QCOMPARE(segundo.chNFePend.Count(), 2);
    QCOMPARE(segundo.chNFePend.Items(0).ChavePend, chavePR);
    QCOMPARE(segundo.chNFePend.Items(1).ChavePend,
             QStringLiteral("35180311222333000181550010000001231123456787"));
}

void EventoNFeTest::dataInvalidaLeAteOErro()
{
    TEventoNFe eventos;
    // The bad date throws inside LerXml, which turns it into false. The loader still finds an
    // authority, so it does not throw.
    QVERIFY(!eventos.LerXML(fixture(QStringLiteral("cce_data_invalida.xml"))));
    QCOMPARE(eventos.Evento.Count(), 1);

    const TInfEvento &evento = eventos.Evento.Items(0).InfEvento;
    // Read before the bad date ...
    QCOMPARE(evento.chNFe, chaveSP);
    QCOMPARE(evento.cOrgao(), 35);
    // ... and nothing after it.
    QCOMPARE(evento.dhEvento, TDateTime(0));
    // detEvento is a later group than the one with the bad date and is not reached.
    QVERIFY(evento.detEvento.xCorrecao.isEmpty());
    // The answer is read after the event, so the same error leaves it at its defaults.
    QCOMPARE(eventos.Evento.Items(0).RetInfEvento.cStat, 0);
}

void EventoNFeTest::textoQueNaoEEvento()
{
    TEventoNFe eventos;
    try {
        // Neither a code nor a key is found, so the loader's call to cOrgao() throws before LerXML
        // can answer false.
        eventos.LerXML(fixture(QStringLiteral("nao_evento.txt")));
        QFAIL("a text that is no event has no receiving authority");
    } catch (const EventoException &e) {
        QCOMPARE(e.message(), QStringLiteral("Campo cOrgao não informado"));
    }
    // The item is added before the authority is worked out, so it stays after the throw, here with
    // an empty id.
    QCOMPARE(eventos.Evento.Count(), 1);
    QVERIFY(eventos.Evento.Items(0).InfEvento.id.isEmpty());
}

void EventoNFeTest::cargasSeAcumulamEmOrdem()
{
    TEventoNFe eventos;
    QVERIFY(eventos.LerXML(fixture(QStringLiteral("cce_proc.xml"))));
    // A second load into the same object appends; it does not replace the first.
    QVERIFY(eventos.LerXML(fixture(QStringLiteral("cancelamento_proc.xml"))));
    QCOMPARE(eventos.Evento.Count(), 2);
    QCOMPARE(eventos.Evento.Items(0).InfEvento.tpEvento, teCCe);
    QCOMPARE(eventos.Evento.Items(1).InfEvento.tpEvento, teCancelamento);
    // The second item carries its own answer, since each load reads with a fresh TRetEventoNFe.
    QCOMPARE(eventos.Evento.Items(1).RetInfEvento.nProt, QStringLiteral("141240000111222"));
}

// Runs the tests without a GUI application. The class is declared in a .cpp file, so the moc
// output has to be included after it.
QTEST_GUILESS_MAIN(EventoNFeTest)
#include "eventonfe_test.moc"
