#pragma once

#include "opcoesservidor.h"

// What the server creates on start: the master user "Master" (with a
// full-control group and its permission rows) when missing, and, with
// --demo, a small demo company. Passwords come from the environment
// (ORVIK_MASTER_PASSWORD, ORVIK_DEMO_PASSWORD) or from the files of
// --master-password-file and --demo-password-file; none is built in.
namespace CargaInicial {

// Throws std::runtime_error with a message for the operator (in Portuguese)
// when a needed password is not configured.
void executar(const OpcoesServidor &opcoes);

} // namespace CargaInicial
