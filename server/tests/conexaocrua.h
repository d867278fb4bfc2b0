#pragma once

// A raw TCP connection to a test server from a chosen loopback address
// (127.0.0.N: every one of them reaches the server, and the server counts
// its connections per address), for what an HTTP client library does not
// do: send a request head a byte at a time, stay silent, hold a connection
// open, or read a refusal as it comes.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <vector>
#include <utility>

class ConexaoCrua final
{
public:
    ConexaoCrua(const char *origem, int porta)
    {
        m_descritor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, origem, &local.sin_addr);
        sockaddr_in servidor{};
        servidor.sin_family = AF_INET;
        servidor.sin_port = htons(quint16(porta));
        servidor.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_descritor, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
            || ::connect(m_descritor, reinterpret_cast<sockaddr *>(&servidor), sizeof servidor) != 0) {
            ::close(m_descritor);
            m_descritor = -1;
        }
    }
    ConexaoCrua(ConexaoCrua &&outra) noexcept
        : m_descritor(std::exchange(outra.m_descritor, -1)), m_recebido(std::move(outra.m_recebido)),
          m_fechada(outra.m_fechada) {}
    ConexaoCrua &operator=(ConexaoCrua &&outra) noexcept
    {
        fechar();
        m_descritor = std::exchange(outra.m_descritor, -1);
        m_recebido = std::move(outra.m_recebido);
        m_fechada = outra.m_fechada;
        return *this;
    }
    ConexaoCrua(const ConexaoCrua &) = delete;
    ConexaoCrua &operator=(const ConexaoCrua &) = delete;
    ~ConexaoCrua() { fechar(); }

    bool conectada() const { return m_descritor >= 0; }
    // The server closed it (or it never connected).
    bool fechadaPeloServidor() const { return m_fechada || m_descritor < 0; }
    const QByteArray &recebido() const { return m_recebido; }

    bool enviar(QByteArrayView dados)
    {
        return m_descritor >= 0 && ::send(m_descritor, dados.data(), size_t(dados.size()), MSG_NOSIGNAL) == dados.size();
    }

    void fechar()
    {
        if (m_descritor >= 0)
            ::close(m_descritor);
        m_descritor = -1;
    }

    // Reads what arrived within `ms`; true when something arrived or the
    // server closed the connection.
    bool receber(int ms)
    {
        if (m_descritor < 0 || m_fechada)
            return false;
        pollfd p{m_descritor, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return false;
        char bloco[16384];
        const ssize_t n = ::recv(m_descritor, bloco, sizeof bloco, 0);
        if (n <= 0)
            m_fechada = true;
        else
            m_recebido.append(bloco, n);
        return true;
    }

    // Waits up to `ms` for any of them to receive something or be closed,
    // and reads what arrived on each.
    static void receberTodas(std::vector<ConexaoCrua> &conexoes, int ms)
    {
        std::vector<pollfd> espera;
        for (const ConexaoCrua &c : conexoes) {
            if (!c.fechadaPeloServidor())
                espera.push_back({c.m_descritor, POLLIN, 0});
        }
        if (espera.empty() || ::poll(espera.data(), espera.size(), ms) <= 0)
            return;
        for (ConexaoCrua &c : conexoes)
            c.receber(0);
    }

    // The status of the answer received so far, if its first line arrived.
    std::optional<int> status() const
    {
        if (!m_recebido.startsWith("HTTP/1.") || m_recebido.indexOf("\r\n") < 12)
            return std::nullopt;
        return m_recebido.mid(9, 3).toInt();
    }
    // The body of a whole answer received so far (by its Content-Length),
    // or nothing.
    std::optional<QByteArray> corpo() const
    {
        const qsizetype fim = m_recebido.indexOf("\r\n\r\n");
        if (fim < 0)
            return std::nullopt;
        const QByteArray cabecalho = m_recebido.left(fim).toLower();
        const qsizetype tamanho = cabecalho.indexOf("content-length:");
        if (tamanho < 0)
            return std::nullopt;
        const qsizetype quebra = cabecalho.indexOf("\r\n", tamanho);
        const qsizetype n = cabecalho.mid(tamanho + 15, quebra < 0 ? -1 : quebra - tamanho - 15).trimmed().toLongLong();
        if (m_recebido.size() < fim + 4 + n)
            return std::nullopt;
        return m_recebido.mid(fim + 4, n);
    }

private:
    int m_descritor = -1;
    QByteArray m_recebido;
    bool m_fechada = false;
};
