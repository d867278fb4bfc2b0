#include "conexaocompartilhada.h"

THTTPCliente &ClienteHTTPCompartilhado()
{
    static THTTPCliente cliente;
    return cliente;
}

QString UrlBaseRest()
{
    const THTTPCliente &c = ClienteHTTPCompartilhado();
    return QStringLiteral("http://%1:%2/orvik/rest/").arg(c.Host, c.Port);
}
