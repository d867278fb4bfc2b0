/*
 * Sends HTTP requests over one libcurl handle kept from the first request until Disconnect or
 * destruction, so connections can be reused. The four verbs go through executar, which resets the
 * handle, applies the current public fields and returns the body. A broken transfer raises
 * EIdSocketError or a plain Exception; a status of 400 or more raises EIdHTTPProtocolException,
 * whose text methods extract the server's reason. A client must run one request at a time, as two
 * threads cannot share a handle.
 */
#include "thttpcliente.h"

#include "bibliotecacurl.h"
#include "jsonbruto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

QString EIdHTTPProtocolException::TextoRecusa() const
{
    // A 403 with " Sem acesso " gives "Sem acesso"; a 500 gives an empty text whatever its body.
    return m_codigo >= 400 && m_codigo < 500 ? TextoServidor().trimmed() : QString();
}

QString EIdHTTPProtocolException::TextoServidor() const
{
    const QByteArray bruto = m_corpo.toUtf8();
    const QJsonDocument doc = QJsonDocument::fromJson(bruto);
    if (!doc.isObject())
        return m_corpo;
    // Qt's object sorts its members, so the first key as written must come from the raw text: in
    // {"erro":"x","codigo":1} Qt would put codigo first.
    const QStringList chaves = JsonBruto::chaves(bruto);
    if (chaves.isEmpty())
        return m_corpo;
    const QJsonValue v = doc.object().value(chaves.constFirst());
    if (v.isString())
        return v.toString();
    // Any other value as its JSON text: wrapped in an array to write it, then unwrapped.
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

struct THTTPCliente::Sessao
{
    CURL *curl = nullptr;
    // Tells how the last transfer ended, not whether the socket is open right now.
    bool conectado = false;
    ~Sessao()
    {
        if (curl)
            Curl().easy_cleanup(curl);
    }
};

namespace {
struct Recebimento
{
    CURL *curl = nullptr;
    QByteArray resposta;
};

size_t receber(char *dados, size_t tamanho, size_t quantidade, void *destino)
{
    auto *recebimento = static_cast<Recebimento *>(destino);
    // True at the first piece, when the headers are in and the announced length is known.
    if (recebimento->resposta.isEmpty()) {
        // A large answer is held once at its size, not grown by doubling.
        curl_off_t anunciado = -1;
        Curl().easy_getinfo(recebimento->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
        // An announced size of 2 GiB or more reserves nothing up front; the buffer then grows as
        // the data comes.
        if (anunciado > 0 && anunciado < curl_off_t(1) << 31)
            recebimento->resposta.reserve(qsizetype(anunciado));
    }
    recebimento->resposta.append(dados, qsizetype(tamanho * quantidade));
    return tamanho * quantidade;
}

// Why the server could not be reached, in the user's words; empty when the
// failure is not one of reaching the server.
QString motivoFalhaDeConexao(CURLcode codigo)
{
    switch (codigo) {
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("o servidor recusou a conexão ou está fora do ar");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("o endereço do servidor não foi encontrado");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("o servidor não respondeu a tempo");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("a conexão com o servidor foi interrompida");
    default:
        return {};
    }
}
}

THTTPCliente::THTTPCliente() : m_sessao(std::make_unique<Sessao>()) {}

THTTPCliente::~THTTPCliente() = default;

void THTTPCliente::CopiarAutenticacao(const THTTPCliente &origem)
{
    // Host, Port and HandleRedirects are left alone, so the copy can aim at another server.
    ContentType = origem.ContentType;
    BasicAuthentication = origem.BasicAuthentication;
    Username = origem.Username;
    Password = origem.Password;
    ConnectTimeout = origem.ConnectTimeout;
    ReadTimeout = origem.ReadTimeout;
}

QByteArray THTTPCliente::Get(const QString &url) { return executar("GET", url, nullptr); }
QByteArray THTTPCliente::Post(const QString &url, const QByteArray &corpo) { return executar("POST", url, &corpo); }
QByteArray THTTPCliente::Put(const QString &url, const QByteArray &corpo) { return executar("PUT", url, &corpo); }
QByteArray THTTPCliente::Delete(const QString &url) { return executar("DELETE", url, nullptr); }

bool THTTPCliente::Connected() const
{
    return m_sessao->conectado;
}

void THTTPCliente::Disconnect()
{
    // Frees the old handle with its connections; the next request creates another.
    m_sessao = std::make_unique<Sessao>();
}

QByteArray THTTPCliente::executar(const char *metodo, const QString &url, const QByteArray *corpo)
{
    if (!m_sessao->curl)
        m_sessao->curl = Curl().easy_init();
    CURL *c = m_sessao->curl;
    // Clears the previous request's options, such as its body, but keeps the live connections.
    Curl().easy_reset(c);

    const QByteArray urlUtf8 = url.toUtf8();
    Recebimento recebimento;
    recebimento.curl = c;
    QByteArray &resposta = recebimento.resposta;
    char erro[CURL_ERROR_SIZE] = {};
    Curl().easy_setopt(c, CURLOPT_URL, urlUtf8.constData());
    // Names the verb outright: otherwise a PUT with its body would go as POST, and a DELETE as
    // GET.
    Curl().easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo);
    Curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, receber);
    Curl().easy_setopt(c, CURLOPT_WRITEDATA, &recebimento);
    Curl().easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    Curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, HandleRedirects ? 1L : 0L);
    Curl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(ConnectTimeout > 0 ? ConnectTimeout : TempoConexaoPadraoMs));
    // libcurl measures a stall in whole seconds; the total limit catches a
    // server that accepts and then never answers.
    Curl().easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Never 0, which would turn the check off: 60000 gives 60 s, 1500 gives 1 s and 500 also gives
    // 1 s.
    Curl().easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(qMax(1, ReadTimeout / 1000)));
    // At 60000, a slow but moving answer gets ten minutes in all.
    Curl().easy_setopt(c, CURLOPT_TIMEOUT_MS, long(ReadTimeout) * 10);
    // Only plain HTTP is spoken to the application server.
    Curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");

    const QByteArray usuario = Username.toUtf8();
    const QByteArray senha = Password.toUtf8();
    if (BasicAuthentication) {
        Curl().easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        Curl().easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        Curl().easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }

    curl_slist *cabecalhos = nullptr;
    const QByteArray tipo = "Content-Type: " + ContentType.toUtf8() + "; charset=utf-8";
    cabecalhos = Curl().slist_append(cabecalhos, tipo.constData());
    cabecalhos = Curl().slist_append(cabecalhos, "Accept: application/json");
    // The empty value removes this header, so libcurl does not wait for a 100 Continue before
    // sending a larger body.
    cabecalhos = Curl().slist_append(cabecalhos, "Expect:");
    Curl().easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);

    if (corpo) {
        // libcurl does not copy the body, so it must live until easy_perform returns. The explicit
        // size lets it contain zero bytes.
        Curl().easy_setopt(c, CURLOPT_POSTFIELDS, corpo->constData());
        Curl().easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(corpo->size()));
    }

    const CURLcode codigo = Curl().easy_perform(c);
    // Needed until the transfer ends, and freed before anything below can throw.
    Curl().slist_free_all(cabecalhos);

    if (codigo != CURLE_OK) {
        m_sessao->conectado = false;
        // libcurl speaks English: its words go to the error report only.
        const QString detalhe = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(Curl().easy_strerror(codigo));
        const QUrl destino(url);
        const QString servidor = QStringLiteral("\"%1\" na porta %2").arg(destino.host()).arg(destino.port(80));
        const QString motivo = motivoFalhaDeConexao(codigo);
        if (!motivo.isEmpty())
            throw EIdSocketError(QStringLiteral("Não foi possível se comunicar com o servidor %1: %2.").arg(servidor, motivo),
                                 detalhe);
        throw Exception(QStringLiteral("Falha na comunicação com o servidor %1.").arg(servidor), detalhe);
    }
    // Set before the status check, because a server that answers 500 was still reached.
    m_sessao->conectado = true;

    long status = 0;
    Curl().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // Lower statuses return the body, including a 3xx when HandleRedirects is off.
    if (status >= 400)
        throw EIdHTTPProtocolException(int(status), QString::fromUtf8(resposta));
    return resposta;
}
