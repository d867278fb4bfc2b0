#include "thttpcliente.h"

#include "jsonbruto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <curl/curl.h>

QString EIdHTTPProtocolException::TextoServidor() const
{
    const QByteArray bruto = m_corpo.toUtf8();
    const QJsonDocument doc = QJsonDocument::fromJson(bruto);
    if (!doc.isObject())
        return m_corpo;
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
    bool conectado = false;
    ~Sessao()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
};

namespace {
void iniciarCurl()
{
    static const bool iniciado = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)iniciado;
}

size_t receber(char *dados, size_t tamanho, size_t quantidade, void *destino)
{
    static_cast<QByteArray *>(destino)->append(dados, qsizetype(tamanho * quantidade));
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

THTTPCliente::THTTPCliente() : m_sessao(std::make_unique<Sessao>())
{
    iniciarCurl();
}

THTTPCliente::~THTTPCliente() = default;

void THTTPCliente::CopiarAutenticacao(const THTTPCliente &origem)
{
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
    m_sessao = std::make_unique<Sessao>();
}

QByteArray THTTPCliente::executar(const char *metodo, const QString &url, const QByteArray *corpo)
{
    if (!m_sessao->curl)
        m_sessao->curl = curl_easy_init();
    CURL *c = m_sessao->curl;
    curl_easy_reset(c);

    const QByteArray urlUtf8 = url.toUtf8();
    QByteArray resposta;
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, urlUtf8.constData());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, HandleRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(ConnectTimeout > 0 ? ConnectTimeout : TempoConexaoPadraoMs));
    // libcurl measures a stall in whole seconds; the total limit catches a
    // server that accepts and then never answers.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(qMax(1, ReadTimeout / 1000)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(ReadTimeout) * 10);
    // Only plain HTTP is spoken to the application server.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");

    const QByteArray usuario = Username.toUtf8();
    const QByteArray senha = Password.toUtf8();
    if (BasicAuthentication) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }

    curl_slist *cabecalhos = nullptr;
    const QByteArray tipo = "Content-Type: " + ContentType.toUtf8() + "; charset=utf-8";
    cabecalhos = curl_slist_append(cabecalhos, tipo.constData());
    cabecalhos = curl_slist_append(cabecalhos, "Accept: application/json");
    cabecalhos = curl_slist_append(cabecalhos, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);

    if (corpo) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo->constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(corpo->size()));
    }

    const CURLcode codigo = curl_easy_perform(c);
    curl_slist_free_all(cabecalhos);

    if (codigo != CURLE_OK) {
        m_sessao->conectado = false;
        // libcurl speaks English: its words go to the error report only.
        const QString detalhe = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(codigo));
        const QUrl destino(url);
        const QString servidor = QStringLiteral("\"%1\" na porta %2").arg(destino.host()).arg(destino.port(80));
        const QString motivo = motivoFalhaDeConexao(codigo);
        if (!motivo.isEmpty())
            throw EIdSocketError(QStringLiteral("Não foi possível se comunicar com o servidor %1: %2.").arg(servidor, motivo),
                                 detalhe);
        throw Exception(QStringLiteral("Falha na comunicação com o servidor %1.").arg(servidor), detalhe);
    }
    m_sessao->conectado = true;

    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        throw EIdHTTPProtocolException(int(status), QString::fromUtf8(resposta));
    return resposta;
}
