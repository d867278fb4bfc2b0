/*
 * Worker threads take tasks from one mutex-guarded deque and sleep on a condition variable while
 * it is empty; encerrar lets them drain it, then joins them.
 */
#include "filaatendimento.h"

FilaAtendimento::FilaAtendimento(int threads)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { trabalhar(); });
}

FilaAtendimento::~FilaAtendimento()
{
    encerrar();
}

void FilaAtendimento::encerrar()
{
    {
        const std::lock_guard trava(m_trava);
        m_encerrando = true;
    }
    m_sinal.notify_all();
    for (std::thread &t : m_threads)
        t.join();
    // Leaves nothing to join when the destructor calls encerrar again.
    m_threads.clear();
}

void FilaAtendimento::executar(std::function<void()> tarefa)
{
    {
        const std::lock_guard trava(m_trava);
        m_fila.push_back(std::move(tarefa));
    }
    m_sinal.notify_one();
}

bool FilaAtendimento::haEspera() const
{
    const std::lock_guard trava(m_trava);
    return !m_fila.empty() && m_livres == 0;
}

void FilaAtendimento::trabalhar()
{
    std::unique_lock trava(m_trava);
    for (;;) {
        ++m_livres;
        m_sinal.wait(trava, [this] { return m_encerrando || !m_fila.empty(); });
        --m_livres;
        // An empty queue here means the end was asked for; tasks still queued run first.
        if (m_fila.empty())
            return;
        std::function<void()> tarefa = std::move(m_fila.front());
        m_fila.pop_front();
        // The task runs unlocked, so executar and the other workers can go on.
        trava.unlock();
        tarefa();
        trava.lock();
    }
}
