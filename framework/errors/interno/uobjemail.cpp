/*
 * Packs the arguments into a message and an SMTP request, sends it, and turns the outcome into a
 * boolean plus boxes or log lines. Failures arrive in two ways: as an Exception from preparing or
 * sending, or as a TResultadoSmtp that says how far the exchange got.
 */
#include "uobjemail.h"

#include "excecoes.h"
#include "mensagememail.h"
#include "uobjmensagens.h"

namespace {

void registrar(QStringList *log, const QString &classe, const QString &mensagem)
{
    if (log)
        log->append(classe + QStringLiteral(": ") + mensagem);
}

} // namespace

bool TEmail::EnviarEmail(const QString &ASMTP, int APorta, const QString &AUsuario, const QString &ASenha,
                         const QString &AEmailOrigem, const QString &ANomeOrigem, const QString &AEmailDestino,
                         const QString &AAssunto, const QString &AMensagem, const QStringList *AAnexos, bool AUsaSSL,
                         TIdUseTLS ATipoTLS, bool AvisarTela, QStringList *ALog, bool ARequerAutenticacao,
                         const QString &AArquivoCA)
{
    const TMensagemEmail mensagem{AEmailOrigem, ANomeOrigem, AEmailDestino, AAssunto, AMensagem,
                                  AAnexos ? *AAnexos : QStringList()};
    TEnvioSmtp envio;
    envio.servidor = ASMTP;
    envio.porta = APorta;
    envio.usuario = AUsuario;
    envio.senha = ASenha;
    envio.remetente = AEmailOrigem;
    // Without AUsaSSL, the kind given in ATipoTLS is ignored.
    envio.tls = AUsaSSL ? ATipoTLS : utNoTLSSupport;
    envio.arquivoCA = AArquivoCA;
    TResultadoSmtp resultado;
    try {
        // Raised inside the try so that it ends like a failure in building or sending: one log
        // line and false.
        if (ARequerAutenticacao && AUsuario.isEmpty())
            throw Exception(QStringLiteral("Autenticação exigida sem usuário."));
        envio.mensagem = mensagem.Montar();
        // Stored in the request, and read again for the success line in the log.
        envio.destinatarios = mensagem.Destinatarios();
        resultado = EnviarSmtp(envio);
    } catch (const Exception &e) {
        // Said on screen too: a report that silently did not leave would
        // look sent.
        if (AvisarTela)
            TMensagens::Erro(QStringLiteral("Erro ao enviar a mensagem."));
        // Logged even when boxes are shown, unlike the failures reported through resultado below.
        registrar(ALog, e.ClassName(), e.Message());
        return false;
    }
    if (resultado.enviado) {
        if (AvisarTela)
            TMensagens::Avisar(QStringLiteral("Mensagem enviada com sucesso."));
        if (ALog)
            ALog->append(QStringLiteral("E-mail \"%1\" enviado de \"%2\" para \"%3\".")
                             .arg(AAssunto, AEmailOrigem, envio.destinatarios.join(QStringLiteral(", "))));
        return true;
    }
    // A failed connection does not return here but goes on to the general failure, so the user
    // sees two boxes, or the log gets two lines with the same detail.
    if (!resultado.conectado) {
        if (AvisarTela)
            TMensagens::Erro(QStringLiteral("Erro na conexão e/ou autenticação."));
        else
            registrar(ALog, QStringLiteral("EIdSocketError"), resultado.detalhe);
    }
    if (AvisarTela)
        TMensagens::Erro(QStringLiteral("Erro ao enviar a mensagem."));
    else
        registrar(ALog, QStringLiteral("EIdSMTPReplyError"), resultado.detalhe);
    return false;
}
