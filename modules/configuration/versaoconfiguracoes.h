#pragma once

#include "untdll.h"

// The installer download that the launcher asks for after the version check.
namespace VersaoConfiguracoes {

// Answers the saved installer's path, empty text when nothing was saved.
TTexto BaixarVersao();

} // namespace VersaoConfiguracoes
