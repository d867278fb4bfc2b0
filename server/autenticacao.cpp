/*
 * Turns a Basic header into a session, paying for a slow hash only when the pair was not verified
 * lately. autenticar looks in the cache, takes the verification lock, looks again and then asks
 * verificar, which tries the active users of that login and replaces keys in the old format. The
 * cache and its random key belong to the process, and iniciar must fill that key before the first
 * login. Where both locks are needed, g_mutexVerificacao is taken before g_mutexCache.
 */
#include "autenticacao.h"

#include "bancodados.h"
#include "uobjacesso.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace Autenticacao {

namespace {

// Counted from the verification and not extended by use, so a busy client goes through the slow
// hash again after 30 seconds.
constexpr qint64 validadeMs = 30 * 1000;

struct Verificado
{
    Sessao sessao;
    // The stored key the pair opened.
    QString guardada;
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
    // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise give the
    // same input. It works because autenticar refuses a pair that contains a NUL.
    QByteArray entrada = login + '\0' + senha;
    QByteArray saida(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char *>(saida.data()), saida.size(),
                       reinterpret_cast<const unsigned char *>(entrada.constData()), entrada.size(),
                       g_chaveCache.data(), g_chaveCache.size());
    sodium_memzero(entrada.data(), entrada.size());
    return saida;
}

// The stored key of an active user; empty for none.
QString chaveGuardada(qint64 usuario)
{
    QString guardada;
    BancoDados::instancia().ler(QStringLiteral("SELECT TCHAVEACESSO FROM TUSUARIOS WHERE CHAVE = :USUARIO AND LATIVO = 1"),
                                {{QStringLiteral("USUARIO"), usuario}}, [&](LeitorLinhas &linha) {
                                    if (linha.proxima())
                                        guardada = linha.valor(0).toString();
                                });
    return guardada;
}

// A remembered pair holds only while the user's stored key is the one it
// opened and the user is active: several server processes may serve one
// database, and a password changed or a user deactivated through another
// one must take effect at once here too (one read by key per request).
std::optional<Sessao> doCache(const QByteArray &chave)
{
    Verificado v;
    {
        QMutexLocker trava(&g_mutexCache);
        const auto it = g_cache.constFind(chave);
        if (it == g_cache.constEnd() || it->expira < QDateTime::currentMSecsSinceEpoch())
            return std::nullopt;
        // Copied under the lock, so that the database read below runs without it and other logins
        // need not wait.
        v = *it;
    }
    if (chaveGuardada(v.sessao.usuario) != v.guardada) {
        QMutexLocker trava(&g_mutexCache);
        g_cache.remove(chave);
        return std::nullopt;
    }
    return v.sessao;
}

const QByteArray marcaSenha = QByteArrayLiteral("senha:");

bool confere(const QByteArray &hash, const QByteArray &texto)
{
    return crypto_pwhash_str_verify(hash.constData(), texto.constData(), texto.size()) == 0;
}

Conferencia conferirGuardada(const QString &guardada, const QByteArray &senhaUtf8, const QString &senha)
{
    const QByteArray hash = guardada.toUtf8();
    if (hash.startsWith(marcaSenha))
        return confere(hash.mid(marcaSenha.size()), senhaUtf8) ? Conferencia::Confere : Conferencia::NaoConfere;
    if (hash.startsWith("$argon2"))
        return confere(hash, TCriptografia().Criptografar(senha).toUtf8()) ? Conferencia::Confere
                                                                            : Conferencia::NaoConfere;
    // An empty key answers SemSenha; a non-empty one in neither format matches no password.
    return hash.isEmpty() ? Conferencia::SemSenha : Conferencia::NaoConfere;
}

// The stored value of an earlier version is replaced only while it is still
// the one that was verified; answers the new stored value, empty when
// another change came first.
QString trocarChaveAntiga(qint64 usuario, const QString &antiga, const QString &senha)
{
    // Hashed before the transaction opens, so the slow step does not hold it open.
    const QString nova = hashDaSenha(senha);
    BancoDados::Transacao transacao;
    const QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("UPDATE TUSUARIOS SET TCHAVEACESSO = :NOVA WHERE CHAVE = :USUARIO AND TCHAVEACESSO = :ANTIGA"),
        {{QStringLiteral("NOVA"), nova},
         {QStringLiteral("USUARIO"), usuario},
         {QStringLiteral("ANTIGA"), antiga}});
    const bool trocada = q.numRowsAffected() == 1;
    transacao.confirmar();
    return trocada ? nova : QString();
}

std::optional<Verificado> verificar(const QString &login, const QString &senha)
{
    const QByteArray senhaUtf8 = senha.toUtf8();
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE, TCHAVEACESSO FROM TUSUARIOS WHERE TDESCRICAO = :LOGIN AND LATIVO = 1"),
        {{QStringLiteral("LOGIN"), login}});
    // The query may give more than one row for a login; a key that does not match moves on to the
    // next row instead of refusing.
    while (q.next()) {
        const QString guardada = q.value(1).toString();
        const Sessao sessao{q.value(0).toLongLong(), login, {}};
        if (conferirGuardada(guardada, senhaUtf8, senha) != Conferencia::Confere)
            continue;
        if (!guardada.startsWith(QLatin1String(marcaSenha))) {
            // When another change came first, guardada comes back empty: this login still
            // succeeds, but autenticar leaves it out of the cache.
            return Verificado{sessao, trocarChaveAntiga(sessao.usuario, guardada, senha), 0};
        }
        return Verificado{sessao, guardada, 0};
    }
    return std::nullopt;
}

} // namespace

bool iniciar()
{
    // sodium_init answers 1 when the library was already started, so only a negative value is a
    // failure.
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
    // The first colon splits, so "ana:x:y" is login "ana" with password "x:y". A value that fails
    // to decode is empty and gives -1, refused together with an empty login (0).
    const qsizetype doisPontos = par.indexOf(':');
    if (doisPontos <= 0)
        return std::nullopt;
    const QByteArray login = par.left(doisPontos);
    const QByteArray senha = par.mid(doisPontos + 1);
    if (senha.isEmpty() || par.contains('\0'))
        return std::nullopt;
    const QByteArray chave = chaveCache(login, senha);
    if (auto sessao = doCache(chave))
        return sessao;

    QMutexLocker travaVerificacao(&g_mutexVerificacao);
    // Requests with one pair that arrive together wait at the lock while the first is verified;
    // this second look lets the others use its result instead of hashing again.
    if (auto sessao = doCache(chave))
        return sessao;
    auto verificado = verificar(QString::fromUtf8(login), QString::fromUtf8(senha));
    if (!verificado)
        return std::nullopt;
    // A pair whose stored key changed meanwhile is not remembered.
    if (verificado->guardada.isEmpty())
        return verificado->sessao;
    verificado->expira = QDateTime::currentMSecsSinceEpoch() + validadeMs;
    QMutexLocker trava(&g_mutexCache);
    g_cache.insert(chave, *verificado);
    return verificado->sessao;
}

Conferencia conferirSenha(const QString &guardada, const QString &senha)
{
    QMutexLocker travaVerificacao(&g_mutexVerificacao);
    QByteArray utf8 = senha.toUtf8();
    const Conferencia resultado = conferirGuardada(guardada, utf8, senha);
    sodium_memzero(utf8.data(), utf8.size());
    return resultado;
}

QString hashDaSenha(const QString &senha)
{
    // Takes no lock: autenticar already holds g_mutexVerificacao when it gets here through
    // trocarChaveAntiga, and locking it again would block forever. The library adds a random salt,
    // so the same password gives a different text each time.
    QByteArray utf8 = senha.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const int falhou = crypto_pwhash_str(hash, utf8.constData(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                         crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(utf8.data(), utf8.size());
    if (falhou != 0)
        throw std::runtime_error("crypto_pwhash_str: memória insuficiente");
    return QString::fromLatin1(marcaSenha) + QString::fromLatin1(hash);
}

void esquecerVerificados()
{
    // A verification under way may still add its pair after this; doCache compares the stored key
    // on each use, so an outdated pair is dropped there.
    QMutexLocker trava(&g_mutexCache);
    g_cache.clear();
}

} // namespace Autenticacao
