/*
 * Exercises the NF-e component through its public calls, with fixture files as input and temporary
 * folders as output. A test usually makes its own TOrvikNFe, fills its NotasFiscais collection
 * from a string, file or stream, then checks the parsed document, its stored text, its access key
 * or the file written. DANFEFalso stands in for the printing side and records the calls it gets,
 * so nothing is printed. Failures are checked in both forms the component gives them: an exception
 * when no log hook is set, and a logged message when a hook marks it as handled. The tests share
 * only the temporary folder, where those that write use subfolders or names of their own.
 */
#include "chaveacesso.h"
#include "idanfe.h"
#include "orviknfe.h"
#include "orviknfeexception.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The 44 digits read 35 (state), 2403 (year and month), 11222333000181 (CNPJ), 55 (model), 001
// (series), 000000123 (number), 1 (emission type), 12345678 (numeric code) and 8 (check digit).
// chaveDeDocumentoMontado builds this same key from those fields, so they must change together.
const QString chaveA = QStringLiteral("35240311222333000181550010000001231123456788");
// Same emitter and month as chaveA, but state 41, number 456 and numeric code 87654321, so a
// mix-up between the two documents shows in the key.
const QString chaveB = QStringLiteral("41240311222333000181550010000004561876543216");

QString fixture(const QString &nome)
{
    // FIXTURES_DIR must be defined by the build as a string literal, because it is joined to the
    // slash at compile time.
    return QStringLiteral(FIXTURES_DIR "/") + nome;
}

QString lerFixture(const QString &nome)
{
    // A fixture that cannot be opened aborts the whole run through qFatal, so no test goes on with
    // an empty text and fails for a misleading reason.
    QFile arquivo(fixture(nome));
    if (!arquivo.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return QString::fromUtf8(arquivo.readAll());
}

// Unlike lerFixture, a file that cannot be opened gives an empty string, so a caller that expects
// content fails its own comparison and the other tests still run.
QString lerUtf8(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

// Records what the component asks of its DANFE.
class DANFEFalso final : public IDANFE
{
public:
    // `nfe` is kept for comparing addresses, and null means that no single document was named.
    // `id` is copied at the moment of the call, so later changes to the document do not alter what
    // was recorded.
    struct Chamada
    {
        QString operacao;
        const TNFe *nfe;
        QString id; // the key of the document as the DANFE sees it
    };

    // A new document takes its tpImp from this value once the DANFE is linked;
    // documentoNovoTomaAsConfiguracoes relies on it being tiRetrato.
    TdfTipoImpressao TipoDANFE() const override { return tiRetrato; }
    void ImprimirDANFE(const TNFe *NFe) override { registrar(u"ImprimirDANFE", NFe); }
    void ImprimirDANFECancelado(const TNFe *NFe) override
    {
        registrar(u"ImprimirDANFECancelado", NFe);
    }
    void ImprimirDANFEResumido(const TNFe *NFe) override
    {
        registrar(u"ImprimirDANFEResumido", NFe);
    }
    void ImprimirDANFEPDF(const TNFe *NFe) override { registrar(u"ImprimirDANFEPDF", NFe); }
    void ImprimirDANFEResumidoPDF(const TNFe *NFe) override
    {
        registrar(u"ImprimirDANFEResumidoPDF", NFe);
    }
    void ImprimirEVENTO(const TNFe *NFe) override { registrar(u"ImprimirEVENTO", NFe); }
    void ImprimirEVENTOPDF(const TNFe *NFe) override { registrar(u"ImprimirEVENTOPDF", NFe); }
    void ImprimirINUTILIZACAO(const TNFe *NFe) override { registrar(u"ImprimirINUTILIZACAO", NFe); }
    void ImprimirINUTILIZACAOPDF(const TNFe *NFe) override
    {
        registrar(u"ImprimirINUTILIZACAOPDF", NFe);
    }

    QList<Chamada> chamadas;

private:
    void registrar(QStringView operacao, const TNFe *nfe)
    {
        chamadas.append({operacao.toString(), nfe, nfe ? nfe->infNFe.ID : QString()});
    }
};

using Operacao = void (*)(TOrvikNFe &);

} // namespace

// Lets the function pointer travel through a test-data column. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Operacao)

class OrvikNFeTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the other slots, and runs a slot that has a `_data`
    // partner once for each row of it.
    void initTestCase();
    void ligacaoDANFEDosDoisLados();
    void destruicaoDesfazLigacao();
    void operacoesDeImpressao_data();
    void operacoesDeImpressao();
    void semDANFE_data();
    void semDANFE();
    void eventoSemDANFEPeloGanchoDeLog();
    void documentoNovoTomaAsConfiguracoes();
    void separacaoDeDocumentos_data();
    void separacaoDeDocumentos();
    void textoSemDocumento();
    void inserirECopiarDocumentos();
    void falhaDeLeituraMantemOsAnteriores();
    void chaveAutorizadaMantidaNaCarga();
    void chaveDeDocumentoMontado();
    void entidadesDecodificadasUmaVez();
    void textoOriginal_data();
    void textoOriginal();
    void arquivoEFluxoEmUtf8();
    void gravarXML();
    void gravarXMLNaPastaDosDocumentos();
    void falhaAoGravar();
    void segredosNuncaSaem();
    void chaveContingencia_data();
    void chaveContingencia();
    void status();
    void codigosDeStatus_data();
    void codigosDeStatus();

private:
    // Shared by the whole run and removed with the test object. A new test that writes should pick
    // its own subfolder, since segredosNuncaSaem counts the files in its folder.
    QTemporaryDir m_pasta;
};

void OrvikNFeTest::initTestCase()
{
    // Test mode points QStandardPaths at separate locations, so paths derived from it do not touch
    // the user's real data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_pasta.isValid());
}

// The link is held on both sides and each SetDANFE has to update up to three objects: the
// component, its former DANFE and the DANFE's former component. A side left out would keep
// pointing at a partner that no longer knows it.
void OrvikNFeTest::ligacaoDANFEDosDoisLados()
{
    TOrvikNFe primeiro;
    TOrvikNFe segundo;
    DANFEFalso danfe;

    primeiro.SetDANFE(&danfe);
    QCOMPARE(danfe.OrvikNFe(), &primeiro);

    // Linking the DANFE to another component moves it: the first lets go.
    segundo.SetDANFE(&danfe);
    QCOMPARE(segundo.DANFE(), &danfe);
    QCOMPARE(primeiro.DANFE(), nullptr);

    DANFEFalso outro;
    segundo.SetDANFE(&outro);
    QCOMPARE(danfe.OrvikNFe(), nullptr);
    QCOMPARE(outro.OrvikNFe(), &segundo);

    segundo.SetDANFE(nullptr);
    QCOMPARE(outro.OrvikNFe(), nullptr);
}

// Whichever side dies first must clear the other's pointer, or the survivor would keep a dangling
// one. The inner blocks end one object's life early, once for each side.
void OrvikNFeTest::destruicaoDesfazLigacao()
{
    TOrvikNFe nfe;
    {
        DANFEFalso danfe;
        nfe.SetDANFE(&danfe);
    }
    QCOMPARE(nfe.DANFE(), nullptr);

    DANFEFalso danfe;
    {
        TOrvikNFe temporario;
        temporario.SetDANFE(&danfe);
    }
    QCOMPARE(danfe.OrvikNFe(), nullptr);
}

// Each row pairs a call with the one DANFE method it must reach. The lambdas capture nothing, so
// they convert to Operacao; the explicit conversion is needed because the column's type must match
// exactly and a bare lambda has a type of its own.
void OrvikNFeTest::operacoesDeImpressao_data()
{
    QTest::addColumn<Operacao>("operacao");
    QTest::addColumn<QString>("chamada");
    QTest::addColumn<bool>("doItem");

    QTest::newRow("collection print")
        << Operacao([](TOrvikNFe &n) { n.NotasFiscais().Imprimir(); }) << "ImprimirDANFE" << false;
    QTest::newRow("collection cancelled")
        << Operacao([](TOrvikNFe &n) { n.NotasFiscais().ImprimirCancelado(); })
        << "ImprimirDANFECancelado" << false;
    QTest::newRow("collection summary")
        << Operacao([](TOrvikNFe &n) { n.NotasFiscais().ImprimirResumido(); })
        << "ImprimirDANFEResumido" << false;
    QTest::newRow("collection PDF")
        << Operacao([](TOrvikNFe &n) { n.NotasFiscais().ImprimirPDF(); }) << "ImprimirDANFEPDF"
        << false;
    QTest::newRow("collection summary PDF")
        << Operacao([](TOrvikNFe &n) { n.NotasFiscais().ImprimirResumidoPDF(); })
        << "ImprimirDANFEResumidoPDF" << false;
    // The item rows use index 1, the second document, so an implementation that passed the first
    // one would be caught by the address comparison.
    QTest::newRow("item print") << Operacao([](TOrvikNFe &n) {
        n.NotasFiscais().Items(1).Imprimir();
    }) << "ImprimirDANFE" << true;
    QTest::newRow("item PDF") << Operacao([](TOrvikNFe &n) {
        n.NotasFiscais().Items(1).ImprimirPDF();
    }) << "ImprimirDANFEPDF" << true;
    QTest::newRow("events") << Operacao([](TOrvikNFe &n) { n.ImprimirEvento(); })
                            << "ImprimirEVENTO" << false;
    QTest::newRow("events PDF") << Operacao([](TOrvikNFe &n) { n.ImprimirEventoPDF(); })
                                << "ImprimirEVENTOPDF" << false;
    QTest::newRow("voidings") << Operacao([](TOrvikNFe &n) { n.ImprimirInutilizacao(); })
                              << "ImprimirINUTILIZACAO" << false;
    QTest::newRow("voidings PDF") << Operacao([](TOrvikNFe &n) { n.ImprimirInutilizacaoPDF(); })
                                  << "ImprimirINUTILIZACAOPDF" << false;
}

void OrvikNFeTest::operacoesDeImpressao()
{
    QFETCH(Operacao, operacao);
    QFETCH(QString, chamada);
    QFETCH(bool, doItem);

    TOrvikNFe nfe;
    DANFEFalso danfe;
    nfe.SetDANFE(&danfe);
    QVERIFY(nfe.NotasFiscais().LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));

    operacao(nfe);
    // Exactly one call is allowed: with two documents loaded, a collection that called the DANFE
    // once per document would record 2.
    QCOMPARE(danfe.chamadas.size(), 1);
    QCOMPARE(danfe.chamadas[0].operacao, chamada);
    // Without a document the DANFE takes every loaded one.
    QCOMPARE(danfe.chamadas[0].nfe, doItem ? &nfe.NotasFiscais().Items(1).NFe() : nullptr);
}

void OrvikNFeTest::semDANFE_data()
{
    // The same rows serve both tests; semDANFE fetches only the operation and leaves the other
    // columns unread.
    operacoesDeImpressao_data();
}

void OrvikNFeTest::semDANFE()
{
    QFETCH(Operacao, operacao);

    TOrvikNFe nfe;
    QVERIFY(nfe.NotasFiscais().LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));
    try {
        operacao(nfe);
        // Reached only if the operation did not throw. QFAIL records the failure and leaves the
        // slot.
        QFAIL("printing needs a DANFE");
    } catch (const EOrvikDFeException &e) {
        QCOMPARE(e.message(), QStringLiteral("Componente DANFE não associado."));
    }
}

// With a log hook that sets `tratado`, the same failure that semDANFE sees as an exception comes
// out as one message with the prefix "ERRO: ", and the call returns normally.
void OrvikNFeTest::eventoSemDANFEPeloGanchoDeLog()
{
    TOrvikNFe nfe;
    QStringList log;
    nfe.SetOnGerarLog([&log](const QString &msg, bool &tratado) {
        log << msg;
        tratado = true;
    });
    nfe.ImprimirEvento();
    QCOMPARE(log, QStringList {QStringLiteral("ERRO: Componente DANFE não associado.")});
}

// Add copies settings into the document when it is made. Ambiente is set to taProducao because a
// new settings object starts with taHomologacao, so the check proves that the setting was read.
void OrvikNFeTest::documentoNovoTomaAsConfiguracoes()
{
    TOrvikNFe nfe;
    nfe.Configuracoes().Geral().SetFormaEmissao(teContingencia);
    nfe.Configuracoes().Geral().SetVersaoDF(ve400);
    nfe.Configuracoes().WebServices().SetAmbiente(taProducao);
    const TNFe &semDANFE = nfe.NotasFiscais().Add().NFe();
    // No DANFE is linked yet, so there is no print type to take; the document added after SetDANFE
    // gets the one DANFEFalso reports.
    QCOMPARE(semDANFE.Ide.tpImp, tiSemGeracao);

    DANFEFalso danfe;
    nfe.SetDANFE(&danfe);
    const TNFe &doc = nfe.NotasFiscais().Add().NFe();
    QCOMPARE(doc.Ide.modelo, 55);
    QCOMPARE(doc.infNFe.Versao(), 4.0);
    QCOMPARE(doc.Ide.tpNF, tnSaida);
    QCOMPARE(doc.Ide.indPag, ipVista);
    QCOMPARE(doc.Ide.tpAmb, taProducao);
    QCOMPARE(doc.Ide.tpEmis, teContingencia);
    QCOMPARE(doc.Ide.tpImp, tiRetrato);
    QCOMPARE(doc.Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
    QCOMPARE(doc.Emit.EnderEmit.cPais, 1058);
    QCOMPARE(doc.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
}

void OrvikNFeTest::separacaoDeDocumentos_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("chaves");
    // The protocol's status for each document, in file order; 0 stands for a document that has no
    // protocol.
    QTest::addColumn<QList<int>>("status");

    QTest::newRow("two processed documents back to back")
        << "dois_processados.xml" << QStringList {chaveA, chaveB} << QList<int> {100, 101};
    // Each keeps its own protocol: the plain one has none.
    QTest::newRow("plain then processed")
        << "simples_e_processado.xml" << QStringList {chaveA, chaveB} << QList<int> {0, 101};
    // Element names written with a namespace prefix read the same.
    QTest::newRow("two processed documents, prefixed names")
        << "dois_processados_prefixados.xml" << QStringList {chaveA, chaveB}
        << QList<int> {100, 101};
    QTest::newRow("processed then plain, each with its declaration")
        << "processado_e_simples.xml" << QStringList {chaveA, chaveB} << QList<int> {100, 0};
}

// Splits a text holding several documents and checks that each item gets its own key, protocol and
// text. For "plain then processed" the statuses are 0 and 101: the first item must have an empty
// chNFe and end in `</NFe>`, the second must carry chaveB and end in `</nfeProc>`.
void OrvikNFeTest::separacaoDeDocumentos()
{
    QFETCH(QString, arquivo);
    QFETCH(QStringList, chaves);
    QFETCH(QList<int>, status);

    TOrvikNFe nfe;
    TNotasFiscais &notas = nfe.NotasFiscais();
    QVERIFY(notas.LoadFromString(lerFixture(arquivo)));
    QCOMPARE(notas.Count(), chaves.size());
    for (int i = 0; i < notas.Count(); ++i) {
        const NotaFiscal &nota = notas.Items(i);
        QCOMPARE(nota.NFe().infNFe.ID, QStringLiteral("NFe") + chaves[i]);
        QCOMPARE(nota.NFe().procNFe.cStat, status[i]);
        QCOMPARE(nota.NFe().procNFe.chNFe, status[i] ? chaves[i] : QString());
        // Each text is one whole document: no piece of the next one.
        QVERIFY(nota.XMLOriginal().startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QCOMPARE(nota.XMLOriginal().count(u"<?xml"), 1);
        // The space after the name keeps longer element names that begin with infNFe out of the
        // count. The prefixed fixture has to pass this too, so its stored text must hold the names
        // without their prefix.
        QCOMPARE(nota.XMLOriginal().count(u"<infNFe "), 1);
        QVERIFY(nota.XMLOriginal().endsWith(status[i] ? u"</nfeProc>" : u"</NFe>"));
    }
    QCOMPARE(notas.Items(0).Confirmada(), status[0] == 100);
    QCOMPARE(notas.Items(1).Cancelada(), status[1] == 101);
    QCOMPARE(notas.Items(1).Msg(),
             status[1] == 101 ? QStringLiteral("Cancelamento de NF-e homologado") : QString());
}

// The result of LoadFromString tells whether the collection holds documents afterwards, not
// whether this text added one: the same text gives false on an empty collection and true once two
// are loaded.
void OrvikNFeTest::textoSemDocumento()
{
    TOrvikNFe nfe;
    TNotasFiscais &notas = nfe.NotasFiscais();
    const QString semNFe = lerFixture(QStringLiteral("sem_nfe.xml"));
    QVERIFY(!notas.LoadFromString(semNFe));
    QCOMPARE(notas.Count(), 0);

    // Documents loaded earlier count.
    QVERIFY(notas.LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));
    QVERIFY(notas.LoadFromString(semNFe));
    QCOMPARE(notas.Count(), 2);

    notas.Clear();
    QCOMPARE(notas.Count(), 0);
}

void OrvikNFeTest::inserirECopiarDocumentos()
{
    TOrvikNFe nfe;
    TNotasFiscais &notas = nfe.NotasFiscais();
    QVERIFY(notas.LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));

    // A document inserted in front is new: the settings' defaults, no key.
    NotaFiscal &nova = notas.Insert(0);
    QCOMPARE(notas.Count(), 3);
    QCOMPARE(&notas.Items(0), &nova);
    QVERIFY(nova.NFe().infNFe.ID.isEmpty());
    // The insertion moves the loaded documents up by one, so chaveB goes from index 1 to index 2
    // and chaveA to index 1.
    QCOMPARE(notas.Items(2).NFe().infNFe.ID, QStringLiteral("NFe") + chaveB);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, notas.Insert(4));

    // Writing an item copies the other one into it, text and all.
    notas.SetItem(0, notas.Items(2));
    QCOMPARE(notas.Items(0).NFe().infNFe.ID, QStringLiteral("NFe") + chaveB);
    QCOMPARE(notas.Items(0).XMLOriginal(), notas.Items(2).XMLOriginal());
    QVERIFY(notas.Items(0).Cancelada());
    // The copy must be independent: number 1 written to item 0 leaves 456 in item 2.
    notas.Items(0).NFe().Ide.nNF = 1;
    QCOMPARE(notas.Items(2).NFe().Ide.nNF, 456);

    // Writing a document's XML reads it.
    notas.Items(0).SetXML(notas.Items(1).XMLOriginal());
    QCOMPARE(notas.Items(0).NFe().infNFe.ID, QStringLiteral("NFe") + chaveA);
}

// A load is not undone when it fails partway. The first document stays readable, and the count of
// 2 shows that the item begun for the failing one stays in the collection as well.
void OrvikNFeTest::falhaDeLeituraMantemOsAnteriores()
{
    TOrvikNFe nfe;
    TNotasFiscais &notas = nfe.NotasFiscais();
    try {
        notas.LoadFromString(lerFixture(QStringLiteral("segundo_sem_id.xml")));
        QFAIL("the second document has no key");
    } catch (const EOrvikDFeException &e) {
        QCOMPARE(e.message(), QStringLiteral("Não encontrei o atributo: Id"));
    }
    QCOMPARE(notas.Count(), 2);
    QCOMPARE(notas.Items(0).NFe().infNFe.ID, QStringLiteral("NFe") + chaveA);
}

// A key that was read must survive loading, printing and GerarNFe. Rebuilding it from the fields
// would give another key, no longer the one in the document's protocol.
void OrvikNFeTest::chaveAutorizadaMantidaNaCarga()
{
    TOrvikNFe nfe;
    DANFEFalso danfe;
    nfe.SetDANFE(&danfe);
    TNotasFiscais &notas = nfe.NotasFiscais();
    // Built from this document's fields the key would now carry zeros for
    // its lost numeric code.
    QVERIFY(notas.LoadFromString(lerFixture(QStringLiteral("autorizada_sem_cnf.xml")), true));
    const NotaFiscal &nota = notas.Items(0);
    QCOMPARE(nota.NFe().infNFe.ID, QStringLiteral("NFe") + chaveA);
    QCOMPARE(nota.NumID(), chaveA);
    QVERIFY(nota.Alertas().isEmpty());

    // The DANFE prints, and names the PDF after, the key that was read.
    notas.Items(0).ImprimirPDF();
    QCOMPARE(danfe.chamadas.at(0).id, QStringLiteral("NFe") + chaveA);

    notas.GerarNFe();
    QCOMPARE(nota.NFe().infNFe.ID, QStringLiteral("NFe") + chaveA);
}

// Here the document has no key, so GerarXML makes one from the fields: 35, 2403 from the date, the
// CNPJ, 55, 001, 000000123, 1 for teNormal, 12345678 and the check digit 8. Model 55 is not set
// here because Add already supplies it.
void OrvikNFeTest::chaveDeDocumentoMontado()
{
    TOrvikNFe nfe;
    NotaFiscal &nota = nfe.NotasFiscais().Add();
    TNFe &doc = nota.NFe();
    doc.Ide.cUF = 35;
    doc.Ide.cNF = 12345678;
    doc.Ide.serie = 1;
    doc.Ide.nNF = 123;
    doc.Ide.tpEmis = teNormal;
    doc.Ide.dEmi = QDateTimeToDateTime(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
    doc.Emit.CNPJCPF = QStringLiteral("11222333000181");
    nota.SetNomeArq(m_pasta.path() + QStringLiteral("/montado/rascunho.xml"));

    nota.GerarXML();
    QCOMPARE(doc.infNFe.ID, QStringLiteral("NFe") + chaveA);
    QCOMPARE(doc.Ide.cDV, 8);
    QCOMPARE(doc.Ide.cNF, 12345678);
    QVERIFY(nota.Alertas().isEmpty());
    // The file follows the new key, in the same folder.
    QCOMPARE(nota.NomeArq(),
             m_pasta.path() + QStringLiteral("/montado/") + chaveA + QStringLiteral("-nfe.xml"));

    // Without an emitter no key can be made. GerarXML reports that through Alertas and leaves the
    // ID empty instead of throwing.
    NotaFiscal &semEmitente = nfe.NotasFiscais().Add();
    semEmitente.GerarXML();
    QVERIFY(semEmitente.NFe().infNFe.ID.isEmpty());
    QCOMPARE(semEmitente.Alertas(), QStringLiteral("Erro ao gerar a chave da NFe!"));
}

// The text must be decoded in exactly one pass. `&amp;eacute;` becomes `&eacute;`; a second pass
// would turn it into an accented letter and change the trade name.
void OrvikNFeTest::entidadesDecodificadasUmaVez()
{
    TOrvikNFe nfe;
    QVERIFY(nfe.NotasFiscais().LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));
    const TEmit &emitente = nfe.NotasFiscais().Items(0).NFe().Emit;
    // HTML names of accented letters read as the letters ...
    QCOMPARE(emitente.xNome, QStringLiteral("Comércio Fictício Ltda"));
    // ... but an escaped ampersand stays one, not a second decoding.
    QCOMPARE(emitente.xFant, QStringLiteral("Loja &eacute; Cia"));
}

void OrvikNFeTest::textoOriginal_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    const QString declaracao = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    QTest::newRow("UTF-8 declared: unchanged") << R"(<?xml version="1.0" encoding="utf-8"?><NFe/>)"
                                               << R"(<?xml version="1.0" encoding="utf-8"?><NFe/>)";
    QTest::newRow("UTF-8 in apostrophes: unchanged")
        << "<?xml version='1.0' encoding='UTF-8'?><NFe/>"
        << "<?xml version='1.0' encoding='UTF-8'?><NFe/>";
    QTest::newRow("no declaration: one is added")
        << "<NFe/>" << declaracao + QStringLiteral("<NFe/>");
    // Never two declarations, and never one that lies about the encoding.
    QTest::newRow("another encoding: declaration replaced")
        << R"(<?xml version="1.0" encoding="ISO-8859-1"?><NFe/>)"
        << declaracao + QStringLiteral("<NFe/>");
}

// SetXMLOriginal settles the declaration, and XMLAssinado gives the text only when it contains a
// signature. The second half appends a signature element to the same input, after which both
// properties must agree.
void OrvikNFeTest::textoOriginal()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);

    TOrvikNFe nfe;
    NotaFiscal &nota = nfe.NotasFiscais().Add();
    nota.SetXMLOriginal(texto);
    QCOMPARE(nota.XMLOriginal(), esperado);
    QVERIFY(nota.XMLAssinado().isEmpty());

    nota.SetXMLOriginal(texto + QStringLiteral("<signature/>"));
    QCOMPARE(nota.XMLAssinado(), nota.XMLOriginal());
}

void OrvikNFeTest::arquivoEFluxoEmUtf8()
{
    TOrvikNFe nfe;
    TNotasFiscais &notas = nfe.NotasFiscais();
    const QString caminho = fixture(QStringLiteral("bom_latin1.xml"));
    QVERIFY(notas.LoadFromFile(caminho));
    const NotaFiscal &daFonte = notas.Items(0);
    QCOMPARE(daFonte.NomeArq(), caminho);
    QCOMPARE(daFonte.NFe().Emit.xNome, QStringLiteral("Comércio Fictício Ltda"));
    QCOMPARE(daFonte.NFe().Dest.EnderDest.xMun, QStringLiteral("Outra"));
    // The byte-order mark is gone and the text declares what it is.
    QVERIFY(
        daFonte.XMLOriginal().startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc"));
    QVERIFY(!daFonte.XMLOriginal().contains(u"ISO-8859-1"));

    // A stream is read from its start, wherever it stands.
    QFile arquivo(fixture(QStringLiteral("dois_processados.xml")));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QBuffer fluxo;
    // The data goes in before the buffer is opened, because QBuffer ignores setData while it is
    // open.
    fluxo.setData(arquivo.readAll());
    QVERIFY(fluxo.open(QIODevice::ReadOnly));
    // Moves to the end on purpose: a loader reading from the current position would find nothing.
    fluxo.seek(fluxo.size());
    QVERIFY(notas.LoadFromStream(fluxo));
    // The stream's two documents are added to the one read from the file, giving 3. Those from the
    // stream have no file name, as there is no file they came from.
    QCOMPARE(notas.Count(), 3);
    QVERIFY(notas.Items(1).NomeArq().isEmpty());
    QCOMPARE(notas.Items(2).NFe().Emit.xNome, QStringLiteral("Comércio Fictício Ltda"));

    QVERIFY_THROWS_EXCEPTION(
        EOrvikNFeException, notas.LoadFromFile(m_pasta.path() + QStringLiteral("/nao_existe.xml")));
}

// Covers how the target path is chosen: a folder alone gives folder, key and "-nfe.xml"; a name
// with a folder is used as it stands; and with neither a name nor a key there is nothing to call
// the file, so saving is refused.
void OrvikNFeTest::gravarXML()
{
    TOrvikNFe nfe;
    TNotasFiscais &notas = nfe.NotasFiscais();
    QVERIFY(notas.LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));
    const QString pasta = m_pasta.path() + QStringLiteral("/gravados/");

    QVERIFY(notas.GravarXML(pasta));
    for (int i = 0; i < notas.Count(); ++i) {
        const NotaFiscal &nota = notas.Items(i);
        const QString esperado = pasta + nota.NumID() + QStringLiteral("-nfe.xml");
        QCOMPARE(nota.NomeArq(), esperado);
        QCOMPARE(lerUtf8(esperado), nota.XMLOriginal());
    }
    // Written as UTF-8: the accents read back.
    QVERIFY(lerUtf8(pasta + chaveB + QStringLiteral("-nfe.xml"))
                .contains(u"<xNome>Comércio Fictício Ltda</xNome>"));

    // A name with its own folder ignores the folder given.
    NotaFiscal &nota = notas.Items(0);
    const QString proprio = m_pasta.path() + QStringLiteral("/proprio/a.xml");
    QVERIFY(nota.GravarXML(proprio, pasta));
    QCOMPARE(nota.NomeArq(), proprio);
    QVERIFY(QFile::exists(proprio));

    NotaFiscal &semChave = notas.Add();
    QVERIFY_THROWS_EXCEPTION(EOrvikNFeException, semChave.GravarXML(QString(), pasta));
    // The check above already proves that the call throws, so this second call serves only to read
    // the message.
    try {
        semChave.GravarXML(QString(), pasta);
    } catch (const EOrvikNFeException &e) {
        QCOMPARE(e.message(), QStringLiteral("ID Inválido. Impossível Salvar XML"));
    }
}

// With no arguments the path comes from the settings, in the order PathNFe, emitter's CNPJ, year.
// The document's date is in March 2024, so the folder is 2024 in whatever year the test runs.
void OrvikNFeTest::gravarXMLNaPastaDosDocumentos()
{
    TOrvikNFe nfe;
    TArquivosConfNFe &arquivos = nfe.Configuracoes().Arquivos();
    arquivos.SetPathNFe(m_pasta.path() + QStringLiteral("/docs"));
    arquivos.SetSepararPorCNPJ(true);
    arquivos.SetSepararPorAno(true);
    arquivos.SetEmissaoPathNFe(true);
    QVERIFY(nfe.NotasFiscais().LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));

    NotaFiscal &nota = nfe.NotasFiscais().Items(0);
    QVERIFY(nota.GravarXML());
    // The emitter's folder and the year of emission, not of today.
    QCOMPARE(nota.NomeArq(),
             m_pasta.path() + QStringLiteral("/docs/11222333000181/2024/") + chaveA
                 + QStringLiteral("-nfe.xml"));
    QVERIFY(QFile::exists(nota.NomeArq()));
}

void OrvikNFeTest::falhaAoGravar()
{
    TOrvikNFe nfe;
    TNotasFiscais &notas = nfe.NotasFiscais();
    QVERIFY(notas.LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));
    // A folder that cannot exist: a file stands in its way.
    const QString bloqueio = m_pasta.path() + QStringLiteral("/bloqueio");
    QFile arquivo(bloqueio);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();

    // No log hook is set yet, so the failure arrives as an exception. Once the hook below handles
    // it, the same call returns false.
    try {
        notas.GravarXML(bloqueio + QStringLiteral("/dentro/"));
        QFAIL("the folder cannot be created");
    } catch (const EOrvikDFeException &e) {
        QVERIFY(e.message().startsWith(u"Erro ao salvar.\n"));
    }

    int falhas = 0;
    nfe.SetOnGerarLog([&falhas](const QString &msg, bool &tratado) {
        falhas += msg.startsWith(u"ERRO: Erro ao salvar.") ? 1 : 0;
        tratado = true;
    });
    // Stops at the first document that fails.
    QVERIFY(!notas.GravarXML(bloqueio + QStringLiteral("/dentro/")));
    QCOMPARE(falhas, 1);
}

// Puts recognisable secrets in the settings, then searches every place the component writes to
// here: the log messages and the saved files.
void OrvikNFeTest::segredosNuncaSaem()
{
    const QString senha = QStringLiteral("s3nh@-do-certificado");
    const QString csc = QStringLiteral("TOKEN-CSC-0123456789");
    const QString pasta = m_pasta.path() + QStringLiteral("/segredos");

    TOrvikNFe nfe;
    nfe.Configuracoes().Certificados().SetSenha(senha);
    nfe.Configuracoes().Geral().SetCSC(csc);
    nfe.Configuracoes().Arquivos().SetPathSalvar(pasta);
    nfe.Configuracoes().Arquivos().SetPathNFe(pasta);
    QStringList log;
    nfe.SetOnGerarLog([&log](const QString &msg, bool &tratado) {
        log << msg;
        tratado = true;
    });

    TNotasFiscais &notas = nfe.NotasFiscais();
    QVERIFY(notas.LoadFromString(lerFixture(QStringLiteral("dois_processados.xml"))));
    QVERIFY(notas.GravarXML());
    QVERIFY(!notas.Items(0).GravarXML(QString(), QStringLiteral("/proc/nao/pode")));
    nfe.ImprimirEvento();
    // One message for the save that failed and one for the event without a DANFE. The exact count
    // keeps the search below from passing on an empty log.
    QCOMPARE(log.size(), 2);

    for (const QString &linha : std::as_const(log)) {
        QVERIFY(!linha.contains(senha));
        QVERIFY(!linha.contains(csc));
    }
    int arquivos = 0;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString conteudo = lerUtf8(it.next());
        QVERIFY(!conteudo.contains(senha));
        QVERIFY(!conteudo.contains(csc));
        ++arquivos;
    }
    // Both documents must have been found on disk, otherwise the loop above would have proved
    // nothing.
    QCOMPARE(arquivos, 2);
}

// The 36 digits are town prefix (2), emission type (1), document (14), total in cents (14), ICMS
// flag, ST flag, day (2) and check digit. In the first row 12345600 raw is 1234.56, written
// 00000000123456; the flags are 1 for a value present and 2 for none.
void OrvikNFeTest::chaveContingencia_data()
{
    QTest::addColumn<QString>("ufDest");
    QTest::addColumn<TdfTipoNFe>("tpNF");
    QTest::addColumn<TdfTipoEmissao>("tpEmis");
    QTest::addColumn<QString>("docDest");
    QTest::addColumn<qint64>("vNF");
    QTest::addColumn<qint64>("vICMS");
    QTest::addColumn<qint64>("vST");
    QTest::addColumn<int>("dia");
    QTest::addColumn<QString>("esperada");

    // Values in ten-thousandths; check digits worked out apart with the
    // weights 4329876543... from the left.
    QTest::newRow("outgoing, security paper: recipient's town")
        << "SP" << tnSaida << teFSDA << "44.555.666/0001-81" << qint64(12345600) << qint64(2222200)
        << qint64(0) << 5 << "355445556660001810000000012345612053";
    QTest::newRow("incoming, normal: emitter's town, CPF padded")
        << "SC" << tnEntrada << teNormal << "123.456.789-09" << qint64(805000) << qint64(0)
        << qint64(100000) << 20 << "410000123456789090000000000805021200";
    // Recipient state EX gives 99 instead of a town prefix, and the blank document becomes 14
    // zeros. The weighted sum is 36 + 27 + 12 + 9 + 10 + 8 + 2 = 104; 104 mod 11 is 5, and 11 - 5
    // gives the check digit 6.
    QTest::newRow("foreign recipient")
        << "EX" << tnSaida << teSVCAN << "" << qint64(100000) << qint64(0) << qint64(0) << 1
        << "996000000000000000000000000100022016";
}

void OrvikNFeTest::chaveContingencia()
{
    QFETCH(QString, ufDest);
    QFETCH(TdfTipoNFe, tpNF);
    QFETCH(TdfTipoEmissao, tpEmis);
    QFETCH(QString, docDest);
    QFETCH(qint64, vNF);
    QFETCH(qint64, vICMS);
    QFETCH(qint64, vST);
    QFETCH(int, dia);
    QFETCH(QString, esperada);

    TNFe doc;
    doc.Dest.EnderDest.UF = ufDest;
    // The two towns start with different digits, 35 and 41, so the key shows which side's town was
    // used.
    doc.Dest.EnderDest.cMun = 3550308;
    doc.Emit.EnderEmit.cMun = 4106902;
    doc.Ide.tpNF = tpNF;
    doc.Ide.tpEmis = tpEmis;
    doc.Dest.CNPJCPF = docDest;
    doc.Total.ICMSTot.vNF = Currency::fromRaw(vNF);
    doc.Total.ICMSTot.vICMS = Currency::fromRaw(vICMS);
    doc.Total.ICMSTot.vST = Currency::fromRaw(vST);
    doc.Ide.dEmi = QDateTimeToDateTime(QDateTime(QDate(2024, 3, dia), QTime(9, 0)));

    TOrvikNFe nfe;
    QCOMPARE(nfe.GerarChaveContingencia(doc), esperada);
}

// The hook runs only when the status really changes: three calls, the second repeating the first,
// give two notices.
void OrvikNFeTest::status()
{
    TOrvikNFe nfe;
    int avisos = 0;
    nfe.SetOnStatusChange([&avisos] { ++avisos; });
    nfe.SetStatus(stNFeCCe);
    nfe.SetStatus(stNFeCCe);
    QCOMPARE(nfe.Status(), stNFeCCe);
    nfe.SetStatus(stIdle);
    QCOMPARE(avisos, 2);
    QCOMPARE(nfe.GetNameSpaceURI(), QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
}

void OrvikNFeTest::codigosDeStatus_data()
{
    QTest::addColumn<int>("cStat");
    QTest::addColumn<bool>("confirmada");
    QTest::addColumn<bool>("cancelada");

    for (int c : {100, 110, 150, 301, 302, 303})
        QTest::addRow("%d authorised", c) << c << true << false;
    for (int c : {101, 151, 155})
        QTest::addRow("%d cancelled", c) << c << false << true;
    for (int c : {0, 135, 204, 999})
        QTest::addRow("%d neither", c) << c << false << false;
}

// CstatProcessado must agree with CstatConfirmada for these codes, so a cancelled status such as
// 101 does not count as processed.
void OrvikNFeTest::codigosDeStatus()
{
    QFETCH(int, cStat);
    QFETCH(bool, confirmada);
    QFETCH(bool, cancelada);

    QCOMPARE(TOrvikNFe::CstatConfirmada(cStat), confirmada);
    QCOMPARE(TOrvikNFe::CstatProcessado(cStat), confirmada);
    QCOMPARE(TOrvikNFe::CstatCancelada(cStat), cancelada);
}

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(OrvikNFeTest)
#include "orviknfe_test.moc"
