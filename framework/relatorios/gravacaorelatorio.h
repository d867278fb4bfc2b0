#pragma once

#include <QByteArray>
#include <QString>

// Raises the ERelatorio of an output file that could not be written.
[[noreturn]] void FalharGravacao(const QString &arquivo);

// Writes the whole file or nothing (a half-written export never replaces a
// good one).
void GravarArquivoRelatorio(const QString &arquivo, const QByteArray &conteudo);
