#pragma once

#include <QByteArray>
#include <QString>

// What the server announces of the installer it hands out.
struct TInformacoesInstalador
{
    qint64 tamanho = 0;
    // SHA-256 of the whole file, lower-case hex.
    QByteArray sha256;
    // The publisher's detached signature of the file (raw bytes).
    QByteArray assinatura;
};

// The installer download of a library's data module.
class TBaixarInstalador final
{
public:
    // Asks where to save the installer, downloads its 1000 pieces under the
    // progress window and saves it only when its size and SHA-256 match what
    // the server announced; the signature is saved beside it for the check
    // made before the installer is started. Answers the saved file's path,
    // or empty text when nothing was saved (cancelled, refused or failed).
    static QString BaixarVersao();

    static TInformacoesInstalador InformacoesInstalador();
    // Empty when the content is what the server announced; otherwise why not.
    static QString ConferirInstalador(const QByteArray &conteudo, const TInformacoesInstalador &informacoes);
    // Where the signature of a saved installer is kept.
    static QString CaminhoAssinatura(const QString &caminhoInstalador);

    static constexpr int QuantidadePedacos = 1000;
};
