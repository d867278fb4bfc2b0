/*
 * Builds a test session step by step, each step needing the one before: the windows, a server with
 * demo data, a relay in front of it when asked, the connection settings, the login and the data
 * module. From then on message boxes go into caixas instead of onto the screen, until the
 * destructor puts the earlier presenter back. RepetirEmPostgres runs the whole program again as a
 * child process, which finds its database in an environment variable.
 */
#include "sessaoteste.h"

#include "conexaoteste.h"
#include "dmbelvane.h"
#include "interfaceusuario.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"

#include <QCoreApplication>
#include <QProcess>

namespace {
// Set in the environment of the run that RepetirEmPostgres starts.
const char *const variavelBanco = "ORVIK_TESTE_SESSAO_BANCO";
} // namespace

SessaoTeste::SessaoTeste(const QStringList &argumentosServidor, bool gravarRespostas)
{
    InstalarInterfaceUsuario();
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = qEnvironmentVariable(variavelBanco);
    opcoes.argumentos = argumentosServidor;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // Leaves m_logado false, so pronta() answers false and erro() tells why.
    if (!m_servidor->iniciado())
        return;
    int porta = m_servidor->porta();
    if (gravarRespostas) {
        m_retransmissor = std::make_unique<RetransmissorTeste>(porta);
        porta = m_retransmissor->porta();
    }
    qputenv("ORVIK_CONEXAO_INI", EscreverConexaoIni(m_pasta.path(), porta).toUtf8());
    m_logado = EntrarComo(m_servidor->usuario(), m_servidor->senha());
    // A second session in the same process uses the dm that is already there.
    if (m_logado && !dm)
        new Tdm(TInstancia::CarregarInstancia);

    // Set after InstalarInterfaceUsuario, which installs a presenter of its own and would replace
    // this one. The lambda holds this, so it must not outlive the session.
    m_anterior = TMensagens::DefinirApresentador([this](TMensagens::Tipo, const QString &titulo, const QString &texto) {
        caixas.append(titulo + QStringLiteral(" | ") + texto);
        return respostaPerguntas;
    });
}

SessaoTeste::~SessaoTeste()
{
    TMensagens::DefinirApresentador(std::move(m_anterior));
}

bool SessaoTeste::pronta() const
{
    return m_servidor && m_servidor->iniciado() && m_logado && dm;
}

QString SessaoTeste::erro() const
{
    return m_servidor ? m_servidor->erro() + m_servidor->log().right(2000) : QString();
}

QStringList SessaoTeste::tirarCaixas()
{
    // Empties the list, so each call gives only the boxes since the last one.
    return std::exchange(caixas, {});
}

QStringList SessaoTeste::tirarErros()
{
    QStringList lista;
    for (const QString &caixa : tirarCaixas()) {
        // "Ops! | a | b" gives "a | b": everything after the first separator is kept.
        if (caixa.startsWith(QStringLiteral("Ops!")))
            lista.append(caixa.section(QStringLiteral(" | "), 1));
    }
    return lista;
}

int RepetirEmPostgres(int argc, char *argv[])
{
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // The child has the variable set, which keeps it from starting a child of its own.
    if (url.isEmpty() || qEnvironmentVariableIsSet(variavelBanco))
        return 0;
    QStringList argumentos;
    for (int i = 1; i < argc; ++i)
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QLatin1String(variavelBanco), url);
    filho.setProcessEnvironment(ambiente);
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(), argumentos);
    // Waits without a time limit. A crash counts as one failure, as exitCode() means something
    // only after a normal exit.
    if (!filho.waitForStarted() || !filho.waitForFinished(-1) || filho.exitStatus() != QProcess::NormalExit)
        return 1;
    return filho.exitCode();
}
