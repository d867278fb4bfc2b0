#pragma once

// Makes Brazilian Portuguese Qt's default locale (dates, weekdays and
// numbers of its widgets) and loads Qt's own Brazilian Portuguese texts
// (standard buttons, the file and print dialogs, the print preview) into the
// running application, once per process whichever library asks first.
// Every program gets it through InstalarInterfaceUsuario(); a program
// without the framework's windows calls it right after creating its
// QApplication. False when the translations (qt6-translations-l10n) are not
// installed (the locale is set all the same).
bool CarregarTraducaoQt();
