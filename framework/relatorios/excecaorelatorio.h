#pragma once

#include "excecoes.h"

// A report that cannot be read or laid out: a template with a fault (the
// message names the file and line), a dataset or field the template asks
// for that the caller did not give, or an output file that cannot be
// written. The message is the user's; nothing of the engine's state is lost.
ORVIK_EXCECAO(ERelatorio, Exception);
