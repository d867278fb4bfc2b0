#pragma once

#include <QString>
#include <QStringList>

// Where the report templates live on this workstation, and how the ones a
// library carries get there. The folder never depends on the working folder.

// "Reports" in the program's folder when it can be written there, else
// "orvik/Reports" in the user's data folder (an installation the user may
// not write to still prints).
QString PastaModelosRelatorios();

// The same choice between two given folders.
QString EscolherPastaRelatorios(const QString &pastaPrograma, const QString &pastaDadosUsuario);

// Writes into `pasta` each template the library carries (its Qt resources
// under ":/relatorios") that the folder lacks; an existing file, edited by
// hand or not, is never replaced. Answers the names written. Raises
// Exception when a file cannot be written.
QStringList GravarModelosAusentes(const QString &pasta);

// The file of a template in `pasta`: only the file part of `nome` counts,
// and the callers' ".fr3" (or no extension) becomes ".xml".
QString ArquivoModelo(const QString &pasta, const QString &nome);
