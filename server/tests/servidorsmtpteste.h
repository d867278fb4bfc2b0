#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// A small SMTP server on a free loopback port for tests: it offers STARTTLS
// with a throw-away self-signed certificate for 127.0.0.1, asks for AUTH
// only once the connection is encrypted, and keeps what it was told. Each
// read waits a few seconds at most, so a client that stops talking never
// hangs a test.
class ServidorSmtpTeste final
{
public:
    struct Opcoes
    {
        bool oferecerStartTls = true;
        QString usuario = QStringLiteral("relatorios@orvik.test");
        QString senha = QStringLiteral("s3nh@-secreta");
    };

    ServidorSmtpTeste();
    explicit ServidorSmtpTeste(const Opcoes &opcoes);
    ~ServidorSmtpTeste();
    ServidorSmtpTeste(const ServidorSmtpTeste &) = delete;
    ServidorSmtpTeste &operator=(const ServidorSmtpTeste &) = delete;

    bool iniciado() const { return m_porta > 0; }
    int porta() const { return m_porta; }
    // The certificate (PEM) the client must trust.
    QString arquivoCertificado() const;

    struct Conversa
    {
        // The commands in order; an AUTH line is kept as "AUTH" alone.
        QStringList comandos;
        bool tlsIniciado = false;
        bool autenticado = false;
        QString remetente;
        QStringList destinatarios;
        // The DATA content, without the final ".".
        QByteArray mensagem;
    };
    // The conversations so far, the last one last, once there are at least
    // `minimo` of them (the server may still be finishing one when the
    // client is done) or a few seconds went by.
    QList<Conversa> conversas(int minimo = 0) const;

private:
    struct Dados;
    void atender(int cliente);

    Opcoes m_opcoes;
    std::unique_ptr<Dados> d;
    int m_porta = 0;
    std::atomic<bool> m_parar = false;
    std::thread m_thread;
    mutable std::mutex m_trava;
    mutable std::condition_variable m_novaConversa;
    QList<Conversa> m_conversas;
};
