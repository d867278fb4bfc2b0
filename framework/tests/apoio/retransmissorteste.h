#pragma once

#include <QByteArray>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// A TCP relay on a free loopback port to another loopback port, for tests
// that must look at everything a server answered: every byte that comes
// back from the destination is passed on to the client and kept.
class RetransmissorTeste final
{
public:
    explicit RetransmissorTeste(int portaDestino);
    ~RetransmissorTeste();
    RetransmissorTeste(const RetransmissorTeste &) = delete;
    RetransmissorTeste &operator=(const RetransmissorTeste &) = delete;

    // 0 when it could not listen.
    int porta() const { return m_porta; }
    // Everything the destination sent so far, all connections together.
    QByteArray respostas() const;

private:
    void retransmitir();

    int m_portaDestino = 0;
    int m_escuta = -1;
    int m_porta = 0;
    std::atomic<bool> m_parar = false;
    mutable std::mutex m_trava;
    QByteArray m_respostas;
    std::thread m_thread;
};
