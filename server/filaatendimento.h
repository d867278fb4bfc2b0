#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of worker threads that run the tasks given to them in the
// order they came. Each thread keeps its own database connections for as
// long as it lives, so the threads live as long as the queue.
class FilaAtendimento final
{
public:
    explicit FilaAtendimento(int threads);
    ~FilaAtendimento();
    FilaAtendimento(const FilaAtendimento &) = delete;
    FilaAtendimento &operator=(const FilaAtendimento &) = delete;

    void executar(std::function<void()> tarefa);
    // Whether some task waits for a worker.
    bool haEspera() const;
    // Runs what is queued, then ends the threads (their connections close
    // with them).
    void encerrar();

private:
    void trabalhar();

    mutable std::mutex m_trava;
    std::condition_variable m_sinal;
    std::deque<std::function<void()>> m_fila;
    int m_livres = 0;
    bool m_encerrando = false;
    std::vector<std::thread> m_threads;
};
