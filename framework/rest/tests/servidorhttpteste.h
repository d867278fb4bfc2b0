#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <mutex>
#include <thread>

// A scripted HTTP server on a free loopback port: it records the last
// request and answers what the test told it to.
class ServidorHttpTeste final
{
public:
    struct Requisicao
    {
        QString metodo;
        QString alvo; // the raw request target, before any decoding
        QByteArray corpo;
        QString autorizacao;
        QByteArray agente;
    };

    struct Resposta
    {
        int status = 200;
        QByteArray corpo = "[]";
        int atrasoMs = 0;
        QByteArray tipo = "application/json";
        // The Location header, for a redirection.
        QByteArray local;
    };

    ServidorHttpTeste()
    {
        auto tratar = [this](const httplib::Request &req, httplib::Response &res) {
            Resposta r;
            {
                std::lock_guard trava(m_trava);
                m_ultima = {QString::fromStdString(req.method), QString::fromStdString(req.target),
                            QByteArray::fromStdString(req.body),
                            QString::fromStdString(req.get_header_value("Authorization")),
                            QByteArray::fromStdString(req.get_header_value("User-Agent"))};
                r = m_resposta;
            }
            if (r.atrasoMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(r.atrasoMs));
            res.status = r.status;
            if (!r.local.isEmpty())
                res.set_header("Location", r.local.toStdString());
            res.set_content(r.corpo.toStdString(), r.tipo.toStdString());
        };
        m_servidor.Get(".*", tratar);
        m_servidor.Post(".*", tratar);
        m_servidor.Put(".*", tratar);
        m_servidor.Delete(".*", tratar);
        m_porta = m_servidor.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_servidor.listen_after_bind(); });
        // stop() does nothing before the loop runs, and the loop would then
        // never end: a server destroyed unused must find it running.
        QElapsedTimer relogio;
        relogio.start();
        while (!m_servidor.is_running() && relogio.elapsed() < 5000)
            std::this_thread::yield();
    }

    ~ServidorHttpTeste()
    {
        m_servidor.stop();
        m_thread.join();
    }

    int porta() const { return m_porta; }

    void responder(const QByteArray &corpo, int status = 200, int atrasoMs = 0)
    {
        Resposta r;
        r.status = status;
        r.corpo = corpo;
        r.atrasoMs = atrasoMs;
        responder(r);
    }

    void responder(const Resposta &resposta)
    {
        std::lock_guard trava(m_trava);
        m_resposta = resposta;
    }

    Requisicao ultima() const
    {
        std::lock_guard trava(m_trava);
        return m_ultima;
    }

private:
    httplib::Server m_servidor;
    std::thread m_thread;
    int m_porta = 0;
    mutable std::mutex m_trava;
    Resposta m_resposta;
    Requisicao m_ultima;
};
