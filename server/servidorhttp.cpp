/*
 * Accepts TCP connections, limits them per client address and passes each to a ConexaoHttp, with a
 * pool of workers beside the I/O loop. The caller first binds with vincular and then calls servir,
 * which blocks until the server has stopped. Connections report their end through a callback,
 * which keeps the open map and the per-address counts right. On a stop the loop runs on until the
 * last connection has reported, as a work guard holds it open until then.
 */
#include "servidorhttp.h"

#include "conexaohttp.h"
#include "filaatendimento.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <optional>
#include <unordered_map>
#include <vector>

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

namespace {

// Every worker keeps one database connection, and PostgreSQL's default
// limit is 100 for all servers on the machine.
constexpr int Atendentes = 32;

} // namespace

// The server's whole state. Member order matters: the I/O context is built before the guard,
// acceptor and timer that use it, and destroyed after them.
struct ServidorHttp::Dados
{
    explicit Dados(const LimitesServidor &l)
        : limites(l), trabalho(asio::make_work_guard(io)), aceitador(io), pausa(io)
    {
        ambiente.encerrada = [this](ConexaoHttp &c) { encerrada(c); };
    }

    void aceitar();
    void receber(tcp::socket soquete);
    void encerrada(ConexaoHttp &conexao);
    void parar();

    LimitesServidor limites;
    asio::io_context io{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> trabalho;
    FilaAtendimento atendentes{Atendentes};
    ConexaoHttp::Ambiente ambiente{io, limites, atendentes, {}};
    tcp::acceptor aceitador;
    // After a failed accept (no descriptor left), a short pause before the
    // next one.
    asio::steady_timer pausa;
    // Only the I/O thread touches these.
    std::unordered_map<std::string, int> porEndereco;
    // Weak pointers, so that the map does not keep a connection alive. The raw key stays valid
    // because encerrada removes it.
    std::unordered_map<ConexaoHttp *, std::weak_ptr<ConexaoHttp>> abertas;
};

// One accept is pending at a time; each completed one starts the next, directly or after the
// pause.
void ServidorHttp::Dados::aceitar()
{
    aceitador.async_accept([this](const error_code &erro, tcp::socket soquete) {
        // Tested before the error, because closing the acceptor also completes this accept with
        // one, and a retry must not follow.
        if (!aceitador.is_open())
            return;
        if (erro) {
            pausa.expires_after(std::chrono::milliseconds(100));
            pausa.async_wait([this](const error_code &e) {
                // A cancelled wait arrives with an error, so parar ends the retries too.
                if (!e)
                    aceitar();
            });
            return;
        }
        receber(std::move(soquete));
        aceitar();
    });
}

void ServidorHttp::Dados::receber(tcp::socket soquete)
{
    error_code erro;
    // The peer may already be gone; returning then destroys the socket, which closes it, and
    // nothing has been counted.
    const tcp::endpoint ponta = soquete.remote_endpoint(erro);
    if (erro)
        return;
    asio::ip::address ip = ponta.address();
    // An IPv4 client that comes in through an IPv6 socket is put back in IPv4 form, so both ways
    // share one count.
    if (ip.is_v6() && ip.to_v6().is_v4_mapped())
        ip = asio::ip::make_address_v4(asio::ip::v4_mapped, ip.to_v6());
    std::string endereco = ip.to_string();
    // A new address starts at zero. With a limit of 2, the third simultaneous connection is
    // refused and leaves the count at 2.
    int &quantas = porEndereco[endereco];
    if (quantas >= limites.conexoesPorEndereco) {
        ConexaoHttp::recusar(soquete, 503,
                             QStringLiteral("Há conexões demais abertas a partir do endereço %1 (no máximo %2). Tente "
                                            "novamente em instantes.")
                                 .arg(QString::fromStdString(endereco))
                                 .arg(limites.conexoesPorEndereco));
        return;
    }
    ++quantas;
    // Small answers must not wait for the peer's delayed acknowledgement.
    soquete.set_option(tcp::no_delay(true), erro);
    soquete.non_blocking(true, erro);
    auto conexao = std::make_shared<ConexaoHttp>(ambiente, std::move(soquete), std::move(endereco));
    // Registered before iniciar, so that a connection ending at once finds its entry to remove.
    abertas.emplace(conexao.get(), conexao);
    conexao->iniciar();
}

// Undoes what receber counted, so it must run once for each registered connection; a second call
// would lower the count of another one from the same address.
void ServidorHttp::Dados::encerrada(ConexaoHttp &conexao)
{
    abertas.erase(&conexao);
    const auto it = porEndereco.find(conexao.endereco());
    if (it != porEndereco.end() && --it->second <= 0)
        porEndereco.erase(it);
    if (ambiente.parando && abertas.empty())
        trabalho.reset();
}

void ServidorHttp::Dados::parar()
{
    ambiente.parando = true;
    error_code erro;
    aceitador.close(erro);
    pausa.cancel();
    // Closing a connection takes it out of the map.
    std::vector<std::shared_ptr<ConexaoHttp>> todas;
    // Closing changes the map, which would break a loop running over it. The strong pointers
    // gathered here also keep each connection alive while it is closed.
    for (const auto &[ponteiro, fraca] : abertas) {
        if (auto c = fraca.lock())
            todas.push_back(std::move(c));
    }
    for (const auto &c : todas)
        c->encerrar();
    // With no connection open, no callback will come to release the guard, so it is done here.
    if (abertas.empty())
        trabalho.reset();
}

ServidorHttp::ServidorHttp(const LimitesServidor &limites)
    : d(std::make_unique<Dados>(limites))
{
}

// Defined here because unique_ptr needs the complete Dados to delete it.
ServidorHttp::~ServidorHttp() = default;

// Returns the port actually bound, so port 0 yields the one the system chose, or -1 on failure.
// Only the first resolved address is tried.
int ServidorHttp::vincular(const QString &host, int porta)
{
    error_code erro;
    tcp::resolver resolvedor(d->io);
    const auto enderecos = resolvedor.resolve(host.toStdString(), std::to_string(porta), tcp::resolver::passive, erro);
    if (erro || enderecos.empty())
        return -1;
    const tcp::endpoint ponta = *enderecos.begin();
    d->aceitador.open(ponta.protocol(), erro);
    // Each step runs only if the one before succeeded, so the first error is the one that reaches
    // the test below.
    if (!erro)
        d->aceitador.set_option(tcp::acceptor::reuse_address(true), erro);
    if (!erro)
        d->aceitador.bind(ponta, erro);
    if (!erro)
        d->aceitador.listen(asio::socket_base::max_listen_connections, erro);
    if (erro) {
        d->aceitador.close(erro);
        return -1;
    }
    return d->aceitador.local_endpoint().port();
}

void ServidorHttp::servir()
{
    d->aceitar();
    // Returns when the guard is gone and no handler is left; only then are the workers shut down.
    d->io.run();
    d->atendentes.encerrar();
}

void ServidorHttp::parar()
{
    // Posted to the loop, so that a call from another thread does not touch the maps outside the
    // I/O thread. It returns without waiting for the stop.
    asio::post(d->io, [this] { d->parar(); });
}
