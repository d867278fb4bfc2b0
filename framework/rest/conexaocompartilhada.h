#pragma once

#include "thttpcliente.h"

#include <QString>

// The library's shared HTTP client: it is never used for a request itself,
// it holds the session's credentials, time-out and active server, which every
// request copies. The connection data module configures it at login.
THTTPCliente &ClienteHTTPCompartilhado();

// "http://<active server>:<port>/orvik/rest/"
QString UrlBaseRest();
