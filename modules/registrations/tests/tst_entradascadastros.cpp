#include "cenarioentradas.h"
#include "cenarioteste.h"
#include "conexaoteste.h"
#include "fechadorcaixas.h"
#include "fechadorerros.h"
#include "servidorteste.h"
#include "ufrmxprincipal.h"
#include "untdll.h"

#include <QApplication>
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
    const QString pasta = PastaDoCenario();
    const int porta = qEnvironmentVariableIntValue("ORVIK_TESTE_PORTA");
    FechadorCaixas caixas;
    const FechadorErros erros([](const QString &mensagem, const QString &detalhes) {
        DizerAoPai("erro", mensagem);
        DizerAoPai("detalhes", detalhes);
    });
    EntrarNoCenario();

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
    return ExecutarCenarioEntradas(*m_servidor, cenario, "errosAoFim");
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
    if (!CenarioEntradas().isEmpty())
        return cenario(CenarioEntradas());
    TstEntradasCadastros teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_entradascadastros.moc"
