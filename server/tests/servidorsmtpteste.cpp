/*
 * Runs a scripted SMTP conversation on a thread of its own. The constructor makes a self-signed
 * certificate, writes it out for the client, binds a loopback port and starts the thread, which
 * accepts clients and serves them one at a time. Canal hides whether the bytes travel plain or
 * through TLS, so the command loop reads lines and sends replies the same way before and after
 * STARTTLS. Each finished conversation goes into a list shared with the test's thread, guarded by
 * a mutex and announced through a condition variable.
 */
#include "servidorsmtpteste.h"

#include <QTemporaryDir>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The limit for each wait on the socket, not for a whole line: a client that keeps sending small
// pieces starts a new wait with each one.
constexpr int EsperaLeituraMs = 5000;
constexpr int MaximoConexoes = 20;

// Passing the certificate as both issuer and subject is what self-signed means here. X509_add_ext
// stores a copy, so the extension made here is still ours to free.
void adicionarExtensao(X509 *certificado, int nid, const char *valor)
{
    X509V3_CTX contexto;
    X509V3_set_ctx_nodb(&contexto);
    X509V3_set_ctx(&contexto, certificado, certificado, nullptr, nullptr, 0);
    X509_EXTENSION *extensao = X509V3_EXT_conf_nid(nullptr, &contexto, nid, valor);
    X509_add_ext(certificado, extensao, -1);
    X509_EXTENSION_free(extensao);
}

// One side of the conversation: plain at first, TLS after STARTTLS.
class Canal
{
public:
    explicit Canal(int fd) : m_fd(fd) {}
    // Canal doesn't own the descriptor: it must be destroyed before the caller closes it, because
    // SSL_shutdown still writes the closing alert to it.
    ~Canal()
    {
        if (m_ssl) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
        }
    }

    // From the moment m_ssl is set, tls(), enviar() and receber() all take the encrypted path, so
    // the "220" reply to STARTTLS must be sent before this call.
    bool iniciarTls(SSL_CTX *contexto)
    {
        m_ssl = SSL_new(contexto);
        SSL_set_fd(m_ssl, m_fd);
        return SSL_accept(m_ssl) == 1;
    }
    bool tls() const { return m_ssl != nullptr; }

    void enviar(const QByteArray &texto)
    {
        if (m_ssl)
            SSL_write(m_ssl, texto.constData(), int(texto.size()));
        else
            ::send(m_fd, texto.constData(), size_t(texto.size()), MSG_NOSIGNAL);
    }

    // One line without its CRLF; false when the client went away or went quiet.
    bool linha(QByteArray &saida)
    {
        for (;;) {
            const qsizetype fim = m_buffer.indexOf("\r\n");
            if (fim >= 0) {
                saida = m_buffer.left(fim);
                // Whatever follows the CRLF stays for the next call, since one read may bring
                // several lines: "MAIL…\r\nRCPT…\r\n" yields two lines from one receber().
                m_buffer.remove(0, fim + 2);
                return true;
            }
            if (!receber())
                return false;
        }
    }

private:
    bool receber()
    {
        // Bytes OpenSSL has already decrypted no longer show on the socket. With a 10000-byte
        // record, the first read takes 4096 and leaves 5904 pending; polling then could time out
        // although data is there.
        if (!m_ssl || SSL_pending(m_ssl) == 0) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, EsperaLeituraMs) <= 0)
                return false;
        }
        char bloco[4096];
        const int n = m_ssl ? SSL_read(m_ssl, bloco, sizeof bloco) : int(::recv(m_fd, bloco, sizeof bloco, 0));
        if (n <= 0)
            return false;
        m_buffer.append(bloco, n);
        return true;
    }

    int m_fd;
    SSL *m_ssl = nullptr;
    QByteArray m_buffer;
};

} // namespace

// Keeps the OpenSSL types out of the header. The context must outlive the thread that uses it, so
// the server's destructor joins before this is destroyed.
struct ServidorSmtpTeste::Dados
{
    QTemporaryDir pasta;
    SSL_CTX *contexto = nullptr;
    int escuta = -1;

    ~Dados()
    {
        if (contexto)
            SSL_CTX_free(contexto);
    }
};

ServidorSmtpTeste::ServidorSmtpTeste() : ServidorSmtpTeste(Opcoes{})
{
}

ServidorSmtpTeste::ServidorSmtpTeste(const Opcoes &opcoes) : m_opcoes(opcoes), d(std::make_unique<Dados>())
{
    EVP_PKEY *chave = EVP_EC_gen("P-256");
    X509 *certificado = X509_new();
    // X.509 versions count from zero, so 2 means v3, the version that allows the extensions added
    // below.
    X509_set_version(certificado, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificado), 1);
    // Valid from a minute ago until an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(certificado), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificado), 3600);
    X509_set_pubkey(certificado, chave);
    X509_NAME *nome = X509_get_subject_name(certificado);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("localhost"), -1, -1,
                               0);
    X509_set_issuer_name(certificado, nome);
    adicionarExtensao(certificado, NID_basic_constraints, "critical,CA:TRUE");
    adicionarExtensao(certificado, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // Signing comes last because the signature covers the names, the key and the extensions; a
    // change after it would make the certificate fail verification.
    X509_sign(certificado, chave, EVP_sha256());

    if (FILE *f = fopen(QFile::encodeName(arquivoCertificado()).constData(), "w")) {
        PEM_write_X509(f, certificado);
        fclose(f);
    }
    d->contexto = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(d->contexto, certificado);
    SSL_CTX_use_PrivateKey(d->contexto, chave);
    // The context holds its own references to the certificate and the key, so these can be
    // released.
    X509_free(certificado);
    EVP_PKEY_free(chave);

    d->escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the kernel picks a free one and getsockname reads it back. On a
    // failure m_porta stays 0, iniciado() answers false and no thread is started.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    if (::bind(d->escuta, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0 ||
        ::listen(d->escuta, 4) != 0 ||
        ::getsockname(d->escuta, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
        return;
    m_porta = ntohs(endereco.sin_port);
    m_thread = std::thread([this] {
        for (int i = 0; i < MaximoConexoes && !m_parar; ++i) {
            pollfd p{d->escuta, POLLIN, 0};
            // Waits in steps of 100 ms so that the destructor's m_parar is noticed soon even when
            // no client ever connects.
            while (!m_parar && ::poll(&p, 1, 100) == 0) {
            }
            if (m_parar)
                break;
            const int cliente = ::accept4(d->escuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente < 0)
                continue;
            atender(cliente);
            ::close(cliente);
        }
    });
}

ServidorSmtpTeste::~ServidorSmtpTeste()
{
    // The order matters: the thread polls the listening socket and uses the TLS context, so it
    // must have ended before either goes away. A conversation under way is finished first.
    m_parar = true;
    if (m_thread.joinable())
        m_thread.join();
    if (d->escuta >= 0)
        ::close(d->escuta);
}

QString ServidorSmtpTeste::arquivoCertificado() const
{
    return d->pasta.filePath(QStringLiteral("certificado.pem"));
}

QList<ServidorSmtpTeste::Conversa> ServidorSmtpTeste::conversas(int minimo) const
{
    std::unique_lock trava(m_trava);
    // With `minimo` 0 the condition already holds and nothing is waited for. The list is returned
    // as a copy made under the lock, so the caller can read it while the thread adds more.
    m_novaConversa.wait_for(trava, std::chrono::seconds(5), [&] { return m_conversas.size() >= minimo; });
    return m_conversas;
}

void ServidorSmtpTeste::atender(int cliente)
{
    Canal canal(cliente);
    Conversa conversa;
    // Called once, after the loop, however the conversation ended: QUIT, a failed handshake or a
    // silent client. A conversation is therefore visible to conversas() only when it is over.
    auto guardar = [&] {
        std::lock_guard trava(m_trava);
        m_conversas.append(conversa);
        m_novaConversa.notify_all();
    };
    // The AUTH PLAIN token is an empty identity, the user and the password, separated by NUL
    // bytes: user "a" with password "b" gives "AGEAYg==".
    const QByteArray credenciais =
        QByteArray('\0' + m_opcoes.usuario.toUtf8() + '\0' + m_opcoes.senha.toUtf8()).toBase64();

    canal.enviar("220 orvik.test ESMTP\r\n");
    QByteArray linha;
    while (canal.linha(linha)) {
        const qsizetype espaco = linha.indexOf(' ');
        const QByteArray comando = (espaco < 0 ? linha : linha.left(espaco)).toUpper();
        conversa.comandos << QString::fromUtf8(comando == "AUTH" ? comando : linha);
        if (comando == "EHLO") {
            QByteArray r = "250-orvik.test\r\n";
            if (canal.tls())
                r += "250-AUTH PLAIN\r\n";
            else if (m_opcoes.oferecerStartTls)
                r += "250-STARTTLS\r\n";
            // In a multi-line reply a hyphen after the code announces more lines and a space marks
            // the last, so this line must stay at the end.
            canal.enviar(r + "250 8BITMIME\r\n");
        } else if (comando == "STARTTLS" && m_opcoes.oferecerStartTls && !canal.tls()) {
            canal.enviar("220 2.0.0 Ready to start TLS\r\n");
            if (!canal.iniciarTls(d->contexto))
                break;
            conversa.tlsIniciado = true;
        } else if (comando == "AUTH" && canal.tls()) {
            // "AUTH PLAIN " takes 11 characters. The token may follow on the same line, or come
            // alone on the next one after an empty 334 challenge; both forms are accepted.
            QByteArray resposta = linha.mid(11).trimmed();
            if (resposta.isEmpty()) {
                canal.enviar("334 \r\n");
                if (!canal.linha(resposta))
                    break;
            }
            conversa.autenticado = resposta == credenciais;
            canal.enviar(conversa.autenticado ? "235 2.7.0 Authentication successful\r\n"
                                              : "535 5.7.8 Authentication credentials invalid\r\n");
        } else if (comando == "MAIL") {
            // Skips the 10 characters of "MAIL FROM:", so "MAIL FROM:<a@b>" is kept as "<a@b>",
            // brackets included. The sender is recorded even when the reply is 530.
            conversa.remetente = QString::fromUtf8(linha.mid(10));
            canal.enviar(conversa.autenticado ? "250 OK\r\n" : "530 5.7.0 Authentication required\r\n");
        } else if (comando == "RCPT") {
            conversa.destinatarios << QString::fromUtf8(linha.mid(8));
            canal.enviar("250 OK\r\n");
        } else if (comando == "DATA") {
            canal.enviar("354 End data with <CR><LF>.<CR><LF>\r\n");
            // SMTP clients double a dot that starts a line so that it can't be taken for the end;
            // "..fim" is stored as ".fim".
            while (canal.linha(linha) && linha != ".")
                conversa.mensagem += (linha.startsWith("..") ? linha.mid(1) : linha) + "\r\n";
            canal.enviar("250 OK queued\r\n");
        } else if (comando == "QUIT") {
            canal.enviar("221 Bye\r\n");
            break;
        } else {
            // AUTH before TLS and a second STARTTLS also end up here, because their conditions
            // above fail.
            canal.enviar("502 5.5.2 Command not recognized\r\n");
        }
    }
    guardar();
}
