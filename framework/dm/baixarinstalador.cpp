/*
 * Downloads an installer in numbered base64 pieces and compares it with the size and SHA-256
 * digest the server announces. Only when both agree are the signature and the program written to
 * disk. Baixar answers an empty text on success or the reason for refusing the bytes, while a
 * failure to write raises an exception.
 */
#include "baixarinstalador.h"

#include "excecoes.h"
#include "uobjmetodosrest.h"
#include "untmetodosglobais.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonObject>
#include <QSaveFile>

namespace {
// Pieces are numbered from 1 and joined as text before decoding, so a piece may end in the middle
// of a four-character base64 group. The callback runs after each piece and must not be empty,
// since calling an empty std::function throws.
QByteArray baixarPedacos(const std::function<void()> &aoBaixarPedaco)
{
    QByteArray base64;
    for (int pedaco = 1; pedaco <= TBaixarInstalador::QuantidadePedacos; ++pedaco) {
        base64 += TMetodosRest::RestToStr(QStringLiteral("TServerMethods/BaixarInstalador"), {AddParamInt(pedaco)})
                      .toLatin1();
        aoBaixarPedaco();
    }
    return QByteArray::fromBase64(base64);
}

void gravar(const QString &caminho, const QByteArray &conteudo)
{
    // Written aside and moved into place at the end, so a failed download
    // never leaves half an installer under the chosen name.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o instalador em \"%1\": %2").arg(caminho, arquivo.errorString()));
    // Adds the owner's execute permission to those already set, which systems such as Linux need
    // to start the program.
    QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}
}

TInformacoesInstalador TBaixarInstalador::InformacoesInstalador()
{
    const QJsonArray resposta = TMetodosRest::RestToJSONArray(QStringLiteral("TServerMethods/InformacoesInstalador"));
    // An empty answer becomes an empty object, whose size of 0 ConferirInstalador then refuses.
    const QJsonObject o = resposta.isEmpty() ? QJsonObject() : resposta.at(0).toObject();
    TInformacoesInstalador r;
    r.tamanho = o.value(QStringLiteral("tamanho")).toInteger();
    // Lower case because toHex() writes lower-case digits and the digests are compared byte by
    // byte.
    r.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1().toLower();
    r.assinatura = QByteArray::fromBase64(o.value(QStringLiteral("assinatura")).toString().toLatin1());
    return r;
}

QString TBaixarInstalador::ConferirInstalador(const QByteArray &conteudo, const TInformacoesInstalador &informacoes)
{
    // Tested first, otherwise an empty download would match an announced size of 0.
    if (informacoes.tamanho <= 0)
        return QStringLiteral("O servidor não informou um instalador.");
    if (conteudo.size() != informacoes.tamanho)
        return QStringLiteral("O tamanho do instalador baixado (%1 bytes) difere do informado pelo servidor (%2 bytes).")
            .arg(conteudo.size())
            .arg(informacoes.tamanho);
    if (QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex() != informacoes.sha256)
        return QStringLiteral("O resumo SHA-256 do instalador baixado difere do informado pelo servidor.");
    return {};
}

QString TBaixarInstalador::CaminhoAssinatura(const QString &caminhoInstalador)
{
    return caminhoInstalador + QStringLiteral(".sig");
}

QString TBaixarInstalador::Baixar(const QString &caminho, const std::function<void()> &aoBaixarPedaco)
{
    const QByteArray conteudo = baixarPedacos(aoBaixarPedaco);
    const TInformacoesInstalador informacoes = InformacoesInstalador();
    // Bytes that are not what the server announced never become a program
    // on this machine.
    const QString motivo = ConferirInstalador(conteudo, informacoes);
    if (motivo.isEmpty()) {
        // The signature goes first: if writing it fails, the exception leaves the program
        // unwritten, so a new installer is not put in place without its signature file.
        gravar(CaminhoAssinatura(caminho), informacoes.assinatura);
        gravar(caminho, conteudo);
    }
    return motivo;
}
