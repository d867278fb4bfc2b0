/*
 * Sends a message through a stored mail account, or writes it to a folder instead. Both paths
 * compose the text with TMensagemEmail; enviar() then hands it to EnviarSmtp with the account's
 * settings, while guardarNaCaixaSaida() saves it as a file. The certificates and the folder are
 * shared by the whole process and have no lock, so configurar() and definirCaixaSaida() belong
 * before the first message.
 */
#include "emailservidor.h"

#include "bancodados.h"
#include "errorequisicao.h"
#include "metodosservidor.h"
#include "segredos.h"

#include "enviosmtp.h"
#include "excecoes.h"
#include "mensagememail.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <cstdio>

namespace EmailServidor {

namespace {

QString g_certificados;
QString g_caixaSaida;

constexpr long SegundosConexao = 10;
constexpr long SegundosTotal = 30;

// One address, nothing that could add a header or a second recipient.
bool enderecoValido(const QString &endereco)
{
    static const QRegularExpression forma(QStringLiteral("^[^@\\s<>,;\"]+@[^@\\s<>,;\"]+\\.[^@\\s<>,;\"]+$"));
    return endereco.size() <= 254 && forma.match(endereco).hasMatch();
}

} // namespace

void configurar(const QString &certificados)
{
    g_certificados = certificados;
}

void definirCaixaSaida(const QString &pasta)
{
    g_caixaSaida = pasta;
}

bool enderecosValidos(const QString &destinatarios)
{
    static const QRegularExpression separadores(QStringLiteral("[,;]"));
    const QStringList enderecos = destinatarios.split(separadores, Qt::SkipEmptyParts);
    bool algum = false;
    for (const QString &e : enderecos) {
        if (e.trimmed().isEmpty())
            continue;
        if (!enderecoValido(e.trimmed()))
            return false;
        algum = true;
    }
    return algum;
}

bool enviar(qint64 conta, const QString &destinatario, const QString &assunto, const QString &texto,
            QString *detalhe)
{
    return enviar(conta, Mensagem{destinatario, assunto, texto, {}}, detalhe);
}

// A missing account raises 404, whereas a password that does not open or a failed delivery returns
// false with the reason. `detalhe` is written without a test, so it must not be null. The
// addresses are not checked with enderecosValidos() here.
bool enviar(qint64 conta, const Mensagem &mensagemServidor, QString *detalhe)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT TDESCRICAO, TEMAIL, TSERVIDOR_SMTP, NPORTA, TNOME_USUARIO, TSENHA_USUARIO, LSSL, "
                       "NTIPO_TLS FROM TCONTAS_EMAIL WHERE CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), conta}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("A conta de e-mail %1 não existe.").arg(conta));
    TEnvioSmtp envio;
    envio.servidor = q.value(2).toString();
    envio.porta = q.value(3).toInt();
    envio.usuario = q.value(4).toString();
    const QString selada = q.value(5).toString();
    // An account without a password skips the opening; one whose seal does not open stops before
    // any connection is made.
    if (!selada.isEmpty()) {
        const auto senha = Segredos::abrir(selada);
        if (!senha) {
            *detalhe = QStringLiteral("a senha guardada não abre com a chave deste servidor");
            return false;
        }
        envio.senha = *senha;
    }
    const int tls = q.value(7).toInt();
    // The stored mode counts only when LSSL is 1 and the number lies within the enum's range, so
    // the cast never makes a value outside it. Anything else means no TLS.
    envio.tls = q.value(6).toInt() == 1 && tls >= utNoTLSSupport && tls <= utUseExplicitTLS ? TIdUseTLS(tls)
                                                                                              : utNoTLSSupport;
    envio.arquivoCA = g_certificados;
    envio.remetente = q.value(1).toString();
    envio.segundosConexao = SegundosConexao;
    envio.segundosTotal = SegundosTotal;
    // The fields go by position, address before name, the reverse of the query's column order.
    TMensagemEmail mensagem{envio.remetente, q.value(0).toString(), mensagemServidor.destinatarios,
                            mensagemServidor.assunto, mensagemServidor.texto, {}, mensagemServidor.anexos};
    try {
        // Composing stays inside the try because an Exception raised there must also become
        // `detalhe` and false.
        envio.mensagem = mensagem.Montar();
        envio.destinatarios = mensagem.Destinatarios();
        const TResultadoSmtp resultado = EnviarSmtp(envio);
        *detalhe = resultado.detalhe;
        return resultado.enviado;
    } catch (const Exception &e) {
        *detalhe = e.Message();
        return false;
    }
}

QString guardarNaCaixaSaida(const QString &remetente, const Mensagem &mensagemServidor)
{
    // There is no account, so the address is a fixed one under .invalid, a reserved domain that
    // never resolves, and `remetente` takes the place of the name.
    const TMensagemEmail mensagem{QStringLiteral("caixa-de-saida@orvik.invalid"), remetente,
                                  mensagemServidor.destinatarios, mensagemServidor.assunto, mensagemServidor.texto, {},
                                  mensagemServidor.anexos};
    // The time in front sorts the folder by date, and the UUID keeps apart two messages of the
    // same second.
    const QString nome = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-"))
                         + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".eml");
    QSaveFile arquivo(QDir(g_caixaSaida).filePath(nome));
    try {
        const QByteArray texto = mensagem.Montar();
        // The folder must exist before the file opens. QSaveFile writes to a temporary file that
        // commit() renames, so a failure on the way leaves no half-written message.
        if (!QDir().mkpath(g_caixaSaida) || !arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto) != texto.size()
            || !arquivo.commit())
            throw ErroRequisicao(500, QStringLiteral("Não foi possível gravar a mensagem na caixa de saída do servidor."));
    } catch (const Exception &e) {
        // Only a failure to compose gets here: the 500 above is a std::runtime_error, not an
        // Exception, and passes this handler.
        throw ErroRequisicao(400, e.Message());
    }
    return nome;
}

QByteArray testarEmail(const Chamada &c)
{
    const qint64 conta = c.chave(0);
    const QString destinatario = c.texto(1).trimmed();
    if (!enderecoValido(destinatario))
        throw ErroRequisicao(400, QStringLiteral("O endereço de e-mail do destinatário não é válido."));
    QString detalhe;
    const bool enviado = enviar(conta, destinatario, QStringLiteral("Teste de e-mail"),
                                QStringLiteral("Esta é uma mensagem de teste da conta de e-mail do Orvik."), &detalhe);
    // The client learns only true or false; the reason goes to stderr.
    if (!enviado)
        std::fprintf(stderr, "TdmServerEmail/TestarEmail: conta %lld: %s\n", static_cast<long long>(conta),
                     detalhe.toUtf8().constData());
    return MetodosServidor::resposta(enviado);
}

} // namespace EmailServidor
