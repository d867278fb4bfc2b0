#include "excecoes.h"
#include "gravadormensagens.h"
#include "modulo.h"
#include "untdll.h"
#include "untgerenciamentodll.h"
#include "uobjmensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <link.h>

namespace {
const QString pastaSaida = QStringLiteral(ORVIK_PASTA_SAIDA);

QStringList simbolosExportados(const QString &arquivo)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), arquivo});
    nm.waitForFinished();
    QStringList nomes;
    // Linker-made markers of the program's data segment are not exports of ours.
    static const QStringList doLigador = {"_edata", "_end", "__bss_start", "_init", "_fini", "_IO_stdin_used"};
    for (const QString &linha : QString::fromUtf8(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QString nome = linha.section(' ', -1);
        // A program re-exports the standard library's weak inline symbols it
        // shares with libstdc++, so that both resolve to one copy.
        const bool padraoCompartilhado = linha.section(' ', -2, -2) == QLatin1String("W") && nome.startsWith(QLatin1String("_ZNSt"));
#ifdef __SANITIZE_ADDRESS__
        // The sanitizers' type checks share the type information of the
        // classes they check by name across libraries.
        const bool tipoVerificado = linha.section(' ', -2, -2) == QLatin1String("V")
                                    && (nome.startsWith(QLatin1String("_ZTI")) || nome.startsWith(QLatin1String("_ZTS")));
#else
        const bool tipoVerificado = false;
#endif
        if (!doLigador.contains(nome) && !padraoCompartilhado && !tipoVerificado)
            nomes.append(nome);
    }
    return nomes;
}

// The value of a library's hidden one-byte global `Modulo`, read at its
// address in the loaded library (the symbol's offset from the file's own table).
int moduloDaBiblioteca(const QString &arquivo, void *handle)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {arquivo});
    nm.waitForFinished();
    for (const QString &linha : QString::fromUtf8(nm.readAllStandardOutput()).split('\n')) {
        const QStringList partes = linha.split(' ', Qt::SkipEmptyParts);
        if (partes.size() == 3 && partes.at(2) == QLatin1String("Modulo")) {
            link_map *mapa = nullptr;
            dlinfo(handle, RTLD_DI_LINKMAP, &mapa);
            const auto deslocamento = partes.at(0).toULongLong(nullptr, 16);
            return *reinterpret_cast<const unsigned char *>(mapa->l_addr + deslocamento);
        }
    }
    return -1;
}

// Runs in a copy of this program placed in a folder of its own, where the
// stock library is missing or broken; prints what the user would see.
int executarCenario(const QString &substituto)
{
    QStringList caixas;
    TMensagens::DefinirApresentador([&](TMensagens::Tipo, const QString &titulo, const QString &texto) {
        caixas.append(titulo + QStringLiteral(" | ") + texto);
        return false;
    });
    bool abortou = false;
    try {
        DllEstoque();
    } catch (const EAbort &) {
        abortou = true;
    }
    std::printf("abortou=%d handle=%d caixas=%s\n", abortou, handleDllEstoque != nullptr,
                qUtf8Printable(caixas.join(QStringLiteral(" / "))));
    // The file is put in place; the next call succeeds without a restart.
    const QString destino = PastaPrograma() + QStringLiteral("Stavrik.so");
    QFile::remove(destino);
    QFile::copy(substituto, destino);
    std::printf("depois=%d\n", DllEstoque() != nullptr);
    return 0;
}
}

class TstCarregador final : public QObject
{
    Q_OBJECT

private slots:
    void carregaNoPrimeiroUso();
    void mesmoModuloCarregadoPeloCaminho();
    void servicoDeHandles();
    void exportacoes();
    void cadaBibliotecaTemSeuModulo();
    void arquivoAusenteOuSemRegistro_data();
    void arquivoAusenteOuSemRegistro();
};

void TstCarregador::carregaNoPrimeiroUso()
{
    QVERIFY(!handleDllFinanceiro);
    TMetodosFinanceiro *primeiro = DllFinanceiro();
    QVERIFY(primeiro);
    QVERIFY(handleDllFinanceiro);
    const THandleModulo handle = handleDllFinanceiro;
    QCOMPARE(DllFinanceiro(), primeiro);
    QCOMPARE(handleDllFinanceiro, handle);
    // The record comes filled by the library's start-up.
    QVERIFY(primeiro->RelatorioCheques);
}

void TstCarregador::mesmoModuloCarregadoPeloCaminho()
{
    // A library that loads a module the launcher already holds gets that same module.
    THandleModulo proprio = nullptr;
    void *registro = TDLL::CarregarDLL(proprio, TDllFinanceiro);
    QCOMPARE(registro, static_cast<void *>(DllFinanceiro()));
    QCOMPARE(proprio, handleDllFinanceiro);
    dlclose(proprio);
}

void TstCarregador::servicoDeHandles()
{
    QVERIFY(TDLL::GetProcHandle("handleDLL") == &handleDLL);
    QCOMPARE(handleDLL.hdlDLL(TDllFinanceiro), handleDllFinanceiro);
    QVERIFY(!handleDLL.hdlDLL(TDllViagens));
    QVERIFY(!handleDLL.hdlApp);

    GravadorMensagens gravador;
    QVERIFY(!handleDLL.hdlDLL(static_cast<TDlls>(11)));
    QCOMPARE(gravador.caixas, QStringList{QStringLiteral("Ops! | Erro ao obter a posição de memória da DLL.\rDLL inválida.")});
}

void TstCarregador::exportacoes()
{
    for (const char *arquivo : TDescricoesDlls)
        QCOMPARE(simbolosExportados(pastaSaida + '/' + QLatin1String(arquivo)), QStringList{QStringLiteral("metodos")});
    QCOMPARE(simbolosExportados(pastaSaida + QStringLiteral("/Corvexa")), QStringList{QStringLiteral("handleDLL")});
}

void TstCarregador::cadaBibliotecaTemSeuModulo()
{
    DllConfiguracoes();
    DllFiscal();
    QCOMPARE(moduloDaBiblioteca(pastaSaida + QStringLiteral("/Pelmora.so"), handleDllConfiguracoes), int(TDllConfiguracoes));
    QCOMPARE(moduloDaBiblioteca(pastaSaida + QStringLiteral("/Quintrel.so"), handleDllFiscal), int(TDllFiscal));
}

void TstCarregador::arquivoAusenteOuSemRegistro_data()
{
    QTest::addColumn<QString>("arquivoNoLugar");
    QTest::newRow("arquivo ausente") << QString();
    QTest::newRow("arquivo sem metodos") << pastaSaida + QStringLiteral("/semmetodos.so");
}

void TstCarregador::arquivoAusenteOuSemRegistro()
{
    QFETCH(QString, arquivoNoLugar);
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("carregador"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), programa));
    QFile::setPermissions(programa, QFile::permissions(programa) | QFile::ExeOwner);
    if (!arquivoNoLugar.isEmpty())
        QVERIFY(QFile::copy(arquivoNoLugar, pasta.filePath(QStringLiteral("Stavrik.so"))));

    QProcess filho;
    filho.start(programa, {QStringLiteral("--cenario"), pastaSaida + QStringLiteral("/Stavrik.so")});
    QVERIFY(filho.waitForFinished(60000));
    const QString saida = QString::fromUtf8(filho.readAllStandardOutput());
    QCOMPARE(filho.exitStatus(), QProcess::NormalExit);
    QVERIFY2(saida.contains(QStringLiteral("abortou=1 handle=0 caixas=Ops! | A dll \"Stavrik.so\" não foi encontrada.\n")),
             qUtf8Printable(saida));
    QVERIFY2(saida.contains(QStringLiteral("depois=1")), qUtf8Printable(saida));
}

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--cenario")
        return executarCenario(QString::fromLocal8Bit(argv[2]));
    TstCarregador teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_carregador.moc"
