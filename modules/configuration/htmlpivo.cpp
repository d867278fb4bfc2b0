/*
 * Renders a finished pivot table as one HTML string and writes it to disk. HtmlPivo builds the
 * whole page in memory, and GravarHtmlPivo encodes and saves it.
 */
#include "htmlpivo.h"

#include <QSaveFile>

QString HtmlPivo(const ModeloPivo::Tabela &tabela, const QString &titulo)
{
    // Escaped once, before it fills both places marked %1, the page title and the heading.
    const QString tituloSeguro = titulo.toHtmlEscaped();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                  "<style>table{border-collapse:collapse}th,td{border:1px solid #999;padding:2px 6px}"
                                  "td{text-align:right}tr.total{font-weight:bold}</style>\n</head>\n<body>\n<h1>%1</h1>\n"
                                  "<table>\n<thead>\n<tr>")
                       .arg(tituloSeguro);
    for (const QString &c : tabela.cabecalho)
        html += QStringLiteral("<th>") + c.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    for (const ModeloPivo::LinhaTabela &linha : tabela.linhas) {
        html += linha.total ? QStringLiteral("<tr class=\"total\">") : QStringLiteral("<tr>");
        // The tree's depth becomes indentation: level 0 gives 0.5em, level 1 gives 2em and level 2
        // gives 3.5em.
        html += QStringLiteral("<th style=\"text-align:left;padding-left:%1em\">").arg(0.5 + linha.nivel * 1.5)
              + linha.rotulo.toHtmlEscaped() + QStringLiteral("</th>");
        for (const QVariant &v : linha.valores)
            html += QStringLiteral("<td>") + TextoPivo(v).toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return html;
}

bool GravarHtmlPivo(const ModeloPivo::Tabela &tabela, const QString &titulo, const QString &caminho, QString *erro)
{
    QSaveFile arquivo(caminho);
    // The steps run in this order and stop at the first failure. QSaveFile writes to a temporary
    // file and replaces the target at commit, so a failed write leaves an existing file as it was.
    // On failure erro is written without a null check, so callers must pass a string.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(HtmlPivo(tabela, titulo).toUtf8()) < 0 || !arquivo.commit()) {
        *erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho);
        return false;
    }
    return true;
}
