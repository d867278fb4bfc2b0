/*
 * Decodes a file's bytes by their byte-order mark, then rewrites the line breaks in one form.
 * Bytes without a mark go through iconv, which is resumed by hand after each byte it can't
 * convert.
 */
#include "textoarquivo.h"

#include <QStringDecoder>
#include <QStringList>

#include <cerrno>
#include <iconv.h>

namespace {

// Windows-1252 through the C library's iconv; a byte the code page leaves
// undefined reads as the replacement character.
QString deWindows1252(const QByteArray &bytes)
{
    iconv_t conversor = iconv_open("UTF-8", "CP1252");
    if (conversor == iconv_t(-1))
        return QString::fromLatin1(bytes);
    // Three output bytes per input byte is the worst case, for instance the euro sign (0x80) or
    // the replacement character.
    QByteArray saida(bytes.size() * 3 + 4, Qt::Uninitialized);
    char *entrada = const_cast<char *>(bytes.constData());
    size_t restante = size_t(bytes.size());
    char *destino = saida.data();
    size_t livre = size_t(saida.size());
    while (restante > 0) {
        // On an error iconv leaves `entrada` and `destino` just after the last converted byte, so
        // the loop can patch one byte and go on from there.
        if (iconv(conversor, &entrada, &restante, &destino, &livre) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // "\xEF\xBF\xBD" is U+FFFD in UTF-8; the unreadable byte is skipped.
        if (livre < 3)
            break;
        *destino++ = '\xEF';
        *destino++ = '\xBF';
        *destino++ = '\xBD';
        livre -= 3;
        ++entrada;
        --restante;
    }
    iconv_close(conversor);
    saida.truncate(destino - saida.data());
    return QString::fromUtf8(saida);
}

QString decodificar(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    return deWindows1252(bytes);
}

} // namespace

QString TextoDoArquivo(const QByteArray &bytes)
{
    QString texto = decodificar(bytes);
    // CR LF goes first; otherwise its CR would become a second line break.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QStringList linhas = texto.split(u'\n');
    // Splitting an empty text gives one empty line, so this also makes empty input return an empty
    // text.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    QString resultado;
    for (const QString &linha : std::as_const(linhas))
        resultado += linha + QStringLiteral("\r\n");
    return resultado;
}
