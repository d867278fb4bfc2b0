/*
 * Decides whether a downloaded installer may run, and starts it if so. Iniciar fetches the
 * configured key and hands it to Conferir, whose answer is a reason for refusal; only an empty one
 * lets the process start. The signature functions are looked up in libsodium at run time, so a
 * missing library becomes a refusal, not a failure to start the launcher.
 */
#include "tinstaladorassinado.h"

#include "arquivoini.h"
#include "baixarinstalador.h"
#include "constantes.h"
#include "bibliotecatardia.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "uobjmensagens.h"

#include <QFile>
#include <QProcess>

#include <sodium.h>

namespace {
// Opened only when an installer is checked, at the program's end.
const BibliotecaTardia &sodium()
{
    // Built on the first call and kept until the program ends, so the later lookups share one
    // loaded library.
    static const BibliotecaTardia biblioteca(ORVIK_LIBSODIUM);
    return biblioteca;
}
} // namespace

QString TInstaladorAssinado::ChavePublicaBase64()
{
    const QString doAmbiente = qEnvironmentVariable("ORVIK_CHAVE_PUBLICA_INSTALADOR").trimmed();
    // A variable holding only spaces is empty after trimming and falls through to the file.
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    TArquivoIni ini;
    if (!ini.Ler(Tdm::CaminhoArquivoConexao()))
        return {};
    return ini.LerTexto(Ids::SecaoConexao, QStringLiteral("chave publica instalador"), QString()).trimmed();
}

QString TInstaladorAssinado::Conferir(const QString &ACaminho, const QString &AChavePublicaBase64)
{
    const QByteArray chave = QByteArray::fromBase64(AChavePublicaBase64.toLatin1());
    if (AChavePublicaBase64.isEmpty())
        return QStringLiteral("Nenhuma chave pública do instalador está configurada.");
    // fromBase64 reports no error for malformed text, so the decoded length is checked here. The
    // verification takes no key length and would read past a shorter buffer.
    if (chave.size() != crypto_sign_PUBLICKEYBYTES)
        return QStringLiteral("A chave pública do instalador configurada é inválida.");
    QFile arquivo(ACaminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("O instalador não pôde ser lido: %1").arg(arquivo.errorString());
    const QByteArray conteudo = arquivo.readAll();
    QFile arquivoAssinatura(TBaixarInstalador::CaminhoAssinatura(ACaminho));
    // A signature file that can't be opened gives an empty array, which the length check below
    // refuses just like one of the wrong size.
    const QByteArray assinatura = arquivoAssinatura.open(QIODevice::ReadOnly) ? arquivoAssinatura.readAll() : QByteArray();
    if (assinatura.size() != crypto_sign_BYTES)
        return QStringLiteral("O instalador não tem assinatura.");
    decltype(&crypto_sign_verify_detached) verificar = nullptr;
    try {
        // sodium_init answers 0 the first time and 1 when already initialised, so only a negative
        // value is a failure and repeated checks work.
        if (sodium().funcao<decltype(sodium_init)>("sodium_init")() < 0)
            return QStringLiteral("A verificação de assinaturas não está disponível.");
        verificar = sodium().funcao<decltype(crypto_sign_verify_detached)>("crypto_sign_verify_detached");
    } catch (const Exception &e) {
        return QStringLiteral("A verificação de assinaturas não está disponível: %1").arg(e.Message());
    }
    if (verificar(reinterpret_cast<const unsigned char *>(assinatura.constData()),
                  reinterpret_cast<const unsigned char *>(conteudo.constData()),
                  static_cast<unsigned long long>(conteudo.size()),
                  reinterpret_cast<const unsigned char *>(chave.constData()))
        != 0)
        return QStringLiteral("A assinatura do instalador não confere com a chave pública configurada.");
    return {};
}

bool TInstaladorAssinado::Iniciar(const QString &ACaminho)
{
    const QString motivo = Conferir(ACaminho, ChavePublicaBase64());
    if (!motivo.isEmpty()) {
        TMensagens::Erro(QStringLiteral("O instalador \"%s\" não foi iniciado.\n%s"), {ACaminho, motivo});
        return false;
    }
    // The path is the program itself, never part of a command line.
    if (!QProcess::startDetached(ACaminho, {})) {
        TMensagens::Erro(QStringLiteral("Não foi possível iniciar o instalador \"%s\"."), {ACaminho});
        return false;
    }
    return true;
}
