/*
 * Runs one operation at a time across all instances, storing whatever it throws and answering
 * false in that case.
 */
#include "tthreadprogresso.h"

#include <mutex>

namespace {
std::mutex s_umaOperacaoPorVez;
}

TThreadProgresso::TThreadProgresso(TMetodoProgresso AMetodoProgresso) : m_metodo(std::move(AMetodoProgresso))
{
}

TThreadProgresso::~TThreadProgresso()
{
    // Destroying a QThread that is still running aborts the program.
    wait();
}

void TThreadProgresso::run()
{
    std::lock_guard vez(s_umaOperacaoPorVez);
    try {
        FRetornoMetodo = m_metodo();
    } catch (...) {
        FRetornoMetodo = false;
        m_erro = std::current_exception();
    }
}
