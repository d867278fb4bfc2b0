/*
 * Opens a PKCS#12 file with OpenSSL and extracts the serial number of its certificate as text. The
 * reading goes in stages (file, structure, password, certificate, serial number), and a stage that
 * fails returns at once with a result code, which MensagemErro turns into the text for the user.
 * What OpenSSL allocates is held by smart pointers whose deleter is the matching free function, so
 * the early returns release it too.
 */
#include "certificadodigital.h"

#include <QByteArray>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>

namespace {

template <auto liberar>
struct Liberar
{
    template <typename T>
    void operator()(T *p) const
    {
        liberar(p);
    }
};

template <typename T, auto liberar>
using Posse = std::unique_ptr<T, Liberar<liberar>>;

// The stack needs a second argument to free its elements, so this wrapper gives Liberar the
// one-pointer function it calls.
void liberarPilha(STACK_OF(X509) * pilha)
{
    sk_X509_pop_free(pilha, X509_free);
}

// OPENSSL_free is a macro and cannot be a template argument, hence the function.
void liberarTexto(char *texto)
{
    OPENSSL_free(texto);
}

} // namespace

TLeituraCertificado TLeituraCertificado::Ler(const QString &arquivo, const QString &pin)
{
    // Starts as ArquivoIlegivel, so a file that does not open returns without setting a result.
    TLeituraCertificado leitura;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return leitura;
    const QByteArray conteudo = f.readAll();
    // The BIO reads conteudo in place without copying it, so the array must outlive it.
    Posse<BIO, BIO_free_all> entrada(BIO_new_mem_buf(conteudo.constData(), int(conteudo.size())));
    Posse<PKCS12, PKCS12_free> pacote(entrada ? d2i_PKCS12_bio(entrada.get(), nullptr) : nullptr);
    if (!pacote) {
        leitura.resultado = Resultado::ArquivoInvalido;
        return leitura;
    }
    QByteArray senha = pin.toUtf8();
    // A file without a password opens with none as well as with an empty one.
    const char *textoSenha = senha.isEmpty() && PKCS12_verify_mac(pacote.get(), nullptr, 0) ? nullptr : senha.constData();
    EVP_PKEY *chave = nullptr;
    X509 *certificado = nullptr;
    STACK_OF(X509) *cadeia = nullptr;
    // Failing either the MAC check or the parse is reported as PinIncorreto.
    const bool aberto = PKCS12_verify_mac(pacote.get(), textoSenha, textoSenha ? int(senha.size()) : 0)
                        && PKCS12_parse(pacote.get(), textoSenha, &chave, &certificado, &cadeia);
    // textoSenha may point into this buffer, so it is wiped only after its last use.
    OPENSSL_cleanse(senha.data(), size_t(senha.size()));
    // Ownership is taken before aberto is tested, so each return below frees these.
    Posse<EVP_PKEY, EVP_PKEY_free> posseChave(chave);
    Posse<X509, X509_free> posseCertificado(certificado);
    Posse<STACK_OF(X509), liberarPilha> posseCadeia(cadeia);
    if (!aberto) {
        leitura.resultado = Resultado::PinIncorreto;
        return leitura;
    }
    // The parse can succeed and still leave no certificate, as when the package holds no private
    // key to match one with.
    if (!certificado) {
        leitura.resultado = Resultado::SemCertificado;
        return leitura;
    }
    Posse<BIGNUM, BN_free> serie(ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificado), nullptr));
    // BN_bn2hex writes whole bytes, so serial number 10 becomes "0A".
    Posse<char, liberarTexto> hexa(serie ? BN_bn2hex(serie.get()) : nullptr);
    if (!hexa) {
        leitura.resultado = Resultado::SemCertificado;
        return leitura;
    }
    leitura.resultado = Resultado::Lido;
    leitura.numeroSerie = QString::fromLatin1(hexa.get()).toUpper();
    return leitura;
}

QString TLeituraCertificado::MensagemErro() const
{
    switch (resultado) {
    case Resultado::ArquivoIlegivel:
        return QStringLiteral("Não foi possível ler o arquivo do certificado digital.");
    case Resultado::ArquivoInvalido:
        return QStringLiteral("O arquivo escolhido não é um certificado digital PKCS#12 (.pfx ou .p12) válido.");
    case Resultado::PinIncorreto:
        return QStringLiteral("O PIN informado não confere com o certificado digital escolhido.");
    case Resultado::SemCertificado:
        return QStringLiteral("O arquivo escolhido não contém um certificado digital.");
    case Resultado::Lido:
        break;
    }
    return {};
}
