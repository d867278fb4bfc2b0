#pragma once

#include "modelopivo.h"

#include <QString>

// The pivot's table as a small HTML page titled `titulo`: every text of it
// (title, headers, labels, values) escaped, so that a value can never become
// markup.
QString HtmlPivo(const ModeloPivo::Tabela &tabela, const QString &titulo);

// Writes that page in UTF-8; false, with the reason in `erro`, when the file
// cannot be written.
bool GravarHtmlPivo(const ModeloPivo::Tabela &tabela, const QString &titulo, const QString &caminho, QString *erro);
