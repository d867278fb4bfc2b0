/*
 * Takes a request from its head to its logged answer in two calls. recusarAntesDoCorpo judges the
 * head through recusa and gives an answer only to refuse, marking the connection to close. atender
 * works on the whole request: it hands postal-code and map addresses to their services and the
 * rest to executar, which authenticates, finds the method in the catalogue, checks verb and right,
 * and runs it. An ErroRequisicao thrown on the way becomes a JSON answer in these two calls, and
 * no state is kept here between requests.
 */
#include "atendimentohttp.h"

#include "autenticacao.h"
#include "autorizacao.h"
#include "catalogo.h"
#include "chamada.h"
#include "errorequisicao.h"
#include "metodosservidor.h"
#include "rota.h"
#include "servicocep.h"
#include "servicomapa.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace AtendimentoHttp {

namespace {

const char *const tipoJson = "application/json; charset=utf-8";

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

// "GET, POST" for the verbs of a method.
std::string verbosAceitos(int verbos)
{
    std::string lista;
    for (const char *v : {"GET", "POST", "PUT", "DELETE"}) {
        if (verbos & verbo(v))
            lista += (lista.empty() ? "" : ", ") + std::string(v);
    }
    return lista;
}

// How deep arrays and objects nest in a JSON text (strings skipped).
int profundidadeJson(const QByteArray &texto)
{
    // Counts brackets in one pass without recursion, so deep nesting costs no stack: {"a":[1,"]"]}
    // gives 2, as the bracket in quotes does not count. Whether brackets pair up is left to the
    // parser.
    int nivel = 0;
    int maximo = 0;
    bool emTexto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (emTexto) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and expose its brackets to the count.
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

// The positional arguments: the path segments of a GET, or the
// "_parameters" of a POST body (AtualizarDados carries a delta instead and
// keeps its key in the path).
QJsonArray argumentos(const RequisicaoHttp &req, const Rota &rota, const MetodosServidor::Metodo &metodo)
{
    QJsonArray lista;
    for (const QString &s : rota.segmentos)
        lista.append(s);
    // Path segments stay in front for a POST too: segment A with "_parameters" [1, 2] gives ["A",
    // 1, 2].
    if (req.metodo != "POST" || metodo.nome == u"AtualizarDados")
        return lista;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.corpo), &erro);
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

// Cheap checks come first, so an oversized head or an unknown verb costs no password hash or
// database read.
std::optional<ErroRequisicao> recusa(const RequisicaoHttp &req, const LimitesServidor &limites)
{
    qint64 cabecalhos = 0;
    // The 4 matches the ": " and the line end of a header on the wire: Host with a value of 9
    // characters counts 4 + 9 + 4 = 17.
    for (const auto &[nome, valor] : req.cabecalhos)
        cabecalhos += qint64(nome.size() + valor.size()) + 4;
    if (cabecalhos > limites.cabecalhos)
        return ErroRequisicao(431, QStringLiteral("Os cabeçalhos da requisição excedem %1 bytes.").arg(limites.cabecalhos));
    const std::string_view alvo = req.alvo;
    if (alvo.size() > size_t(limites.url))
        return ErroRequisicao(414, QStringLiteral("O endereço da requisição excede %1 caracteres.").arg(limites.url));
    const std::string_view caminho = alvo.substr(0, alvo.find('?'));
    // Segments are measured as sent, without the query. For /ab/c the passes see lengths 0, 2 and
    // 1; the last one puts inicio past the end, which stops the loop.
    for (size_t inicio = 0; inicio <= caminho.size();) {
        const size_t fim = std::min(caminho.find('/', inicio), caminho.size());
        if (fim - inicio > size_t(limites.segmento))
            return ErroRequisicao(414, QStringLiteral("Um segmento do endereço excede %1 caracteres.").arg(limites.segmento));
        inicio = fim + 1;
    }
    if (const std::string *tamanho = req.cabecalho("Content-Length")) {
        char *fim = nullptr;
        // strtoull gives its maximum on overflow and leaves fim on the first character it did not
        // take, so "12x" and an empty value get the same 413 as a size that is too large.
        const unsigned long long n = std::strtoull(tamanho->c_str(), &fim, 10);
        if (fim == tamanho->c_str() || *fim != '\0' || n > quint64(limites.corpo))
            return ErroRequisicao(413, QStringLiteral("O corpo da requisição excede %1 bytes.").arg(limites.corpo));
    }
    // The same for every address, so it may come before the credentials.
    if (!verbo(req.metodo))
        return ErroRequisicao(405, QStringLiteral("O servidor não aceita o verbo HTTP %1.")
                                       .arg(QString::fromLatin1(req.metodo.data(), qsizetype(req.metodo.size()))));
    // The postal-code service plays a public one; it answers nothing else.
    const std::string *autorizacao = req.cabecalho("Authorization");
    // atender tests the same verb and target before anything else, so a request let through here
    // without credentials ends in one of these two services and not in executar.
    const bool servicoExterno = ServicoCep::atende(req.metodo, req.alvo) || ServicoMapa::atende(req.metodo, req.alvo);
    if (!servicoExterno && !Autenticacao::autenticar(autorizacao ? *autorizacao : std::string()))
        return ErroRequisicao(403, QStringLiteral("Usuário e senha não conferem."));
    return std::nullopt;
}

// Checks in this order: credentials, address, JSON depth, method, verb, right. *descricao is set
// first, so that a later refusal or exception is still logged under its address.
RespostaHttp executar(const RequisicaoHttp &req, const LimitesServidor &limites, QString *descricao)
{
    const auto rota = Rota::interpretar(req.alvo);
    *descricao = descrever(rota);
    const std::string *autorizacao = req.cabecalho("Authorization");
    // recusa has already checked this pair but gave no session back. The second check is normally
    // answered from the cache, and still notices a user deactivated since then.
    auto sessao = Autenticacao::autenticar(autorizacao ? *autorizacao : std::string());
    if (!sessao)
        return erro(403, QStringLiteral("Usuário e senha não conferem."));
    sessao->endereco = QString::fromStdString(req.endereco);
    Autorizacao::carregarPerfil(*sessao);
    if (!rota)
        throw ErroRequisicao(404, QStringLiteral("O endereço não pertence ao servidor (use /orvik/rest/Classe/Metodo)."));
    const auto excede = [&](const QByteArray &json) { return profundidadeJson(json) > limites.profundidadeJson; };
    // The depth is measured before argumentos parses the body. Path segments go through the same
    // count because they too reach the method as arguments.
    bool fundoDemais = excede(QByteArray::fromStdString(req.corpo));
    for (const QString &s : rota->segmentos)
        fundoDemais = fundoDemais || excede(s.toUtf8());
    if (fundoDemais)
        throw ErroRequisicao(400, QStringLiteral("O JSON da requisição tem mais de %1 níveis.").arg(limites.profundidadeJson));
    const MetodosServidor::Metodo *metodo = Catalogo::instancia().metodo(rota->classe, rota->metodo);
    if (!metodo)
        throw ErroRequisicao(404, QStringLiteral("O método %1/%2 não existe no servidor.").arg(rota->classe, rota->metodo));
    if (!(metodo->verbos & verbo(req.metodo))) {
        // Returned and not thrown: atender rebuilds a caught ErroRequisicao from its status and
        // text alone, so the Allow header would be lost.
        RespostaHttp r = erro(405, QStringLiteral("O método %1/%2 não aceita %3.")
                                       .arg(metodo->classe, metodo->nome, QString::fromStdString(req.metodo)));
        r.cabecalhos.emplace_back("Allow", verbosAceitos(metodo->verbos));
        return r;
    }
    if (metodo->nome == u"GetDados" && !rota->segmentos.isEmpty())
        *descricao += u' ' + rota->segmentos.first();
    const QString nome = metodo->classe + u'/' + metodo->nome;
    const Chamada chamada(*sessao, nome, argumentos(req, *rota, *metodo), QByteArray::fromStdString(req.corpo));
    // The result of exigir is not looked at, so a missing right has to leave this function by an
    // exception before metodo->executar runs. nomeados pairs the positional arguments with the
    // names the method declares.
    Autorizacao::exigir(*sessao, metodo->direito, QStringLiteral("executar %1").arg(nome),
                        chamada.nomeados(metodo->argumentos));
    return {200, tipoJson, std::make_shared<const QByteArray>(metodo->executar(chamada)), {}, false};
}

void registrarDescricao(const std::string &metodo, const QString &descricao, int status, qint64 ms)
{
    std::fprintf(stderr, "%s %s %d %lld ms\n", metodo.c_str(), descricao.toUtf8().constData(), status,
                 static_cast<long long>(ms));
}

} // namespace

RespostaHttp erro(int status, const QString &mensagem)
{
    const QByteArray corpo = QJsonDocument(QJsonObject{{QStringLiteral("erro"), mensagem}}).toJson(QJsonDocument::Compact);
    return {status, tipoJson, std::make_shared<const QByteArray>(corpo), {}, false};
}

void registrar(std::string_view metodo, std::string_view alvo, int status, qint64 ms)
{
    registrarDescricao(std::string(metodo), descrever(Rota::interpretar(alvo)), status, ms);
}

std::optional<RespostaHttp> recusarAntesDoCorpo(const RequisicaoHttp &req, const LimitesServidor &limites)
{
    QElapsedTimer relogio;
    relogio.start();
    std::optional<ErroRequisicao> motivo;
    try {
        motivo = recusa(req, limites);
    } catch (const ErroRequisicao &e) {
        motivo = e;
    } catch (const std::exception &e) {
        motivo = ErroRequisicao::interno(QString::fromUtf8(e.what()));
    }
    if (!motivo)
        return std::nullopt;
    RespostaHttp r = erro(motivo->status(), motivo->mensagem());
    // A 405 from recusa means a verb unknown to the whole server, hence the full list; a verb that
    // just one method lacks is answered in executar with that method's own list.
    if (motivo->status() == 405)
        r.cabecalhos.emplace_back("Allow", "GET, POST, PUT, DELETE");
    // The body, if any, was not read: the connection cannot serve more.
    r.fechar = true;
    // The target may be the very thing that was too long, so no more than its first limites.url
    // characters are interpreted for the log.
    registrar(req.metodo, std::string_view(req.alvo).substr(0, size_t(limites.url)), r.status, relogio.elapsed());
    return r;
}

RespostaHttp atender(const RequisicaoHttp &req, const LimitesServidor &limites)
{
    QElapsedTimer relogio;
    relogio.start();
    QString descricao;
    RespostaHttp r;
    try {
        if (ServicoCep::atende(req.metodo, req.alvo)) {
            descricao = QString::fromStdString(req.alvo.substr(0, req.alvo.find('?')));
            r = ServicoCep::responder(req.alvo);
        } else if (ServicoMapa::atende(req.metodo, req.alvo)) {
            descricao = QString::fromStdString(req.alvo.substr(0, req.alvo.find('?')));
            r = ServicoMapa::responder(req.alvo);
        } else {
            r = executar(req, limites, &descricao);
        }
    } catch (const ErroRequisicao &e) {
        r = erro(e.status(), e.mensagem());
    } catch (const std::exception &e) {
        const ErroRequisicao interno = ErroRequisicao::interno(QString::fromUtf8(e.what()));
        r = erro(interno.status(), interno.mensagem());
    }
    // Placed after the catches, so that failures are logged with the status actually answered and
    // the time they took.
    registrarDescricao(req.metodo, descricao, r.status, relogio.elapsed());
    return r;
}

} // namespace AtendimentoHttp
