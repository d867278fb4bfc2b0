#include "servidorhttp.h"

#include "autenticacao.h"
#include "chamada.h"
#include "errorequisicao.h"
#include "metodosservidor.h"
#include "rota.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <httplib.h>

#include <cstdio>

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

void atender(const httplib::Request &req, httplib::Response &res, QString *descricao)
{
    const auto rota = Rota::interpretar(req.target);
    *descricao = rota ? QStringLiteral("/orvik/rest/%1/%2").arg(rota->classe, rota->metodo)
                      : QStringLiteral("(fora de /orvik/rest/)");
    auto sessao = Autenticacao::autenticar(req.get_header_value("Authorization"));
    if (!sessao) {
        responderErro(res, 403, QStringLiteral("Usuário e senha não conferem."));
        return;
    }
    sessao->endereco = QString::fromStdString(req.remote_addr);
    if (!rota)
        throw ErroRequisicao(404, QStringLiteral("O endereço não pertence ao servidor (use /orvik/rest/Classe/Metodo)."));
    const MetodosServidor::Metodo *metodo = MetodosServidor::localizar(rota->classe, rota->metodo);
    if (!metodo)
        throw ErroRequisicao(404, QStringLiteral("O método %1/%2 não existe no servidor.").arg(rota->classe, rota->metodo));
    if (!(metodo->verbos & verbo(req.method)))
        throw ErroRequisicao(405, QStringLiteral("O método %1/%2 não aceita %3.")
                                      .arg(metodo->classe, metodo->nome, QString::fromStdString(req.method)));
    if (metodo->nome == u"GetDados" && !rota->segmentos.isEmpty())
        *descricao += u' ' + rota->segmentos.first();
    const Chamada chamada(*sessao, metodo->classe + u'/' + metodo->nome, argumentos(req, *rota, *metodo),
                          QByteArray::fromStdString(req.body));
    const QByteArray corpo = metodo->executar(chamada);
    res.status = 200;
    res.set_content(corpo.constData(), size_t(corpo.size()), "application/json; charset=utf-8");
}

} // namespace

ServidorHttp::ServidorHttp()
    : m_servidor(std::make_unique<httplib::Server>())
{
    // Clients keep their connections open, each holding a worker; every
    // worker keeps one database connection, and PostgreSQL's default limit
    // is 100 for all servers on the machine.
    m_servidor->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Small answers must not wait for the peer's delayed acknowledgement.
    m_servidor->set_tcp_nodelay(true);
    const auto tratar = [](const httplib::Request &req, httplib::Response &res) {
        QElapsedTimer relogio;
        relogio.start();
        QString descricao;
        try {
            atender(req, res, &descricao);
        } catch (const ErroRequisicao &e) {
            responderErro(res, e.status(), e.mensagem());
        } catch (const std::exception &e) {
            responderErro(res, 500, QStringLiteral("Erro interno do servidor: %1").arg(QString::fromUtf8(e.what())));
        }
        std::fprintf(stderr, "%s %s %d %lld ms\n", req.method.c_str(), descricao.toUtf8().constData(), res.status,
                     static_cast<long long>(relogio.elapsed()));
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
