#pragma once

#include "opcoesservidor.h"
#include "requisicaohttp.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class FilaAtendimento;

// One client connection of the HTTP server. Reading, timing and writing
// happen on the server's I/O thread without holding a worker: an idle or
// slow peer costs a socket and a buffer, never a worker. A request whose
// head (and body) has arrived goes to a worker (AtendimentoHttp), which
// writes the answer itself when the socket takes it at once, and serves the
// client's next requests as long as they follow at once (a busy client
// costs no trip through the I/O thread); a connection that falls quiet, or
// has had the worker for a while, goes back to the I/O thread.
//
// Deadlines: an idle connection (between requests, or before the first)
// is closed after LimitesServidor::esperaOciosa seconds; a request head must
// arrive whole within prazoCabecalho seconds of its first byte, however it
// trickles in (408); a body or an answer may stall for tempoEspera seconds
// at most.
class ConexaoHttp final : public std::enable_shared_from_this<ConexaoHttp>
{
public:
    // What every connection of a server shares.
    struct Ambiente
    {
        boost::asio::io_context &io;
        const LimitesServidor &limites;
        FilaAtendimento &atendentes;
        // Called once on the I/O thread when the connection has ended.
        std::function<void(ConexaoHttp &)> encerrada;
        // The server stops: no connection waits for another request.
        std::atomic<bool> parando = false;
    };

    ConexaoHttp(Ambiente &ambiente, boost::asio::ip::tcp::socket soquete, std::string endereco);
    ~ConexaoHttp();
    ConexaoHttp(const ConexaoHttp &) = delete;
    ConexaoHttp &operator=(const ConexaoHttp &) = delete;

    // On the I/O thread: waits for the first request.
    void iniciar();
    // On the I/O thread: ends the connection now, or after the answer of
    // the request being served.
    void encerrar();

    const std::string &endereco() const { return m_endereco; }

    // Answers a connection that is not served (too many from its address)
    // with `status` and `mensagem`, as far as the socket takes it at once,
    // and closes it.
    static void recusar(boost::asio::ip::tcp::socket &soquete, int status, const QString &mensagem);

private:
    enum class Etapa { Ociosa, Cabecalho, Corpo, Atendendo, Escrevendo, Fechando, Fechada };
    using Analisador = boost::beast::http::request_parser<boost::beast::http::string_body>;

    void novaAnalise();
    void esperarRequisicao();
    void ler();
    void lido(const boost::system::error_code &erro, std::size_t bytes);
    void analisar();
    void cabecalhoPronto();
    // Fills the request from the parsed head; the answer when it must be
    // refused as it is.
    std::optional<RespostaHttp> prepararRequisicao();
    void lerCorpo();
    void corpoPronto();
    void despachar(bool conferirAntes);
    // On a worker: serves the request, and the next ones while they follow
    // at once.
    void atender(bool conferirAntes);
    bool tomarProxima(std::optional<RespostaHttp> *recusa);
    RespostaHttp recusaDaAnalise(const boost::system::error_code &erro);
    void recusarAnalise(const boost::system::error_code &erro);

    // Called by whoever holds the connection: a worker, or the I/O thread
    // for the transport's own refusals.
    bool escreverResposta(const RespostaHttp &resposta);
    void enviar(const RespostaHttp &resposta);
    void continuarEscrita();
    bool escreverSemEsperar();
    std::size_t totalSaida() const;
    std::array<boost::asio::const_buffer, 2> restante() const;
    void respondido();
    void encerrarEnvio();
    void fechar();

    void armar(int segundos);
    void desarmar();
    void expirou();

    Ambiente &m_ambiente;
    boost::asio::ip::tcp::socket m_soquete;
    boost::asio::steady_timer m_relogio;
    std::uint64_t m_geracao = 0;
    bool m_prazoCorrendo = false;
    std::string m_endereco;
    Etapa m_etapa = Etapa::Ociosa;

    boost::beast::flat_buffer m_entrada;
    bool m_lendo = false;
    std::optional<Analisador> m_analisador;
    RequisicaoHttp m_requisicao;
    bool m_manter = false;

    std::string m_saidaCabecalho;
    std::shared_ptr<const QByteArray> m_saidaCorpo;
    std::size_t m_enviados = 0;
    bool m_fecharDepois = false;
    bool m_falhaEscrita = false;
};
