/*
 * Turns an exception and a snapshot of the running environment into text. Montar builds the full
 * report from an Ambiente its caller obtained, joining the Cabecalho lines, the class, the message
 * and the call stack, while TextoErro gives the short form. Both rely on a dynamic_cast to
 * Exception to get the richer data, and fall back to what the C++ runtime knows for other types.
 */
#include "relatorioerro.h"

#include "dmbelvane.h"
#include "excecoes.h"
#include "pilhachamadas.h"
#include "thttpcliente.h"
#include "untmetodosglobais.h"
#include "uobjinstancia.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

#include <cxxabi.h>
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace RelatorioErro {

namespace {

// Pads the label to 18 characters so that the colons line up: "computer name" has 13 and gets 5
// spaces. Both texts go into a single arg call, so a "%1" inside the value is printed and not
// replaced.
QString linha(const char *rotulo, const QString &valor)
{
    return QStringLiteral("%1: %2\n").arg(QString::fromLatin1(rotulo).leftJustified(18), valor);
}

// The library file that holds this copy of the framework.
QString arquivoModulo()
{
    Dl_info info{};
    // Looks up the address of this very function, which yields the binary it was linked into, even
    // when that is a shared library and not the program.
    if (dladdr(reinterpret_cast<const void *>(&arquivoModulo), &info) != 0 && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
    return {};
}

QString usuarioLogado()
{
    // The report must come out even when the session is what failed.
    try {
        if (dm && dm->Instancia() && dm->Instancia()->InformacoesUsuario())
            return dm->Instancia()->InformacoesUsuario()->Login();
    } catch (...) {
    }
    return {};
}

} // namespace

Ambiente AmbienteAtual()
{
    Ambiente a;
    a.estacao = ObterNomeEstacao();
    // The entry lies in storage that later calls may overwrite, so the name is copied at once;
    // without an entry the field stays empty.
    if (const passwd *pw = getpwuid(geteuid()))
        a.usuarioSO = QString::fromLocal8Bit(pw->pw_name);
    a.sistemaOperacional = QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
                           QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(", ") +
                           QSysInfo::currentCpuArchitecture() + QLatin1Char(')');
    a.usuarioSistema = usuarioLogado();
    a.versaoPrograma = QString::number(ORVIK_VERSAO);
    a.modulo = arquivoModulo();
    a.versaoQt = QString::fromLatin1(qVersion());
    return a;
}

QString NomeClasse(const std::exception &e)
{
    if (const auto *erro = dynamic_cast<const Exception *>(&e))
        return erro->ClassName();
    int estado = 0;
    // The demangler allocates with malloc, hence free as the deleter. St12out_of_range becomes
    // std::out_of_range; if demangling fails, the raw name is used.
    std::unique_ptr<char, decltype(&std::free)> nome(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado),
                                                     &std::free);
    return QString::fromLatin1(estado == 0 && nome ? nome.get() : typeid(e).name());
}

QString TextoErro(const std::exception &e)
{
    // Tested first, so that an HTTP status error gives the server's text without a class name in
    // front.
    if (const auto *http = dynamic_cast<const EIdHTTPProtocolException *>(&e))
        return http->TextoServidor();
    const auto *erro = dynamic_cast<const Exception *>(&e);
    return NomeClasse(e) + QStringLiteral(": ") + (erro ? erro->Message() : QString::fromUtf8(e.what()));
}

QString Cabecalho(const Ambiente &ambiente)
{
    return linha("computer name", ambiente.estacao) + linha("user name", ambiente.usuarioSO) +
           linha("operating system", ambiente.sistemaOperacional) + linha("logged user", ambiente.usuarioSistema) +
           linha("program version", ambiente.versaoPrograma) + linha("module", ambiente.modulo) +
           linha("Qt version", ambiente.versaoQt);
}

QString Montar(const Ambiente &ambiente, const std::exception &e)
{
    const auto *erro = dynamic_cast<const Exception *>(&e);
    // An Exception brings its own stack; for other types it is captured here. The heading written
    // below uses the same test, and the two must stay in step.
    const std::vector<const void *> pilha = erro ? erro->Pilha() : CapturarPilhaChamadas();
    // This is the moment the report is built, not the moment of the raise.
    QString texto = linha("date/time", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) +
                    Cabecalho(ambiente);
    texto += linha("exception class", NomeClasse(e));
    texto += linha("exception message", erro ? erro->Message() : QString::fromUtf8(e.what()));
    if (erro && !erro->Detalhe().isEmpty())
        texto += linha("exception detail", erro->Detalhe());
    texto += QStringLiteral("\n") +
             (erro ? QStringLiteral("call stack where the error was raised:\n")
                   : QStringLiteral("call stack where the error was handled:\n"));
    texto += PilhaChamadas::Descrever(PilhaChamadas::Localizar(pilha));
    return texto;
}

} // namespace RelatorioErro
