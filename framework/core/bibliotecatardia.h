#pragma once

#include <mutex>

// A shared library opened at its first use instead of at the program's
// start. Libraries that only later work needs (HTTP and e-mail, signatures)
// and that pull in many others cost the start-up nothing this way: the
// launcher's login is on screen before they load.
//
//   static const BibliotecaTardia sodium("libsodium.so.23");
//   auto *iniciar = sodium.funcao<decltype(sodium_init)>("sodium_init");
class BibliotecaTardia final
{
public:
    // `nome` is the library's file name as the dynamic loader finds it (its
    // soname); it must outlive the object.
    explicit BibliotecaTardia(const char *nome) : m_nome(nome) {}
    BibliotecaTardia(const BibliotecaTardia &) = delete;
    BibliotecaTardia &operator=(const BibliotecaTardia &) = delete;

    // The library's function `simbolo`, opening the library on the first
    // call. Throws Exception when the library or the function is missing.
    template <typename Funcao>
    Funcao *funcao(const char *simbolo) const
    {
        return reinterpret_cast<Funcao *>(endereco(simbolo));
    }

private:
    void *endereco(const char *simbolo) const;

    const char *m_nome;
    mutable std::once_flag m_aberta;
    mutable void *m_biblioteca = nullptr;
};
