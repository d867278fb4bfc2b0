/*
 * Decodes UTF-8 text from bytes or from whole files.
 */
#include "arquivotexto.h"

#include <QFile>
#include <QStringDecoder>

QString DecodificarUtf8(const QByteArray &bytes)
{
    // Stateless, so a sequence cut off at the end counts as an error now instead of waiting for
    // more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return utf8.decode(bytes);
}

std::optional<QString> LerArquivoUtf8(const QString &caminho, QString &motivo)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        motivo = arquivo.errorString();
        return std::nullopt;
    }
    return DecodificarUtf8(arquivo.readAll());
}
