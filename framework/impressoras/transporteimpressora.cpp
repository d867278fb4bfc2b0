/*
 * Opens the target of a printer and writes bytes to it. AbrirTransporte picks the opener by the
 * target's type: devices, files and TCP connections end up as a TransporteDescritor around one
 * non-blocking descriptor, while a queue goes to AbrirFilaCups. The openers hand the descriptor to
 * its transport as soon as they have it, so a later failure closes it on return. Errors of system
 * calls are reported through errno, which motivoSistema turns into text.
 */
#include "transporteimpressora.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

// The default suits transports whose Enviar has already written the bytes, leaving nothing to hand
// over; TransporteDescritor relies on it.
bool ITransporteImpressora::Concluir(QString *)
{
    return true;
}

namespace {

// Reads errno, so it must be called before another system or library call can change it.
QString motivoSistema(const QString &acao)
{
    return acao + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Waits for `eventos` on the descriptor; false after `ms` without them.
bool esperar(int descritor, short eventos, int ms)
{
    pollfd p{descritor, eventos, 0};
    for (;;) {
        const int r = ::poll(&p, 1, ms);
        // poll also returns a positive count for an error or a hang-up, so true does not prove
        // that writing will work; callers learn that from the next write or from SO_ERROR.
        if (r > 0)
            return true;
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// A device, a file or a TCP connection: one descriptor written without
// blocking, waiting at most TempoEscritaMs for the peer to take more.
class TransporteDescritor final : public ITransporteImpressora
{
public:
    TransporteDescritor(int descritor, bool soquete) : m_descritor(descritor), m_soquete(soquete) {}
    ~TransporteDescritor() override { ::close(m_descritor); }

    bool Enviar(const QByteArray &bytes, QString *erro) override
    {
        // One call may take only part of the bytes: of 300, a first write that takes 200 leaves
        // offset 200 and 100 to go. On failure the part already taken may still print, so
        // repeating the whole send can print it twice.
        qsizetype enviados = 0;
        while (enviados < bytes.size()) {
            const char *inicio = bytes.constData() + enviados;
            const size_t resta = size_t(bytes.size() - enviados);
            // A peer that went away is an error here, not a signal that ends the program.
            const ssize_t n = m_soquete ? ::send(m_descritor, inicio, resta, MSG_NOSIGNAL)
                                        : ::write(m_descritor, inicio, resta);
            if (n > 0) {
                enviados += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // The descriptor's buffer is full. The wait starts afresh for each such stall, so
            // TempoEscritaMs limits one pause and not the whole send.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (esperar(m_descritor, POLLOUT, TempoEscritaMs))
                    continue;
                *erro = QStringLiteral("a impressora não recebeu os dados em %1 ms").arg(TempoEscritaMs);
                return false;
            }
            *erro = motivoSistema(QStringLiteral("escrita"));
            return false;
        }
        return true;
    }

private:
    int m_descritor;
    bool m_soquete;
};

// B0 stands for a speed outside this list, 0 included. As a real setting it would hang up the
// line, so configurarSerial must not apply it and leaves the port's current speed instead.
speed_t velocidadeTermios(int bps)
{
    switch (bps) {
    case 115200: return B115200;
    case 57600: return B57600;
    case 38400: return B38400;
    case 19200: return B19200;
    case 9600: return B9600;
    case 4800: return B4800;
    case 2400: return B2400;
    default: return B0;
    }
}

// 8 bits, no parity, one stop bit, no flow control, the profile's speed.
bool configurarSerial(int descritor, int velocidade, QString *erro)
{
    termios t{};
    if (::tcgetattr(descritor, &t) != 0) {
        *erro = motivoSistema(QStringLiteral("configuração da porta serial"));
        return false;
    }
    ::cfmakeraw(&t);
    // CLOCAL ignores the modem control lines, so a cable without a carrier signal still works.
    // cfmakeraw above has already chosen 8 bits and switched off output processing, which could
    // otherwise alter command bytes.
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~tcflag_t(CRTSCTS | CSTOPB | PARENB);
    const speed_t v = velocidadeTermios(velocidade);
    if (v != B0) {
        ::cfsetispeed(&t, v);
        ::cfsetospeed(&t, v);
    }
    if (::tcsetattr(descritor, TCSANOW, &t) != 0) {
        *erro = motivoSistema(QStringLiteral("configuração da porta serial"));
        return false;
    }
    return true;
}

std::unique_ptr<ITransporteImpressora> abrirArquivo(const TDestinoImpressora &d, bool dispositivo, QString *erro)
{
    const QByteArray caminho = QFile::encodeName(d.endereco);
    // A device is opened without O_CREAT, so a wrong path fails instead of leaving an ordinary
    // file there; a file target is created when missing and appended to. O_NOCTTY keeps a serial
    // port from becoming the program's controlling terminal, and Enviar's timed waiting depends on
    // O_NONBLOCK.
    const int flags = dispositivo ? O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC
                                  : O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC;
    const int descritor = ::open(caminho.constData(), flags, 0644);
    if (descritor < 0) {
        *erro = motivoSistema(d.endereco);
        return nullptr;
    }
    auto transporte = std::make_unique<TransporteDescritor>(descritor, false);
    // Only a terminal device has serial settings; for other devices the speed is ignored.
    if (dispositivo && ::isatty(descritor) && !configurarSerial(descritor, d.velocidade, erro))
        return nullptr;
    return transporte;
}

std::unique_ptr<ITransporteImpressora> abrirTcp(const TDestinoImpressora &d, QString *erro)
{
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo *enderecos = nullptr;
    const QByteArray host = d.endereco.toUtf8();
    const QByteArray porta = QByteArray::number(d.porta);
    if (const int r = ::getaddrinfo(host.constData(), porta.constData(), &dica, &enderecos); r != 0) {
        *erro = d.endereco + QStringLiteral(": ") + QString::fromLocal8Bit(::gai_strerror(r));
        return nullptr;
    }
    std::unique_ptr<addrinfo, void (*)(addrinfo *)> lista(enderecos, ::freeaddrinfo);
    *erro = QStringLiteral("%1:%2: sem endereço").arg(d.endereco).arg(d.porta);
    // Tries the addresses in the order the resolver gave them, each with its own connection
    // timeout, so two silent addresses can take about 2 x 5000 ms. The error text left at the end
    // is that of the last address that got as far as connecting.
    for (const addrinfo *a = enderecos; a; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        // Owns the socket for this round, so a failed attempt is closed before the next address is
        // tried.
        auto transporte = std::make_unique<TransporteDescritor>(s, true);
        bool conectado = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
        if (!conectado && errno == EINPROGRESS && esperar(s, POLLOUT, ITransporteImpressora::TempoConexaoMs)) {
            int falha = 0;
            socklen_t tamanho = sizeof falha;
            // Becoming writable only means that the attempt has ended; SO_ERROR tells whether it
            // connected. The reason is copied to errno because motivoSistema reads it from there.
            conectado = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &falha, &tamanho) == 0 && falha == 0;
            errno = falha != 0 ? falha : ETIMEDOUT;
        } else if (!conectado && errno == EINPROGRESS) {
            errno = ETIMEDOUT;
        }
        // The error text was filled in before the loop, so a non-null result, not an empty text,
        // is the sign of success.
        if (conectado)
            return transporte;
        *erro = motivoSistema(QStringLiteral("%1:%2").arg(d.endereco).arg(d.porta));
    }
    return nullptr;
}

} // namespace

std::unique_ptr<ITransporteImpressora> AbrirTransporte(const TDestinoImpressora &destino, QString *erro)
{
    switch (destino.tipo) {
    case TDestinoImpressora::Tipo::Dispositivo: return abrirArquivo(destino, true, erro);
    case TDestinoImpressora::Tipo::Arquivo: return abrirArquivo(destino, false, erro);
    case TDestinoImpressora::Tipo::Tcp: return abrirTcp(destino, erro);
    case TDestinoImpressora::Tipo::Cups: return AbrirFilaCups(destino.endereco, erro);
    }
    // Reached only for a type without a case above; it gives no reason in the error text, so a new
    // type needs its own case.
    return nullptr;
}
