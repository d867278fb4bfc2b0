#include "servidorhttp.h"

#include "autenticacao.h"
#include "autorizacao.h"
#include "catalogo.h"
#include "chamada.h"
#include "errorequisicao.h"
#include "metodosservidor.h"
#include "rota.h"
#include "servicocep.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

int verbo(const std::string &metodo)
{
    if (metodo == "GET")
        return MetodosServidor::Get;
    if (metodo == "POST")
        return MetodosServidor::Post;
    if (metodo == "PUT")
        return MetodosServidor::Put;
    if (metodo == "DELETE")
        return MetodosServidor::Delete;
    return 0;
}

// How deep arrays and objects nest in a JSON text (strings skipped).
int profundidadeJson(const QByteArray &texto)
{
    int nivel = 0;
    int maximo = 0;
    bool emTexto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (emTexto) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                emTexto = false;
        } else if (c == '"') {
            emTexto = true;
        } else if (c == '[' || c == '{') {
            maximo = std::max(maximo, ++nivel);
        } else if (c == ']' || c == '}') {
            --nivel;
        }
    }
    return maximo;
}

void responderErro(httplib::Response &res, int status, const QString &mensagem)
{
    res.status = status;
    const QByteArray corpo = QJsonDocument(QJsonObject{{QStringLiteral("erro"), mensagem}}).toJson(QJsonDocument::Compact);
    res.set_content(corpo.toStdString(), "application/json; charset=utf-8");
}

// The positional arguments: the path segments of a GET, or the
// "_parameters" of a POST body (AtualizarDados carries a delta instead and
// keeps its key in the path).
QJsonArray argumentos(const httplib::Request &req, const Rota &rota, const MetodosServidor::Metodo &metodo)
{
    QJsonArray lista;
    for (const QString &s : rota.segmentos)
        lista.append(s);
    if (req.method != "POST" || metodo.nome == u"AtualizarDados")
        return lista;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &erro);
    const QJsonValue parametros = doc.object().value(QStringLiteral("_parameters"));
    if (erro.error != QJsonParseError::NoError || !doc.isObject() || !parametros.isArray())
        throw ErroRequisicao(400, QStringLiteral("O corpo da requisição deve ser um objeto JSON com \"_parameters\"."));
    for (const QJsonValue &v : parametros.toArray())
        lista.append(v);
    return lista;
}

QString descrever(const std::optional<Rota> &rota)
{
    return rota ? QStringLiteral("/orvik/rest/%1/%2").arg(rota->classe, rota->metodo)
                : QStringLiteral("(fora de /orvik/rest/)");
}

// What can be refused before the body is read: the size of the headers and
// of the address, the announced size of the body, and the credentials.
// Answers the refusal's status and text, or nothing.
std::optional<ErroRequisicao> recusarAntesDoCorpo(const httplib::Request &req, const LimitesServidor &limites)
{
    qint64 cabecalhos = 0;
    for (const auto &[nome, valor] : req.headers)
        cabecalhos += qint64(nome.size() + valor.size()) + 4;
    if (cabecalhos > limites.cabecalhos)
        return ErroRequisicao(431, QStringLiteral("Os cabeçalhos da requisição excedem %1 bytes.").arg(limites.cabecalhos));
    const std::string_view alvo = req.target;
    if (alvo.size() > size_t(limites.url))
        return ErroRequisicao(414, QStringLiteral("O endereço da requisição excede %1 caracteres.").arg(limites.url));
    const std::string_view caminho = alvo.substr(0, alvo.find('?'));
    for (size_t inicio = 0; inicio <= caminho.size();) {
        const size_t fim = std::min(caminho.find('/', inicio), caminho.size());
        if (fim - inicio > size_t(limites.segmento))
            return ErroRequisicao(414, QStringLiteral("Um segmento do endereço excede %1 caracteres.").arg(limites.segmento));
        inicio = fim + 1;
    }
    if (req.has_header("Content-Length")) {
        const std::string tamanho = req.get_header_value("Content-Length");
        char *fim = nullptr;
        const unsigned long long n = std::strtoull(tamanho.c_str(), &fim, 10);
        if (fim == tamanho.c_str() || *fim != '\0' || n > quint64(limites.corpo))
            return ErroRequisicao(413, QStringLiteral("O corpo da requisição excede %1 bytes.").arg(limites.corpo));
    }
    // The postal-code service plays a public one; it answers nothing else.
    if (!ServicoCep::atende(req.method, req.target) && !Autenticacao::autenticar(req.get_header_value("Authorization")))
        return ErroRequisicao(403, QStringLiteral("Usuário e senha não conferem."));
    return std::nullopt;
}

void atender(const httplib::Request &req, httplib::Response &res, const LimitesServidor &limites, QString *descricao)
{
    const auto rota = Rota::interpretar(req.target);
    *descricao = descrever(rota);
    auto sessao = Autenticacao::autenticar(req.get_header_value("Authorization"));
    if (!sessao) {
        responderErro(res, 403, QStringLiteral("Usuário e senha não conferem."));
        return;
    }
    sessao->endereco = QString::fromStdString(req.remote_addr);
    Autorizacao::carregarPerfil(*sessao);
    if (!rota)
        throw ErroRequisicao(404, QStringLiteral("O endereço não pertence ao servidor (use /orvik/rest/Classe/Metodo)."));
    const auto excede = [&](const QByteArray &json) { return profundidadeJson(json) > limites.profundidadeJson; };
    bool fundoDemais = excede(QByteArray::fromStdString(req.body));
    for (const QString &s : rota->segmentos)
        fundoDemais = fundoDemais || excede(s.toUtf8());
    if (fundoDemais)
        throw ErroRequisicao(400, QStringLiteral("O JSON da requisição tem mais de %1 níveis.").arg(limites.profundidadeJson));
    const MetodosServidor::Metodo *metodo = Catalogo::instancia().metodo(rota->classe, rota->metodo);
    if (!metodo)
        throw ErroRequisicao(404, QStringLiteral("O método %1/%2 não existe no servidor.").arg(rota->classe, rota->metodo));
    if (!(metodo->verbos & verbo(req.method)))
        throw ErroRequisicao(405, QStringLiteral("O método %1/%2 não aceita %3.")
                                      .arg(metodo->classe, metodo->nome, QString::fromStdString(req.method)));
    if (metodo->nome == u"GetDados" && !rota->segmentos.isEmpty())
        *descricao += u' ' + rota->segmentos.first();
    const QString nome = metodo->classe + u'/' + metodo->nome;
    const Chamada chamada(*sessao, nome, argumentos(req, *rota, *metodo), QByteArray::fromStdString(req.body));
    Autorizacao::exigir(*sessao, metodo->direito, QStringLiteral("executar %1").arg(nome),
                        chamada.nomeados(metodo->argumentos));
    // A large answer is sent from where it was written, not copied first.
    auto corpo = std::make_shared<const QByteArray>(metodo->executar(chamada));
    res.status = 200;
    res.set_content_provider(size_t(corpo->size()), "application/json; charset=utf-8",
                             [corpo](size_t inicio, size_t tamanho, httplib::DataSink &destino) {
                                 return destino.write(corpo->constData() + inicio, tamanho);
                             });
}

} // namespace

ServidorHttp::ServidorHttp(const LimitesServidor &limites)
    : m_servidor(std::make_unique<httplib::Server>())
{
    // Clients keep their connections open, each holding a worker; every
    // worker keeps one database connection, and PostgreSQL's default limit
    // is 100 for all servers on the machine.
    m_servidor->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Small answers must not wait for the peer's delayed acknowledgement.
    m_servidor->set_tcp_nodelay(true);
    // A kept-alive connection serves its client until it falls silent (the
    // library's default closes it after five requests, and a new connection
    // costs more than a small request).
    m_servidor->set_keep_alive_max_count(100000);
    // A peer that stops sending or reading is dropped; a body larger than
    // announced (or sent in chunks) is cut at the limit.
    m_servidor->set_read_timeout(limites.tempoEspera, 0);
    m_servidor->set_write_timeout(limites.tempoEspera, 0);
    m_servidor->set_payload_max_length(size_t(limites.corpo));
    const auto registrar = [](const httplib::Request &req, const QString &descricao, int status, qint64 ms) {
        std::fprintf(stderr, "%s %s %d %lld ms\n", req.method.c_str(), descricao.toUtf8().constData(), status,
                     static_cast<long long>(ms));
    };
    m_servidor->set_pre_routing_handler([limites, registrar](const httplib::Request &req, httplib::Response &res) {
        QElapsedTimer relogio;
        relogio.start();
        std::optional<ErroRequisicao> recusa;
        try {
            recusa = recusarAntesDoCorpo(req, limites);
        } catch (const ErroRequisicao &e) {
            recusa = e;
        } catch (const std::exception &e) {
            recusa = ErroRequisicao::interno(QString::fromUtf8(e.what()));
        }
        if (!recusa)
            return httplib::Server::HandlerResponse::Unhandled;
        responderErro(res, recusa->status(), recusa->mensagem());
        // The body, if any, was not read: the connection cannot serve more.
        res.set_header("Connection", "close");
        registrar(req, descrever(Rota::interpretar(req.target.substr(0, size_t(limites.url)))), res.status,
                  relogio.elapsed());
        return httplib::Server::HandlerResponse::Handled;
    });
    const auto tratar = [limites, registrar](const httplib::Request &req, httplib::Response &res) {
        QElapsedTimer relogio;
        relogio.start();
        QString descricao;
        try {
            if (ServicoCep::atende(req.method, req.target)) {
                descricao = QString::fromStdString(req.target.substr(0, req.target.find('?')));
                ServicoCep::responder(req.target, res);
            } else {
                atender(req, res, limites, &descricao);
            }
        } catch (const ErroRequisicao &e) {
            responderErro(res, e.status(), e.mensagem());
        } catch (const std::exception &e) {
            const ErroRequisicao interno = ErroRequisicao::interno(QString::fromUtf8(e.what()));
            responderErro(res, interno.status(), interno.mensagem());
        }
        registrar(req, descricao, res.status, relogio.elapsed());
    };
    m_servidor->Get(".*", tratar);
    m_servidor->Post(".*", tratar);
    m_servidor->Put(".*", tratar);
    m_servidor->Delete(".*", tratar);
}

ServidorHttp::~ServidorHttp() = default;

int ServidorHttp::vincular(const QString &host, int porta)
{
    const std::string h = host.toStdString();
    if (porta == 0)
        return m_servidor->bind_to_any_port(h);
    return m_servidor->bind_to_port(h, porta) ? porta : -1;
}

void ServidorHttp::servir()
{
    m_servidor->listen_after_bind();
}

void ServidorHttp::parar()
{
    m_servidor->stop();
}
