/*
 * Relays TCP connections on the loopback address to another local port, keeping a copy of what the
 * destination sends back. The constructor listens and starts one thread, which polls the listening
 * socket and both ends of each pair. That thread appends to m_respostas under m_trava, so
 * respostas() can be read while traffic flows. The destructor stops and joins the thread before it
 * closes the listening socket.
 */
#include "retransmissorteste.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(int porta)
{
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(quint16(porta));
    return endereco;
}

struct Par
{
    int cliente = -1;
    int destino = -1;
};

// Moves what one side has to the other; false when either side is done.
bool passar(int de, int para, QByteArray *guardar, std::mutex &trava)
{
    char bloco[16384];
    const ssize_t n = ::recv(de, bloco, sizeof bloco, 0);
    // Zero means the peer closed its side, negative an error; both end the pair.
    if (n <= 0)
        return false;
    if (guardar) {
        std::lock_guard t(trava);
        guardar->append(bloco, n);
    }
    // send may take fewer bytes than asked, so the rest is sent again from where it stopped.
    for (ssize_t enviado = 0; enviado < n;) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error here instead of a SIGPIPE that
        // would end the test process.
        const ssize_t k = ::send(para, bloco + enviado, size_t(n - enviado), MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        enviado += k;
    }
    return true;
}

} // namespace

RetransmissorTeste::RetransmissorTeste(int portaDestino) : m_portaDestino(portaDestino)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free one; getsockname then reads it back for m_porta.
    sockaddr_in endereco = loopback(0);
    socklen_t tamanho = sizeof endereco;
    auto *generico = reinterpret_cast<sockaddr *>(&endereco);
    if (::bind(m_escuta, generico, tamanho) != 0 || ::listen(m_escuta, 16) != 0
        || ::getsockname(m_escuta, generico, &tamanho) != 0)
        return;
    m_porta = ntohs(endereco.sin_port);
    m_thread = std::thread([this] { retransmitir(); });
}

RetransmissorTeste::~RetransmissorTeste()
{
    m_parar = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_escuta >= 0)
        ::close(m_escuta);
}

QByteArray RetransmissorTeste::respostas() const
{
    std::lock_guard t(m_trava);
    return m_respostas;
}

void RetransmissorTeste::retransmitir()
{
    QList<Par> pares;
    while (!m_parar) {
        QList<pollfd> observados{{m_escuta, POLLIN, 0}};
        for (const Par &p : std::as_const(pares)) {
            observados.append({p.cliente, POLLIN, 0});
            observados.append({p.destino, POLLIN, 0});
        }
        // The 100 ms limit lets the loop notice m_parar even when no traffic arrives.
        if (::poll(observados.data(), nfds_t(observados.size()), 100) <= 0)
            continue;
        if (observados[0].revents & POLLIN) {
            const int cliente = ::accept4(m_escuta, nullptr, nullptr, SOCK_CLOEXEC);
            const int destino = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in alvo = loopback(m_portaDestino);
            if (cliente >= 0 && destino >= 0
                && ::connect(destino, reinterpret_cast<const sockaddr *>(&alvo), sizeof alvo) == 0) {
                pares.append({cliente, destino});
            } else {
                for (int fd : {cliente, destino}) {
                    if (fd >= 0)
                        ::close(fd);
                }
            }
        }
        // Pairs added just now are watched from the next round.
        for (qsizetype i = observados.size() / 2 - 1; i >= 0; --i) {
            // With two pairs observados holds five entries, so i starts at 5 / 2 - 1 = 1 and reads
            // entries 3 and 4. Going backwards keeps the lower indexes matched to their pairs
            // after a removal.
            const short deCliente = observados[1 + 2 * i].revents;
            const short deDestino = observados[2 + 2 * i].revents;
            bool aberto = true;
            if (deCliente & (POLLIN | POLLHUP | POLLERR))
                aberto = passar(pares[i].cliente, pares[i].destino, nullptr, m_trava);
            if (aberto && (deDestino & (POLLIN | POLLHUP | POLLERR)))
                aberto = passar(pares[i].destino, pares[i].cliente, &m_respostas, m_trava);
            // One finished side closes both, so the other peer sees the end too.
            if (!aberto) {
                ::close(pares[i].cliente);
                ::close(pares[i].destino);
                pares.removeAt(i);
            }
        }
    }
    for (const Par &p : std::as_const(pares)) {
        ::close(p.cliente);
        ::close(p.destino);
    }
}
