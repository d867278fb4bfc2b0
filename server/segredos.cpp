/*
 * Keeps one process-wide secretbox key and uses it to seal texts and open them again. The key must
 * be loaded by iniciar, which creates the file if needed, checks its permissions and size, and
 * only then sets the flag that selar and abrir test. A sealed value is the marker followed by the
 * Base64 of nonce, authentication tag and encrypted text, and abrir takes it apart in that order.
 * Key and flag have no lock, so loading has to finish before other threads seal or open.
 */
#include "segredos.h"

#include "conexaobanco.h"

#include <QByteArray>
#include <QFile>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Segredos {

namespace {

const QByteArray marca = QByteArrayLiteral("selado:");
std::array<unsigned char, crypto_secretbox_KEYBYTES> g_chave;
bool g_iniciado = false;

[[noreturn]] void falhar(const QString &texto)
{
    throw std::runtime_error(texto.toStdString());
}

void criar(const QByteArray &caminho)
{
    // O_EXCL: two servers starting at once never write two keys.
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A file that already exists is the normal case after the first start; iniciar goes on to
        // read it.
        if (errno == EEXIST)
            return;
        falhar(QStringLiteral("Não foi possível criar o arquivo de chave %1.").arg(QString::fromLocal8Bit(caminho)));
    }
    std::array<unsigned char, crypto_secretbox_KEYBYTES> nova;
    crypto_secretbox_keygen(nova.data());
    // Counts as written only when all the bytes went out and fsync succeeded. Otherwise the file
    // is removed, since a short one left behind would be taken for the existing key at the next
    // start and refused.
    const bool gravou = ::write(fd, nova.data(), nova.size()) == ssize_t(nova.size()) && ::fsync(fd) == 0;
    sodium_memzero(nova.data(), nova.size());
    ::close(fd);
    if (!gravou) {
        ::unlink(caminho.constData());
        falhar(QStringLiteral("Não foi possível gravar o arquivo de chave %1.").arg(QString::fromLocal8Bit(caminho)));
    }
}

} // namespace

// The suffix is added to the whole name: "dados.db" gives "dados.db.chave". A PostgreSQL
// destination gives a null string.
QString arquivoPadrao(const QString &banco)
{
    if (DestinoPostgres(banco))
        return {};
    return banco + QStringLiteral(".chave");
}

void iniciar(const QString &arquivoChave)
{
    const QByteArray caminho = QFile::encodeName(arquivoChave);
    criar(caminho);
    const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // The checks use the opened descriptor and not the path, so the file examined is the same one
    // that is read below.
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        if (fd >= 0)
            ::close(fd);
        falhar(QStringLiteral("Não foi possível ler o arquivo de chave %1.").arg(arquivoChave));
    }
    // Any permission bit for group or others is enough to refuse: 0600 and 0400 pass, 0640 does
    // not. Directories, pipes and devices are refused as well.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        falhar(QStringLiteral("O arquivo de chave %1 pode ser lido por outros usuários: deixe-o só para o dono "
                              "(chmod 600).")
                   .arg(arquivoChave));
    }
    // Reads the 32 key bytes and then tries for one more: a file of 31 bytes fails on the count,
    // one of 33 on the extra byte.
    const ssize_t lidos = ::read(fd, g_chave.data(), g_chave.size());
    char sobra = 0;
    const bool temMais = ::read(fd, &sobra, 1) > 0;
    ::close(fd);
    if (lidos != ssize_t(g_chave.size()) || temMais)
        falhar(QStringLiteral("O arquivo de chave %1 não contém uma chave válida.").arg(arquivoChave));
    g_iniciado = true;
}

QString selar(const QString &texto)
{
    if (!g_iniciado)
        throw std::logic_error("Segredos::selar antes de Segredos::iniciar");
    // The box is 24 bytes of nonce, 16 of tag and the UTF-8 text. A four-digit PIN makes 44 bytes,
    // so 60 Base64 characters after the marker.
    QByteArray claro = texto.toUtf8();
    QByteArray caixa(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + claro.size(), '\0');
    auto *saida = reinterpret_cast<unsigned char *>(caixa.data());
    // A fresh nonce each time means that sealing the same text twice gives different values;
    // sealed values cannot be compared to find equal secrets.
    randombytes_buf(saida, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(saida + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(claro.constData()),
                          quint64(claro.size()), saida, g_chave.data());
    sodium_memzero(claro.data(), claro.size());
    return QString::fromLatin1(marca + caixa.toBase64());
}

std::optional<QString> abrir(const QString &selado)
{
    const QByteArray texto = selado.toLatin1();
    if (!g_iniciado || !texto.startsWith(marca))
        return std::nullopt;
    const auto lido = QByteArray::fromBase64Encoding(texto.mid(marca.size()), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &caixa = lido.decoded;
    // Without this minimum of 40 bytes the length computed for the plain text would be negative.
    // Exactly 40 is valid and stands for an empty text.
    if (!lido || caixa.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const auto *entrada = reinterpret_cast<const unsigned char *>(caixa.constData());
    QByteArray claro(caixa.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // Fails when the tag does not match, be it from another key or from altered bytes, so no
    // partly decrypted text is returned.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(claro.data()), entrada + crypto_secretbox_NONCEBYTES,
                                   quint64(caixa.size() - crypto_secretbox_NONCEBYTES), entrada, g_chave.data())
        != 0)
        return std::nullopt;
    QString resultado = QString::fromUtf8(claro);
    sodium_memzero(claro.data(), claro.size());
    return resultado;
}

} // namespace Segredos
