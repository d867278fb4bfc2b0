/*
 * Exercises the component's settings with Qt Test: defaults, options that change one another,
 * folder composition, the parameter file and copying. Most cases build a fresh TOrvikNFe and reach
 * the settings through it, because folder names may depend on the component's model. Folders are
 * really created, under one temporary root shared by the whole run, so the cases use different
 * subfolders. The table-driven cases take their inputs and expected results from the slot with the
 * same name and a "_data" suffix.
 */
#include "orviknfe.h"

#include "orvikdfeexception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A single-digit month and day, so the expected folders also prove the zero padding: "2018/03/05"
// or "201803/05".
const QDateTime cincoDeMarco2018(QDate(2018, 3, 5), QTime(10, 0));

// File options, one letter each: C CNPJ, M model, Y year, m month, d day,
// L literal.
void aplicarOpcoes(TArquivosConf &arquivos, const QString &opcoes)
{
    // Each flag is written on every call, so a letter left out turns its option off. The month
    // must be set before the day: clearing the month also clears the day, so with "d" alone the
    // opposite order would lose the day.
    arquivos.SetSepararPorCNPJ(opcoes.contains(u'C'));
    arquivos.SetSepararPorModelo(opcoes.contains(u'M'));
    arquivos.SetSepararPorAno(opcoes.contains(u'Y'));
    arquivos.SetSepararPorMes(opcoes.contains(u'm'));
    arquivos.SetSepararPorDia(opcoes.contains(u'd'));
    arquivos.SetAdicionarLiteral(opcoes.contains(u'L'));
}

} // namespace

class ConfiguracoesNFeTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name and runs initTestCase before the others; a new test
    // only needs to be declared here.
    void initTestCase();
    void padroes();
    void combinacaoSSL();
    void formatoAlerta_data();
    void formatoAlerta();
    void idCSC_data();
    void idCSC();
    void mesEDia();
    void pastaPadraoGravavel();
    void getPath_data();
    void getPath();
    void ordemFixadaNaPrimeiraChamada();
    void literalDoModelo_data();
    void literalDoModelo();
    void pastasDeEventoInutilizacaoEDownload();
    void arquivoDeServicosEParametros();
    void copiaDasConfiguracoes();

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_raiz;
};

void ConfiguracoesNFeTest::initTestCase()
{
    // Keeps the default folders out of the user's real data.
    QStandardPaths::setTestModeEnabled(true);
    // A failure here makes Qt Test skip the remaining slots, which would have no root to write
    // under.
    QVERIFY(m_raiz.isValid());
}

void ConfiguracoesNFeTest::padroes()
{
    TOrvikNFe nfe;
    TConfiguracoesNFe &conf = nfe.Configuracoes();
    QCOMPARE(conf.Geral().FormaEmissao(), teNormal);
    QCOMPARE(conf.Geral().FormaEmissaoCodigo(), 1);
    QCOMPARE(conf.Geral().ModeloDFCodigo(), 55);
    QCOMPARE(conf.Geral().VersaoDF(), ve310);
    QVERIFY(conf.Geral().RetirarAcentos());
    QVERIFY(!conf.Geral().IdentarXML());
    QVERIFY(conf.Geral().IncluirQRCodeXMLNFCe());
    QCOMPARE(conf.Geral().SSLLib(), libNone);
    QVERIFY(conf.Arquivos().Salvar());
    QVERIFY(!conf.Arquivos().SepararPorCNPJ());
    // The order of the levels starts empty; it is filled by the first folder request, as
    // ordemFixadaNaPrimeiraChamada shows.
    QVERIFY(conf.Arquivos().OrdenacaoPath().isEmpty());

    // The numeric codes and the model name are derived on each read, so they follow a change of
    // the setting: teFSDA reads as 5, moNFCe as 65 and "NFCe".
    conf.Geral().SetFormaEmissao(teFSDA);
    QCOMPARE(conf.Geral().FormaEmissaoCodigo(), 5);
    conf.Geral().SetModeloDF(moNFCe);
    QCOMPARE(conf.Geral().ModeloDFCodigo(), 65);
    QCOMPARE(nfe.GetNomeModeloDFe(), QStringLiteral("NFCe"));
}

// Choosing a library sets its three parts, and changing a part re-evaluates the library. One part
// that differs from the set turns it into libCustom; putting the part back restores libOpenSSL.
void ConfiguracoesNFeTest::combinacaoSSL()
{
    TGeralConfNFe geral;
    geral.SetSSLLib(libOpenSSL);
    QCOMPARE(geral.SSLCryptLib(), cryOpenSSL);
    QCOMPARE(geral.SSLHttpLib(), httpOpenSSL);
    QCOMPARE(geral.SSLXmlSignLib(), xsXmlSec);

    geral.SetSSLHttpLib(httpWinHttp);
    QCOMPARE(geral.SSLLib(), libCustom);
    geral.SetSSLHttpLib(httpOpenSSL);
    QCOMPARE(geral.SSLLib(), libOpenSSL);

    // A custom choice keeps the parts as they are.
    geral.SetSSLLib(libCustom);
    QCOMPARE(geral.SSLCryptLib(), cryOpenSSL);
}

// A row with `mantido` false expects the written format to be dropped for the default one. The
// rows show that one upper-case marker, either the message or the description, is enough to keep
// the text.
void ConfiguracoesNFeTest::formatoAlerta_data()
{
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<bool>("mantido");

    QTest::newRow("blank") << QString() << false;
    QTest::newRow("no marker") << QStringLiteral("Erro no campo") << false;
    QTest::newRow("a lower-case marker is none") << QStringLiteral("%msg%") << false;
    QTest::newRow("message only") << QStringLiteral("%MSG%") << true;
    QTest::newRow("description and tag") << QStringLiteral("%TAG%: %DESCRICAO%") << true;
}

void ConfiguracoesNFeTest::formatoAlerta()
{
    QFETCH(QString, gravado);
    QFETCH(bool, mantido);

    TGeralConf geral;
    geral.SetFormatoAlerta(gravado);
    QCOMPARE(geral.FormatoAlerta(),
             mantido ? gravado
                     : QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
}

// The identifier is read as a number and padded to six digits: "12" gives "000012". Text that is
// no number counts as zero, so it gives "000000" instead of failing.
void ConfiguracoesNFeTest::idCSC_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("twelve") << QStringLiteral("12") << QStringLiteral("000012");
    QTest::newRow("zeros kept") << QStringLiteral("000003") << QStringLiteral("000003");
    QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("000000");
    QTest::newRow("blank") << QString() << QStringLiteral("000000");
}

void ConfiguracoesNFeTest::idCSC()
{
    QFETCH(QString, valor);
    QFETCH(QString, esperado);

    TGeralConfNFe geral;
    geral.SetIdCSC(valor);
    QCOMPARE(geral.IdCSC(), esperado);
    // Unlike the identifier, the CSC keeps its text and loses only the outer spaces.
    geral.SetCSC(QStringLiteral("  ABC123  "));
    QCOMPARE(geral.CSC(), QStringLiteral("ABC123"));
}

// A day level needs a month level, so the setters keep the pair consistent: turning the day on
// brings the month, and turning the month off takes the day away.
void ConfiguracoesNFeTest::mesEDia()
{
    TOrvikNFe nfe;
    TArquivosConf &arquivos = nfe.Configuracoes().Arquivos();
    arquivos.SetSepararPorDia(true);
    QVERIFY(arquivos.SepararPorMes());
    arquivos.SetSepararPorMes(false);
    QVERIFY(!arquivos.SepararPorDia());
    // The month alone does not bring the day.
    arquivos.SetSepararPorMes(true);
    QVERIFY(!arquivos.SepararPorDia());
}

void ConfiguracoesNFeTest::pastaPadraoGravavel()
{
    TOrvikNFe nfe;
    TArquivosConf &arquivos = nfe.Configuracoes().Arquivos();
    const QString esperada = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
        + QStringLiteral("/Docs/");
    // Removed first, so that the later check proves that GetPath created the folder and not an
    // earlier run.
    QDir(esperada).removeRecursively();

    // Not the program's folder, which a user often cannot write to.
    QCOMPARE(arquivos.PathSalvar(), esperada);
    QVERIFY(!esperada.startsWith(QCoreApplication::applicationDirPath() + u'/'));

    // With no option the documents land in it, and it is created.
    QCOMPARE(arquivos.GetPath(QString(), QStringLiteral("NFe"), QString(), QDateTime(), QString()),
             esperada);
    QVERIFY(QDir(esperada).exists());
    // This folder lies outside m_raiz, so nothing else would remove it.
    QDir(esperada).removeRecursively();

    // A blank setting is filled; a set one is trimmed and ends with a
    // delimiter.
    arquivos.SetPathSalvar(QStringLiteral("  ") + m_raiz.path() + QStringLiteral("/saida  "));
    QCOMPARE(arquivos.PathSalvar(), m_raiz.path() + QStringLiteral("/saida/"));
}

// `base` and `esperado` are relative to a folder of the row's own; getPath puts the same root
// before both.
void ConfiguracoesNFeTest::getPath_data()
{
    QTest::addColumn<QString>("opcoes");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("no option keeps the base as given")
        << QString() << QStringLiteral("docs") << QString() << QString() << QStringLiteral("docs");
    // Without the year option the month level carries the year itself, giving "201803", so the
    // same month of two years never shares a folder.
    QTest::newRow("month and day without year")
        << QStringLiteral("md") << QStringLiteral("docs/") << QString() << QString()
        << QStringLiteral("docs/201803/05");
    // With the year on its own level the month shrinks to "03".
    QTest::newRow("year, month and day")
        << QStringLiteral("Ymd") << QStringLiteral("docs") << QString() << QString()
        << QStringLiteral("docs/2018/03/05");
    QTest::newRow("year alone") << QStringLiteral("Y") << QStringLiteral("docs") << QString()
                                << QString() << QStringLiteral("docs/2018");
    QTest::newRow("punctuated CNPJ gives its digits")
        << QStringLiteral("C") << QStringLiteral("docs") << QStringLiteral("11.222.333/0001-81")
        << QString() << QStringLiteral("docs/11222333000181");
    QTest::newRow("no CNPJ adds no level") << QStringLiteral("C") << QStringLiteral("docs")
                                           << QString() << QString() << QStringLiteral("docs");
    // The letters are shuffled on purpose: the levels come out as CNPJ, model, year, month and
    // literal, whatever the order in which the options are named.
    QTest::newRow("every level in the fixed order")
        << QStringLiteral("LmYMC") << QStringLiteral("docs") << QStringLiteral("11222333000181")
        << QStringLiteral("NFe") << QStringLiteral("docs/11222333000181/NFe/2018/03/Lit");
    QTest::newRow("blank model takes the component's")
        << QStringLiteral("M") << QStringLiteral("docs") << QString() << QString()
        << QStringLiteral("docs/NFe");
    // The base already ends with the level "Lit", so it comes back untouched, final delimiter
    // included.
    QTest::newRow("literal not added twice")
        << QStringLiteral("L") << QStringLiteral("docs/Lit/") << QString() << QString()
        << QStringLiteral("docs/Lit/");
    // "MeuLit" ends with the same letters but is another level, so a plain comparison of the
    // text's end would wrongly skip the literal.
    QTest::newRow("literal compared as a whole level")
        << QStringLiteral("L") << QStringLiteral("docs/MeuLit") << QString() << QString()
        << QStringLiteral("docs/MeuLit/Lit");
}

void ConfiguracoesNFeTest::getPath()
{
    QFETCH(QString, opcoes);
    QFETCH(QString, base);
    QFETCH(QString, cnpj);
    QFETCH(QString, modelo);
    QFETCH(QString, esperado);

    TOrvikNFe nfe;
    TArquivosConf &arquivos = nfe.Configuracoes().Arquivos();
    aplicarOpcoes(arquivos, opcoes);
    // The row's name becomes a folder, which keeps a folder created by one row from satisfying the
    // existence check of another.
    const QString raiz = m_raiz.path() + u'/' + QString::fromLatin1(QTest::currentDataTag()) + u'/';
    const QString pasta =
        arquivos.GetPath(raiz + base, QStringLiteral("Lit"), cnpj, cincoDeMarco2018, modelo);
    QCOMPARE(pasta, raiz + esperado);
    QVERIFY(QDir(pasta).exists());
}

// The first GetPath call turns the flags into OrdenacaoPath. Here only the CNPJ is on at that
// moment, so the year option set afterwards adds no level.
void ConfiguracoesNFeTest::ordemFixadaNaPrimeiraChamada()
{
    TOrvikNFe nfe;
    TArquivosConf &arquivos = nfe.Configuracoes().Arquivos();
    const QString base = m_raiz.path() + QStringLiteral("/ordem");
    arquivos.SetSepararPorCNPJ(true);
    arquivos.GetPath(base, QString(), QStringLiteral("11222333000181"), cincoDeMarco2018,
                     QString());

    // Once filled, the order no longer follows the flags.
    arquivos.SetSepararPorAno(true);
    QCOMPARE(arquivos.GetPath(base, QString(), QStringLiteral("11222333000181"), cincoDeMarco2018,
                              QString()),
             base + QStringLiteral("/11222333000181"));

    // An explicit order is followed as given.
    arquivos.OrdenacaoPath() = {TOrdenacaoPathItem {opData}, TOrdenacaoPathItem {opCNPJ}};
    // The date now comes before the CNPJ. The flags still shape the date level: only the year is
    // on, so it is "2018" without month or day.
    QCOMPARE(arquivos.GetPath(base, QString(), QStringLiteral("11222333000181"), cincoDeMarco2018,
                              QString()),
             base + QStringLiteral("/2018/11222333000181"));
}

// `modelo` is the numeric code given to GetPathNFe. Zero stands for no model and falls back to the
// component's, which is 55 by default; 57 is a code without a literal, so the base comes back
// bare.
void ConfiguracoesNFeTest::literalDoModelo_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QString>("literal");

    QTest::newRow("NF-e") << 55 << QStringLiteral("/NFe");
    QTest::newRow("NFC-e") << 65 << QStringLiteral("/NFCe");
    QTest::newRow("no model takes the component's") << 0 << QStringLiteral("/NFe");
    QTest::newRow("another model has none") << 57 << QString();
}

void ConfiguracoesNFeTest::literalDoModelo()
{
    QFETCH(int, modelo);
    QFETCH(QString, literal);

    TOrvikNFe nfe;
    TArquivosConfNFe &arquivos = nfe.Configuracoes().Arquivos();
    const QString base = m_raiz.path() + QStringLiteral("/modelo") + QString::number(modelo);
    // A base per model keeps the rows from sharing folders.
    arquivos.SetPathNFe(base);
    arquivos.SetAdicionarLiteral(true);
    QCOMPARE(arquivos.GetPathNFe(cincoDeMarco2018, QString(), modelo), base + literal);
}

// Each kind of document has its own base folder and its own literal. An event adds two levels,
// "Evento" and then the event's type; a voiding adds just "Inu".
void ConfiguracoesNFeTest::pastasDeEventoInutilizacaoEDownload()
{
    TOrvikNFe nfe;
    TArquivosConfNFe &arquivos = nfe.Configuracoes().Arquivos();
    const QString raiz = m_raiz.path() + QStringLiteral("/outros/");
    arquivos.SetPathSalvar(raiz + QStringLiteral("salvar"));
    arquivos.SetPathEvento(raiz + QStringLiteral("eventos"));
    arquivos.SetPathInu(raiz + QStringLiteral("inu"));
    arquivos.SetAdicionarLiteral(true);

    QCOMPARE(arquivos.GetPathEvento(teCCe, QString(), cincoDeMarco2018),
             raiz + QStringLiteral("eventos/Evento/CCe"));
    QVERIFY(QDir(raiz + QStringLiteral("eventos/Evento/CCe")).exists());
    QCOMPARE(arquivos.GetPathInu(QString()), raiz + QStringLiteral("inu/Inu"));

    // A blank download folder takes the save folder; the name keeps only
    // its letters and digits.
    arquivos.DownloadNFe().SepararPorNome = true;
    QCOMPARE(
        arquivos.GetPathDownload(QStringLiteral("Loja & Cia. Ltda"), QString(), cincoDeMarco2018),
        raiz + QStringLiteral("salvar/LojaCiaLtda/Down"));
    // The fallback is also written back: after the call the download setting itself holds the save
    // folder, with its final delimiter.
    QCOMPARE(arquivos.DownloadNFe().PathDownload, raiz + QStringLiteral("salvar/"));
}

void ConfiguracoesNFeTest::arquivoDeServicosEParametros()
{
    TOrvikNFe nfe;
    TConfiguracoesNFe &conf = nfe.Configuracoes();
    // Named after the resource that lists the states' web services.
    QCOMPARE(conf.Arquivos().IniServicos(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/OrvikServicosNFe.ini"));
    // A path set explicitly is returned as given.
    conf.Arquivos().SetIniServicos(QStringLiteral("/etc/servicos.ini"));
    QCOMPARE(conf.Arquivos().IniServicos(), QStringLiteral("/etc/servicos.ini"));

    const QString ausente = m_raiz.filePath(QStringLiteral("nao_existe.ini"));
    try {
        conf.LerParams(ausente);
        // Reached only if LerParams returns; QFAIL then leaves the test. The expected exception
        // goes to the handler, and the test continues after it.
        QFAIL("a missing file was read");
    } catch (const EOrvikDFeException &e) {
        QCOMPARE(e.message(), QStringLiteral("Arquivo de Parâmetro não encontrado: ") + ausente);
    }

    const QString caminho = m_raiz.filePath(QStringLiteral("params.ini"));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // Mixes both line endings on purpose: the lines must come back without "\r", the accents must
    // survive as UTF-8, and the final "\n" must not add a blank entry.
    arquivo.write("[SP]\r\nHomologação=https://exemplo\nFim\n");
    // Closing flushes the buffered bytes, so LerParams finds the full text on disk.
    arquivo.close();
    conf.LerParams(caminho);
    QCOMPARE(conf.WebServices().Params(),
             QStringList({QStringLiteral("[SP]"), QStringLiteral("Homologação=https://exemplo"),
                          QStringLiteral("Fim")}));
}

// Sets values in each settings group, copies them to a second component and reads them back there.
// A setting left out of the copy would show up as a default in `destino`.
void ConfiguracoesNFeTest::copiaDasConfiguracoes()
{
    TOrvikNFe origem;
    TConfiguracoesNFe &conf = origem.Configuracoes();
    conf.Geral().SetModeloDF(moNFCe);
    conf.Geral().SetIdCSC(QStringLiteral("7"));
    conf.Geral().SetFormatoAlerta(QStringLiteral("%MSG%"));
    conf.WebServices().SetUF(QStringLiteral("pr"));
    conf.WebServices().SetAmbiente(taProducao);
    conf.WebServices().SetTentativas(9);
    conf.Certificados().SetNumeroSerie(QStringLiteral("ABC123"));
    conf.Arquivos().SetPathNFe(m_raiz.filePath(QStringLiteral("copia")));
    // Turns the month on as well, which the copy must also carry.
    conf.Arquivos().SetSepararPorDia(true);
    conf.Arquivos().SetEmissaoPathNFe(true);

    TOrvikNFe destino;
    destino.SetConfiguracoes(conf);
    const TConfiguracoesNFe &copia = destino.Configuracoes();
    // The destination keeps its own object and takes only the values, so the two components never
    // share settings.
    QVERIFY(&copia != &conf);
    QCOMPARE(copia.Geral().ModeloDF(), moNFCe);
    QCOMPARE(copia.Geral().IdCSC(), QStringLiteral("000007"));
    QCOMPARE(copia.Geral().FormatoAlerta(), QStringLiteral("%MSG%"));
    // The state was written in lower case; "pr" must still resolve to code 41.
    QCOMPARE(copia.WebServices().UFCodigo(), 41);
    QCOMPARE(copia.WebServices().Ambiente(), taProducao);
    QCOMPARE(copia.WebServices().Tentativas(), 9);
    QCOMPARE(copia.Certificados().NumeroSerie(), QStringLiteral("ABC123"));
    QVERIFY(copia.Arquivos().SepararPorMes());
    QVERIFY(copia.Arquivos().EmissaoPathNFe());
    // The copy composes folders for its own component.
    QCOMPARE(destino.Configuracoes().Arquivos().GetPathNFe(cincoDeMarco2018, QString(), 65),
             m_raiz.filePath(QStringLiteral("copia/201803/05")));

    // Changing the copy leaves the original alone.
    destino.Configuracoes().WebServices().SetTentativas(1);
    // Checks the original after the copy was changed to 1: it must still hold the 9 set at the
    // start.
    QCOMPARE(conf.WebServices().Tentativas(), 9);
}

// Creates a QCoreApplication without a GUI, which applicationDirPath needs. The .moc file is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(ConfiguracoesNFeTest)
#include "configuracoesnfe_test.moc"
