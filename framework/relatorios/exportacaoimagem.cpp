/*
 * Paints each page of the report on a bitmap of its own and saves the bitmaps in page order,
 * taking the encoder and the names from the target path. A failed write throws through
 * FalharGravacao(), so the list of names comes back only when every page was saved; pictures
 * already written stay on disk.
 */
#include "exportacaorelatorio.h"

#include "desenhopagina.h"
#include "gravacaorelatorio.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

QStringList ExportarImagens(const RelatorioPreparado &relatorio, const QString &arquivo, int dpi)
{
    const QFileInfo info(arquivo);
    const QString sufixo = info.suffix().toLower();
    const bool jpeg = sufixo == u"jpg" || sufixo == u"jpeg";
    const QByteArray formato = jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("png");
    const int pontosPorMetro = qRound(dpi / 0.0254);

    QStringList gravados;
    for (qsizetype i = 0; i < relatorio.paginas.size(); ++i) {
        const PaginaPreparada &pagina = relatorio.paginas[i];
        // Millimetres to pixels: 210 x 297 mm at 300 dpi gives 2480 x 3508.
        QImage imagem(qRound(pagina.tamanho.width() / 25.4 * dpi), qRound(pagina.tamanho.height() / 25.4 * dpi),
                      QImage::Format_RGB32);
        imagem.setDotsPerMeterX(pontosPorMetro);
        imagem.setDotsPerMeterY(pontosPorMetro);
        imagem.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is encoded.
            QPainter pintor(&imagem);
            DesenharPagina(pintor, pagina);
        }
        // completeBaseName() drops only the last suffix: "vendas.2.png" gives "vendas.2_1.png".
        const QString nome = relatorio.paginas.size() == 1
                                 ? arquivo
                                 : info.dir().filePath(QStringLiteral("%1_%2.%3")
                                                           .arg(info.completeBaseName())
                                                           .arg(i + 1)
                                                           .arg(info.suffix()));
        QImageWriter escritor(nome, formato);
        if (jpeg)
            escritor.setQuality(95);
        if (!escritor.write(imagem))
            FalharGravacao(nome);
        gravados.append(nome);
    }
    return gravados;
}
