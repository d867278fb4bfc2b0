#pragma once

#include "untdll.h"

// The launcher's handle service, exported as "handleDLL": module libraries
// ask it which libraries the launcher has already loaded.
ORVIK_EXPORTA TProcedureHandleDll handleDLL;

// Answers the launcher's own handle of a module; loads nothing.
THandleModulo ObterHandleDll(TDlls aDLL);

// Fills handleDLL; runs once, before anything else of the launcher.
void GerenciarHandleDLLs();
