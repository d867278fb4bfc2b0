#pragma once

#include <QString>

class QFileDialog;

// Answers an open or save dialog with that file as a user would: typed in
// its name box, then confirmed. selectFile() leaves the box alone once it
// has the keyboard focus, so the dialog would accept the old name or none.
void EscolherArquivoNoDialogo(QFileDialog *dialogo, const QString &caminho);
