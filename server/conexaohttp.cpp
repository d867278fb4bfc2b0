#include "conexaohttp.h"

#include "atendimentohttp.h"
#include "filaatendimento.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/status.hpp>

#include <QDeadlineTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include <poll.h>

namespace asio = boost::asio;
namespace http = boost::beast::http;
using boost::system::error_code;

namespace {

// What one read takes from the socket at most.
constexpr std::size_t blocoLeitura = 16 * 1024;
// A header line longer than this is refused whatever --max-headers allows.
constexpr std::size_t linhaCabecalhoMaxima = 8192;

std::string cabecalhoResposta(const RespostaHttp &r, std::size_t tamanho, bool manter)
{
    std::string texto;
    texto.reserve(160);
    texto += "HTTP/1.1 ";
    texto += std::to_string(r.status);
    texto += ' ';
    const auto razao = http::obsolete_reason(http::int_to_status(unsigned(r.status)));
    texto.append(razao.data(), razao.size());
    texto += "\r\nContent-Type: ";
    texto += r.tipo;
    texto += "\r\nContent-Length: ";
    texto += std::to_string(tamanho);
    for (const auto &[nome, valor] : r.cabecalhos)
        texto += "\r\n" + nome + ": " + valor;
    texto += manter ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    return texto;
}

// The status and text of a request the parser could not read.
RespostaHttp respostaDaFalha(const error_code &erro, const boost::beast::flat_buffer &entrada,
                             const LimitesServidor &limites)
{
    if (erro == http::error::body_limit)
        return AtendimentoHttp::erro(413, QStringLiteral("O corpo da requisição excede %1 bytes.").arg(limites.corpo));
    if (erro != http::error::header_limit)
        return AtendimentoHttp::erro(400, QStringLiteral("A requisição HTTP está malformada."));
    // The head went past everything the limits allow together: say which
    // part did.
    const std::string_view lido(static_cast<const char *>(entrada.data().data()), entrada.size());
    const std::size_t fimLinha = lido.find('\n');
    if (fimLinha == std::string_view::npos || fimLinha > std::size_t(limites.url) + 32)
        return AtendimentoHttp::erro(414, QStringLiteral("O endereço da requisição excede %1 caracteres.").arg(limites.url));
    for (std::size_t inicio = fimLinha + 1; inicio < lido.size();) {
        const std::size_t fim = std::min(lido.find('\n', inicio), lido.size());
        if (fim - inicio > linhaCabecalhoMaxima)
            break;
        if (fim == lido.size())
            return AtendimentoHttp::erro(431, QStringLiteral("Os cabeçalhos da requisição excedem %1 bytes.")
                                                  .arg(limites.cabecalhos));
        inicio = fim + 1;
    }
    return AtendimentoHttp::erro(400, QStringLiteral("Uma linha de cabeçalho da requisição excede %1 bytes.")
                                          .arg(linhaCabecalhoMaxima));
}

} // namespace

ConexaoHttp::ConexaoHttp(Ambiente &ambiente, asio::ip::tcp::socket soquete, std::string endereco)
    : m_ambiente(ambiente), m_soquete(std::move(soquete)), m_relogio(ambiente.io), m_endereco(std::move(endereco))
{
}

ConexaoHttp::~ConexaoHttp() = default;

void ConexaoHttp::recusar(asio::ip::tcp::socket &soquete, int status, const QString &mensagem)
{
    const RespostaHttp r = AtendimentoHttp::erro(status, mensagem);
    const std::string cabecalho = cabecalhoResposta(r, std::size_t(r.corpo->size()), false);
    const std::array<asio::const_buffer, 2> partes{asio::buffer(cabecalho), asio::buffer(r.corpo->constData(), r.corpo->size())};
    error_code erro;
    soquete.non_blocking(true, erro);
    asio::write(soquete, partes, erro);
    soquete.shutdown(asio::ip::tcp::socket::shutdown_send, erro);
    soquete.close(erro);
}

void ConexaoHttp::iniciar()
{
    esperarRequisicao();
}

void ConexaoHttp::encerrar()
{
    // The request being served ends the connection once answered.
    if (m_etapa != Etapa::Atendendo)
        fechar();
}

void ConexaoHttp::novaAnalise()
{
    m_requisicao = {};
    m_analisador.emplace();
    const LimitesServidor &limites = m_ambiente.limites;
    // The whole head within what the address and the headers may take
    // together; each is checked by itself afterwards.
    m_analisador->header_limit(std::uint32_t(limites.url) + std::uint32_t(limites.cabecalhos) + 1024);
    // No limit while the head is read (this version of the parser counts no
    // limit as a limit of zero): the announced size is refused first, with
    // its own text, and the limit is set before the body is read.
    m_analisador->body_limit(std::numeric_limits<std::uint64_t>::max());
}

void ConexaoHttp::esperarRequisicao()
{
    if (m_ambiente.parando) {
        fechar();
        return;
    }
    m_etapa = Etapa::Ociosa;
    novaAnalise();
    m_prazoCorrendo = false;
    armar(m_ambiente.limites.esperaOciosa);
    if (m_entrada.size() > 0) {
        // A request (or its start) already arrived with the previous one.
        m_etapa = Etapa::Cabecalho;
        analisar();
    } else {
        ler();
    }
}

void ConexaoHttp::ler()
{
    m_lendo = true;
    m_soquete.async_read_some(m_entrada.prepare(blocoLeitura),
                              [self = shared_from_this()](const error_code &erro, std::size_t bytes) {
                                  self->lido(erro, bytes);
                              });
}

void ConexaoHttp::lido(const error_code &erro, std::size_t bytes)
{
    m_lendo = false;
    if (m_etapa == Etapa::Fechada)
        return;
    if (erro) {
        // The peer left or the socket failed: nobody reads an answer.
        fechar();
        return;
    }
    m_entrada.commit(bytes);
    switch (m_etapa) {
    case Etapa::Ociosa:
        m_etapa = Etapa::Cabecalho;
        analisar();
        break;
    case Etapa::Cabecalho:
        analisar();
        break;
    case Etapa::Corpo:
        // A body may go on as long as it keeps coming.
        armar(m_ambiente.limites.tempoEspera);
        analisar();
        break;
    case Etapa::Fechando:
        m_entrada.consume(m_entrada.size());
        ler();
        break;
    case Etapa::Atendendo:
    case Etapa::Escrevendo:
    case Etapa::Fechada:
        // A refusal of a deadline is going out: what comes meanwhile is
        // dropped once it has.
        break;
    }
}

void ConexaoHttp::analisar()
{
    for (;;) {
        error_code erro;
        if (m_entrada.size() > 0) {
            const std::size_t usados = m_analisador->put(m_entrada.data(), erro);
            m_entrada.consume(usados);
        } else {
            erro = http::error::need_more;
        }
        if (erro == http::error::need_more) {
            // The head's deadline runs from its first byte and is not
            // renewed by the bytes that follow.
            if (m_etapa == Etapa::Cabecalho && !m_prazoCorrendo) {
                m_prazoCorrendo = true;
                armar(m_ambiente.limites.prazoCabecalho);
            }
            ler();
            return;
        }
        if (erro) {
            recusarAnalise(erro);
            return;
        }
        if (m_etapa == Etapa::Cabecalho && m_analisador->is_header_done()) {
            cabecalhoPronto();
            return;
        }
        if (m_analisador->is_done()) {
            corpoPronto();
            return;
        }
    }
}

void ConexaoHttp::cabecalhoPronto()
{
    desarmar();
    m_etapa = Etapa::Atendendo;
    if (const auto recusa = prepararRequisicao())
        enviar(*recusa);
    else
        despachar(true);
}

std::optional<RespostaHttp> ConexaoHttp::prepararRequisicao()
{
    const auto &mensagem = m_analisador->get();
    m_requisicao.metodo = std::string(mensagem.method_string());
    m_requisicao.alvo = std::string(mensagem.target());
    m_requisicao.endereco = m_endereco;
    m_manter = mensagem.keep_alive();
    for (const auto &campo : mensagem) {
        if (campo.name_string().size() + 2 + campo.value().size() > linhaCabecalhoMaxima) {
            RespostaHttp r = AtendimentoHttp::erro(400, QStringLiteral("Uma linha de cabeçalho da requisição excede %1 "
                                                                       "bytes.")
                                                            .arg(linhaCabecalhoMaxima));
            AtendimentoHttp::registrar(m_requisicao.metodo, m_requisicao.alvo, r.status, 0);
            r.fechar = true;
            return r;
        }
        m_requisicao.cabecalhos.emplace_back(std::string(campo.name_string()), std::string(campo.value()));
    }
    // A small body that came with the head is taken at once, so that the
    // request goes to a worker only once; anything larger waits for the
    // refusals that need no body.
    const auto tamanho = m_analisador->content_length();
    if (!m_analisador->is_done() && tamanho && *tamanho <= m_entrada.size()) {
        error_code erro;
        const std::size_t usados = m_analisador->put(m_entrada.data(), erro);
        m_entrada.consume(usados);
        if (erro || !m_analisador->is_done())
            return recusaDaAnalise(erro ? erro : error_code(http::error::partial_message));
    }
    if (m_analisador->is_done())
        m_requisicao.corpo = std::move(m_analisador->get().body());
    return std::nullopt;
}

void ConexaoHttp::lerCorpo()
{
    m_etapa = Etapa::Corpo;
    m_analisador->body_limit(std::uint64_t(m_ambiente.limites.corpo));
    armar(m_ambiente.limites.tempoEspera);
    const std::string *espera = m_requisicao.cabecalho("Expect");
    if (!espera || !boost::beast::iequals(*espera, "100-continue")) {
        analisar();
        return;
    }
    static const std::string continuar = "HTTP/1.1 100 Continue\r\n\r\n";
    asio::async_write(m_soquete, asio::buffer(continuar), [self = shared_from_this()](const error_code &erro, std::size_t) {
        if (self->m_etapa == Etapa::Fechada)
            return;
        if (erro)
            self->fechar();
        else
            self->analisar();
    });
}

void ConexaoHttp::corpoPronto()
{
    desarmar();
    m_etapa = Etapa::Atendendo;
    m_requisicao.corpo = std::move(m_analisador->get().body());
    despachar(false);
}

void ConexaoHttp::despachar(bool conferirAntes)
{
    m_ambiente.atendentes.executar([self = shared_from_this(), conferirAntes] { self->atender(conferirAntes); });
}

void ConexaoHttp::atender(bool conferirAntes)
{
    const LimitesServidor &limites = m_ambiente.limites;
    // A busy client's requests are served here one after the other, without
    // going through the I/O thread (and on the same thread, whose database
    // connection and caches stay warm); once other connections' requests
    // wait for a worker, for a while only, then the worker goes back to the
    // queue behind them.
    const QDeadlineTimer vez(20);
    for (;;) {
        std::optional<RespostaHttp> resposta;
        if (conferirAntes) {
            resposta = AtendimentoHttp::recusarAntesDoCorpo(m_requisicao, limites);
            if (!resposta && !m_analisador->is_done()) {
                asio::post(m_ambiente.io, [self = shared_from_this()] { self->lerCorpo(); });
                return;
            }
        }
        if (!resposta)
            resposta = AtendimentoHttp::atender(m_requisicao, limites);
        for (;;) {
            if (!escreverResposta(*resposta))
                return;
            if ((vez.hasExpired() && m_ambiente.atendentes.haEspera()) || !tomarProxima(&resposta)) {
                asio::post(m_ambiente.io, [self = shared_from_this()] { self->esperarRequisicao(); });
                return;
            }
            // The next request could not be read: its refusal goes out.
            if (!resposta)
                break;
        }
        conferirAntes = true;
    }
}

// Waits a moment for the connection's next request and reads its head (and
// a body that came with it); false when it did not come whole in time, and
// the I/O thread takes the connection back with what arrived. `recusa` gets
// the answer to a request that cannot be read.
bool ConexaoHttp::tomarProxima(std::optional<RespostaHttp> *recusa)
{
    // A client that sends its next request at once does so well within this.
    static constexpr qint64 esperaNs = 2'000'000;
    recusa->reset();
    novaAnalise();
    const QDeadlineTimer espera(esperaNs / 1'000'000, Qt::PreciseTimer);
    const std::size_t limite = std::size_t(m_ambiente.limites.url) + std::size_t(m_ambiente.limites.cabecalhos) + 1024;
    for (;;) {
        const std::string_view lido(static_cast<const char *>(m_entrada.data().data()), m_entrada.size());
        if (lido.find("\r\n\r\n") != std::string_view::npos || lido.size() >= limite)
            break;
        if (espera.hasExpired() || m_ambiente.parando)
            return false;
        pollfd pronto{m_soquete.native_handle(), POLLIN, 0};
        const qint64 ns = std::max<qint64>(espera.remainingTimeNSecs(), 0);
        const timespec prazo{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
        if (::ppoll(&pronto, 1, &prazo, nullptr) <= 0)
            continue;
        error_code erro;
        const std::size_t bytes = m_soquete.read_some(m_entrada.prepare(blocoLeitura), erro);
        if (erro == asio::error::would_block || erro == asio::error::try_again)
            continue;
        // The I/O thread finds the end or the failure again and closes.
        if (erro)
            return false;
        m_entrada.commit(bytes);
    }
    error_code erro;
    const std::size_t usados = m_analisador->put(m_entrada.data(), erro);
    m_entrada.consume(usados);
    if (!erro && !m_analisador->is_header_done())
        erro = http::error::need_more;
    *recusa = erro ? recusaDaAnalise(erro) : prepararRequisicao();
    return true;
}

RespostaHttp ConexaoHttp::recusaDaAnalise(const error_code &erro)
{
    RespostaHttp r = respostaDaFalha(erro, m_entrada, m_ambiente.limites);
    // What follows in the stream cannot be told apart from this request.
    r.fechar = true;
    AtendimentoHttp::registrar(m_analisador->is_header_done() ? std::string(m_analisador->get().method_string())
                                                              : std::string("-"),
                               m_analisador->is_header_done() ? std::string(m_analisador->get().target())
                                                              : std::string(),
                               r.status, 0);
    m_entrada.consume(m_entrada.size());
    return r;
}

void ConexaoHttp::recusarAnalise(const error_code &erro)
{
    desarmar();
    m_etapa = Etapa::Atendendo;
    enviar(recusaDaAnalise(erro));
}

void ConexaoHttp::enviar(const RespostaHttp &resposta)
{
    if (escreverResposta(resposta))
        asio::post(m_ambiente.io, [self = shared_from_this()] { self->esperarRequisicao(); });
}

// Sets the answer up and writes what the socket takes at once. True when it
// is all written and the connection goes on: the caller then waits for the
// next request; otherwise the I/O thread goes on (continuarEscrita).
bool ConexaoHttp::escreverResposta(const RespostaHttp &resposta)
{
    const bool manter = m_manter && !resposta.fechar && !m_ambiente.parando;
    // The answer to HEAD has the length of its body, not the body.
    m_saidaCorpo = m_requisicao.metodo == "HEAD" ? nullptr : resposta.corpo;
    m_saidaCabecalho = cabecalhoResposta(resposta, resposta.corpo ? std::size_t(resposta.corpo->size()) : 0, manter);
    m_enviados = 0;
    m_fecharDepois = !manter;
    m_falhaEscrita = !escreverSemEsperar();
    if (!m_falhaEscrita && m_enviados == totalSaida() && manter) {
        m_saidaCabecalho.clear();
        m_saidaCorpo.reset();
        return true;
    }
    asio::post(m_ambiente.io, [self = shared_from_this()] { self->continuarEscrita(); });
    return false;
}

std::size_t ConexaoHttp::totalSaida() const
{
    return m_saidaCabecalho.size() + (m_saidaCorpo ? std::size_t(m_saidaCorpo->size()) : 0);
}

std::array<asio::const_buffer, 2> ConexaoHttp::restante() const
{
    std::array<asio::const_buffer, 2> partes;
    if (m_enviados < m_saidaCabecalho.size())
        partes[0] = asio::buffer(m_saidaCabecalho.data() + m_enviados, m_saidaCabecalho.size() - m_enviados);
    if (m_saidaCorpo) {
        const std::size_t inicio = m_enviados > m_saidaCabecalho.size() ? m_enviados - m_saidaCabecalho.size() : 0;
        partes[1] = asio::buffer(m_saidaCorpo->constData() + inicio, std::size_t(m_saidaCorpo->size()) - inicio);
    }
    return partes;
}

// Writes what the socket takes now; false when the socket failed.
bool ConexaoHttp::escreverSemEsperar()
{
    while (m_enviados < totalSaida()) {
        error_code erro;
        m_enviados += m_soquete.write_some(restante(), erro);
        if (erro == asio::error::would_block || erro == asio::error::try_again)
            return true;
        if (erro)
            return false;
    }
    return true;
}

void ConexaoHttp::continuarEscrita()
{
    if (m_etapa == Etapa::Fechada)
        return;
    if (m_falhaEscrita) {
        fechar();
        return;
    }
    if (m_enviados >= totalSaida()) {
        respondido();
        return;
    }
    // The peer reads slowly: the rest goes as the socket takes it, and may
    // stall for the time-out at most.
    m_etapa = Etapa::Escrevendo;
    armar(m_ambiente.limites.tempoEspera);
    m_soquete.async_write_some(restante(), [self = shared_from_this()](const error_code &erro, std::size_t bytes) {
        if (self->m_etapa == Etapa::Fechada)
            return;
        self->m_enviados += bytes;
        self->m_falhaEscrita = bool(erro);
        self->continuarEscrita();
    });
}

void ConexaoHttp::respondido()
{
    desarmar();
    m_saidaCabecalho.clear();
    m_saidaCorpo.reset();
    if (m_fecharDepois || m_ambiente.parando)
        encerrarEnvio();
    else
        esperarRequisicao();
}

// The answer is out; what the peer may still be sending (a body left
// unread) is read and dropped for a while before the socket closes, so
// that the close does not reset the connection before the peer has read
// the answer.
void ConexaoHttp::encerrarEnvio()
{
    m_etapa = Etapa::Fechando;
    error_code erro;
    m_soquete.shutdown(asio::ip::tcp::socket::shutdown_send, erro);
    if (erro || m_ambiente.parando) {
        fechar();
        return;
    }
    armar(m_ambiente.limites.esperaOciosa);
    m_entrada.consume(m_entrada.size());
    if (!m_lendo)
        ler();
}

void ConexaoHttp::fechar()
{
    if (m_etapa == Etapa::Fechada)
        return;
    m_etapa = Etapa::Fechada;
    desarmar();
    error_code erro;
    m_soquete.close(erro);
    m_analisador.reset();
    m_saidaCorpo.reset();
    m_ambiente.encerrada(*this);
}

void ConexaoHttp::armar(int segundos)
{
    const std::uint64_t geracao = ++m_geracao;
    m_relogio.expires_after(std::chrono::seconds(segundos));
    m_relogio.async_wait([self = shared_from_this(), geracao](const error_code &erro) {
        if (!erro && geracao == self->m_geracao)
            self->expirou();
    });
}

void ConexaoHttp::desarmar()
{
    ++m_geracao;
    m_relogio.cancel();
}

void ConexaoHttp::expirou()
{
    const LimitesServidor &limites = m_ambiente.limites;
    switch (m_etapa) {
    case Etapa::Cabecalho:
    case Etapa::Corpo: {
        const QString mensagem =
            m_etapa == Etapa::Cabecalho
                ? QStringLiteral("O cabeçalho da requisição não chegou inteiro no prazo (%1 s).").arg(limites.prazoCabecalho)
                : QStringLiteral("O corpo da requisição parou de chegar por mais de %1 s.").arg(limites.tempoEspera);
        AtendimentoHttp::registrar(m_etapa == Etapa::Corpo ? m_requisicao.metodo : std::string("-"), m_requisicao.alvo,
                                   408, 0);
        m_etapa = Etapa::Atendendo;
        m_manter = false;
        enviar(AtendimentoHttp::erro(408, mensagem));
        break;
    }
    case Etapa::Ociosa:
    case Etapa::Escrevendo:
    case Etapa::Fechando:
        fechar();
        break;
    case Etapa::Atendendo:
    case Etapa::Fechada:
        break;
    }
}
