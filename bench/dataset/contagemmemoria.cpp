/*
 * Stands in for the C allocation functions, passes the requests on to glibc and keeps a running
 * total of the bytes held, and its peak, in two atomics shared by all threads. Blocks are counted
 * at malloc_usable_size(), which may exceed the size asked for, both when they come and when they
 * go, so that the two cancel out. A caller marks, does its work, then reads the peak and the
 * total.
 */
#include "contagemmemoria.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own allocator, under the names it exports beside the public ones.
extern "C" {
void *__libc_malloc(size_t tamanho);
void *__libc_calloc(size_t quantidade, size_t tamanho);
void *__libc_realloc(void *p, size_t tamanho);
void *__libc_memalign(size_t alinhamento, size_t tamanho);
void __libc_free(void *p);
}

namespace {

std::atomic<long long> g_atual{0};
std::atomic<long long> g_pico{0};

void somar(long long bytes)
{
    const long long agora = g_atual.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long pico = g_pico.load(std::memory_order_relaxed);
    // A failed exchange reloads pico with the value another thread stored, and the loop ends if
    // that is already as high.
    while (agora > pico && !g_pico.compare_exchange_weak(pico, agora, std::memory_order_relaxed)) {
    }
}

void *contado(void *p)
{
    if (p)
        somar(static_cast<long long>(malloc_usable_size(p)));
    return p;
}

} // namespace

extern "C" {

void *malloc(size_t tamanho)
{
    return contado(__libc_malloc(tamanho));
}

void *calloc(size_t quantidade, size_t tamanho)
{
    return contado(__libc_calloc(quantidade, tamanho));
}

void *realloc(void *p, size_t tamanho)
{
    // The old size is read before the call, as p may no longer be valid after it. On failure with
    // a size above zero the old block stays, so nothing is counted.
    const long long antes = p ? static_cast<long long>(malloc_usable_size(p)) : 0;
    void *novo = __libc_realloc(p, tamanho);
    if (novo)
        somar(static_cast<long long>(malloc_usable_size(novo)) - antes);
    else if (tamanho == 0)
        somar(-antes);
    return novo;
}

void *reallocarray(void *p, size_t quantidade, size_t tamanho)
{
    size_t total = 0;
    if (__builtin_mul_overflow(quantidade, tamanho, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, total);
}

void *memalign(size_t alinhamento, size_t tamanho)
{
    return contado(__libc_memalign(alinhamento, tamanho));
}

void *aligned_alloc(size_t alinhamento, size_t tamanho)
{
    return memalign(alinhamento, tamanho);
}

int posix_memalign(void **destino, size_t alinhamento, size_t tamanho)
{
    void *p = memalign(alinhamento, tamanho);
    if (!p)
        return ENOMEM;
    *destino = p;
    return 0;
}

void *valloc(size_t tamanho)
{
    return memalign(4096, tamanho);
}

void *pvalloc(size_t tamanho)
{
    // Rounds up to whole pages: 5000 becomes 8192.
    return memalign(4096, (tamanho + 4095) & ~size_t(4095));
}

void free(void *p)
{
    if (p)
        somar(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
}

} // extern "C"

namespace ContagemMemoria {

long long atual()
{
    return g_atual.load();
}

void marcar()
{
    g_pico.store(g_atual.load());
}

long long pico()
{
    return g_pico.load();
}

} // namespace ContagemMemoria
