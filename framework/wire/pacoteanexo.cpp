/*
 * Packs a file into a zlib stream with a small header and unpacks it again under a size limit.
 * montar lays out the bytes and compresses them in one go; ler inflates them step by step through
 * Inflador, checking each announced size before asking for that many bytes. The reads must follow
 * the order of the layout, because the stream only moves forward, and terminar comes last to
 * confirm that nothing is left. Damage raises EPacoteAnexo, and a file over the limit raises
 * ETamanhoAnexo.
 */
#include "pacoteanexo.h"

#include <QtEndian>

#include <limits>

#include <zlib.h>

namespace PacoteAnexo {

namespace {

constexpr quint32 versaoPacote = 1;
// Longer than any file system's name: the header is damaged.
constexpr qint64 maximoNome = 32767;
constexpr int colunasBase64 = 76;

// Little-endian whatever the machine's own byte order.
void anexarInteiro(QByteArray &destino, quint32 valor)
{
    char bytes[4];
    qToLittleEndian(valor, bytes);
    destino.append(bytes, 4);
}

[[noreturn]] void danificado(const QString &motivo)
{
    throw EPacoteAnexo(QStringLiteral("O anexo está danificado: %1").arg(motivo));
}

// Reads the inflated content in pieces of known size, so that nothing is
// allocated beyond what the header has announced and been checked.
class Inflador final
{
public:
    // Keeps a pointer into `entrada` rather than a copy, so the package must outlive this object.
    // zlib counts its input in uInt, hence the size check before the conversion.
    explicit Inflador(const QByteArray &entrada)
    {
        if (quint64(entrada.size()) > std::numeric_limits<uInt>::max())
            danificado(QStringLiteral("o pacote é grande demais."));
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(entrada.constData()));
        m_z.avail_in = uInt(entrada.size());
        if (inflateInit(&m_z) != Z_OK)
            throw EPacoteAnexo(QStringLiteral("Não foi possível iniciar a descompactação do anexo."));
    }
    ~Inflador() { inflateEnd(&m_z); }
    Inflador(const Inflador &) = delete;
    Inflador &operator=(const Inflador &) = delete;

    // Returns exactly `tamanho` bytes or throws. The buffer is allocated before anything is
    // inflated, so the caller must have bounded the size. A size of 0 returns at once without
    // touching the stream.
    QByteArray ler(qint64 tamanho)
    {
        QByteArray saida(tamanho, Qt::Uninitialized);
        m_z.next_out = reinterpret_cast<Bytef *>(saida.data());
        m_z.avail_out = uInt(tamanho);
        while (m_z.avail_out > 0) {
            if (m_fim)
                danificado(QStringLiteral("o conteúdo termina antes do esperado."));
            avancar();
        }
        return saida;
    }

    quint32 lerInteiro() { return qFromLittleEndian<quint32>(ler(4).constData()); }

    // The stream must end right here, with nothing after it.
    void terminar()
    {
        // The last read can fill its buffer before zlib has processed the end of the stream. One
        // spare byte of room lets it get there; if that byte is filled, there was more content.
        if (!m_fim) {
            char sobra = 0;
            m_z.next_out = reinterpret_cast<Bytef *>(&sobra);
            m_z.avail_out = 1;
            avancar();
            if (m_z.avail_out == 0 || !m_fim)
                danificado(QStringLiteral("o conteúdo é maior do que o indicado."));
        }
        if (m_z.avail_in != 0)
            danificado(QStringLiteral("há dados após o fim do pacote."));
    }

private:
    void avancar()
    {
        const int r = inflate(&m_z, Z_NO_FLUSH);
        if (r == Z_STREAM_END)
            m_fim = true;
        else if (r == Z_BUF_ERROR)
            // No progress with room left to write: the input ran out.
            danificado(QStringLiteral("o conteúdo termina antes do esperado."));
        else if (r != Z_OK)
            danificado(QStringLiteral("não foi possível descompactá-lo."));
    }

    // Zeroed, which gives inflateInit the null allocator pointers that select zlib's own
    // allocation.
    z_stream m_z{};
    bool m_fim = false;
};

} // namespace

QByteArray montar(const QString &nomeArquivo, const QByteArray &conteudo)
{
    if (conteudo.size() > std::numeric_limits<qint32>::max())
        throw ETamanhoAnexo(QStringLiteral("O arquivo é grande demais para ser anexado."));
    const QByteArray nome(reinterpret_cast<const char *>(nomeArquivo.utf16()), nomeArquivo.size() * 2);
    QByteArray bruto;
    // 13 is three integers of 4 bytes plus the closing zero byte.
    bruto.reserve(13 + nomeArquivo.size() + conteudo.size());
    anexarInteiro(bruto, versaoPacote);
    anexarInteiro(bruto, quint32(nomeArquivo.size()));
    // Only the first L bytes of the 2L the name takes: readers skip them.
    bruto.append(nome.left(nomeArquivo.size()));
    anexarInteiro(bruto, quint32(conteudo.size()));
    bruto.append(conteudo);
    bruto.append('\0');

    // `tamanho` goes into compress2 as the room available and comes back as the length written,
    // hence the truncate below.
    uLongf tamanho = compressBound(uLong(bruto.size()));
    QByteArray pacote(qsizetype(tamanho), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(pacote.data()), &tamanho, reinterpret_cast<const Bytef *>(bruto.constData()),
                  uLong(bruto.size()), Z_BEST_COMPRESSION)
        != Z_OK)
        throw EPacoteAnexo(QStringLiteral("Não foi possível compactar o arquivo."));
    pacote.truncate(qsizetype(tamanho));
    return pacote;
}

QByteArray ler(const QByteArray &pacote, qint64 limite)
{
    Inflador inflador(pacote);
    if (inflador.lerInteiro() != versaoPacote)
        danificado(QStringLiteral("o cabeçalho não é válido."));
    // Held in 64 bits, so the unsigned 32-bit value keeps its full range in the comparison.
    const qint64 tamanhoNome = inflador.lerInteiro();
    if (tamanhoNome > maximoNome)
        danificado(QStringLiteral("o cabeçalho não é válido."));
    inflador.ler(tamanhoNome);
    const qint64 tamanhoArquivo = inflador.lerInteiro();
    // Must come before the read below, which allocates the announced size. A file of exactly
    // `limite` bytes passes.
    if (tamanhoArquivo > limite)
        throw ETamanhoAnexo(QStringLiteral("O arquivo anexado tem %1 bytes e o limite é de %2 bytes.")
                                .arg(tamanhoArquivo)
                                .arg(limite));
    QByteArray arquivo = inflador.ler(tamanhoArquivo);
    // The length is given explicitly because the expected byte is itself a zero.
    if (inflador.ler(1) != QByteArrayView("\0", 1))
        danificado(QStringLiteral("o fim do pacote não é válido."));
    inflador.terminar();
    return arquivo;
}

QString base64(const QByteArray &dados)
{
    const QByteArray texto = dados.toBase64();
    QString linhas;
    linhas.reserve(texto.size() + texto.size() / colunasBase64 * 2);
    for (qsizetype i = 0; i < texto.size(); i += colunasBase64) {
        // Breaks go between lines only: 200 bytes make 268 characters, which are four lines with
        // three breaks and none at the end.
        if (i > 0)
            linhas += QLatin1String("\r\n");
        linhas += QLatin1String(texto.mid(i, colunasBase64));
    }
    return linhas;
}

} // namespace PacoteAnexo
