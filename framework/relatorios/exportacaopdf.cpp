/*
 * Paints the report's pages one after another through a single painter on a PDF writer, giving
 * each page its own layout. Title, resolution and first page layout are set before the painter
 * begins, because beginning opens the first page. A custom XMP packet replaces the one Qt would
 * write only when there is an author or a keyword to record.
 */
#include "exportacaorelatorio.h"

#include "desenhopagina.h"
#include "gravacaorelatorio.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QString Criador = QStringLiteral("Orvik");

// The size is already the final one, so orientation stays Portrait even for a wide page;
// ExactMatch keeps Qt from swapping it for a similar standard size.
QPageLayout layoutPagina(const PaginaPreparada &pagina)
{
    return QPageLayout(QPageSize(pagina.tamanho, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF());
}

// The XMP packet Qt would write, with the author and the keywords, which
// Qt's document information has no place for.
QByteArray xmp(const QString &titulo, const MetadadosPdf &metadados)
{
    // Each value goes into XML markup, so "A & B" has to become "A &amp; B" or the packet would
    // not parse.
    const auto texto = [](const QString &valor) { return valor.toHtmlEscaped(); };
    QString pacote = QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                                    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                                    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                                    "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                                    "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    pacote += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
                  .arg(texto(titulo));
    if (!metadados.autor.isEmpty())
        pacote += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                      .arg(texto(metadados.autor));
    if (!metadados.palavrasChave.isEmpty())
        pacote += QStringLiteral("<pdf:Keywords>%1</pdf:Keywords>\n").arg(texto(metadados.palavrasChave));
    pacote += QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                             "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
                  .arg(Criador);
    return pacote.toUtf8();
}

} // namespace

void ExportarPdf(const RelatorioPreparado &relatorio, const QString &arquivo, const MetadadosPdf &metadados)
{
    QPdfWriter escritor(arquivo);
    escritor.setCreator(Criador);
    escritor.setTitle(relatorio.titulo);
    if (!metadados.autor.isEmpty() || !metadados.palavrasChave.isEmpty())
        escritor.setDocumentXmpMetadata(xmp(relatorio.titulo, metadados));
    // Sets the units of the painter's coordinates, 1200 to the inch, so it comes before begin().
    escritor.setResolution(1200);
    if (!relatorio.paginas.isEmpty())
        escritor.setPageLayout(layoutPagina(relatorio.paginas.constFirst()));
    QPainter pintor;
    if (!pintor.begin(&escritor))
        FalharGravacao(arquivo);
    for (qsizetype i = 0; i < relatorio.paginas.size(); ++i) {
        // The first page is open since begin(). For the others the layout goes first, as it
        // applies to the page that newPage() starts.
        if (i > 0) {
            escritor.setPageLayout(layoutPagina(relatorio.paginas[i]));
            escritor.newPage();
        }
        DesenharPagina(pintor, relatorio.paginas[i]);
    }
    pintor.end();
}
