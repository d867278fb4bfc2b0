#include "baixarinstalador.h"

#include "excecoes.h"
#include "ufrmatualizacao.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "untmetodosglobais.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QJsonObject>
#include <QSaveFile>
#include <QScopeGuard>

namespace {
QString escolherDestino()
{
    QFileDialog dialogo;
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setNameFilter(QStringLiteral("Atualizador (*.exe)"));
    dialogo.setDefaultSuffix(QStringLiteral("exe"));
    dialogo.selectFile(QStringLiteral("Atualizador"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

QByteArray baixarPedacos()
{
    QByteArray base64;
    for (int pedaco = 1; pedaco <= TBaixarInstalador::QuantidadePedacos; ++pedaco) {
        base64 += TMetodosRest::RestToStr(QStringLiteral("TServerMethods/BaixarInstalador"), {AddParamInt(pedaco)})
                      .toLatin1();
        IncrementarProgresso(QStringLiteral("Aguarde..."));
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
    QFile::setPermissions(caminho, QFile::permissions(caminho) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}
}

TInformacoesInstalador TBaixarInstalador::InformacoesInstalador()
{
    const QJsonArray resposta = TMetodosRest::RestToJSONArray(QStringLiteral("TServerMethods/InformacoesInstalador"));
    const QJsonObject o = resposta.isEmpty() ? QJsonObject() : resposta.at(0).toObject();
    TInformacoesInstalador r;
    r.tamanho = o.value(QStringLiteral("tamanho")).toInteger();
    r.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1().toLower();
    r.assinatura = QByteArray::fromBase64(o.value(QStringLiteral("assinatura")).toString().toLatin1());
    return r;
}

QString TBaixarInstalador::ConferirInstalador(const QByteArray &conteudo, const TInformacoesInstalador &informacoes)
{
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

QString TBaixarInstalador::BaixarVersao()
{
    const QString caminho = escolherDestino();
    if (caminho.isEmpty())
        return {};
    QString motivo;
    IniciarBarraProgresso(QuantidadePedacos, QStringLiteral("Baixando nova versão"));
    {
        const auto finalizar = qScopeGuard([] { FinalizarBarraProgresso(QStringLiteral("Download concluído")); });
        const QByteArray conteudo = baixarPedacos();
        const TInformacoesInstalador informacoes = InformacoesInstalador();
        // Bytes that are not what the server announced never become a
        // program on this machine.
        motivo = ConferirInstalador(conteudo, informacoes);
        if (motivo.isEmpty()) {
            gravar(CaminhoAssinatura(caminho), informacoes.assinatura);
            gravar(caminho, conteudo);
        }
    }
    if (!motivo.isEmpty()) {
        TMensagens::Erro(QStringLiteral("O instalador não foi salvo.\n") + motivo);
        return {};
    }
    return QFile::exists(caminho) ? caminho : QString();
}
