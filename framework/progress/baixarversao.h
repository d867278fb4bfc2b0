#pragma once

#include <QString>

// The installer download as the user sees it: asks where to save the
// installer, downloads it under the progress window (TBaixarInstalador) and
// says why when it was not saved. Answers the saved file's path, or empty
// text when nothing was saved (cancelled, refused or failed).
QString BaixarVersao();
