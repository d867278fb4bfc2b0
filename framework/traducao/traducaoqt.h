#pragma once

// Loads Qt's own Brazilian Portuguese texts (standard buttons, the file and
// print dialogs, the print preview) into the running application. Every
// program calls it once, right after creating its QApplication. False when
// the translations (qt6-translations-l10n) are not installed.
bool CarregarTraducaoQt();
