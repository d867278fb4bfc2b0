/*
 * Performs stand-alone HTTP GETs, each on a libcurl handle created and released within the call,
 * so nothing carries over between requests. The struct's fields become the handle's options, and
 * receber gathers the body into a local Recepcao while easy_perform runs. A failed transfer or a
 * status outside 2xx goes through falhar, which fills erro when given and returns nullopt.
 */
#include "requisicaoweb.h"

#include "bibliotecacurl.h"

namespace {

struct Recepcao
{
    QByteArray corpo;
    qint64 limite = 0;
};

size_t receber(char *dados, size_t tamanho, size_t quantidade, void *destino)
{
    auto *r = static_cast<Recepcao *>(destino);
    const qsizetype n = qsizetype(tamanho * quantidade);
    // Answering less than given ends the transfer with an error.
    if (r->corpo.size() + n > r->limite)
        return 0;
    r->corpo.append(dados, n);
    return size_t(n);
}

} // namespace

QByteArray TRequisicaoWeb::AgenteUsuario()
{
    return QByteArrayLiteral("Corvexa/" ORVIK_VERSAO_TEXTO);
}

std::optional<QByteArray> TRequisicaoWeb::Get(const QString &endereco, QString *erro) const
{
    const auto falhar = [erro](const QString &motivo) -> std::optional<QByteArray> {
        if (erro)
            *erro = motivo;
        return std::nullopt;
    };
    const FuncoesCurl &curl = Curl();
    CURL *c = curl.easy_init();
    if (!c)
        return falhar(QStringLiteral("libcurl não criou a requisição"));
    const QByteArray url = endereco.trimmed().toUtf8();
    const QByteArray agente = AgenteUsuario();
    // The limit is inclusive: with the default of 1048576, a body of exactly that size passes, and
    // one more byte makes receber return 0 and the transfer fail.
    Recepcao recepcao{{}, TamanhoMaximo};
    // May stay empty after a failure; the generic text for the code is used then.
    char detalhe[CURL_ERROR_SIZE] = {};
    curl.easy_setopt(c, CURLOPT_URL, url.constData());
    curl.easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl.easy_setopt(c, CURLOPT_USERAGENT, agente.constData());
    curl.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(c, CURLOPT_MAXREDIRS, long(MaximoRedirecionamentos));
    curl.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(TempoConexaoMs));
    curl.easy_setopt(c, CURLOPT_TIMEOUT_MS, long(TempoTotalMs));
    // Time-outs must not rely on signals, which do not mix with threads.
    curl.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(c, CURLOPT_WRITEFUNCTION, receber);
    curl.easy_setopt(c, CURLOPT_WRITEDATA, &recepcao);
    curl.easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode codigo = curl.easy_perform(c);
    long status = 0;
    curl.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // The status has to be read before this, as the handle is gone afterwards.
    curl.easy_cleanup(c);
    if (codigo != CURLE_OK)
        return falhar(detalhe[0] ? QString::fromUtf8(detalhe) : QString::fromUtf8(curl.easy_strerror(codigo)));
    if (status < 200 || status > 299)
        return falhar(QStringLiteral("HTTP %1").arg(status));
    return recepcao.corpo;
}
