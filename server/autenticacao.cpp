#include "autenticacao.h"

#include "bancodados.h"
#include "uobjacesso.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>

#include <sodium.h>

#include <array>

namespace Autenticacao {

namespace {

constexpr qint64 validadeMs = 30 * 1000;

struct Verificado
{
    Sessao sessao;
    qint64 expira = 0;
};

QMutex g_mutexCache;
QHash<QByteArray, Verificado> g_cache;
// Slow hashes run one at a time: a burst of new connections must not take
// 64 MiB each at once.
QMutex g_mutexVerificacao;
std::array<unsigned char, crypto_generichash_KEYBYTES> g_chaveCache;

QByteArray chaveCache(const QByteArray &login, const QByteArray &senha)
{
    QByteArray entrada = login + '\0' + senha;
    QByteArray saida(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(saida.data()), saida.size(),
                       reinterpret_cast<const unsigned char *>(entrada.constData()), entrada.size(),
                       g_chaveCache.data(), g_chaveCache.size());
    sodium_memzero(entrada.data(), entrada.size());
    return saida;
}

std::optional<Sessao> doCache(const QByteArray &chave)
{
    QMutexLocker trava(&g_mutexCache);
    const auto it = g_cache.constFind(chave);
    if (it == g_cache.constEnd() || it->expira < QDateTime::currentMSecsSinceEpoch())
        return std::nullopt;
    return it->sessao;
}

std::optional<Sessao> verificar(const QString &login, const QString &senha)
{
    const QString scramble = TCriptografia().Criptografar(senha);
    const QByteArray scrambleUtf8 = scramble.toUtf8();
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE, TCHAVEACESSO FROM TUSUARIOS WHERE TDESCRICAO = :LOGIN AND LATIVO = 1"),
        {{QStringLiteral("LOGIN"), login}});
    while (q.next()) {
        const QByteArray hash = q.value(1).toString().toUtf8();
        if (hash.isEmpty())
            continue;
        if (crypto_pwhash_str_verify(hash.constData(), scrambleUtf8.constData(), scrambleUtf8.size()) == 0)
            return Sessao{q.value(0).toLongLong(), login, {}};
    }
    return std::nullopt;
}

} // namespace

bool iniciar()
{
    if (sodium_init() < 0)
        return false;
    randombytes_buf(g_chaveCache.data(), g_chaveCache.size());
    return true;
}

std::optional<Sessao> autenticar(const std::string &cabecalho)
{
    static const std::string prefixo = "Basic ";
    if (cabecalho.size() <= prefixo.size() || cabecalho.compare(0, prefixo.size(), prefixo) != 0)
        return std::nullopt;
    const QByteArray par = QByteArray::fromBase64(QByteArray::fromStdString(cabecalho.substr(prefixo.size())).trimmed(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype doisPontos = par.indexOf(':');
    if (doisPontos <= 0)
        return std::nullopt;
    const QByteArray login = par.left(doisPontos);
    const QByteArray senha = par.mid(doisPontos + 1);
    if (senha.isEmpty())
        return std::nullopt;
    const QByteArray chave = chaveCache(login, senha);
    if (auto sessao = doCache(chave))
        return sessao;

    QMutexLocker travaVerificacao(&g_mutexVerificacao);
    if (auto sessao = doCache(chave))
        return sessao;
    auto sessao = verificar(QString::fromUtf8(login), QString::fromUtf8(senha));
    if (sessao) {
        QMutexLocker trava(&g_mutexCache);
        g_cache.insert(chave, {*sessao, QDateTime::currentMSecsSinceEpoch() + validadeMs});
    }
    return sessao;
}

QString hashDaChave(const QString &scramble)
{
    const QByteArray utf8 = scramble.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        qFatal("Memória insuficiente para calcular o hash da chave de acesso.");
    return QString::fromLatin1(hash);
}

void esquecerVerificados()
{
    QMutexLocker trava(&g_mutexCache);
    g_cache.clear();
}

} // namespace Autenticacao
