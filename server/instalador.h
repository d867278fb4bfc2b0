#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The installer that the server hands out: its Base64 text split into
// exactly 1000 pieces (empty pieces at the end when the text is short), and
// its size, SHA-256 and detached signature so the client can check the whole
// download.
class Instalador final
{
public:
    static constexpr int QuantidadePedacos = 1000;

    // Reads FILE and, when present, FILE.sig. Throws std::runtime_error when
    // FILE cannot be read. Without a file there is no installer: every piece
    // is empty and the size is 0.
    void carregar(const QString &arquivo);

    // Piece 1 to 1000.
    QString pedaco(int numero) const;
    // {"tamanho": bytes, "sha256": hex, "assinatura": Base64 or ""}.
    QJsonObject informacoes() const;

private:
    QByteArray m_base64;
    qint64 m_tamanho = 0;
    QString m_sha256;
    QString m_assinatura;
};
