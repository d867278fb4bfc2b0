/*
 * Runs a test scenario in a child process and collects its answers. The parent passes the scenario
 * name, a temporary folder, the server's port and the password through environment variables, and
 * the child reads the same variables back. EntrarNoCenario must run in the child before it acts,
 * because the parent checks the "logado" it tells.
 */
#include "cenarioentradas.h"

#include "cenarioteste.h"
#include "conexaoteste.h"
#include "servidorteste.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {
const char *const variavelCenario = "ORVIK_TESTE_CENARIO";
const char *const variavelPasta = "ORVIK_TESTE_PASTA";
const char *const variavelPorta = "ORVIK_TESTE_PORTA";
const char *const variavelSenha = "ORVIK_TESTE_SENHA";
} // namespace

QMap<QString, QString> ExecutarCenarioEntradas(const ServidorTeste &servidor, const char *cenario,
                                               const char *marcaFinal)
{
    // Removed with its contents on return, so a test can use only what the child told, not the
    // files it left.
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QLatin1String(variavelCenario), QString::fromLatin1(cenario));
    ambiente.insert(QLatin1String(variavelPasta), pasta.path());
    ambiente.insert(QLatin1String(variavelPorta), QString::number(servidor.porta()));
    ambiente.insert(QLatin1String(variavelSenha), servidor.senha());
    ambiente.insert(QStringLiteral("ORVIK_RELATORIO_QUEDA"), pasta.filePath(QStringLiteral("queda-pendente.txt")));
    QMap<QString, QString> r = ExecutarCenario(ambiente, 120000);
    // The QtTest macros leave the enclosing function with a bare return on failure; inside this
    // void lambda they still let the map be returned.
    [&] {
        QCOMPARE(r.value("terminou"), QStringLiteral("1"));
        QVERIFY2(r.contains(QLatin1String(marcaFinal)), qPrintable(r.value("saida") + r.value("saidaErros")));
        QCOMPARE(r.value("logado"), QStringLiteral("1"));
    }();
    return r;
}

QString CenarioEntradas()
{
    return qEnvironmentVariable(variavelCenario);
}

QString PastaDoCenario()
{
    return qEnvironmentVariable(variavelPasta);
}

void EntrarNoCenario()
{
    const int porta = qEnvironmentVariableIntValue(variavelPorta);
    qputenv("ORVIK_CONEXAO_INI", EscreverConexaoIni(PastaDoCenario(), porta).toUtf8());
    DizerAoPai("logado", EntrarComo(QStringLiteral("Master"), qEnvironmentVariable(variavelSenha)));
}
