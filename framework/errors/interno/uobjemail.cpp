#include "uobjemail.h"

#include "excecoes.h"
#include "mensagememail.h"
#include "uobjmensagens.h"

#include "bibliotecacurl.h"

#include <memory>

namespace {

constexpr long TempoConexaoS = 15;
constexpr long TempoTotalS = 120;

struct Envio
{
    QByteArray dados;
    qsizetype lido = 0;
    // The dialogue got past connection, TLS and authentication: the server
    // was asked to take a message.
    bool conectado = false;
};

size_t lerDados(char *destino, size_t tamanho, size_t n, void *contexto)
{
    auto *envio = static_cast<Envio *>(contexto);
    const qsizetype resta = envio->dados.size() - envio->lido;
    const qsizetype k = qMin(resta, qsizetype(tamanho * n));
    memcpy(destino, envio->dados.constData() + envio->lido, size_t(k));
    envio->lido += k;
    return size_t(k);
}

// Watches the commands sent without keeping them (AUTH carries the password).
int observar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *contexto)
{
    if (tipo == CURLINFO_HEADER_OUT && tamanho >= 9 && qstrnicmp(dados, "MAIL FROM", 9) == 0)
        static_cast<Envio *>(contexto)->conectado = true;
    return 0;
}

void registrar(QStringList *log, const QString &classe, const QString &mensagem)
{
    if (log)
        log->append(classe + QStringLiteral(": ") + mensagem);
}

QByteArray url(const QString &servidor, int porta, bool implicito)
{
    QString host = servidor.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return (implicito ? QByteArray("smtps://") : QByteArray("smtp://")) + host.toUtf8() + ':' + QByteArray::number(porta);
}

} // namespace

bool TEmail::EnviarEmail(const QString &ASMTP, int APorta, const QString &AUsuario, const QString &ASenha,
                         const QString &AEmailOrigem, const QString &ANomeOrigem, const QString &AEmailDestino,
                         const QString &AAssunto, const QString &AMensagem, const QStringList *AAnexos, bool AUsaSSL,
                         TIdUseTLS ATipoTLS, bool AvisarTela, QStringList *ALog, bool ARequerAutenticacao,
                         const QString &AArquivoCA)
{
    TMensagemEmail mensagem{AEmailOrigem, ANomeOrigem, AEmailDestino, AAssunto, AMensagem,
                            AAnexos ? *AAnexos : QStringList()};
    Envio envio;
    QStringList destinatarios;
    const TIdUseTLS tls = AUsaSSL ? ATipoTLS : utNoTLSSupport;
    try {
        if (ARequerAutenticacao && AUsuario.isEmpty())
            throw Exception(QStringLiteral("Autenticação exigida sem usuário."));
        if (!AUsuario.isEmpty() && tls != utUseImplicitTLS && tls != utUseRequireTLS)
            throw Exception(QStringLiteral("A senha não é enviada por uma conexão sem criptografia garantida."));
        // Loads libcurl: a system without it is told as any other failure.
        Curl();
        envio.dados = mensagem.Montar();
        destinatarios = mensagem.Destinatarios();
    } catch (const Exception &e) {
        // Said on screen too: a report that silently did not leave would
        // look sent.
        if (AvisarTela)
            TMensagens::Erro(QStringLiteral("Erro ao enviar a mensagem."));
        registrar(ALog, e.ClassName(), e.Message());
        return false;
    }

    std::unique_ptr<CURL, void (*)(CURL *)> curl(Curl().easy_init(), Curl().easy_cleanup);
    curl_slist *rcpt = nullptr;
    for (const QString &d : destinatarios)
        rcpt = Curl().slist_append(rcpt, d.toUtf8().constData());
    std::unique_ptr<curl_slist, void (*)(curl_slist *)> listaRcpt(rcpt, Curl().slist_free_all);

    const QByteArray endereco = url(ASMTP, APorta, tls == utUseImplicitTLS);
    const QByteArray usuario = AUsuario.toUtf8(), senha = ASenha.toUtf8();
    const QByteArray origem = AEmailOrigem.trimmed().toUtf8(), ca = AArquivoCA.toUtf8();
    char erro[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    Curl().easy_setopt(c, CURLOPT_URL, endereco.constData());
    Curl().easy_setopt(c, CURLOPT_USE_SSL, long(tls == utUseRequireTLS   ? CURLUSESSL_ALL
                                              : tls == utUseExplicitTLS ? CURLUSESSL_TRY
                                                                        : CURLUSESSL_NONE));
    Curl().easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    Curl().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        Curl().easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (!usuario.isEmpty()) {
        Curl().easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        Curl().easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    Curl().easy_setopt(c, CURLOPT_MAIL_FROM, origem.constData());
    Curl().easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    Curl().easy_setopt(c, CURLOPT_UPLOAD, 1L);
    Curl().easy_setopt(c, CURLOPT_READFUNCTION, &lerDados);
    Curl().easy_setopt(c, CURLOPT_READDATA, &envio);
    Curl().easy_setopt(c, CURLOPT_VERBOSE, 1L);
    Curl().easy_setopt(c, CURLOPT_DEBUGFUNCTION, &observar);
    Curl().easy_setopt(c, CURLOPT_DEBUGDATA, &envio);
    Curl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, TempoConexaoS);
    Curl().easy_setopt(c, CURLOPT_TIMEOUT, TempoTotalS);
    Curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(c, CURLOPT_ERRORBUFFER, erro);

    const CURLcode resultado = Curl().easy_perform(c);
    const QString detalhe = QString::fromUtf8(erro[0] ? erro : Curl().easy_strerror(resultado));
    if (resultado == CURLE_OK) {
        if (AvisarTela)
            TMensagens::Avisar(QStringLiteral("Mensagem enviada com sucesso."));
        if (ALog)
            ALog->append(QStringLiteral("E-mail \"%1\" enviado de \"%2\" para \"%3\".")
                             .arg(AAssunto, AEmailOrigem, destinatarios.join(QStringLiteral(", "))));
        return true;
    }
    if (!envio.conectado) {
        if (AvisarTela)
            TMensagens::Erro(QStringLiteral("Erro na conexão e/ou autenticação."));
        else
            registrar(ALog, QStringLiteral("EIdSocketError"), detalhe);
    }
    if (AvisarTela)
        TMensagens::Erro(QStringLiteral("Erro ao enviar a mensagem."));
    else
        registrar(ALog, QStringLiteral("EIdSMTPReplyError"), detalhe);
    return false;
}
