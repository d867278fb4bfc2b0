/*
 * Sends HTTP requests to the server under test through httplib and returns each answer as a status
 * and a body. One httplib client, set up in the constructor, serves all the calls, so credentials
 * changed midway apply to the requests that follow. The static alvo builds the targets that the
 * request methods take, and converter turns what httplib returns into a Resposta.
 */
#include "clientehttp.h"

#include <QJsonDocument>
#include <QUrl>

#include <httplib.h>

QJsonArray ClienteHttp::Resposta::array() const
{
    // A body that is not valid JSON gives a null document, whose array is empty.
    return QJsonDocument::fromJson(corpo).array();
}

ClienteHttp::ClienteHttp(const QString &host, int porta, const QString &usuario, const QString &senha)
    : m_cliente(std::make_unique<httplib::Client>(host.toStdString(), porta))
{
    m_cliente->set_url_encode(false);
    // Waits up to 120 seconds for data from the server.
    m_cliente->set_read_timeout(120, 0);
    m_cliente->set_keep_alive(true);
    credenciais(usuario, senha);
}

// Defined here because the header only declares httplib::Client, and unique_ptr needs the complete
// type to delete it.
ClienteHttp::~ClienteHttp() = default;

void ClienteHttp::credenciais(const QString &usuario, const QString &senha)
{
    if (usuario.isEmpty() && senha.isEmpty())
        m_cliente->set_basic_auth("", "");
    else
        m_cliente->set_basic_auth(usuario.toStdString(), senha.toStdString());
}

namespace {
ClienteHttp::Resposta converter(const httplib::Result &r)
{
    // No answer at all, such as a refused connection, gives status 0, which no HTTP answer has.
    if (!r)
        return {};
    return {r->status, QByteArray::fromStdString(r->body)};
}
} // namespace

ClienteHttp::Resposta ClienteHttp::get(const QString &alvo)
{
    return converter(m_cliente->Get(alvo.toStdString()));
}

ClienteHttp::Resposta ClienteHttp::post(const QString &alvo, const QByteArray &corpo)
{
    return converter(m_cliente->Post(alvo.toStdString(), corpo.toStdString(), "application/json"));
}

ClienteHttp::Resposta ClienteHttp::put(const QString &alvo, const QByteArray &corpo)
{
    return converter(m_cliente->Put(alvo.toStdString(), corpo.toStdString(), "application/json"));
}

ClienteHttp::Resposta ClienteHttp::del(const QString &alvo)
{
    return converter(m_cliente->Delete(alvo.toStdString()));
}

ClienteHttp::Resposta ClienteHttp::enviar(const QString &verbo, const QString &alvo, const QByteArray &corpo,
                                         const QList<QPair<QByteArray, QByteArray>> &cabecalhos)
{
    httplib::Headers h;
    for (const auto &[nome, valor] : cabecalhos)
        h.emplace(nome.toStdString(), valor.toStdString());
    const std::string caminho = alvo.toStdString();
    const std::string texto = corpo.toStdString();
    if (verbo == u"PUT")
        return converter(m_cliente->Put(caminho, h, texto, "application/json"));
    if (verbo == u"POST")
        return converter(m_cliente->Post(caminho, h, texto, "application/json"));
    if (verbo == u"DELETE")
        return converter(m_cliente->Delete(caminho, h));
    if (verbo == u"GET")
        return converter(m_cliente->Get(caminho, h));
    // Other verbs get no content type here; one that needs it must bring it in cabecalhos.
    httplib::Request requisicao;
    requisicao.method = verbo.toStdString();
    requisicao.path = caminho;
    requisicao.headers = h;
    requisicao.body = texto;
    return converter(m_cliente->send(requisicao));
}

QString ClienteHttp::alvo(const QString &classeMetodo, const QStringList &argumentos)
{
    QString texto = QStringLiteral("/orvik/rest/") + classeMetodo;
    // "a/b c" becomes a%2Fb%20c and stays one segment; an empty argument still adds its slash, so
    // the later ones keep their places.
    for (const QString &a : argumentos)
        texto += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(a));
    return texto;
}
