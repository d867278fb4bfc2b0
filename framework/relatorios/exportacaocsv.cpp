/*
 * Writes the text of column-header and detail bands as semicolon-separated records and leaves
 * other bands and item types out. On each page the texts are grouped by band, put in reading order
 * and joined into one record per band. The file is built in memory and written once, as UTF-8
 * after a byte order mark.
 */
#include "exportacaorelatorio.h"

#include "gravacaorelatorio.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

QString campoCsv(QString texto)
{
    texto.replace(u'\n', u' ');
    if (texto.contains(u';') || texto.contains(u'"')) {
        // Inner quotes are doubled before the outer pair is added, or that pair would be doubled
        // too: a;"b" becomes "a;""b""".
        texto.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        texto = u'"' + texto + u'"';
    }
    return texto;
}

} // namespace

void ExportarCsv(const RelatorioPreparado &relatorio, const QString &arquivo)
{
    QString csv;
    QSet<QString> cabecalhosEscritos;
    for (const PaginaPreparada &pagina : relatorio.paginas) {
        // Indexed by the item's band number; a negative one belongs to no band and is skipped. The
        // pointers refer to the page's own items.
        QList<QList<const ItemPagina *>> textosPorBanda(pagina.bandas.size());
        for (const ItemPagina &item : pagina.itens) {
            if (item.tipo == TipoItem::Texto && item.banda >= 0)
                textosPorBanda[item.banda].append(&item);
        }
        for (qsizetype b = 0; b < pagina.bandas.size(); ++b) {
            const BandaImpressa &banda = pagina.bandas[b];
            if (banda.tipo == TipoBanda::CabecalhoDados) {
                // Repeated on every page; the file needs it once.
                if (cabecalhosEscritos.contains(banda.nome))
                    continue;
                cabecalhosEscritos.insert(banda.nome);
            } else if (banda.tipo != TipoBanda::Detalhe) {
                continue;
            }
            QList<const ItemPagina *> textos = textosPorBanda[b];
            if (textos.isEmpty())
                continue;
            // Reading order: by line, then left to right.
            std::stable_sort(textos.begin(), textos.end(), [](const ItemPagina *a, const ItemPagina *c) {
                const double ya = a->retangulo.top(), yc = c->retangulo.top();
                // Tops up to half a millimetre apart count as one line: 10.0 and 10.3 are ordered
                // by their left edges.
                if (std::abs(ya - yc) > 0.5)
                    return ya < yc;
                return a->retangulo.left() < c->retangulo.left();
            });
            QStringList campos;
            for (const ItemPagina *t : textos)
                campos.append(campoCsv(t->linhas.join(u' ')));
            csv += campos.join(u';') + QStringLiteral("\r\n");
        }
    }
    GravarArquivoRelatorio(arquivo, QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8());
}
