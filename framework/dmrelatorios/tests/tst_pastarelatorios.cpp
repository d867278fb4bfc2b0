/*
 * Runs the folder and template functions against temporary folders and compares what lands on disk
 * with a fixed list of names and with the copies in the Qt resources. The early tests call the
 * functions directly, while the last one starts a separate process and looks only at its exit and
 * at the folders it leaves. Each test that touches the disk builds its own temporary folder, so
 * the tests share no state but the constant list and do not depend on each other's order.
 */
#include "pastarelatorios.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The report folder and the templates every library carries: where they go,
// that what is missing comes back and what was edited stays, and that a
// program folder nobody may write to still lets the configuration library
// start.
namespace {

// The templates the libraries carry, by the names callers use.
const QStringList modelos{
    "rptPadrao.xml", "rptPadraoPaisagem.xml", "rptAgendamentoPassageiro.xml", "rptRelatorioContas.xml",
    "rptRelatorioComissaoCaptacaoFrota.xml", "rptFolhaPonto.xml", "rptRelacaoCarros.xml", "rptComissaoFixaFrota.xml",
    "rptRelatorioTotaisHorasTrabalhadas.xml", "rptFrotaMediaPorDia.xml", "rptAgendamentosPeriodo.xml",
    "rptEtiqutasProduto.xml", "rptLancamentoFrota.xml", "rptAdvertenciaFuncionario.xml",
    "rptSuspensaoFuncionario.xml", "rptFrotaMediaPorPeriodo.xml", "rptRegistroViagens.xml",
    "rptRelatorioFaixaComissaoMotorista.xml", "rptComissao.xml", "rptRelatorioDescontoPedagioComissao.xml",
    "rptPeriodoSemCarro.xml", "rptViagensPerdidas.xml", "rptTabelaPrecosPredutos.xml",
    "rptTabelaPrecosPredutosVenda.xml", "rptPedidoVenda.xml", "rptEstoqueProdutos.xml", "rptCarneSimples.xml",
    "rptRelatorioFinanceiroAgendamentos.xml", "rptDespesasFrota.xml", "rptRelatorioCheques.xml"};

// A folder that does not exist lists as empty, so a comparison with the expected names fails
// instead of passing by accident. QDir::Name compares names as QStringList::sort() does, so the
// result can be matched directly against ordenados().
QStringList arquivosEm(const QString &pasta)
{
    QStringList nomes = QDir(pasta).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    return nomes;
}

// Works on its own copy, so the shared constant list stays as it is.
QStringList ordenados(QStringList nomes)
{
    nomes.sort();
    return nomes;
}

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file or replaces its whole content; a short or failed write does not match the size
// and gives false.
bool gravar(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

} // namespace

// Qt Test pairs a test with its rows by name: the slot with the suffix _data runs first and the
// test is then called once per row, so renaming one means renaming both.
class TstPastaRelatorios final : public QObject
{
    Q_OBJECT

private slots:
    void pastaNovaRecebeTodos();
    void ausenteVoltaEditadoFica();
    void escolhaDaPasta_data();
    void escolhaDaPasta();
    void arquivoDoModelo_data();
    void arquivoDoModelo();
    void bibliotecaIniciaEmQualquerPasta_data();
    void bibliotecaIniciaEmQualquerPasta();
};

void TstPastaRelatorios::pastaNovaRecebeTodos()
{
    QTemporaryDir pasta;
    // Both sides are sorted, so the order in which the function returns the names it wrote does
    // not matter.
    QCOMPARE(ordenados(GravarModelosAusentes(pasta.path())), ordenados(modelos));
    QCOMPARE(arquivosEm(pasta.path()), ordenados(modelos));
    // Written byte for byte, and the user may edit them.
    QCOMPARE(ler(pasta.filePath(QStringLiteral("rptPadrao.xml"))),
             ler(QStringLiteral(":/relatorios/rptPadrao.xml")));
    // Qt resources are read-only and a file copied out of them can inherit that, so the owner's
    // write permission is checked on its own.
    QVERIFY(QFileInfo(pasta.filePath(QStringLiteral("rptComissao.xml"))).permissions() & QFile::WriteOwner);
    // A second run over a full folder has nothing to write and returns an empty list.
    QCOMPARE(GravarModelosAusentes(pasta.path()), QStringList());
}

void TstPastaRelatorios::ausenteVoltaEditadoFica()
{
    QTemporaryDir pasta;
    GravarModelosAusentes(pasta.path());
    QVERIFY(QFile::remove(pasta.filePath(QStringLiteral("rptComissao.xml"))));
    // Differs from the template in the resources, so an overwrite would show in the last
    // comparison.
    const QByteArray editado = "<relatorio><!-- editado pelo usuário --></relatorio>";
    QVERIFY(gravar(pasta.filePath(QStringLiteral("rptPedidoVenda.xml")), editado));

    // Two files differ from a fresh folder, yet one name comes back: a template is written because
    // it is absent, not because its content has changed.
    QCOMPARE(GravarModelosAusentes(pasta.path()), QStringList{QStringLiteral("rptComissao.xml")});
    QCOMPARE(ler(pasta.filePath(QStringLiteral("rptComissao.xml"))), ler(QStringLiteral(":/relatorios/rptComissao.xml")));
    QCOMPARE(ler(pasta.filePath(QStringLiteral("rptPedidoVenda.xml"))), editado);
}

// The program's folder when a file can be made in its "Reports", else the
// user's.
void TstPastaRelatorios::escolhaDaPasta_data()
{
    QTest::addColumn<QString>("obstaculo");
    QTest::addColumn<bool>("doPrograma");
    QTest::newRow("pasta do programa gravável") << QString() << true;
    QTest::newRow("Reports já existe") << "pasta" << true;
    QTest::newRow("Reports é um arquivo") << "arquivo" << false;
    QTest::newRow("pasta do programa só de leitura") << "somenteLeitura" << false;
}

void TstPastaRelatorios::escolhaDaPasta()
{
    QFETCH(QString, obstaculo);
    QFETCH(bool, doPrograma);
    QTemporaryDir base;
    const QString programa = base.filePath(QStringLiteral("programa"));
    const QString usuario = base.filePath(QStringLiteral("dados"));
    QVERIFY(QDir().mkpath(programa));
    if (obstaculo == u"pasta")
        QVERIFY(QDir().mkpath(programa + QStringLiteral("/Reports")));
    if (obstaculo == u"arquivo")
        QVERIFY(gravar(programa + QStringLiteral("/Reports"), "não é uma pasta"));
    if (obstaculo == u"somenteLeitura") {
        // The owner can still list and enter the folder but can create nothing in it, neither
        // "Reports" nor a file.
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::ExeOwner));
        // Root passes this check whatever the permission bits say, so the row could not produce
        // its obstacle; the permissions are put back before the skip leaves the test.
        if (access(QFile::encodeName(programa).constData(), W_OK) == 0) {
            QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("Este usuário grava mesmo numa pasta só de leitura (root).");
        }
    }
    // Has to run while the folder is still read-only. The permissions return right after it, ahead
    // of the checks, because a failing check leaves the test at once.
    const QString escolhida = EscolherPastaRelatorios(programa, usuario);
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(escolhida, QDir::cleanPath((doPrograma ? programa : usuario) + QStringLiteral("/Reports")));
    // The test never creates "dados", so in the rows that fall back to it the folder exists
    // because the call made it.
    QVERIFY(QFileInfo(escolhida).isDir());
    // The probe leaves nothing behind.
    QCOMPARE(QDir(escolhida).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstPastaRelatorios::arquivoDoModelo_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("nome dos chamadores") << "rptComissao.fr3" << "rptComissao.xml";
    QTest::newRow("extensão em maiúsculas") << "rptComissao.FR3" << "rptComissao.xml";
    QTest::newRow("já em xml") << "rptComissao.xml" << "rptComissao.xml";
    QTest::newRow("sem extensão") << "rptComissao" << "rptComissao.xml";
    // Backslashes count as separators on Linux too: the drive and folders are dropped and
    // rptPadrao.fr3 becomes rptPadrao.xml.
    QTest::newRow("caminho de outra máquina") << "C:\\Sistemas\\Antigo\\Reports\\rptPadrao.fr3" << "rptPadrao.xml";
    // Just the last part of the path is kept, so the result stays inside the report folder;
    // "passwd" has no extension and gains .xml.
    QTest::newRow("pastas acima") << "../../etc/passwd" << "passwd.xml";
}

void TstPastaRelatorios::arquivoDoModelo()
{
    QFETCH(QString, nome);
    QFETCH(QString, arquivo);
    QCOMPARE(ArquivoModelo(QStringLiteral("/pasta/Reports"), nome), QStringLiteral("/pasta/Reports/") + arquivo);
}

// The configuration library, started from a folder of its own while the
// working folder is another: the templates go to the program's folder, or
// to the user's when the program's cannot take them, and the library
// answers its entry either way.
void TstPastaRelatorios::bibliotecaIniciaEmQualquerPasta_data()
{
    QTest::addColumn<bool>("reportsEhArquivo");
    QTest::newRow("pasta do programa") << false;
    QTest::newRow("pasta do programa sem como gravar") << true;
}

void TstPastaRelatorios::bibliotecaIniciaEmQualquerPasta()
{
    QFETCH(bool, reportsEhArquivo);
    QTemporaryDir base;
    const QString programa = base.filePath(QStringLiteral("programa"));
    const QString trabalho = base.filePath(QStringLiteral("trabalho"));
    QVERIFY(QDir().mkpath(programa) && QDir().mkpath(trabalho));
    // The executable is copied, not run from where it was built, so that its own folder is the
    // temporary one.
    const QString executavel = programa + QStringLiteral("/iniciarconfiguracoes");
    QVERIFY(QFile::copy(QStringLiteral(ORVIK_INICIAR_CONFIGURACOES), executavel));
    QVERIFY(QFile::copy(QStringLiteral(ORVIK_PELMORA), programa + QStringLiteral("/Pelmora.so")));
    if (reportsEhArquivo)
        QVERIFY(gravar(programa + QStringLiteral("/Reports"), "não é uma pasta"));

    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Sends the user's data folder into the temporary one, so the fallback case writes nothing to
    // the real home.
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("dados")));
    ambiente.insert(QStringLiteral("ORVIK_CONEXAO_INI"), base.filePath(QStringLiteral("conexao.ini")));
    processo.setProcessEnvironment(ambiente);
    // Differs from the program's folder, so a "Reports" made from a relative path would appear
    // here and fail the last check.
    processo.setWorkingDirectory(trabalho);
    processo.start(executavel, {});
    QVERIFY(processo.waitForFinished(60000));
    // The exit code means something only after a normal exit, so both are checked; the process's
    // error output becomes the failure message.
    QVERIFY2(processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0,
             processo.readAllStandardError().constData());

    const QString esperada =
        reportsEhArquivo ? base.filePath(QStringLiteral("dados/orvik/Reports")) : programa + QStringLiteral("/Reports");
    QCOMPARE(arquivosEm(esperada), ordenados(modelos));
    QVERIFY(!QFileInfo::exists(trabalho + QStringLiteral("/Reports")));
}

// Needs no display: the tests run on a QCoreApplication.
QTEST_GUILESS_MAIN(TstPastaRelatorios)
#include "tst_pastarelatorios.moc"
