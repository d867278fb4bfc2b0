/*
 * Builds zip archives from contents in memory or from files on disk, through libzip functions
 * looked up at run time. Both entry points check their input and the entry names first, and send
 * an empty list to a hand-written empty archive. Otherwise they open an archive object, add one
 * source per name and close it. Failures are thrown as Exception, and unwinding then discards an
 * archive that was not closed.
 */
#include "compactararquivos.h"

#include "bibliotecatardia.h"
#include "excecoes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <zip.h>

#include <memory>

namespace {

// libzip, opened at the first archive rather than at the start (it pulls in
// several compression and encryption libraries of its own).
struct FuncoesZip
{
    decltype(&zip_open) open;
    decltype(&zip_close) close;
    decltype(&zip_discard) discard;
    decltype(&zip_strerror) strerror;
    decltype(&zip_error_init_with_code) error_init_with_code;
    decltype(&zip_error_strerror) error_strerror;
    decltype(&zip_error_fini) error_fini;
    decltype(&zip_source_buffer) source_buffer;
    decltype(&zip_source_file) source_file;
    decltype(&zip_source_free) source_free;
    decltype(&zip_file_add) file_add;
    decltype(&zip_set_file_compression) set_file_compression;
};

const FuncoesZip &Zip()
{
    // If a lookup throws, this static stays uninitialised and the next call runs the lambda again.
    // The inner library object is already built by then, so a library that failed to open fails
    // again with the same message.
    static const FuncoesZip funcoes = [] {
        static const BibliotecaTardia zip(ORVIK_LIBZIP);
        // The initialisers are positional: their order must follow the fields of FuncoesZip. The
        // compiler checks the types against zip.h, but a misspelt name in quotes shows up only at
        // run time.
        return FuncoesZip{zip.funcao<decltype(zip_open)>("zip_open"),
                          zip.funcao<decltype(zip_close)>("zip_close"),
                          zip.funcao<decltype(zip_discard)>("zip_discard"),
                          zip.funcao<decltype(zip_strerror)>("zip_strerror"),
                          zip.funcao<decltype(zip_error_init_with_code)>("zip_error_init_with_code"),
                          zip.funcao<decltype(zip_error_strerror)>("zip_error_strerror"),
                          zip.funcao<decltype(zip_error_fini)>("zip_error_fini"),
                          zip.funcao<decltype(zip_source_buffer)>("zip_source_buffer"),
                          zip.funcao<decltype(zip_source_file)>("zip_source_file"),
                          zip.funcao<decltype(zip_source_free)>("zip_source_free"),
                          zip.funcao<decltype(zip_file_add)>("zip_file_add"),
                          zip.funcao<decltype(zip_set_file_compression)>("zip_set_file_compression")};
    }();
    return funcoes;
}

[[noreturn]] void falhar(const QString &mensagem, const QString &detalhe = {})
{
    throw Exception(mensagem, detalhe);
}

void conferirNomes(const QStringList &nomes)
{
    QSet<QString> vistos;
    for (const QString &nome : nomes) {
        if (nome.trimmed().isEmpty())
            falhar(QStringLiteral("Um dos arquivos a compactar está sem nome."));
        // Names are compared exactly, case included: "a.xml" and "A.xml" both pass, while a second
        // "a.xml" is refused. Trimming serves only the blank test above.
        if (vistos.contains(nome))
            falhar(QStringLiteral("O nome \"%1\" aparece mais de uma vez entre os arquivos a compactar.").arg(nome));
        vistos.insert(nome);
    }
}

// libzip writes no file for an archive without entries: the end of central
// directory record alone is the empty archive.
void gravarVazio(const QString &arquivo)
{
    // The 18 bytes after the four listed are zero by initialisation, and all 22 are written.
    static const char registroFinal[22] = {'P', 'K', '\x05', '\x06'};
    QSaveFile saida(arquivo);
    // The steps stop at the first failure, so commit replaces the target only after a full write;
    // without it QSaveFile drops its temporary file.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(registroFinal, sizeof registroFinal) != sizeof registroFinal
        || !saida.commit())
        falhar(QStringLiteral("Não foi possível gravar o arquivo compactado \"%1\".").arg(arquivo), saida.errorString());
}

// One archive being written; discarded unless closed.
class Arquivo final
{
public:
    explicit Arquivo(const QString &caminho) : m_caminho(caminho)
    {
        int erro = 0;
        m_zip = Zip().open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        if (!m_zip) {
            // A failed open leaves no archive to ask for its error, so the text is built from the
            // code alone. It is copied into a QString before error_fini releases what the error
            // holds.
            zip_error_t e;
            Zip().error_init_with_code(&e, erro);
            const QString detalhe = QString::fromLocal8Bit(Zip().error_strerror(&e));
            Zip().error_fini(&e);
            falhar(QStringLiteral("Não foi possível criar o arquivo compactado \"%1\".").arg(caminho), detalhe);
        }
    }
    Arquivo(const Arquivo &) = delete;
    Arquivo &operator=(const Arquivo &) = delete;
    ~Arquivo()
    {
        // Reached with an archive still set when an exception passed before a successful close;
        // the pending entries are dropped and nothing is written.
        if (m_zip)
            Zip().discard(m_zip);
    }

    zip_t *zip() const { return m_zip; }

    void adicionar(const QString &nome, zip_source_t *fonte)
    {
        // The source is created in the caller's argument list, so its failure arrives here as null
        // and the reason is read from the archive.
        if (!fonte)
            falhar(QStringLiteral("Não foi possível compactar \"%1\".").arg(nome), detalhe());
        const zip_int64_t indice = Zip().file_add(m_zip, nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8);
        if (indice < 0) {
            // The archive takes over the source only when file_add succeeds; after a failure it
            // still belongs to this code. Past this point it must not be freed here.
            Zip().source_free(fonte);
            falhar(QStringLiteral("Não foi possível compactar \"%1\".").arg(nome), detalhe());
        }
        if (Zip().set_file_compression(m_zip, zip_uint64_t(indice), ZIP_CM_DEFLATE, 0) != 0)
            falhar(QStringLiteral("Não foi possível compactar \"%1\".").arg(nome), detalhe());
    }

    // Writes the archive (libzip writes a temporary file and moves it over
    // the old one only when it is complete).
    void fechar()
    {
        // A failed close leaves the archive allocated, so its error can still be read and the
        // destructor discards it. A successful one frees it, hence the null that keeps the
        // destructor away.
        if (Zip().close(m_zip) != 0)
            falhar(QStringLiteral("Não foi possível gravar o arquivo compactado \"%1\".").arg(m_caminho), detalhe());
        m_zip = nullptr;
    }

private:
    QString detalhe() const { return QString::fromLocal8Bit(Zip().strerror(m_zip)); }

    QString m_caminho;
    zip_t *m_zip = nullptr;
};

} // namespace

void CompactarArquivos(const QList<QByteArray> &AArquivosCompactar, const QStringList &ANomesArquivosCompactar,
                       const QString &ANomeZIP)
{
    // With 2 names and 1 content the loop below would read past the list at i = 1, so the call
    // stops here.
    if (AArquivosCompactar.size() < ANomesArquivosCompactar.size())
        falhar(QStringLiteral("Há %1 nome(s) de arquivo para compactar, mas somente %2 conteúdo(s).")
                   .arg(ANomesArquivosCompactar.size())
                   .arg(AArquivosCompactar.size()));
    conferirNomes(ANomesArquivosCompactar);
    if (ANomesArquivosCompactar.isEmpty())
        return gravarVazio(ANomeZIP);
    Arquivo arquivo(ANomeZIP);
    for (qsizetype i = 0; i < ANomesArquivosCompactar.size(); ++i) {
        // The contents outlive the archive, which reads them when it closes.
        const QByteArray &conteudo = AArquivosCompactar.at(i);
        // The final 0 tells libzip not to free the buffer, which stays owned by the QByteArray.
        arquivo.adicionar(ANomesArquivosCompactar.at(i),
                          Zip().source_buffer(arquivo.zip(), conteudo.constData(), zip_uint64_t(conteudo.size()), 0));
    }
    arquivo.fechar();
}

void CompactarArquivos(const QStringList &ANomesArquivosCompactar, const QString &ANomeZIP)
{
    QStringList nomes;
    for (const QString &caminho : ANomesArquivosCompactar) {
        QFile arquivo(caminho);
        // Opened only to find an unreadable file early; the handle closes at the end of the pass,
        // and libzip opens the path itself later.
        if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly))
            falhar(QStringLiteral("Não foi possível abrir o arquivo \"%1\" para compactá-lo.").arg(caminho),
                   arquivo.errorString());
        nomes.append(QFileInfo(caminho).fileName());
    }
    // Dropping the folders can make names collide: "/a/nota.xml" and "/b/nota.xml" both become
    // "nota.xml" and are refused.
    conferirNomes(nomes);
    if (nomes.isEmpty())
        return gravarVazio(ANomeZIP);
    Arquivo zip(ANomeZIP);
    // Position i in nomes matches position i in the paths, since the loop above appends one name
    // per path or throws. The 0 and -1 select the file from its start to its end.
    for (qsizetype i = 0; i < nomes.size(); ++i)
        zip.adicionar(nomes.at(i),
                      Zip().source_file(zip.zip(), QFile::encodeName(ANomesArquivosCompactar.at(i)).constData(), 0, -1));
    // The files' data is read during this call, so one removed since the check above makes it fail
    // here.
    zip.fechar();
}
