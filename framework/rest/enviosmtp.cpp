/*
 * Sends one message over SMTP with libcurl, blocking until it finishes or times out. EnviarSmtp
 * sets up the session, and libcurl then calls back into lerDados for the message bytes and
 * observar for the protocol trace. Both callbacks share one Leitura, which holds the read position
 * and whether MAIL FROM was reached.
 */
#include "enviosmtp.h"

#include "bibliotecacurl.h"
#include "excecoes.h"

#include <cstring>
#include <memory>

namespace {

struct Leitura
{
    const QByteArray *dados = nullptr;
    qsizetype lido = 0;
    bool conectado = false;
};

// Called repeatedly until it returns 0, which ends the upload. With 20000 bytes left and a
// 16384-byte buffer, it gives 16384, then 3616, then 0.
size_t lerDados(char *destino, size_t tamanho, size_t n, void *contexto)
{
    auto *leitura = static_cast<Leitura *>(contexto);
    const qsizetype resta = leitura->dados->size() - leitura->lido;
    const qsizetype k = qMin(resta, qsizetype(tamanho * n));
    std::memcpy(destino, leitura->dados->constData() + leitura->lido, size_t(k));
    leitura->lido += k;
    return size_t(k);
}

// Watches the commands sent without keeping them (AUTH carries the password).
int observar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *contexto)
{
    // The trace data is not null-terminated, so the length is checked first. MAIL FROM follows the
    // connection and any login, so seeing it means those stages are over.
    if (tipo == CURLINFO_HEADER_OUT && tamanho >= 9 && qstrnicmp(dados, "MAIL FROM", 9) == 0)
        static_cast<Leitura *>(contexto)->conectado = true;
    return 0;
}

QByteArray url(const QString &servidor, int porta, bool implicito)
{
    QString host = servidor.trimmed();
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return (implicito ? QByteArray("smtps://") : QByteArray("smtp://")) + host.toUtf8() + ':' + QByteArray::number(porta);
}

} // namespace

TResultadoSmtp EnviarSmtp(const TEnvioSmtp &envio)
{
    // Explicit TLS is refused too when there is a user name, because CURLUSESSL_TRY below carries
    // on unencrypted if the server offers no TLS.
    if (!envio.usuario.isEmpty() && envio.tls != utUseImplicitTLS && envio.tls != utUseRequireTLS)
        throw Exception(QStringLiteral("A senha não é enviada por uma conexão sem criptografia garantida."));
    const FuncoesCurl &curl = Curl();
    std::unique_ptr<CURL, void (*)(CURL *)> sessao(curl.easy_init(), curl.easy_cleanup);
    curl_slist *rcpt = nullptr;
    for (const QString &d : envio.destinatarios)
        rcpt = curl.slist_append(rcpt, d.toUtf8().constData());
    // libcurl does not copy the recipient list, so it must stay alive until easy_perform returns.
    std::unique_ptr<curl_slist, void (*)(curl_slist *)> listaRcpt(rcpt, curl.slist_free_all);

    const QByteArray endereco = url(envio.servidor, envio.porta, envio.tls == utUseImplicitTLS);
    const QByteArray usuario = envio.usuario.toUtf8(), senha = envio.senha.toUtf8();
    const QByteArray origem = envio.remetente.trimmed().toUtf8(), ca = envio.arquivoCA.toUtf8();
    Leitura leitura{&envio.mensagem, 0, false};
    char erro[CURL_ERROR_SIZE] = {};
    CURL *c = sessao.get();
    curl.easy_setopt(c, CURLOPT_URL, endereco.constData());
    curl.easy_setopt(c, CURLOPT_USE_SSL, long(envio.tls == utUseRequireTLS    ? CURLUSESSL_ALL
                                             : envio.tls == utUseExplicitTLS ? CURLUSESSL_TRY
                                                                             : CURLUSESSL_NONE));
    curl.easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl.easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (!usuario.isEmpty()) {
        curl.easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl.easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    curl.easy_setopt(c, CURLOPT_MAIL_FROM, origem.constData());
    curl.easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    curl.easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl.easy_setopt(c, CURLOPT_READFUNCTION, &lerDados);
    curl.easy_setopt(c, CURLOPT_READDATA, &leitura);
    // Without verbose mode libcurl never calls the debug function, and conectado would stay false.
    curl.easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl.easy_setopt(c, CURLOPT_DEBUGFUNCTION, &observar);
    curl.easy_setopt(c, CURLOPT_DEBUGDATA, &leitura);
    curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT, envio.segundosConexao);
    curl.easy_setopt(c, CURLOPT_TIMEOUT, envio.segundosTotal);
    // Keeps libcurl from using signals for time-outs, which is unsafe with several threads.
    curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(c, CURLOPT_ERRORBUFFER, erro);

    const CURLcode resultado = curl.easy_perform(c);
    if (resultado == CURLE_OK)
        return {true, true, {}};
    // The second value tells a failure before MAIL FROM from a later one. The generic text is used
    // when libcurl left the error buffer empty.
    return {false, leitura.conectado, QString::fromUtf8(erro[0] ? erro : curl.easy_strerror(resultado))};
}
