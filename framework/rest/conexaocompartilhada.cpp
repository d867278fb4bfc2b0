/*
 * Keeps one client for the whole process and lets an optional callback refresh it before its
 * values are read.
 */
#include "conexaocompartilhada.h"

namespace {
void (*provedorSessao)(THTTPCliente &) = nullptr;
}

THTTPCliente &ClienteHTTPCompartilhado()
{
    static THTTPCliente cliente;
    return cliente;
}

void DefinirProvedorSessao(void (*provedor)(THTTPCliente &))
{
    provedorSessao = provedor;
}

THTTPCliente &ClienteHTTPDaSessao()
{
    THTTPCliente &cliente = ClienteHTTPCompartilhado();
    // With no provider set, the client goes out with the values it already holds.
    if (provedorSessao)
        provedorSessao(cliente);
    return cliente;
}

QString UrlBaseRest()
{
    const THTTPCliente &c = ClienteHTTPDaSessao();
    return QStringLiteral("http://%1:%2/orvik/rest/").arg(c.Host, c.Port);
}
