#pragma once

// Loopback TCP sockets for tests, none of which depends on a port being
// free after it was let go:
//  - SoqueteTeste::escutando(): a port that accepts connections (the kernel
//    completes them) but whose program never answers until the test reads;
//  - SoqueteTeste::fechado(): a port held by this test but not listening,
//    so every connection to it is refused.

#include <QByteArray>
#include <QElapsedTimer>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

class SoqueteTeste final
{
public:
    static SoqueteTeste escutando() { return SoqueteTeste(true); }
    static SoqueteTeste fechado() { return SoqueteTeste(false); }

    SoqueteTeste(SoqueteTeste &&outro) noexcept
        : m_descritor(std::exchange(outro.m_descritor, -1)), m_porta(outro.m_porta) {}
    SoqueteTeste(const SoqueteTeste &) = delete;
    SoqueteTeste &operator=(const SoqueteTeste &) = delete;
    ~SoqueteTeste()
    {
        if (m_descritor >= 0)
            ::close(m_descritor);
    }

    int porta() const { return m_porta; }

    // Accepts the first connection and reads until its peer closes it, or
    // until `ms` pass without data.
    QByteArray aceitarELer(int ms = 5000) const
    {
        if (!pronto(m_descritor, ms))
            return {};
        const int conexao = ::accept(m_descritor, nullptr, nullptr);
        if (conexao < 0)
            return {};
        QByteArray lidos;
        char bloco[4096];
        while (pronto(conexao, ms)) {
            const ssize_t n = ::read(conexao, bloco, sizeof bloco);
            if (n <= 0)
                break;
            lidos.append(bloco, n);
        }
        ::close(conexao);
        return lidos;
    }

private:
    explicit SoqueteTeste(bool escutar)
    {
        m_descritor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        auto *generico = reinterpret_cast<sockaddr *>(&endereco);
        if (::bind(m_descritor, generico, tamanho) != 0 || (escutar && ::listen(m_descritor, 8) != 0)
            || ::getsockname(m_descritor, generico, &tamanho) != 0)
            return;
        m_porta = ntohs(endereco.sin_port);
    }

    static bool pronto(int descritor, int ms)
    {
        pollfd p{descritor, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    int m_descritor = -1;
    int m_porta = 0;
};
