#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text files and streams of the document code are UTF-8.

QString DecodificarUtf8(const QByteArray &bytes);

// The whole text of a UTF-8 file; nothing, and the reason in `motivo`, when
// it cannot be read.
std::optional<QString> LerArquivoUtf8(const QString &caminho, QString &motivo);

// The same, throwing `Excecao` with "Não foi possível abrir o arquivo" when
// the file cannot be read.
template <typename Excecao>
QString LerArquivoUtf8(const QString &caminho)
{
    QString motivo;
    std::optional<QString> texto = LerArquivoUtf8(caminho, motivo);
    if (!texto)
        throw Excecao(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, motivo));
    return *texto;
}
