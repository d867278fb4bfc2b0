#include "cenarioteste.h"
#include "conexaoteste.h"
#include "fechadorcaixas.h"
#include "fechadorerros.h"
#include "servidorteste.h"
#include "ufrmxprincipal.h"
#include "untdll.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The registrations library's entries as the launcher reaches them, each
// scenario in a process of its own, so that the library starts there anew:
// this program acts as the launcher, logs in through the configuration
// library and calls the registrations library's record.

namespace {

// Opens the holidays registry through the entry; tells whether its window
// showed, closing it at once.
bool abrirFeriados()
{
    bool abriu = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &vigia, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && QByteArray(w->metaObject()->className()) == "TfrmCadastroFeriados") {
                abriu = true;
                w->close();
            }
        }
    });
    vigia.start(10);
    DllCadastros()->CadastroFeriados();
    return abriu;
}

int cenario(const QString &nome)
{
    const QString pasta = qEnvironmentVariable("ORVIK_TESTE_PASTA");
    const int porta = qEnvironmentVariableIntValue("ORVIK_TESTE_PORTA");
    qputenv("ORVIK_CONEXAO_INI", EscreverConexaoIni(pasta, porta).toUtf8());
    FechadorCaixas caixas;
    const FechadorErros erros([](const QString &mensagem, const QString &detalhes) {
        DizerAoPai("erro", mensagem);
        DizerAoPai("detalhes", detalhes);
    });
    DizerAoPai("logado", EntrarComo(QStringLiteral("Master"), qEnvironmentVariable("ORVIK_TESTE_SENHA")));

    if (nome == QLatin1String("primeiraEntradaSemServidor")) {
        // The registrations library reads the settings when it starts: it
        // starts where nothing answers (the session stays on the server).
        EscreverConexaoIni(pasta, porta, QStringLiteral("127.0.0.2"));
        // Twice: the second entry must not find what the first one left.
        DizerAoPai("abriu1", abrirFeriados());
        DizerAoPai("abriu2", abrirFeriados());
        DizerAoPai("erros", int(erros.mensagens.size()));
        // The server back in the settings: the next entry starts the library.
        EscreverConexaoIni(pasta, porta);
        DizerAoPai("abriu3", abrirFeriados());
    } else if (nome == QLatin1String("desconexaoAntesDeQualquerForm")) {
        TMetodosCadastros *cadastros = DllCadastros();
        DizerAoPai("entrada", cadastros->ForcarDesconexaoHTTP != nullptr);
        if (cadastros->ForcarDesconexaoHTTP)
            cadastros->ForcarDesconexaoHTTP();
        DizerAoPai("abriu", abrirFeriados());
        // The launcher's end reaches this library too.
        TfrmxPrincipal::DesconectarModulosCarregados(DesconectarModuloCarregado);
        DizerAoPai("abriuAposFim", abrirFeriados());
    }
    DizerAoPai("caixas", caixas.caixas.join(QStringLiteral(" / ")));
    DizerAoPai("errosAoFim", int(erros.mensagens.size()));
    return 0;
}

} // namespace

class TstEntradasCadastros final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void primeiraEntradaSemServidor();
    void desconexaoAntesDeQualquerForm();

private:
    QMap<QString, QString> executar(const char *cenario);

    std::unique_ptr<ServidorTeste> m_servidor;
};

void TstEntradasCadastros::initTestCase()
{
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
}

QMap<QString, QString> TstEntradasCadastros::executar(const char *cenario)
{
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_TESTE_CENARIO"), QString::fromLatin1(cenario));
    ambiente.insert(QStringLiteral("ORVIK_TESTE_PASTA"), pasta.path());
    ambiente.insert(QStringLiteral("ORVIK_TESTE_PORTA"), QString::number(m_servidor->porta()));
    ambiente.insert(QStringLiteral("ORVIK_TESTE_SENHA"), m_servidor->senha());
    ambiente.insert(QStringLiteral("ORVIK_RELATORIO_QUEDA"), pasta.filePath(QStringLiteral("queda-pendente.txt")));
    QMap<QString, QString> r = ExecutarCenario(ambiente, 120000);
    [&] {
        QCOMPARE(r.value("terminou"), QStringLiteral("1"));
        QVERIFY2(r.contains(QStringLiteral("errosAoFim")), qPrintable(r.value("saida") + r.value("saidaErros")));
        QCOMPARE(r.value("logado"), QStringLiteral("1"));
    }();
    return r;
}

void TstEntradasCadastros::primeiraEntradaSemServidor()
{
    const auto r = executar("primeiraEntradaSemServidor");
    QVERIFY(!QTest::currentTestFailed());
    // Each failed start is told once, in Portuguese, and opens nothing.
    QCOMPARE(r.value("abriu1"), QStringLiteral("0"));
    QCOMPARE(r.value("abriu2"), QStringLiteral("0"));
    QCOMPARE(r.value("erros"), QStringLiteral("2"));
    QCOMPARE(r.value("erro"),
             QStringLiteral("EIdSocketError: Não foi possível se comunicar com o servidor \"127.0.0.2\" na porta %1: "
                            "o servidor recusou a conexão ou está fora do ar.")
                 .arg(m_servidor->porta()));
    // libcurl's own words are in the report, apart from the message.
    QVERIFY2(r.value("detalhes").contains(QStringLiteral("exception detail")), qPrintable(r.value("detalhes")));
    // Once the server answers, the library starts and the form opens.
    QCOMPARE(r.value("abriu3"), QStringLiteral("1"));
    QCOMPARE(r.value("errosAoFim"), QStringLiteral("2"));
    QCOMPARE(r.value("caixas"), QString());
}

void TstEntradasCadastros::desconexaoAntesDeQualquerForm()
{
    const auto r = executar("desconexaoAntesDeQualquerForm");
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(r.value("entrada"), QStringLiteral("1"));
    // Nothing shows, and the next request connects again.
    QCOMPARE(r.value("abriu"), QStringLiteral("1"));
    QCOMPARE(r.value("abriuAposFim"), QStringLiteral("1"));
    QCOMPARE(r.value("errosAoFim"), QStringLiteral("0"));
    QCOMPARE(r.value("caixas"), QString());
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    if (qEnvironmentVariableIsSet("ORVIK_TESTE_CENARIO"))
        return cenario(qEnvironmentVariable("ORVIK_TESTE_CENARIO"));
    TstEntradasCadastros teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_entradascadastros.moc"
