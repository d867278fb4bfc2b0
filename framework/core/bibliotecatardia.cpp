/*
 * Opens a shared library on the first request for one of its functions and looks that function up
 * by name.
 */
#include "bibliotecatardia.h"

#include "excecoes.h"

#include <dlfcn.h>

void *BibliotecaTardia::endereco(const char *simbolo) const
{
    // A failed dlopen also uses up the flag, so later calls throw without trying again.
    std::call_once(m_aberta, [this] { m_biblioteca = dlopen(m_nome, RTLD_NOW | RTLD_LOCAL); });
    if (!m_biblioteca)
        throw Exception(QStringLiteral("A biblioteca %1 não pôde ser carregada; verifique a instalação do sistema.")
                            .arg(QString::fromUtf8(m_nome)));
    void *p = dlsym(m_biblioteca, simbolo);
    if (!p)
        throw Exception(QStringLiteral("A biblioteca %1 não tem a função %2; verifique a instalação do sistema.")
                            .arg(QString::fromUtf8(m_nome), QString::fromUtf8(simbolo)));
    return p;
}
