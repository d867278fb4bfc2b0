#pragma once

#include "thttpcliente.h"

#include <QString>

// The library's shared HTTP client: it is never used for a request itself,
// it holds the session's credentials, time-out and active server, which every
// request copies. The connection data module configures it at login.
THTTPCliente &ClienteHTTPCompartilhado();

// Who brings the shared client up to the session's current user, password
// and server before a request (outside the configuration library).
void DefinirProvedorSessao(void (*provedor)(THTTPCliente &));

// The shared client, brought up to the session's current values: every
// request builds its URL and copies its credentials from this.
THTTPCliente &ClienteHTTPDaSessao();

// "http://<active server>:<port>/orvik/rest/" of the current session.
QString UrlBaseRest();
