#pragma once

#include "untdll.h"

// A module's entry record read without binding the library to the launcher:
// the menu asks which entries a library offers before anyone uses it, and a
// library that is only looked at must not count as loaded (nor be asked to
// disconnect at the end). Null when the file is missing or has no record.
const void *RegistroSemVincular(TDlls aDLL);
