#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What the server announces of the installer it hands out.
struct TInformacoesInstalador
{
    qint64 tamanho = 0;
    // SHA-256 of the whole file, lower-case hex.
    QByteArray sha256;
    // The publisher's detached signature of the file (raw bytes).
    QByteArray assinatura;
};

// The installer download of a library's data module. Where to save it and
// the progress shown meanwhile belong to the widgets layer (BaixarVersao).
class TBaixarInstalador final
{
public:
    // Downloads the installer's 1000 pieces, calling `aoBaixarPedaco` after
    // each, and saves it under `caminho` only when its size and SHA-256 match
    // what the server announced; the signature is saved beside it for the
    // check made before the installer is started. Answers empty text when
    // it was saved, otherwise why not (a failure to write raises).
    static QString Baixar(const QString &caminho, const std::function<void()> &aoBaixarPedaco);

    static TInformacoesInstalador InformacoesInstalador();
    // Empty when the content is what the server announced; otherwise why not.
    static QString ConferirInstalador(const QByteArray &conteudo, const TInformacoesInstalador &informacoes);
    // Where the signature of a saved installer is kept.
    static QString CaminhoAssinatura(const QString &caminhoInstalador);

    static constexpr int QuantidadePedacos = 1000;
};
