/*
 * Leaves a report on disk when the process dies, to be read by a later call to LerPendente and
 * removed by DescartarPendente. Instalar runs at load time and fills static buffers with the path
 * and the environment lines before it registers the handlers. A fatal signal is then written with
 * low-level calls from those buffers, while std::terminate still allows Qt and the full
 * RelatorioErro text. Both routes write to the same path, replace what was there, and end the
 * process.
 */
#include "registroqueda.h"

#include "excecoes.h"
#include "relatorioerro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <boost/stacktrace/safe_dump_to.hpp>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

namespace RegistroQueda {

namespace {

// Everything the signal handler needs is prepared beforehand: it may only
// use calls that are safe inside a signal handler (no allocation, no locks).
char s_caminho[PATH_MAX];
char s_cabecalho[8192];
// The header's length is kept because the buffer may be full and then has no terminating zero.
std::size_t s_tamanhoCabecalho = 0;
constexpr std::size_t TamanhoPilhaAlternativa = 64 * 1024;
char s_pilhaAlternativa[TamanhoPilhaAlternativa];

constexpr int SinaisFatais[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

void escrever(int fd, const char *texto, std::size_t n)
{
    // write may take only part of the text, so the loop advances by what was accepted. On an error
    // or no progress it gives up, as a crashing process must not hang here.
    while (n > 0) {
        const ssize_t k = ::write(fd, texto, n);
        if (k <= 0)
            return;
        texto += k;
        n -= std::size_t(k);
    }
}

void escrever(int fd, const char *texto)
{
    escrever(fd, texto, std::strlen(texto));
}

// Digits come out lowest first and are then reversed. With value 7, base 10 and a minimum of 2,
// the loop stores '7', then '0' because n is still 1, and the result is "07". The do loop makes
// zero print one digit. The buffers hold 32 digits, enough for 64 bits in base 10 (20) or 16 (16);
// a smaller base or a larger minimum needs bigger ones.
void escreverNumero(int fd, unsigned long long valor, unsigned base, int digitosMinimos = 1)
{
    char buffer[32];
    int n = 0;
    do {
        const unsigned d = unsigned(valor % base);
        buffer[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        valor /= base;
    } while (valor > 0 || n < digitosMinimos);
    char saida[32];
    for (int i = 0; i < n; ++i)
        saida[i] = buffer[n - 1 - i];
    escrever(fd, saida, std::size_t(n));
}

// The date of the crash in UTC, computed by hand (no locale, no allocation).
void escreverDataUtc(int fd)
{
    const long long segundos = std::time(nullptr);
    long long dias = segundos / 86400;
    const long long resto = segundos % 86400;
    // Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
    dias += 719468;
    const long long era = dias / 146097;
    const long long doe = dias - era * 146097;
    // Years are counted from 1 March, so a leap day falls at the end. For 2000-02-29, day 11016
    // becomes 730484: era 4, doe 146096, yoe 399, doy 365, mp 11. That gives day 365 - 337 + 1 =
    // 29, month 11 - 9 = 2, and year 399 + 1600 + 1 = 2000, where the last 1 moves January and
    // February into the next calendar year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long dia = doy - (153 * mp + 2) / 5 + 1;
    const long long mes = mp < 10 ? mp + 3 : mp - 9;
    const long long ano = yoe + era * 400 + (mes <= 2 ? 1 : 0);
    escreverNumero(fd, static_cast<unsigned long long>(ano), 10, 4);
    escrever(fd, "-");
    escreverNumero(fd, static_cast<unsigned long long>(mes), 10, 2);
    escrever(fd, "-");
    escreverNumero(fd, static_cast<unsigned long long>(dia), 10, 2);
    escrever(fd, " ");
    escreverNumero(fd, static_cast<unsigned long long>(resto / 3600), 10, 2);
    escrever(fd, ":");
    // With 3725 seconds into the day, the hour is 1, the minute 62 % 60 = 2 and the second 5,
    // written as 01:02:05.
    escreverNumero(fd, static_cast<unsigned long long>(resto / 60 % 60), 10, 2);
    escrever(fd, ":");
    escreverNumero(fd, static_cast<unsigned long long>(resto % 60), 10, 2);
    escrever(fd, " UTC");
}

const char *nomeSinal(int sinal)
{
    switch (sinal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void aoSinalFatal(int sinal)
{
    // If the file cannot be opened, the report is skipped but the signal is still raised again
    // below.
    const int fd = ::open(s_caminho, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // The label is padded by hand to the 18 columns that the RelatorioErro lines use.
        escrever(fd, "date/time         : ");
        escreverDataUtc(fd);
        escrever(fd, "\n");
        // These lines describe the environment as it was when Instalar ran; aoTerminar gathers it
        // anew.
        escrever(fd, s_cabecalho, s_tamanhoCabecalho);
        escrever(fd, "fatal signal      : ");
        escrever(fd, nomeSinal(sinal));
        escrever(fd, " (");
        escreverNumero(fd, unsigned(sinal), 10);
        escrever(fd, ")\n\ncall stack of the thread that received the signal:\n");
        const void *quadros[65];
        const std::size_t n = boost::stacktrace::safe_dump_to(0, quadros, sizeof quadros);
        // The count includes a closing null frame, which is left out, so 65 slots give at most 64
        // frames. Writing i + 1 < n instead of i < n - 1 also keeps a count of 0 from wrapping
        // around.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            escrever(fd, "#");
            escreverNumero(fd, i, 10, 2);
            escrever(fd, " 0x");
            escreverNumero(fd, reinterpret_cast<quintptr>(quadros[i]), 16);
            // Commonly used by crash handlers: it neither allocates nor
            // takes a lock that the crashed code could hold in practice.
            Dl_info info{};
            if (dladdr(quadros[i], &info) != 0 && info.dli_fname) {
                const char *barra = std::strrchr(info.dli_fname, '/');
                escrever(fd, " ");
                escrever(fd, barra ? barra + 1 : info.dli_fname);
                escrever(fd, "+0x");
                // The offset from the module's base stays the same wherever the module was loaded,
                // so it can be looked up later.
                escreverNumero(fd, reinterpret_cast<quintptr>(quadros[i]) - reinterpret_cast<quintptr>(info.dli_fbase),
                               16);
            }
            escrever(fd, "\n");
        }
        ::close(fd);
    }
    // Die as the signal would have: the default action, raised again.
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

void aoTerminar()
{
    QString texto;
    const RelatorioErro::Ambiente ambiente = RelatorioErro::AmbienteAtual();
    try {
        // Rethrowing is the way to learn the type of the exception in flight; without one, a
        // stand-alone Exception supplies the text.
        if (const std::exception_ptr p = std::current_exception())
            std::rethrow_exception(p);
        texto = RelatorioErro::Montar(ambiente, Exception(QStringLiteral("std::terminate sem exceção.")));
    } catch (const std::exception &e) {
        texto = RelatorioErro::Montar(ambiente, e);
    } catch (...) {
        texto = RelatorioErro::Montar(ambiente, Exception(QStringLiteral("Exceção desconhecida.")));
    }
    QFile arquivo(QFile::decodeName(s_caminho));
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The mode is narrowed before the text is written, so the content does not appear under
        // wider permissions.
        arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        arquivo.write(texto.toUtf8());
        arquivo.close();
    }
    // The abort below must not overwrite this report with a poorer one.
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

QString Caminho()
{
    const QString indicado = qEnvironmentVariable("ORVIK_RELATORIO_QUEDA");
    if (!indicado.isEmpty())
        return indicado;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/orvik/queda-pendente.txt");
}

void Instalar()
{
    const QString caminho = Caminho();
    const QString pasta = QFileInfo(caminho).absolutePath();
    // Permissions are set only on a folder created here; an existing one keeps its own.
    if (!QDir(pasta).exists() && QDir().mkpath(pasta))
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray c = QFile::encodeName(caminho);
    // Equal is refused too, because the terminating zero needs a byte. Nothing is installed in
    // that case, so neither handler runs with an incomplete path.
    if (c.size() >= qsizetype(sizeof s_caminho))
        return;
    std::memcpy(s_caminho, c.constData(), std::size_t(c.size()) + 1);
    const QByteArray cabecalho = RelatorioErro::Cabecalho(RelatorioErro::AmbienteAtual()).toUtf8();
    // A longer header is cut at 8192 bytes.
    s_tamanhoCabecalho = std::min(std::size_t(cabecalho.size()), sizeof s_cabecalho);
    std::memcpy(s_cabecalho, cabecalho.constData(), s_tamanhoCabecalho);

    // A stack overflow leaves no stack for the handler: it gets its own.
    stack_t pilha{};
    pilha.ss_sp = s_pilhaAlternativa;
    pilha.ss_size = TamanhoPilhaAlternativa;
    ::sigaltstack(&pilha, nullptr);

    struct sigaction acao{};
    acao.sa_handler = &aoSinalFatal;
    // SA_ONSTACK selects the stack registered above. SA_RESETHAND restores the default action on
    // entry, so a repeat of the same signal does not start the handler again.
    acao.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&acao.sa_mask);
    // Registered only now, when the path, header and stack the handler uses are ready.
    for (int sinal : SinaisFatais)
        ::sigaction(sinal, &acao, nullptr);
    std::set_terminate(&aoTerminar);
}

// Reading leaves the file in place, so the same report comes back until DescartarPendente is
// called. A file that cannot be opened gives an empty text, as when no crash was recorded.
QString LerPendente()
{
    QFile arquivo(Caminho());
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(arquivo.readAll());
}

void DescartarPendente()
{
    QFile::remove(Caminho());
}

namespace {
// Installed when the library is loaded, before anything can crash in it.
[[maybe_unused]] const bool instalado = (Instalar(), true);
} // namespace

} // namespace RegistroQueda
